/*
 * Tests a selector that carries a press on one child of a row over to its neighbours: buttons take
 * on the state the first press produced, sliders take the drag over one after another. Small
 * helpers assemble the markup, the fixture builds it, and Gesture plays the mouse. Its events all
 * go to the pressed component in that component's coordinates, so the selector itself has to find
 * what lies under the pointer. The outcome is read from the model's journal, which is cleared
 * after the build, and from the log.
 */
#include "TabbedGroupTestSupport.h"

#include "LogLines.h"
#include "MouseEvents.h"
#include "widgets/groups/ClickAndDragSelector.h"
#include "widgets/sliders/Slider.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::LoggedMessages;

// The title is also the name by which Get and the selector's children entries find the control.
// The attributes are inserted as they are, so they have to be valid markup.
std::string Control(const std::string& element, const std::string& title, int x, int y, int width, int height,
                    const std::string& attributes)
{
    return "<" + element + " title=\"" + title + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" w=\"" + std::to_string(width) + "\" h=\"" + std::to_string(height) + "\" " + attributes + "/>";
}

// "row" is the parent-name SelectorOver refers to. At position 0, 0 its coordinates are simply the
// sums of a child's position and the pointer's.
std::string Row(const std::string& children)
{
    return "<label title=\"row\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + children + "</label>";
}

std::string SelectorOver(const std::vector<std::string>& children)
{
    std::string text = "<click_and_drag_selector title=\"sel\" parent-name=\"row\">";
    for (const std::string& child : children)
        text += "<children component=\"" + child + "\"/>";
    return text + "</click_and_drag_selector>";
}

// A gesture on the pressed component: events relative to it, as JUCE sends them.
class Gesture
{
public:
    // Constructing a gesture already presses. The position is kept because each later event has to
    // report the same press point, and the component has to live until the release.
    Gesture(juce::Component& pressed, float x, float y) : mPressed(pressed), mDown(x, y)
    {
        mPressed.mouseDown(MouseEventMaker(mPressed, x, y));
    }

    void DragTo(float x, float y) { mPressed.mouseDrag(MouseEventMaker(mPressed, x, y).DownAt(mDown.x, mDown.y)); }
    void ReleaseAt(float x, float y) { mPressed.mouseUp(MouseEventMaker(mPressed, x, y).DownAt(mDown.x, mDown.y)); }

private:
    juce::Component& mPressed;
    juce::Point<float> mDown;
};

class ClickAndDragSelectorTest : public GroupKitTest
{
protected:
    ClickAndDragSelectorTest() { mRoot.setVisible(true); }

    ClickAndDragSelector& Selector() const { return Action<ClickAndDragSelector>("sel"); }
    std::vector<std::string> Logged(const std::string& level) const
    {
        return LoggedMessages(mWidgets.mEnvironment.mLog, "gui", level);
    }
    // The selector's own lines of that level.
    std::vector<std::string> SelectorLines(const std::string& level) const
    {
        std::vector<std::string> lines = Logged(level);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line)
                                   { return line.find("on the ClickAndDragSelector") == std::string::npos; }),
                    lines.end());
        return lines;
    }
    // The edits, writes and presses of the model, without the values.
    std::vector<std::string> Brackets()
    {
        std::vector<std::string> calls;
        // Only begins and ends of edits are collected. The journal is emptied afterwards, so a
        // second call starts anew and the values have to be read from the model.
        for (const ParameterCall& call : mModel.mCalls)
            if (call.mKind == ParameterCall::Kind::BeginEdit || call.mKind == ParameterCall::Kind::EndEdit)
                calls.push_back(call.Text());
        mModel.ClearJournal();
        return calls;
    }
};

// Buttons b1 .. b3 and the bound b4 (parameter 3) in a row, 20 x 20 every 30 pixels.
std::string Buttons(const std::string& firstAttributes = "istrigonmousedown=\"1\"")
{
    // The argument replaces the attributes of b1 alone. An empty one leaves b1 without
    // istrigonmousedown, the button a selector refuses.
    const std::string look = " bg-color=\"FF404040\"";
    return Row(Control("button", "b1", 0, 0, 20, 20, firstAttributes + look) +
               Control("button", "b2", 30, 0, 20, 20, "istrigonmousedown=\"1\"" + look) +
               Control("button", "b3", 60, 0, 20, 20, "istrigonmousedown=\"1\"" + look) +
               Control("buttoncontrolled", "b4", 90, 0, 20, 20, "param=\"3\" istrigonmousedown=\"1\"" + look));
}

