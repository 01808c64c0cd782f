/*
 * Parses text in single precision and hands the result on as a double.
 */
#include "widgets/cables/CableParameters.h"

#include "core/RuntimeConversions.h"

namespace Quindel::JuceQuindelLib
{
double CableParameters::ReadNumber(const std::string& text)
{
    return static_cast<double>(ReadFloat(text));
}
} // namespace Quindel::JuceQuindelLib
