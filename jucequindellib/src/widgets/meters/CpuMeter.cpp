/*
 * Draws a parameter's value as a row of bars. A parameter change is rounded to a whole level, and
 * a repaint is asked for just when that level differs, so small movements of the value cost no
 * drawing.
 */
#include "widgets/meters/CpuMeter.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// The bars and the gaps between them take 30 units, with 3 pixels left over.
constexpr int kUnitsAcross = 30;
constexpr int kSpareWidth = 3;
} // namespace

CpuMeter::CpuMeter(const juce::String& name, IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name.toStdString()), IViewControlled(generator, paramId, this)
{
}

std::unique_ptr<CpuMeter> CpuMeter::Create(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    return std::make_unique<CpuMeter>(name, context.mGenerator, parameters.mParamId);
}

void CpuMeter::OnParameterChanged(std::int32_t)
{
    const float value = GetParameterController(0)->GetValue();
    // Adding 0.5 before the cut rounds to the nearest tenth: 0.34 gives 3.9 and so level 3, while
    // 0.36 gives level 4.
    const int level = static_cast<int>(value * 10 + 0.5);
    if (level == mLevel)
        return;
    mLevel = level;
    repaint();
}

void CpuMeter::PaintContent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    const int unit = (width - kSpareWidth) / kUnitsAcross;
    g.setColour(GetBackgroundColour());
    g.fillRect(0, 0, width, height);
    g.setColour(GetForegroundColour());
    // The loop includes mLevel, so level 0 still lights one bar. Bars start two units apart: at
    // width 123 a unit is 4, and bar 2 starts at 5 + 16 = 21.
    for (int bar = 0; bar <= mLevel; ++bar)
        g.fillRect(unit + 1 + 2 * unit * bar, unit + 1, unit, height - 2 * unit - 2);
}
} // namespace Quindel::JuceQuindelLib
