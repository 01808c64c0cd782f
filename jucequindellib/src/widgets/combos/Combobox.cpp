#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib
{
Combobox::Combobox(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
    CheckParamIsDiscrete(paramId);
    SetClickOnMouseDown(true);
}

void Combobox::OnParameterChanged(std::int32_t)
{
    repaint();
}
} // namespace Quindel::JuceQuindelLib
