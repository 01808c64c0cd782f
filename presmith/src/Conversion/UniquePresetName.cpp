#include "Conversion/UniquePresetName.h"

#include "Ground/FileSyncBatch.h"

#include <boost/filesystem/operations.hpp>

namespace Quindel
{
bool MakeUniquePresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id,
                          const std::function<bool(const std::string& path)>& isEarlierResult)
{
    const std::string base = id.mName;
    std::string path = id.GetFilePath(productFolder);
    for (unsigned n = 1; boost::filesystem::exists(path); ++n)
    {
        if (isEarlierResult(path))
            return true;
        id.mName = base + "_" + std::to_string(n);
        path = id.GetFilePath(productFolder);
    }
    // The save that follows in a batch knows the name is free.
    if (JuceQuindelLib::Ground::FileSyncBatch* const batch = JuceQuindelLib::Ground::FileSyncBatch::Current())
        batch->AddMissingFile(path);
    return false;
}
} // namespace Quindel
