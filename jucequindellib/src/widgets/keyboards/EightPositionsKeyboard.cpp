/*
 * Builds a playable keyboard from folders of key pictures and turns mouse gestures into velocities
 * sent to the keys. The constructor only scans file names into mKeys and checks the notes;
 * InitAsynchronouslyAtTheEnd later makes the key components from that map, listens to them, places
 * them and stacks them. From then on clicks and drags go through PressKey and ReleaseCurrentKey,
 * which share mCurrentKey, while state changes reported by a key update the pictures of its note
 * and of a neighbour to the right. Keys are laid out in image pixels inside one child, whose
 * transform fits them to the widget.
 */
#include "widgets/keyboards/EightPositionsKeyboard.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/OutsideFolder.h"
#include "Ground/TextConstants.h"
#include "Log/CLog.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "core/RuntimeConversions.h"
#include "widgets/keyboards/EightPositionsKeyboardKey.h"
#include "widgets/keyboards/KeyImageFolder.h"
#include "widgets/keyboards/SoftKeyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kEightPositionsImagePath = "img-path";
constexpr const char* kEightPositionsFirstMidiNote = "midi-first";
constexpr const char* kEightPositionsKeyCount = "nb-keys";
constexpr const char* kEightPositionsKeyPositionScale = "scale-keys-pos-x";
constexpr const char* kEightPositionsTransparency = "transparency";

constexpr const char* kEightPositionsPlace = "widgets/EightPositionsKeyboard";
constexpr const char* kEightPositionsSizePlaceholder = "__SIZE__";
constexpr const char* kEightPositionsGuiLog = "gui";
constexpr const char* kEightPositionsGuiEventLog = "gui_event";
constexpr const char* kEightPositionsMidiLog = "midi";
constexpr const char* kEightPositionsValueLine = "\n[LOG] ## ";
constexpr const char* kEightPositionsNotEnabled = "Midi Note sent not enabled on EightPositionsKeyboard";
constexpr const char* kEightPositionsMalformed =
    "EightPositionsKeyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND ";

constexpr float kEightPositionsMaxVelocity = 127.0f;

CLog& EightPositionsLog()
{
    return *CSingleton<CLog>::GetInstance();
}

std::string EightPositionsResolution()
{
    // Asked for at each use rather than stored, so paths and measurements follow the manager's
    // current resolution.
    return CSingleton<QuindelImageManager>::GetInstance()->GetResolution();
}

[[noreturn]] void ThrowEightPositionsMalformed(const std::string& path)
{
    throw CException(kEightPositionsMalformed + path, kEightPositionsPlace, __LINE__);
}
} // namespace

EightPositionsKeyboard::EightPositionsKeyboard(const std::string& name, const std::string& imagePath,
                                               std::int32_t firstParamId, int firstMidiNote, int keyCount,
                                               IParameterControllerGenerator* generator, float keyPositionScale,
                                               bool transparency)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mGenerator(generator),
      mFirstParamId(firstParamId), mFirstMidiNote(firstMidiNote), mTransparency(transparency),
      mKeyPositionScale(keyPositionScale), mTransformed(std::make_unique<SmartComponent>(name + "_Transformed"))
{
    // The configured path may hold the size placeholder, which must become a real resolution name
    // before the folder can be looked up on disk.
    const std::string path = DeclarativeUI::ReplaceConstantsInText(
        imagePath, {{kEightPositionsSizePlaceholder, EightPositionsResolution()}});
    ScanKeyFolders(FindKeyImageFolder(path, "EightPositionsKeyboard " + name, kEightPositionsPlace, __LINE__), keyCount,
                   firstMidiNote);
    // The map is sorted by note, so its first entry is the lowest note found. An empty map has no
    // first entry to read and passes 0 instead.
    CheckKeyNotes(mKeys.size(), mKeys.empty() ? 0 : mKeys.begin()->first, keyCount, firstMidiNote, kEightPositionsPlace,
                  __LINE__, __LINE__);
}

EightPositionsKeyboard::~EightPositionsKeyboard()
{
    // Every key made, also those of a start-up that failed half-way.
    for (unsigned index = 0; index < mTransformed->GetChildCount(); ++index)
        mTransformed->GetChildAt(index)->RemoveListener(this);
    // Destroying the child destroys the keys it owns, so the pointers in mKeys dangle until the
    // map is cleared. The listeners had to come off before this, while the keys still existed.
    mTransformed.reset();
    mKeys.clear();
}

