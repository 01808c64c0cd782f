// The custom combo box: its window, its items, the placement and the choice.
#include "ComboTestSupport.h"

#include "widgets/buttons/Button.h"
#include "widgets/combos/ComboboxCustom.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::ISmartComponentListener;
using DeclarativeUI::SmartComponent;

// Tells whether a listener is registered.
template <typename Base>
class Watched : public Base
{
public:
    using Base::Base;
    // The this-> is required: mListeners belongs to a base that depends on the template parameter,
    // and an unqualified name would not be looked up there.
    bool Hears(ISmartComponentListener* listener) const { return this->mListeners.count(listener) != 0; }
    std::size_t ListenerCount() const { return this->mListeners.size(); }
};
using WatchedComponent = Watched<SmartComponent>;
using WatchedButton = Watched<Button>;

// Adds a registered child of that size at (x, y) to the parent; owned there.
template <typename Child, typename... Args>
Child& AddChild(SmartComponent& parent, int x, int y, int width, int height, Args&&... args)
{
    auto* child = new Child(std::forward<Args>(args)...);
    child->setBounds(x, y, width, height);
    // Unlike addAndMakeVisible, addChildComponent does not show the child, so the window stays
    // hidden until a press opens it. AddSmartChild then hands the child to the parent, so the
    // returned reference is valid as long as the parent keeps it.
    parent.addChildComponent(child);
    parent.AddSmartChild(child);
    return *child;
}

// A root of 400 x 300 holding the window W of 100 x 50 (hidden) with the
// items W_Item1 ... W_Item4, the second in a group of its own, and W_Close.
class ComboCustomTest : public ComboTest
{
protected:
    ComboCustomTest()
    {
        mRoot.setSize(400, 300);
        mWindow = &AddChild<WatchedComponent>(mRoot, 0, 0, 100, 50, "W");
        for (int k = 1; k <= 4; ++k)
        {
            // The second item sits one level deeper, so a search among the window's direct
            // children alone would miss it.
            SmartComponent& parent = k == 2 ? AddChild<SmartComponent>(*mWindow, 0, 0, 100, 50, "group") : *mWindow;
            mItems.push_back(&AddChild<WatchedButton>(parent, 20 * k, 0, 20, 20, "W_Item" + std::to_string(k), true));
        }
        mGroup = dynamic_cast<SmartComponent*>(mItems[1]->getParentComponent());
        mClose = &AddChild<WatchedButton>(*mWindow, 80, 30, 20, 20, "W_Close", false);
        // Place passes this context to Create, which has to turn the name W into a component; this
        // root is the one that holds it.
        mContext.mRoot = &mRoot;
    }

    // Builds the element into the root's panel at (x, y), 80 x 20, and loads it.
    std::unique_ptr<ComboboxCustom> Place(const std::string& attributes, int x, int y,
                                          juce::Component* parent = nullptr)
    {
        const ParsedXml xml("<combobox-custom param=\"1\" custom-comp=\"W\" " + attributes + "/>");
        std::unique_ptr<ComboboxCustom> box(ComboboxCustom::Create(*xml.Root(), "cc", mContext));
        // Bounds and parent must be set before UpdateAfterChildrenLoading, which computes the
        // window's place from them and throws when the box has no parent. The box is not
        // registered as a smart child: the returned pointer owns it.
        box->setBounds(x, y, 80, 20);
        (parent != nullptr ? *parent : static_cast<juce::Component&>(mRoot)).addAndMakeVisible(*box);
        box->UpdateAfterChildrenLoading();
        return box;
    }

    void Click(ComboboxCustom& box, SmartComponent& component)
    {
        // Calls the listener method directly, so a click can be delivered even while the window is
        // hidden.
        box.onSmartComponentClicked(&component, MouseEventAt(component, 1, 1));
    }

    SmartComponent mRoot{"root"};
    WatchedComponent* mWindow = nullptr;
    SmartComponent* mGroup = nullptr;
    // Plain pointers into the component tree, with W_Item1 at index 0. A test that deletes an item
    // has to erase its entry before it uses the list again.
    std::vector<WatchedButton*> mItems;
    WatchedButton* mClose = nullptr;
};

