// The component flasher built from descriptions, its slot called through a
// "connect" from a component's "IsVisible" signal, its ticks fired by hand.
#include "Timers.h"
#include "WidgetBuild.h"

#include "widgets/screens/ComponentFlasher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::SmartComponent;

constexpr juce::uint32 kBlack = 0xFF000000;
constexpr juce::uint32 kWhite = 0xFFFFFFFF;

// Components "a" and "b" with black backgrounds, foregrounds and texts, and
// the trigger whose opening calls "FlashComponents".
const std::string kComponents =
    R"(<smartcomponent title="a" bg-color="ff000000" fg-color="ff000000" text-color="ff000000" x="0" y="0" w="10" h="10"/>)"
    R"(<smartcomponent title="box" x="20" y="0" w="10" h="10">)"
    R"(<smartcomponent title="b" bg-color="ff000000" x="0" y="0" w="10" h="10"/></smartcomponent>)"
    R"(<smartcomponent title="trigger" x="40" y="0" w="10" h="10"/>)";

class ComponentFlasherTest : public WidgetBuildTest
{
protected:
    bool BuildFlasher(const std::string& attributes, const std::string& children)
    {
        // The flashed components come first because the flasher looks its children up by title
        // while it is built, and an unknown title fails the build. The "connect" comes last, after
        // both of its ends.
        return Build(
            kComponents,
            R"(<component-flasher title="flasher" )" + attributes + ">" + children + "</component-flasher>" +
                R"(<connect title="go" src="trigger" signal="IsVisible" dest="flasher" slot="FlashComponents"/>)");
    }
    // "a" and "b" flashed white, 2 ticks up and 20 down.
    bool BuildTwoFlashed()
    {
        // With the default rate of 20 ticks a second, 100 ms up are 2 ticks; the default fade-out
        // takes 20.
        return BuildFlasher(R"(fade-in="100" flash-color="ffffffff")",
                            R"(<smartcomponent title="a" flash-type="bg-color"/>)"
                            R"(<smartcomponent title="b" flash-type="bg-color"/>)");
    }
    // A new builder over an emptied tree, for the next build of a test.
    void FreshBuilder()
    {
        // The old builder goes before the components it worked on, and the new one is made only
        // when the root is empty. The log is emptied too, since the tests count lines per case.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        mWidgets.mEnvironment.mLog.mLines.clear();
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
    }
    // The flasher is not a component in the tree but a listener in the builder's context. It is
    // looked up on each call, so it stays right after FreshBuilder; a reference kept across that
    // call would not.
    ComponentFlasher& Flasher() const
    {
        auto* flasher = dynamic_cast<ComponentFlasher*>(mBuilder->GetContext().mListeners.at("flasher"));
        if (flasher == nullptr)
            throw std::runtime_error("no flasher");
        return *flasher;
    }
    // Opening the trigger sends "IsVisible", which the "connect" passes on to "FlashComponents".
    // The tests start a flash this way, never by calling the slot directly.
    void Flash() const { Component("trigger")->OpenComponent(""); }
    // The red channel of the component's background after each tick, until the timer stops.
    std::vector<int> RedPerTick(const std::string& name) const
    {
        std::vector<int> reds;
        // The colour is read after the tick, so the tick that stops the timer gives an entry as
        // well. The limit of 100 ends the loop if the timer never stops, and the test then fails
        // on the count.
        for (int tick = 0; Flasher().isTimerRunning() && tick < 100; ++tick)
        {
            FireTimer(Flasher());
            reds.push_back(Component(name)->GetBackgroundColour().getRed());
        }
        return reds;
    }
};