std::unique_ptr<EightPositionsKeyboard> EightPositionsKeyboard::Create(const Ground::XmlNode& node,
                                                                       const std::string& name,
                                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    // Image path, first note and key count are required before their values are read. The position
    // scale falls back to 1 when absent, and transparency is on only for an integer above 0.
    reader.Require(kEightPositionsImagePath, kEightPositionsPlace, __LINE__);
    reader.Require(kEightPositionsFirstMidiNote, kEightPositionsPlace, __LINE__);
    reader.Require(kEightPositionsKeyCount, kEightPositionsPlace, __LINE__);
    const float scale = reader.Has(kEightPositionsKeyPositionScale)
                            ? static_cast<float>(reader.LeadingNumber(kEightPositionsKeyPositionScale, 1.0))
                            : 1.0f;
    return std::make_unique<EightPositionsKeyboard>(
        name, reader.ReplacedText(kEightPositionsImagePath), parameters.mParamId,
        reader.LeadingInteger(kEightPositionsFirstMidiNote, 0), reader.LeadingInteger(kEightPositionsKeyCount, 0),
        context.mGenerator, scale, reader.LeadingInteger(kEightPositionsTransparency, 0) > 0);
}

bool EightPositionsKeyboard::IsWhiteKey(int note)
{
    return !SoftKeyboard::IsBlackNote(note);
}

// Key tree

void EightPositionsKeyboard::ScanKeyFolders(const std::string& folder, int keyCount, int firstMidiNote)
{
    mKeys.clear();
    try
    {
        for (const std::string& entry : Ground::ListOutsideFolder(folder, Ground::OutsideFolderEntries::Folders))
        {
            const std::string name = GetFileName(entry);
            std::vector<std::string> pieces;
            // A folder "key_60" splits into "key" and "60"; the second piece is the MIDI note.
            Split(name, pieces, "_", false);
            if (pieces.empty() || pieces[0] != "key")
            {
                // Logged, not thrown: the notes read so far stay in the table, and a shortfall
                // shows up in the constructor's check of the note count.
                EightPositionsLog().LogError(kEightPositionsGuiLog,
                                             "Folder found in EightPositionsKeyboard path is not a key : ", name);
                break;
            }
            if (pieces.size() < 2)
                throw std::out_of_range("invalid vector<T> subscript");
            // With a first note of 36 and 49 keys, notes 36 to 84 are read. Folders outside that
            // range are skipped without an error, so a larger tree can serve a smaller keyboard.
            const int note = ReadInt32(pieces[1]);
            // Wider than int: a negative first note and a large note overflow it.
            if (note >= firstMidiNote && std::int64_t{note} - firstMidiNote < keyCount)
                ReadKeyFolder(entry, note);
        }
    }
    catch (...)
    {
        // Catches every failure, including a folder note that is no number, so that no half-filled
        // table is left behind; the exception itself is passed on unchanged.
        mKeys.clear();
        throw;
    }
}

void EightPositionsKeyboard::ReadKeyFolder(const std::string& folder, int note)
{
    for (const std::string& file : Ground::ListOutsideFolder(folder, Ground::OutsideFolderEntries::Files))
        ReadKeyPicture(file, note);
}

void EightPositionsKeyboard::ReadKeyPicture(const std::string& path, int note)
{
    std::vector<std::string> pieces;
    Split(RemoveExtension(GetFileName(path)), pieces, "_", false);
    bool lower = false;
    std::string position;
    std::string left;
    // "lower_pos_3_x_120" gives position 3 and left edge 120 for the lower part; "pos_3_x_120"
    // gives the same for the upper part. In the five-piece form a first piece other than "lower"
    // counts as upper, and pieces after the left edge are ignored.
    if (pieces.size() >= 5 && pieces[1] == "pos" && pieces[3] == "x")
    {
        lower = pieces[0] == "lower";
        position = pieces[2];
        left = pieces[4];
    }
    else if (pieces.size() >= 4 && pieces[0] == "pos" && pieces[2] == "x")
    {
        position = pieces[1];
        left = pieces[3];
    }
    else
        ThrowEightPositionsMalformed(path);
    int number = 0;
    int x = 0;
    try
    {
        number = ReadInt32(position);
        x = ReadInt32(left);
    }
    catch (const std::exception&)
    {
        // A position or a left edge that is no number names the file too.
        ThrowEightPositionsMalformed(path);
    }
    // Only eight pictures exist per key.
    if (number < 1 || number > kPositionCount)
        ThrowEightPositionsMalformed(path);
    // The first valid picture creates the note's entry, so a key folder without pictures leaves no
    // note in the map.
    KeyImages& images = mKeys[note];
    // File positions start at 1 and the arrays at 0. The resolution name in the path is turned
    // back into the placeholder, so that MeasurePicture can later fill in whichever resolution is
    // current.
    const auto index = static_cast<std::size_t>(number - 1);
    (lower ? images.mLowerPaths : images.mUpperPaths)[index] =
        ReplaceAll(path, EightPositionsResolution(), kEightPositionsSizePlaceholder);
    // Both parts of a note share one left edge per position; if their file names differ, the file
    // listed later wins.
    images.mX[index] = x;
}

