/*
 * Draws a line through the centres of its visible child pins and a gradient fill below it, and
 * keeps neighbouring pins in horizontal order when asked to. The pins hold the data: SetPoints
 * spreads a list of points over them and hides the spare ones, GetPoints reads the visible ones
 * back. A pin's move arrives through onSmartComponentMoved, which tightens the limits of its
 * neighbours and rebuilds both paths; painting only uses the stored paths. The height at loading
 * serves as the reference by which gap, line and glow are scaled.
 */
#include "widgets/curves/BasicCurveEditor.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/pads/XYParameterPin.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kSeqXAxisConstraintAttribute = "seqxaxisconstraint";
constexpr const char* kFirstXAxisFixedAttribute = "firstxaxisfixed";
constexpr const char* kLastXAxisFixedAttribute = "lastxaxisfixed";
constexpr const char* kGapSizeAttribute = "gap-size";

constexpr float kLineThickness = 3.0f;
constexpr float kGlowSize = 30.0f;
constexpr float kFillTopAlpha = 0.5f;

// A point value as the pins take it; a value that is not a number reads as 0.
float Clamped(float value)
{
    // The explicit test is needed because comparisons with NaN are false, so jlimit would let it
    // through.
    return std::isnan(value) ? 0.0f : juce::jlimit(0.0f, 1.0f, value);
}

juce::Point<int> Truncated(juce::Point<float> point)
{
    // The cast drops the fraction towards zero, so 12.9 becomes 12.
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}
} // namespace

CurveEditorAttributes CurveEditorAttributes::Read(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name,
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    CurveEditorAttributes attributes;
    // Only the number 1 switches a flag on; an absent attribute reads as 0 and leaves it off.
    attributes.mSeqXAxisConstraint = reader.LeadingInteger(kSeqXAxisConstraintAttribute, 0) == 1;
    attributes.mFirstXAxisFixed = reader.LeadingInteger(kFirstXAxisFixedAttribute, 0) == 1;
    attributes.mLastXAxisFixed = reader.LeadingInteger(kLastXAxisFixedAttribute, 0) == 1;
    attributes.mGapSize =
        reader.WholeNumber(kGapSizeAttribute, reader.LeadingInteger(kGapSizeAttribute, 0), Ground::kPixelRange);
    return attributes;
}

BasicCurveEditor::BasicCurveEditor(const std::string& name, const CurveEditorAttributes& attributes)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mAttributes(attributes)
{
}

BasicCurveEditor::~BasicCurveEditor()
{
    StopListening();
}

std::unique_ptr<BasicCurveEditor> BasicCurveEditor::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context)
{
    return std::make_unique<BasicCurveEditor>(name, CurveEditorAttributes::Read(node, name, context));
}

// Used by the destructor, so that no child keeps a pointer to a dead editor, and before each new
// registration, so that no child is registered twice.
void BasicCurveEditor::StopListening()
{
    for (DeclarativeUI::SmartComponent* child : mWatched)
        child->RemoveListener(this);
    mWatched.clear();
}

void BasicCurveEditor::UpdateAfterChildrenLoading()
{
    StopListening();
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        DeclarativeUI::SmartComponent* child = GetChildAt(index);
        child->AddListener(this);
        mWatched.push_back(child);
    }
    // From here on Scale() is relative to this height, at which it returns 1.
    mReferenceHeight = getHeight();
    ApplyXConstraints();
}

void BasicCurveEditor::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Forgotten without RemoveListener, since StopListening would otherwise call a component that
    // no longer exists.
    mWatched.erase(std::remove(mWatched.begin(), mWatched.end(), component), mWatched.end());
}

// Null for a child that is no pin, so callers have to test the result.
XYParameterPin* BasicCurveEditor::PinAt(unsigned index)
{
    return dynamic_cast<XYParameterPin*>(GetChildAt(index));
}

// A limit outside 0 to the editor's width is dropped instead of clamped: at width 400, 400 is kept
// while -1 and 401 become kNoLimit.
int BasicCurveEditor::Bound(int value) const
{
    return value < 0 || value > getWidth() ? XYParameterPin::kNoLimit : value;
}

