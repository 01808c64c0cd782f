/*
 * Sets up a controller with its filter lists attached and offers helpers that bring results, list
 * items and command-line answers into comparable form. The constructor gives the lists their size,
 * attaches them to the controller and then refreshes the results, so a test starts with the lists
 * already connected. Search changes the controller's results, which SortedResultKeys then reads.
 * Keys and command-line lines are both sorted as text, so they can be compared directly.
 */
#include "BrowserLists.h"

#include <algorithm>
#include <sstream>

namespace Quindel::Testing
{
using namespace JuceQuindelLib;

// The table name also serves as the display name. An empty filter column is passed on as it is for
// lists that are not split, while the two pack lists share one table and differ in the value of
// "factory".
SmartFilledComponentAttribute ListAttribute(const std::string& table, const std::string& column,
                                            const std::string& filterColumn, const std::string& filterValue)
{
    SmartFilledComponentAttribute attribute;
    attribute.mTable = table;
    attribute.mColumn = column;
    attribute.mDisplayName = table;
    attribute.mFilterColumn = filterColumn;
    attribute.mFilterValue = filterValue;
    attribute.mItemHeight = 20;
    attribute.mNotMatchingMode = kNotMatchingShow;
    return attribute;
}

PlaylistsList::PlaylistsList(PresetBrowserController& controller)
    : EditableSmartFilledComponent("Playlists Filter", ListAttribute("Playlists", ""), &controller)
{
}

// Both arguments are ignored, so a search does not narrow this list: it names the playlists of
// instrument 0 in the order of their index.
std::string PlaylistsList::GetItemsQuery(const std::string&, const std::string&) const
{
    return "SELECT DISTINCT Playlists.name FROM Playlists WHERE instrument_id = 0 ORDER BY idx ASC";
}

// The lists take the controller's address, so the library and the controller reference must stay
// declared before them in the class.
BrowserLists::BrowserLists()
    : mFactoryPacks("Factory Packs Filter", ListAttribute("Packs", "pack", "factory", "1"), &mController),
      mUserPacks("User Packs Filter", ListAttribute("Packs", "pack", "factory", "0"), &mController),
      mTypes("Types Filter", ListAttribute("Types", "type"), &mController),
      mCharacteristics("Characteristics Filter", ListAttribute("Characteristics", ""), &mController),
      mPlaylists(mController),
      mInstruments("Instruments Filter", ListAttribute("Instruments", "instrument_key"), &mController)
{
    // The casts give the braces one common pointer type, without which the loop's list could not
    // be deduced.
    for (SmartFilledComponent* list :
         {&mFactoryPacks, &mUserPacks, &mTypes, static_cast<SmartFilledComponent*>(&mCharacteristics),
          static_cast<SmartFilledComponent*>(&mPlaylists)})
    {
        list->setBounds(0, 0, 300, 100);
        list->setVisible(true);
    }
    mInstruments.setBounds(0, 0, 300, 100);
    // Attaching comes before RefreshResults, so that the refresh already knows the lists. The
    // playlists list is handed over twice, as a filter list and as the studio view that keeps the
    // selection.
    mController.AttachFilterLists(&mFactoryPacks, &mUserPacks, &mTypes, &mCharacteristics, &mPlaylists);
    mController.AttachStudioView(&mPlaylists);
    mController.SetInstrumentsFilter(&mInstruments, nullptr);
    mController.RefreshResults();
}

void BrowserLists::Search()
{
    mController.filterPresetList("", false, 1, false, 0, false);
}

std::vector<std::string> BrowserLists::SortedResultKeys() const
{
    // The order is that of texts, not numbers: "10" comes before "9".
    std::vector<std::string> keys;
    for (const PresetResult& result : mController.GetResults())
        keys.push_back(std::to_string(result.mKey));
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> BrowserLists::CliLines(const std::string& sql) const
{
    // The semicolon is added here, so callers pass the statement without one.
    std::istringstream output(mLibrary.mTree.Cli(sql + ";"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> BrowserLists::ItemNames(const SmartFilledComponent& list)
{
    std::vector<std::string> names;
    for (std::size_t item = 0; item < list.GetItemCount(); ++item)
        names.push_back(list.GetItemName(item));
    return names;
}

std::vector<std::string> BrowserLists::Matching(const SmartFilledComponent& list)
{
    // The range takes its two ends from separate calls, which requires GetMatchingNames to return
    // a reference to the same container both times.
    return {list.GetMatchingNames().begin(), list.GetMatchingNames().end()};
}
} // namespace Quindel::Testing
