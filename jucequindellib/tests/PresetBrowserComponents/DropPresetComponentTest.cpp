// The drop zone of a preset slot: its element, which drags it takes, the
// flash while a preset is dragged and the slot it announces on a drop.
#include "BrowserComponentTest.h"
#include "Timers.h"

#include "PresetBrowser/Components/DropPresetComponent.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;
using SourceDetails = juce::DragAndDropTarget::SourceDetails;

// The result list as a drag source, with the rows the test drags.
class FakeResultList : public DeclarativeUI::SmartComponent, public IResultRowsDragSource
{
public:
    // Has the same title as the plain component in ADragFromAnotherSourceIsRefused, so what sets
    // the two apart is the interface and not the title.
    FakeResultList() : SmartComponent("PRL Body") {}
    // Hands out a reference to the member, so the zone sees the rows as they are when it asks, not
    // as they were when the drag began.
    const std::vector<std::int32_t>& GetDraggedRows() const override { return mRows; }
    std::vector<std::int32_t> mRows;
};

// Both colours repeat values from the descriptions: the first is the bg-color in BuildZone, the
// second the constant DRAG. The drag colour's alpha is 0xc8, which is 200, the strength of the
// first flash step.
const juce::Colour kNormal{0xff102030};
const juce::Colour kDrag{0xc8336699};
constexpr const char* kColourConstants = R"(<constants><string name="DRAG" value="c8336699"/></constants>)";
// The style also sets slot 4, a value that must not reach the zone.
constexpr const char* kStyledConstants =
    R"(<constants><string name="DRAG" value="c8336699"/></constants>)"
    R"(<predefined-styles><predefined-style title="zone" fg_drag_color="DRAG" slot="4"/></predefined-styles>)";

// The results: "Warm Lead" (row 0), the multi "Duo" (1), "Deep Bass" (2).
class DropZoneTest : public BrowserComponentTest
{
protected:
    DropZoneTest() { FillResults({"Warm Lead", "Duo", "Deep Bass"}); }

    // Builds a zone for the slot and records each announced load. The handler also notes the
    // zone's timer and colour at that moment, so a test can check what had been done before the
    // signal went out. Returns null if the build fails.
    DropPresetComponent* BuildZone(int slot)
    {
        EXPECT_TRUE(Build(Description(R"(<droppresetcomponent title="drop" x="0" y="0" w="50" h="50" slot=")" +
                                          std::to_string(slot) + R"(" bg-color="ff102030" fg_drag_color="DRAG"/>)",
                                      kColourConstants)))
            << ErrorMessage();
        DropPresetComponent* zone = Built<DropPresetComponent>("drop");
        if (zone != nullptr)
            mSlotToLoad =
                ConnectSignal<void(const std::string&, int)>(*zone, "SlotToLoad",
                                                             [this, zone](const std::string& path, int slot)
                                                             {
                                                                 mLoads.push_back(path + " @" + std::to_string(slot));
                                                                 mTimerRunningAtLoad = zone->isTimerRunning();
                                                                 mColourAtLoad = zone->GetBackgroundColour();
                                                             });
        return zone;
    }

    // Stores the rows in mList and returns details that point to it. A later call replaces the
    // rows for earlier details as well, so there is one drag at a time.
    SourceDetails Drag(std::vector<std::int32_t> rows, const char* description = kResultRowsDragDescription)
    {
        mList.mRows = std::move(rows);
        return SourceDetails(juce::var(description), &mList, {5, 5});
    }

    FakeResultList mList;
    std::vector<std::string> mLoads;
    // Starts as true, so a check for false can pass only if the handler really ran. The colour
    // below starts transparent for the same effect.
    bool mTimerRunningAtLoad = true;
    juce::Colour mColourAtLoad;
    boost::signals2::scoped_connection mSlotToLoad;
};

// The first two texts go into the description, and the last two are the values the built zone must
// report.
struct ElementCase
{
    const char* mAttributes;
    const char* mOtherSections;
    int mSlot;
    juce::uint32 mDragColour;
};

class DropZoneElement : public DropZoneTest, public ::testing::WithParamInterface<ElementCase>
{
};

