#pragma once

#include "Preset/PresetDataId.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Quindel
{
// Which record of a converter each of its result files belongs to. A scan
// plans one file per record: records whose names give one file in one folder
// (equal names, or names equal once cleaned or cut) get that name, then "_1",
// "_2", ... in scan order, as a first run names them. Later runs judge and
// save each record by its own planned file. The files a run writes elsewhere
// (where a file of the user's holds a planned name) are kept with their
// record, so that another record never overwrites or takes one.
class PresetNamePlan
{
public:
    // Gives id the first name under productFolder that no earlier record of
    // this scan was given, and answers its path and the number appended to
    // the name (0 for none).
    std::pair<std::string, unsigned> Plan(const std::string& productFolder, JuceQuindelLib::PresetDataId& id);
    bool IsPlanned(const std::string& path) const;
    // A new scan plans again; the files written stay known.
    void ClearPlan() { mPlanned.clear(); }

    void NoteWritten(const std::string& path, const std::wstring& source) { mWriters[path] = source; }
    // Whether path is a file written elsewhere for a record other than
    // source's.
    bool IsWrittenForAnother(const std::string& path, const std::wstring& source) const;

private:
    // The names planned in each folder.
    std::map<std::string, std::set<std::string>> mPlanned;
    std::map<std::string, std::wstring> mWriters;
};
} // namespace Quindel
