/*
 * Finds a preset name whose file path is usable by trying numbered names in turn.
 * MakeUniquePresetName supplies the test on the file system, and NumberPresetName changes the
 * identifier in place.
 */
#include "Conversion/UniquePresetName.h"

#include "Ground/FileSyncBatch.h"

#include <boost/filesystem/operations.hpp>

namespace Quindel
{
unsigned NumberPresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id,
                          const std::function<bool(const std::string& path)>& isFree)
{
    const std::string base = id.mName;
    unsigned n = 0;
    // Each number goes onto base, so "Lead" gives "Lead_1" and then "Lead_2", not "Lead_1_2"; the
    // loop ends only when isFree accepts a path.
    while (!isFree(id.GetFilePath(productFolder)))
        id.mName = base + "_" + std::to_string(++n);
    return n;
}

bool MakeUniquePresetName(const std::string& productFolder, JuceQuindelLib::PresetDataId& id,
                          const std::function<bool(const std::string& path)>& isEarlierResult)
{
    bool earlier = false;
    NumberPresetName(productFolder, id,
                     [&isEarlierResult, &earlier](const std::string& path)
                     {
                         if (!boost::filesystem::exists(path))
                             return true;
                         earlier = isEarlierResult(path);
                         return earlier;
                     });
    // The save that follows in a batch knows the name is free.
    JuceQuindelLib::Ground::FileSyncBatch* const batch = JuceQuindelLib::Ground::FileSyncBatch::Current();
    // An accepted earlier file exists, so it must not be reported to the batch as missing.
    if (!earlier && batch)
        batch->AddMissingFile(id.GetFilePath(productFolder));
    return earlier;
}
} // namespace Quindel
