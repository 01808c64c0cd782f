/*
 * Fills a fixed set of widget rows with the active cache's modulation slots that target one
 * destination. Loading the GUI, a reload, a slot change in a cache and the end of MIDI learn lead
 * to SetDestinationIdx, which collects the matching slots, drops rows that left the destination,
 * closes the gaps, places the new slots and rebinds the widgets. mCurrentDestination and
 * mPendingSlot carry the state between these refreshes, and mBusy mutes the panel's own clearing.
 * The constructor registers the slots before connecting the caches, and the rows must be found
 * before the first destination is shown.
 */
#include "modulations/ModulationsDestPanel.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "modulations/ModulationsCache.h"
#include "modulations/MultiModulationsCache.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/combos/Combobox.h"
#include "widgets/sliders/Slider.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kModulationsDestPanelLocation = "jucequindellib/src/modulations/ModulationsDestPanel";
constexpr const char* kRowCountAttribute = "nb-src-max";
constexpr const char* kReloadSlot = "ReloadFromDestIdx";
constexpr const char* kLearnModeSlot = "MIDILearn_ModeChange";
constexpr const char* kNotifyIdxSlot = "Parameter_NotifyIdx";

// The cast yields null for a child of another widget type as well as for a null child, so a caller
// cannot tell the two apart.
template <typename Widget>
Widget* FindChild(SmartComponent& panel, const std::string& name)
{
    return dynamic_cast<Widget*>(panel.GetChild(name, true));
}

// Accepts null so that ShowRows can pass the optional widgets, and a selector that was deleted,
// without testing each one.
void Rebind(IViewControlled* view, std::int32_t paramId)
{
    if (view != nullptr)
        view->ChangeParameters({paramId});
}
} // namespace

ModulationsDestPanel::ModulationsDestPanel(const std::string& name, std::weak_ptr<MultiModulationsCache> multiCache,
                                           int rowCount)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mMultiCache(std::move(multiCache)),
      mRowCount(std::max(0, rowCount))
{
    // This test has to come first: ConnectCaches dereferences the locked pointer without a check
    // of its own.
    if (mMultiCache.expired())
        throw CException("Cannot use a ModulationsDestPanel widget " + name +
                             " without defining a modulations on sharedcomponent",
                         kModulationsDestPanelLocation, __LINE__);
    RegisterPanelSlots();
    ConnectCaches();
    RegisterDestinationSignals();
}

ModulationsDestPanel::~ModulationsDestPanel()
{
    // A selector deleted before the panel was already set to null by onSmartComponentDeleted. The
    // others must forget this listener, or they would keep a pointer to a destroyed panel.
    for (const SourceRow& row : mRows)
        if (row.mSource != nullptr)
            row.mSource->RemoveListener(this);
    mMultiCache.reset();
}

std::unique_ptr<ModulationsDestPanel> ModulationsDestPanel::Create(const Ground::XmlNode& node, const std::string& name,
                                                                   const UIBuildContext& context)
{
    const AttributeReader reader(node, context, name, AttributeReader::OwnAttributesOnly{});
    // Asked for before the value is read, so that a missing attribute is reported instead of
    // passing as the fallback of 0 rows.
    reader.Require(kRowCountAttribute, kModulationsDestPanelLocation, __LINE__);
    return std::make_unique<ModulationsDestPanel>(name, context.mModulationCache,
                                                  reader.LeadingInteger(kRowCountAttribute, 0));
}

void ModulationsDestPanel::RegisterPanelSlots()
{
    // Both cache signals share one handler, because a new source and a new destination can each
    // add a slot to the rows or remove one.
    const auto slotChanged = [this](int slot) { OnCacheSlotChanged(slot); };
    RegisterSlot(ModulationsCache::kDestinationSignal, kSignalInt, Slot<void(int)>(slotChanged));
    RegisterSlot(ModulationsCache::kSourceSignal, kSignalInt, Slot<void(int)>(slotChanged));
    RegisterSlot(kReloadSlot, kSignalInt, Slot<void(int)>([this](int destination) { ReloadFromDestIdx(destination); }));
    RegisterSlot(kLearnModeSlot, kSignalInt, Slot<void(int)>([this](int mode) { OnMidiLearnModeChange(mode); }));
    RegisterSlot(kNotifyIdxSlot, kSignalIntInt,
                 Slot<void(int, int)>([this](int index, int active) { OnNotifyIdx(index, active); }));
}