bool EightPositionsKeyboard::MeasurePicture(const std::string& pathTemplate, int& width, int& height) const
{
    return GetImageFileSize(ReplaceAll(pathTemplate, kEightPositionsSizePlaceholder, EightPositionsResolution()), width,
                            height);
}

// Building

void EightPositionsKeyboard::CreateKeys()
{
    // The id advances once per note, not once per component: with a first id of 100, the third
    // note in the map gets 102 for both its upper and its lower key.
    std::int32_t paramId = mFirstParamId;
    mNaturalWidth = 0;
    for (auto& [note, images] : mKeys)
    {
        const std::string prefix = getName().toStdString() + "_" + std::to_string(note) + "_";
        // The lower picture of position 1 decides whether a white note is split; lower pictures at
        // other positions alone do not create a lower key.
        if (IsWhiteKey(note) && !images.mLowerPaths[0].empty())
            images.mLowerKey = AddKey(prefix + "Lower", note, paramId);
        // Every note in the map gets an upper key, which later code relies on when it uses the
        // pointer unchecked.
        images.mUpperKey = AddKey(prefix + "Upper", note, paramId);
        // Stops at the first position without an upper picture, so pictures after a gap are not
        // used. Paths are added in position order, which keeps a key's pictures aligned with the
        // geometry arrays.
        for (std::size_t index = 0; index < kPositionCount && !images.mUpperPaths[index].empty(); ++index)
        {
            int width = 0;
            int height = 0;
            images.mUpperKey->AddPositionPath(images.mUpperPaths[index]);
            if (MeasurePicture(images.mUpperPaths[index], width, height))
            {
                images.mW[index] = width;
                images.mUpperHeight[index] = height;
            }
            // Ends up as the rightmost edge of the pictures: a left edge of 900 and a width of 60
            // reach 960. ResizeChildren divides the widget's width by this.
            mNaturalWidth = std::max(mNaturalWidth, images.mX[index] + images.mW[index]);
            if (images.mLowerKey == nullptr)
                continue;
            // An empty path keeps the later pictures at their positions.
            images.mLowerKey->AddPositionPath(images.mLowerPaths[index]);
            if (!images.mLowerPaths[index].empty() && MeasurePicture(images.mLowerPaths[index], width, height))
            {
                // The width is shared by both parts of the note, so the lower picture's width
                // replaces the upper one's; only the heights are kept apart.
                images.mW[index] = width;
                images.mLowerHeight[index] = height;
            }
        }
        ++paramId;
    }
}

EightPositionsKeyboardKey* EightPositionsKeyboard::AddKey(const std::string& name, int note, std::int32_t paramId)
{
    auto key = std::make_unique<EightPositionsKeyboardKey>(name, note, mGenerator, paramId);
    EightPositionsKeyboardKey* added = key.get();
    // The child takes over ownership here, which is why the plain pointer was saved before
    // release().
    mTransformed->AddSmartChild(key.release());
    return added;
}

