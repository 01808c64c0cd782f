/*
 * Lays out, paints and plays a piano keyboard as a single component, with four shared pictures and
 * no child per key. LayOutKeys computes a horizontal span for each key, and both GetKeyAt and
 * PaintKeys work from those spans. The mouse handlers write parameter values and keep only
 * mCurrentKey; they do not touch mPressed. The pressed look comes back through OnParameterChanged,
 * so a change from elsewhere shows in the same way as a click. Keys are counted from 0, and the
 * same index serves mParamIds, mSpans and mPressed.
 */
#include "widgets/keyboards/SoftKeyboard.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using Ground::TruncatedInt;

namespace
{
constexpr const char* kSoftKeyboardKeyCount = "nb-keys";
constexpr const char* kFirstNote = "first-midi-note";
constexpr const char* kFirstActiveNote = "first-active-midi-note";
constexpr const char* kWhiteMargin = "white-margin";
constexpr const char* kBlackReleasedImage = "black-released";
constexpr const char* kBlackPressedImage = "black-pressed";
constexpr const char* kWhiteReleasedImage = "white-released";
constexpr const char* kWhitePressedImage = "white-pressed";

constexpr const char* kSoftKeyboardPlace = "widgets/SoftKeyboard";
constexpr int kImageRequiredLine = 256;
constexpr int kImageMissingLine = 260;
constexpr int kIntegerRequiredLine = 267;

constexpr int kOctave = 12;
constexpr float kPressSteps = 126.0f;
constexpr float kSoftKeyboardMaxVelocity = 127.0f;

// How far, in black key widths, a black key starts left of the white key
// after it, by that white key's note in the octave.
double BlackOffsetBefore(int whiteNote)
{
    // A white key on note 62 has 62 % 12 = 2, so the black key before it starts 0.6 black widths
    // to its left. White notes with no black key before them fall to the default.
    switch (whiteNote % kOctave)
    {
    case 2:
    case 7: return -0.6;
    case 4:
    case 11: return -0.4;
    case 9: return -0.5;
    default: return 0.0;
    }
}

bool Contains(const SoftKeyboard::Span& span, int x)
{
    // Both edges belong to the span. The first test rejects the initial (0, 0), so a key that was
    // not laid out cannot be hit at x 0.
    return span.second > span.first && x >= span.first && x <= span.second;
}

int RequiredInteger(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    reader.Require(name, kSoftKeyboardPlace, kIntegerRequiredLine);
    return reader.WrittenInteger(name, 0);
}

std::string RequiredImage(const DeclarativeUI::AttributeReader& reader, const char* name,
                          const std::string& componentName)
{
    reader.Require(name, kSoftKeyboardPlace, kImageRequiredLine);
    const std::string path = reader.ReplacedText(name);
    std::string resolved;
    // Resolving only proves that the picture exists. The unresolved path is returned, and that is
    // the one the constructor hands to SetImage.
    if (!CSingleton<QuindelImageManager>::GetInstance()->ResolveImagePath(path, resolved, false))
        throw CException("Can't find image " + path + " for soft-keyboard " + componentName, kSoftKeyboardPlace,
                         kImageMissingLine);
    return path;
}

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}
} // namespace

SoftKeyboard::SoftKeyboard(const std::string& name, IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, const Images& images, const Notes& notes,
                           int whiteMargin)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mFirstNote(notes.mFirst),
      mFirstActiveNote(std::max(notes.mFirstActive, notes.mFirst)), mWhiteMargin(whiteMargin)
{
    SetImage(kWhitePressed, images.mWhitePressed);
    SetImage(kWhiteReleased, images.mWhiteReleased);
    SetImage(kBlackPressed, images.mBlackPressed);
    SetImage(kBlackReleased, images.mBlackReleased);
    // A negative count would become an enormous size in the two assignments below.
    const int keyCount = std::max(notes.mKeyCount, 0);
    // The white count sets the width of a white key in LayOutKeys, and a count of 0 stops the
    // layout there.
    for (int key = 0; key < keyCount; ++key)
        ++(IsBlackNote(NoteOf(key)) ? mBlackKeyCount : mWhiteKeyCount);
    mPressed.assign(static_cast<std::size_t>(keyCount), false);
    mSpans.assign(static_cast<std::size_t>(keyCount), Span(0, 0));
}

std::unique_ptr<SoftKeyboard> SoftKeyboard::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    Notes notes;
    notes.mKeyCount = std::max(RequiredInteger(reader, kSoftKeyboardKeyCount), 0);
    notes.mFirst = RequiredInteger(reader, kFirstNote);
    // Without the attribute the first active note is the first note, so the whole keyboard plays.
    notes.mFirstActive = reader.WrittenInteger(kFirstActiveNote, notes.mFirst);
    std::vector<std::int32_t> paramIds;
    // The ids are consecutive, and OnParameterChanged depends on it when it subtracts the first id
    // to find the key.
    for (int key = 0; key < notes.mKeyCount; ++key)
        paramIds.push_back(parameters.mParamId + key);
    Images images;
    images.mBlackReleased = RequiredImage(reader, kBlackReleasedImage, name);
    images.mBlackPressed = RequiredImage(reader, kBlackPressedImage, name);
    images.mWhiteReleased = RequiredImage(reader, kWhiteReleasedImage, name);
    images.mWhitePressed = RequiredImage(reader, kWhitePressedImage, name);
    const int whiteMargin = RequiredInteger(reader, kWhiteMargin);
    // A keyboard without keys is still bound, to its first parameter.
    if (paramIds.empty())
        paramIds.push_back(parameters.mParamId);
    return std::make_unique<SoftKeyboard>(name, context.mGenerator, paramIds, images, notes, whiteMargin);
}

