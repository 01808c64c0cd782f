// The list item: its companions, its inline editor, its drag and the
// grouped enter and exit, driven through a real window's peer.
#include "FilterListSupport.h"
#include "WidgetEnvironment.h"

#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/MouseEnterGroup.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A window whose content is a drag container holding the component.
class TestWindow
{
public:
    // Being both a component and a drag container, the content is the ancestor that a dragged
    // child finds when it looks upwards for a container to start its drag in.
    class Content : public juce::Component, public juce::DragAndDropContainer
    {
    };

    explicit TestWindow(juce::Component& component)
        : mWindow("items", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        // The size has to be set before the content is handed over, because the true passed to
        // setContentNonOwned makes the window fit itself to the content's current size.
        mContent.setSize(400, 200);
        mContent.addAndMakeVisible(component);
        mWindow.setUsingNativeTitleBar(false);
        mWindow.setContentNonOwned(&mContent, true);
        mWindow.setVisible(true);
    }
    // The window does not own the content, so it is only detached here, while both members are
    // still alive.
    ~TestWindow() { mWindow.clearContentComponent(); }

    // Moves the display's pointer to a point of the component (buttons act
    // only while it is over them) and sends the event through the peer, with
    // the modifiers held.
    void Mouse(juce::Component& target, juce::Point<int> local, juce::ModifierKeys modifiers = {})
    {
        // The peer exists only while the window is on the desktop. The assertion returns from this
        // helper alone, so after a failure the calling test still runs on.
        juce::ComponentPeer* peer = mWindow.getPeer();
        ASSERT_NE(peer, nullptr);
        const juce::Point<int> global = target.localPointToGlobal(local);
        juce::Desktop::setMousePosition(global);
        // The peer takes positions relative to itself, not to the target or the screen, hence the
        // way through global coordinates.
        const auto onPeer = peer->globalToLocal(global.toFloat());
        // Each event is stamped 20 ms after the one before, so the times always rise and do not
        // depend on how fast the test runs.
        mTime += 20;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, onPeer, modifiers,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               mTime);
    }
    // Lets the asynchronous updates of the message loop run.
    static void Settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }

    // Declared before the window so that it is destroyed after it. Tests likewise declare their
    // item before the TestWindow, and the item outlives the parent it was added to.
    Content mContent;
    juce::DocumentWindow mWindow;
    juce::int64 mTime = juce::Time::currentTimeMillis();
};

// Counts the group's reports.
class CountingGroup : public juce::Component, public MouseEnterGroup
{
public:
    // Component is the first base and so is already constructed when the cast passes it on to
    // MouseEnterGroup.
    CountingGroup() : MouseEnterGroup(static_cast<juce::Component&>(*this))
    {
        setSize(100, 100);
        // The child covers 20 to 60 in both directions, so the points (5, 5) and (80, 80) used
        // below hit the group itself and not the child.
        mChild.setBounds(20, 20, 40, 40);
        addAndMakeVisible(mChild);
    }
    void MouseEnteredGroup(const juce::MouseEvent& event) override
    {
        ++mEntered;
        mLastPosition = event.getPosition();
    }
    void MouseExitedGroup(const juce::MouseEvent&) override { ++mExited; }

    juce::Component mChild;
    int mEntered = 0;
    int mExited = 0;
    juce::Point<int> mLastPosition;
};

// The environment is a member, so it is set up before a test's body creates its components and is
// torn down after they are gone.
class EditableButtonTest : public ::testing::Test
{
protected:
    WidgetEnvironment mEnvironment;
};

// Both companions are squares placed from the right edge. For an item of 200 x 40 the size is 30
// and the margin (40 - 30) / 2 = 5, so delete starts at 200 - 30 - 5 = 165 and edit at 165 - 30 -
// 5 = 130.
TEST_F(EditableButtonTest, CompanionsSitAtTheRightEdge)
{
    EditableButton item("Playlists filters button 0", false);
    item.setSize(200, 40);
    EXPECT_EQ(item.GetDeleteButton(), nullptr);
    EXPECT_EQ(item.GetEditButton(), nullptr);
    Button& remove = item.CreateDeleteButton();
    Button& edit = item.CreateEditButton();
    // A second call hands back the existing button, so callers may ask again without adding a
    // duplicate child.
    EXPECT_EQ(&item.CreateDeleteButton(), &remove) << "made once";
    EXPECT_EQ(remove.getName().toStdString(), "Playlists filters button 0 delete");
    EXPECT_EQ(edit.getName().toStdString(), "Playlists filters button 0 edit");
    EXPECT_EQ(remove.getBounds(), juce::Rectangle<int>(165, 5, 30, 30));
    EXPECT_EQ(edit.getBounds(), juce::Rectangle<int>(130, 5, 30, 30));
    EXPECT_FALSE(remove.isVisible());
    EXPECT_EQ(remove.GetIcon().mIconText, EditableButton::kDeleteGlyph);
    EXPECT_EQ(edit.GetIcon().mIconText, EditableButton::kEditGlyph);
    // The constants hold the UTF-8 bytes of one code point each, which is what toStdString gives
    // for a one-character string.
    EXPECT_EQ(EditableButton::kDeleteGlyph, juce::String::charToString(0xE905).toStdString());
    EXPECT_EQ(EditableButton::kEditGlyph, juce::String::charToString(0xE907).toStdString());
    EXPECT_FALSE(remove.isOpaque());
    // Resizing the item lays its existing companions out again: 100 - 15 - 2 = 83.
    item.setSize(100, 20);
    EXPECT_EQ(remove.getBounds(), juce::Rectangle<int>(83, 2, 15, 15)) << "size 15, margin (20 - 15) / 2 = 2";
}

