#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/text/TextBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A text box bound to one data parameter: the entered text is written to it,
// and a new parameter value is shown (a text, or a 32-bit number).
class TextBoxControlled : public TextBox, public DeclarativeUI::IViewControlled
{
public:
    TextBoxControlled(const std::string& name, const TextBoxAttribute& attribute, std::int32_t paramId,
                      IParameterControllerGenerator* generator);

    // The listeners, then the parameter, with notification.
    void NotifyTextChanged() override;
    // Shows the parameter's data when it differs from the entered text; the
    // parameter is not written back.
    void OnParameterChanged(std::int32_t paramId) override;

    // Texts as their bytes, without a terminating zero; numbers as 4 bytes,
    // least significant first, or no bytes when the text is no number.
    static std::vector<char> TextToData(const std::string& text, int dataType, bool hideText = false);
    // The reverse: the first 4 bytes of a number, missing bytes 0.
    static std::string DataToText(const std::string& data, int dataType);

private:
    IParameterController& FirstController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextBoxControlled)
};
} // namespace Quindel::JuceQuindelLib
