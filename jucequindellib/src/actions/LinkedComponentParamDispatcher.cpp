/*
 * Makes a set of parameters follow one master parameter. Create turns a prefix and a count into
 * parameter ids, and their order is the index that the status slot uses. SetLinkStatus fills
 * mLinked and mMaster, and DispatchParamChange uses them when the change slot reports a value. The
 * two slots speak differently of a member: the status slot takes its index, the change slot its
 * parameter id. A relative link depends on mLastMasterValue, which is set when a master is chosen
 * and moved on with each report of the master.
 */
#include "actions/LinkedComponentParamDispatcher.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kLinkedComponentParamDispatcherLocation = "actions/LinkedComponentParamDispatcher";
constexpr const char* kLinkedComponentParamDispatcherCreatePlace =
    "Quindel::JuceQuindelLib::LinkedComponentParamDispatcher::Create";
constexpr int kMissingPrefixLine = 120;
constexpr int kMissingCountLine = 125;
constexpr const char* kUpdateModeAttribute = "update-mode";
constexpr const char* kSignalMode = "signal";
constexpr const char* kPrefixAttribute = "param_prefix";
constexpr const char* kCountAttribute = "params_count";
constexpr const char* kAbsoluteLinkAttribute = "absolute_link";
constexpr const char* kMissingAttribute = "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute ";
// As many members as the arrays of one build may make elements.
constexpr int kMaxMembers = 100000;
constexpr const char* kUpdateSignal = "lcpd_updateparam";
constexpr const char* kStatusSlot = "LinkedComponentParamDispatcherStatus";
constexpr const char* kChangeSlot = "lcpdParamChanged";
} // namespace

// The id list may be empty, which is what the MayBindNone tag is for. No master is set yet, so
// reported changes have no effect until a status call names one.
LinkedComponentParamDispatcher::LinkedComponentParamDispatcher(const std::string& name,
                                                               IParameterControllerGenerator* generator,
                                                               const std::vector<std::int32_t>& paramIds,
                                                               bool signalMode, bool absoluteLink)
    : ISmartComponentListener(name), IViewControlled(generator, paramIds, nullptr, MayBindNone{}),
      mSignalMode(signalMode), mAbsoluteLink(absoluteLink)
{
    RegisterSignal(kUpdateSignal, kSignalIntFloat, &mUpdateParam);
    RegisterSlot(kStatusSlot, kSignalIntInt,
                 Slot<void(int, int)>([this](int index, int status) { SetLinkStatus(index, status); }));
    RegisterSlot(kChangeSlot, kSignalIntFloat,
                 Slot<void(int, float)>([this](int paramId, float value) { DispatchParamChange(paramId, value); }));
}

LinkedComponentParamDispatcher::~LinkedComponentParamDispatcher()
{
    mUpdateParam.disconnect_all_slots();
    mLinked.clear();
}

std::unique_ptr<LinkedComponentParamDispatcher> LinkedComponentParamDispatcher::Create(const Ground::XmlNode& node,
                                                                                       const std::string& name,
                                                                                       const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const Ground::XmlAttribute* updateMode = reader.Own(kUpdateModeAttribute);
    // Only the exact text "signal" selects signal mode; a missing attribute or another text means
    // direct writes.
    const bool signalMode = updateMode != nullptr && Ground::ValueOf(*updateMode) == kSignalMode;
    const Ground::XmlAttribute* prefix = reader.Own(kPrefixAttribute);
    if (prefix == nullptr)
        throw CException(std::string(kMissingAttribute) + kPrefixAttribute, kLinkedComponentParamDispatcherCreatePlace,
                         kMissingPrefixLine);
    if (reader.Own(kCountAttribute) == nullptr)
        throw CException(std::string(kMissingAttribute) + kCountAttribute, kLinkedComponentParamDispatcherCreatePlace,
                         kMissingCountLine);
    // Only the number 1 turns the absolute link on; 0, other numbers and a missing attribute leave
    // it relative.
    const bool absoluteLink = reader.LeadingInteger(kAbsoluteLinkAttribute, 0) == 1;
    const int count = reader.LeadingInteger(kCountAttribute, 0);
    // Checked before the loop, so that a huge count can't start a long run of name lookups and
    // insertions.
    if (count > kMaxMembers)
        throw CException("[LINKED COMPONENT PARAM DISPATCHER] Too many parameters " + std::to_string(count) +
                             " (at most " + std::to_string(kMaxMembers) + ")",
                         kLinkedComponentParamDispatcherLocation, __LINE__);

    // A count of 0, below or not a number binds no parameter: every status
    // call then resolves its index to -1.
    std::vector<std::int32_t> paramIds;
    // Names count from 1 but indices from 0: with prefix "p" and a count of 3, index 0 is p1 and
    // index 2 is p3. An unresolved name is stored as well, so the members after it keep their
    // index.
    for (int i = 1; i <= count; ++i)
    {
        bool internal = false;
        paramIds.push_back(static_cast<std::int32_t>(
            context.mParameterNameResolver("", Ground::ValueOf(*prefix) + std::to_string(i), internal)));
    }
    return std::make_unique<LinkedComponentParamDispatcher>(name, context.mGenerator, paramIds, signalMode,
                                                            absoluteLink);
}

