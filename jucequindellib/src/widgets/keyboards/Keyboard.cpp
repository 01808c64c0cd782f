/*
 * Builds a keyboard from picture files whose names carry note, state and position, and turns mouse
 * events on the keys into parameter writes. The constructor only fills mKeys with paths and
 * positions; InitAsynchronouslyAtTheEnd later creates the key components and stores a pointer to
 * each in its record. Until then mKey is null, and playing or placing a key stops at that test.
 * Mouse callbacks go through PlayKey and ReleaseCurrentKey, which share mCurrentKey, the one note
 * held at a time. The key's state change then comes back through onSmartComponentStateChanged,
 * which sets its bounds.
 */
#include "widgets/keyboards/Keyboard.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/OutsideFolder.h"
#include "Ground/TextConstants.h"
#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "core/RuntimeConversions.h"
#include "widgets/keyboards/KeyImageFolder.h"
#include "widgets/keyboards/KeyboardKey.h"

#include <algorithm>
#include <cstdint>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kImagePath = "img-path";
constexpr const char* kFirstMidiNote = "midi-first";
constexpr const char* kKeyboardKeyCount = "nb-keys";
constexpr const char* kKeyPositionScale = "scale-keys-pos-x";
constexpr const char* kFit = "fit";
constexpr const char* kTransparency = "transparency";
constexpr const char* kSizePlaceholder = "__SIZE__";

constexpr const char* kKeyboardPlace = "widgets/Keyboard";
constexpr const char* kImagesPlace = "Quindel::JuceQuindelLib::Keyboard::LoadKeysImages";
constexpr int kImagePathLine = 372;
constexpr int kFirstMidiNoteLine = 375;
constexpr int kKeyCountLine = 378;
constexpr int kInfoLine = 62;
constexpr int kCountLine = 85;
constexpr int kLowestNoteLine = 87;
constexpr int kDownImageLine = 112;
constexpr int kUpImageLine = 117;
constexpr int kMalformedLine = 196;

constexpr const char* kKeyboardGuiEventLog = "gui_event";
constexpr const char* kMidiLog = "midi";
constexpr const char* kValueLine = "\n[LOG] ## ";
constexpr const char* kNotEnabled = "Midi Note sent not enabled on Keyboard";
constexpr const char* kMalformedName = "Keyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND ";

constexpr double kKeyboardMaxVelocity = 127.0;

// The parts of a key file's name: key, state, note, bounds, left[, right].
constexpr std::size_t kMinimumParts = 5;

} // namespace

Keyboard::Keyboard(const std::string& name, const std::string& path, std::int32_t firstParamId, int firstMidiNote,
                   int keyCount, float keyPositionScale, IParameterControllerGenerator* generator, bool fit,
                   bool transparency)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mGenerator(generator), mFit(fit),
      mFirstParamId(firstParamId), mFirstMidiNote(firstMidiNote), mTransparency(transparency),
      mKeyPositionScale(keyPositionScale)
{
    // Reading keeps only notes from firstMidiNote up to keyCount notes on, and the check then
    // demands keyCount different ones. Together they prove the range has no holes, which the
    // numbering of the parameters in LoadKeysImages relies on.
    LoadKeysInfo(FindKeyImageFolder(path, "keyboard " + name, kKeyboardPlace, kInfoLine), keyCount, firstMidiNote);
    CheckKeyNotes(mKeys.size(), mKeys.empty() ? 0 : mKeys.begin()->first, keyCount, firstMidiNote, kKeyboardPlace,
                  kCountLine, kLowestNoteLine);
}

Keyboard::~Keyboard()
{
    // Every key child, also one whose record a failed reading dropped.
    for (unsigned index = 0; index < GetChildCount(); ++index)
        if (auto* key = dynamic_cast<KeyboardKey*>(GetChildAt(index)))
            key->RemoveListener(this);
    mKeys.clear();
}

