// The partial selector: its state table, the images and colours of its
// items, the parameters it writes, its blinking and its bad descriptions.
#include "MouseEvents.h"
#include "OrlunTestSupport.h"
#include "PngFixtures.h"
#include "Timers.h"
#include "WidgetBuild.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "widgets/orlun/PartialSelector.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The ids form one unbroken list: 1 for the last active partial, 2 to 13 for the selection, 14 to
// 25 for mute and 26 to 37 for solo, twelve partials each. An element with fewer ids loses the
// groups at the end.
constexpr std::int32_t kLastActiveParam = 1;
constexpr std::int32_t kFirstSelectionParam = 2;
constexpr std::int32_t kFirstMuteParam = 14;
constexpr std::int32_t kFirstSoloParam = 26;

// One plain colour per image suffix, so that a single pixel tells which image an item shows.
const juce::Colour kSelectedImage(0xFF0000F0);
const juce::Colour kDisabledImage(0xFF404040);
const juce::Colour kActiveImage(0xFF00F000);

struct LookCase
{
    const char* mName;
    PartialInputs mInputs;
    PartialDisplayState mState;
    bool mDisabled;
};

// Fills the inputs by position, which keeps each row of the table below on one line. mAnySolo is
// given separately and not derived from solo, so a row can describe a solo on another partial.
PartialInputs Inputs(bool lastActive, bool selected, float solo, float mute, bool anySolo, bool hovered)
{
    PartialInputs inputs;
    inputs.mLastActive = lastActive;
    inputs.mSelected = selected;
    inputs.mSolo = solo;
    inputs.mMute = mute;
    inputs.mAnySolo = anySolo;
    inputs.mHovered = hovered;
    return inputs;
}

TEST(PartialLooks, TheRowsAreTestedInOrder)
{
    // The first matching rule wins: last active beats selected, and both ignore mute and solo.
    // Only then is a partial disabled, either by its mute or by a solo elsewhere, and a disabled
    // one shows no hover. Its own solo, even half of one, outweighs its mute.
    const std::vector<LookCase> cases = {
        {"last active and selected", Inputs(true, true, 0, 1, true, true), kPartialLastActive, false},
        {"selected while muted", Inputs(false, true, 0, 1, true, false), kPartialSelected, false},
        {"hovered", Inputs(false, false, 0, 0, false, true), kPartialHover, false},
        {"plain", Inputs(false, false, 0, 0, false, false), kPartialDefault, false},
        {"muted", Inputs(false, false, 0, 1, false, true), kPartialDefault, true},
        {"another partial soloed", Inputs(false, false, 0, 0, true, true), kPartialDefault, true},
        {"soloed itself among solos", Inputs(false, false, 1, 1, true, true), kPartialHover, false},
        {"half solo enables its own partial", Inputs(false, false, 0.5f, 1, false, false), kPartialDefault, false},
    };
    for (const LookCase& test : cases)
    {
        const PartialLook look = PartialSelector::LookOf(test.mInputs);
        EXPECT_EQ(look.mState, test.mState) << test.mName;
        EXPECT_EQ(look.mDisabled, test.mDisabled) << test.mName;
    }
}

// Writes every item status the selector announces as "index state".
class StatusJournal : public DeclarativeUI::Slots
{
public:
    // Registers the slot under a name first, since the connector looks it up by that name.
    void Watch(PartialSelector& selector)
    {
        RegisterSlot("status", DeclarativeUI::kSignalIntInt,
                     DeclarativeUI::Slot<void(int, int)>(
                         [this](int index, int state)
                         { mLines.push_back(std::to_string(index) + " " + std::to_string(state)); }));
        ASSERT_TRUE(
            DeclarativeUI::SignalConnector(&selector, this).Connect(PartialSelector::kItemStatusSignal, "status"));
    }
    std::vector<std::string> mLines;
};

