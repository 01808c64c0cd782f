/*
 * Binds a view to a list of parameters and routes its reads and writes to one controller per
 * parameter. Two selections steer this: the active flags decide which entries the bulk reads and
 * writes reach, while the active index, once set, decides which parameter the single queries
 * answer for, whatever id they get. Construction builds the entries through the generator and then
 * registers slots on the owner, through which signals change flags and index. A rebind replaces
 * all entries and ends in a switch, so from then on an active index is set.
 */
#include "DeclarativeUI/Parameters/IViewControlled.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <algorithm>
#include <cstdio>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kIViewControlledLocation = "Quindel::JuceQuindelLib::DeclarativeUI::IViewControlled";

} // namespace

ParameterControllerEntry::ParameterControllerEntry(bool active, std::unique_ptr<IParameterController> controller,
                                                   std::int32_t paramId)
    : mActive(active), mController(std::move(controller)), mParamId(paramId)
{
}

IViewControlled::IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                                 SmartComponent* owner)
    : mGenerator(generator), mOwner(owner)
{
    // The entries are built before the slots are registered, so a slot that runs finds the list
    // complete.
    InitControllers(paramIds);
    RegisterSignalsAndSlots();
}

IViewControlled::IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                                 SmartComponent* owner, MayBindNone)
    : mGenerator(generator), mOwner(owner)
{
    InitControllers(paramIds, true);
    RegisterSignalsAndSlots();
}

IViewControlled::IViewControlled(IParameterControllerGenerator* generator, std::int32_t paramId, SmartComponent* owner)
    : IViewControlled(generator, std::vector<std::int32_t>{paramId}, owner)
{
}

// A deriving class is already destroyed here, so a virtual call made by a dying controller reaches
// this class at most. Clearing in the body also lets the controllers go while the id map and the
// other members still exist.
IViewControlled::~IViewControlled()
{
    mTitle.clear();
    mMacroController.reset();
    mEntries.clear();
}

void IViewControlled::SetGhostValue(std::int32_t, float) {}

int IViewControlled::GetParamTag(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetTag();
}

std::string IViewControlled::GetParamName(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetName();
}

std::string IViewControlled::GetParamDisplayName(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetDisplayName();
}

std::string IViewControlled::GetParamValueText(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetValueText();
}

std::string IViewControlled::FormatValue(std::int32_t paramId)
{
    // Large enough for any finite float: the largest has 39 digits before the point, so with sign,
    // point, six decimals and terminator it takes 48 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(GetParameterController(paramId)->GetValue()));
    return text;
}

float IViewControlled::GetParamDefaultValue(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetDefaultValue();
}

bool IViewControlled::IsParamDiscrete(std::int32_t paramId)
{
    return GetParameterController(paramId)->IsDiscrete();
}

// Collects read's result from each active entry that has a controller; the element type follows
// from what read returns. Skipped entries leave no gap, so flags on, off, on give two values and a
// position in the result is not an entry index. The deduced return type requires this definition
// to stand before its callers.
template <typename Read>
auto IViewControlled::ReadActive(Read read)
{
    std::vector<decltype(read(std::declval<IParameterController&>()))> values;
    for (const ParameterControllerEntry& entry : mEntries)
        if (entry.mActive && entry.mController != nullptr)
            values.push_back(read(*entry.mController));
    return values;
}

std::vector<std::string> IViewControlled::GetParamNames()
{
    return ReadActive([](IParameterController& controller) { return controller.GetName(); });
}

std::vector<std::string> IViewControlled::GetParamValueTexts()
{
    return ReadActive([](IParameterController& controller) { return controller.GetValueText(); });
}

std::vector<float> IViewControlled::GetParamValues()
{
    return ReadActive([](IParameterController& controller) { return controller.GetValue(); });
}

std::string IViewControlled::GetTitle(std::int32_t paramId)
{
    return mTitle.empty() ? GetParamDisplayName(paramId) : mTitle;
}