// Vertical faders f1 .. f4 (parameters 11 .. 14) every 30 pixels from x = 20, a knob k.
std::string Faders()
{
    // The faders start at x 20, 50, 80 and 110 and are 100 high, so a pointer at height y stands
    // for the value 1 - y / 100.
    std::string faders;
    for (int index = 1; index <= 4; ++index)
        faders += Control("fader", "f" + std::to_string(index), 20 + 30 * (index - 1), 0, 20, 100,
                          "param=\"" + std::to_string(10 + index) + "\" style=\"kVerticalFader\"");
    return Row(faders + Control("knob", "k", 150, 0, 30, 30, "param=\"20\""));
}

TEST_F(ClickAndDragSelectorTest, ThePressStateIsSweptOverTheButtonsAndBackChangesNothing)
{
    ASSERT_TRUE(Build(Buttons(), SelectorOver({"b1", "b2", "b3", "b4"}))) << ErrorMessage();
    mModel.ClearJournal();
    Gesture gesture(Get<Button>("b1"), 5, 5);
    EXPECT_FLOAT_EQ(Selector().GetValue(), 1.0f);
    // b1 lies at x 0, so the positions are also those of the row: 35 is over b2, 65 over b3 and 95
    // over b4. The way back crosses buttons that already have the state.
    for (const float x : {35.0f, 65.0f, 95.0f, 65.0f, 35.0f, 5.0f})
        gesture.DragTo(x, 5);
    gesture.ReleaseAt(5, 5);
    EXPECT_EQ(On({"b1", "b2", "b3", "b4"}), "b1 b2 b3 b4");
    // One edit for b4 although the pointer may pass it again: a button that has the state is not
    // written a second time.
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 3", "set 3 1 notify", "end 3"}));
    EXPECT_EQ(SelectorLines("error"), std::vector<std::string>{"Click on button b1 on the ClickAndDragSelector : 1"});
    EXPECT_EQ(SelectorLines("info"),
              (std::vector<std::string>{"Drag on button b1->b2 on the ClickAndDragSelector : 1",
                                        "Drag on button b1->b3 on the ClickAndDragSelector : 1",
                                        "Drag on button b1->b4 on the ClickAndDragSelector : 1"}));

    // A press that switches b3 off sweeps off.
    Gesture off(Get<Button>("b3"), 5, 5);
    // b3 starts at 60, so -25 is 35 in the row, which is b2. Both go off, while b1 and b4 were not
    // touched and stay on.
    off.DragTo(-25, 5);
    off.ReleaseAt(-25, 5);
    EXPECT_EQ(On({"b1", "b2", "b3", "b4"}), "b1 b4");
}

TEST_F(ClickAndDragSelectorTest, AFaderRowSweptTakesThePressHeightWithOneEditPerFader)
{
    ASSERT_TRUE(Build(Faders(), SelectorOver({"f1", "f2", "f3", "f4"}))) << ErrorMessage();
    auto& f1 = Get<Slider>("f1");
    mModel.ClearJournal();
    Gesture gesture(f1, 10, 25);
    // 20 + 40 = 60 is inside f2. From here f1 still receives the mouse events but must no longer
    // follow them, so its own drag is suspended.
    gesture.DragTo(40, 25);
    EXPECT_TRUE(Selector().IsSweeping());
    EXPECT_TRUE(f1.IsDragSuspended());
    EXPECT_FALSE(f1.IsGestureOwner());
    gesture.DragTo(45, 30);
    gesture.DragTo(70, 25);
    // Far below the row the probe keeps the press height and finds f4.
    gesture.DragTo(100, 300);
    gesture.ReleaseAt(100, 300);
    EXPECT_FLOAT_EQ(mModel.Value(12), 0.7f) << "the last height over f2";
    EXPECT_FLOAT_EQ(mModel.Value(13), 0.75f);
    EXPECT_FLOAT_EQ(mModel.Value(14), 0.0f) << "the pointer's own height, far below";
    // The edit of the pressed f1 stays open for the whole sweep. Each swept fader closes its edit
    // before the next one opens, and the release ends f1 first and the last fader after it.
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"begin 11", "begin 12", "end 12", "begin 13", "end 13", "begin 14",
                                                    "end 11", "end 14"}));
    EXPECT_FALSE(Selector().IsSweeping());
    // -1 is the value without a gesture, distinct from a press state.
    EXPECT_FLOAT_EQ(Selector().GetValue(), -1.0f);
    EXPECT_TRUE(f1.IsGestureOwner());
}

