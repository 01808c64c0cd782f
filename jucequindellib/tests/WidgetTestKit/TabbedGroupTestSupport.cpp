/*
 * Helpers for tests of tabbed groups: they write the descriptions as XML text, click toggles, call
 * slots, and report the outcome as short texts such as "t1 t3" that a test can compare in one
 * line. The element "toggle" is registered with a single builder, so both fixtures register it
 * again whenever they make a new one. A group's signals are observed through IntJournal, which
 * connects itself as the receiver.
 */
#include "TabbedGroupTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "MouseEvents.h"

#include <boost/any.hpp>

namespace Quindel::JuceQuindelLib::Testing
{
using DeclarativeUI::ElementFactoryInput;
using DeclarativeUI::SmartComponent;

void Click(Button& button)
{
    ClickAt(button, 1, 1);
}

void RegisterPointedToggle(DeclarativeUI::UIBuilder& builder)
{
    builder.GetElementRegistry().Register("toggle",
                                          {[](const ElementFactoryInput& input) -> std::unique_ptr<SmartComponent>
                                           { return std::make_unique<PointedToggle>(input.mTitle); },
                                           true});
}

void CallVoidSlot(TabbedGroup& group, const std::string& slot)
{
    DeclarativeUI::SignalSlotEntry entry;
    // A failed assertion leaves only this function; the calling test runs on, marked as failed.
    ASSERT_TRUE(group.GetSlot(slot, entry)) << slot;
    // The cast needs the exact signature: a slot that takes an int makes it throw
    // boost::bad_any_cast.
    boost::any_cast<DeclarativeUI::Slot<void()>>(entry.mHandle)();
}

void IntJournal::Watch(TabbedGroup& group, const std::string& signal)
{
    // The slot has to be registered before Connect can find it by name. It captures this journal's
    // address, so the journal must stay in place while connected. A signal "Changed" that sends 2
    // adds the line "Changed 2".
    RegisterSlot(signal, DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this, signal](int value)
                                                { mLines.push_back(signal + " " + std::to_string(value)); }));
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&group, this).Connect(signal, signal));
}

TabbedGroupTest::TabbedGroupTest()
{
    NewBuilder();
}

void TabbedGroupTest::NewBuilder()
{
    mLog->mLines.clear();
    // The new builder is complete before the assignment destroys the old one, and the root is not
    // cleared here; GroupKitTest's version does both the other way.
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    RegisterPointedToggle(*mBuilder);
}

// The components come out as t1, box with p1 inside, t2, p2, t3, p3. The constants go ahead of the
// actions element, so they must be whole elements themselves.
bool TabbedGroupTest::BuildGroup(const std::string& actions, const std::string& constants)
{
    std::string components;
    for (int index = 1; index <= 3; ++index)
    {
        const std::string number = std::to_string(index);
        components += "<toggle title=\"t" + number + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
        const std::string page = "<label title=\"p" + number + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
        components +=
            index == 1 ? "<smartcomponent title=\"box\" x=\"0\" y=\"0\" w=\"20\" h=\"20\">" + page + "</smartcomponent>"
                       : page;
    }
    return Build(DeclarativeUI::Testing::Description(components, constants + "<actions>" + actions + "</actions>"));
}

TabbedGroup& TabbedGroupTest::Group(const std::string& title) const
{
    auto* group = dynamic_cast<TabbedGroup*>(mBuilder->GetComponentListener(title));
    EXPECT_NE(group, nullptr) << title;
    return *group;
}

Button& TabbedGroupTest::Toggle(const std::string& name) const
{
    // A cast to a reference throws std::bad_cast when the component is not a Button.
    return dynamic_cast<Button&>(*mBuilder->GetComponent(name));
}

std::string TabbedGroupTest::Shown(int pages) const
{
    std::string shown;
    for (int page = 1; page <= pages; ++page)
        if (const std::string name = "p" + std::to_string(page); mBuilder->GetComponent(name)->isVisible())
            shown += (shown.empty() ? "" : " ") + name;
    return shown;
}

std::string TabbedGroupTest::On() const
{
    std::string on;
    for (const char* name : {"t1", "t2", "t3"})
        if (Toggle(name).GetToggleState())
            on += std::string(on.empty() ? "" : " ") + name;
    return on;
}

// The base constructor has already made the builder, so only the toggle element is left to add.
GroupKitTest::GroupKitTest()
{
    RegisterPointedToggle(*mBuilder);
}

void GroupKitTest::NewBuilder()
{
    mWidgets.mEnvironment.mLog.mLines.clear();
    // The old builder goes first, then the root's children, and only then is the next builder made
    // over the empty root. The model is left alone: its declared parameters, values and journal
    // carry over to the next build.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
    RegisterPointedToggle(*mBuilder);
}

std::string GroupKitTest::Shown(const std::vector<std::string>& names) const
{
    std::string shown;
    for (const std::string& name : names)
        if (Component(name)->isVisible())
            shown += (shown.empty() ? "" : " ") + name;
    return shown;
}

std::string GroupKitTest::On(const std::vector<std::string>& names) const
{
    std::string on;
    // Get throws for a name that is missing or not a Button, so a misspelt name is not taken for a
    // button that is off.
    for (const std::string& name : names)
        if (Get<Button>(name).GetToggleState())
            on += (on.empty() ? "" : " ") + name;
    return on;
}

// The title is fixed to "tabs", the default that TabbedGroupTest::Group looks up. Pages 1 and 3
// give two controllers, t1 with p1 and t3 with p3; extra follows them inside the element, and both
// it and the attributes are inserted as they are, without escaping.
std::string GroupElement(const std::string& attributes, const std::vector<int>& pages, const std::string& extra,
                         const std::string& element)
{
    std::string text = "<" + element + " title=\"tabs\" " + attributes + ">";
    for (const int page : pages)
    {
        const std::string number = std::to_string(page);
        text += "<controller control=\"t" + number + "\" component=\"p" + number + "\"/>";
    }
    return text + extra + "</" + element + ">";
}
} // namespace Quindel::JuceQuindelLib::Testing
