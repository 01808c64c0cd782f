#pragma once

#include "Converters/Corrin/QuindelPresetManagerInterface.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quindel
{
// One preset file of the previous Corrin edition: an "XML" header naming the
// preset and carrying its attributes, then a "DATA" block holding the
// engine's chunk stream, zlib-compressed when bit 0 of its flags is set.
class QuindelPreset
{
public:
    // Reads the header of an existing file (identity, attributes, type from
    // the folder), not its data block.
    QuindelPreset(QuindelPresetManagerInterface* listener, const juce::File& file, const juce::String& kind);
    // A new user preset below rootFolder/"User".
    QuindelPreset(QuindelPresetManagerInterface* listener, const juce::String& kind, const juce::String& extension,
                  const juce::File& rootFolder);
    virtual ~QuindelPreset() = default;

    void LoadAndNotify(std::vector<uint8_t>* out);
    // Reads the whole file again; out, when given, receives a copy of the
    // state chunks. Throws std::runtime_error on a header length that does
    // not fit the file and on a header that is not well-formed XML (naming
    // the file), after the rest was read.
    void Load(std::vector<uint8_t>* out);
    // Copies the chunk stream of input into out, up to and with 'end '.
    static void ReadStateChunks(std::vector<uint8_t>& out, juce::InputStream& input);

    void Save();
    void SaveWithData(size_t size, const void* data);

    juce::String GetName() const { return mName; }
    juce::String GetPresetId() const { return mPresetId; }
    const juce::File& GetFile() const { return mFile; }
    const juce::File& GetRootFolder() const { return mRootFolder; }
    const juce::String& GetExtension() const { return mExtension; }
    bool IsModified() const { return mModified; }

    juce::String GetAttribute(const juce::String& name) const;
    void GetAttributeValues(const juce::String& name, juce::StringArray& values) const;
    bool HasAttributeValue(const juce::String& name, const juce::String& value) const;
    bool IsUserPreset() const;

    void SetAttribute(const juce::String& name, const juce::String& value, bool notify);
    void SetName(const juce::String& name);
    void SetPresetId(const juce::String& id) { mPresetId = id; }
    // True when the flag changed.
    bool SetModified(bool modified);

    bool DeleteFile();
    void MoveToFactoryDemo();
    void UpdateTypeFromFolder();

private:
    // Without out only the header is taken in.
    void Read(std::vector<uint8_t>* out);
    void ReadXmlBlock(juce::InputStream& input);
    // The header is parsed as untrusted text, one character per byte; a
    // document that does not parse leaves the defaults and mHeaderError.
    void ApplyDocument(std::string_view text);
    void WriteFile(const void* data, size_t size);

    QuindelPresetManagerInterface* mListener;
    juce::String mKind;
    juce::String mPresetId;
    juce::String mName{"Untitled"};
    juce::String mExtension;
    juce::File mFile;
    juce::File mRootFolder;
    bool mModified = false;
    std::multimap<juce::String, juce::String> mAttributes;
    // Why the last read header did not parse; empty when it did.
    std::string mHeaderError;
};

// Writes the element as one line without a declaration, as a zero-terminated
// UTF-8 text.
void WriteXmlDocument(const juce::XmlElement& element, juce::OutputStream& stream);
} // namespace Quindel