TEST_P(DropZoneElement, ReadsTheSlotAndTheColourItsConstantHolds)
{
    ASSERT_TRUE(Build(Description(std::string(R"(<droppresetcomponent title="drop" x="0" y="0" w="50" h="50" )") +
                                      GetParam().mAttributes + "/>",
                                  GetParam().mOtherSections)))
        << ErrorMessage();
    DropPresetComponent* zone = Built<DropPresetComponent>("drop");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetSlot(), GetParam().mSlot);
    EXPECT_EQ(zone->GetDragColour().getARGB(), GetParam().mDragColour);
    // A new zone has its full ten flash steps and stands still until a drag begins.
    EXPECT_EQ(zone->GetFlashStepsLeft(), 10);
    EXPECT_FALSE(zone->isTimerRunning());
}

// Without attributes the slot is 0 and the drag colour transparent white. In the nested case
// "80HUE" becomes "80ff0000" once HUE is replaced, which is read as alpha 0x80 and pure red. The
// style's slot 4 is ignored, so the slot stays 0 unless the element sets it.
INSTANTIATE_TEST_SUITE_P(
    Elements, DropZoneElement,
    ::testing::Values(
        ElementCase{"", "", 0, 0x00ffffff}, ElementCase{R"(slot="2")", "", 2, 0x00ffffff},
        ElementCase{R"(slot="SLOTNUM")", R"(<constants><string name="SLOTNUM" value="3"/></constants>)", 3, 0x00ffffff},
        ElementCase{R"(fg_drag_color="DRAG")", kColourConstants, 0, 0xc8336699},
        // The constant's value has the other text constants replaced.
        ElementCase{R"(fg_drag_color="DRAG")",
                    R"(<constants><string name="DRAG" value="80HUE"/><string name="HUE" value="ff0000"/></constants>)",
                    0, 0x80ff0000},
        // The colour falls back on the style, the slot does not.
        ElementCase{R"(predefined-style="zone")", kStyledConstants, 0, 0xc8336699},
        ElementCase{R"(predefined-style="zone" slot="1")", kStyledConstants, 1, 0xc8336699}));

struct ElementErrorCase
{
    const char* mAttributes;
    const char* mMessage;
};

class DropZoneElementError : public DropZoneTest, public ::testing::WithParamInterface<ElementErrorCase>
{
};

TEST_P(DropZoneElementError, FailsTheBuild)
{
    EXPECT_FALSE(Build(Description(std::string(R"(<droppresetcomponent title="drop" x="0" y="0" w="50" h="50" )") +
                                       GetParam().mAttributes + "/>",
                                   kColourConstants)));
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
    // A failed element must not leave a half-made component behind in the builder.
    EXPECT_EQ(mBuilder->GetComponent("drop"), nullptr);
}

// The colour attribute has to name a constant, so even well-formed hex digits are refused. The
// last slot is a proper number but far above 2147483647, the largest value of a 32 bit int.
INSTANTIATE_TEST_SUITE_P(Elements, DropZoneElementError,
                         ::testing::Values(ElementErrorCase{R"(fg_drag_color="c8336699")",
                                                            "Color constant is missing : c8336699"},
                                           ElementErrorCase{R"(slot="one")", "invalid stoi argument"},
                                           ElementErrorCase{R"(slot="99999999999")", "stoi argument out of range"}));

TEST_F(DropZoneTest, WithoutAPresetManagerTheZoneIsNotBuilt)
{
    // Replaces the fixture's builder with a plain one that is given no preset manager, so the zone
    // has nowhere to get a controller from.
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    EXPECT_FALSE(Build(Description(R"(<droppresetcomponent title="drop"/>)")));
    EXPECT_EQ(ErrorMessage(), "The preset Browser Controller hasn't been created yet");
}

