/*
 * Converts between the text of a numeric box and its unsigned 32-bit value, telling a text that is
 * no number from one that is too big.
 */
#include "widgets/text/TextBoxNumbers.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/RuntimeConversions.h"
#include "widgets/text/TextBoxAttribute.h"

#include <limits>
#include <sstream>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
bool IsNumericTextBoxType(int dataType)
{
    return dataType == kTextBoxDecimal || dataType == kTextBoxHexadecimal;
}

std::optional<std::uint32_t> ReadTextBoxNumber(const std::string& text, int dataType, bool hideText)
{
    const bool hexadecimal = dataType == kTextBoxHexadecimal;
    CLog* log = CSingleton<CLog>::GetInstance();
    try
    {
        // The two ways of failing arrive as the standard exceptions caught below; other exceptions
        // pass through to the caller.
        return ReadUInt32(text, hexadecimal ? 16 : 10);
    }
    catch (const std::invalid_argument&)
    {
        const std::string message =
            std::string("the text entered in textbox is non ") + (hexadecimal ? "hexa" : "") + "decimal";
        if (hideText)
            log->LogError(Ground::kGuiLog, message);
        else
            log->LogError(Ground::kGuiLog, message, " : ", text);
        return std::nullopt;
    }
    catch (const std::out_of_range&)
    {
        if (hideText)
            log->LogWarning(Ground::kGuiLog, "the integer entered in textbox is too big.");
        else
            log->LogWarning(Ground::kGuiLog, "the integer entered in textbox is too big : ", text, ".");
        // Too big is clamped, not refused: 4294967296 gives 4294967295, so the caller still gets a
        // value.
        return std::numeric_limits<std::uint32_t>::max();
    }
}

std::string WriteTextBoxNumber(std::uint32_t value, int dataType)
{
    // A type other than hexadecimal is written in decimal, without a check that it is numeric.
    if (dataType != kTextBoxHexadecimal)
        return std::to_string(value);
    std::ostringstream text;
    // No padding: 255 becomes "0xff" and 0 becomes "0x0".
    text << "0x" << std::hex << value;
    return text.str();
}
} // namespace Quindel::JuceQuindelLib