void EightPositionsKeyboard::InitAsynchronouslyAtTheEnd()
{
    ClearSmartChildren();
    // On a repeated start-up the listeners come off while the old keys still exist. The child then
    // drops those keys, and the map's pointers are set to null before CreateKeys fills them again.
    for (unsigned index = 0; index < mTransformed->GetChildCount(); ++index)
        mTransformed->GetChildAt(index)->RemoveListener(this);
    mTransformed->ClearSmartChildren();
    for (auto& [note, images] : mKeys)
        images.mLowerKey = images.mUpperKey = nullptr;
    CreateKeys();
    // This only shows the child; mTransformed remains its owner.
    addAndMakeVisible(*mTransformed, -1);
    const int count = static_cast<int>(mKeys.size());
    int index = 0;
    for (auto& [note, images] : mKeys)
    {
        if (images.mLowerKey != nullptr)
            images.mLowerKey->AddListener(this);
        images.mUpperKey->AddListener(this);
        // An order of -1 adds a key in front of its siblings and 0 adds it behind them. With
        // transparency and four keys A B C D, A and B go to the front in turn and C and D to the
        // back, giving D C A B from back to front. StackKeys rearranges the keys afterwards.
        const int order = mTransparency && index < count / 2 ? -1 : 0;
        mTransformed->addAndMakeVisible(*images.mUpperKey, order);
        if (images.mLowerKey != nullptr)
            mTransformed->addAndMakeVisible(*images.mLowerKey, order);
        UpdateKeyBounds(note);
        ++index;
    }
    // The width is in unscaled image pixels; the transform set in ResizeChildren maps it to the
    // widget's width.
    mTransformed->setBounds(0, 0, mNaturalWidth, getHeight());
    ResizeChildren();
    StackKeys();
    // The keys show their parameters from the start, with their neighbours.
    for (auto& [note, images] : mKeys)
        for (EightPositionsKeyboardKey* key : {images.mUpperKey, images.mLowerKey})
            if (key != nullptr)
                key->OnParameterChanged(0);
}

void EightPositionsKeyboard::StackKeys()
{
    const int count = static_cast<int>(mKeys.size());
    const int first = mFirstMidiNote;
    // Works from both ends towards the middle, and since each call raises a key above all others,
    // inner keys end up over outer ones. With 5 keys from note 60, the pairs are 60 and 64, then
    // 61 and 63.
    for (int index = 0; index < count / 2; ++index)
    {
        const int low = first + index;
        const int high = first + count - index - 1;
        // The inner neighbours' upper parts come up first, so that the lower parts of the outer
        // keys, raised next, lie over them.
        KeyToFront(low + 1, false);
        KeyToFront(high - 1, false);
        KeyToFront(low, true);
        KeyToFront(high, true);
        // Two white keys in a row, such as notes 64 and 65, have no black key between them. Here
        // the inner key's upper part must go back over the lower part just raised.
        if (IsWhiteKey(low) && IsWhiteKey(low + 1))
            KeyToFront(low + 1, false);
        if (IsWhiteKey(high) && IsWhiteKey(high - 1))
            KeyToFront(high - 1, false);
    }
    // With an odd count the loop never takes the middle key as low or high, so its lower part is
    // raised here: note 62 for 5 keys from 60.
    if (IsWhiteKey(first + count / 2))
        KeyToFront(first + count / 2, true);
}

void EightPositionsKeyboard::KeyToFront(int note, bool lower)
{
    const auto found = mKeys.find(note);
    // Notes outside the map are ignored, as are missing lower parts below, so StackKeys needs no
    // checks of its own.
    if (found == mKeys.end())
        return;
    if (EightPositionsKeyboardKey* key = lower ? found->second.mLowerKey : found->second.mUpperKey)
        key->toFront(true);
}

void EightPositionsKeyboard::ResizeChildren()
{
    // The null checks here and in UpdateKeyBounds let a resize pass harmlessly while the keys have
    // not been made yet.
    for (auto& [note, images] : mKeys)
    {
        UpdateKeyBounds(note);
        for (EightPositionsKeyboardKey* key : {images.mUpperKey, images.mLowerKey})
            if (key != nullptr)
                key->ReloadImage();
    }
    // A widget 480 pixels wide over pictures 960 wide gives 0.5. Without pictures the natural
    // width is 0, and the scale stays 1 instead of dividing by zero.
    mDisplayScale = mNaturalWidth > 0 ? static_cast<float>(getWidth()) / static_cast<float>(mNaturalWidth) : 1.0f;
    const float scale = mDisplayScale * mKeyPositionScale;
    // A scale of 0 (no width yet) has no inverse for the mouse.
    mTransformed->setTransform(std::isfinite(scale) && scale > 0.0f ? juce::AffineTransform::scale(scale)
                                                                    : juce::AffineTransform());
    mTransformed->repaint();
    repaint();
}

