#pragma once

#include "DeclarativeUI/Parameters/DataBlock.h"
#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/MidiAssignable.h"
#include "DeclarativeUI/Signals/SignalType.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentLookup;
class IParameterControllerGenerator;
} // namespace Quindel::JuceQuindelLib

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;

// One bound parameter of a view. Destroying it destroys the MIDI-learn state,
// then the controller.
struct ParameterControllerEntry
{
    ParameterControllerEntry(bool active, std::unique_ptr<IParameterController> controller, std::int32_t paramId);

    bool mActive;
    std::unique_ptr<IParameterController> mController;
    MidiAssignable mMidiAssignable;
    std::int32_t mParamId;
};

// The mixin that binds a component or a behaviour object to parameters: one
// controller per bound parameter, made by the generator, with an active flag
// each and an optional active index that overrides the id the queries get.
// The parameter model calls OnParameterChanged when a bound parameter changed.
// With an owner, the signals and slots below are registered on it.
class IViewControlled
{
public:
    // Throws CException without generator or without ids.
    IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                    SmartComponent* owner);
    IViewControlled(IParameterControllerGenerator* generator, std::int32_t paramId, SmartComponent* owner);
    virtual ~IViewControlled();
    IViewControlled(const IViewControlled&) = delete;
    IViewControlled& operator=(const IViewControlled&) = delete;

    virtual void OnParameterChanged(std::int32_t paramId) = 0;
    // A second value some views show; nothing by default.
    virtual void SetGhostValue(std::int32_t paramId, float value);
    virtual int GetParamTag(std::int32_t paramId);
    virtual std::string GetParamName(std::int32_t paramId);
    virtual std::string GetParamDisplayName(std::int32_t paramId);
    virtual std::string GetParamValueText(std::int32_t paramId);
    // The normalised value with six decimals ("0.500000").
    virtual std::string FormatValue(std::int32_t paramId);
    virtual float GetParamDefaultValue(std::int32_t paramId);
    virtual bool IsParamDiscrete(std::int32_t paramId);
    // Of the active entries, in entry order.
    virtual std::vector<std::string> GetParamNames();
    virtual std::vector<std::string> GetParamValueTexts();
    virtual std::vector<float> GetParamValues();
    // The title when set, else the display name.
    virtual std::string GetTitle(std::int32_t paramId);
    // The entry of the active index when one is set, else the first entry of
    // the id, else the first entry. Throws CException when it has no controller.
    virtual IParameterController* GetParameterController(std::int32_t paramId);
    // Writes to every active entry.
    virtual void SetData(const DataBlock& block, bool notify);
    virtual void SetValue(float value, bool notify);
    virtual void SetParamValue(std::int32_t paramId, float value, bool notify);
    virtual void ResetToDefault(bool notify);

    // Rebinds to other ids, keeping the first old id selected when it is
    // among them (else index 0). An empty list is refused and changes nothing.
    void ChangeParameters(const std::vector<std::int32_t>& paramIds);
    // Makes one entry the only active one and the active index (clamped).
    void SwitchParam(int index);
    // Sets one entry's flag; once an index is active, the first flagged entry
    // becomes it and is told.
    void SetParamActive(int index, int state);
    // -1 (and a logged line) for an index or id not in the list.
    std::int32_t GetParamIdAt(int index) const;
    int GetIndexOfParamId(std::int32_t paramId) const;
    int GetNbParameters() const;
    int GetActiveIndex() const { return mActiveIndex; }
    // The bound entries the lookups by position or by id have stepped on since
    // construction: one per lookup, so that a caller's walk over many
    // parameters can be checked to cost what it visits.
    std::uint64_t GetVisitedEntries() const { return mVisitedEntries; }
    bool IsParamActive(int index) const;
    // Of the first entry of the id, else of the first entry.
    MidiAssignable& GetMidiAssignable(std::int32_t paramId);
    void InitMidiAssignables(const IMidiAssignmentLookup* assignments, SmartComponent* owner);
    void SetMacroParameter(std::int32_t paramId);
    IParameterController* GetMacroController() const { return mMacroController.get(); }
    // Throw CException when the parameter has no steps, or not count of them.
    void CheckParamIsDiscrete(std::int32_t paramId);
    void CheckNbDiscreteValues(std::int32_t paramId, unsigned count);

    void SetTitle(const std::string& title) { mTitle = title; }
    bool IsTooltipEnabled() const { return mTooltipEnabled; }
    // Cleared while a click-and-drag gesture has moved from this view on to
    // another one; set again when the gesture ends.
    void SetGestureOwner(bool owner) { mGestureOwner = owner; }
    bool IsGestureOwner() const { return mGestureOwner; }
    SmartComponent* GetOwner() const { return mOwner; }

protected:
    // For a behaviour object that a description may leave with no parameter:
    // the empty list is bound, and every index then answers -1.
    struct MayBindNone
    {
    };
    IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                    SmartComponent* owner, MayBindNone);

    // Emitted by a deriving component when it changes a value itself.
    Signal<void(double)> mParameterValueChanged;
    Signal<void(int, float)> mParameterValueChangedWithParamId;

private:
    // Throws CException without generator or without ids.
    void CheckCanInit(const std::vector<std::int32_t>& paramIds, bool mayBindNone = false) const;
    void InitControllers(const std::vector<std::int32_t>& paramIds, bool mayBindNone = false);
    void RegisterSignalsAndSlots();
    ParameterControllerEntry* EntryAt(int index);
    const ParameterControllerEntry* EntryAt(int index) const;
    // The first entry bound to the id, or null.
    ParameterControllerEntry* FirstEntryOf(std::int32_t paramId);
    std::string OwnerName() const;
    template <typename Read>
    auto ReadActive(Read read);

    int mActiveIndex = -1;
    // Views bind up to many thousands of parameters (modulation matrices):
    // entries are reached by position and by id in constant time. A deque
    // keeps every entry in place as more are appended.
    std::deque<ParameterControllerEntry> mEntries;
    // The position of the first entry of each id.
    std::unordered_map<std::int32_t, int> mFirstPositionOfId;
    mutable std::uint64_t mVisitedEntries = 0;
    std::unique_ptr<IParameterController> mMacroController;
    std::string mTitle;
    bool mTooltipEnabled = true;
    bool mGestureOwner = true;
    IParameterControllerGenerator* mGenerator;
    SmartComponent* mOwner;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
