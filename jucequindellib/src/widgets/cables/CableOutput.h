#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The socket a patch cable leaves from: it names the value text of the cable
// parameters that stands for it and the colour of its cables. The cable
// manager finds it by name and listens to it.
class CableOutput : public DeclarativeUI::SmartComponent
{
public:
    CableOutput(const std::string& name, const std::string& outTarget);

    // The factory of "cableoutput"; a missing "out-target" fails the build.
    static std::unique_ptr<CableOutput> Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context);

    const std::string& GetOutTarget() const { return mOutTarget; }
    juce::Colour GetCableColour() const { return mCableColour; }
    void SetCableColour(juce::Colour colour) { mCableColour = colour; }

private:
    std::string mOutTarget;
    // Transparent until the description gives one.
    juce::Colour mCableColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CableOutput)
};
} // namespace Quindel::JuceQuindelLib
