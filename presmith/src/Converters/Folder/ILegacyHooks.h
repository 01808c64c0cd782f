#pragma once

#include "Converters/Folder/ParamRange.h"

#include <string>
#include <vector>

namespace Quindel
{
// What the "Parametres" parser asks of an instrument.
class ILegacyHooks
{
public:
    virtual const ParamRangeTable& GetParameterRanges() const = 0;
    virtual const std::vector<std::string>& GetIgnoredParameters() const = 0;
    virtual bool IsRawSectionStart(const std::string& name) const = 0;
    virtual bool UsesSecondSplitVariant() const = 0;
    virtual void AdaptParameter(const std::string& name, const std::string& valueText, float& value) {}

protected:
    ~ILegacyHooks() = default;
};
} // namespace Quindel
