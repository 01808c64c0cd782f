/*
 * Checks the named slots through which signals operate a component. A driver object owns one
 * signal for each argument kind; a connector ties it by name to a slot, and emitting the signal
 * must then change the component. The tests cover the type codes of slots and signals, the effect
 * of slots on a plain component, and that slots call overrides in a subclass. The skin slot acts
 * on the shared image manager instead of the component alone, so its test has to reset that
 * singleton.
 */
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LookAndFeel/Images/QuindelImageManager.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// One signal of each kind the slots take.
class SlotDriver : public Signals
{
public:
    // The signals are registered by address, so a driver must stay where it is while connections
    // use it.
    SlotDriver()
    {
        RegisterSignal("Void", kSignalVoid, &mVoid);
        RegisterSignal("Int", kSignalInt, &mInt);
        RegisterSignal("Text", kSignalString, &mText);
    }

    Signal<void()> mVoid;
    Signal<void(int)> mInt;
    Signal<void(const std::string&)> mText;
};

// Records the overridable operations the slots must reach through the
// virtual table.
class OverridingComponent : public SmartComponent
{
public:
    OverridingComponent(Testing::Journal journal) : SmartComponent("target"), mJournal(std::move(journal)) {}

    // Recorded without calling the base, as are SetHeight and mouseDown below; only the call
    // itself matters to the test.
    void UpdateOnColorChanged() override { mJournal->push_back("UpdateOnColorChanged"); }
    void OpenComponent(const std::string& text) override
    {
        mJournal->push_back("OpenComponent '" + text + "'");
        // The base call is needed here and in CloseComponent: it changes the visibility on which
        // the next open-or-close decision depends.
        SmartComponent::OpenComponent(text);
    }
    void CloseComponent(const std::string& text) override
    {
        mJournal->push_back("CloseComponent '" + text + "'");
        SmartComponent::CloseComponent(text);
    }
    void SetHeight(int height) override { mJournal->push_back("SetHeight " + std::to_string(height)); }
    void mouseDown(const juce::MouseEvent& event) override
    {
        mJournal->push_back("mouseDown " + std::to_string(event.x) + "," + std::to_string(event.y) + " clicks " +
                            std::to_string(event.getNumberOfClicks()));
    }

private:
    Testing::Journal mJournal;
};

// The codes are written as plain numbers, so changing the value of a signal constant fails here
// even if the code still compiles. As the connections below show, 4 goes with text, 1 with an
// integer and 0 with no argument.
TEST(SmartComponentSlots, EachSlotHasItsTypeCode)
{
    SmartComponent component("c");
    const std::pair<const char*, int> slots[] = {{"SetSkin", 4},
                                                 {"UpdateOnColorChanged", 0},
                                                 {"SetText", 4},
                                                 {"SetTextColor", 4},
                                                 {"SetBackgroundColor", 4},
                                                 {"SetBorderColor", 4},
                                                 {"OpenComponent", 4},
                                                 {"CloseComponent", 4},
                                                 {"OpenComponentVoid", 0},
                                                 {"CloseComponentVoid", 0},
                                                 {"OpenOrCloseVoid", 0},
                                                 {"OpenOrClose", 1},
                                                 {"CloseOrOpen", 1},
                                                 {"SetHeight", 1},
                                                 {"SetWidth", 1},
                                                 {"SimulateMouseDown", 0},
                                                 {"SetEnabled", 1},
                                                 {"SetDisabled", 1}};
    for (const auto& [name, type] : slots)
    {
        // GetSlot reports an unknown name by returning false, so the type is read only after that
        // has been asserted.
        SignalSlotEntry entry;
        ASSERT_TRUE(component.GetSlot(name, entry)) << name;
        EXPECT_EQ(entry.mType, type) << name;
    }
    const std::pair<const char*, int> signals[] = {
        {"ComponentChanged", 4}, {"MouseDown", 4},     {"MouseDownVoid", 0}, {"MouseUpVoid", 0},      {"IsVisible", 0},
        {"IsNotVisible", 0},     {"HeightChanged", 1}, {"WidthChanged", 1},  {"ComponentDraggedY", 1}};
    for (const auto& [name, type] : signals)
    {
        // No listed signal has type -1, so a lookup that returns true without setting the type is
        // caught.
        int found = -1;
        ASSERT_TRUE(component.GetType(name, found)) << name;
        EXPECT_EQ(found, type) << name;
    }
}

