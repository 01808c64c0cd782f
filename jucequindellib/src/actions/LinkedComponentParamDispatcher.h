#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Binds the family of parameters prefix1 ... prefixN. One member is the
// master and a changing set of members follows it: when the master's change
// is reported, each linked member moves by the same amount (relative link)
// or takes the same value (absolute link), written directly or, in signal
// mode, emitted as "lcpd_updateparam" (id, value) for whatever is connected.
// Driven only through its slots "LinkedComponentParamDispatcherStatus"
// (index, status) and "lcpdParamChanged" (id, value).
class LinkedComponentParamDispatcher : public DeclarativeUI::ISmartComponentListener,
                                       public DeclarativeUI::IViewControlled,
                                       public DeclarativeUI::Signals,
                                       public DeclarativeUI::Slots
{
public:
    // Status values of the status slot.
    static constexpr int kUnlink = 0;
    static constexpr int kLink = 1;
    static constexpr int kMakeMaster = 3;

    LinkedComponentParamDispatcher(const std::string& name, IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds, bool signalMode, bool absoluteLink);
    ~LinkedComponentParamDispatcher() override;

    // The factory of "linkedcompparamdispatcher". Throws CException for a
    // missing "param_prefix" or "params_count".
    static std::unique_ptr<LinkedComponentParamDispatcher> Create(const Ground::XmlNode& node, const std::string& name,
                                                                  const DeclarativeUI::UIBuildContext& context);

    // Unlinks, links or makes master the member at index (binding order).
    void SetLinkStatus(int index, int status);
    // Moves the linked members after a change of the master.
    void DispatchParamChange(std::int32_t paramId, float value);

    void OnParameterChanged(std::int32_t) override {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

    std::optional<std::int32_t> GetMaster() const { return mMaster; }
    const std::set<std::int32_t>& GetLinkedIds() const { return mLinked; }

private:
    std::int32_t MemberAt(int index) const;

    // Unset until a member is made master: no id, -1 included, matches it.
    std::optional<std::int32_t> mMaster;
    std::set<std::int32_t> mLinked;
    // -1: no value yet.
    float mLastMasterValue = -1.0f;
    bool mSignalMode;
    bool mAbsoluteLink;
    DeclarativeUI::Signal<void(int, float)> mUpdateParam;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinkedComponentParamDispatcher)
};
} // namespace Quindel::JuceQuindelLib
