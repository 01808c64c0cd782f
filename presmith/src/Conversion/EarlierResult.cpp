#include "Conversion/EarlierResult.h"

#include "Preset/PresetArchive.h"

#include <exception>
#include <fstream>

namespace Quindel
{
std::optional<std::uint64_t> FindEarlierResult(const std::string& path, const JuceQuindelLib::PresetData& data)
{
    JuceQuindelLib::PresetData stored;
    try
    {
        std::ifstream stream(path, std::ios::in | std::ios::binary);
        if (!stream)
            return std::nullopt;
        JuceQuindelLib::ReadPresetArchive(stream, stored);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    JuceQuindelLib::PresetData expected = data;
    expected.mId.mSaveTime = stored.mId.mSaveTime;
    if (expected != stored)
        return std::nullopt;
    return stored.mId.mSaveTime;
}
} // namespace Quindel
