/*
 * Draws a tanh transfer curve over four background tiles and redraws it when the bound parameter
 * changes. OnParameterChanged caches the parameter's value and asks for a repaint; PaintContent
 * then derives everything else from that value and the present size. The geometry lives in static
 * functions that use no object state, so they can be called without a screen.
 */
#include "widgets/screens/DistortionScreen.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/screens/TableLookUp.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kBackgroundAttribute = "background-color";
constexpr const char* kCurveAttribute = "curve-color";
constexpr std::array<float, 11> kDrives = {1.0f, 1.2f, 1.5f, 1.8f, 2.1f, 2.6f, 3.0f, 3.7f, 4.5f, 5.45f, 6.0f};
constexpr float kMarginShare = 0.007f;
} // namespace

DistortionScreen::DistortionScreen(const std::string& name, const DistortionScreenAttribute& attributes,
                                   IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mAttributes(attributes), mParamId(paramId)
{
    SetClickOnMouseDown(true);
    // Loads the parameter's present value so that the first paint does not show the curve for 0.
    // Called from the constructor, this runs this class's version even if a derived class
    // overrides it.
    OnParameterChanged(mParamId);
}

std::unique_ptr<DistortionScreen> DistortionScreen::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto screen = std::make_unique<DistortionScreen>(name, GetDistortionScreenAttribute(node, name, context),
                                                     context.mGenerator, parameters.mParamId);
    // The tooltip needs both a manager in the context and the element's own request, and the
    // screen is registered only after it is built.
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(screen.get(), screen.get());
    return screen;
}

DistortionScreenAttribute DistortionScreen::GetDistortionScreenAttribute(const Ground::XmlNode& node,
                                                                         const std::string& name,
                                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    DistortionScreenAttribute attributes;
    if (reader.Has(kBackgroundAttribute))
        attributes.mBackground = reader.Colour(kBackgroundAttribute);
    if (reader.Has(kCurveAttribute))
        attributes.mCurve = reader.Colour(kCurveAttribute);
    return attributes;
}

float DistortionScreen::Drive(float value)
{
    return LookUpTable(kDrives, value);
}

// For a width of 100, w is 50: the left tile covers columns 0 to 48, the right one 51 to 99, and
// 49 and 50 form the gap. An odd width or height leaves its last column or row uncovered.
std::array<juce::Rectangle<int>, 4> DistortionScreen::Tiles(int width, int height)
{
    const int w = width / 2;
    const int h = height / 2;
    return {juce::Rectangle<int>(0, 0, w - 1, h - 1), juce::Rectangle<int>(w + 1, 0, w - 1, h - 1),
            juce::Rectangle<int>(w + 1, h + 1, w - 1, h - 1), juce::Rectangle<int>(0, h + 1, w - 1, h - 1)};
}

float DistortionScreen::CurveThickness(int height)
{
    return kMarginShare * static_cast<float>(height);
}

// The input runs from +drive at the left to nearly -drive at the right, and since y grows
// downwards the curve climbs. With drive 1, width 200 and height 100, the margin is 0.7 and the
// span 100: column 0 gives 88, column 100 gives 50 and column 199 gives 12.
std::vector<int> DistortionScreen::CurveHeights(int width, int height, float driveValue)
{
    const float drive = Drive(driveValue);
    const float margin = CurveThickness(height);
    const float span = static_cast<float>(height - static_cast<int>(margin));
    std::vector<int> heights;
    // A negative width would turn into a huge size in the cast. As it is, it yields an empty list.
    heights.reserve(static_cast<std::size_t>(std::max(width, 0)));
    for (int i = 0; i < width; ++i)
    {
        const float x = (1.0f - 2.0f * static_cast<float>(i) / static_cast<float>(width)) * drive;
        heights.push_back(static_cast<int>((std::tanh(x) + 1.0f) * span * 0.5f + margin));
    }
    return heights;
}

// The id is ignored because the screen is bound to a single parameter.
void DistortionScreen::OnParameterChanged(std::int32_t)
{
    mDriveValue = GetParameterController(mParamId)->GetValue();
    repaint();
}

void DistortionScreen::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    for (const juce::Rectangle<int>& tile : Tiles(getWidth(), getHeight()))
        look.FillScreenRect(g, tile, mAttributes.mBackground);
    const std::vector<int> heights = CurveHeights(getWidth(), getHeight(), mDriveValue);
    const float thickness = CurveThickness(getHeight());
    // Each segment joins a column to the one before it, hence the start at 1. Fewer than two
    // columns draw no line.
    for (std::size_t i = 1; i < heights.size(); ++i)
        look.DrawScreenLine(g,
                            juce::Line<float>(static_cast<float>(i - 1), static_cast<float>(heights[i - 1]),
                                              static_cast<float>(i), static_cast<float>(heights[i])),
                            thickness, mAttributes.mCurve);
}
} // namespace Quindel::JuceQuindelLib
