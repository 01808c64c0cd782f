/*
 * Turns four parameters into a point with a fading tail over two rotating axes. A parameter change
 * leads to RecordPosition, which converts the point to pixels, appends it to the trail and
 * restarts the timer; the ticks then repeat the newest position until the tail has folded into the
 * point. Layout must run before a recording, because the trail holds pixels computed from its
 * spans and margins. Painting only reads this shared state.
 */
#include "widgets/screens/NebrixScreen.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/messages/ParamTooltipManager.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kNebrixBackgroundColour = "background-color";
constexpr const char* kNebrixAxisColour = "axis-color";
constexpr const char* kNebrixPlace = "widgets/NebrixScreen";
constexpr std::size_t kNebrixParameterCount = 4;

// Shares of the screen's height.
constexpr float kNebrixMarginShare = 0.04f;
constexpr float kNebrixDotShare = 0.01f;
constexpr float kNebrixFontShare = 0.07f;
constexpr float kNebrixLabelShare = 0.2f;
constexpr float kNebrixAxisThickness = 2.0f;
constexpr float kNebrixFullTurn = 6.2831855f;
constexpr float kNebrixQuarterTurn = 1.5707964f;
constexpr float kNebrixLabelLift = 2.0f;

// NaN is caught first because std::clamp would hand it straight back; here it becomes the low
// bound, so a NaN cosine counts as -1.
float NebrixClamp(float value, float low, float high)
{
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

juce::Colour NebrixColour(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    return reader.Has(name) ? reader.Colour(name) : juce::Colour();
}
} // namespace

NebrixScreen::NebrixScreen(const std::string& name, const NebrixScreenAttribute& attributes,
                           IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds),
      mTrailX(static_cast<std::size_t>(kTrailLength), 0.0f), mTrailY(static_cast<std::size_t>(kTrailLength), 0.0f),
      mBackgroundColour(attributes.mBackgroundColour), mAxisColour(attributes.mAxisColour)
{
    // ValueOf indexes the id list without a bounds check, so the count is enforced here.
    if (mParamIds.size() < kNebrixParameterCount)
        throw CException("nebrix-screen " + name + " needs four parameters (x, y, then the axes' angle), got " +
                             std::to_string(mParamIds.size()),
                         kNebrixPlace, __LINE__);
    setRepaintsOnMouseActivity(false);
    SetClickOnMouseDown(true);
}

NebrixScreen::~NebrixScreen()
{
    // The Timer base is destroyed after the trail vectors, so the ticking that writes to them ends
    // first.
    stopTimer();
}

std::unique_ptr<NebrixScreen> NebrixScreen::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto screen = std::make_unique<NebrixScreen>(name, GetNebrixScreenAttribute(node, name, context),
                                                 context.mGenerator, DeclarativeUI::ParameterList(parameters));
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(screen.get(), screen.get());
    return screen;
}

NebrixScreenAttribute NebrixScreen::GetNebrixScreenAttribute(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    return {NebrixColour(reader, kNebrixBackgroundColour), NebrixColour(reader, kNebrixAxisColour)};
}

float NebrixScreen::AxisAngle(float cosine, float sine)
{
    // acos alone yields 0 to pi, so the sine's sign picks the half turn. Positive turns run
    // clockwise on screen: cosine 0 with sine 1 gives 6.283 - 1.571 = 4.712, which points up like
    // the first end of the first line in Axes.
    const float angle = std::acos(NebrixClamp(cosine, -1.0f, 1.0f));
    return sine > 0.0f ? kNebrixFullTurn - angle : angle;
}

// Layout

void NebrixScreen::Layout()
{
    mWidth = getWidth();
    mHeight = getHeight();
    const auto height = static_cast<float>(mHeight);
    mMarginY = kNebrixMarginShare * height;
    mDotSize = kNebrixDotShare * height;
    // The point moves in a square of 0.92 of the height. mMarginX holds both side margins
    // together, mMarginY just one: a 300 by 200 screen gives a span of 184, mMarginX 116 and
    // mMarginY 8.
    mSpanX = height - 2.0f * kNebrixMarginShare * height;
    mSpanY = mSpanX;
    mMarginX = static_cast<float>(mWidth) - mSpanX;
}

void NebrixScreen::UpdateAfterChildrenLoading()
{
    Layout();
    OnParameterChanged(mParamIds[0]);
}

void NebrixScreen::ResizeChildren()
{
    Layout();
}

// Recording and collapsing

float NebrixScreen::ValueOf(std::size_t index)
{
    return GetParameterController(mParamIds[index])->GetValue();
}

void NebrixScreen::OnParameterChanged(std::int32_t)
{
    RecordPosition();
    repaint();
}

void NebrixScreen::RecordPosition()
{
    stopTimer();
    const float x = NebrixClamp(ValueOf(0), 0.0f, 1.0f);
    // Pixels grow downwards, so the second parameter is inverted: 0.75 becomes 0.25. Clamping also
    // removes NaN, which would differ from mLastY on every comparison.
    const float y = NebrixClamp(1.0f - ValueOf(1), 0.0f, 1.0f);
    // mRecorded lets the first position through even when it equals the start values 0.5, 0.5.
    if (x != mLastX || y != mLastY || !mRecorded)
    {
        mLastX = x;
        mLastY = y;
        mCos = ValueOf(2);
        mSin = ValueOf(3);
        // On a 300 by 200 screen 0.5, 0.5 becomes 184 * 0.5 + 58 = 150 and 184 * 0.5 + 8 = 100,
        // the centre.
        const float pixelX = mSpanX * x + mMarginX * 0.5f;
        const float pixelY = mSpanY * y + mMarginY;
        // The first position fills the whole trail: no tail from the corner.
        if (!mRecorded)
        {
            std::fill(mTrailX.begin(), mTrailX.end(), pixelX);
            std::fill(mTrailY.begin(), mTrailY.end(), pixelY);
        }
        ShiftTrail();
        mTrailX.back() = pixelX;
        mTrailY.back() = pixelY;
        // A recording made at height 0 leaves this false, so the next one fills the whole trail
        // again.
        mRecorded = mHeight > 0;
    }
    mTicksLeft = kTrailLength;
    startTimer(kTickMs);
}