std::unique_ptr<Keyboard> Keyboard::Create(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    reader.Require(kImagePath, kKeyboardPlace, kImagePathLine);
    reader.Require(kFirstMidiNote, kKeyboardPlace, kFirstMidiNoteLine);
    reader.Require(kKeyboardKeyCount, kKeyboardPlace, kKeyCountLine);
    const float scale =
        reader.Has(kKeyPositionScale) ? static_cast<float>(reader.LeadingNumber(kKeyPositionScale, 1.0)) : 1.0f;
    const bool fit = reader.LeadingInteger(kFit, 0) > 0;
    const bool transparency = reader.LeadingInteger(kTransparency, 0) > 0;
    const std::string path = Ground::ReplaceConstantsInAttribute(
        reader.ReplacedText(kImagePath), kImagePath, name,
        {{kSizePlaceholder, CSingleton<QuindelImageManager>::GetInstance()->GetResolution()}}, std::string());
    return std::make_unique<Keyboard>(name, path, parameters.mParamId, reader.LeadingInteger(kFirstMidiNote, 0),
                                      reader.LeadingInteger(kKeyboardKeyCount, 0), scale, context.mGenerator, fit,
                                      transparency);
}

int Keyboard::VelocityAt(int y, int height)
{
    // A drag can report a y outside the key, so the ratio is limited to 0 to 1 first.
    const double ratio = std::clamp(static_cast<double>(y) / height, 0.0, 1.0);
    // The middle of a key gives 0.5 x 127 = 63.5, cut to 63. The lower limit is 1 because
    // ReleaseCurrentKey uses 0 for the release.
    return std::max(1, Ground::TruncatedInt(ratio * kKeyboardMaxVelocity));
}

// Key folder

void Keyboard::LoadKeysInfo(const std::string& folder, int keyCount, int firstMidiNote)
{
    // Starting empty keeps records of an earlier folder from mixing with the new ones.
    mKeys.clear();
    const std::vector<std::string> files = Ground::ListOutsideFolder(folder, Ground::OutsideFolderEntries::Files);
    try
    {
        for (const std::string& file : files)
            ReadKeyFile(file, keyCount, firstMidiNote);
    }
    catch (...)
    {
        // A bad name can turn up after good ones were stored, so the partial result is dropped
        // before the error goes on to the caller.
        mKeys.clear();
        throw;
    }
}

void Keyboard::ReadKeyFile(const std::string& path, int keyCount, int firstMidiNote)
{
    std::vector<std::string> parts;
    // "key_up_60_bounds_120_140.png" splits into key, up, 60, bounds, 120 and 140.
    Split(RemoveExtension(GetFileName(path)), parts, "_", true);
    if (!parts.empty() && parts[0] == "info")
        return;
    // The count is tested first, so the fixed positions after it exist. The left edge is the fifth
    // and last part needed; a right edge may follow but is not read, as the width comes from the
    // picture.
    if (parts.size() < kMinimumParts || parts[0] != "key" || parts[3] != "bounds" ||
        (parts[1] != "up" && parts[1] != "down"))
        throw CException(kMalformedName + path, kKeyboardPlace, kMalformedLine);
    int note = 0;
    int left = 0;
    try
    {
        note = ReadInt32(parts[2]);
        left = ReadInt32(parts[4]);
    }
    catch (const std::exception&)
    {
        // A note or a position that is no number names the file too.
        throw CException(kMalformedName + path, kKeyboardPlace, kMalformedLine);
    }
    // Wider than int: a negative first note and a large note overflow it.
    if (note < firstMidiNote || std::int64_t{note} - firstMidiNote >= keyCount)
        return;
    // The scale applies to the position alone: a left edge of 121 at scale 0.5 gives 60.5, cut to
    // 60.
    const int x = Ground::TruncatedInt(static_cast<double>(left) * mKeyPositionScale);
    // The first file of a note creates its record and the file of the other state completes it, so
    // the order of the listing does not matter. A second file for the same note and state replaces
    // the first.
    KeyInfo& info = mKeys[note];
    if (parts[1] == "up")
    {
        info.mUpImage = path;
        info.mUpX = x;
    }
    else
    {
        info.mDownImage = path;
        info.mDownX = x;
    }
}