class PartialSelectorTest : public Testing::WidgetBuildTest
{
protected:
    // Prepares the model and the image files before any build, because the selector reads both
    // while loading. Thirteen steps stand for "none" and the twelve partials.
    PartialSelectorTest()
    {
        mModel.DeclareSteps(kLastActiveParam, std::vector<std::string>(13, "p"));
        const std::string folder = mWidgets.PathOf("partials");
        juce::File(folder).createDirectory();
        // Writes the normal images, numbered 1 to 12; the loop below adds the variants with a
        // suffix, such as 5a.png.
        Testing::WriteNumberedFolder(folder, 12, 4, 4);
        for (int number = 1; number <= 12; ++number)
            for (const auto& [suffix, colour] : std::vector<std::pair<std::string, juce::Colour>>{
                     {"s", kSelectedImage}, {"d", kDisabledImage}, {"a", kActiveImage}})
                Testing::WriteImageWithTransparentCorners(folder + "/" + std::to_string(number) + suffix + ".png", 4, 4,
                                                          colour, 0);
    }

    // A selector "P" of the items and ids with the attributes.
    bool BuildSelector(const std::string& attributes, int ids = 37, int items = 12)
    {
        // The items are found by their title, the selector's own title plus a number counted from
        // 1. At 10 pixels each, twelve of them fill the width of 120.
        std::string children = Testing::ParamChildren(1, ids);
        for (int item = 1; item <= items; ++item)
            children += R"(<label title="P_Item_)" + std::to_string(item) + R"(" x=")" +
                        std::to_string(10 * (item - 1)) + R"(" y="0" w="10" h="10"/>)";
        const bool built = Build(R"(<partialselector title="P" x="0" y="0" w="120" h="10" )" + attributes + ">" +
                                 children + "</partialselector>");
        // The journal can be connected only to a finished selector, so states announced during the
        // build are not recorded.
        if (built)
            mStatus.Watch(Selector());
        return built;
    }
    bool BuildWithImages(int ids = 37, int items = 12)
    {
        return BuildSelector(R"(partial-img-path="partials" partial-default-img="" partial-selected-img="s" )"
                             R"(partial-disabled-img="d" partial-active-img="a")",
                             ids, items);
    }

    PartialSelector& Selector() const { return Get<PartialSelector>("P"); }
    // The colour of the item's background image; transparent without one.
    juce::Colour ItemImage(int index) const
    {
        // Reads pixel (1, 1) because the corners of these images are transparent.
        const juce::Image* image = Selector().GetItemComponent(static_cast<unsigned>(index))->GetBackgroundImage();
        return image == nullptr || !image->isValid() ? juce::Colour() : image->getPixelAt(1, 1);
    }
    // One letter per item: n normal (its numbered image), s, d or a.
    std::string Images() const
    {
        // Turns the items into a string with one letter each, so that a test compares the whole
        // row at once. An unknown colour gives a question mark and fails the comparison.
        std::string letters;
        for (int index = 0; index < Selector().GetItemCount(); ++index)
        {
            const juce::Colour colour = ItemImage(index);
            letters += colour == kSelectedImage                   ? 's'
                       : colour == kDisabledImage                 ? 'd'
                       : colour == kActiveImage                   ? 'a'
                       : colour == Testing::BandColour(index + 1) ? 'n'
                                                                  : '?';
        }
        return letters;
    }

    StatusJournal mStatus;
};

TEST_F(PartialSelectorTest, LoadingAtStepZeroSelectsPartialZeroWithoutMakingItActive)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    // The order counts: first the last active parameter as 0, then the selection, with partial 0
    // on and the other eleven off.
    std::vector<std::string> writes = mModel.Journal();
    std::vector<std::string> expected = {"set 1 0 notify", "set 2 1 notify"};
    for (int partial = 1; partial < 12; ++partial)
        expected.push_back("set " + std::to_string(kFirstSelectionParam + partial) + " 0 notify");
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(Images(), "snnnnnnnnnnn");
    EXPECT_FALSE(Selector().getWantsKeyboardFocus());
}

