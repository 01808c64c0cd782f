/*
 * Shows note values, the edited step and range markers on a strip of 128 columns. State comes in
 * through OnParameterChanged, which caches note values and steps, has MarkerOf decide the marker
 * of the changed parameter and keeps mSelectedKey on the edited one. BeginEdit and EndEdit, also
 * reachable through slots, open and close an edit. For each paint Layout turns this state into a
 * KeyboardRulerScene, which the look-and-feel draws, so the geometry is decided here and the
 * drawing there.
 */
#include "widgets/orlun/KeyboardRuler.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/orlun/RequiredParamIds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kKeyboardRulerCreatePlace = "Quindel::JuceQuindelLib::KeyboardRuler::Create";
constexpr int kKeyboardRulerMissingIdsLine = 60;
constexpr const char* kStyleAttribute = "style";
constexpr const char* kVelocityStyleName = "velocity";
constexpr const char* kKeyboardHeightAttribute = "keyboard_height";
constexpr float kDefaultKeyboardHeight = 0.1f;

constexpr int kKeyboardRulerLastStep = 127;
constexpr int kNeighbourIds = 4;
// Positions in the range ids where the second, third and fourth group begin. The first three
// groups hold twelve ids each, the fourth takes the rest.
constexpr std::size_t kSecondGroup = 12;
constexpr std::size_t kThirdGroup = 24;
constexpr std::size_t kFourthGroup = 36;
constexpr int kLabelEvery = 8;

// The pattern starts at C, as note 0 does, so key % 12 indexes it directly.
constexpr std::array<bool, 12> kBlackInOctave = {false, true,  false, true,  false, false,
                                                 true,  false, true,  false, true,  false};

std::size_t PositionIn(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    // A missing id gives ids.size(), which callers must tell apart from a real position.
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// The glow's columns around the centre position p of columns q wide.
void AddGlow(std::vector<RulerGlowColumn>& glows, int p, float q)
{
    // With q = 10 and p = 3 the centre is 35 and the columns run from 31 to 39, with a strength of
    // 1 at 35, 0.36 at 33 and 0.04 at both ends. A q of 0 leaves the loop empty, so nothing is
    // divided by a zero r.
    const float r = 0.5f * q;
    const int centre = static_cast<int>(static_cast<float>(p) * q + r);
    const auto xc = static_cast<float>(centre);
    for (int j = static_cast<int>(xc - r + 1.0f); j < static_cast<int>(xc + r); ++j)
    {
        const float share = (r - std::abs(static_cast<float>(j) - xc)) / r;
        glows.push_back({j, share * share});
    }
}
} // namespace

// Both id ranges are cut to the length of the list, since an iterator stepped past its end is
// undefined; with 128 ids or fewer there are no range ids. mKeyValues has 128 entries in either
// case, because Layout indexes it by key.
KeyboardRuler::KeyboardRuler(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, int style, float keyboardHeight)
    : SmartComponent(name), IViewControlled(generator, paramIds, this),
      mRangeParamIds(paramIds.size() > kKeys ? paramIds.begin() + kKeys : paramIds.end(), paramIds.end()),
      mKeyParamIds(paramIds.begin(), paramIds.begin() + std::min<std::ptrdiff_t>(kKeys, paramIds.size())),
      mKeyboardHeight(keyboardHeight), mStyle(style), mKeyValues(kKeys, 0.0f)
{
    using DeclarativeUI::Slot;
    RegisterSlot(kBeginEditSlot, DeclarativeUI::kSignalInt, Slot<void(int)>([this](int id) { BeginEdit(id); }));
    // The id is ignored: one edit is held at a time, and an end for any id closes it.
    RegisterSlot(kEndEditSlot, DeclarativeUI::kSignalInt, Slot<void(int)>([this](int) { EndEdit(); }));
    RegisterSlot(kEndEditAllSlot, DeclarativeUI::kSignalVoid, Slot<void()>([this] { EndEdit(); }));
}

std::unique_ptr<KeyboardRuler> KeyboardRuler::Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const std::vector<std::int32_t> paramIds =
        RequiredParamIds(node, name, context, kKeys, kKeyboardRulerCreatePlace, kKeyboardRulerMissingIdsLine);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const Ground::XmlAttribute* style = reader.Own(kStyleAttribute);
    // A missing style or any other word means the keyboard style.
    const bool velocity = style != nullptr && Ground::ValueOf(*style) == kVelocityStyleName;
    float keyboardHeight = kDefaultKeyboardHeight;
    // The velocity style keeps the default height even when the attribute is there.
    if (!velocity && reader.Has(kKeyboardHeightAttribute))
        keyboardHeight = reader.DrawingNumber(kKeyboardHeightAttribute, reader.Expression(kKeyboardHeightAttribute),
                                              Ground::kDrawingFraction, kDefaultKeyboardHeight);
    return std::make_unique<KeyboardRuler>(name, context.mGenerator, paramIds,
                                           velocity ? kVelocityStyle : kKeyboardStyle, keyboardHeight);
}