// Neighbour limits come first and the fixed ends last, so that the ends' own limits have the final
// word.
void BasicCurveEditor::ApplyXConstraints()
{
    const unsigned count = GetChildCount();
    if (mAttributes.mSeqXAxisConstraint)
        for (unsigned index = 0; index < count; ++index)
            if (XYParameterPin* pin = PinAt(index); pin != nullptr && pin->isVisible())
                ConstrainNeighbours(*pin);
    // Also protects count - 1 below, which would wrap around for an unsigned zero.
    if (count == 0)
        return;
    if (XYParameterPin* first = PinAt(0); mAttributes.mFirstXAxisFixed && first != nullptr)
    {
        const int left = Bound(std::min(0, getWidth() - first->getWidth()));
        // Equal lower and upper limits hold the pin at one x; normally this is 0.
        first->SetHorizontalLimits(left, left);
    }
    if (XYParameterPin* last = PinAt(count - 1); mAttributes.mLastXAxisFixed && last != nullptr)
    {
        // The left edge that puts the pin flush right: 380 for a pin 20 wide in an editor 400
        // wide.
        const int left = Bound(std::min(getWidth() - last->getWidth(), getWidth()));
        last->SetHorizontalLimits(left, left);
    }
}

// Looks the pin up by name, then walks outwards to both sides until the first visible pin. With
// the pin at x 100, the next one gets a minimum of 101 and the previous one a maximum of 99, while
// each keeps its other limit.
void BasicCurveEditor::ConstrainNeighbours(XYParameterPin& pin)
{
    const int count = static_cast<int>(GetChildCount());
    int found = -1;
    for (int index = 0; index < count && found < 0; ++index)
        if (GetChildAt(static_cast<unsigned>(index))->getName() == pin.getName())
            found = index;
    if (found < 0)
        return;
    // The hidden pins on the way take the pin's values; the first visible
    // one may come no nearer than one pixel.
    auto walk = [this, &pin](int from, int to, int step, bool after)
    {
        for (int index = from; step > 0 ? index <= to : index >= to; index += step)
        {
            XYParameterPin* other = PinAt(static_cast<unsigned>(index));
            if (other == nullptr)
                continue;
            if (!other->isVisible())
            {
                other->SetValues(pin.GetValueX(), pin.GetValueY());
                continue;
            }
            if (after)
                other->SetHorizontalLimits(Bound(pin.getX() + 1), other->GetMaxX());
            else
                other->SetHorizontalLimits(other->GetMinX(), Bound(pin.getX() - 1));
            return;
        }
    };
    // A fixed end is left out of the walk, so that its equal limits are not overwritten.
    walk(found + 1, mAttributes.mLastXAxisFixed ? count - 2 : count - 1, 1, true);
    walk(found - 1, mAttributes.mFirstXAxisFixed ? 1 : 0, -1, false);
}

std::vector<juce::Point<int>> BasicCurveEditor::VisibleCentres()
{
    std::vector<juce::Point<int>> centres;
    for (unsigned index = 0; index < GetChildCount(); ++index)
        if (XYParameterPin* pin = PinAt(index); pin != nullptr && pin->isVisible())
            centres.emplace_back(pin->getX() + pin->getWidth() / 2, pin->getY() + pin->getHeight() / 2);
    return centres;
}