void NebrixScreen::ShiftTrail()
{
    // Rotation carries the oldest entry to the back, where it is overwritten below; this needs at
    // least two entries.
    std::rotate(mTrailX.begin(), mTrailX.begin() + 1, mTrailX.end());
    std::rotate(mTrailY.begin(), mTrailY.begin() + 1, mTrailY.end());
    // The newest entry stays and is repeated.
    mTrailX.back() = mTrailX[mTrailX.size() - 2];
    mTrailY.back() = mTrailY[mTrailY.size() - 2];
}

void NebrixScreen::timerCallback()
{
    // The count is tested as it was before the decrement, so 50 leads to 51 ticks. The newest
    // position fills all 50 entries after 49 of them, about 3.4 seconds, so the tail has collapsed
    // before the timer stops.
    const int ticks = mTicksLeft;
    mTicksLeft = ticks - 1;
    if (ticks == 0)
        stopTimer();
    ShiftTrail();
    repaint();
}

// Drawing

std::array<juce::Line<float>, 2> NebrixScreen::Axes() const
{
    const float cx = static_cast<float>(mWidth) * 0.5f;
    const float cy = static_cast<float>(mHeight) * 0.5f;
    const float hx = mSpanX * 0.5f;
    const float hy = mSpanY * 0.5f;
    const float c = NebrixClamp(mCos, -1.0f, 1.0f);
    const float s = NebrixClamp(mSin, -1.0f, 1.0f);
    const auto line = [](float x0, float y0, float x1, float y1)
    { return juce::Line<float>(std::floor(x0), std::floor(y0), std::floor(x1), std::floor(y1)); };
    // Each line starts at its positive end. With cosine 1 and sine 0 on a 300 by 200 screen they
    // run from (242, 100) to (58, 100) and from (150, 8) to (150, 192).
    return {line(cx + hx * c, cy - hy * s, cx - hx * c, cy + hy * s),
            line(cx - hx * s, cy - hy * c, cx + hx * s, cy + hy * c)};
}

std::array<NebrixScreen::Label, 4> NebrixScreen::Labels() const
{
    const float cx = static_cast<float>(mWidth) * 0.5f;
    const float cy = static_cast<float>(mHeight) * 0.5f;
    const float angle = AxisAngle(mCos, mSin);
    const float plusX = 0.5f * mSpanY - std::trunc(kNebrixLabelShare * mSpanY);
    const float minusX = -0.5f * mSpanY;
    const auto placed = [cx, cy](float tx, float turn)
    {
        // The steps apply in the order written: shift along the axis, turn about the origin, move
        // to the centre. At turn 0 the two lifts cancel and the baseline lies at cy.
        return juce::AffineTransform::translation(tx, -kNebrixLabelLift)
            .rotated(turn)
            .translated(cx, cy + kNebrixLabelLift);
    };
    return {Label{"lfo 1 +", placed(plusX, angle)}, Label{"lfo 2 +", placed(plusX, angle - kNebrixQuarterTurn)},
            Label{"-", placed(minusX, angle)}, Label{"-", placed(minusX, angle - kNebrixQuarterTurn)}};
}

void NebrixScreen::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // The rectangles are given by their edges: at width 300 the left quadrants end at 149 and the
    // right ones start at 151.
    const int halfW = mWidth / 2;
    const int halfH = mHeight / 2;
    // Four quadrants around a cross two pixels wide.
    look.FillScreenRect(g, {0, 0, halfW - 1, halfH - 1}, mBackgroundColour);
    look.FillScreenRect(g, {halfW + 1, 0, mWidth, halfH - 1}, mBackgroundColour);
    look.FillScreenRect(g, {halfW + 1, halfH + 1, mWidth, mHeight}, mBackgroundColour);
    look.FillScreenRect(g, {0, halfH + 1, halfW - 1, mHeight}, mBackgroundColour);

    for (const juce::Line<float>& axis : Axes())
        look.DrawScreenLine(g, axis, kNebrixAxisThickness, mAxisColour);

    const juce::Font font = GetFont().withHeight(kNebrixFontShare * mSpanY);
    for (const Label& label : Labels())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, juce::String(label.mText), 0.0f, 0.0f);
        juce::Path path;
        glyphs.createPath(path);
        path.applyTransform(label.mTransform);
        look.FillScreenPath(g, path, mAxisColour);
    }

    const juce::Point<float> newest = GetNewestPosition();
    look.FillScreenDot(g, juce::Rectangle<float>(mDotSize, mDotSize).withCentre(newest), mAxisColour);

    // Thickness and opacity both follow n / 49: the newest segment, n = 48, gets about 0.98 of the
    // dot size, and n = 0 gets zero, so the tail tapers out.
    const auto steps = static_cast<float>(kTrailLength - 1);
    for (int n = kTrailLength - 2; n >= 0; --n)
    {
        const auto index = static_cast<std::size_t>(n);
        const juce::Line<float> segment(mTrailX[index + 1], mTrailY[index + 1], mTrailX[index], mTrailY[index]);
        look.DrawScreenLine(g, segment, static_cast<float>(n) * mDotSize / steps,
                            mAxisColour.withAlpha(static_cast<float>(n) / steps));
    }
}
} // namespace Quindel::JuceQuindelLib