void EightPositionsKeyboard::UpdateKeyBounds(int note)
{
    const auto found = mKeys.find(note);
    if (found == mKeys.end() || found->second.mUpperKey == nullptr)
        return;
    KeyImages& images = found->second;
    // The upper key's position selects the geometry of both parts, so they cannot drift apart. It
    // indexes the arrays unchecked and must lie between 0 and 7.
    const auto position = static_cast<std::size_t>(images.mUpperKey->UpdatePosition());
    if (images.mLowerKey != nullptr)
        images.mLowerKey->UpdatePosition();
    images.mUpperKey->setBounds(images.mX[position], 0, images.mW[position], images.mUpperHeight[position]);
    if (images.mLowerKey != nullptr)
        images.mLowerKey->setBounds(images.mX[position], 0, images.mW[position], images.mLowerHeight[position]);
}

// Playing

int EightPositionsKeyboard::GetVelocity(const EightPositionsKeyboardKey& key, int y) const
{
    const float height = static_cast<float>(key.getHeight());
    // The lower bound of 1/127 stands for velocity 1, and a key without height counts as pressed
    // at its top. On an unsplit key 200 high, a press at 100 gives 0.5 x 127, cut to 63.
    const float ratio =
        std::clamp(height > 0.0f ? static_cast<float>(y) / height : 0.0f, 1.0f / kEightPositionsMaxVelocity, 1.0f);
    const auto found = mKeys.find(key.GetNote());
    if (found == mKeys.end() || found->second.mLowerKey == nullptr || found->second.mUpperKey == nullptr)
        return static_cast<int>(ratio * kEightPositionsMaxVelocity);
    const float upper = static_cast<float>(found->second.mUpperKey->getHeight());
    const float lower = static_cast<float>(found->second.mLowerKey->getHeight());
    if (upper + lower <= 0.0f)
        return static_cast<int>(ratio * kEightPositionsMaxVelocity);
    // With an upper height of 150 and a lower one of 50 the share is 0.75. Halfway down the upper
    // key gives 47 and halfway down the lower key 111, so the velocity keeps rising from one part
    // to the next.
    const float share = upper / (upper + lower);
    if (&key == found->second.mLowerKey)
        return static_cast<int>((1.0f - share) * ratio * kEightPositionsMaxVelocity +
                                share * kEightPositionsMaxVelocity);
    // At least 1: a press at the very top edge still plays its note.
    return std::max(1, static_cast<int>(ratio * kEightPositionsMaxVelocity * share));
}

void EightPositionsKeyboard::PressKey(int note, int velocity)
{
    const auto found = mKeys.find(note);
    // An unknown note returns before mCurrentKey changes, so a note already held can still be
    // released.
    if (found == mKeys.end() || found->second.mUpperKey == nullptr)
    {
        EightPositionsLog().LogError(kEightPositionsMidiLog, kEightPositionsNotEnabled, kEightPositionsValueLine,
                                     "inKeyNum", " = ", note, kEightPositionsValueLine, "mCurrentKey", " = ",
                                     mCurrentKey);
        return;
    }
    mCurrentKey = note;
    // Both parts of a split note get the same velocity, so they go down together whichever one was
    // clicked.
    found->second.mUpperKey->SendVelocity(velocity);
    if (found->second.mLowerKey != nullptr)
        found->second.mLowerKey->SendVelocity(velocity);
}

void EightPositionsKeyboard::ReleaseCurrentKey()
{
    const auto found = mKeys.find(mCurrentKey);
    // When nothing is held, mCurrentKey is -1 and normally matches no key, so a second release is
    // logged and has no other effect.
    if (found == mKeys.end() || found->second.mUpperKey == nullptr)
    {
        EightPositionsLog().LogError(kEightPositionsMidiLog, kEightPositionsNotEnabled, kEightPositionsValueLine,
                                     "mCurrentKey", " = ", mCurrentKey);
        return;
    }
    // A velocity of 0 means release. The current note is forgotten only after both parts have
    // received it.
    found->second.mUpperKey->SendVelocity(0);
    if (found->second.mLowerKey != nullptr)
        found->second.mLowerKey->SendVelocity(0);
    mCurrentKey = -1;
}

void EightPositionsKeyboard::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                     const juce::MouseEvent& event)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    // The event is relative to the clicked key, so the key's own offset is added: a key at x 300
    // clicked at 12 gives 312. The anchor is thus in the transformed child's coordinates, which
    // the drag handler compares against.
    mAnchor = {key->getX() + event.x, key->getY() + event.y};
    PressKey(key->GetNote(), GetVelocity(*key, event.y));
}