TEST_F(ComboCustomTest, TheWindowItsItemsAndItsCloseButtonAreFoundAtConstruction)
{
    ComboboxCustom box("cc", &mModel, 1, mWindow, -1.0f, -1.0f, false);
    EXPECT_EQ(box.GetWindow(), mWindow);
    EXPECT_EQ(box.GetCloseButton(), mClose);
    // The comparison also fixes the order: the items must come by number, with the nested W_Item2
    // in second place.
    EXPECT_EQ(box.GetItems(), (std::vector<Button*>(mItems.begin(), mItems.end())));
    EXPECT_EQ(box.GetListenerName(), "cc_Listener");
    EXPECT_TRUE(mWindow->Hears(&box));
    EXPECT_TRUE(mClose->Hears(&box));
    for (WatchedButton* item : mItems)
        EXPECT_TRUE(item->Hears(&box));
}

TEST_F(ComboCustomTest, AMissingWindowOrItemFailsAndLeavesNothingListening)
{
    EXPECT_TRUE(StartsWith(ThrownText([&] { ComboboxCustom box("cc", &mModel, 1, nullptr, -1.0f, -1.0f, false); }),
                           "The window associated to ComboboxCustom cc has not been found. It needs to be defined in "
                           "the root XML(widgets/ComboboxCustom::Line 27)"));
    // Five steps need five items, but the window holds four. The search fails at W_Item5, after
    // the box has begun to listen. As the destructor of an object does not run when its
    // constructor throws, the listeners must be gone by the time the exception arrives here.
    DeclareSteps({"A", "B", "C", "D", "E"});
    EXPECT_EQ(ThrownText([&] { ComboboxCustom box("cc", &mModel, 1, mWindow, -1.0f, -1.0f, false); }),
              "The item has not been defined W_Item5 for component cc(widgets/ComboboxCustom::Line 120)");
    // The half-built box left the window and the items it had joined.
    EXPECT_EQ(mWindow->ListenerCount(), 0u);
    EXPECT_EQ(mClose->ListenerCount(), 0u);
    for (WatchedButton* item : mItems)
        EXPECT_EQ(item->ListenerCount(), 0u);
}

// One placement: the attributes, the box's corner in the root, and either the expected error or
// the corner at which the window opens. mLine is the number that ends the message, and mOpenedAt
// is not read when mError is set.
struct PlacementCase
{
    const char* mName;
    const char* mAttributes;
    int mX;
    int mY;
    const char* mError; // null: placed
    int mLine;
    juce::Point<int> mOpenedAt;
};

// The box is 80 x 20, the window 100 x 50 and the root 400 x 300. By default the window ends where
// the box starts: 200 - 50 = 150, or 10 - 50 = -40, which is refused. Relative offsets are added
// to the box's corner: 50 + 10 and 200 + 20. In the mixed case the plain values replace the
// offsets but still count from the box: 50 + 5 and 200 + 7. The last two leave the root: 350 + 100
// > 400 and 280 + 50 > 300.
const PlacementCase kPlacements[] = {
    {"above, left edges aligned", "", 50, 200, nullptr, 0, {50, 150}},
    {"relative", "custom-comp-x-rel=\"10\" custom-comp-y-rel=\"20\"", 50, 200, nullptr, 0, {60, 220}},
    {"absolute", "custom-comp-x=\"30\" custom-comp-y=\"4*10\"", 50, 200, nullptr, 0, {30, 40}},
    {"a plain attribute wins over its relative one",
     "custom-comp-x-rel=\"10\" custom-comp-x=\"5\" custom-comp-y=\"7\"",
     50,
     200,
     nullptr,
     0,
     {55, 207}},
    {"too close to the top", "", 50, 10, "Custom Component not well positionned - y:-40.000000", 97, {}},
    {"x alone", "custom-comp-x=\"40\"", 50, 200, "Custom Component not well positionned - y:-1.000000", 97, {}},
    {"left of the parent",
     "custom-comp-x-rel=\"-60\" custom-comp-y-rel=\"0\"",
     50,
     200,
     "Custom Component not well positionned - x:-10.000000",
     91,
     {}},
    {"too large",
     "custom-comp-x=\"350\" custom-comp-y=\"0\"",
     50,
     200,
     "Custom Component too large - x:350.000000 w:100 pw:400 for component cc",
     95,
     {}},
    {"too high",
     "custom-comp-x=\"0\" custom-comp-y=\"280\"",
     50,
     200,
     "Custom Component too high - y:280.000000 h:50 ph:300 for component cc",
     101,
     {}},
};

