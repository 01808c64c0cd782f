/*
 * Holds one preset's identity, name and attributes, and reads or writes its file as a tagged XML
 * block followed by a tagged data block. Opening an existing file and loading it share one read,
 * which refills the attributes from the header, copies the chunk stream if a buffer is given, and
 * then lets the enclosing folder decide the demo and factory or user attributes. An XML parse
 * error is only noted during that read, and loading turns it into an exception afterwards. Saving
 * rebuilds the header from the attributes and appends the caller's data.
 */
#include "Converters/Corrin/QuindelPreset.h"

#include "Converters/Corrin/ChunkIds.h"
#include "Converters/Corrin/ChunksReader.h"
#include "Converters/Corrin/QuindelPresetFormat.h"
#include "Xml/XmlTree.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace Quindel
{
namespace
{
constexpr const char* kPresetIdTag = "PresetId";
constexpr const char* kAttributesTag = "PresetAttributes";
constexpr const char* kFactUser = "Fact_User";
constexpr const char* kDemo = "Demo";
constexpr int kFolderLevels = 10;

void AppendInt(std::vector<uint8_t>& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // Lowest byte first, whatever the host's byte order: 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

juce::String FromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

bool IsKnownChunk(int id)
{
    using namespace ChunkIds;
    return id == kProgramCache || id == kMultiCache || id == kInfo || id == kMulti || id == kProgram;
}
} // namespace

QuindelPreset::QuindelPreset(QuindelPresetManagerInterface* listener, const juce::File& file, const juce::String& kind)
    : mListener(listener), mKind(kind), mFile(file)
{
    // Without a buffer only the header is taken in; a parse error stays in mHeaderError until a
    // later Load reads the file again.
    Read(nullptr);
    mExtension = mFile.getFileExtension();
}

QuindelPreset::QuindelPreset(QuindelPresetManagerInterface* listener, const juce::String& kind,
                             const juce::String& extension, const juce::File& rootFolder)
    : mListener(listener), mKind(kind), mPresetId("U_" + juce::String(juce::Time::currentTimeMillis())),
      mExtension(extension), mRootFolder(rootFolder)
{
    // A listener is already called from here, while mFile is still unset, because the path is
    // built only after both attributes.
    SetAttribute(kFactUser, "User", true);
    SetAttribute(kDemo, "False", true);
    mFile = rootFolder.getChildFile("User").getChildFile(mPresetId + extension);
    mModified = true;
}

void QuindelPreset::LoadAndNotify(std::vector<uint8_t>* out)
{
    Load(out);
    if (mListener != nullptr)
        mListener->OnPresetLoaded(*this);
}

void QuindelPreset::Load(std::vector<uint8_t>* out)
{
    if (out != nullptr)
        out->clear();
    Read(out);
    // Thrown after the whole read, so the folder attributes are already updated, and LoadAndNotify
    // does not reach its listener call.
    if (!mHeaderError.empty())
        throw std::runtime_error(mHeaderError);
}

void QuindelPreset::Read(std::vector<uint8_t>* out)
{
    mAttributes.clear();
    mHeaderError.clear();
    // A missing file is not an error: the attributes then come from the folder alone, and id and
    // name keep their values.
    if (mFile.existsAsFile())
    {
        juce::FileInputStream input(mFile);
        ReadXmlBlock(input);
        // The data tag is expected right where the XML block ended, so that block has to be
        // consumed first.
        if (QuindelPresetFormat::ReadTag(input) == QuindelPresetFormat::kDataTag)
        {
            const int flags = input.readInt();
            // The flag word itself is never compressed; only the chunks behind it may be, so it is
            // read from the plain stream in both cases.
            if (out != nullptr && (flags & QuindelPresetFormat::kCompressedFlag) != 0)
            {
                juce::GZIPDecompressorInputStream inflated(&input, false,
                                                           juce::GZIPDecompressorInputStream::zlibFormat);
                ReadStateChunks(*out, inflated);
            }
            else if (out != nullptr)
            {
                ReadStateChunks(*out, input);
            }
        }
    }
    UpdateTypeFromFolder();
    mModified = false;
}

void QuindelPreset::ReadXmlBlock(juce::InputStream& input)
{
    if (QuindelPresetFormat::ReadTag(input) != QuindelPresetFormat::kXmlTag)
        return;
    const int length = QuindelPresetFormat::ReadXmlLength(input, mFile);
    std::vector<char> buffer(static_cast<size_t>(length));
    const int read = input.read(buffer.data(), length);
    // The text ends at the first zero byte or where a short read stopped; the max keeps a negative
    // read count from moving the end before the start.
    const auto end = std::find(buffer.begin(), buffer.begin() + std::max(read, 0), '\0');
    ApplyDocument(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.begin())));
}