bool SoftKeyboard::IsBlackNote(int note)
{
    // The remainder of a negative number is negative in C++, so an octave is added before the
    // second one: note -1 gives -1, then 11, a white key.
    switch (((note % kOctave) + kOctave) % kOctave)
    {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10: return true;
    default: return false;
    }
}

bool SoftKeyboard::IsPressed(int key) const
{
    return key >= 0 && key < static_cast<int>(mPressed.size()) && mPressed[static_cast<std::size_t>(key)];
}

bool SoftKeyboard::IsActive(int key) const
{
    return NoteOf(key) >= mFirstActiveNote;
}

// Layout

void SoftKeyboard::UpdateAfterChildrenLoading()
{
    // The margin is given in pixels at the width the component has now, so that width has to be
    // recorded before the first layout. A margin of 4 loaded at 1024 wide becomes a gap of 2 at
    // 512.
    mMarginScale = getWidth() > 0 ? 1.0f / static_cast<float>(getWidth()) : 0.0f;
    LayOutKeys();
}

void SoftKeyboard::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    LayOutKeys();
}

// Without white keys, or without a white image to measure, nothing is laid out.
void SoftKeyboard::LayOutKeys()
{
    int whiteImageWidth = 0;
    int whiteImageHeight = 0;
    if (mWhiteKeyCount == 0 || !GetImageSize(kWhiteReleased, whiteImageWidth, whiteImageHeight) ||
        whiteImageWidth <= 0 || whiteImageHeight <= 0)
        return;
    int blackImageWidth = 0;
    int blackImageHeight = 0;
    GetImageSize(kBlackReleased, blackImageWidth, blackImageHeight);
    const int width = getWidth();
    const int height = getHeight();
    // In single precision, as the margin scale was taken: 4 at the loading
    // width stays 4, where double precision would give 3.99999...
    const int gap = TruncatedInt(static_cast<float>(mWhiteMargin) * mMarginScale * static_cast<float>(width));
    // Kept as a fraction, so rounding does not add up along the keyboard: 7 white keys on 100
    // pixels are 14.28 wide each, and the third starts at 28.
    const float whiteWidth = static_cast<float>(width) / static_cast<float>(mWhiteKeyCount);
    const int blackWidth =
        TruncatedInt(static_cast<float>(blackImageWidth) * whiteWidth / static_cast<float>(whiteImageWidth));
    // The product is formed in 64 bits so that a large picture on a tall component does not
    // overflow. A black picture 120 high beside a white one 200 high gives 60 on a keyboard 100
    // high.
    mBlackKeyHeight = static_cast<int>(static_cast<long long>(blackImageHeight) * height / whiteImageHeight);
    int whiteIndex = 0;
    for (std::size_t key = 0; key < mSpans.size(); ++key)
    {
        const int note = NoteOf(static_cast<int>(key));
        if (IsBlackNote(note))
            continue;
        const int left = TruncatedInt(static_cast<float>(whiteIndex) * whiteWidth);
        // The gap is taken from the right edge only, so the left edges stay evenly spaced.
        const int right = std::min(width, TruncatedInt(static_cast<float>(whiteIndex + 1) * whiteWidth) - gap);
        mSpans[key] = Span(left, right);
        // A black key is placed from the white key that follows it, once that key's left edge is
        // known.
        if (key >= 1 && IsBlackNote(note - 1))
        {
            // With a left edge of 100, a black width of 10 and note 62, the offset is -6 and the
            // black key spans 94 to 104.
            const int blackLeft = left + TruncatedInt(blackWidth * BlackOffsetBefore(note));
            mSpans[key - 1] = Span(blackLeft, blackLeft + blackWidth);
        }
        ++whiteIndex;
    }
}

int SoftKeyboard::GetKeyAt(juce::Point<int> point) const
{
    if (point.x < 0 || point.x > getWidth() || point.y < 0 || point.y > getHeight())
        return -1;
    const int count = static_cast<int>(mSpans.size());
    // Black keys overlap the white ones, so they are asked first, but only down to their lower
    // edge. Where two white spans share an edge the lower key wins, and a point in the gap between
    // them gives -1.
    if (point.y <= mBlackKeyHeight)
        for (int key = 0; key < count; ++key)
            if (IsBlackNote(NoteOf(key)) && Contains(mSpans[static_cast<std::size_t>(key)], point.x))
                return key;
    for (int key = 0; key < count; ++key)
        if (!IsBlackNote(NoteOf(key)) && Contains(mSpans[static_cast<std::size_t>(key)], point.x))
            return key;
    return -1;
}

