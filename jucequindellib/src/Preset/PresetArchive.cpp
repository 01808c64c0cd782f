#include "Preset/PresetArchive.h"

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
            value = std::stof(text->second);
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
        data.mParamValues[text->first] = value;
        text = data.mTextValues.erase(text);
    }
}
} // namespace Quindel::JuceQuindelLib