TEST_F(PartialSelectorTest, TheLastActivePartialShowsItsActiveImageEvenWhenSelected)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    Selector().SetLastActive(3);
    // Step 0 means that no partial is active, so partial 3 is step 4 of 12. Partial 0 keeps its
    // selected image.
    EXPECT_EQ(mModel.Value(kLastActiveParam), 4.0f / 12.0f);
    EXPECT_EQ(Images(), "snnannnnnnnn");
    mModel.WriteFromOutside(kFirstSelectionParam + 3, 1.0f);
    EXPECT_EQ(Images(), "snnannnnnnnn");
    // The last announced status is still the active state, although partial 3 is now selected too.
    EXPECT_EQ(mStatus.mLines.back(), "3 3");
}

TEST_F(PartialSelectorTest, AFullSoloDisablesEveryOtherPartialWhateverItsMute)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    // Without a solo, the mute alone disables partial 7.
    mModel.WriteFromOutside(kFirstMuteParam + 7, 1.0f);
    EXPECT_EQ(Images(), "snnnnnnd"
                        "nnnn");
    mModel.WriteFromOutside(kFirstSoloParam + 2, 1.0f);
    // Two partials escape the solo: number 2, which is soloed, and number 0, which is selected.
    EXPECT_EQ(Images(), "sdnddddd"
                        "dddd");
    // Half a solo enables only its own partial, and no longer the others.
    mModel.WriteFromOutside(kFirstSoloParam + 2, 0.5f);
    // Partial 2 stays enabled in spite of its mute because of its half solo. With no full solo
    // left, the others return to normal, and only 7 is still held by its mute.
    mModel.WriteFromOutside(kFirstMuteParam + 2, 1.0f);
    EXPECT_EQ(Images(), "snnnnnnd"
                        "nnnn");
}

TEST_F(PartialSelectorTest, AFullSoloAtLoadDisablesTheOthersFromTheStart)
{
    // The value is placed straight into the model before the build, without a change being
    // reported, so the selector has to read it while loading.
    mModel.Parameter(kFirstSoloParam + 2).mValue = 1.0f;
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    EXPECT_EQ(Images(), "sdnddddd"
                        "dddd");
}

TEST_F(PartialSelectorTest, ThirteenIdsNeverDisable)
{
    // Thirteen ids cover only the last active parameter and the selection. Without mute and solo
    // parameters nothing can disable a partial.
    ASSERT_TRUE(BuildWithImages(13)) << ErrorMessage();
    EXPECT_EQ(Images(), "snnnnnnnnnnn");
}

TEST_F(PartialSelectorTest, ImagesAreNumberedFromOne)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    // Index 4 is file 5: partials are counted from 0, images from 1.
    EXPECT_EQ(Selector().ImagePath(4, "a"), "partials/5a.png");
    EXPECT_EQ(ItemImage(4), Testing::BandColour(5));
}

TEST_F(PartialSelectorTest, ABlinkAlternatesFourTimesThenShowsTheNormalState)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    Selector().Blink(4);
    ASSERT_TRUE(Selector().isTimerRunning());
    EXPECT_EQ(Selector().getTimerInterval(), 200);
    std::string seen;
    // Four ticks alternate between the disabled and the active image. The fifth restores the
    // normal one and stops the timer, after 5 * 200 ms in all.
    for (int tick = 1; tick <= 5; ++tick)
    {
        Testing::FireTimer(Selector());
        seen += Images()[4];
    }
    EXPECT_EQ(seen, "dadan");
    EXPECT_FALSE(Selector().isTimerRunning());
}

TEST_F(PartialSelectorTest, ABlinkRequestWhileBlinkingRestartsTheCountdown)
{
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    Selector().Blink(4);
    Testing::FireTimer(Selector(), 2);
    // Two ticks have passed and three would be left; a new request brings the count back to five.
    Selector().Blink(4);
    // Partial 9 takes over from 4, and the images at the end show that 4 is not left on a blink
    // image. 12 is one past the last partial and does not alter the result.
    Selector().Blink(9);
    Selector().Blink(12);
    EXPECT_EQ(Testing::FireTimerUntilStopped(Selector()), 5);
    EXPECT_EQ(Images(), "snnnnnnnnnnn");
}