// Painting

void SoftKeyboard::PaintKeys(juce::Graphics& g, bool black)
{
    const juce::Image* pressed = GetImage(black ? kBlackPressed : kWhitePressed);
    const juce::Image* released = GetImage(black ? kBlackReleased : kWhiteReleased);
    const int height = black ? mBlackKeyHeight : getHeight();
    for (std::size_t key = 0; key < mSpans.size(); ++key)
    {
        // One call paints one colour, which lets PaintContent put the dimming between the two.
        if (IsBlackNote(NoteOf(static_cast<int>(key))) != black)
            continue;
        const juce::Image* image = mPressed[key] ? pressed : released;
        if (image == nullptr || !image->isValid())
            continue;
        const Span& span = mSpans[key];
        Look().DrawImagePart(g, *image, {span.first, 0, span.second - span.first, height}, image->getBounds());
    }
}

void SoftKeyboard::PaintContent(juce::Graphics& g)
{
    DrawBackground(g, false, Ground::kNoColour);
    // The order matters: white keys, then the dimming over them, then the black keys on top, which
    // therefore stay undimmed.
    PaintKeys(g, false);
    if (mFirstActiveNote > mFirstNote && !mSpans.empty())
    {
        int lastDimmed = -1;
        // Stops at the first active key and remembers the last white one before it. With first
        // note 48 and first active note 52 that is key 2, note 50, and its right edge ends the
        // dimmed area.
        for (int key = 0; key < static_cast<int>(mSpans.size()) && !IsActive(key); ++key)
            if (!IsBlackNote(NoteOf(key)))
                lastDimmed = key;
        if (lastDimmed >= 0)
        {
            const int left = mSpans.front().first;
            const int right = mSpans[static_cast<std::size_t>(lastDimmed)].second;
            Look().DimInactiveKeys(g, {left, 0, right - left, getHeight()});
        }
    }
    PaintKeys(g, true);
}

// Mouse and parameters

float SoftKeyboard::PressValue(int y) const
{
    // At least 1, as the height is the divisor.
    const double height = std::max(getHeight(), 1);
    // The added 1 keeps the press at the very top above 0, which would mean a release: y 0 gives
    // 1/127, y 50 of 100 gives 64/127, and the bottom edge gives 127/127.
    return static_cast<float>(TruncatedInt(y * kPressSteps / height + 1.0)) / kSoftKeyboardMaxVelocity;
}

void SoftKeyboard::Write(int key, float value)
{
    // The index is not checked here; the callers pass a key they have just tested or mCurrentKey,
    // which was tested when it was set.
    SetParamValue(mParamIds[static_cast<std::size_t>(key)], value, true);
}

void SoftKeyboard::mouseDown(const juce::MouseEvent& event)
{
    const int key = GetKeyAt(event.getPosition());
    // Both sizes are tested because a keyboard without keys still holds one parameter id, so the
    // two vectors can differ in length.
    if (key < 0 || key >= static_cast<int>(mParamIds.size()) || key >= static_cast<int>(mSpans.size()) ||
        !IsActive(key))
        return;
    mCurrentKey = key;
    Write(key, PressValue(event.y));
}

void SoftKeyboard::mouseDrag(const juce::MouseEvent& event)
{
    const int key = GetKeyAt(event.getPosition());
    // Leaving the held key releases it, whether the pointer is now on another key, on an inactive
    // one or on none.
    if (mCurrentKey >= 0 && key != mCurrentKey)
    {
        Write(mCurrentKey, 0.0f);
        mCurrentKey = -1;
    }
    // Movement inside the held key writes nothing, so its velocity stays the one from the moment
    // it was entered. A drag that comes from outside the keys starts to play at the first active
    // key it reaches.
    if (key >= 0 && key < static_cast<int>(mParamIds.size()) && key != mCurrentKey && IsActive(key))
    {
        mCurrentKey = key;
        Write(key, PressValue(event.y));
    }
}

void SoftKeyboard::mouseUp(const juce::MouseEvent&)
{
    if (mCurrentKey < 0)
        return;
    Write(mCurrentKey, 0.0f);
    mCurrentKey = -1;
}

void SoftKeyboard::OnParameterChanged(std::int32_t paramId)
{
    if (mParamIds.empty())
        return;
    const int key = paramId - mParamIds.front();
    // The surplus id of a keyboard without keys ends here, since mPressed is empty then.
    if (key < 0 || key >= static_cast<int>(mPressed.size()))
        return;
    const float value = GetParameterController(paramId)->GetValue();
    const bool pressed = std::clamp(value, 0.0f, 1.0f) > 0.0f;
    // A change from one velocity to another leaves the key pressed, so no repaint is needed.
    if (pressed == mPressed[static_cast<std::size_t>(key)])
        return;
    mPressed[static_cast<std::size_t>(key)] = pressed;
    repaint();
}
} // namespace Quindel::JuceQuindelLib