// The flash is driven by the timer: a short first wait, then ten steps of falling alpha, then one
// more firing that only stops it.
TEST_F(DropZoneTest, SlotZeroFlashesTenFadingStepsThenKeepsTheLastOne)
{
    DropPresetComponent* zone = BuildZone(0);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
    // The argument tells whether a multi is dragged: 1 for a multi, 0 for a single preset. Slot 0
    // reacts to both.
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 1);
    ASSERT_TRUE(zone->isTimerRunning());
    EXPECT_EQ(zone->getTimerInterval(), 10);
    // The alpha is 20 times the steps left, so it goes from 200 at step 10 down to 20 at step 1.
    // The first wait of 10 ms is replaced by 100 ms between steps.
    for (int step = 10; step >= 1; --step)
    {
        FireTimer(*zone);
        EXPECT_EQ(zone->GetBackgroundColour(), kDrag.withAlpha(static_cast<juce::uint8>(20 * step))) << step;
        EXPECT_TRUE(zone->isTimerRunning());
        EXPECT_EQ(zone->getTimerInterval(), 100);
    }
    // The eleventh firing finds no step left. It stops the timer and leaves the colour at alpha 20
    // instead of going back to the normal one.
    FireTimer(*zone);
    EXPECT_FALSE(zone->isTimerRunning());
    EXPECT_EQ(zone->GetBackgroundColour(), kDrag.withAlpha(static_cast<juce::uint8>(20)));
    // A new drag starts the flash again.
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 0);
    FireTimer(*zone);
    // Step 10 gives alpha 200, the drag colour's own, so the plain colour proves that the count
    // began again at ten.
    EXPECT_EQ(zone->GetBackgroundColour(), kDrag);
}

// A multi can't go into a single slot, so the zone does not invite it by flashing.
TEST_F(DropZoneTest, AnotherSlotFlashesOnlyForASinglePreset)
{
    DropPresetComponent* zone = BuildZone(2);
    ASSERT_NE(zone, nullptr);
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 1);
    EXPECT_FALSE(zone->isTimerRunning());
    EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 0);
    EXPECT_TRUE(zone->isTimerRunning());
}

struct InterestCase
{
    int mSlot;
    const char* mDescription;
    std::vector<std::int32_t> mRows;
    bool mInterested;
};

class DropZoneInterest : public DropZoneTest, public ::testing::WithParamInterface<InterestCase>
{
};

TEST_P(DropZoneInterest, TakesOneResultRowAndAMultiOnlyInSlotZero)
{
    DropPresetComponent* zone = BuildZone(GetParam().mSlot);
    ASSERT_NE(zone, nullptr);
    const SourceDetails details = Drag(GetParam().mRows, GetParam().mDescription);
    // The drop is made even when the zone has said no, because itemDropped must apply the same
    // rule by itself.
    EXPECT_EQ(zone->isInterestedInDragSource(details), GetParam().mInterested);
    zone->itemDropped(details);
    EXPECT_EQ(mLoads.size(), GetParam().mInterested ? 1u : 0u);
}

// There are three results, so rows 3 and -1 lie outside, and both an empty list and two rows are
// refused. Row 1 is the multi, taken in slot 0 but not in 1 or 2. The descriptions are spelled
// out, which pins the text of the shared constant.
INSTANTIATE_TEST_SUITE_P(
    Drags, DropZoneInterest,
    ::testing::Values(InterestCase{0, "ROW_PRESET_DRAG", {0}, true}, InterestCase{0, "ROW_PRESET_DRAG", {1}, true},
                      InterestCase{2, "ROW_PRESET_DRAG", {1}, false}, InterestCase{2, "ROW_PRESET_DRAG", {2}, true},
                      InterestCase{1, "ROW_PRESET_DRAG", {1}, false}, InterestCase{0, "DRAG_PLAYLIST", {0}, false},
                      InterestCase{0, "PresetBrowser_drag_type", {0}, false},
                      InterestCase{0, "ROW_PRESET_DRAG", {0, 2}, false}, InterestCase{0, "ROW_PRESET_DRAG", {}, false},
                      InterestCase{0, "ROW_PRESET_DRAG", {3}, false}, InterestCase{0, "ROW_PRESET_DRAG", {-1}, false}));

