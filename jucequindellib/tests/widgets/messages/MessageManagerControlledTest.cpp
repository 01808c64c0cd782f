// The bound message area: the hovered widget's tag written into its first
// parameter at every tick, and the second parameter's text shown while a
// widget is hovered.
#include "ParameterTestSupport.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "widgets/messages/MessageManagerControlled.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::SmartComponent;
using Testing::RecordingView;

// The area gets the tag parameter first and the text parameter second; their roles come from that
// order, not from the numbers.
constexpr std::int32_t kTagParam = 7;
constexpr std::int32_t kTextParam = 8;
constexpr std::int32_t kHoveredParam = 1;

// Controllers of the default model that answer a tag chosen per parameter.
class TaggedControllers : public IParameterControllerGenerator
{
public:
    // The tag is looked up when the controller is made and then stays fixed, so mTags has to be
    // filled before a widget is created. A parameter without an entry gets -1, the same value the
    // area gives when nothing is hovered.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                    DeclarativeUI::IViewControlled* view) override
    {
        const auto found = mTags.find(paramId);
        return std::make_unique<Tagged>(paramId, view, found == mTags.end() ? -1 : found->second);
    }

    std::map<std::int32_t, int> mTags;

private:
    class Tagged : public BasicParameterController
    {
    public:
        Tagged(std::int32_t paramId, DeclarativeUI::IViewControlled* view, int tag)
            : BasicParameterController(paramId, view), mTag(tag)
        {
        }
        int GetTag() const override { return mTag; }

    private:
        int mTag;
    };
};

// A widget bound to the hovered parameter.
class BoundWidget : public SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // SmartComponent is the first base, so it is already built when its address is handed on to
    // IViewControlled.
    explicit BoundWidget(IParameterControllerGenerator* generator)
        : SmartComponent("knob"), IViewControlled(generator, kHoveredParam, this)
    {
    }
    void OnParameterChanged(std::int32_t) override {}
};

class MessageManagerControlledTest : public ::testing::Test
{
protected:
    MessageManagerControlledTest()
    {
        // The table is one for the whole process, so what an earlier test left in it is dropped
        // before the three parameters are declared.
        CSingleton<BasicParametersDescriptors>::Kill();
        Table().DeclareParameter(kHoveredParam, Testing::MakeDescriptor("Cutoff"));
        Table().DeclareParameter(kTagParam, Testing::MakeDescriptor("tag"));
        Table().DeclareParameter(kTextParam, Testing::MakeDescriptor("answer"));
        mControllers.mTags[kHoveredParam] = 42;
        mArea = std::make_unique<MessageManagerControlled>("Message Manager", &mControllers,
                                                           std::vector<std::int32_t>{kTagParam, kTextParam});
        mParent.setSize(300, 200);
        mArea->setBounds(0, 180, 300, 20);
        mParent.addAndMakeVisible(*mArea);
        // The area is sized and placed in its parent before this finishing step.
        mArea->UpdateAfterChildrenLoading();
        mWidget = std::make_unique<BoundWidget>(&mControllers);
    }
    // The widget and the area are bound to parameters in the table, so they go first. Left to the
    // members' own destruction, they would end after the table was killed.
    ~MessageManagerControlledTest() override
    {
        mWidget.reset();
        mArea.reset();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }
    static float Value(std::int32_t paramId) { return Table().GetDescriptor(paramId).mValue; }
    // What the parameter model answers: a text written into the data block.
    static void Answer(const std::string& text) { Table().SetDataFromString(kTextParam, text, true); }

    SmartComponent& Box() { return mArea->GetNotification(); }

    TaggedControllers mControllers;
    SmartComponent mParent{"parent"};
    std::unique_ptr<MessageManagerControlled> mArea;
    std::unique_ptr<BoundWidget> mWidget;
};

TEST_F(MessageManagerControlledTest, HoveringWritesTheTagAtEveryTickWithoutNotifying)
{
    RecordingView listener({kTagParam});
    mArea->ShowParameter(mWidget.get());
    EXPECT_EQ(mArea->GetHoveredTag(), 42);
    EXPECT_TRUE(mArea->isTimerRunning());
    EXPECT_EQ(mArea->getTimerInterval(), 20);
    for (int tick = 0; tick < 3; ++tick)
    {
        // The value is put back to zero without notifying, so 42 can return only if the tick
        // writes it again. The tick is called by hand, which spares the test a running message
        // loop.
        Table().SetValue(kTagParam, 0.0f, false);
        mArea->timerCallback();
        EXPECT_FLOAT_EQ(Value(kTagParam), 42.0f) << tick;
        EXPECT_TRUE(mArea->isTimerRunning()) << tick;
    }
    // The listener watches the tag parameter, so a notification from the ticks would be recorded
    // here.
    EXPECT_TRUE(listener.mChanged.empty());
}

TEST_F(MessageManagerControlledTest, SecondParameterTextShowsWithTheHoveredName)
{
    mArea->ShowParameter(mWidget.get());
    Answer("12 kHz");
    EXPECT_TRUE(Box().isVisible());
    // The name comes from the descriptor of the hovered parameter and the text from the second
    // parameter. The box appears with the answer, not with the hovering.
    EXPECT_EQ(Box().GetText(), "Cutoff : 12 kHz");
    // The box stays until the widget is left; the tag keeps being written.
    EXPECT_TRUE(mArea->isTimerRunning());
}

TEST_F(MessageManagerControlledTest, SecondParameterChangeWhileNothingIsHoveredShowsNothing)
{
    Answer("12 kHz");
    EXPECT_FALSE(Box().isVisible());
    EXPECT_EQ(Box().GetText(), "");
}

TEST_F(MessageManagerControlledTest, LeavingEmptiesTheBoxAndStopsTheTicks)
{
    mArea->ShowParameter(mWidget.get());
    Answer("12 kHz");
    // Null means that no widget is hovered any more. The tag falls back to -1 and the timer stops,
    // but the box stays visible with an empty text.
    mArea->ShowParameter(nullptr);
    EXPECT_EQ(mArea->GetHoveredTag(), -1);
    EXPECT_FALSE(mArea->isTimerRunning());
    EXPECT_TRUE(Box().isVisible());
    EXPECT_EQ(Box().GetText(), "");
    // An answer that arrives after the widget was left must not fill the box again.
    Answer("later");
    EXPECT_EQ(Box().GetText(), "");
}

TEST_F(MessageManagerControlledTest, TextTooltipsWaitWhileAParameterIsHovered)
{
    mArea->ShowParameter(mWidget.get());
    Answer("12 kHz");
    // The tooltip is dropped, not kept for later: the test has to send it again after the widget
    // is left before it shows.
    mArea->ShowMessage("tooltip");
    EXPECT_EQ(Box().GetText(), "Cutoff : 12 kHz");
    EXPECT_TRUE(mArea->isTimerRunning());
    mArea->ShowParameter(nullptr);
    mArea->ShowMessage("tooltip");
    EXPECT_EQ(Box().GetText(), "tooltip");
}

TEST_F(MessageManagerControlledTest, FirstParameterChangeShowsNothing)
{
    mArea->ShowParameter(mWidget.get());
    // Here the change is notified, unlike the writes of the ticks, and the box must still stay
    // hidden: the first parameter carries the tag out and is not a text to show.
    Table().SetValue(kTagParam, 0.25f, true);
    EXPECT_FALSE(Box().isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib
