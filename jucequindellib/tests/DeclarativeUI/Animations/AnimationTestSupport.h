#pragma once

#include "BoundButtonTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Layouts/AnimationClock.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Writes the named signals of any source as "<signal>" or "<signal> <int>".
class SignalRecorder : public DeclarativeUI::Slots
{
public:
    // A void or an int signal.
    void Watch(DeclarativeUI::Signals& source, const std::string& signal, int type);

    std::vector<std::string> mLines;
};

// Calls a named slot of a behaviour object with the arguments.
template <typename... Args>
void CallSlotOf(DeclarativeUI::Slots& slots, const std::string& name, Args... args)
{
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(slots.GetSlot(name, entry)) << name;
    boost::any_cast<DeclarativeUI::Slot<void(Args...)>>(entry.mHandle)(args...);
}

// A clock the test moves by hand, in 100-nanosecond units.
class ManualClock
{
public:
    AnimationClock Clock()
    {
        return [this] { return mNow; };
    }
    void AdvanceMilliseconds(std::int64_t milliseconds) { mNow += milliseconds * kTicksPerMillisecond; }

    std::int64_t mNow = 1000 * kTicksPerMillisecond;
};

// The parameter environment with a root of 200 x 100 holding registered,
// visible children.
class AnimationEnvironment : public ParameterEnvironment
{
public:
    AnimationEnvironment();

    // A plain child of the root at the bounds.
    DeclarativeUI::SmartComponent& AddChild(const std::string& name, juce::Rectangle<int> bounds);
    // A toggle button child of the root.
    Button& AddButton(const std::string& name, juce::Rectangle<int> bounds);
};
} // namespace Quindel::JuceQuindelLib::Testing
