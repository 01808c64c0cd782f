#include "Preset/PresetArchive.h"

#include "Preset/PresetLog.h"
#include "core/RuntimeConversions.h"

#include <cmath>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
void MoveNumericTextValues(PresetData& data)
{
    for (auto text = data.mTextValues.begin(); text != data.mTextValues.end();)
    {
        float value = 0.0f;
        try
        {
            // The file's '.' whatever the user's locale.
            value = ReadFloat(text->second);
        }
        catch (const std::invalid_argument&)
        {
            ++text;
            continue;
        }
        catch (const std::out_of_range&)
        {
            ++text;
            continue;
        }
        if (std::isfinite(value))
            data.mParamValues[text->first] = value;
        else
            // Neither a number a parameter may hold nor a text for a data
            // parameter: the parameter keeps its value.
            LogPreset(CLog::kError, "Refused the value of ", text->first, " that is not finite : ", text->second);
        text = data.mTextValues.erase(text);
    }
}
} // namespace Quindel::JuceQuindelLib