TEST_F(DropZoneTest, ADragFromAnotherSourceIsRefused)
{
    DropPresetComponent* zone = BuildZone(0);
    ASSERT_NE(zone, nullptr);
    DeclarativeUI::SmartComponent other("PRL Body");
    // The casts give both entries one type, as the list needs. The cases are a source without the
    // rows interface and no source at all, both with the right description.
    for (juce::Component* source : {static_cast<juce::Component*>(&other), static_cast<juce::Component*>(nullptr)})
    {
        const SourceDetails details(juce::var(kResultRowsDragDescription), source, {5, 5});
        EXPECT_FALSE(zone->isInterestedInDragSource(details));
        zone->itemDragEnter(details);
        EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
        zone->itemDropped(details);
    }
    EXPECT_TRUE(mLoads.empty());
}

TEST_F(DropZoneTest, EnteringShowsTheDragColourAndLeavingTheNormalOne)
{
    DropPresetComponent* zone = BuildZone(0);
    ASSERT_NE(zone, nullptr);
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 0);
    // Three firings bring the fade to alpha 160, so the flash is visibly under way when the drag
    // enters.
    FireTimer(*zone, 3);
    zone->itemDragEnter(Drag({0}));
    // Entering ends the flash; a timer still running would paint over the steady drag colour.
    EXPECT_FALSE(zone->isTimerRunning());
    EXPECT_EQ(zone->GetBackgroundColour(), kDrag);
    zone->itemDragExit(Drag({0}));
    // Leaving brings back the normal colour, not the faded one that was showing before the drag
    // entered.
    EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
    // A drag the zone does not take changes nothing.
    zone->itemDragEnter(Drag({0}, "DRAG_PLAYLIST"));
    EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
}

TEST_F(DropZoneTest, ADropStopsTheFlashThenAnnouncesTheStoredFileAndTheSlot)
{
    DropPresetComponent* zone = BuildZone(0);
    ASSERT_NE(zone, nullptr);
    CallSlot<void(int)>(*zone, "StartDraggingPreset", 1);
    // Two of ten steps are done, so the drop meets a running timer and a faded colour, and both
    // have to be cleared.
    FireTimer(*zone, 2);
    ASSERT_TRUE(zone->isTimerRunning());
    zone->itemDropped(Drag({1}));
    ASSERT_EQ(mLoads, std::vector<std::string>{StoredPath("Duo") + " @0"});
    // If the stored path were empty, the comparison above could hold without any file being
    // announced.
    ASSERT_FALSE(StoredPath("Duo").empty());
    // Both values were noted inside the signal's handler. They show that the timer and the colour
    // were reset before the load was announced, not just by the end of the drop.
    EXPECT_FALSE(mTimerRunningAtLoad);
    EXPECT_EQ(mColourAtLoad, kNormal);
    EXPECT_EQ(zone->GetBackgroundColour(), kNormal);
    const std::string logged = "drop on slot 0 preset " + Controller().GetResults()[1].GetPresetDataId().ToString();
    const std::vector<std::string> notices = Messages("gui", "notice");
    // Searches all notices, since the drop need not be the only thing that logged one.
    EXPECT_NE(std::find(notices.begin(), notices.end(), logged), notices.end());
}

TEST_F(DropZoneTest, ADropInAnotherSlotAnnouncesThatSlot)
{
    DropPresetComponent* zone = BuildZone(3);
    ASSERT_NE(zone, nullptr);
    // Row 2 is the single preset "Deep Bass", which a slot other than 0 accepts.
    zone->itemDropped(Drag({2}));
    EXPECT_EQ(mLoads, std::vector<std::string>{StoredPath("Deep Bass") + " @3"});
}

TEST_F(DropZoneTest, WithoutAControllerAtDragTimeNothingIsTaken)
{
    // The manager has no controller, yet the zone can be constructed directly. The controller is
    // looked up when a drag arrives, where its absence means a refusal and, on a drop, a warning
    // with the reason.
    BasicPresetManager emptyManager;
    DropPresetComponent zone("drop", 0, emptyManager);
    const SourceDetails details = Drag({0});
    EXPECT_FALSE(zone.isInterestedInDragSource(details));
    zone.itemDropped(details);
    const std::vector<std::string> warnings = Messages("gui", "warning");
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "drop on slot 0 refused: The preset Browser Controller hasn't been created yet"),
              warnings.end());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
