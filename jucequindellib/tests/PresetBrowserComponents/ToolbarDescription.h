#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// The toolbar's five buttons, or all but next; previous and next are bound
// to parameter 1.
std::string ToolbarButtons(bool withNext = true);
// A save popup "PresetSavePopup" with every child it finds.
std::string SavePopupElement();
// The toolbar element "toolbar" (200 x 20, items of 10 pixels, extension
// "qpr") around the children.
std::string ToolbarElement(const std::string& children, const std::string& element = "browser_toolbar_preset");
// Declares the discrete parameter 1 that previous and next are bound to.
void DeclareStepParameter();
} // namespace Quindel::JuceQuindelLib::Testing