// The text area is relative to the item's size, so the fixed ten pixels become 10 / 200 = 0.05 of
// the width. Centred text gets no inset.
TEST_F(EditableButtonTest, LeftJustifiedTextStartsTenPixelsIn)
{
    EditableButton left("l", false);
    left.SetJustification(juce::Justification::centredLeft);
    left.setSize(200, 20);
    EXPECT_FLOAT_EQ(left.GetRelativeTextArea().mX, 10.0f / 200.0f);
    EditableButton centred("c", false);
    centred.setSize(200, 20);
    EXPECT_FLOAT_EQ(centred.GetRelativeTextArea().mX, 0.0f);
}

// The icon's font size of 12 becomes 12 / 24 = 0.5 once the item is 24 high. With a height of 0
// there is nothing to divide by and the size comes back unchanged.
TEST_F(EditableButtonTest, TheScaledIconIsAFractionOfTheHeight)
{
    EditableButton item("i", false);
    IconAttribute icon;
    icon.mFontSize = 12.0f;
    item.SetItemIcon(icon);
    EXPECT_FLOAT_EQ(item.GetScaledIconAttribute().mFontSize, 12.0f) << "no size yet";
    item.setSize(100, 24);
    EXPECT_FLOAT_EQ(item.GetScaledIconAttribute().mFontSize, 0.5f);
}

// The listener callbacks are called directly, so the test needs neither a window nor keyboard
// focus.
TEST_F(EditableButtonTest, ReturnTakesTheTextAndFocusLossDoesNot)
{
    EditableButton item("i", true);
    item.setSize(100, 20);
    item.SetText("Old");
    // Switched on beforehand so that the check after Return shows that taking the text also
    // switches the item off.
    item.SetToggleState(true);
    item.OpenEditor();
    ASSERT_TRUE(item.IsEditorOpen());
    // The editor covers the whole item and starts with the item's present text.
    EXPECT_EQ(item.GetEditor().getBounds(), juce::Rectangle<int>(0, 0, 100, 20));
    EXPECT_EQ(item.GetEditor().GetEditor().getText(), "Old");
    item.GetEditor().GetEditor().setText("New", false);
    item.textEditorReturnKeyPressed(item.GetEditor().GetEditor());
    EXPECT_EQ(item.GetText(), "New");
    EXPECT_FALSE(item.IsEditorOpen());
    EXPECT_FALSE(item.GetToggleState());
    // Closing empties the editor; the next OpenEditor has to fill it again.
    EXPECT_EQ(item.GetEditor().GetEditor().getText(), "");

    item.OpenEditor();
    item.GetEditor().GetEditor().setText("Lost", false);
    item.textEditorFocusLost(item.GetEditor().GetEditor());
    EXPECT_EQ(item.GetText(), "New");
    EXPECT_FALSE(item.IsEditorOpen());
    // Escape and focus loss while closed change nothing.
    item.textEditorEscapeKeyPressed(item.GetEditor().GetEditor());
    EXPECT_EQ(item.GetText(), "New");

    item.OpenEditor();
    item.SetEditable(false);
    EXPECT_FALSE(item.IsEditorOpen()) << "turning editing off closes the editor";
}

// A click takes three events: a move that puts the pointer over the item, a press with the left
// button held, and a release without modifiers. The click toggles the item as well as opening its
// editor.
TEST_F(EditableButtonTest, AClickOnAnEditableItemOpensItsEditor)
{
    EditableButton item("i", true);
    item.setBounds(10, 10, 100, 20);
    item.SetBackgroundColour(juce::Colours::grey);
    TestWindow window(item);
    window.Mouse(item, {5, 5});
    window.Mouse(item, {5, 5}, juce::ModifierKeys::leftButtonModifier);
    window.Mouse(item, {5, 5});
    EXPECT_TRUE(item.IsEditorOpen());
    EXPECT_TRUE(item.GetToggleState());
}

