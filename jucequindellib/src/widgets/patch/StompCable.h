#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A cable picture between two stomp slots; it only carries their numbers.
class StompCable : public DeclarativeUI::SmartComponent
{
public:
    StompCable(const std::string& name, int fromSlot, int toSlot);

    // The factory of "stomp-cable"; "from-slot" and "to-slot" are required.
    static std::unique_ptr<StompCable> Create(const Ground::XmlNode& node, const std::string& name,
                                              const DeclarativeUI::UIBuildContext& context);

    int GetFromSlot() const { return mFromSlot; }
    int GetToSlot() const { return mToSlot; }

private:
    int mFromSlot;
    int mToSlot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StompCable)
};
} // namespace Quindel::JuceQuindelLib