// Compares the changed parameter's step with the other known steps and returns at the first match,
// so later ones have no say.
std::optional<bool> KeyboardRuler::MarkerOf(std::int32_t changed, const std::map<std::int32_t, int>& steps,
                                            const std::vector<std::int32_t>& rangeIds)
{
    const auto own = steps.find(changed);
    if (own == steps.end())
        return std::nullopt;
    const int s = own->second;
    // A point at either end of the scale gets no line.
    if (s == 0 || s == kKeyboardRulerLastStep)
        return std::nullopt;
    const std::size_t changedPosition = PositionIn(rangeIds, changed);
    bool left = true;
    for (const auto& [id, step] : steps)
    {
        // Ids less than 4 away are passed over, the changed one included. Widening to long long
        // keeps the difference of two 32-bit ids from overflowing.
        if (std::abs(static_cast<long long>(id) - changed) < kNeighbourIds)
            continue;
        const std::size_t position = PositionIn(rangeIds, id);
        if (position >= kThirdGroup)
            left = false;
        bool matches = false;
        // The first and fourth groups meet on adjacent keys, not on the same one: a first-group
        // point at step 60 matches a fourth-group point at step 59. The next branch is the same
        // test from the other side, and other pairs need equal steps.
        if (changedPosition < kSecondGroup && position >= kFourthGroup)
            matches = step + 1 == s;
        else if (position < kSecondGroup && changedPosition >= kFourthGroup)
            matches = step == s + 1;
        else
            matches = step == s && id != changed;
        if (matches)
            return left;
    }
    return std::nullopt;
}

void KeyboardRuler::BeginEdit(std::int32_t paramId)
{
    // Set first, because OnParameterChanged updates mSelectedKey for this id alone.
    mEditedParamId = paramId;
    OnParameterChanged(paramId);
}

void KeyboardRuler::EndEdit()
{
    // mParamSteps is kept, so the next edit can match against the steps already known.
    mMarkers.clear();
    mEditedParamId = 0;
    mSelectedKey = -1;
    repaint();
}

void KeyboardRuler::OnParameterChanged(std::int32_t paramId)
{
    const IParameterController* controller = GetParameterController(paramId);
    const std::size_t key = PositionIn(mKeyParamIds, paramId);
    if (key < mKeyParamIds.size())
    {
        // Layout reads this cached value for the glow instead of asking the controller.
        mKeyValues[key] = controller->GetValue();
        repaint();
    }
    // Must come before MarkerOf, which looks the changed id up in this map and gives no marker
    // without it.
    mParamSteps[paramId] = controller->GetStepIndex();
    if (const std::optional<bool> marker = MarkerOf(paramId, mParamSteps, mRangeParamIds))
        mMarkers[paramId] = *marker;
    else
        mMarkers.erase(paramId);
    if (mEditedParamId == paramId)
        mSelectedKey = mParamSteps[paramId];
    repaint();
}

bool KeyboardRuler::hitTest(int, int)
{
    return false;
}

KeyboardRulerScene KeyboardRuler::Layout()
{
    KeyboardRulerScene scene;
    scene.mWidth = getWidth();
    scene.mHeight = getHeight();
    scene.mForeground = GetForegroundColour();
    scene.mBackground = GetBackgroundColour();
    // q stays fractional so that rounding does not add up: at width 1000 it is 7.8125 and key 127
    // starts at 992, where whole columns of 7 would put it at 889.
    const float q = static_cast<float>(scene.mWidth) / static_cast<float>(kKeys);
    // The strip lies along the bottom: a height of 200 with a share of 0.1 gives 20 rows from y =
    // 180.
    const int b = static_cast<int>(static_cast<float>(scene.mHeight) * mKeyboardHeight);
    const int y0 = scene.mHeight - b;
    scene.mStrip = {0, y0, scene.mWidth, b};
    const int column = static_cast<int>(q);
    const auto keyArea = [&](int key, int width)
    { return juce::Rectangle<int>(static_cast<int>(static_cast<float>(key) * q), y0, width, b); };
    if (mStyle == kKeyboardStyle)
    {
        for (int key = 0; key < kKeys; ++key)
            scene.mKeys.emplace_back(keyArea(key, column), kBlackInOctave[static_cast<std::size_t>(key % 12)]);
        if (mSelectedKey >= 0)
            scene.mSelectedKey = keyArea(mSelectedKey, column);
        // In this style the glow sits on the note's own key, and its strength does not depend on
        // the value.
        for (int key = 0; key < kKeys; ++key)
            if (mKeyValues[static_cast<std::size_t>(key)] > 0.0f)
                AddGlow(scene.mGlows, key, q);
    }
    else
    {
        const int labelWidth = static_cast<int>(kLabelEvery * q);
        // The label whose span holds the selected step gives way to the exact number: step 67
        // removes the label 64 and puts 67 at its own column. With -1, no selection, all labels
        // stay.
        for (int v = 0; v < kKeys; v += kLabelEvery)
            if (!(v <= mSelectedKey && mSelectedKey < v + kLabelEvery))
                scene.mLabels.push_back({std::to_string(v), keyArea(v, labelWidth)});
        if (mSelectedKey >= 0)
            scene.mLabels.push_back({std::to_string(mSelectedKey), keyArea(mSelectedKey, labelWidth)});
        // Here a glow marks the value, not the note: 0.5 gives 0.5 * 127 + 0.5 = 64 and lights
        // position 64. A value of 0 gives 0.5, which truncates to 0 and is skipped.
        for (const float value : mKeyValues)
        {
            // A value that is no number shows no glow.
            const float velocity = std::isfinite(value) ? std::clamp(value * 127.0f + 0.5f, 0.0f, 128.0f) : 0.0f;
            if (const int v = static_cast<int>(velocity); v > 0)
                AddGlow(scene.mGlows, v, q);
        }
    }
    for (const auto& [paramId, left] : mMarkers)
    {
        // At width 1280 a marker at step 60 is drawn at 600 on the left edge or at 610 on the
        // right.
        const int step = GetParameterController(paramId)->GetStepIndex();
        scene.mMarkers.push_back(static_cast<int>(static_cast<float>(step) * q) + (left ? 0 : column));
    }
    return scene;
}

void KeyboardRuler::PaintContent(juce::Graphics& g)
{
    CSingleton<ALookAndFeel>::GetInstance()->DrawKeyboardRuler(g, Layout());
}
} // namespace Quindel::JuceQuindelLib