// However large the item, its drag picture is a snapshot scaled down to a
// bounded image: the larger one's would take 4 TiB.
TEST_F(EditableButtonTest, DraggingADraggableItemStartsADragAndNoClick)
{
    // Both points used below lie inside the smaller item, so the same gesture fits both sizes.
    for (const juce::Point<int> size : {juce::Point<int>(100, 20), juce::Point<int>(1 << 20, 1 << 20)})
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        EditableButton item("i", false);
        item.setBounds(10, 10, size.x, size.y);
        item.SetBackgroundColour(juce::Colours::grey);
        item.SetDraggable(true);
        item.SetDragDescription("DRAG_PLAYLIST");
        TestWindow window(item);
        window.Mouse(item, {5, 5});
        window.Mouse(item, {5, 5}, juce::ModifierKeys::leftButtonModifier);
        // With the button still held, this move of 35 pixels across and 7 down counts as a drag
        // and not as a hover.
        window.Mouse(item, {40, 12}, juce::ModifierKeys::leftButtonModifier);
        EXPECT_TRUE(window.mContent.isDragAndDropActive());
        EXPECT_EQ(window.mContent.getCurrentDragDescription().toString(), "DRAG_PLAYLIST");
        EXPECT_TRUE(item.IsDragging());
        // The release ends the drag and would also complete a click, so the toggle state is
        // checked after it.
        window.Mouse(item, {40, 12});
        EXPECT_FALSE(item.IsDragging());
        EXPECT_FALSE(item.GetToggleState()) << "the release after a drag is no click";
    }
}

// Enters and exits are gathered and reported by a later update, which compares the state then with
// the state last reported. Each step therefore settles before the counts are read.
TEST_F(EditableButtonTest, MovingOntoAChildKeepsTheGroupEntered)
{
    CountingGroup group;
    group.setTopLeftPosition(10, 10);
    TestWindow window(group);
    // The group covers 10 to 110 of the content, so this point is outside it. It gives a known
    // start wherever the pointer was before.
    window.Mouse(window.mContent, {300, 150});
    TestWindow::Settle();
    window.Mouse(group, {5, 5});
    TestWindow::Settle();
    EXPECT_EQ(group.mEntered, 1);
    EXPECT_EQ(group.mLastPosition, juce::Point<int>(5, 5)) << "in the group's coordinates";
    // The group's own exit and the child's enter both arrive before the update runs, so they
    // cancel out.
    window.Mouse(group.mChild, {5, 5});
    TestWindow::Settle();
    window.Mouse(group, {80, 80});
    TestWindow::Settle();
    EXPECT_EQ(group.mEntered, 1);
    EXPECT_EQ(group.mExited, 0) << "no exit and enter pair for a child";
    EXPECT_TRUE(group.IsInsideGroup());
    window.Mouse(window.mContent, {300, 150});
    TestWindow::Settle();
    EXPECT_EQ(group.mExited, 1);
    // In and out again before the update: nothing to report.
    window.Mouse(group, {5, 5});
    window.Mouse(window.mContent, {300, 150});
    TestWindow::Settle();
    EXPECT_EQ(group.mEntered, 1);
    EXPECT_EQ(group.mExited, 1);
}

// Showing the companions depends on the item and its children counting as one group; otherwise
// reaching for a button would hide it.
TEST_F(EditableButtonTest, CompanionsShowWhileTheMouseIsOverTheItem)
{
    EditableButton item("i", false);
    item.setBounds(10, 10, 200, 40);
    item.SetItemColours(juce::Colours::blue, juce::Colours::darkgrey, juce::Colours::grey);
    item.SetBackgroundColour(juce::Colours::darkgrey);
    Button& remove = item.CreateDeleteButton();
    item.CreateEditButton();
    TestWindow window(item);
    window.Mouse(window.mContent, {300, 150});
    // This point is left of the edit button, which starts at x = 130, so the item itself is
    // entered.
    window.Mouse(item, {20, 20});
    TestWindow::Settle();
    EXPECT_TRUE(remove.isVisible());
    EXPECT_EQ(item.GetBackgroundColour(), juce::Colours::grey);
    // Point (10, 10) of the delete button is (175, 15) of the item: the pointer is now over a
    // child, and the hover look has to stay.
    window.Mouse(remove, {10, 10});
    TestWindow::Settle();
    EXPECT_TRUE(remove.isVisible()) << "onto the delete button";
    EXPECT_TRUE(item.GetEditButton()->isVisible());
    window.Mouse(window.mContent, {300, 150});
    TestWindow::Settle();
    EXPECT_FALSE(remove.isVisible());
    EXPECT_EQ(item.GetBackgroundColour(), juce::Colours::darkgrey);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
