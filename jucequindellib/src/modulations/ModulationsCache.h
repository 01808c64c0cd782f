#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One modulation matrix kept in ordinary parameters: slot s is the run of
// parameters F + s x P + k, k = 0 source, 1 destination, 2 amount and, with
// quantize, 3 quantize. Source and destination hold step indexes (0: none).
// Every notified change of a slot's source or destination is announced
// through "OneSourceChanged" or "OneDestinationChanged" with the slot, while
// the cache is active.
class ModulationsCache : public DeclarativeUI::IViewControlled, public DeclarativeUI::Signals
{
public:
    static constexpr int kSourceParam = 0;
    static constexpr int kDestinationParam = 1;
    static constexpr int kAmountParam = 2;
    static constexpr int kQuantizeParam = 3;
    static constexpr int kParamsPerSlot = 3;
    static constexpr int kParamsPerSlotWithQuantize = 4;
    // The most slots one element may ask for.
    static constexpr int kMaxSlots = 100000;

    static constexpr const char* kDestinationSignal = "OneDestinationChanged";
    static constexpr const char* kSourceSignal = "OneSourceChanged";

    // The slot count is the number of ids divided by paramsPerSlot; the
    // binding needs at least one id, which a cache of no slot holds unused.
    ModulationsCache(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                     int paramsPerSlot);
    ~ModulationsCache() override;

    // The factory of a "modulations" element: "nb-slots" (required, read
    // like atoi), "quantize" ("0" or "1") and the parameter attribute of
    // slot 0's source. name appears in the readers' errors. Throws CException
    // for a missing "nb-slots", a negative or too large slot count, ids past
    // the int range and the readers' own errors.
    static std::unique_ptr<ModulationsCache> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    void OnParameterChanged(std::int32_t paramId) override;
    // An inactive cache emits nothing; its parameters are read and written alike.
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }

    // Source, then destination, each written with notification; false and
    // nothing written for a slot out of range.
    bool SetSlot(int slot, int sourceIndex, int destinationIndex);
    // SetSlot (slot, 0, 0): the amount and quantize stay.
    bool ClearSlot(int slot);
    // The lowest slot whose source and destination values are exactly 0.0;
    // -1 when there is none.
    int GetFirstFreeSlot();
    // Either value differs from 0.0 (NaN included). The queries and writes
    // below log a slot out of range and answer 0 or false or write nothing.
    bool IsSlotUsed(int slot);
    int GetSourceIndex(int slot);
    int GetDestinationIndex(int slot);
    void SetSourceIndex(int slot, int index);
    void SetDestinationIndex(int slot, int index);
    // The step count of slot 0's destination; -1 without slots.
    int GetNbDestinations();
    int GetNbSlots() const { return mNbSlots; }
    int GetNbParamsPerSlot() const { return mParamsPerSlot; }
    bool HasQuantize() const { return mParamsPerSlot >= kParamsPerSlotWithQuantize; }
    // The id of parameter indexInSlot of the slot; -1, logged, out of range.
    std::int32_t GetParamId(int slot, int indexInSlot) const;

private:
    bool IsSlotInRange(int slot, const char* operation) const;
    int GetStepIndex(int slot, int indexInSlot);
    void SetStepIndex(int slot, int indexInSlot, int index);
    float GetSlotValue(int slot, int indexInSlot);

    bool mActive = true;
    int mParamsPerSlot;
    int mNbSlots;
    DeclarativeUI::Signal<void(int)> mDestinationChanged;
    DeclarativeUI::Signal<void(int)> mSourceChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModulationsCache)
};
} // namespace Quindel::JuceQuindelLib
