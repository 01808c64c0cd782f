#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class PresetDataId;

// The browser panel as the controller sees it: it turns the controller's
// results into rows of the result list.
class IResultsPanel
{
public:
    virtual ~IResultsPanel() = default;

    // Rebuilds the rows from the results; with runSearch the panel first runs
    // the search (or shows the playlist) again.
    virtual void UpdateResults(bool runSearch) = 0;
    // Makes the result the current preset and selects its row.
    virtual void SelectResult(std::int32_t index) = 0;
    // The database keys of the presets of the selected rows; none for a
    // panel without a selection of its own.
    virtual std::vector<std::int32_t> GetSelectedPresetKeys() const { return {}; }
    virtual bool HasMultipleSelection() const { return GetSelectedPresetKeys().size() > 1; }
    // Empties the search and the filter lists and searches again (with
    // refresh, the rows follow); a panel without filters of its own has
    // nothing to clear.
    virtual void ClearFilters(bool refresh) {}
    // Selects the row of the file and makes the preset the controller's
    // current one; a panel without rows of its own has nothing to select.
    virtual void SelectPreset(const PresetDataId& id, const std::string& filePath) {}
    // One step through the results, the row selected and shown; false when
    // there is no step. A panel without rows of its own cannot step.
    virtual bool SelectNext() { return false; }
    virtual bool SelectPrevious() { return false; }
    // Makes the preset loaded elsewhere the current one and selects its row.
    virtual void ShowCurrentPreset(const PresetDataId& id) {}
    // Marks the row a step through the results chose, scrolled into view
    // (-1: no mark).
    virtual void MarkRow(std::int32_t row) {}
};
} // namespace Quindel::JuceQuindelLib