// Gives the id bound at the index, negative when there is none. Only an index inside the bound
// range is logged here.
std::int32_t LinkedComponentParamDispatcher::MemberAt(int index) const
{
    const std::int32_t paramId = GetParamIdAt(index);
    // A family name that no parameter has is bound as -1, with no line of its own.
    if (paramId < 0 && index >= 0 && index < GetNbParameters())
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "LinkedComponentParamDispatcher ", GetListenerName(),
                                                  " : no parameter at index ", index);
    return paramId;
}

void LinkedComponentParamDispatcher::SetLinkStatus(int index, int status)
{
    // Other numbers, 2 among them, are dropped before the lookup, so they cause no log line
    // either.
    if (status != kUnlink && status != kLink && status != kMakeMaster)
        return;
    // A member without parameter is never linked nor master: its id would
    // reach the first member's controller.
    const std::int32_t paramId = MemberAt(index);
    if (paramId < 0)
        return;
    if (status == kUnlink)
        mLinked.erase(paramId);
    else if (status == kLink)
        mLinked.insert(paramId);
    else
    {
        mMaster = paramId;
        // The starting point for the first relative move: if the new master stands at 0.25 and
        // then reports 0.5, the linked members move by 0.25.
        mLastMasterValue = GetParameterController(paramId)->GetValue();
        // A master must not follow itself, or its own change would be applied to it a second time.
        // The former master is not linked in its place.
        mLinked.erase(paramId);
    }
}

void LinkedComponentParamDispatcher::DispatchParamChange(std::int32_t paramId, float value)
{
    // Reports for other parameters, the linked ones included, end here, so a follower's change is
    // not passed on.
    if (!mMaster.has_value() || paramId != *mMaster)
        return;
    const float delta = mLastMasterValue == -1.0f ? 0.0f : value - mLastMasterValue;
    // Stored before the writes: if one of them leads to another report of the same master value,
    // the relative delta is then 0 and nothing moves twice.
    mLastMasterValue = value;
    // A copy: the writes notify, and a connected status slot may change the set.
    const std::set<std::int32_t> linked = mLinked;
    for (const std::int32_t id : linked)
    {
        const float current = GetParameterController(id)->GetValue();
        // Normalised values stay within 0 to 1. If the master goes from 0.5 to 0.75, a relative
        // member at 0.875 would reach 1.125 and stops at 1. When the master returns to 0.5 that
        // member goes to 0.75, so the distance lost at the limit does not come back.
        const float target = std::clamp(mAbsoluteLink ? value : current + delta, 0.0f, 1.0f);
        // A member already at its target, such as one held at a limit, gets no write and no
        // signal.
        if (target == current)
            continue;
        // In signal mode the parameter is not written here; a connected receiver has to apply the
        // value.
        if (mSignalMode)
            mUpdateParam(id, target);
        else
            SetParamValue(id, target, true);
    }
}
} // namespace Quindel::JuceQuindelLib