void ModulationsDestPanel::ConnectCaches()
{
    // Every cache is connected, not just the active one, so choosing another active cache needs no
    // reconnection. The handler reads the active cache, whichever cache sent the signal.
    for (ModulationsCache* cache : mMultiCache.lock()->GetCaches())
        for (const char* signal : {ModulationsCache::kDestinationSignal, ModulationsCache::kSourceSignal})
            if (!SignalConnector(cache, this).Connect(signal, signal))
                throw CException(std::string("Cannot connect signal ") + signal + " from ModulationsCache to slot " +
                                     signal + " from ModulationsDestPanel",
                                 kModulationsDestPanelLocation, __LINE__);
}

void ModulationsDestPanel::RegisterDestinationSignals()
{
    ModulationsCache* cache = ActiveCache();
    // The number of signals is fixed here by the cache active at construction: 3 destinations give
    // the suffixes 0, 1 and 2. Without an active cache there are none.
    const int count = cache != nullptr ? cache->GetNbDestinations() : 0;
    for (int destination = 0; destination < count; ++destination)
    {
        // Each signal has its own allocation because its raw address is registered next; signals
        // stored directly in the vector would move when it grows.
        mDestinationSignals.push_back(std::make_unique<Signal<void(int)>>());
        RegisterSignal(kDestinationSignalPrefix + std::to_string(destination), kSignalInt,
                       mDestinationSignals.back().get());
    }
}

void ModulationsDestPanel::UpdateAfterChildrenLoading()
{
    // Child names count from 1 while mRows counts from 0, so the children numbered 1 make
    // mRows[0]. FindRow throws rather than return a null selector, hence no test before adding the
    // listener.
    for (int index = 1; index <= mRowCount; ++index)
    {
        mRows.push_back(FindRow(index));
        mRows.back().mSource->AddListener(this);
    }
}

ModulationsDestPanel::SourceRow ModulationsDestPanel::FindRow(int index)
{
    const std::string name = getName().toStdString();
    const std::string number = std::to_string(index);
    // Returns the widget with its own type, so the same check serves the combo box and the slider.
    const auto required = [this, &name](auto* widget, const std::string& childName)
    {
        if (widget == nullptr)
            throw CException("The widget " + name + " should have a child called " + childName,
                             kModulationsDestPanelLocation, __LINE__);
        return widget;
    };
    SourceRow row;
    row.mSource = required(FindChild<Combobox>(*this, name + "_Src" + number), name + "_Src" + number);
    // Read before any rebinding, since ShowRows later replaces this parameter with that of a slot
    // and needs the first one back when the row empties.
    row.mOwnSourceParam = row.mSource->GetParamIdAt(0);
    row.mAmount = required(FindChild<Slider>(*this, name + "_Amount" + number), name + "_Amount" + number);
    // These two may stay null; each later use has to allow for that.
    row.mSecondAmount = FindChild<Slider>(*this, name + "_Amount" + number + "_Bis");
    row.mQuantize = FindChild<ButtonControlled>(*this, name + "_Quantize" + number);
    return row;
}

void ModulationsDestPanel::InitAfterAllGUILoaded(SmartComponent*)
{
    SetDestinationIdx(1);
    UpdateDestinationSignals();
}

