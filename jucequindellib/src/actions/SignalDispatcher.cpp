/*
 * Routes calls between slots according to a mode read from XML. Create reads the mode, resolves
 * each target element to its Slots and hands it to AddTarget; BuildSlots then checks all targets
 * and registers the dispatcher's own slots. At run time such a slot is a lambda that passes its
 * arguments to CallAt, CallFirst or CallAll, and these reach the copied slot function through
 * CallTarget. Targets must be added before BuildSlots, since the type check and the copying of
 * their entries happen there. The lambdas hold the dispatcher's this pointer, so it must outlive
 * any call to its slots.
 */
#include "actions/SignalDispatcher.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <boost/any.hpp>

#include <algorithm>
#include <array>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kSignalDispatcherLocation = "actions/SignalDispatcher";
constexpr const char* kSignalDispatcherCreatePlace = "Quindel::JuceQuindelLib::SignalDispatcher::Create";
constexpr const char* kModeAttribute = "slot_transfered";
constexpr const char* kGeneratedSlotsAttribute = "nb-generated-slots";
constexpr const char* kSignalDispatcherTargetElement = "target";
constexpr const char* kSignalDispatcherTargetTitleAttribute = "title";
constexpr const char* kTargetSlotAttribute = "slot";

constexpr const char* kTransferVoid = "TransfertVoidToChildren";
constexpr const char* kTransferInt = "TransfertIntToChildren";
constexpr const char* kTransferString = "TransfertStringToChildren";
constexpr const char* kVoidAddIndex = "Void_AddIdx";
constexpr const char* kStringAddIndex = "String_AddIdx";
constexpr const char* kSignalAllVoid = "SignalAllVoid";
constexpr const char* kSignalAllInt = "SignalAllInt";
constexpr const char* kSignalAllString = "SignalAllString";

// What every target slot of a mode must be, with the text the mismatch
// message quotes.
struct ModeRow
{
    const char* mName;
    std::int32_t mTargetType;
    const char* mCheckText;
};

// The type here is that of the target's slot, not of the slot the dispatcher registers.
// TransfertIntToChildren, for example, registers a slot taking two ints, value and index, but its
// targets take one int. A row added here also needs its own branch in BuildSlots, or the mode ends
// up in the last one there.
constexpr std::array<ModeRow, 8> kModes = {{
    {kTransferVoid, kSignalVoid, "void(void)"},
    {kTransferInt, kSignalInt, "void(int)"},
    {kTransferString, kSignalString, "void(string)"},
    {kVoidAddIndex, kSignalInt, "void(int)"},
    {kStringAddIndex, kSignalStringInt, "void(string,int)"},
    {kSignalAllVoid, kSignalVoid, "void(void)"},
    {kSignalAllInt, kSignalInt, "void(int)"},
    {kSignalAllString, kSignalString, "void(string)"},
}};

// Compares the full text, case included. The result points into the constant table and so stays
// valid; null means an unknown mode.
const ModeRow* FindMode(const std::string& mode)
{
    const auto row = std::find_if(kModes.begin(), kModes.end(), [&mode](const ModeRow& r) { return mode == r.mName; });
    return row == kModes.end() ? nullptr : &*row;
}

// As many slots as the arrays of one build may make elements.
constexpr int kMaxGeneratedSlots = 100000;

// A negative count would be some four billion slots once unsigned: none.
std::uint32_t GeneratedSlotCount(int written, const std::string& name)
{
    // The limit itself is accepted: 100000 passes and 100001 throws. The test runs on the signed
    // number, before the conversion below.
    if (written > kMaxGeneratedSlots)
        throw CException("The SignalDispatcher " + name + " cannot generate " + std::to_string(written) +
                             " slots (at most " + std::to_string(kMaxGeneratedSlots) + ")",
                         kSignalDispatcherLocation, __LINE__);
    return written < 0 ? 0u : static_cast<std::uint32_t>(written);
}

// The component of that name in the built tree wins over an earlier action.
Slots* FindTargetSlots(const std::string& title, const UIBuildContext& context)
{
    // Without a built tree, the search goes straight to the listeners.
    if (context.mRoot != nullptr)
        if (SmartComponent* component = context.mRoot->GetChild(title, true))
            return component;
    const auto listener = context.mListeners.find(title);
    if (listener == context.mListeners.end())
        throw CException("The SignalDispatcher target component " + title + " has not been found.",
                         kSignalDispatcherLocation, __LINE__);
    // Being a listener does not imply having slots: the two are separate base classes, which a
    // dispatcher, for one, combines. The cast crosses from one to the other and gives null for an
    // action that has none.
    auto* slots = dynamic_cast<Slots*>(listener->second);
    if (slots == nullptr)
        throw CException("The SignalDispatcher target component " + title + " has no slots.", kSignalDispatcherLocation,
                         __LINE__);
    return slots;
}

