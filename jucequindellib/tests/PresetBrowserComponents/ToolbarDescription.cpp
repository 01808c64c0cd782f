/*
 * Builds the markup strings from which toolbar tests create their components, and declares the
 * parameter that the markup refers to. The functions that return markup keep no state, and their
 * results can be nested: ToolbarElement wraps whatever children it is handed. DeclareStepParameter
 * is the exception, since it replaces the process-wide table of parameter descriptors that
 * param="1" in the buttons points into.
 */
#include "ToolbarDescription.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"

namespace Quindel::JuceQuindelLib::Testing
{
std::string ToolbarButtons(bool withNext)
{
    // The buttons stand side by side without gaps. The first four end at 100 + 20 = 120, where the
    // next button starts if it is wanted.
    const std::string buttons =
        R"(<button title="Toolbar_Preset_Type" x="0" y="0" w="20" h="20"/>)"
        R"(<button title="Toolbar_Preset_Preset" x="20" y="0" w="60" h="20"/>)"
        R"(<button title="Toolbar_Settings_Button" x="80" y="0" w="20" h="20"/>)"
        R"(<buttoncontrolled title="Toolbar_Preset_Previous" x="100" y="0" w="20" h="20" param="1"/>)";
    return withNext
               ? buttons + R"(<buttoncontrolled title="Toolbar_Preset_Next" x="120" y="0" w="20" h="20" param="1"/>)"
               : buttons;
}

std::string SavePopupElement()
{
    // Each combo box carries its own text box and button as children, 8 + 2 = 10 wide, so those
    // two elements need closing tags of their own.
    return R"(<preset-save-popup title="PresetSavePopup" x="0" y="0" w="100" h="100">)"
           R"(<textbox title="Save Preset Name Editor" x="0" y="0" w="10" h="10"/>)"
           R"(<textbox title="Save Author Name Editor" x="0" y="0" w="10" h="10"/>)"
           R"(<browsercombobox title="Save Pack Selector" item-type="Packs" x="0" y="0" w="10" h="10">)"
           R"(<textbox title="pack text" x="0" y="0" w="8" h="10"/>)"
           R"(<button title="pack button" x="8" y="0" w="2" h="10"/></browsercombobox>)"
           R"(<browsercombobox title="Save Type Selector" item-type="Types" x="0" y="0" w="10" h="10">)"
           R"(<textbox title="type text" x="0" y="0" w="8" h="10"/>)"
           R"(<button title="type button" x="8" y="0" w="2" h="10"/></browsercombobox>)"
           R"(<textbox title="Save Comment Name Editor" x="0" y="0" w="10" h="10"/>)"
           R"(<editablesmartfilledcomponent title="Save Viewer Characteristics" item-h="5" x="0" y="0" w="10" h="10"/>)"
           R"(<dialog title="missing save as information dialog" window-title="t" x="0" y="0" w="10" h="10"/>)"
           R"(<button title="Save Buttons Cancel" x="0" y="0" w="10" h="10"/>)"
           R"(<button title="Save Buttons Ok" x="0" y="0" w="10" h="10"/></preset-save-popup>)";
}

// The element name goes into both the opening and the closing tag, so another toolbar type can be
// built with the same attributes.
std::string ToolbarElement(const std::string& children, const std::string& element)
{
    return "<" + element + R"( title="toolbar" x="0" y="0" w="200" h="20" popup-item-height="10" extension="qpr">)" +
           children + "</" + element + ">";
}

void DeclareStepParameter()
{
    // Dropping the old instance first gives an empty table, so number 1 is free whatever an
    // earlier test declared. Descriptors declared before this call are lost.
    CSingleton<BasicParametersDescriptors>::Kill();
    ParameterDescriptor descriptor;
    descriptor.mName = "step";
    descriptor.mIsDiscrete = true;
    descriptor.mTextArray = {"off", "on"};
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(1, descriptor);
}
} // namespace Quindel::JuceQuindelLib::Testing