std::vector<std::unique_ptr<KeyboardKey>> Keyboard::LoadKeysImages()
{
    std::vector<std::unique_ptr<KeyboardKey>> keys;
    std::int32_t paramId = mFirstParamId;
    // The map iterates in ascending note order, so with a first parameter id of 100 and a first
    // note of 48, note 50 is bound to id 102.
    for (const auto& [note, info] : mKeys)
    {
        auto key = std::make_unique<KeyboardKey>(getName().toStdString() + "_" + std::to_string(note), note, mGenerator,
                                                 paramId++);
        // A failure here leaves the function before any key has become a child; the unique
        // pointers free those already made.
        if (!key->SetImage(KeyboardKey::kImageOn, info.mDownImage))
            throw CException("Can't find image " + info.mDownImage + " for keyboard " + getName().toStdString(),
                             kImagesPlace, kDownImageLine);
        // The hover state gets the same picture, so moving the pointer over a key does not change
        // its look.
        key->SetImage(KeyboardKey::kImageHoverOn, info.mDownImage);
        if (!key->SetImage(KeyboardKey::kImageOff, info.mUpImage))
            throw CException("Can't find image " + info.mUpImage + " for keyboard " + getName().toStdString(),
                             kImagesPlace, kUpImageLine);
        key->SetImage(KeyboardKey::kImageHoverOff, info.mUpImage);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Building

void Keyboard::InitAsynchronouslyAtTheEnd()
{
    // The old keys go before new ones are made, and their pointers are reset at once. Should
    // LoadKeysImages throw, the records hold null and not pointers to removed keys.
    ClearSmartChildren();
    for (auto& [note, info] : mKeys)
        info.mKey = nullptr;
    std::vector<std::unique_ptr<KeyboardKey>> keys = LoadKeysImages();
    const auto first = mKeys.find(mFirstMidiNote);
    // Measures from whichever state of the first key reaches further left, so that neither starts
    // below 0: with down at 118 and up at 120 the offset is 118, leaving 0 and 2. The positions
    // are shifted in place, so a repeated run on unchanged positions finds an offset of 0.
    mOffsetX = first == mKeys.end() ? 0 : std::min(first->second.mDownX, first->second.mUpX);
    // With transparency the lower half is inserted at the front and the rest at the back: four
    // keys end up, from back to front, as 3, 2, 0, 1.
    const std::size_t lowerHalf = keys.size() / 2;
    std::size_t index = 0;
    for (auto& [note, info] : mKeys)
    {
        // The vector was filled by walking the same map, so the index and the iterator stay on the
        // same note.
        KeyboardKey* key = keys[index].get();
        info.mDownX -= mOffsetX;
        info.mUpX -= mOffsetX;
        key->AddListener(this);
        // Without transparency each key lies behind the lower ones.
        addAndMakeVisible(*key, mTransparency && index < lowerHalf ? -1 : 0);
        int width = 0;
        int height = 0;
        key->GetImageSize(KeyboardKey::kImageOff, width, height);
        key->setBounds(info.mUpX, 0, width, height);
        info.mKey = key;
        // Ownership leaves the vector here. The raw pointer was taken beforehand and remains the
        // way to reach the key, as the vector's entry is now null.
        AddSmartChild(keys[index].release());
        // Loaded like a built button: it shows its parameter from the start.
        key->UpdateAfterChildrenLoading();
        ++index;
    }
}

void Keyboard::ResizeChildren()
{
    // The base class has to resize the keys first, because the loop reads their new positions
    // back. UpdateKeyBounds then works in the coordinates of the current size, with one x for both
    // states.
    SmartComponent::ResizeChildren();
    for (auto& [note, info] : mKeys)
        if (info.mKey != nullptr && info.mKey->getWidth() > 0)
        {
            info.mDownX = info.mKey->getX();
            info.mUpX = info.mKey->getX();
        }
}

void Keyboard::UpdateKeyBounds(int note, bool pressed)
{
    const auto found = mKeys.find(note);
    if (found == mKeys.end() || found->second.mKey == nullptr)
        return;
    KeyboardKey& key = *found->second.mKey;
    int width = 0;
    int height = 0;
    // The picture's height is the divisor of the scale, so a missing or empty picture leaves the
    // key where it is.
    if (!key.GetImageSize(pressed ? KeyboardKey::kImageOn : KeyboardKey::kImageOff, width, height) || height <= 0)
        return;
    // A picture 30 wide and 200 high on a keyboard 100 high is scaled by 0.5 to 15 by 100.
    const double scale = static_cast<double>(getHeight()) / height;
    key.setBounds(pressed ? found->second.mDownX : found->second.mUpX, 0, Ground::TruncatedInt(width * scale),
                  Ground::TruncatedInt(height * scale));
}

// Playing

void Keyboard::PlayKey(int note, int velocity)
{
    const auto found = mKeys.find(note);
    if (found == mKeys.end() || found->second.mKey == nullptr)
    {
        Ground::Log().LogError(kMidiLog, kNotEnabled, kValueLine, "inKeyNum", " = ", note, kValueLine, "mCurrentKey",
                               " = ", mCurrentKey);
        return;
    }
    // Remembered for the release, which is given no note of its own.
    mCurrentKey = note;
    found->second.mKey->SetVelocity(velocity);
}

void Keyboard::ReleaseCurrentKey()
{
    const auto found = mKeys.find(mCurrentKey);
    if (found == mKeys.end() || found->second.mKey == nullptr)
    {
        Ground::Log().LogError(kMidiLog, kNotEnabled, kValueLine, "mCurrentKey", " = ", mCurrentKey);
        return;
    }
    // The write comes before the reset, and the reset makes -1 stand for no note held. With MIDI
    // notes from 0 up, a second release finds no record and is logged without writing.
    found->second.mKey->SetVelocity(0);
    mCurrentKey = -1;
}

void Keyboard::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (auto* key = dynamic_cast<KeyboardKey*>(component))
        PlayKey(key->GetMidiNote(), VelocityAt(event.y, key->getHeight()));
}

void Keyboard::onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    ReleaseCurrentKey();
}

