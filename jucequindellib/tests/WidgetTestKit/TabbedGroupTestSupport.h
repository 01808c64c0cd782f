#pragma once

#include "BuilderTestSupport.h"
#include "WidgetBuild.h"

#include "widgets/buttons/Button.h"
#include "widgets/groups/TabbedGroup.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A toggle button that takes every release as inside it.
class PointedToggle : public Button
{
public:
    explicit PointedToggle(const std::string& name) : Button(name, true) {}
    bool IsHovered() override { return true; }
};

// Presses and releases the button.
void Click(Button& button);

// Makes the element "toggle" build a PointedToggle.
void RegisterPointedToggle(DeclarativeUI::UIBuilder& builder);

// Writes every int it is sent as "<slot> <value>".
class IntJournal : public DeclarativeUI::Slots
{
public:
    // Joins the group's int signal to a slot of that name here.
    void Watch(TabbedGroup& group, const std::string& signal);
    std::vector<std::string> mLines;
};

// Sends one int to the slot it is connected to.
class IntSender : public DeclarativeUI::Signals
{
public:
    IntSender() { RegisterSignal("Send", DeclarativeUI::kSignalInt, &mSend); }
    DeclarativeUI::Signal<void(int)> mSend;
};

// Calls the group's slot without argument of that name; fails the test
// when there is none.
void CallVoidSlot(TabbedGroup& group, const std::string& slot);

// Builds tabbed groups with the real builder: "toggle" makes a PointedToggle;
// the components are toggles t1..t3 and labels p1..p3 (p1 inside the
// container "box", so that it can be deleted alone).
class TabbedGroupTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    TabbedGroupTest();

    // A fresh builder over the same root, for one more build.
    void NewBuilder();
    // Builds the standard components with the actions given.
    bool BuildGroup(const std::string& actions, const std::string& constants = "");
    TabbedGroup& Group(const std::string& title = "tabs") const;
    Button& Toggle(const std::string& name) const;
    // The names of p1..p<pages> that are visible, and of t1..t3 that are on.
    std::string Shown(int pages = 3) const;
    std::string On() const;
};

// Builds groups and behaviour objects over the recording model (a parameter
// named by its id), with "toggle" for PointedToggle.
class GroupKitTest : public WidgetBuildTest
{
protected:
    GroupKitTest();

    // A fresh builder over an emptied root and a cleared log, for one more build.
    void NewBuilder();
    // The behaviour object of that title as the type; throws otherwise.
    template <typename Object>
    Object& Action(const std::string& title) const
    {
        auto* object = dynamic_cast<Object*>(mBuilder->GetComponentListener(title));
        if (object == nullptr)
            throw std::runtime_error("no action " + title + " of the asked type");
        return *object;
    }
    // The names among those given whose components are visible, blank-separated.
    std::string Shown(const std::vector<std::string>& names) const;
    // The names among those given whose buttons are on, blank-separated.
    std::string On(const std::vector<std::string>& names) const;
};

// A group element: the controllers t<i>/p<i> for each index given.
std::string GroupElement(const std::string& attributes, const std::vector<int>& pages, const std::string& extra = "",
                         const std::string& element = "tabbed_group");
} // namespace Quindel::JuceQuindelLib::Testing
