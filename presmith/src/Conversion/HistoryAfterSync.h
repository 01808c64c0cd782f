#pragma once

#include "Conversion/ConversionHistory.h"

#include <set>
#include <string>

namespace Quindel
{
// Makes the history's entries of the files in the folders a run's sync
// found failed (not made durable) or changed (moved away, made again,
// removed or turned into a file) true for the files there now. A file the run
// wrote keeps its entry when it is in place with the save time recorded and
// durable (a new file in a failed folder is not; a file that replaced
// another was synced before its rename); when it carries the save time
// before holds, that entry comes back; else its entry is dropped: the next
// run finds the file unrecorded and takes it, or converts the preset again.
// An earlier entry whose file is gone is dropped too. Each such folder is
// logged once.
void KeepHistoryTrueAfterSync(ConversionHistory& history, const ConversionHistory::Entries& before,
                              const std::set<std::string>& failedFolders, const std::set<std::string>& changedFolders);
} // namespace Quindel