void QuindelPreset::ApplyDocument(std::string_view text)
{
    Xml::XmlNode root;
    try
    {
        root = Xml::ParseXml(text, Xml::XmlEncoding::OneBytePerCharacter);
    }
    catch (const Xml::XmlParseError& error)
    {
        mHeaderError = "Invalid XML header in " + mFile.getFullPathName().toStdString() + " (" + error.what() + ")";
        return;
    }
    // A root element of another kind is skipped silently, leaving the attributes empty and the id
    // and name as they were.
    if (FromUtf8(root.mName) != mKind)
        return;
    for (const Xml::XmlNode& child : root.mChildren)
    {
        if (child.mName == kPresetIdTag)
        {
            const std::string* ids = child.FindAttribute("ids");
            const std::string* name = child.FindAttribute("name");
            mPresetId = ids != nullptr ? FromUtf8(*ids) : juce::String();
            mName = name != nullptr ? FromUtf8(*name) : juce::String("Untitled");
        }
        else if (child.mName == kAttributesTag)
        {
            // Entries are added rather than replaced, so a name repeated over several elements
            // keeps all its values for GetAttributeValues.
            for (const auto& [name, value] : child.mAttributes)
                mAttributes.emplace(FromUtf8(name), FromUtf8(value));
        }
    }
}

void QuindelPreset::ReadStateChunks(std::vector<uint8_t>& out, juce::InputStream& input)
{
    out.clear();
    ChunksReader reader(&input);
    juce::MemoryBlock payload;
    int id = 0;
    while (reader.ReadChunk(id, payload) != -1)
    {
        AppendInt(out, ChunkIds::kMagic);
        AppendInt(out, id);
        AppendInt(out, static_cast<int32_t>(payload.getSize()));
        // The end chunk's three header words are already copied, so the copied stream keeps its
        // terminator.
        if (id == ChunkIds::kEnd)
            break;
        // An unknown chunk is copied whole too, so the copy stays a
        // well-formed stream for the engine.
        if (!IsKnownChunk(id))
            std::cout << "aireaieaiaei" << std::endl;
        const auto* bytes = static_cast<const uint8_t*>(payload.getData());
        out.insert(out.end(), bytes, bytes + payload.getSize());
        payload.reset();
    }
}

void QuindelPreset::UpdateTypeFromFolder()
{
    juce::File folder = mFile.getParentDirectory();
    // The nearest matching folder wins: a file in Factory/Demo/Bass meets Demo first and counts as
    // a demo, one in Factory/Bass does not.
    for (int level = 0; level < kFolderLevels; ++level, folder = folder.getParentDirectory())
    {
        const juce::String name = folder.getFileName();
        if (name == "Demo")
        {
            SetAttribute(kDemo, "True", false);
            SetAttribute(kFactUser, "Factory", false);
            // Demo lies inside Factory, so the root is two levels up here but one level up in the
            // case below.
            mRootFolder = folder.getParentDirectory().getParentDirectory();
            return;
        }
        if (name == "Factory" || name == "User")
        {
            SetAttribute(kDemo, "False", false);
            SetAttribute(kFactUser, name, false);
            mRootFolder = folder.getParentDirectory();
            return;
        }
    }
}

juce::String QuindelPreset::GetAttribute(const juce::String& name) const
{
    const auto found = mAttributes.find(name);
    return found != mAttributes.end() ? found->second : juce::String();
}

void QuindelPreset::GetAttributeValues(const juce::String& name, juce::StringArray& values) const
{
    const auto range = mAttributes.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        values.add(it->second);
}

bool QuindelPreset::HasAttributeValue(const juce::String& name, const juce::String& value) const
{
    const auto range = mAttributes.equal_range(name);
    return std::any_of(range.first, range.second, [&value](const auto& entry) { return entry.second == value; });
}