TEST_F(ComponentFlasherTest, AFlashRisesAndFallsInTicksOfTheRefreshRate)
{
    // Both the rate and the times may be products: "10*2" is 20 ticks a second, thus an interval
    // of 1000 / 20 = 50 ms, and "500*2" is 1000 ms, thus 20 ticks down.
    ASSERT_TRUE(BuildFlasher(R"(refresh-rate="10*2" fade-in="100" fade-out="500*2" flash-color="ffffffff")",
                             R"(<smartcomponent title="a" flash-type="bg-color"/>)"))
        << ErrorMessage();
    Flash();
    EXPECT_TRUE(Flasher().isTimerRunning());
    EXPECT_EQ(Flasher().getTimerInterval(), 50);
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(kBlack)) << "step 0";
    const std::vector<int> reds = RedPerTick("a");
    ASSERT_EQ(reds.size(), 23u) << "2 up, 20 down, one more to stop";
    // The colour is mixed between the start colour and the flash colour: 1/2 after the first of
    // two ticks up, full after the second, then 19/20 = 0.95 after the first of twenty down. Entry
    // 21 is the last tick down, entry 22 the one that stops.
    EXPECT_EQ(reds[0], juce::Colour(kBlack).interpolatedWith(juce::Colour(kWhite), 0.5f).getRed());
    EXPECT_EQ(reds[1], 255);
    EXPECT_EQ(reds[2], juce::Colour(kBlack).interpolatedWith(juce::Colour(kWhite), 0.95f).getRed());
    EXPECT_EQ(reds[21], 0);
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(kBlack)) << "the start colour exactly";
    EXPECT_FALSE(Flasher().GetComponents().begin()->second.mAnimating);
}

TEST_F(ComponentFlasherTest, WithoutFadeInTheFlashJumpsToFullStrength)
{
    ASSERT_TRUE(BuildFlasher(R"(fade-in="0" fade-out="100" flash-color="ffffffff")",
                             R"(<smartcomponent title="a" flash-type="bg-color"/>)"))
        << ErrorMessage();
    // With no steps up, the full colour is there as soon as the slot returns, before any tick.
    Flash();
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(kWhite));
    const int half = juce::Colour(kBlack).interpolatedWith(juce::Colour(kWhite), 0.5f).getRed();
    // 100 ms at 20 ticks a second are two steps: half, then the start colour, and the third entry
    // is the stopping tick.
    EXPECT_EQ(RedPerTick("a"), (std::vector<int>{half, 0, 0})) << "two steps down at 20 Hz";
}

TEST_F(ComponentFlasherTest, EachTypeFlashesItsOwnColourAtTheStrengthOfItsAlpha)
{
    struct Case
    {
        std::string mType;
        std::function<juce::Colour(const SmartComponent&)> mColour;
    };
    // Each entry reads back the one colour its flash type is meant to change.
    const std::vector<Case> cases = {
        {"bg-color", [](const SmartComponent& c) { return c.GetBackgroundColour(); }},
        {"fg-color", [](const SmartComponent& c) { return c.GetForegroundColour(); }},
        {"text-color", [](const SmartComponent& c) { return c.GetTextColour(); }},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        // 50 ms are a single tick up, so one tick reaches full strength. The child's own
        // flash-color takes the place of the flasher's white.
        ASSERT_TRUE(
            BuildFlasher(R"(fade-in="50" flash-color="ffffffff")",
                         R"(<smartcomponent title="a" flash-type=")" + c.mType + R"(" flash-color="80ff0000"/>)"))
            << ErrorMessage();
        Flash();
        FireTimer(Flasher());
        // The alpha of the flash colour sets how far the flash goes: 0x80 is 128 / 255, about half
        // way from black to opaque red, and the result stays opaque.
        const juce::Colour halfRed =
            juce::Colour(kBlack).interpolatedWith(juce::Colour(0xFFFF0000), juce::Colour(0x80FF0000).getFloatAlpha());
        EXPECT_EQ(c.mColour(*Component("a")), halfRed) << c.mType;
        // The background must change for "bg-color" and stay black for the other two types.
        EXPECT_EQ(Component("a")->GetBackgroundColour() == juce::Colour(kBlack), c.mType != "bg-color") << c.mType;
    }
}

TEST_F(ComponentFlasherTest, AColourChangedFromElsewhereIsLeftAloneAndANewFlashRestoresFirst)
{
    ASSERT_TRUE(BuildTwoFlashed()) << ErrorMessage();
    Flash();
    FireTimer(Flasher());
    // A colour the flasher did not set itself means someone else has taken over, so "a" is left
    // out for the rest of this flash while "b" goes on.
    Component("a")->SetBackgroundColour(juce::Colour(0xFF00FF00));
    FireTimer(Flasher(), 5);
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(0xFF00FF00));
    // Six ticks in, "b" is 4 of 20 steps down and still clearly off black, so the restart below
    // happens in the middle of a flash.
    EXPECT_NE(Component("b")->GetBackgroundColour(), juce::Colour(kBlack));

    // The running flash is undone before the new one begins; without that, the half-faded colour
    // of "b" would become its new start colour. "a" has nothing to undo, and its green becomes the
    // start colour.
    Flash();
    EXPECT_EQ(Component("b")->GetBackgroundColour(), juce::Colour(kBlack)) << "restored, then step 0";
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(0xFF00FF00)) << "no longer flashed: kept";
    FireTimer(Flasher(), 2);
    EXPECT_EQ(Component("a")->GetBackgroundColour(), juce::Colour(kWhite)) << "flashed again from its new colour";
}