// After a sweep every slider it reached is as before: a press on its cursor
// keeps the value, and a drag moves it.
TEST_F(ClickAndDragSelectorTest, TheSweptSlidersGetTheirOwnPressAndDragBack)
{
    struct Case
    {
        const char* mName;
        const char* mTarget;
        bool mChild;
        int mDragsOver;
    };
    const Case cases[] = {
        {"child fader swept once", "fader", true, 1},  {"child fader swept twice", "fader", true, 2},
        {"other fader swept once", "fader", false, 1}, {"other fader swept twice", "fader", false, 2},
        {"child knob swept once", "knob", true, 1},    {"child knob swept twice", "knob", true, 2},
        {"other knob swept once", "knob", false, 1},   {"other knob swept twice", "knob", false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Every case builds the same names again, so it needs a builder of its own.
        NewBuilder();
        // f1 pressed, the target t (parameter 12) beside it, f3 after it.
        const std::string fader = "style=\"kVerticalFader\" fader-cursor-size=\"20\"";
        ASSERT_TRUE(Build(
            Row(Control("fader", "f1", 20, 0, 20, 100, "param=\"11\" " + fader) +
                Control(c.mTarget, "t", 50, 0, 20, 100,
                        "param=\"12\" " + (std::string(c.mTarget) == "fader" ? fader : "")) +
                Control("fader", "f3", 80, 0, 20, 100, "param=\"13\" " + fader)),
            SelectorOver(c.mChild ? std::vector<std::string>{"f1", "t", "f3"} : std::vector<std::string>{"f1", "f3"})))
            << ErrorMessage();
        auto& f1 = Get<Slider>("f1");
        auto& target = Get<Slider>("t");
        mModel.WriteFromOutside(12, 0.5f);
        Gesture sweep(f1, 10, 70);
        for (int drag = 0; drag < c.mDragsOver; ++drag)
            sweep.DragTo(static_cast<float>(40 + 5 * drag), 70);
        sweep.DragTo(70, 70);
        sweep.ReleaseAt(70, 70);
        const bool jumps = std::string(c.mTarget) == "fader";
        // Height 70 stands for 0.3 on a fader. A knob keeps the 0.5 written before the sweep, as
        // it has no height to jump to.
        const float swept = jumps ? 0.3f : 0.5f;
        EXPECT_NEAR(mModel.Value(12), swept, 1e-5f) << "a fader takes the pointer's height, a knob does not";
        for (const Slider* slider : {&f1, &target})
        {
            // The sweep must leave neither slider suspended, nor one that jumps when pressed on
            // its cursor.
            EXPECT_FALSE(slider->IsDragSuspended()) << slider->getName();
            EXPECT_TRUE(slider->IsPressOnCursorDoesNotJump()) << slider->getName();
        }

        // Height 75 is 5 pixels from the cursor's place at 70 and within its size of 20. A press
        // that jumped would give 0.25 and not 0.3.
        Gesture press(target, 10, 75);
        press.ReleaseAt(10, 75);
        EXPECT_NEAR(mModel.Value(12), swept, 1e-5f) << "a plain press on the cursor keeps the value";
        Gesture drag(target, 10, 75);
        drag.DragTo(10, 25);
        drag.ReleaseAt(10, 25);
        EXPECT_GT(mModel.Value(12), swept + 0.1f) << "a 50 pixel drag moves it";
    }
}

TEST_F(ClickAndDragSelectorTest, AKnobFindsNoSliderThroughTheProbe)
{
    ASSERT_TRUE(Build(Faders(), SelectorOver({"k"}))) << ErrorMessage();
    mModel.ClearJournal();
    Gesture gesture(Get<Slider>("k"), 5, 5);
    // This is (160, 80) in the row: below the knob, which ends at 30, and right of the last fader,
    // which ends at 130. The knob goes on with its own drag and its own single edit.
    gesture.DragTo(10, 80);
    EXPECT_FALSE(Selector().IsSweeping());
    gesture.ReleaseAt(10, 80);
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"begin 20", "end 20"}));
}

TEST_F(ClickAndDragSelectorTest, AReleaseOutsideEveryChildEndsTheGesture)
{
    ASSERT_TRUE(Build(Faders(), SelectorOver({"f1", "f2"}))) << ErrorMessage();
    mModel.ClearJournal();
    Gesture gesture(Get<Slider>("f1"), 10, 25);
    gesture.DragTo(40, 25);
    // Far outside the row of 200 x 100. The release still arrives because JUCE sends it to the
    // pressed component, and it has to close both open edits.
    gesture.ReleaseAt(400, 400);
    EXPECT_FALSE(Selector().IsSweeping());
    EXPECT_FLOAT_EQ(Selector().GetValue(), -1.0f);
    EXPECT_TRUE(Get<Slider>("f1").IsGestureOwner());
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"begin 11", "begin 12", "end 11", "end 12"}));
}