// A holder of another signature is skipped without a message.
template <typename Sig, typename... Args>
void CallTarget(const SignalDispatcher::Target& target, const Args&... args)
{
    // The pointer form of any_cast gives null on a type mismatch where the reference form would
    // throw. The match must be exact, so a text slot has to be stored with const std::string& in
    // its signature, as it is written in the calls here. The second test skips an empty function,
    // whose call would throw.
    if (const auto* function = boost::any_cast<Slot<Sig>>(&target.mSlot.mHandle))
        if (*function)
            (*function)(args...);
}
} // namespace

SignalDispatcher::SignalDispatcher(const std::string& name, const std::string& mode, std::uint32_t generatedSlots)
    : ISmartComponentListener(name), mMode(mode), mGeneratedSlots(generatedSlots)
{
}

std::unique_ptr<SignalDispatcher> SignalDispatcher::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const std::string mode = Ground::ValueOf(reader.Require(kModeAttribute, kSignalDispatcherLocation, __LINE__));
    const std::uint32_t generatedSlots = GeneratedSlotCount(reader.LeadingInteger(kGeneratedSlotsAttribute, 0), name);
    auto dispatcher = std::make_unique<SignalDispatcher>(name, mode, generatedSlots);
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        // The child list of rapidxml can also hold text and comment nodes; these are passed over,
        // while an element of another name is an error.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element = Ground::NameOf(*child);
        if (element != kSignalDispatcherTargetElement)
            throw CException("[SIGNAL DISPATCHER] Unknown node " + element, kSignalDispatcherCreatePlace, __LINE__);
        const AttributeReader target(*child, context, element, AttributeReader::OwnAttributesOnly{});
        const std::string title =
            Ground::ValueOf(target.Require(kSignalDispatcherTargetTitleAttribute, kSignalDispatcherLocation, __LINE__));
        // The component is looked up before the slot attribute is read, so a target with both
        // mistakes reports the missing component. Nothing is checked about the slot itself until
        // BuildSlots.
        Slots* slots = FindTargetSlots(title, context);
        const std::string slot =
            Ground::ValueOf(target.Require(kTargetSlotAttribute, kSignalDispatcherLocation, __LINE__));
        dispatcher->AddTarget(slots, title, slot);
    }
    // Runs after the loop because the check and the limit on the number of targets need the
    // complete list. If it throws, the unique_ptr destroys the half-built dispatcher.
    dispatcher->BuildSlots();
    return dispatcher;
}

void SignalDispatcher::AddTarget(Slots* slots, const std::string& componentName, const std::string& slotName)
{
    Target target;
    target.mSlots = slots;
    target.mComponentName = componentName;
    target.mSlot.mName = slotName;
    mTargets.push_back(std::move(target));
}

void SignalDispatcher::BuildSlots()
{
    const std::string name = GetListenerName();
    const ModeRow* mode = FindMode(mMode);
    if (mode == nullptr)
        throw CException("The SignalDispatcher " + name + " cannot handle slot " + mMode, kSignalDispatcherLocation,
                         __LINE__);
    const bool generated = mMode == kVoidAddIndex || mMode == kStringAddIndex;
    // The generated slots go through CallFirst, which reaches the first target alone; a second one
    // would never be called.
    if (generated && mTargets.size() > 1)
        throw CException("The SignalDispatcher " + name + " cannot have more than one child for slot " + mMode,
                         kSignalDispatcherLocation, __LINE__);
    // Comes before any registration, so a dispatcher with a bad target throws without having
    // registered a slot.
    CheckTargets(mode->mTargetType, mode->mCheckText);

    // The indexed slots take the index last, as in (value, index), while CallAt wants it first, so
    // the lambdas swap the two. For TransfertVoidToChildren the single int is the index and the
    // target gets no argument. The final branch needs no test of its own: FindMode has already
    // rejected unknown names, which leaves SignalAllString.
    if (generated)
        RegisterGeneratedSlots(mMode == kStringAddIndex);
    else if (mMode == kTransferVoid)
        RegisterSlot(kTransferVoid, kSignalInt, Slot<void(int)>([this](int index) { CallAt<void()>(index); }));
    else if (mMode == kTransferInt)
        RegisterSlot(kTransferInt, kSignalIntInt,
                     Slot<void(int, int)>([this](int value, int index) { CallAt<void(int)>(index, value); }));
    else if (mMode == kTransferString)
        RegisterSlot(kTransferString, kSignalStringInt,
                     Slot<void(const std::string&, int)>([this](const std::string& text, int index)
                                                         { CallAt<void(const std::string&)>(index, text); }));
    else if (mMode == kSignalAllVoid)
        RegisterSlot(kSignalAllVoid, kSignalVoid, Slot<void()>([this]() { CallAll<void()>(); }));
    else if (mMode == kSignalAllInt)
        RegisterSlot(kSignalAllInt, kSignalInt, Slot<void(int)>([this](int value) { CallAll<void(int)>(value); }));
    else
        RegisterSlot(kSignalAllString, kSignalString,
                     Slot<void(const std::string&)>([this](const std::string& text)
                                                    { CallAll<void(const std::string&)>(text); }));
}

