#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class ButtonControlled;
class Combobox;
class ModulationsCache;
class MultiModulationsCache;
class Slider;

// The panel "modulations-dest-panel" of the modulation sources of one
// destination: row i (1 to "nb-src-max") is made of the children name +
// "_Src" + i (a combo box), name + "_Amount" + i (a slider) and, optional,
// name + "_Amount" + i + "_Bis" and name + "_Quantize" + i. Each used row
// shows one slot of the active cache on the current destination, in slot
// order; below them the first empty row offers its source selector, whose
// click starts a new slot. "IsModulationOnDestination_" + d tells whether
// destination d has a slot with a source.
class ModulationsDestPanel : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    // One row of widgets; they belong to the component tree.
    struct SourceRow
    {
        // -1: the row is empty.
        std::int32_t mSlot = -1;
        Combobox* mSource = nullptr;
        // The parameter the description bound the source selector to.
        std::int32_t mOwnSourceParam = -1;
        Slider* mAmount = nullptr;
        Slider* mSecondAmount = nullptr;
        ButtonControlled* mQuantize = nullptr;
    };

    static constexpr const char* kDestinationSignalPrefix = "IsModulationOnDestination_";

    // Throws CException without multi cache or when a cache's signals
    // cannot reach the panel's slots. A negative row count is no row.
    // The caches are not owned: once they are gone the panel shows and
    // changes nothing.
    ModulationsDestPanel(const std::string& name, std::weak_ptr<MultiModulationsCache> multiCache, int rowCount);
    ~ModulationsDestPanel() override;

    // The factory of "modulations-dest-panel": "nb-src-max" (required, read
    // like atoi) and the build's multi cache.
    static std::unique_ptr<ModulationsDestPanel> Create(const Ground::XmlNode& node, const std::string& name,
                                                        const DeclarativeUI::UIBuildContext& context);

    // Finds the rows' children; throws CException for a missing required one.
    void UpdateAfterChildrenLoading() override;
    // Shows destination 1 and emits every destination signal.
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    // A click on an empty row's source selector starts a slot on the current destination.
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // Shows the slots of the destination (-1: none) in the rows; slots
    // beyond the rows are cleared in the cache, with a warning.
    void SetDestinationIdx(int destination);
    void UpdateDestinationSignals();
    // The slot "ReloadFromDestIdx": a destination out of range is logged and changes nothing.
    void ReloadFromDestIdx(int destination);
    // The cache's slot signals: the current destination is shown again.
    void OnCacheSlotChanged(int slot);
    // Non-zero: every row opens, for MIDI learn; 0: the destination is shown again.
    void OnMidiLearnModeChange(int mode);
    // The slot "Parameter_NotifyIdx": chooses the active cache.
    void OnNotifyIdx(int index, int active);

    const std::vector<SourceRow>& GetRows() const { return mRows; }
    int GetCurrentDestination() const { return mCurrentDestination; }
    int GetPendingSlot() const { return mPendingSlot; }

private:
    ModulationsCache* ActiveCache() const;
    void RegisterPanelSlots();
    void ConnectCaches();
    void RegisterDestinationSignals();
    SourceRow FindRow(int index);
    void ClearSlotOnCache(int slot);
    void CompactRows();
    void AssignSlotsToEmptyRows(const std::vector<int>& slots);
    // The slots shown for the destination; the surplus is cleared.
    std::vector<int> CollectSlots(ModulationsCache& cache, int destination);
    void EmptyRowsOffDestination(ModulationsCache& cache, int destination);
    void ShowRows(ModulationsCache& cache);
    void OpenRow(const SourceRow& row, bool withQuantize);
    void OpenFirstEmptyRow();

    std::weak_ptr<MultiModulationsCache> mMultiCache;
    bool mBusy = false;
    std::int32_t mPendingSlot = -1;
    std::int32_t mRowCount;
    std::int32_t mCurrentDestination = -1;
    std::vector<SourceRow> mRows;
    std::vector<std::unique_ptr<DeclarativeUI::Signal<void(int)>>> mDestinationSignals;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModulationsDestPanel)
};
} // namespace Quindel::JuceQuindelLib
