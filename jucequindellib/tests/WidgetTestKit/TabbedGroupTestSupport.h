#pragma once

#include "BuilderTestSupport.h"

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

// Writes every int it is sent as "<slot> <value>".
class IntJournal : public DeclarativeUI::Slots
{
public:
    // Joins the group's int signal to a slot of that name here.
    void Watch(TabbedGroup& group, const std::string& signal);
    std::vector<std::string> mLines;
};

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

// A group element: the controllers t<i>/p<i> for each index given.
std::string GroupElement(const std::string& attributes, const std::vector<int>& pages, const std::string& extra = "",
                         const std::string& element = "tabbed_group");
} // namespace Quindel::JuceQuindelLib::Testing
