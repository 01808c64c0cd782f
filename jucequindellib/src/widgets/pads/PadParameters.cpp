/*
 * Checks that a two-axis control has at least two parameter ids, so its later code can index the
 * first two; further ids are accepted.
 */
#include "widgets/pads/PadParameters.h"

#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
void RequireTwoParameters(const std::vector<std::int32_t>& paramIds, const std::string& kind, const std::string& name,
                          const char* place, int line)
{
    if (paramIds.size() < 2)
        throw CException(kind + " " + name + " needs two parameters, got " + std::to_string(paramIds.size()), place,
                         line);
}
} // namespace Quindel::JuceQuindelLib