TEST_F(PartialSelectorTest, ColoursShowTheStatesAndTheHover)
{
    // The four colours differ only in their last digit, which names the state. No images are used
    // here.
    ASSERT_TRUE(BuildSelector(R"(partial-default-color="FF000001" partial-hover-color="FF000002" )"
                              R"(partial-selected-color="FF000003" partial-active-color="FF000004")"))
        << ErrorMessage();
    PartialSelector& selector = Selector();
    const auto colour = [&](int index)
    { return selector.GetItemComponent(static_cast<unsigned>(index))->GetBackgroundColour().getARGB(); };
    EXPECT_EQ(colour(0), 0xFF000003u);
    EXPECT_EQ(colour(1), 0xFF000001u);
    DeclarativeUI::SmartComponent* item = selector.GetItemComponent(5);
    const juce::MouseEvent event = Testing::MouseAt(*item, 1.0f, 1.0f);
    // The selector's mouse callback is called directly with the item, as if the pointer had
    // entered it.
    selector.onSmartComponentMouseEnter(item, event);
    EXPECT_EQ(colour(5), 0xFF000002u);
    EXPECT_EQ(mStatus.mLines.back(), "5 2");
    selector.onSmartComponentMouseExit(item, event);
    EXPECT_EQ(colour(5), 0xFF000001u);
    // The active colour replaces the default one at once, through the parameter that SetLastActive
    // writes.
    selector.SetLastActive(5);
    EXPECT_EQ(colour(5), 0xFF000004u);
}

TEST_F(PartialSelectorTest, AbsentColoursAreTransparentBlack)
{
    ASSERT_TRUE(BuildSelector("")) << ErrorMessage();
    EXPECT_EQ(Selector().GetItemComponent(3)->GetBackgroundColour().getARGB(), 0u);
}

TEST_F(PartialSelectorTest, PartialsWithoutAnItemAreSkipped)
{
    // With 37 ids but 8 items, partials 8 to 11 have parameters and nothing to show them on.
    ASSERT_TRUE(BuildWithImages(37, 8)) << ErrorMessage();
    mModel.WriteFromOutside(kFirstSelectionParam + 11, 1.0f);
    // The value 1 is step 12, which makes partial 11 the last active one, again without an item.
    mModel.WriteFromOutside(kLastActiveParam, 1.0f);
    mModel.WriteFromOutside(kFirstSoloParam + 11, 1.0f);
    Selector().Blink(11);
    // The blink runs its full five ticks even so. The solo of partial 11 still disables the
    // visible items, except number 0, which is selected.
    EXPECT_EQ(Testing::FireTimerUntilStopped(Selector()), 5);
    EXPECT_EQ(Images(), "sddddddd");
}

TEST_F(PartialSelectorTest, ASingleStepLastActiveParameterIsWrittenZero)
{
    // Replaces the thirteen steps of the fixture. With a single step, steps - 1 is 0 and cannot
    // serve as the divisor, so the value written is 0.
    mModel.DeclareSteps(kLastActiveParam, {"only"});
    ASSERT_TRUE(BuildWithImages()) << ErrorMessage();
    Selector().SetLastActive(6);
    EXPECT_EQ(mModel.Value(kLastActiveParam), 0.0f);
}

TEST_F(PartialSelectorTest, ImagesWithoutTheirDefaultSuffixStopTheBuild)
{
    // The image path alone is not enough: without the default suffix the build stops with this
    // message.
    EXPECT_FALSE(BuildSelector(R"(partial-img-path="partials")"));
    EXPECT_EQ(ErrorMessage(), "Partial Editor - Missing default image suffix");
}

TEST_F(PartialSelectorTest, FewerThanThirteenIdsStopTheBuild)
{
    // Twelve ids are one short of the last active parameter plus twelve selections.
    EXPECT_FALSE(BuildSelector("", 12));
    EXPECT_EQ(ErrorMessage(), "partialselector P needs 13 parameters instead of 12");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
