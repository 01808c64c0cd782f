/*
 * Draws a room as two overlapping rectangles joined at their corners, steered by two parameters.
 * Create reads the ids and the colour from the node and hands them to the constructor, which
 * insists on two ids and loads their first values. After that each parameter change rereads both
 * values and asks for a repaint. PaintContent turns the stored size into a box, the box into a
 * path, and fills and strokes that path, so no geometry is kept between paints.
 */
#include "widgets/screens/ReverbScreen.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/screens/TableLookUp.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kReverbScreenColourAttribute = "color";
constexpr const char* kReverbScreenPlace = "widgets/ReverbScreen";
constexpr float kDepthShare = 0.1f;
// The back face's offset is the single-precision value just above 0.1.
constexpr float kBackOffsetShare = 0.10000002f;
constexpr float kBackShare = 0.9f;
constexpr float kEdgeThickness = 0.5f;
constexpr float kOutlineThickness = 1.0f;
constexpr float kFillAlphaShare = 0.5f;
} // namespace

ReverbScreen::ReverbScreen(const std::string& name, const ReverbScreenAttribute& attributes,
                           IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mAttributes(attributes), mParamIds(paramIds)
{
    // Must come before OnParameterChanged, which indexes the first two ids without checking.
    // Further ids are accepted but their values are not read here.
    if (mParamIds.size() < 2)
        throw CException("reverb-screen " + name + " needs two parameters (size, then fill), got " +
                             std::to_string(mParamIds.size()),
                         kReverbScreenPlace, __LINE__);
    SetClickOnMouseDown(true);
    // Loads both start values, so the first paint does not depend on a parameter having moved. The
    // id passed makes no difference.
    OnParameterChanged(mParamIds[0]);
}

std::unique_ptr<ReverbScreen> ReverbScreen::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // A node without an id list falls back to its single id. That makes a list of one, which the
    // constructor rejects with its exception.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto screen =
        std::make_unique<ReverbScreen>(name, GetReverbScreenAttribute(node, name, context), context.mGenerator, ids);
    // The manager is optional. It receives plain pointers, while ownership of the screen goes to
    // the caller.
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(screen.get(), screen.get());
    return screen;
}

ReverbScreenAttribute ReverbScreen::GetReverbScreenAttribute(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    // Starts from the look's colour, which the attribute replaces only when the node has it.
    ReverbScreenAttribute attributes{CSingleton<ALookAndFeel>::GetInstance()->GetReverbScreenColour()};
    if (reader.Has(kReverbScreenColourAttribute))
        attributes.mColour = reader.Colour(kReverbScreenColourAttribute);
    return attributes;
}

ReverbScreen::Box ReverbScreen::BoxOf(int width, int height, float size)
{
    // Maps 0..1 onto 0.5..1, so the room never shrinks below half the screen. The clamp also turns
    // NaN into 0.
    const float share = (ClampToUnit(size) + 1.0f) * 0.5f;
    const int roomWidth = static_cast<int>(static_cast<float>(width) * share);
    const int roomHeight = static_cast<int>(static_cast<float>(height) * share);
    const int depthX = static_cast<int>(static_cast<float>(roomWidth) * kDepthShare);
    const int depthY = static_cast<int>(static_cast<float>(roomHeight) * kDepthShare);
    const int left = (width - roomWidth) / 2;
    const int top = (height - roomHeight) / 2;
    Box box;
    box.mFront = {left, top + depthY, roomWidth - depthX, roomHeight - depthY};
    box.mBack = {
        static_cast<int>(static_cast<float>(roomWidth - depthX) * kBackOffsetShare + static_cast<float>(depthX + left)),
        top, static_cast<int>(static_cast<float>(roomWidth - depthX) * kBackShare),
        static_cast<int>(static_cast<float>(roomHeight - depthY) * kBackShare)};
    return box;
}

// The faces overlap, but the path's default non-zero winding fills the shared area instead of
// cutting a hole. The edges are added as thin shapes, not open lines, so they belong to the filled
// area too.
juce::Path ReverbScreen::RoomPath(const Box& box)
{
    juce::Path path;
    path.addRectangle(box.mFront);
    path.addRectangle(box.mBack);
    const juce::Rectangle<float> front = box.mFront.toFloat();
    const juce::Rectangle<float> back = box.mBack.toFloat();
    path.addLineSegment({front.getTopLeft(), back.getTopLeft()}, kEdgeThickness);
    path.addLineSegment({front.getTopRight(), back.getTopRight()}, kEdgeThickness);
    path.addLineSegment({front.getBottomLeft(), back.getBottomLeft()}, kEdgeThickness);
    path.addLineSegment({front.getBottomRight(), back.getBottomRight()}, kEdgeThickness);
    return path;
}

// Ignores which id changed and rereads both values, so size and fill stay in step with their
// controllers.
void ReverbScreen::OnParameterChanged(std::int32_t)
{
    mSize = GetParameterController(mParamIds[0])->GetValue();
    mFill = GetParameterController(mParamIds[1])->GetValue();
    repaint();
}

void ReverbScreen::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const juce::Path path = RoomPath(BoxOf(getWidth(), getHeight(), mSize));
    // Full fill gives an opacity of 0.5 and 0.6 gives 0.3. The stroke follows in the unchanged
    // colour, so the outline stays visible at fill 0.
    look.FillScreenPath(g, path, mAttributes.mColour.withAlpha(ClampToUnit(mFill) * kFillAlphaShare));
    look.StrokeScreenPath(g, path, kOutlineThickness, mAttributes.mColour);
}
} // namespace Quindel::JuceQuindelLib