// With ids 4 and 7 and active index 1, asking for 4 yields the controller of 7. With no active
// index an unknown id falls back to entry 0, so the exception is left for an empty list or an
// entry whose controller is null.
IParameterController* IViewControlled::GetParameterController(std::int32_t paramId)
{
    if (mActiveIndex != -1)
        paramId = GetParamIdAt(mActiveIndex);
    ParameterControllerEntry* entry = FirstEntryOf(paramId);
    if (entry == nullptr)
        entry = EntryAt(0);
    if (entry == nullptr || entry->mController == nullptr)
        throw CException("An IViewControlled does not have its IParameterController param_id " +
                             std::to_string(static_cast<std::uint32_t>(paramId)),
                         kIViewControlledLocation, __LINE__);
    return entry->mController.get();
}

void IViewControlled::SetData(const DataBlock& block, bool notify)
{
    for (ParameterControllerEntry& entry : mEntries)
        if (entry.mActive && entry.mController != nullptr)
            entry.mController->SetData(block, notify);
}

void IViewControlled::SetValue(float value, bool notify)
{
    for (ParameterControllerEntry& entry : mEntries)
        if (entry.mActive && entry.mController != nullptr)
            entry.mController->SetValue(value, notify);
}

// Goes through the single lookup, so an active index overrides paramId and the entry's active flag
// is not consulted, unlike in SetValue.
void IViewControlled::SetParamValue(std::int32_t paramId, float value, bool notify)
{
    GetParameterController(paramId)->SetValue(value, notify);
}

// Each active entry gets its own default, where SetValue would give them all the same value.
void IViewControlled::ResetToDefault(bool notify)
{
    for (ParameterControllerEntry& entry : mEntries)
        if (entry.mActive && entry.mController != nullptr)
            entry.mController->SetValue(entry.mController->GetDefaultValue(), notify);
}

// Changes nothing, which lets ChangeParameters call it while the old entries are still bound.
void IViewControlled::CheckCanInit(const std::vector<std::int32_t>& paramIds, bool mayBindNone) const
{
    const std::string name = OwnerName();
    if (mGenerator == nullptr)
        throw CException("Init failed, ParameterController Generator is null for component " + name,
                         kIViewControlledLocation, __LINE__);
    if (paramIds.empty() && !mayBindNone)
        throw CException("Init failed, no param id defined for component" + name, kIViewControlledLocation, __LINE__);
}

void IViewControlled::InitControllers(const std::vector<std::int32_t>& paramIds, bool mayBindNone)
{
    CheckCanInit(paramIds, mayBindNone);
    // The view handed to the generator may still be under construction, so the generator may keep
    // the pointer but must not call OnParameterChanged yet.
    for (const std::int32_t paramId : paramIds)
    {
        // GetNbParameters is the position the next entry will take. try_emplace keeps an existing
        // position, so ids 5, 9, 5 map 5 to 0 and 9 to 1; the third entry is then found by index
        // only.
        mFirstPositionOfId.try_emplace(paramId, GetNbParameters());
        // Only the first entry sees an empty list and starts active. It is built in place because
        // its MidiAssignable can be neither copied nor moved.
        mEntries.emplace_back(mEntries.empty(), mGenerator->CreateParameterController(paramId, mOwner, this), paramId);
    }
}

void IViewControlled::ChangeParameters(const std::vector<std::int32_t>& paramIds)
{
    // Refused before the old entries go, so that a view never stays unbound.
    CheckCanInit(paramIds);
    const bool hadEntry = !mEntries.empty();
    // Remembered before the clear, which destroys the old controllers and their MIDI state.
    const std::int32_t firstId = hadEntry ? mEntries.front().mParamId : -1;
    mEntries.clear();
    mFirstPositionOfId.clear();
    InitControllers(paramIds);
    int index = 0;
    // Going from ids 4, 7 to 7, 4 looks up 4 and selects index 1. If the old id is gone, the
    // lookup logs and returns -1, which max turns into 0.
    if (hadEntry)
        index = std::max(0, GetIndexOfParamId(firstId));
    SwitchParam(index);
}