TEST_F(ComboCustomTest, PlacementRulesAndTheirMessages)
{
    for (const PlacementCase& test : kPlacements)
    {
        SCOPED_TRACE(test.mName);
        // An earlier case has moved the window. Back at the origin, it can pass the position check
        // below only if this case's press moves it.
        mWindow->setTopLeftPosition(0, 0);
        if (test.mError != nullptr)
        {
            EXPECT_EQ(ThrownText([&] { Place(test.mAttributes, test.mX, test.mY); }),
                      std::string(test.mError) +
                          "(Quindel::JuceQuindelLib::ComboboxCustom::UpdateAfterChildrenLoading::Line " +
                          std::to_string(test.mLine) + ")");
            continue;
        }
        auto box = Place(test.mAttributes, test.mX, test.mY);
        // The box keeps the corner as a fraction of the root's size, so the expected pixels are
        // divided by 400 and 300.
        EXPECT_FLOAT_EQ(box->GetX(), static_cast<float>(test.mOpenedAt.x) / 400.0f);
        EXPECT_FLOAT_EQ(box->GetY(), static_cast<float>(test.mOpenedAt.y) / 300.0f);
        box->mouseDown(MouseEventAt(*box, 1, 1));
        EXPECT_TRUE(mWindow->isVisible());
        EXPECT_EQ(mWindow->getPosition(), test.mOpenedAt);
        // Hidden directly, without the close path, so that the next case has to open the window
        // again.
        mWindow->setVisible(false);
    }
}

TEST_F(ComboCustomTest, TheWindowFollowsTheInterfaceSize)
{
    // The panel makes the box's parent differ from the window's, so the box's corner must be
    // converted: 100 + 10 = 110 in the root, and 110 - 50 = 60 for the window above it.
    juce::Component panel;
    panel.setBounds(100, 100, 200, 100);
    mRoot.addAndMakeVisible(panel);
    auto box = Place("", 10, 10, &panel);
    EXPECT_FLOAT_EQ(box->GetX(), 110.0f / 400.0f) << "the corner in the window's parent";
    EXPECT_FLOAT_EQ(box->GetY(), 60.0f / 300.0f);
    // The fractions are turned back into pixels at the press: 110 / 400 * 800 = 220 and 60 / 300 *
    // 600 = 120.
    mRoot.setSize(800, 600);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_EQ(mWindow->getPosition(), juce::Point<int>(220, 120));
    box.reset();
}

TEST_F(ComboCustomTest, AComboWithoutParentCannotBePlaced)
{
    // Built directly and not through Place, which would add it to a parent.
    ComboboxCustom box("cc", &mModel, 1, mWindow, -1.0f, -1.0f, false);
    EXPECT_EQ(ThrownText([&] { box.UpdateAfterChildrenLoading(); }),
              "Shoud never happened, a component has always a parent"
              "(Quindel::JuceQuindelLib::ComboboxCustom::UpdateAfterChildrenLoading::Line 69)");
}

TEST_F(ComboCustomTest, OpeningTogglesTheCurrentItemOnly)
{
    auto box = Place("", 50, 200);
    // With four steps, 1/3 is step 1, so W_Item2 at index 1 must be the one toggled on.
    box->SetValue(1.0f / 3.0f, true);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    for (std::size_t i = 0; i < mItems.size(); ++i)
        EXPECT_EQ(mItems[i]->GetToggleState(), i == 1) << i;
    EXPECT_TRUE(box->IsArmed());
}

TEST_F(ComboCustomTest, OneChoicePerOpeningAndTheWindowClosesAfterTheDelay)
{
    auto box = Place("", 50, 200);
    SignalRecorder signals(*box);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    // The third item is step 2 of 0 to 3, hence the value 2/3 and the text C. The write must come
    // between begin and end, and the press that opened the window stands first in the journal.
    Click(*box, *mItems[2]);
    EXPECT_EQ(mModel.Journal(),
              (std::vector<std::string>{"mousedown 1 left", "begin 1", "set 1 0.666667 notify", "end 1"}));
    EXPECT_EQ(signals.mLines, (std::vector<std::string>{"TextChanged C", "SwitchIdx 2",
                                                        "ParameterValueChangedWithParamId 1 0.666667"}));
    EXPECT_TRUE(mWindow->isVisible()) << "the choice shows for a while";
    ASSERT_TRUE(box->isTimerRunning());
    EXPECT_EQ(box->getTimerInterval(), 300);

    // The first choice has used up the opening, although the window is still visible until the
    // timer fires. The journal must keep its four entries.
    Click(*box, *mItems[0]);
    EXPECT_EQ(mModel.Journal().size(), 4u) << "a second item click within the delay is ignored";
    // Called by hand, so the test need not wait the 300 ms. The callback hides the window and
    // stops the timer, which would otherwise fire again.
    box->timerCallback();
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_FALSE(box->isTimerRunning());
}

