// The mouse dispatcher built from descriptions, driven by mouse events sent
// through a real window's peer, as the windowing system sends them.
#include "ActionsTestSupport.h"
#include "MouseEvents.h"

#include "actions/MouseDispatcher.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;
using juce::ModifierKeys;

// Both targets lie to the right of the mask, which ends at x = 90, so an event sent to the mask
// cannot land on them directly. This string must stay above the one that appends it, since globals
// of one source file are initialised in the order of their definitions.
const std::string kTargets = "<journal title=\"left\" x=\"100\" y=\"0\" w=\"40\" h=\"40\"/>"
                             "<journal title=\"right\" x=\"150\" y=\"0\" w=\"40\" h=\"40\"/>";
// The mask first, so behind the targets, but where they are not.
const std::string kMouseDispatcherComponents = "<journal title=\"mask\" x=\"0\" y=\"0\" w=\"90\" h=\"90\"/>" + kTargets;

// The title is fixed to "md", which the tests use to look the dispatcher up. Another mask name
// lets a test ask for a mask that does not exist.
std::string MouseDispatcher(const std::string& children, const std::string& mask = "mask")
{
    return "<mouse_dispatcher title=\"md\" mask-name=\"" + mask + "\">" + children + "</mouse_dispatcher>";
}

std::string Target(const std::string& title, const std::string& eventType)
{
    return "<smartcomponent title=\"" + title + "\" event_type=\"" + eventType + "\"/>";
}

class MouseDispatcherTest : public ActionsBuildTest
{
protected:
    // The window only borrows mRoot, a member of the base fixture, so it lets go of it before it
    // is destroyed. The pointer is null in tests that never call Show.
    ~MouseDispatcherTest() override
    {
        if (mWindow != nullptr)
            mWindow->clearContentComponent();
    }

    // Shows the built root in a window; false without a peer.
    bool Show()
    {
        mWindow =
            std::make_unique<juce::DocumentWindow>("actions", juce::Colours::black, juce::DocumentWindow::closeButton);
        mWindow->setUsingNativeTitleBar(false);
        // Non-owned content leaves mRoot with the fixture, and the true flag sizes the window to
        // fit it.
        mWindow->setContentNonOwned(&mRoot, true);
        mWindow->setVisible(true);
        // A component counts as showing when it and its parents are visible and the window has a
        // peer. Without that the events of Send would not reach the mask.
        return mWindow->getPeer() != nullptr && Component("mask")->isShowing();
    }
    // One mouse event at (x, y) of the mask, with the buttons held after it.
    void Send(float x, float y, ModifierKeys buttons)
    {
        juce::ComponentPeer& peer = *mWindow->getPeer();
        // The peer wants coordinates of its own, so the point goes from the mask to the screen and
        // from there into the peer. That keeps the tests independent of the window's place and
        // title bar.
        const auto onPeer = peer.globalToLocal(Component("mask")->localPointToGlobal(juce::Point<float>(x, y)));
        // Each event gets a later time than the one before it.
        sTime += 20;
        // The kind of event follows from the change in the buttons: held after none is a press,
        // held at a new place is a drag, and none after held is a release.
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, onPeer, buttons,
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              sTime);
    }
    // Press, one drag step, release, with these buttons.
    void Drag(ModifierKeys buttons)
    {
        // Far from the last press of the process: never a double click.
        sTime += 1000;
        Send(10, 10, buttons);
        Send(30, 30, buttons);
        // The release stays at (30, 30), the last drag position, so it brings no second drag step
        // into the journal.
        Send(30, 30, ModifierKeys::noModifiers);
    }
    // JUCE keeps children in z-order, with the highest index in front. The result is -1 for a
    // component that is not a direct child of mRoot.
    int IndexOf(const std::string& name) const { return mRoot.getIndexOfChildComponent(Component(name)); }

    std::unique_ptr<juce::DocumentWindow> mWindow;
    // The mouse source keeps its times from test to test.
    static inline juce::int64 sTime = juce::Time::currentTimeMillis();
};

