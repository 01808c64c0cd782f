#pragma once

#include "Builder/ElementRegistry.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The browser panel as its neighbours see it, recording what it is asked:
// "update", "update search", "select <index>" and "mark <row>". With a
// controller it steps through the controller's results.
class RecordingResultsPanel : public DeclarativeUI::SmartComponent, public IResultsPanel
{
public:
    explicit RecordingResultsPanel(const std::string& name) : SmartComponent(name) {}
    void UpdateResults(bool runSearch) override { mCalls.push_back(runSearch ? "update search" : "update"); }
    void SelectResult(std::int32_t index) override { mCalls.push_back("select " + std::to_string(index)); }
    std::vector<std::int32_t> GetSelectedPresetKeys() const override { return mSelectedKeys; }
    void MarkRow(std::int32_t row) override { mCalls.push_back("mark " + std::to_string(row)); }
    bool SelectNext() override { return mController != nullptr && mController->SelectNextResult() >= 0; }
    bool SelectPrevious() override { return mController != nullptr && mController->SelectPreviousResult() >= 0; }

    PresetBrowserController* mController = nullptr;
    std::vector<std::string> mCalls;
    std::vector<std::int32_t> mSelectedKeys;
};

// A factory of custom elements that makes every one a panel; last points to
// the panel made last.
inline DeclarativeUI::ElementFactory MakeRecordingPanels(RecordingResultsPanel*& last)
{
    return [&last](const DeclarativeUI::ElementFactoryInput& input)
    {
        auto panel = std::make_unique<RecordingResultsPanel>(input.mTitle);
        last = panel.get();
        return std::unique_ptr<DeclarativeUI::SmartComponent>(std::move(panel));
    };
}
} // namespace Quindel::JuceQuindelLib::Testing