TEST_F(ComponentFlasherTest, AComponentDeletedDuringAFlashIsDroppedAndTheOthersGoOn)
{
    ASSERT_TRUE(BuildTwoFlashed()) << ErrorMessage();
    Flash();
    FireTimer(Flasher());
    // "b" sits inside "box", so it can be deleted without touching "a". Its entry has to leave the
    // flasher at once, or the next tick would reach a deleted component.
    Component("box")->ClearSmartChildren();
    EXPECT_EQ(Flasher().GetComponents().size(), 1u);
    // One tick has run already, so 22 of the 23 are left: losing "b" neither stops nor shortens
    // the flash of "a".
    EXPECT_EQ(RedPerTick("a").size(), 22u);
    Flash();
    FireTimer(Flasher());
    // The teardown happens in the middle of a flash, with the builder going first. There is no
    // value to compare; the test passes if this runs through.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

TEST_F(ComponentFlasherTest, TimesAndRatesThatCannotRunHaveSafeMeanings)
{
    struct Case
    {
        std::string mAttributes;
        int mRate;
        int mFadeIn;
        int mFadeOut;
    };
    // Steps are time * rate / 1000. A rate of 0 or below becomes 20, a negative fade-in becomes 0
    // and the fade-out is at least 1. At 50 ticks a second, 30 ms are 1.5 steps, cut to 1, and 10
    // ms are 0.5, raised to 1. In the last case the fade-in would be 4,000,000,000,000,000 steps
    // and is held at the largest int, so the product must not be formed in 32 bits.
    const std::vector<Case> cases = {
        {"", 20, 0, 20},
        {R"(refresh-rate="0")", 20, 0, 20},
        {R"(refresh-rate="-5" fade-in="-100" fade-out="-1")", 20, 0, 1},
        {R"(refresh-rate="50" fade-in="30" fade-out="10")", 50, 1, 1},
        {R"(refresh-rate="2000000000" fade-in="2000000000")", 2000000000, 2147483647, 2000000000},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        ASSERT_TRUE(BuildFlasher(c.mAttributes, "")) << c.mAttributes << ": " << ErrorMessage();
        EXPECT_EQ(Flasher().mRefreshRate, c.mRate) << c.mAttributes;
        EXPECT_EQ(Flasher().mFadeInSteps, c.mFadeIn) << c.mAttributes;
        EXPECT_EQ(Flasher().mFadeOutSteps, c.mFadeOut) << c.mAttributes;
    }
}

TEST_F(ComponentFlasherTest, AnUnknownComponentOrFlashTypeFailsTheBuild)
{
    // mPlace is the source place that must appear in the log beside the message; where it is
    // empty, only the message is compared.
    struct Case
    {
        std::string mChildren;
        std::string mError;
        std::string mPlace;
    };
    // Flash types are matched with their case, so "Bg-color" is as unknown as any other word. Both
    // the title and the type of a child are required.
    const std::vector<Case> cases = {
        {R"(<smartcomponent title="ghost" flash-type="bg-color"/>)", "[ComponentFlasher] Unknown component ghost",
         "(Quindel::JuceQuindelLib::ComponentFlasher::Create::Line 232)"},
        {R"(<smartcomponent title="a" flash-type="Bg-color"/>)",
         "Unknown flash-type in component-flasher flasher: Bg-color", "(widgets/screens/ComponentFlasher::Line 245)"},
        {R"(<smartcomponent title="a"/>)", "Attribute (flash-type) required not defined", ""},
        {R"(<smartcomponent flash-type="bg-color"/>)", "Attribute (title) required not defined", ""},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(BuildFlasher("", c.mChildren)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
        if (!c.mPlace.empty())
        {
            // Exactly one match is right only because FreshBuilder emptied the log before this
            // case.
            EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({c.mPlace}).size(), 1u) << c.mPlace;
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