void SignalDispatcher::CheckTargets(std::int32_t type, const char* checkText)
{
    const std::string name = GetListenerName();
    for (Target& target : mTargets)
    {
        // A copy, because GetSlot receives the same entry to fill in, and the message below still
        // has to quote the name that was asked for.
        const std::string slotName = target.mSlot.mName;
        // A null pointer given to AddTarget is reported here too, with the same message as an
        // unknown slot.
        if (target.mSlots == nullptr || !target.mSlots->GetSlot(slotName, target.mSlot))
            throw CException("The SignalDispatcher " + name + " cannot connect to unknown slot " + slotName +
                                 " for component " + target.mComponentName,
                             kSignalDispatcherLocation, __LINE__);
        if (target.mSlot.mType != type)
            throw CException("The SignalDispatcher " + name + " should connect to a slot " + checkText +
                                 " for component " + target.mComponentName,
                             kSignalDispatcherLocation, __LINE__);
    }
}

// The index moves from the argument into the slot's name. With a count of 3, Void_AddIdx gives
// Void_AddIdx_0 to Void_AddIdx_2, and a call to Void_AddIdx_1 calls the target with 1. In the text
// mode the caller's string comes first and the index second. A count of 0 registers nothing.
void SignalDispatcher::RegisterGeneratedSlots(bool withText)
{
    for (std::uint32_t i = 0; i < mGeneratedSlots; ++i)
    {
        // Captured by value, so each lambda keeps its own number after the loop has moved on.
        // Counts from Create stay within the limit, so the cast to int cannot overflow.
        const int index = static_cast<int>(i);
        const std::string suffix = "_" + std::to_string(i);
        if (withText)
            RegisterSlot(kStringAddIndex + suffix, kSignalString,
                         Slot<void(const std::string&)>([this, index](const std::string& text)
                                                        { CallFirst<void(const std::string&, int)>(text, index); }));
        else
            RegisterSlot(kVoidAddIndex + suffix, kSignalVoid,
                         Slot<void()>([this, index]() { CallFirst<void(int)>(index); }));
    }
}

// Sig has to be spelled out by the caller, since the argument types alone do not tell const
// std::string& from std::string in the stored signature.
template <typename Sig, typename... Args>
void SignalDispatcher::CallAt(int index, const Args&... args) const
{
    // Indices follow the order of the AddTarget calls: with three targets 0 to 2 are valid, and 3
    // or -1 is logged and dropped, because the index comes from the caller at run time.
    if (index < 0 || static_cast<std::size_t>(index) >= mTargets.size())
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "The SignalDispatcher ", GetListenerName(),
                                                  " doesnt have children index ", index);
        return;
    }
    CallTarget<Sig>(mTargets[static_cast<std::size_t>(index)], args...);
}

template <typename Sig, typename... Args>
void SignalDispatcher::CallFirst(const Args&... args) const
{
    // Zero targets pass the build: the generated slots then call nothing.
    if (!mTargets.empty())
        CallTarget<Sig>(mTargets.front(), args...);
}

// Calls the targets one after another in the order they were added, each with the same arguments;
// with no targets it does nothing.
template <typename Sig, typename... Args>
void SignalDispatcher::CallAll(const Args&... args) const
{
    for (const Target& target : mTargets)
        CallTarget<Sig>(target, args...);
}
} // namespace Quindel::JuceQuindelLib