TEST(SmartComponentSlots, SlotsDrivenThroughConnectionsChangeTheComponent)
{
    // One row of the table: the slot, the driver signal to connect, how to emit it, the state to
    // start from and the condition that must hold afterwards.
    struct Case
    {
        const char* slot;
        const char* signal;
        std::function<void(SlotDriver&)> emit;
        std::function<void(SmartComponent&)> prepare;
        std::function<bool(const SmartComponent&)> check;
    };
    // The value is captured by copy, as the returned function runs long after this call has ended.
    auto emitInt = [](int v) { return [v](SlotDriver& d) { d.mInt(v); }; };
    // Colour texts are eight hex digits with alpha first, so "80ff0000" must come back as
    // 0x80ff0000, a half-transparent red.
    auto emitText = [](std::string t) { return [t](SlotDriver& d) { d.mText(t); }; };
    auto emitVoid = [](SlotDriver& d) { d.mVoid(); };
    auto hidden = [](SmartComponent& c) { c.setVisible(false); };
    auto disabled = [](SmartComponent& c) { c.setEnabled(false); };
    auto nothing = [](SmartComponent&) {};
    // A new component is hidden, as every JUCE component; the builder shows it.
    auto shown = [](SmartComponent& c) { c.setVisible(true); };
    // Rows about visibility or the enabled state begin in the opposite state, so a slot that does
    // nothing fails. SetDisabled with -3 enables, so its test is not simply for non-zero.
    // OpenOrClose opens on 5 and closes on 0; CloseOrOpen is its mirror image and opens on 0.
    // OpenOrCloseVoid has no value to go by and toggles, hence one row for each starting state.
    const Case cases[] = {
        {"SetDisabled", "Int", emitInt(0), disabled, [](const SmartComponent& c) { return c.isEnabled(); }},
        {"SetDisabled", "Int", emitInt(1), nothing, [](const SmartComponent& c) { return !c.isEnabled(); }},
        {"SetDisabled", "Int", emitInt(-3), disabled, [](const SmartComponent& c) { return c.isEnabled(); }},
        {"SetEnabled", "Int", emitInt(0), nothing, [](const SmartComponent& c) { return !c.isEnabled(); }},
        {"SetEnabled", "Int", emitInt(2), disabled, [](const SmartComponent& c) { return c.isEnabled(); }},
        {"OpenOrCloseVoid", "Void", emitVoid, shown, [](const SmartComponent& c) { return !c.isVisible(); }},
        {"OpenOrCloseVoid", "Void", emitVoid, hidden, [](const SmartComponent& c) { return c.isVisible(); }},
        {"OpenOrClose", "Int", emitInt(0), shown, [](const SmartComponent& c) { return !c.isVisible(); }},
        {"OpenOrClose", "Int", emitInt(5), hidden, [](const SmartComponent& c) { return c.isVisible(); }},
        {"CloseOrOpen", "Int", emitInt(0), hidden, [](const SmartComponent& c) { return c.isVisible(); }},
        {"CloseOrOpen", "Int", emitInt(1), shown, [](const SmartComponent& c) { return !c.isVisible(); }},
        {"OpenComponentVoid", "Void", emitVoid, hidden, [](const SmartComponent& c) { return c.isVisible(); }},
        {"CloseComponentVoid", "Void", emitVoid, shown, [](const SmartComponent& c) { return !c.isVisible(); }},
        {"OpenComponent", "Text", emitText("x"), hidden, [](const SmartComponent& c) { return c.isVisible(); }},
        {"CloseComponent", "Text", emitText("x"), shown, [](const SmartComponent& c) { return !c.isVisible(); }},
        {"SetHeight", "Int", emitInt(33), nothing,
         [](const SmartComponent& c) { return c.getHeight() == 33 && c.getWidth() == 10; }},
        {"SetWidth", "Int", emitInt(44), nothing,
         [](const SmartComponent& c) { return c.getWidth() == 44 && c.getHeight() == 20; }},
        {"SetText", "Text", emitText("hello"), nothing, [](const SmartComponent& c) { return c.GetText() == "hello"; }},
        {"SetTextColor", "Text", emitText("ff112233"), nothing,
         [](const SmartComponent& c) { return c.GetTextColour().getARGB() == 0xff112233u; }},
        // A malformed colour text falls back to transparent white.
        {"SetTextColor", "Text", emitText("not a colour"), nothing,
         [](const SmartComponent& c) { return c.GetTextColour().getARGB() == 0x00ffffffu; }},
        {"SetBackgroundColor", "Text", emitText("80ff0000"), nothing,
         [](const SmartComponent& c) { return c.GetBackgroundColour().getARGB() == 0x80ff0000u; }},
        {"SetBorderColor", "Text", emitText("ff00ff00"), nothing,
         [](const SmartComponent& c) { return c.GetBorderColour().getARGB() == 0xff00ff00u; }},
        {"SetBorderColor", "Text", emitText("xyz"), nothing,
         [](const SmartComponent& c) { return c.GetBorderColour().getARGB() == 0x00ffffffu; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " from " + c.signal);
        SmartComponent target("target");
        // Width and height differ, and the size rows check both: SetHeight 33 must leave the width
        // at 10, SetWidth 44 the height at 20.
        target.setSize(10, 20);
        c.prepare(target);
        SlotDriver driver;
        // The connector is a temporary that is gone after this statement, yet the connection holds
        // for the emit below. The signal's owner is given first, then the slot's.
        ASSERT_TRUE(SignalConnector(&driver, &target).Connect(c.signal, c.slot));
        c.emit(driver);
        EXPECT_TRUE(c.check(target));
    }
}

// Several slots share one signal, and the journal shows that they run in the order in which they
// were connected.
TEST(SmartComponentSlots, SlotsReachOverridesThroughTheVirtualTable)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    OverridingComponent target(journal);
    // A new component is hidden; without this line OpenOrCloseVoid would open it instead of
    // closing it.
    target.setVisible(true);
    SlotDriver driver;
    SignalConnector connector(&driver, &target);
    ASSERT_TRUE(connector.Connect("Void", "UpdateOnColorChanged"));
    ASSERT_TRUE(connector.Connect("Void", "OpenOrCloseVoid"));
    ASSERT_TRUE(connector.Connect("Void", "SimulateMouseDown"));
    ASSERT_TRUE(connector.Connect("Int", "SetHeight"));
    ASSERT_TRUE(connector.Connect("Int", "OpenOrClose"));
    // The second slot finds the target visible and closes it with an empty text. The simulated
    // press still arrives although the target is now hidden, at 0,0 and with no clicks.
    driver.mVoid();
    // SetHeight runs first with 7, then OpenOrClose takes the same 7 as a request to open.
    driver.mInt(7);
    EXPECT_EQ(*journal, (std::vector<std::string>{"UpdateOnColorChanged", "CloseComponent ''", "mouseDown 0,0 clicks 0",
                                                  "SetHeight 7", "OpenComponent ''"}));
}

TEST(SmartComponentSlots, SetSkinSwitchesTheImageCache)
{
    SmartComponent target("target");
    SlotDriver driver;
    // A failed connection ends the test here, before the skin has been touched.
    ASSERT_TRUE(SignalConnector(&driver, &target).Connect("Text", "SetSkin"));
    driver.mText("dark");
    EXPECT_EQ(CSingleton<QuindelImageManager>::GetInstance()->GetSkin(), "dark");
    // Drops the manager together with its "dark" skin so that later tests start from the default.
    // The check above is an EXPECT, so this runs even if it fails.
    CSingleton<QuindelImageManager>::Kill();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
