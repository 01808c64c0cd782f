#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A row of stomp-box slots, one parameter each, choosing which of the
// slot's effect children ("Effect..." ending in the slot's digit) is shown.
// No two slots hold the same value: taking another slot's value gives that
// slot the previous value of this one.
class Stomps : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    Stomps(const std::string& name, IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
           int nbEffects);

    // The factory of "stomps".
    static std::unique_ptr<Stomps> Create(const Ground::XmlNode& node, const std::string& name,
                                          const DeclarativeUI::UIBuildContext& context);

    // The effect children of slot 1 .. nbEffects, in child order.
    const std::vector<DeclarativeUI::SmartComponent*>& GetSlot(int slot) const;

    // Throws the run-time's stoi exception for an "Effect" child whose name
    // does not end in a digit.
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    void SwapOnConflict(std::int32_t paramId);
    // Shows in each slot the child its parameter's step names.
    void Refresh();

    std::vector<std::vector<DeclarativeUI::SmartComponent*>> mSlots;
    int mNbEffects;
    std::vector<std::int32_t> mParamIds;
    std::map<std::int32_t, float> mLastValues;
    bool mInitialised = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Stomps)
};
} // namespace Quindel::JuceQuindelLib