void ModulationsDestPanel::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    ModulationsCache* cache = ActiveCache();
    if (cache == nullptr)
        return;
    // Walks down the rows to the clicked one, passing over used rows. With row slots 4, 7, -1, a
    // click on the third selector passes two rows and then starts a new slot.
    for (const SourceRow& row : mRows)
    {
        // A used row's selector edits its slot's source itself.
        if (row.mSlot != -1 && cache->IsSlotUsed(row.mSlot))
        {
            if (component == row.mSource)
                return;
            continue;
        }
        if (component != nullptr && component == row.mSource)
        {
            // The slot is recorded before SetSlot because the cache's signal may call back during
            // that call, and CollectSlots accepts a slot that is not yet used only if it is the
            // pending one.
            mPendingSlot = cache->GetFirstFreeSlot();
            cache->SetSlot(mPendingSlot, 0, mCurrentDestination);
            return;
        }
        Ground::Log().LogWarning(Ground::kGuiLog,
                                 "You should not be able to click on a slot which is not the first empty on "
                                 "modulations dest panel");
    }
}

void ModulationsDestPanel::onSmartComponentDeleted(SmartComponent* component)
{
    // The rows keep raw pointers to widgets they do not own. Clearing the selector here is what
    // makes the null tests on mSource in the other methods work.
    for (SourceRow& row : mRows)
        if (component == row.mSource)
            row.mSource = nullptr;
}

void ModulationsDestPanel::SetDestinationIdx(int destination)
{
    ModulationsCache* cache = ActiveCache();
    if (cache == nullptr)
        return;
    Ground::Log().LogInfo(Ground::kGuiLog, "ModulationsDestPanel - set destination idx = ", destination);
    mCurrentDestination = destination;
    if (destination != -1)
    {
        // The order of these steps matters. Take three rows holding 4, 7, 9 when slot 7 leaves the
        // destination and slot 11 joins it: 4, 9, 11 are collected, the rows become 4, -1, 9,
        // compaction gives 4, 9, -1, and 11 takes the last row. Kept slots thus stay above new
        // ones.
        const std::vector<int> found = CollectSlots(*cache, destination);
        EmptyRowsOffDestination(*cache, destination);
        CompactRows();
        AssignSlotsToEmptyRows(found);
        ShowRows(*cache);
    }
    OpenFirstEmptyRow();
    // The exception for the pending slot lasts for one refresh; after that the row itself holds
    // the slot.
    mPendingSlot = -1;
}

std::vector<int> ModulationsDestPanel::CollectSlots(ModulationsCache& cache, int destination)
{
    std::vector<int> found;
    for (int slot = 0; slot < cache.GetNbSlots(); ++slot)
    {
        // A slot is taken when it targets the destination and is either used or the one a click
        // has just started.
        if ((slot != mPendingSlot && !cache.IsSlotUsed(slot)) || cache.GetDestinationIndex(slot) != destination)
            continue;
        // With 4 rows and slots 0, 3, 5, 8, 9 on the destination, the first four are kept and slot
        // 9 is cleared in the cache.
        if (found.size() < mRows.size())
        {
            found.push_back(slot);
            continue;
        }
        Ground::Log().LogWarning(Ground::kGuiLog,
                                 "Cannot add another modulations sources on the panel which has reach is maximum of "
                                 "available slot - delete slot on cache");
        ClearSlotOnCache(slot);
    }
    return found;
}

void ModulationsDestPanel::EmptyRowsOffDestination(ModulationsCache& cache, int destination)
{
    // Only the destination is tested, not whether the slot is used. A slot just started by a click
    // therefore keeps its row in later refreshes, although CollectSlots no longer lists it.
    for (SourceRow& row : mRows)
        if (row.mSlot != -1 && cache.GetDestinationIndex(row.mSlot) != destination)
        {
            Ground::Log().LogWarning(Ground::kGuiLog, "Slot idx ", row.mSlot,
                                     " is no more affected to the current destination - clean it");
            row.mSlot = -1;
        }
}

