/*
 * Carries text between a text box and its data parameter. An entered text goes through TextToData
 * into the parameter, and a parameter change comes back through DataToText into the editor. The
 * two conversions must stay each other's inverse, because the comparison in OnParameterChanged
 * relies on it to recognise a value the box already shows.
 */
#include "widgets/text/TextBoxControlled.h"

#include "widgets/text/TextBoxNumbers.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::size_t kNumberBytes = 4;
} // namespace

TextBoxControlled::TextBoxControlled(const std::string& name, const TextBoxAttribute& attribute, std::int32_t paramId,
                                     IParameterControllerGenerator* generator)
    : TextBox(name, attribute), IViewControlled(generator, paramId, this)
{
}

IParameterController& TextBoxControlled::FirstController()
{
    return *GetParameterController(GetParamIdAt(0));
}

void TextBoxControlled::NotifyTextChanged()
{
    TextBox::NotifyTextChanged();
    const std::vector<char> data = TextToData(GetEnteredText(), mDataType, HidesText());
    FirstController().SetData({data.data(), static_cast<std::uint32_t>(data.size())}, true);
}

void TextBoxControlled::OnParameterChanged(std::int32_t paramId)
{
    const std::string text = DataToText(FirstController().GetDataAsString(), mDataType);
    // Ends the round trip when the value this box wrote is reported back to it.
    if (text == GetEnteredText())
        return;
    ShowEnteredText(text);
    // Emitted directly, since NotifyTextChanged would write the parameter again.
    mTextChanged(text);
    repaint();
}

std::vector<char> TextBoxControlled::TextToData(const std::string& text, int dataType, bool hideText)
{
    if (!IsNumericTextBoxType(dataType))
        return {text.begin(), text.end()};
    const auto value = ReadTextBoxNumber(text, dataType, hideText);
    if (!value)
        return {};
    std::vector<char> data;
    // Shifts out the lowest byte first: 258 becomes 02 01 00 00.
    for (std::size_t byte = 0; byte < kNumberBytes; ++byte)
        data.push_back(static_cast<char>((*value >> (8 * byte)) & 0xffu));
    return data;
}

std::string TextBoxControlled::DataToText(const std::string& data, int dataType)
{
    if (!IsNumericTextBoxType(dataType))
        return data;
    std::uint32_t value = 0;
    const std::size_t count = std::min(data.size(), kNumberBytes);
    // Without the unsigned char step a byte such as 0xff could be sign-extended and set the higher
    // bits too.
    for (std::size_t byte = 0; byte < count; ++byte)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[byte])) << (8 * byte);
    return WriteTextBoxNumber(value, dataType);
}
} // namespace Quindel::JuceQuindelLib