void Keyboard::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    auto* from = dynamic_cast<KeyboardKey*>(component);
    if (from == nullptr)
        return;
    // The event's position is relative to the key it was sent to, so that key's own position is
    // added to get keyboard coordinates. A point that hits the keyboard itself or nothing fails
    // the cast, and the held note goes on sounding.
    auto* target = dynamic_cast<KeyboardKey*>(getComponentAt(event.getPosition() + from->getPosition()));
    if (target == nullptr || target->GetMidiNote() == mCurrentKey)
        return;
    Ground::Log().LogNotice(kKeyboardGuiEventLog, "Drag kbd - release note ", mCurrentKey);
    // The old note has to be released first: PlayKey overwrites mCurrentKey, and the old key would
    // then stay down.
    ReleaseCurrentKey();
    // The y is still measured in the first key; it fits the target because the build and
    // UpdateKeyBounds place keys with their top at 0.
    const int velocity = VelocityAt(event.y, target->getHeight());
    Ground::Log().LogNotice(kKeyboardGuiEventLog, "Drag event from ", from->GetMidiNote(), " to ",
                            target->GetMidiNote(), "(velo:", velocity, ")");
    PlayKey(target->GetMidiNote(), velocity);
}

void Keyboard::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    // Picture sizes and positions may differ between the two states, so each change of state
    // places the key again.
    if (auto* key = dynamic_cast<KeyboardKey*>(component))
        UpdateKeyBounds(key->GetMidiNote(), key->GetToggleState());
}
} // namespace Quindel::JuceQuindelLib