TEST_F(MouseDispatcherTest, ADragGoesToTheTargetsOfItsButtonAndTheMaskEndsInFront)
{
    ASSERT_TRUE(Build(kMouseDispatcherComponents,
                      MouseDispatcher(Target("left", "left_click") + Target("right", "right_click"))))
        << ErrorMessage();
    ASSERT_TRUE(Show());
    // After the build and the showing the mask is still behind its targets. Without this check,
    // the mask being in front at the end would not prove that the drag moved it there.
    ASSERT_LT(IndexOf("mask"), IndexOf("left"));
    mJournal.clear();
    Drag(ModifierKeys::leftButtonModifier);
    // A mask that reports its click on release: the press reaches the
    // target only then, just before the release.
    EXPECT_EQ(mJournal, (Strings{"mask down", "mask drag", "left drag", "mask up", "left down", "left up"}));
    EXPECT_EQ(IndexOf("mask"), mRoot.getNumChildComponents() - 1);
}

TEST_F(MouseDispatcherTest, AMaskClickingOnPressServesRightButtonTargetsFirst)
{
    // The target "left" is listed twice, once with an empty type and once with "Right_Click",
    // whose capitals keep it from matching right_click. It is served twice, both times after
    // "right".
    ASSERT_TRUE(Build(kMouseDispatcherComponents, MouseDispatcher(Target("left", "") + Target("right", "right_click") +
                                                                  Target("left", "Right_Click"))))
        << ErrorMessage();
    // With the click on press the targets get their press at once, so nothing is held back until
    // the release as in the test before.
    Get<JournalComponent>("mask").SetClickOnMouseDown(true);
    ASSERT_TRUE(Show());
    mJournal.clear();
    // Both buttons are held, so the right button targets and the others are served by the same
    // drag.
    Drag(ModifierKeys(ModifierKeys::leftButtonModifier | ModifierKeys::rightButtonModifier));
    EXPECT_EQ(mJournal, (Strings{"mask down", "right down", "left down", "left down", "mask drag", "right drag",
                                 "left drag", "left drag", "mask up", "right up", "left up", "left up"}));
}

TEST_F(MouseDispatcherTest, AGoneTargetIsSkippedAndAGoneMaskIsNotTouchedAgain)
{
    ASSERT_TRUE(Build("<journal title=\"mask\" x=\"0\" y=\"0\" w=\"90\" h=\"90\"/>"
                      "<smartcomponent title=\"box\" x=\"100\" y=\"0\" w=\"90\" h=\"90\">"
                      "<journal title=\"left\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
                      "<journal title=\"right\" x=\"45\" y=\"0\" w=\"40\" h=\"40\"/></smartcomponent>",
                      MouseDispatcher(Target("left", "") + Target("right", ""))))
        << ErrorMessage();
    ASSERT_TRUE(Show());
    // Destroys both targets while the dispatcher still lists them; the drag after it must pass
    // them over and leave the mask's own events alone.
    Component("box")->ClearSmartChildren();
    mJournal.clear();
    Drag(ModifierKeys::leftButtonModifier);
    EXPECT_EQ(mJournal, (Strings{"mask down", "mask drag", "mask up"}));

    auto& dispatcher = GetAction<Quindel::JuceQuindelLib::MouseDispatcher>("md");
    // The content is taken out of the window before its children go. The dispatcher then has to
    // report no mask and no targets instead of pointers to destroyed components.
    mWindow->clearContentComponent();
    mRoot.ClearSmartChildren();
    EXPECT_EQ(dispatcher.GetMask(), nullptr);
    EXPECT_TRUE(dispatcher.GetTargets().empty());
    // Tears the builder down after the mask has gone, so nothing in that teardown may reach for
    // the mask. The dispatcher reference is not used after this.
    mBuilder.reset();
}