TEST_F(ComboCustomTest, TheBackgroundOrTheCloseButtonClosesAtOnceWithoutChoice)
{
    auto box = Place("", 50, 200);
    // The casts give both pointers the common type that the braced list needs. Each round opens
    // the window anew and expects it to be hidden as soon as the click returns, with no timer step
    // in between.
    for (SmartComponent* target : {static_cast<SmartComponent*>(mWindow), static_cast<SmartComponent*>(mClose)})
    {
        box->mouseDown(MouseEventAt(*box, 1, 1));
        ASSERT_TRUE(mWindow->isVisible());
        Click(*box, *target);
        EXPECT_FALSE(mWindow->isVisible());
        EXPECT_FALSE(box->IsArmed());
    }
    // The journal holds just the two presses of the loop above: this click adds no begin, set or
    // end.
    Click(*box, *mItems[3]);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"mousedown 1 left", "mousedown 1 left"}))
        << "not armed: an item click chooses nothing";
}

TEST_F(ComboCustomTest, APressThatCannotOpenLogsUnlessConsumed)
{
    auto box = Place("", 50, 200);
    // The parameter takes the press for itself. That is a normal outcome, so the box neither opens
    // nor logs.
    mModel.Parameter(1).mHandlesMouseDown = true;
    // Discards what was logged so far, so the next check sees the press alone.
    TakeLog();
    box->mouseDown(MouseEventAt(*box, 1, 1, true));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_FALSE(box->IsArmed());

    mModel.Parameter(1).mHandlesMouseDown = false;
    // Now nobody consumes the press and the box is disabled. The single log line must name the
    // conditions, so that isEnabled() = 0 shows as the cause while the parameter is valid.
    box->setEnabled(false);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_EQ(LinesMatching(TakeLog(), {"| parameters ", "| error ", "\n[LOG] ## isEnabled() = 0",
                                        "\n[LOG] ## GetParameterController().IsValid() = 1"})
                  .size(),
              1u);
    EXPECT_FALSE(mWindow->isVisible());
}

TEST_F(ComboCustomTest, ItemsThatNoLongerMatchTheStepsAreLoggedAndNothingOpens)
{
    auto box = Place("", 50, 200);
    // The step count changes after loading, so the items found at construction no longer fit. The
    // press looks them up again, and the missing fifth one is logged instead of thrown out of
    // mouseDown.
    DeclareSteps({"A", "B", "C", "D", "E"});
    TakeLog();
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_FALSE(box->IsArmed());
    EXPECT_EQ(LinesMatching(TakeLog(), {"| gui ", "| error ", "The item has not been defined W_Item5 for component cc"})
                  .size(),
              1u);

    // The failed press must not spoil the box: once the items suffice, the next press opens the
    // window. The fourth item is no longer needed and the box has to stop listening to it.
    DeclareSteps({"A", "B", "C"});
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_TRUE(mWindow->isVisible()) << "three steps: the first three items";
    EXPECT_EQ(box->GetItems().size(), 3u);
    EXPECT_FALSE(mItems[3]->Hears(box.get()));
}

// Losing one item is treated like losing the window: the box forgets the window and all items and
// leaves every component that still lives, so none of them can call it later.
TEST_F(ComboCustomTest, ADeletedItemMakesTheBoxLeaveEveryOtherComponent)
{
    auto box = Place("", 50, 200);
    mGroup->ClearSmartChildren(); // deletes W_Item2
    // The entry of the deleted item dangles and must go before the loop below reads the list.
    mItems.erase(mItems.begin() + 1);
    EXPECT_EQ(box->GetWindow(), nullptr);
    EXPECT_TRUE(box->GetItems().empty());
    EXPECT_FALSE(mWindow->Hears(box.get()));
    EXPECT_FALSE(mClose->Hears(box.get()));
    for (WatchedButton* item : mItems)
        EXPECT_FALSE(item->Hears(box.get()));

    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_FALSE(mWindow->isVisible()) << "a press after the window is forgotten does nothing";
    // Teardown: the box goes first, then the window, which must not call it.
    box.reset();
    mRoot.ClearSmartChildren();
}

TEST_F(ComboCustomTest, APressAfterTheWindowDiedDoesNothing)
{
    auto box = Place("", 50, 200);
    // Deletes the window with its items and close button, so the fixture's own pointers dangle
    // from here on. The box survives, being owned by the test.
    mRoot.ClearSmartChildren();
    EXPECT_EQ(box->GetWindow(), nullptr);
    EXPECT_EQ(box->GetCloseButton(), nullptr);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_FALSE(box->IsArmed());
    // A timer step may still arrive after the window has died. There is nothing to compare; the
    // call just has to return.
    box->timerCallback();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