void ModulationsDestPanel::CompactRows()
{
    std::vector<std::int32_t> slots;
    for (const SourceRow& row : mRows)
        if (row.mSlot != -1)
            slots.push_back(row.mSlot);
    // Rewrites the rows with the used slots first, in their present order, and closes all of them.
    // ShowRows and OpenFirstEmptyRow then reopen what is needed. The second amount slider is
    // disabled rather than closed.
    for (std::size_t index = 0; index < mRows.size(); ++index)
    {
        SourceRow& row = mRows[index];
        row.mSlot = index < slots.size() ? slots[index] : -1;
        if (row.mSource != nullptr)
            row.mSource->CloseComponent("");
        row.mAmount->CloseComponent("");
        if (row.mSecondAmount != nullptr)
            row.mSecondAmount->setEnabled(false);
        if (row.mQuantize != nullptr)
            row.mQuantize->CloseComponent("");
    }
}

void ModulationsDestPanel::AssignSlotsToEmptyRows(const std::vector<int>& slots)
{
    std::vector<int> remaining = slots;
    for (const SourceRow& row : mRows)
    {
        // Slots already in a row are struck from the list, so no slot is shown twice. An empty
        // row's -1 matches nothing, because collected slots start at 0.
        const auto shown = std::find(remaining.begin(), remaining.end(), row.mSlot);
        if (shown != remaining.end())
            remaining.erase(shown);
    }
    for (const int slot : remaining)
    {
        const auto empty =
            std::find_if(mRows.begin(), mRows.end(), [](const SourceRow& row) { return row.mSlot == -1; });
        // A slot that finds no empty row is left out of the display but stays in the cache.
        if (empty != mRows.end())
            empty->mSlot = slot;
    }
}

// The quantize button has a parameter of its slot only in a cache with
// quantize: it stays closed and unbound otherwise.
void ModulationsDestPanel::ShowRows(ModulationsCache& cache)
{
    const bool quantize = cache.HasQuantize();
    for (const SourceRow& row : mRows)
    {
        if (row.mSlot == -1)
        {
            // Gives an empty row's selector its first parameter back, so that it no longer edits
            // the slot it used to show.
            Rebind(row.mSource, row.mOwnSourceParam);
            continue;
        }
        // Done before the binding test below, because CompactRows has closed the row even when its
        // binding is still right.
        OpenRow(row, quantize);
        const std::int32_t sourceParam = cache.GetParamId(row.mSlot, ModulationsCache::kSourceParam);
        // The selector's parameter stands for the whole row: if it is already the slot's source,
        // the other widgets are taken as bound too and nothing is rebound.
        if (row.mSource == nullptr || row.mSource->GetParamIdAt(0) == sourceParam)
            continue;
        const std::int32_t amountParam = cache.GetParamId(row.mSlot, ModulationsCache::kAmountParam);
        Rebind(row.mSource, sourceParam);
        Rebind(row.mAmount, amountParam);
        // Both sliders are bound to the same amount parameter, so they edit one value.
        Rebind(row.mSecondAmount, amountParam);
        if (quantize)
            Rebind(row.mQuantize, cache.GetParamId(row.mSlot, ModulationsCache::kQuantizeParam));
    }
}

void ModulationsDestPanel::OpenRow(const SourceRow& row, bool withQuantize)
{
    if (row.mSource != nullptr)
        row.mSource->OpenComponent("");
    row.mAmount->OpenComponent("");
    if (row.mSecondAmount != nullptr)
        row.mSecondAmount->setEnabled(true);
    if (withQuantize && row.mQuantize != nullptr)
        row.mQuantize->OpenComponent("");
}

void ModulationsDestPanel::OpenFirstEmptyRow()
{
    // Runs after CompactRows has closed the rows, so among the empty rows just the first gets an
    // open selector. When every row is used, nothing opens.
    const auto empty = std::find_if(mRows.begin(), mRows.end(), [](const SourceRow& row) { return row.mSlot == -1; });
    if (empty != mRows.end() && empty->mSource != nullptr)
        empty->mSource->OpenComponent("");
}

