#include "Conversion/UniquePresetName.h"

#include <boost/filesystem/operations.hpp>

namespace Quindel
{
void MakeUniquePresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id)
{
    const std::string base = id.mName;
    for (unsigned n = 1; boost::filesystem::exists(id.GetFilePath(productFolder)); ++n)
        id.mName = base + "_" + std::to_string(n);
}
} // namespace Quindel