bool QuindelPreset::IsUserPreset() const
{
    return GetAttribute(kFactUser) == "User";
}

void QuindelPreset::SetAttribute(const juce::String& name, const juce::String& value, bool notify)
{
    // Without a listener each attribute has a single value that is overwritten. A multi-value
    // attribute gains an entry with each call, even for a value it already holds.
    const bool multiValue = mListener != nullptr && mListener->IsMultiValueAttribute(name);
    const auto found = mAttributes.find(name);
    if (!multiValue && found != mAttributes.end())
    {
        // An unchanged value neither calls the listener nor marks the preset as modified.
        if (found->second == value)
            return;
        found->second = value;
    }
    else
    {
        mAttributes.emplace(name, value);
    }
    if (notify)
    {
        if (mListener != nullptr)
            mListener->OnPresetChanged(*this);
        mModified = true;
    }
}

void QuindelPreset::SetName(const juce::String& name)
{
    if (name == mName)
        return;
    mName = name;
    mModified = true;
    if (mListener != nullptr)
        mListener->OnPresetRenamed(*this);
}

bool QuindelPreset::SetModified(bool modified)
{
    const bool changed = modified != mModified;
    mModified = modified;
    // Tells whether the flag changed, not what it is now.
    return changed;
}

bool QuindelPreset::DeleteFile()
{
    return mFile.deleteFile();
}

void QuindelPreset::MoveToFactoryDemo()
{
    if (GetAttribute(kFactUser) == "Factory" && GetAttribute(kDemo) == "True")
        return;
    // The path below the current folder is kept, so User/Bass/a moves to Factory/Demo/Bass/a.
    const juce::File from = mRootFolder.getChildFile(GetAttribute(kFactUser) == "Factory" ? "Factory" : "User");
    const juce::File to =
        mRootFolder.getChildFile("Factory").getChildFile("Demo").getChildFile(mFile.getRelativePathFrom(from));
    // mFile and the attributes change only once the move has succeeded, so after a failure they
    // still describe the old place.
    if (!to.getParentDirectory().createDirectory() || !mFile.moveFileTo(to))
        return;
    mFile = to;
    SetAttribute(kDemo, "True", false);
    SetAttribute(kFactUser, "Factory", false);
    mModified = true;
}

void QuindelPreset::Save()
{
    // This zero is the flag word Read expects after the data tag: not compressed, and no chunks
    // follow.
    const int32_t emptyUncompressed = 0;
    WriteFile(&emptyUncompressed, sizeof(emptyUncompressed));
}

void QuindelPreset::SaveWithData(size_t size, const void* data)
{
    // The data must begin with its own flag word, since WriteFile puts nothing but the tag in
    // front of it.
    WriteFile(data, size);
}

void QuindelPreset::WriteFile(const void* data, size_t size)
{
    juce::XmlElement root(mKind);
    auto* presetId = root.createNewChildElement(kPresetIdTag);
    presetId->setAttribute("ids", mPresetId);
    presetId->setAttribute("name", mName);
    // One element per entry lets repeated names survive a save and reload; a listener can keep an
    // attribute out of the file.
    for (const auto& [name, value] : mAttributes)
        if (mListener == nullptr || mListener->IsSavedAttribute(name))
            root.createNewChildElement(kAttributesTag)->setAttribute(name, value);

    // Built in memory first because its byte length is written ahead of it.
    juce::MemoryOutputStream document;
    WriteXmlDocument(root, document);

    // FileOutputStream appends to an existing file, so the old content has to be removed before
    // opening.
    mFile.deleteFile();
    juce::FileOutputStream output(mFile, 16384);
    if (!output.openedOk())
        throw std::runtime_error("Cannot write " + mFile.getFullPathName().toStdString());
    output.writeString(QuindelPresetFormat::kXmlTag);
    output.writeInt(static_cast<int>(document.getDataSize()));
    output.write(document.getData(), document.getDataSize());
    output.writeString(QuindelPresetFormat::kDataTag);
    if (size > 0)
        output.write(data, size);
    output.flush();
}

void WriteXmlDocument(const juce::XmlElement& element, juce::OutputStream& stream)
{
    // writeString adds a closing zero byte, which the stored length therefore includes and
    // ReadXmlBlock cuts off again.
    stream.writeString(element.toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()));
}
} // namespace Quindel
