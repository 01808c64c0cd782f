#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "widgets/buttons/Button.h"

#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The mouse is over the component when the test says so.
template <typename Base>
class Hoverable : public Base
{
public:
    using Base::ApplyToggleAttribute;
    using Base::Base;
    bool IsHovered() override { return mHovered; }
    bool mHovered = false;
};
using TestButton = Hoverable<Button>;

// A mouse event at (x, y) on the component, from the main mouse source;
// rightButton: with the right button held.
juce::MouseEvent MakeMouseEvent(juce::Component& component, int x, int y, bool rightButton = false);

// Presses and releases inside (hovered) or outside the button.
template <typename Base>
void Press(Hoverable<Base>& button)
{
    button.mHovered = true;
    button.mouseDown(MakeMouseEvent(button, 1, 1));
}

template <typename Base>
void Release(Hoverable<Base>& button, bool inside)
{
    button.mHovered = inside;
    button.mouseUp(MakeMouseEvent(button, inside ? 1 : -50, 1));
}

// Writes the named signals of a component as "<signal> <argument>" lines.
class SignalJournal : public DeclarativeUI::Slots
{
public:
    // Joins the button's four state signals and "MouseUpVoid".
    void WatchButton(DeclarativeUI::SmartComponent& component);
    // Joins one (void), (int), (double) or (int, float) signal by name.
    void Watch(DeclarativeUI::SmartComponent& component, const std::string& signal, int type);

    std::vector<std::string> mLines;
};

// Writes the clicks, state changes and releases it hears as lines.
class ClickListener : public DeclarativeUI::ISmartComponentListener
{
public:
    ClickListener() : ISmartComponentListener("test") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("clicked");
    }
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent*) override { mLines.push_back("state"); }
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("up");
    }

    std::vector<std::string> mLines;
};

// A button read from the element's toggle attributes as the factory reads it.
std::unique_ptr<TestButton> MakeButton(const std::string& element, const DeclarativeUI::UIBuildContext& context,
                                       const std::string& name = "b");

// Calls a named slot of the component with the arguments.
template <typename... Args>
void CallSlot(DeclarativeUI::SmartComponent& component, const std::string& name, Args... args)
{
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(component.GetSlot(name, entry)) << name;
    boost::any_cast<DeclarativeUI::Slot<void(Args...)>>(entry.mHandle)(args...);
}

// Calls a named text slot of the component.
inline void CallTextSlot(DeclarativeUI::SmartComponent& component, const std::string& name, const std::string& text)
{
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(component.GetSlot(name, entry)) << name;
    boost::any_cast<DeclarativeUI::Slot<void(const std::string&)>>(entry.mHandle)(text);
}

// The look-and-feel environment with its fonts, and a build context.
class ButtonEnvironment
{
public:
    ButtonEnvironment();

    // A temporary resources-relative image path.
    std::string ImagePath(const std::string& relative) const { return mEnvironment.mTemp / relative; }

    LookAndFeelEnvironment mEnvironment;
    DeclarativeUI::UIBuildContext mContext;
};
} // namespace Quindel::JuceQuindelLib::Testing