float BasicCurveEditor::Scale() const
{
    // 1 until a reference height is known; afterwards a height of 300 against a reference of 200
    // gives 1.5.
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

// Shortens each segment at both ends by the scaled gap. With a gap of 20, centres at (0, 0) and
// (100, 0) give a line from x 20 to x 80. Returns false and leaves the old path alone when there
// is no segment to draw.
bool BasicCurveEditor::BuildGappedCurve(const std::vector<juce::Point<int>>& centres)
{
    const float gap = mReferenceHeight > 0 ? static_cast<float>(mAttributes.mGapSize * getHeight()) /
                                                 static_cast<float>(mReferenceHeight)
                                           : static_cast<float>(mAttributes.mGapSize);
    std::vector<juce::Line<int>> segments;
    for (std::size_t k = 1; k < centres.size(); ++k)
    {
        const juce::Point<float> from = centres[k - 1].toFloat();
        const juce::Point<float> to = centres[k].toFloat();
        const float distance = from.getDistanceFrom(to);
        // Coinciding centres have no direction, and the division below would be by zero.
        if (distance == 0.0f)
            continue;
        const juce::Point<float> shift = (to - from) * (gap / distance);
        segments.emplace_back(Truncated(from + shift), Truncated(to - shift));
    }
    if (segments.empty())
        return false;
    mCurvePath.clear();
    for (const juce::Line<int>& segment : segments)
    {
        mCurvePath.startNewSubPath(segment.getStart().toFloat());
        mCurvePath.lineTo(segment.getEnd().toFloat());
    }
    return true;
}

// Without a visible pin, or without a segment in gapped mode, both paths keep their former shape
// and no repaint is requested.
void BasicCurveEditor::UpdateCurve()
{
    const std::vector<juce::Point<int>> centres = VisibleCentres();
    if (centres.empty())
        return;
    if (mAttributes.mGapSize <= 0)
    {
        mCurvePath.clear();
        mCurvePath.startNewSubPath(centres.front().toFloat());
        for (std::size_t k = 1; k < centres.size(); ++k)
            mCurvePath.lineTo(centres[k].toFloat());
    }
    else if (!BuildGappedCurve(centres))
        return;
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // The fill ignores gaps and extends the end heights to the edges: in an editor of 100 by 50,
    // centres (10, 40) and (90, 20) give (0, 50), (0, 40), (10, 40), (90, 20), (100, 20), (100,
    // 50).
    mFillPath.clear();
    mFillPath.startNewSubPath(0.0f, height);
    mFillPath.lineTo(0.0f, static_cast<float>(centres.front().y));
    for (const juce::Point<int>& centre : centres)
        mFillPath.lineTo(centre.toFloat());
    mFillPath.lineTo(width, static_cast<float>(centres.back().y));
    mFillPath.lineTo(width, height);
    repaint();
}

BasicCurveEditor::Points BasicCurveEditor::GetPoints()
{
    Points points;
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        XYParameterPin* pin = PinAt(index);
        // The first child that is no pin ends the list, so the pins have to come before other
        // children.
        if (pin == nullptr)
            break;
        if (pin->isVisible())
            points.emplace_back(pin->GetValueX(), pin->GetValueY());
    }
    return points;
}

// The last child always carries the last point. With five pins and three points, pins 0 and 1 show
// points 0 and 1, pins 2 and 3 are hidden at point 2, and pin 4 shows point 2. An empty list
// changes nothing.
void BasicCurveEditor::SetPoints(const Points& points)
{
    if (points.empty())
        return;
    const std::size_t count = points.size();
    const unsigned children = GetChildCount();
    auto give = [](XYParameterPin& pin, const std::pair<float, float>& point, bool visible)
    {
        pin.setVisible(visible);
        pin.SetValues(Clamped(point.first), Clamped(point.second));
    };
    if (count != 1)
        for (unsigned index = 0; index < children && index + 2 <= count; ++index)
        {
            XYParameterPin* pin = PinAt(index);
            if (pin == nullptr)
                break;
            give(*pin, points[index], true);
        }
    for (unsigned index = static_cast<unsigned>(count - 1); index + 1 < children; ++index)
    {
        XYParameterPin* pin = PinAt(index);
        if (pin == nullptr)
            break;
        give(*pin, points.back(), false);
    }
    // Comes last so that it overrides the first loop when there are more points than pins: with
    // three pins and five points, pins 0 and 1 show points 0 and 1 and pin 2 ends on point 4.
    if (XYParameterPin* last = children > 0 ? PinAt(children - 1) : nullptr)
        give(*last, points.back(), true);
    ApplyXConstraints();
}

void BasicCurveEditor::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // The limits are pixels derived from the pins' places and sizes, so they are computed after
    // the base class has resized the children.
    ApplyXConstraints();
}

void BasicCurveEditor::mouseDown(const juce::MouseEvent&)
{
    mModified = true;
    ApplyXConstraints();
}

void BasicCurveEditor::onSmartComponentMoved(DeclarativeUI::SmartComponent* component)
{
    // A hidden pin does not constrain its neighbours, so the values ConstrainNeighbours gives to
    // hidden pins cannot start another walk from them.
    if (auto* pin = dynamic_cast<XYParameterPin*>(component);
        mAttributes.mSeqXAxisConstraint && pin != nullptr && pin->isVisible())
        ConstrainNeighbours(*pin);
    mModified = true;
    UpdateCurve();
}

void BasicCurveEditor::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float scale = Scale();
    const juce::Colour foreground = GetForegroundColour();
    look.DrawGlow(g, mCurvePath, kLineThickness * scale, kGlowSize * scale, foreground);
    // The top alpha is half the foreground's own: 0.8 becomes 0.4.
    look.FillEnvelopeGradient(g, mFillPath, foreground, foreground.getFloatAlpha() * kFillTopAlpha, 0.0f,
                              static_cast<float>(getHeight()));
}
} // namespace Quindel::JuceQuindelLib
