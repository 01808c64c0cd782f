#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalType.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A component with one slot per signal type, "Record0" ... "Record8", that
// writes each call with its arguments ("Record3(2,0.5)"); description
// "connect" elements wire widgets' signals to it.
class ProbeComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit ProbeComponent(const std::string& name);

    // The slot name of a type.
    static std::string SlotFor(DeclarativeUI::SignalType type);
    // The calls, and emptied.
    std::vector<std::string> mCalls;

private:
    void Record(DeclarativeUI::SignalType type, const std::string& arguments);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProbeComponent)
};

// A "connect" element from the source's signal to the probe's slot of the type.
std::string ConnectToProbe(const std::string& source, const std::string& signal, DeclarativeUI::SignalType type,
                           const std::string& probe = "probe");
} // namespace Quindel::JuceQuindelLib::Testing