// The cache's two signals of this clearing come back while busy and are ignored.
void ModulationsDestPanel::ClearSlotOnCache(int slot)
{
    // Without this flag OnCacheSlotChanged would start a nested refresh while CollectSlots is
    // still going through the slots.
    mBusy = true;
    ActiveCache()->ClearSlot(slot);
    // As the signals are ignored, the rows must drop the slot here.
    for (SourceRow& row : mRows)
        if (row.mSlot == slot)
            row.mSlot = -1;
    mBusy = false;
}

void ModulationsDestPanel::UpdateDestinationSignals()
{
    ModulationsCache* cache = ActiveCache();
    if (cache == nullptr)
        return;
    // Only the signals registered at construction exist.
    const int count = std::min(cache->GetNbDestinations(), static_cast<int>(mDestinationSignals.size()));
    if (count <= 0)
        return;
    std::vector<int> sources(static_cast<std::size_t>(count), 0);
    for (int slot = 0; slot < cache->GetNbSlots(); ++slot)
    {
        const int destination = cache->GetDestinationIndex(slot);
        // A slot whose source index is 0 does not count. With 3 destinations and slots on 1, 1, 2
        // whose sources are 3, 0, 0, the counts are 0, 1, 0 and so are the emitted values.
        if (destination >= 0 && destination < count && cache->GetSourceIndex(slot) != 0)
            ++sources[static_cast<std::size_t>(destination)];
    }
    for (int destination = 0; destination < count; ++destination)
        (*mDestinationSignals[static_cast<std::size_t>(destination)])(
            sources[static_cast<std::size_t>(destination)] > 0 ? 1 : 0);
}

void ModulationsDestPanel::ReloadFromDestIdx(int destination)
{
    ModulationsCache* cache = ActiveCache();
    if (cache == nullptr)
        return;
    // -1 is let through on purpose as the value for no destination; other values must lie from 0
    // to the destination count minus one.
    if (destination != -1 && (destination < 0 || destination >= cache->GetNbDestinations()))
    {
        Ground::Log().LogWarning(Ground::kGuiLog, "ModulationsDestPanel - no destination ", destination, " (",
                                 cache->GetNbDestinations(), " destinations)");
        return;
    }
    SetDestinationIdx(destination);
    UpdateDestinationSignals();
}

void ModulationsDestPanel::OnCacheSlotChanged(int slot)
{
    ModulationsCache* cache = ActiveCache();
    if (mBusy || cache == nullptr)
        return;
    if (slot < 0 || slot >= cache->GetNbSlots())
    {
        Ground::Log().LogWarning(Ground::kGuiLog, "ModulationsDestPanel - no slot ", slot, " (", cache->GetNbSlots(),
                                 " slots)");
        return;
    }
    // The index serves only for the range check. The whole destination is shown again, since one
    // change can shift several rows.
    SetDestinationIdx(mCurrentDestination);
    UpdateDestinationSignals();
}

void ModulationsDestPanel::OnMidiLearnModeChange(int mode)
{
    ModulationsCache* cache = ActiveCache();
    if (cache == nullptr)
        return;
    if (mode == 0)
    {
        SetDestinationIdx(mCurrentDestination);
        return;
    }
    // Empty rows open as well, with bindings and slots untouched. Leaving the mode with 0 runs a
    // refresh, which closes the empty ones again.
    for (const SourceRow& row : mRows)
        OpenRow(row, cache->HasQuantize());
}

void ModulationsDestPanel::OnNotifyIdx(int index, int active)
{
    // The caches may already be gone, in which case the update below finds no active cache and
    // emits nothing.
    if (const std::shared_ptr<MultiModulationsCache> caches = mMultiCache.lock())
        caches->SetActiveCache(index, active);
    UpdateDestinationSignals();
}

ModulationsCache* ModulationsDestPanel::ActiveCache() const
{
    // Null means either that the caches are gone or that none is active, and callers treat both
    // alike. The pointer carries no ownership, so look it up again in each call instead of storing
    // it.
    const std::shared_ptr<MultiModulationsCache> caches = mMultiCache.lock();
    return caches != nullptr ? caches->GetActiveCache() : nullptr;
}
} // namespace Quindel::JuceQuindelLib
