// A press on the combo box: when the menu opens, what it shows, and its answer.
#include "ComboTestSupport.h"

#include "Midi/BasicMidiAssignmentManager.h"
#include "ModalAnswers.h"
#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ComboPressTest = ComboTest;

// Display order 3_1_0_2 lists steps D, B, A, C under ids 1 to 4, so an id is a position in the
// menu and not a step index. Answer 2 picks B, which is step 1 of four, hence the value 1 / 3. The
// entry for A carries the star because the parameter still has value 0 when the menu opens.
TEST_F(ComboPressTest, TheChosenIdBecomesTheValueAndTheText)
{
    auto box = Build<Combobox>("<combobox param=\"1\" display-order=\"3_1_0_2\"/>");
    box->setSize(80, 20);
    ScopedMenuAnswer answer(2);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    // Stops the test here when no menu was shown, since front() on an empty vector is undefined.
    ASSERT_EQ(answer.mShown.size(), 1u);
    EXPECT_EQ(DescribeMenu(answer.mShown.front().mEntries), "0:Param 1#, 1:D, 2:B, 3:A*, 4:C");
    EXPECT_EQ(answer.mShown.front().mTarget, box.get());
    EXPECT_FLOAT_EQ(mModel.Value(1), 1.0f / 3.0f);
    EXPECT_EQ(box->GetText(), "B");
}

// Answer 0 stands for a dismissal, as no entry that can be chosen has id 0. The journal then holds
// the press alone, without a begin, set or end.
TEST_F(ComboPressTest, ADismissedMenuWritesNothing)
{
    Combobox box("combo", &mModel, 1);
    ScopedMenuAnswer answer(0);
    SignalRecorder signals(box);
    box.mouseDown(MouseEventAt(box, 1, 1));
    EXPECT_EQ(answer.mShown.size(), 1u);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"mousedown 1 left"});
    EXPECT_TRUE(signals.mLines.empty());
}

TEST_F(ComboPressTest, AConsumedRightClickOpensAndLogsNothing)
{
    Combobox box("combo", &mModel, 1);
    mModel.Parameter(1).mHandlesMouseDown = true;
    ScopedMenuAnswer answer(1);
    // Drops whatever the setup logged, so that the check below sees only lines from the press.
    TakeLog();
    box.mouseDown(MouseEventAt(box, 1, 1, true));
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_TRUE(TakeLog().empty());
    mModel.Parameter(1).mHandlesMouseDown = false;
    box.mouseDown(MouseEventAt(box, 1, 1));
    EXPECT_EQ(answer.mShown.size(), 1u) << "the left button is not consumed";
}

TEST_F(ComboPressTest, APressThatCannotOpenLogsWhy)
{
    struct Case
    {
        const char* mName;
        // Applied after the box is built, because the box must start on a valid parameter and lose
        // one condition later.
        std::function<void(Combobox&, RecordedParameter&)> mBreak;
        const char* mEnabled;
        const char* mValid;
    };
    const Case cases[] = {
        {"disabled", [](Combobox& box, RecordedParameter&) { box.setEnabled(false); }, "0", "1"},
        {"invalid", [](Combobox&, RecordedParameter& parameter) { parameter.mValid = false; }, "1", "0"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        DeclareSteps({"A", "B", "C", "D"});
        Combobox box("combo", &mModel, 1);
        test.mBreak(box, mModel.Parameter(1));
        ScopedMenuAnswer answer(1);
        TakeLog();
        box.mouseDown(MouseEventAt(box, 1, 1));
        // The second press proves that the message is not limited to the first failure: two
        // presses must give two matching lines.
        box.mouseDown(MouseEventAt(box, 1, 1));
        EXPECT_TRUE(answer.mShown.empty());
        // Each case breaks one condition and leaves the other at 1, so the logged pair tells which
        // of the two stopped the menu.
        EXPECT_EQ(LinesMatching(TakeLog(),
                                {"| parameters ", "| error ", std::string("\n[LOG] ## isEnabled() = ") + test.mEnabled,
                                 std::string("\n[LOG] ## GetParameterController().IsValid() = ") + test.mValid})
                      .size(),
                  2u)
            << "one line at each press";
    }
}

TEST_F(ComboPressTest, WithoutPopupThePressOnlyReachesTheListeners)
{
    auto box = Build<Combobox>("<combobox param=\"1\" show-popup=\"0\"/>");
    ScopedMenuAnswer answer(1);
    box->mouseDown(MouseEventAt(*box, 1, 1));
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"mousedown 1 left"});
}

// Answers the last item and keeps watch on the components the menu shows.
class ComponentWatchingRunner : public IMenuRunner
{
public:
    int Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options&) override
    {
        // Stays 0 when no item has its own component, which is the same answer as a dismissed
        // menu.
        int last = 0;
        juce::PopupMenu::MenuItemIterator items(menu);
        while (items.next())
        {
            const juce::PopupMenu::Item& item = items.getItem();
            if (item.customComponent == nullptr)
                continue;
            // The menu wraps each item's own component.
            mShown.emplace_back(item.customComponent->getChildComponent(0));
            last = item.itemID;
        }
        return last;
    }

    // A SafePointer turns null when its component is deleted, so the test can look at the buttons
    // after the menu without touching freed memory.
    std::vector<juce::Component::SafePointer<juce::Component>> mShown;

private:
    // Declared after mShown, so it is built after the vector and destroyed before it.
    MenuRunners::Scoped mInPlace{*this};
};

// The runner answers the id of the fourth button, which is step D and value 3 / 3 = 1. The size
// check comes first because an empty list would let the loop at the end pass without testing
// anything.
TEST_F(ComboPressTest, IconButtonsLiveUntilTheMenuHasReturned)
{
    auto box = Build<Combobox>("<combobox param=\"1\" uses-icon=\"1\"/>");
    box->setSize(80, 20);
    ComponentWatchingRunner runner;
    box->mouseDown(MouseEventAt(*box, 1, 1));
    ASSERT_EQ(runner.mShown.size(), 4u);
    EXPECT_FLOAT_EQ(mModel.Value(1), 1.0f) << "the last button was chosen";
    for (const auto& button : runner.mShown)
        EXPECT_EQ(button.getComponent(), nullptr) << "deleted once the menu returned";
}

TEST_F(ComboPressTest, MidiLearnTakesThePress)
{
    mModel.Parameter(1).mMidiAssignable = true;
    {
        Combobox box("combo", &mModel, 1);
        box.InitMidiAssignables(CSingleton<BasicMidiAssignmentManager>::GetInstance(), &box);
        box.GetMidiAssignable(1).SetLearnDisplay(true);
        ScopedMenuAnswer answer(1);
        TakeLog();
        box.mouseDown(MouseEventAt(box, 1, 1));
        EXPECT_TRUE(answer.mShown.empty());
        EXPECT_TRUE(TakeLog().empty());
    }
    // The inner scope has destroyed the box by now, so the manager it was given outlives it.
    CSingleton<BasicMidiAssignmentManager>::Kill();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
