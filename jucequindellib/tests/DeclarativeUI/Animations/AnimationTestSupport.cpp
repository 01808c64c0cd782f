/*
 * Provides the scene for the animation tests: a 200 x 100 root that components are added to, and a
 * recorder that turns signals into text lines.
 */
#include "AnimationTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

void SignalRecorder::Watch(Signals& source, const std::string& signal, int type)
{
    // One slot per signal name lets a recorder watch several signals. Types other than void are
    // recorded with their int value. The slots capture this, so the recorder must stay in place.
    const std::string slot = "Record" + signal;
    if (type == kSignalVoid)
        RegisterSlot(slot, type, Slot<void()>([this, signal] { mLines.push_back(signal); }));
    else
        RegisterSlot(
            slot, type,
            Slot<void(int)>([this, signal](int value) { mLines.push_back(signal + " " + std::to_string(value)); }));
    ASSERT_TRUE(SignalConnector(&source, this).Connect(signal, slot)) << signal;
}

AnimationEnvironment::AnimationEnvironment()
{
    mRoot.setBounds(0, 0, 200, 100);
    // The context points at a member, so the environment must outlive its users.
    mContext.mRoot = &mRoot;
}

SmartComponent& AnimationEnvironment::AddChild(const std::string& name, juce::Rectangle<int> bounds)
{
    auto* child = new SmartComponent(name);
    mRoot.addAndMakeVisible(child);
    child->setBounds(bounds);
    // The root takes over the raw pointer; the returned reference is valid until its children are
    // cleared.
    mRoot.AddSmartChild(child);
    return *child;
}

Button& AnimationEnvironment::AddButton(const std::string& name, juce::Rectangle<int> bounds)
{
    auto* button = new Button(name, true);
    mRoot.addAndMakeVisible(button);
    button->setBounds(bounds);
    mRoot.AddSmartChild(button);
    return *button;
}
} // namespace Quindel::JuceQuindelLib::Testing