void IViewControlled::SwitchParam(int index)
{
    for (ParameterControllerEntry& entry : mEntries)
        entry.mActive = false;
    // On the first switch the active index is still -1 and this only sets the flag. On later ones
    // it also calls OnParameterChanged, which is then called again below, so implementations must
    // tolerate repeated calls.
    SetParamActive(index, 1);
    // The inner max keeps the upper bound from becoming -1 for an empty list, since std::clamp
    // requires bounds in order.
    mActiveIndex = std::clamp(index, 0, std::max(0, GetNbParameters() - 1));
    OnParameterChanged(GetParamIdAt(mActiveIndex));
}

void IViewControlled::SetParamActive(int index, int state)
{
    if (ParameterControllerEntry* entry = EntryAt(index))
        entry->mActive = state > 0;
    // Until SwitchParam has run there is no active index to follow, so flags change without
    // telling the view.
    if (mActiveIndex == -1)
        return;
    int position = 0;
    // The lowest flagged position wins. With entry 0 flagged, flagging entry 2 keeps index 0;
    // unflagging 0 afterwards moves the index to 2. When no flag is left, the index stays as it
    // was.
    for (const ParameterControllerEntry& entry : mEntries)
    {
        if (entry.mActive)
        {
            mActiveIndex = position;
            OnParameterChanged(entry.mParamId);
            return;
        }
        ++position;
    }
}

std::int32_t IViewControlled::GetParamIdAt(int index) const
{
    if (const ParameterControllerEntry* entry = EntryAt(index))
        return entry->mParamId;
    Ground::Log().Log("gui", CLog::kError, "Cannot find index ", index,
                      " on the parameter controller list (size:", GetNbParameters(), ")");
    return -1;
}

// Looks in the map directly rather than through FirstEntryOf because the position is wanted, so it
// counts its own visit. For a repeated id the first position is returned.
int IViewControlled::GetIndexOfParamId(std::int32_t paramId) const
{
    ++mVisitedEntries;
    const auto found = mFirstPositionOfId.find(paramId);
    if (found != mFirstPositionOfId.end())
        return found->second;
    Ground::Log().Log("gui", CLog::kError, "Cannot find param id ", paramId,
                      " on the parameter controller list (size:", GetNbParameters(), ")");
    return -1;
}

int IViewControlled::GetNbParameters() const
{
    return static_cast<int>(mEntries.size());
}

bool IViewControlled::IsParamActive(int index) const
{
    const ParameterControllerEntry* entry = EntryAt(index);
    return entry != nullptr && entry->mActive;
}

MidiAssignable& IViewControlled::GetMidiAssignable(std::int32_t paramId)
{
    ParameterControllerEntry* entry = FirstEntryOf(paramId);
    return entry != nullptr ? entry->mMidiAssignable : mEntries.front().mMidiAssignable;
}

// Throws through Init when owner is null and there is an entry. ChangeParameters creates fresh,
// inert MIDI states, so this has to be called again after a rebind.
void IViewControlled::InitMidiAssignables(const IMidiAssignmentLookup* assignments, SmartComponent* owner)
{
    for (ParameterControllerEntry& entry : mEntries)
        entry.mMidiAssignable.Init(assignments, owner, entry.mController.get());
}

void IViewControlled::SetMacroParameter(std::int32_t paramId)
{
    // Destroys the old controller before the new one is made; the assignment alone would have both
    // alive for a moment.
    mMacroController.reset();
    mMacroController = mGenerator->CreateParameterController(paramId, mOwner, this);
}

// Decides by the number of steps, not by IsDiscrete.
void IViewControlled::CheckParamIsDiscrete(std::int32_t paramId)
{
    if (GetParameterController(paramId)->GetNbSteps() != 0)
        return;
    throw CException("IViewControlled - The parameter " + GetParamName(paramId) + "(attached to " +
                         (mOwner != nullptr ? OwnerName() : std::string("None")) +
                         ") should be discrete but isn't, maybe you forgot to assign an item list for this parameter.",
                     kIViewControlledLocation, __LINE__);
}

