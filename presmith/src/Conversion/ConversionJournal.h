#pragma once

#include "Conversion/ConversionHistory.h"

#include <cstdint>
#include <string>

namespace Quindel
{
// The saves a conversion run is about to make at paths the history names,
// one history line ("path;save time") each, appended before each save and
// dropped once the history names them. A run killed before it wrote its history leaves them
// behind: the next run takes every one whose file carries that save time
// (AdoptConversionJournal), so that the history names what the killed run
// wrote. Lines are not synced: a kill keeps them, and after a power loss
// the files they name may be gone as well.
// While a journal lives on a thread, the saves on that thread note into it.
class ConversionJournal
{
public:
    // The file is made at the first line, appended to when it exists.
    explicit ConversionJournal(std::string path);
    // Closes the file; it stays unless End removed it.
    ~ConversionJournal();
    ConversionJournal(const ConversionJournal&) = delete;
    ConversionJournal& operator=(const ConversionJournal&) = delete;

    // The journal of the calling thread, or null.
    static ConversionJournal* Current();
    void Note(const std::string& presetPath, std::uint64_t saveTime);
    // Closes the file and removes it, unless keep asks for it and it holds
    // a line: the history was not written, but the saves were made durable.
    void End(bool keep);

private:
    std::string mPath;
    int mDescriptor = -1;
    bool mFailed = false;
    ConversionJournal* mOuter;
};

// "converted-pending.csv" in resourcesFolder, beside the history.
std::string GetConversionJournalPath(const std::string& resourcesFolder);

// Records in history every line of the journal at path whose preset file
// carries the line's save time; inside a FileSyncBatch the batch syncs their
// folders before the history names them. Reads nothing when there is no
// journal.
void AdoptConversionJournal(ConversionHistory& history, const std::string& path);
} // namespace Quindel
