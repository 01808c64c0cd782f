#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalSlotEntry.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Fans one incoming call out to the slots of named targets (components, or
// actions declared before it): to the target an index argument chooses, to
// the one target with a generated index, or to every target. The mode
// ("slot_transfered") fixes the slots it registers and the slot type every
// target must have. The targets' slot functions are copied once at build;
// nothing else of the targets is kept.
class SignalDispatcher : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::Slots
{
public:
    struct Target
    {
        // Not owned.
        DeclarativeUI::Slots* mSlots = nullptr;
        std::string mComponentName;
        // The name until BuildSlots copies the target's registered entry.
        DeclarativeUI::SignalSlotEntry mSlot;
    };

    SignalDispatcher(const std::string& name, const std::string& mode, std::uint32_t generatedSlots);

    // The factory of "signal_dispatcher". Throws CException on a malformed
    // element, an unknown target or slot, or a slot of the wrong type.
    static std::unique_ptr<SignalDispatcher> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    void AddTarget(DeclarativeUI::Slots* slots, const std::string& componentName, const std::string& slotName);
    // Checks the targets against the mode and registers the mode's slots.
    void BuildSlots();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

    const std::vector<Target>& GetTargets() const { return mTargets; }

private:
    template <typename Sig, typename... Args>
    void CallAt(int index, const Args&... args) const;
    template <typename Sig, typename... Args>
    void CallFirst(const Args&... args) const;
    template <typename Sig, typename... Args>
    void CallAll(const Args&... args) const;
    void CheckTargets(std::int32_t type, const char* checkText);
    void RegisterGeneratedSlots(bool withText);

    std::string mMode;
    std::uint32_t mGeneratedSlots;
    std::vector<Target> mTargets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SignalDispatcher)
};
} // namespace Quindel::JuceQuindelLib