void EightPositionsKeyboard::onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // JUCE reports the mouse-up to the component where the press began. After a drag another note
    // may be sounding, so the release goes by mCurrentKey and not by this component.
    if (dynamic_cast<EightPositionsKeyboardKey*>(component) != nullptr)
        ReleaseCurrentKey();
}

void EightPositionsKeyboard::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component,
                                                       const juce::MouseEvent& event)
{
    auto* from = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (from == nullptr)
        return;
    // During a drag the events keep coming from the key first pressed, so its offset turns them
    // into the transformed child's coordinates.
    const int x = event.x + from->getX();
    const int y = event.y + from->getY();
    const float scale = mDisplayScale * mKeyPositionScale;
    // getComponentAt expects this widget's coordinates, so the point is scaled as the child is: x
    // 600 in image pixels becomes 300 at a scale of 0.5.
    auto* target = dynamic_cast<EightPositionsKeyboardKey*>(
        getComponentAt(juce::Point<float>(static_cast<float>(x) * scale, static_cast<float>(y) * scale)));
    // Off the keys nothing changes, and the current note stays held.
    if (target == nullptr)
        return;
    const int note = target->GetNote();
    const int current = mCurrentKey;
    const int height = y - target->getY();
    const bool white = IsWhiteKey(note);
    const bool currentWhite = IsWhiteKey(current);
    // A higher note needs a move to the right of the anchor and a lower one a move to the left;
    // otherwise going from black to white needs a move down, and from white to black a move up.
    // Keys sit at y 0, so the height within the target compares directly with the anchor. Staying
    // on the same note, or a picture changing under a pointer still at its anchor, switches
    // nothing.
    const bool switches = (note > current && x > mAnchor.x) || (note < current && x < mAnchor.x) ||
                          (white && !currentWhite && height > mAnchor.y) ||
                          (!white && currentWhite && height < mAnchor.y);
    if (!switches)
        return;
    // The next switch is judged from this point, not from the original click.
    mAnchor = {x, y};
    EightPositionsLog().LogNotice(kEightPositionsGuiEventLog, "Drag kbd - release note ", current);
    // Must come before PressKey, which overwrites mCurrentKey; the old note would otherwise never
    // get its release.
    ReleaseCurrentKey();
    const int velocity = GetVelocity(*target, height);
    EightPositionsLog().LogNotice(kEightPositionsGuiEventLog, "Drag event from ", from->GetNote(), " to ", note,
                                  "(velo:", velocity, ")");
    PressKey(note, velocity);
}

void EightPositionsKeyboard::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    const bool down = key->GetToggleState();
    const int note = key->GetNote();
    key->UpdatePosition();
    UpdateKeyBounds(note);
    // The last keys have no neighbour to the right in the map, and SetLeftKeyDown would throw for
    // a missing note.
    const auto hasKeys = [this](int other)
    {
        const auto found = mKeys.find(other);
        return found != mKeys.end() && found->second.mUpperKey != nullptr;
    };
    // Finds the key whose picture depends on this one. Black 61 informs 62 as its black neighbour;
    // white 64 informs 65, the next white key; white 60 skips the black 61 and informs 62 as its
    // white neighbour.
    if (!IsWhiteKey(note))
    {
        if (hasKeys(note + 1))
            SetLeftKeyDown(note + 1, true, down);
    }
    else if (IsWhiteKey(note + 1))
    {
        if (hasKeys(note + 1))
            SetLeftKeyDown(note + 1, false, down);
    }
    else if (hasKeys(note + 2))
        SetLeftKeyDown(note + 2, false, down);
}

void EightPositionsKeyboard::SetLeftKeyDown(int note, bool black, bool down)
{
    KeyImages& images = mKeys.at(note);
    for (EightPositionsKeyboardKey* key : {images.mUpperKey, images.mLowerKey})
    {
        if (key == nullptr)
            continue;
        if (black)
            key->SetLeftBlackKeyDown(down);
        else
            key->SetLeftWhiteKeyDown(down);
    }
    // The picture position depends on the neighbour flags, so the bounds are updated only once
    // both parts have the new flag.
    UpdateKeyBounds(note);
}
} // namespace Quindel::JuceQuindelLib
