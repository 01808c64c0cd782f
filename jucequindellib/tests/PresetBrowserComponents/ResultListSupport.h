#pragma once

#include "PresetBrowser/Components/PresetBrowserResultList.h"

#include "DeclarativeUI/Reading/UIBuildContext.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The look constants every browser result component reads, by name: the
// line height and the text size in pixels at the width they are loaded at.
std::vector<std::pair<std::string, std::string>> BrowserLookTexts();
std::vector<std::pair<std::string, double>> BrowserLookNumbers(double lineHeight = 20.0);
// A build context holding them all.
DeclarativeUI::UIBuildContext BrowserLookContext(double lineHeight = 20.0);
// The same constants as a description's "constants" section.
std::string BrowserLookSection();

// A loaded list of the width (rows of 20 pixels at 200) with named rows
// "r0", "r1", ... whose second text is "s" + index.
std::unique_ptr<PresetBrowserResultList> MakeLoadedList(int rowCount, int width = 200, double lineHeight = 20.0);
std::vector<PresetBrowserResultList::Row> NamedRows(int rowCount);

// Records what the list tells its listeners, one text per call.
class RecordingResultListener : public PresetBrowserResultList::IListener
{
public:
    void OnPlaylistEntryChanged(int entry, int sourceRow) override;
    void OnSelectionChanged(const std::vector<std::int32_t>& selection) override;
    void OnFavouriteToggled(int row, const PresetBrowserResultList::Row& data) override;
    std::vector<std::string> mCalls;
};
} // namespace Quindel::JuceQuindelLib::Testing
