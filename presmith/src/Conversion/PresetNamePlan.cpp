/*
 * Hands out file names record by record: Plan passes IsPlanned to the numbering as its test for a
 * free name, then stores the chosen name under its folder. A name is therefore taken from the
 * moment it is planned, and the order of the calls decides who gets the plain one. Files already
 * written sit in a separate map keyed by full path, which planning neither reads nor changes.
 */
#include "Conversion/PresetNamePlan.h"

#include "Conversion/UniquePresetName.h"

#include <boost/filesystem/path.hpp>

namespace Quindel
{
namespace
{
// The folder and the file name of path.
std::pair<std::string, std::string> PresetNamePlanSplit(const std::string& path)
{
    const boost::filesystem::path file(path);
    return {file.parent_path().string(), file.filename().string()};
}
} // namespace

std::pair<std::string, unsigned> PresetNamePlan::Plan(const std::string& productFolder,
                                                      JuceQuindelLib::PresetDataId& id)
{
    const unsigned number =
        NumberPresetName(productFolder, id, [this](const std::string& path) { return !IsPlanned(path); });
    // The path is taken from id only after numbering, so it carries the chosen name.
    std::string path = id.GetFilePath(productFolder);
    auto [folder, name] = PresetNamePlanSplit(path);
    mPlanned[folder].insert(std::move(name));
    return {std::move(path), number};
}

bool PresetNamePlan::IsPlanned(const std::string& path) const
{
    const auto [folder, name] = PresetNamePlanSplit(path);
    const auto found = mPlanned.find(folder);
    return found != mPlanned.end() && found->second.count(name) != 0;
}

bool PresetNamePlan::IsWrittenForAnother(const std::string& path, const std::wstring& source) const
{
    // A path nobody noted answers false, and so does one noted for this same source.
    const auto found = mWriters.find(path);
    return found != mWriters.end() && found->second != source;
}
} // namespace Quindel