void IViewControlled::CheckNbDiscreteValues(std::int32_t paramId, unsigned count)
{
    // Run first so that a parameter without steps gets the message about the missing item list,
    // even when count is 0.
    CheckParamIsDiscrete(paramId);
    const int steps = GetParameterController(paramId)->GetNbSteps();
    if (steps == static_cast<int>(count))
        return;
    throw CException("IViewControlled - The parameter " + GetParamName(paramId) + "(attached to " +
                         (mOwner != nullptr ? OwnerName() : std::string("None")) + ") have " + std::to_string(steps) +
                         " discrete values but this not match to the component nb values (" + std::to_string(count) +
                         ")",
                     kIViewControlledLocation, __LINE__);
}

void IViewControlled::RegisterSignalsAndSlots()
{
    // A view without an owner works through direct calls only.
    if (mOwner == nullptr)
        return;
    mOwner->RegisterSignal("ParameterValueChanged", kSignalDouble, &mParameterValueChanged);
    mOwner->RegisterSignal("ParameterValueChangedWithParamId", kSignalIntFloat, &mParameterValueChangedWithParamId);
    // This slot and those below capture this, so the view must still exist whenever the owner
    // invokes one.
    mOwner->RegisterSlot<void(int)>("SwitchParam", kSignalInt, [this](int index) { SwitchParam(index); });
    mOwner->RegisterSlot<void(const std::string&)>(
        "ResetParam", kSignalString, [this](const std::string&) { SetValue(GetParamDefaultValue(0), true); });
    mOwner->RegisterSlot<void()>("Parameter_NotifyAll", kSignalVoid,
                                 [this]
                                 {
                                     // Changes the flags only: later writes reach all entries,
                                     // while single queries still follow the active index and
                                     // OnParameterChanged is not called.
                                     for (ParameterControllerEntry& entry : mEntries)
                                         entry.mActive = true;
                                 });
    mOwner->RegisterSlot<void()>("Parameter_NotifyFirst", kSignalVoid,
                                 [this]
                                 {
                                     for (ParameterControllerEntry& entry : mEntries)
                                         entry.mActive = false;
                                     // The list can be empty for a view built with MayBindNone,
                                     // and front() is undefined then.
                                     if (!mEntries.empty())
                                         mEntries.front().mActive = true;
                                 });
    mOwner->RegisterSlot<void(int, int)>("Parameter_NotifyIdx", kSignalIntInt,
                                         [this](int index, int state) { SetParamActive(index, state); });
}

ParameterControllerEntry* IViewControlled::EntryAt(int index)
{
    // Counted before the range check, so a miss counts too. GetParameterController therefore costs
    // one visit without an active index and two with one, plus one more when it falls back to
    // entry 0.
    ++mVisitedEntries;
    if (index < 0 || index >= GetNbParameters())
        return nullptr;
    return &mEntries[static_cast<std::size_t>(index)];
}

const ParameterControllerEntry* IViewControlled::EntryAt(int index) const
{
    // Keeps range check and counting in one place; the only member the shared body writes is the
    // mutable counter.
    return const_cast<IViewControlled*>(this)->EntryAt(index);
}

// The stored positions stay valid because map and entries are filled together and, on a rebind,
// cleared together.
ParameterControllerEntry* IViewControlled::FirstEntryOf(std::int32_t paramId)
{
    ++mVisitedEntries;
    const auto found = mFirstPositionOfId.find(paramId);
    return found != mFirstPositionOfId.end() ? &mEntries[static_cast<std::size_t>(found->second)] : nullptr;
}

std::string IViewControlled::OwnerName() const
{
    return mOwner != nullptr ? mOwner->getName().toStdString() : std::string();
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
