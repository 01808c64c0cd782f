/*
 * Places a component inside its parent so that its position shows two parameters, the first from
 * left to right and the second from the bottom up. SetValues, drags and size changes all end in
 * OnParameterChanged, which reads both values back from the controllers and sets the top left
 * corner. A drag never moves the pin directly: it turns the limited mouse place into values and
 * writes those.
 */
#include "widgets/pads/XYParameterPin.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "widgets/pads/PadParameters.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kPlace = "widgets/XYParameterPin";

// The edge moved to the bounds that are set.
int Limited(int edge, int minimum, int maximum)
{
    if (minimum != XYParameterPin::kNoLimit && edge < minimum)
        edge = minimum;
    // Tested last, so the maximum wins if the two limits cross.
    if (maximum != XYParameterPin::kNoLimit && edge > maximum)
        edge = maximum;
    return edge;
}
} // namespace

XYParameterPin::XYParameterPin(const std::string& name, IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds)
{
    RequireTwoParameters(mParamIds, "XYParameterPin", name, kPlace, __LINE__);
}

std::unique_ptr<XYParameterPin> XYParameterPin::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // A node with a single parameter gives a list of one, which the constructor then refuses with
    // its exception.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<XYParameterPin>(name, context.mGenerator, ids);
}

DeclarativeUI::SmartComponent* XYParameterPin::Parent() const
{
    return dynamic_cast<DeclarativeUI::SmartComponent*>(getParentComponent());
}

void XYParameterPin::SetValues(float x, float y)
{
    mValueX = x;
    mValueY = y;
    SetParamValue(mParamIds[0], x, false);
    SetParamValue(mParamIds[1], y, false);
    OnParameterChanged(mParamIds[0]);
}

void XYParameterPin::SetHorizontalLimits(int minX, int maxX)
{
    mMinX = minX;
    mMaxX = maxX;
}

void XYParameterPin::SetVerticalLimits(int minY, int maxY)
{
    mMinY = minY;
    mMaxY = maxY;
}

void XYParameterPin::OnParameterChanged(std::int32_t)
{
    DeclarativeUI::SmartComponent* parent = Parent();
    mValueX = GetParameterController(mParamIds[0])->GetValue();
    mValueY = GetParameterController(mParamIds[1])->GetValue();
    if (parent == nullptr)
        setTopLeftPosition(0, 0);
    else
    {
        const int parentHeight = parent->getHeight();
        // Only the room left beside the pin counts, so 1 still shows it whole. In a 300 x 200
        // parent a 20 x 20 pin at (0.5, 0.25) gets left 280 * 0.5 = 140 and top 200 - 45 - 20 =
        // 135.
        const int left = static_cast<int>(static_cast<float>(parent->getWidth() - getWidth()) * mValueX);
        const int top =
            parentHeight - static_cast<int>(static_cast<float>(parentHeight - getHeight()) * mValueY) - getHeight();
        setTopLeftPosition(left, top);
    }
    repaint();
}

void XYParameterPin::mouseDown(const juce::MouseEvent& event)
{
    mDragStartX = getX();
    mDragStartY = getY();
    SmartComponent::mouseDown(event);
}

float XYParameterPin::ValueAt(int place, int room, float kept)
{
    if (room <= 0)
        return kept;
    return juce::jlimit(0.0f, 1.0f, static_cast<float>(place) / static_cast<float>(room));
}

void XYParameterPin::mouseDrag(const juce::MouseEvent& event)
{
    // The whole distance since the press is added to the corner saved by mouseDown, not to the
    // current corner, which moves during the drag.
    const int left = Limited(mDragStartX + event.getDistanceFromDragStartX(), mMinX, mMaxX);
    const int top = Limited(mDragStartY + event.getDistanceFromDragStartY(), mMinY, mMaxY);
    float x = mValueX;
    float y = mValueY;
    if (DeclarativeUI::SmartComponent* parent = Parent())
    {
        x = ValueAt(left, parent->getWidth() - getWidth(), mValueX);
        const int roomY = parent->getHeight() - getHeight();
        // The missing room is tested here because ValueAt's kept value would be inverted by the
        // subtraction. With room 180, top 135 gives 1 - 0.75 = 0.25.
        y = roomY <= 0 ? mValueY : 1.0f - ValueAt(top, roomY, 0.0f);
    }
    mValueX = x;
    mValueY = y;
    // Writes the locals, since OnParameterChanged reloads the members from the controllers.
    SetParamValue(mParamIds[0], x, false);
    SetParamValue(mParamIds[1], y, false);
    OnParameterChanged(mParamIds[0]);
    SmartComponent::mouseDrag(event);
}

void XYParameterPin::parentSizeChanged()
{
    OnParameterChanged(mParamIds[0]);
}

void XYParameterPin::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // The pin's own size changes the room as well. Setting the position leaves the size alone, so
    // this does not call itself again.
    OnParameterChanged(mParamIds[0]);
}
} // namespace Quindel::JuceQuindelLib