TEST_F(ClickAndDragSelectorTest, ADisabledSliderIsPassedOver)
{
    ASSERT_TRUE(Build(Faders(), SelectorOver({"f1", "f2", "f3"}))) << ErrorMessage();
    Get<Slider>("f2").setEnabled(false);
    mModel.ClearJournal();
    Gesture gesture(Get<Slider>("f1"), 10, 25);
    // The pointer is over the disabled f2, so no sweep begins and no edit is opened for parameter
    // 12. The next drag reaches f3, which starts it.
    gesture.DragTo(40, 25);
    EXPECT_FALSE(Selector().IsSweeping());
    gesture.DragTo(70, 25);
    gesture.ReleaseAt(70, 25);
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"begin 11", "begin 13", "end 11", "end 13"}));
}

TEST_F(ClickAndDragSelectorTest, MalformedSelectorsFailWithTheirTexts)
{
    struct Case
    {
        std::string mSelector;
        std::string mError;
    };
    const std::vector<Case> cases = {
        {"<click_and_drag_selector title=\"sel\"/>", "Attribute (parent-name) required not defined"},
        {"<click_and_drag_selector title=\"sel\" parent-name=\"nowhere\"/>",
         "Parentcomponent nowhere not found for ClickAndDragSelector sel"},
        {SelectorOver({"b2", "nowhere"}), "Child component nowhere not found for ClickAndDragSelector sel"},
        {"<click_and_drag_selector title=\"sel\" parent-name=\"row\"><children/></click_and_drag_selector>",
         "Attribute (component) required not defined"},
        {SelectorOver({"b2", "b1"}), "Button b1 should be trigonmousedown to be used on ClickAndDragSelector"},
    };
    for (const Case& row : cases)
    {
        NewBuilder();
        // b1 does not trigger on mouse down here. The last case lists b2 first, so the selector
        // has already taken one child when b1 makes it fail.
        EXPECT_FALSE(Build(Buttons(""), row.mSelector)) << row.mSelector;
        EXPECT_EQ(ErrorMessage(), row.mError) << row.mSelector;
        EXPECT_EQ(mBuilder->GetComponentListener("sel"), nullptr);
    }
    // The refused selector let go of the child it had already taken.
    Click(Get<Button>("b2"));
}

TEST_F(ClickAndDragSelectorTest, ChildrenComeFromTheArrayExpansion)
{
    ASSERT_TRUE(Build(Buttons(),
                      "<click_and_drag_selector title=\"sel\" parent-name=\"row\">"
                      "<replace src=\"I\" from=\"1\" to=\"3\"/><children component=\"bI\"/>"
                      "</click_and_drag_selector>",
                      "<constants><string name=\"I\" value=\"0\"/></constants>"))
        << ErrorMessage();
    EXPECT_EQ(Selector().GetChildren().size(), 3u);
}

TEST_F(ClickAndDragSelectorTest, AChildDeletedLeavesNoListenerAndADragAfterwardsDoesNothing)
{
    ASSERT_TRUE(
        Build(Row("<label title=\"holder\" x=\"0\" y=\"0\" w=\"25\" h=\"25\">" +
                  Control("button", "b1", 0, 0, 20, 20, "istrigonmousedown=\"1\" bg-color=\"FF404040\"") + "</label>" +
                  Control("button", "b2", 30, 0, 20, 20, "istrigonmousedown=\"1\" bg-color=\"FF404040\"")),
              SelectorOver({"b1", "b2"})))
        << ErrorMessage();
    ClickAndDragSelector& selector = Selector();
    // Deletes b1 only; its holder, the row and b2 remain. The loss of a single child makes the
    // selector give up its parent and all its children.
    Component("holder")->ClearSmartChildren();
    EXPECT_EQ(selector.GetParent(), nullptr);
    EXPECT_TRUE(selector.GetChildren().empty());
    auto& b2 = Get<Button>("b2");
    // Called directly, as b2 no longer reports to the selector. Without a parent or children the
    // handler has to return without effect.
    selector.onSmartComponentMouseDrag(&b2, MouseAt(b2, 5, 5));
    Gesture gesture(b2, 5, 5);
    // 30 - 25 = 5 in the row, the place where b1 used to be.
    gesture.DragTo(-25, 5);
    EXPECT_FLOAT_EQ(selector.GetValue(), -1.0f) << "no longer listening";
    // The builder goes while the button is still pressed. The release must then reach b2 without
    // anything calling back into the selector.
    mBuilder.reset();
    gesture.ReleaseAt(5, 5);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