TEST_F(MouseDispatcherTest, AMalformedDispatcherFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mAction;
        std::string mError;
    };
    // The title "other" exists, but as an action, and a target has to be a component. A missing
    // event_type fails although an empty one is accepted. In the last case "left" is a good target
    // and the failure comes at the second child, when the dispatcher is already partly filled.
    const std::vector<Case> cases = {
        {MouseDispatcher("", "ghost"), "Maskcomponent ghost not found for MouseDispatcher md"},
        {"<mouse_dispatcher title=\"md\"/>", "Attribute (mask-name) required not defined"},
        {MouseDispatcher("<target title=\"left\" event_type=\"\"/>"), "[MOUSE DISPATCHER] Unknown node target"},
        {MouseDispatcher(Target("ghost", "")), "The MouseDispatcher target component ghost has not been found."},
        {"<mouse_dispatcher title=\"other\" mask-name=\"left\"/>" + MouseDispatcher(Target("other", "")),
         "The MouseDispatcher target component other has not been found."},
        {MouseDispatcher("<smartcomponent title=\"left\"/>"), "Attribute (event_type) required not defined"},
        {MouseDispatcher(Target("left", "") + Target("mask", "")),
         "The MouseDispatcher target component mask is its own mask."},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(Build(kMouseDispatcherComponents, c.mAction)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
        // The failed dispatcher must not stay registered under its title.
        EXPECT_EQ(mBuilder->GetContext().mListeners.count("md"), 0u) << c.mError;
        // A half-built dispatcher leaves the mask without a listener.
        mJournal.clear();
        ASSERT_NE(Component("mask"), nullptr);
        Component("mask")->mouseDrag(MouseAt(*Component("mask"), 1, 1));
        EXPECT_EQ(mJournal, Strings{"mask drag"}) << c.mError;
    }
}

// d1: mask -> left, d2: left -> mask: the event d1 passes on to left never
// comes back to the mask it started at. d1: mask -> left, right and d2:
// left -> right: right gets it from d1 alone.
TEST_F(MouseDispatcherTest, DispatchersFeedingEachOtherGiveEachComponentEachEventOnce)
{
    // The expected journal has the same name as the fixture's list that it is compared with.
    struct Case
    {
        const char* mName;
        std::string mDispatchers;
        bool mClickOnPress;
        Strings mJournal;
    };
    const std::string masking = "<mouse_dispatcher title=\"d1\" mask-name=\"mask\">" + Target("left", "") +
                                "</mouse_dispatcher><mouse_dispatcher title=\"d2\" mask-name=\"left\">" +
                                Target("mask", "") + "</mouse_dispatcher>";
    const std::string twoPaths = "<mouse_dispatcher title=\"d1\" mask-name=\"mask\">" + Target("left", "") +
                                 Target("right", "") +
                                 "</mouse_dispatcher><mouse_dispatcher title=\"d2\" mask-name=\"left\">" +
                                 Target("right", "") + "</mouse_dispatcher>";
    // With clicks on release, the targets get press and release together after "mask up", first
    // the press for each target and then the release for each. In the two-path cases "right" could
    // be reached from "mask" and also by way of "left", yet it shows one press, one drag and one
    // release.
    const Case cases[] = {
        {"masking each other, clicks on release",
         masking,
         false,
         {"mask down", "mask drag", "left drag", "mask up", "left down", "left up"}},
        {"masking each other, clicks on press",
         masking,
         true,
         {"mask down", "left down", "mask drag", "left drag", "mask up", "left up"}},
        {"two paths, clicks on release",
         twoPaths,
         false,
         {"mask down", "mask drag", "left drag", "right drag", "mask up", "left down", "right down", "left up",
          "right up"}},
        {"two paths, clicks on press",
         twoPaths,
         true,
         {"mask down", "left down", "right down", "mask drag", "left drag", "right drag", "mask up", "left up",
          "right up"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        FreshBuilder();
        ASSERT_TRUE(Build(kMouseDispatcherComponents, c.mDispatchers)) << ErrorMessage();
        // Set again in each round because the build makes new components. "left" needs the same
        // setting since it is also the mask of d2.
        for (const char* name : {"mask", "left", "right"})
            Get<JournalComponent>(name).SetClickOnMouseDown(c.mClickOnPress);
        // The window stays; the components are built again in it.
        ASSERT_TRUE(mWindow != nullptr || Show());
        mJournal.clear();
        Drag(ModifierKeys::leftButtonModifier);
        EXPECT_EQ(mJournal, c.mJournal);
    }
}

TEST_F(MouseDispatcherTest, AMaskWithoutTargetsForwardsNothing)
{
    // A dispatcher without children is valid, so the build has to succeed.
    ASSERT_TRUE(Build(kMouseDispatcherComponents, MouseDispatcher(""))) << ErrorMessage();
    ASSERT_TRUE(Show());
    mJournal.clear();
    Drag(ModifierKeys::leftButtonModifier);
    EXPECT_EQ(mJournal, (Strings{"mask down", "mask drag", "mask up"}));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
