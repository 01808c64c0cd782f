// The modulation destination panel built from a description with real combo
// boxes, sliders and buttons over a cache of eight slots at 100.
#include "ModulationTestSupport.h"

#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "modulations/ModulationsDestPanel.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/combos/Combobox.h"
#include "widgets/sliders/Slider.h"

#include <random>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::kSignalInt;
using Row = ModulationsDestPanel::SourceRow;

constexpr int kSlots = 8;
// Sources and destinations have five steps, so index i is stored as i / 4.
constexpr int kSteps = 5;
// The parameters the description binds row i's widgets to.
constexpr std::int32_t kOwnSource = 900;
// Rows count from 1, so row 1 owns 901, 951 and 981. These ranges stay apart from each other below
// 30 rows, and from the cache's ids 100 to 131, so a bound parameter tells whether a widget is on
// its own or on a slot.
constexpr std::int32_t kOwnAmount = 950;
constexpr std::int32_t kOwnQuantize = 980;

// What the description contains. The quantize attribute of the cache and the quantize buttons of
// the panel are set apart from each other, because a panel may have buttons over a cache that has
// no quantize parameter. Tests fill the fields by position, so their order matters.
struct PanelLayout
{
    int mRows = 4;
    bool mQuantizeCache = false;
    bool mSecondAmounts = false;
    bool mQuantizeButtons = false;
};

std::string Widget(const std::string& element, const std::string& title, std::int32_t param, int row)
{
    return "<" + element + " title=\"" + title + "\" param=\"" + std::to_string(param) + "\" x=\"0\" y=\"" +
           std::to_string(row * 10) + "\" w=\"40\" h=\"10\"/>";
}

// The panel finds its children by title, built from its own title and a row number from 1. The
// second amount has the same parameter as the first, as both show one value.
std::string RowWidgets(const PanelLayout& layout)
{
    std::string widgets;
    for (int i = 1; i <= layout.mRows; ++i)
    {
        const std::string n = std::to_string(i);
        widgets += Widget("combobox", "P_Src" + n, kOwnSource + i, i);
        widgets += Widget("knob", "P_Amount" + n, kOwnAmount + i, i);
        if (layout.mSecondAmounts)
            widgets += Widget("knob", "P_Amount" + n + "_Bis", kOwnAmount + i, i);
        if (layout.mQuantizeButtons)
            widgets += Widget("buttoncontrolled", "P_Quantize" + n, kOwnQuantize + i, i);
    }
    return widgets;
}

// A test sets mLayout first, then preloads slots, builds the panel and drives it through its
// slots, through clicks or through the cache. The outcome is read from the rows (Slots, Bindings,
// Shown), from the destination signals caught by the probe, and from the log and journal. A panel
// starts on destination 1, which is why many tests preload slots there.
class ModulationsDestPanelTest : public ModulationTest
{
protected:
    // Every parameter of the widest layout is discrete, so that either layout finds its slots.
    ModulationsDestPanelTest()
    {
        std::vector<std::string> texts;
        for (int step = 0; step < kSteps; ++step)
            texts.push_back("s" + std::to_string(step));
        for (std::int32_t id = 100; id < 100 + kSlots * 4; ++id)
            mModel.DeclareSteps(id, texts);
    }

    // Parameters per slot, taken from mLayout: slot 2 starts at 106 without quantize and at 108
    // with it. The layout must therefore be final before the first Preload.
    int P() const { return mLayout.mQuantizeCache ? 4 : 3; }

    // Writes a slot before the build or behind the panel's back.
    void Preload(int slot, int source, int destination)
    {
        mModel.WriteFromOutside(100 + slot * P(), source / 4.0f, false);
        mModel.WriteFromOutside(101 + slot * P(), destination / 4.0f, false);
    }

    // caches: the "multimodulations" element; one cache of kSlots slots at 100 when empty.
    void BuildPanel(const std::string& panelAttributes = "nb-src-max=\"4\"", const std::string& caches = "")
    {
        std::vector<std::string> texts;
        for (int step = 0; step < kSteps; ++step)
            texts.push_back("src" + std::to_string(step));
        for (int i = 1; i <= mLayout.mRows; ++i)
            mModel.DeclareSteps(kOwnSource + i, texts);
        // Each destination signal goes to the same probe, so the calls of all five end up in one
        // list in the order they were emitted.
        std::string connects;
        for (int d = 0; d < kSteps; ++d)
            connects +=
                ConnectToProbe("P", ModulationsDestPanel::kDestinationSignalPrefix + std::to_string(d), kSignalInt);
        BuildCaches(caches.empty() ? MultiModulations(ModulationsElement(
                                         std::to_string(kSlots), 100, mLayout.mQuantizeCache ? "quantize=\"1\"" : ""))
                                   : caches,
                    "<modulations-dest-panel title=\"P\" " + panelAttributes + " x=\"0\" y=\"0\" w=\"100\" h=\"100\">" +
                        RowWidgets(mLayout) +
                        "</modulations-dest-panel><probe title=\"probe\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>",
                    connects);
        // Only the journal is emptied. The log and the probe still hold what the build caused, so
        // a test that counts those clears them itself.
        mModel.ClearJournal();
    }

    ModulationsDestPanel& Panel() const { return Get<ModulationsDestPanel>("P"); }
    // The first cache, which is not the active one once a test has chosen another.
    ModulationsCache& Cache() const { return *mBuilder->GetModulationCache()->GetCaches().front(); }
    // i counts from 1 like the widget titles, and at() throws for a row that does not exist.
    const Row& RowAt(int i) const { return Panel().GetRows().at(static_cast<std::size_t>(i - 1)); }
    std::vector<std::int32_t> Slots() const
    {
        // One entry per row, with -1 for a row that shows no slot.
        std::vector<std::int32_t> slots;
        for (const Row& row : Panel().GetRows())
            slots.push_back(row.mSlot);
        return slots;
    }
    // Per row: the source selector's and the amount slider's bound parameters.
    std::vector<std::pair<std::int32_t, std::int32_t>> Bindings() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> bindings;
        for (const Row& row : Panel().GetRows())
            bindings.emplace_back(row.mSource->GetParamIdAt(0), row.mAmount->GetParamIdAt(0));
        return bindings;
    }
    // Per row "SABQ": source shown, amount shown, second amount enabled,
    // quantize shown; "-" where not.
    std::string Shown() const
    {
        std::string text;
        for (const Row& row : Panel().GetRows())
        {
            if (!text.empty())
                text += ' ';
            text += row.mSource->isVisible() ? 'S' : '-';
            text += row.mAmount->isVisible() ? 'A' : '-';
            // Optional widgets add a letter only where the layout has them, so a row reads "SA" in
            // the plain layout and "SABQ" in the full one.
            if (row.mSecondAmount != nullptr)
                text += row.mSecondAmount->isEnabled() ? 'B' : '-';
            if (row.mQuantize != nullptr)
                text += row.mQuantize->isVisible() ? 'Q' : '-';
        }
        return text;
    }
    // The destination signals since the last call, as "d=value" in emission order.
    std::vector<std::string> DestinationSignals()
    {
        // The swap empties the probe, so each call returns only what came after the call before
        // it.
        std::vector<std::string> calls;
        calls.swap(Probe().mCalls);
        return calls;
    }
    // Calls the panel's handler directly and skips the combo box's own mouse handling, so no menu
    // has to be answered.
    void Click(int row) { Panel().onSmartComponentClicked(RowAt(row).mSource, MouseAt(*RowAt(row).mSource, 1, 1)); }

    PanelLayout mLayout;
    SlotCaller mCaller;
};

// Each update emits one signal per destination, in order from 0, so the position in the list names
// the destination: {0, 0, 0, 1, 0} means that only destination 3 is in use.
std::vector<std::string> Signals(std::initializer_list<int> values)
{
    std::vector<std::string> calls;
    for (const int value : values)
        calls.push_back("Record1(" + std::to_string(value) + ")");
    return calls;
}

TEST_F(ModulationsDestPanelTest, TheRowsTakeTheLowestSlotsAndTheSurplusIsCleared)
{
    // Six slots share destination 3 but there are only four rows: slots 0 to 3 are shown, 4 and 5
    // are cleared from the cache.
    for (int slot = 0; slot < 6; ++slot)
        Preload(slot, 1, 3);
    BuildPanel();
    ClearLog();
    DestinationSignals();
    mCaller.CallInt(Panel(), "ReloadFromDestIdx", 3);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Slot s is bound at 100 + 3 * s for the source and 102 + 3 * s for the amount; slot 3 gives
    // 109 and 111.
    EXPECT_EQ(Bindings(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{100, 102}, {103, 105}, {106, 108}, {109, 111}}));
    EXPECT_EQ(Shown(), "SA SA SA SA");
    EXPECT_FALSE(Cache().IsSlotUsed(4));
    EXPECT_FALSE(Cache().IsSlotUsed(5));
    // One line for each of the two slots that found no row.
    EXPECT_EQ(GuiLines("Cannot add another modulations sources on the panel which has reach is maximum of available "
                       "slot - delete slot on cache")
                  .size(),
              2u);
    EXPECT_EQ(GuiLines("ModulationsDestPanel - set destination idx = ").size(), 1u)
        << "the clearing's own signals are ignored";
    // A single round of five signals, sent once the surplus is gone, although clearing two slots
    // wrote four parameters.
    EXPECT_EQ(DestinationSignals(), Signals({0, 0, 0, 1, 0}));
}

TEST_F(ModulationsDestPanelTest, ARowWhoseSlotMovesAwayIsCompacted)
{
    Preload(5, 1, 1);
    BuildPanel();
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, -1, -1, -1}));
    // The new slot is put behind slot 5, in order of arrival. The rows are not sorted again,
    // unlike a full reload, which takes the lowest slots first.
    ASSERT_TRUE(Cache().SetSlot(2, 2, 1));
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, 2, -1, -1}));
    // The first empty row shows its selector alone, as the place to add the next source; the rows
    // after it stay hidden.
    EXPECT_EQ(Shown(), "SA SA S- --");
    ClearLog();
    // Slot 5 leaves destination 1 but stays in the cache. Its row is emptied and slot 2 moves up,
    // bound to 106 and 108, so no gap is left before the first empty row.
    Cache().SetDestinationIndex(5, 2);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{2, -1, -1, -1}));
    EXPECT_EQ(Bindings()[0], (std::pair<std::int32_t, std::int32_t>{106, 108}));
    EXPECT_EQ(Bindings()[1].first, kOwnSource + 2) << "an empty row's selector goes back to its own parameter";
    EXPECT_EQ(Shown(), "SA S- -- --");
    EXPECT_EQ(GuiLines("Slot idx 5 is no more affected to the current destination - clean it").size(), 1u);
}

TEST_F(ModulationsDestPanelTest, APressOnTheFirstEmptyRowStartsASlotOnTheCurrentDestination)
{
    // Slot 0 is in use on destination 2, so the panel on destination 1 is empty and the first free
    // slot is 1, at 103.
    Preload(0, 1, 2);
    BuildPanel();
    EXPECT_EQ(Shown(), "S- -- -- --");
    // The answer must be in place before the press, because the menu opens within it.
    ScopedMenuAnswer answer(0);
    Combobox& first = *RowAt(1).mSource;
    // A real press this time: the panel takes the free slot and binds the row to it, and the menu
    // then opens on the same combo box.
    first.mouseDown(MouseAt(first, 1, 1));
    EXPECT_EQ(mModel.Value(103), 0.0f);
    // The current destination 1 is stored as 1 / 4, while the source stays 0 until one is chosen.
    EXPECT_EQ(mModel.Value(104), 0.25f);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, -1, -1, -1}));
    EXPECT_EQ(Bindings()[0], (std::pair<std::int32_t, std::int32_t>{103, 105}));
    EXPECT_EQ(Shown(), "SA S- -- --");
    // The slot is pending only during the press; afterwards the row holds it.
    EXPECT_EQ(Panel().GetPendingSlot(), -1);
    ASSERT_EQ(answer.mShown.size(), 1u) << "the menu offers the new slot's sources";
    EXPECT_EQ(answer.mShown.front().mTarget, &first);
}

TEST_F(ModulationsDestPanelTest, AClickBelowTheFirstEmptyRowWarnsForEachRowBefore)
{
    BuildPanel();
    ClearLog();
    // Rows 1 and 2 are empty and stand before row 3, hence two warnings. The click is still
    // served, and the new slot goes to row 1, not to the row that was clicked.
    Click(3);
    EXPECT_EQ(GuiLines("You should not be able to click on a slot which is not the first empty on modulations dest "
                       "panel")
                  .size(),
              2u);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{0, -1, -1, -1}));
}

// On destination 0 the new slot stays free (source 0, destination 0): the
// press's own reload shows it all the same.
TEST_F(ModulationsDestPanelTest, TheStartedSlotIsShownWhileStillFree)
{
    BuildPanel();
    mCaller.CallInt(Panel(), "ReloadFromDestIdx", 0);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1, -1}));
    Click(1);
    // Source 0 on destination 0 stores the same two zeros as an empty slot, so the cache cannot
    // tell them apart and still counts slot 0 as free although a row shows it.
    EXPECT_FALSE(Cache().IsSlotUsed(0));
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{0, -1, -1, -1}));
    EXPECT_EQ(Bindings()[0], (std::pair<std::int32_t, std::int32_t>{100, 102}));
    EXPECT_EQ(Panel().GetPendingSlot(), -1);
}

TEST_F(ModulationsDestPanelTest, AClickOnAUsedRowStartsNothingAndWarnsOfNothing)
{
    Preload(5, 1, 1);
    BuildPanel();
    ClearLog();
    // Row 1 already holds slot 5, so the panel has no slot to start and must not write to the
    // cache.
    Click(1);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_TRUE(GuiLines("You should not be able to click").empty());
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, -1, -1, -1}));
}

TEST_F(ModulationsDestPanelTest, WithoutAFreeSlotAClickWritesNothing)
{
    // All eight slots sit on destination 2: none shows on destination 1, and none is free for the
    // click.
    for (int slot = 0; slot < kSlots; ++slot)
        Preload(slot, 1, 2);
    BuildPanel();
    Click(1);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1, -1}));
}

TEST_F(ModulationsDestPanelTest, ADestinationSignalCountsOnlySlotsWithASourceOnIt)
{
    // Slot 0 has a destination but no source and does not count. Slots 1 and 2 both feed
    // destination 3, whose signal is still 1, as it tells whether there is a modulation and not
    // how many.
    Preload(0, 0, 2);
    Preload(1, 3, 3);
    Preload(2, 1, 3);
    // 110 is the destination of slot 3. With seven steps the value 1.0 means destination 6, past
    // the five the panel has signals for, so the slot must not be counted on another destination.
    mModel.DeclareSteps(110, {"0", "1", "2", "3", "4", "5", "6"}, 1.0f);
    Preload(3, 2, 0);
    // Written again because the Preload before it set the destination to 0.
    mModel.WriteFromOutside(110, 1.0f, false);
    BuildPanel();
    EXPECT_EQ(DestinationSignals(), Signals({0, 0, 0, 1, 0})) << "at the end of the build";
    int type = 0;
    // Signals exist for destinations 0 to 4 only.
    EXPECT_TRUE(Panel().GetType("IsModulationOnDestination_4", type));
    EXPECT_FALSE(Panel().GetType("IsModulationOnDestination_5", type));
    ASSERT_TRUE(Cache().SetSlot(4, 1, 2));
    // SetSlot announces two changes and each sends a full round. After the source, slot 4 still
    // counts on destination 0, giving {1, 0, 0, 1, 0}; after the destination it counts on 2,
    // giving {0, 0, 1, 1, 0}.
    EXPECT_EQ(DestinationSignals(),
              (std::vector<std::string>{"Record1(1)", "Record1(0)", "Record1(0)", "Record1(1)", "Record1(0)",
                                        "Record1(0)", "Record1(0)", "Record1(1)", "Record1(1)", "Record1(0)"}))
        << "after the source (still on destination 0), then after the destination";
}

TEST_F(ModulationsDestPanelTest, LearnModeOpensEveryRowAndItsEndShowsTheDestinationAgain)
{
    // Set before Preload, because the quantize parameter changes the stride to 4 and slot 2 then
    // starts at 108.
    mLayout = {3, true, true, true};
    Preload(2, 1, 1);
    BuildPanel("nb-src-max=\"3\"");
    EXPECT_EQ(Shown(), "SABQ S--- ----");
    DestinationSignals();
    // Learn mode shows the widgets of empty rows too, whether or not they have a slot.
    mCaller.CallInt(Panel(), "MIDILearn_ModeChange", 1);
    EXPECT_EQ(Shown(), "SABQ SABQ SABQ");
    mCaller.CallInt(Panel(), "MIDILearn_ModeChange", 0);
    EXPECT_EQ(Shown(), "SABQ S--- ----");
    // Entering and leaving the mode changes only what is shown, so no destination signal goes out.
    EXPECT_TRUE(DestinationSignals().empty());
}

TEST_F(ModulationsDestPanelTest, TheQuantizeButtonIsBoundOnlyInACacheWithQuantize)
{
    struct Case
    {
        bool mQuantizeCache;
        std::int32_t mQuantizeParam;
    };
    // Without quantize in the cache the button keeps its own parameter, 981. With it, slot 2
    // starts at 108 and the button is bound to 111.
    for (const Case& c : {Case{false, kOwnQuantize + 1}, Case{true, 2 * 4 + 103}})
    {
        mLayout = {2, c.mQuantizeCache, true, true};
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        // The panel of the case before is removed from the tree before another with the same title
        // is built.
        mRoot.ClearSmartChildren();
        Preload(2, 1, 1);
        BuildPanel("nb-src-max=\"2\"");
        SCOPED_TRACE(c.mQuantizeCache);
        EXPECT_EQ(RowAt(1).mQuantize->GetParamIdAt(0), c.mQuantizeParam);
        EXPECT_EQ(RowAt(1).mSecondAmount->GetParamIdAt(0), 102 + 2 * P()) << "the same amount as the first slider";
        EXPECT_EQ(RowAt(1).mQuantize->isVisible(), c.mQuantizeCache);
        // The model outlives the case and the next one has another stride: 106 and 107, source and
        // destination of slot 2 here, would be the amount and quantize of slot 1 there.
        mModel.WriteFromOutside(100 + 2 * P(), 0.0f, false);
        mModel.WriteFromOutside(101 + 2 * P(), 0.0f, false);
    }
}

TEST_F(ModulationsDestPanelTest, NoDestinationOnlyOpensTheFirstEmptyRow)
{
    Preload(5, 1, 1);
    BuildPanel();
    const auto bindings = Bindings();
    // Hidden by hand, so that the check at the end proves the call shows it again.
    RowAt(2).mSource->setVisible(false);
    // -1 is accepted and stands for no destination. The rows keep their slots and bindings, unlike
    // a change to a real destination.
    Panel().SetDestinationIdx(-1);
    EXPECT_EQ(Panel().GetCurrentDestination(), -1);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, -1, -1, -1}));
    EXPECT_EQ(Bindings(), bindings);
    EXPECT_EQ(Shown(), "SA S- -- --");
}

TEST_F(ModulationsDestPanelTest, WithoutRowsEverySlotOnTheDestinationIsCleared)
{
    mLayout.mRows = 0;
    Preload(1, 2, 1);
    // A slot belongs to the destination even with source 0, so it is cleared too. This differs
    // from the destination signals, which need a source.
    Preload(3, 0, 1);
    Preload(4, 2, 2);
    // No reload is called for: the build itself shows destination 1 and clears the two slots that
    // have no row.
    BuildPanel("nb-src-max=\"0\"");
    EXPECT_FALSE(Cache().IsSlotUsed(1));
    EXPECT_FALSE(Cache().IsSlotUsed(3));
    EXPECT_TRUE(Cache().IsSlotUsed(4));
    EXPECT_EQ(GuiLines("Cannot add another modulations sources").size(), 2u);
}

TEST_F(ModulationsDestPanelTest, NotificationsOutOfRangeChangeNothing)
{
    Preload(5, 1, 1);
    BuildPanel();
    ClearLog();
    DestinationSignals();
    // 5 is one past the last destination and -2 lies below -1, the one negative value that is
    // allowed. Both are logged and leave the current destination as it was.
    for (const int destination : {5, -2})
        mCaller.CallInt(Panel(), "ReloadFromDestIdx", destination);
    mCaller.CallInt(Panel(), "OneSourceChanged", 99);
    EXPECT_EQ(Panel().GetCurrentDestination(), 1);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, -1, -1, -1}));
    EXPECT_TRUE(GuiLines("set destination idx").empty());
    EXPECT_EQ(GuiLines("ModulationsDestPanel - no destination 5 (5 destinations)").size(), 1u);
    EXPECT_EQ(GuiLines("ModulationsDestPanel - no destination -2").size(), 1u);
    EXPECT_EQ(GuiLines("ModulationsDestPanel - no slot 99 (8 slots)").size(), 1u);
    EXPECT_TRUE(DestinationSignals().empty());
}

TEST_F(ModulationsDestPanelTest, WithoutAnActiveCacheThePanelDoesNothing)
{
    Preload(5, 1, 1);
    BuildPanel();
    DestinationSignals();
    // There is no cache 5, so no cache is active from here on, and the panel has to ignore clicks,
    // reloads and slot changes.
    mCaller.CallIntInt(Panel(), "Parameter_NotifyIdx", 5, 1);
    ASSERT_EQ(mBuilder->GetModulationCache()->GetActiveCache(), nullptr);
    Click(2);
    mCaller.CallInt(Panel(), "ReloadFromDestIdx", 2);
    mCaller.CallInt(Panel(), "MIDILearn_ModeChange", 0);
    mModel.WriteFromOutside(101, 0.5f);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(Panel().GetCurrentDestination(), 1);
    EXPECT_TRUE(DestinationSignals().empty());
    // Choosing cache 0 sends the signals again at once. Slot 5 gives destination 1 its 1, while
    // slot 0, written to destination 2 in the meantime, has no source and does not count.
    mCaller.CallIntInt(Panel(), "Parameter_NotifyIdx", 0, 1);
    EXPECT_EQ(DestinationSignals(), Signals({0, 1, 0, 0, 0})) << "the cache is back; the rows are not reloaded";
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{5, -1, -1, -1}));
}

// A second cache at 200 whose destinations have seven steps: the panel,
// built over the first cache's five destinations, follows the chosen cache
// but emits only the five destination signals it registered.
TEST_F(ModulationsDestPanelTest, ThePanelWorksOnTheChosenCacheAndKeepsItsDestinationSignals)
{
    std::vector<std::string> sevenSteps;
    for (int step = 0; step < 7; ++step)
        sevenSteps.push_back("d" + std::to_string(step));
    for (int slot = 0; slot < kSlots; ++slot)
    {
        mModel.DeclareSteps(200 + slot * 3, {"s0", "s1", "s2", "s3", "s4"});
        // Seven steps put destination d at d / 6, so equal values mean other destinations here
        // than in the first cache.
        mModel.DeclareSteps(201 + slot * 3, sevenSteps);
    }
    // Written behind the links' back: slot 2 on destination 1, slot 3 on destination 6.
    mModel.WriteFromOutside(206, 0.25f, false);
    mModel.WriteFromOutside(207, 1.0f / 6.0f, false);
    // 209 and 210 belong to slot 3, which starts at 200 + 3 * 3: source 2, destination 6.
    mModel.WriteFromOutside(209, 0.5f, false);
    mModel.WriteFromOutside(210, 1.0f, false);
    BuildPanel("nb-src-max=\"4\"", TwoCaches(std::to_string(kSlots)));
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1, -1})) << "the first cache has no slot on destination 1";
    DestinationSignals();

    // Choosing a cache updates the signals only. The rows follow at the next reload, which is why
    // one is called for afterwards.
    mCaller.CallIntInt(Panel(), "Parameter_NotifyIdx", 1, 1);
    EXPECT_EQ(mBuilder->GetModulationCache()->GetActiveCache(), mBuilder->GetModulationCache()->GetCaches().at(1));
    EXPECT_EQ(DestinationSignals(), Signals({0, 1, 0, 0, 0})) << "destination 6 has no signal";
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1, -1})) << "the rows are not reloaded";

    mCaller.CallInt(Panel(), "ReloadFromDestIdx", 1);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{2, -1, -1, -1}));
    EXPECT_EQ(Bindings()[0], (std::pair<std::int32_t, std::int32_t>{206, 208}));
    EXPECT_EQ(DestinationSignals(), Signals({0, 1, 0, 0, 0}));

    // The range check uses the chosen cache, so 6 is accepted although only 0 to 4 have signals;
    // those five are still sent and say nothing of destination 6.
    mCaller.CallInt(Panel(), "ReloadFromDestIdx", 6);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{3, -1, -1, -1}));
    EXPECT_EQ(Bindings()[0], (std::pair<std::int32_t, std::int32_t>{209, 211}));
    EXPECT_EQ(DestinationSignals(), Signals({0, 1, 0, 0, 0}));

    // A new slot goes to the chosen cache; the links copy it into the first.
    Click(2);
    // The chosen cache's first free slot is 0, so its destination 201 gets 6 / 6 = 1.0.
    EXPECT_EQ(mModel.Value(201), 1.0f);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{3, 0, -1, -1}));
    EXPECT_EQ(Bindings()[1], (std::pair<std::int32_t, std::int32_t>{200, 202}));
    // The value is copied as it is, not the index: in the first cache, with five steps, 1.0 reads
    // as destination 4.
    EXPECT_EQ(mModel.Value(101), 1.0f);
}

// The component tree may outlive the builder that owns the caches, and the
// other way round.
TEST_F(ModulationsDestPanelTest, APanelWhoseCachesAreGoneShowsAndWritesNothing)
{
    Preload(0, 1, 1);
    BuildPanel();
    // The panel and a copy of an empty row are taken while the builder still exists, to go on
    // using them after it is gone.
    ModulationsDestPanel& panel = Panel();
    ASSERT_EQ(panel.GetRows().at(0).mSlot, 0);
    const Row empty = panel.GetRows().at(1);
    // Destroys the caches while the panel lives on in the component tree. Each entry point called
    // below must notice this before it reads or writes a slot.
    mBuilder.reset();
    mModel.ClearJournal();
    mCaller.CallInt(panel, "ReloadFromDestIdx", 1);
    mCaller.CallInt(panel, "OneDestinationChanged", 0);
    mCaller.CallInt(panel, "MIDILearn_ModeChange", 1);
    mCaller.CallInt(panel, "MIDILearn_ModeChange", 0);
    mCaller.CallIntInt(panel, "Parameter_NotifyIdx", 0, 1);
    panel.onSmartComponentClicked(empty.mSource, MouseAt(*empty.mSource, 1, 1));
    panel.UpdateDestinationSignals();
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(panel.GetRows().at(0).mSlot, 0) << "the rows keep what they showed";
    EXPECT_EQ(panel.GetCurrentDestination(), 1);
}

TEST_F(ModulationsDestPanelTest, CachesOutlivingTheirPanelGoOnWithoutIt)
{
    BuildPanel();
    // The reverse order: the panel goes first, and the cache must drop its connection to it, or
    // the next notification would call a destroyed object.
    mRoot.ClearSmartChildren();
    // The cache's slot signals no longer reach the panel.
    mModel.WriteFromOutside(100, 0.25f);
    mModel.WriteFromOutside(101, 0.5f);
    EXPECT_EQ(Cache().GetDestinationIndex(0), 2);
    // Destroying the builder after its panel has to work too.
    mBuilder.reset();
}

TEST_F(ModulationsDestPanelTest, ASecondBuildOfTheSameBuilderStartsFromFreshCaches)
{
    BuildPanel();
    ModulationsDestPanel& first = Panel();
    // A build starts without the caches of the one before, even when its own description defines
    // none.
    ASSERT_TRUE(Build("", "", "<sharedcomponents/>")) << ErrorMessage();
    EXPECT_EQ(mBuilder->GetModulationCache(), nullptr) << "no caches without a multimodulations element";
    EXPECT_TRUE(mBuilder->GetContext().mModulationCache.expired());
    mModel.ClearJournal();
    // The first panel is still in the tree. It must not take up caches of a later build in place
    // of its own.
    mCaller.CallInt(first, "ReloadFromDestIdx", 2);
    EXPECT_EQ(first.GetCurrentDestination(), 1) << "the first build's panel finds its caches gone";
    EXPECT_TRUE(mModel.Journal().empty());

    DeclareSlots(300, 2, 3);
    ASSERT_TRUE(
        Build("", "", "<sharedcomponents>" + MultiModulations(ModulationsElement("2", 300)) + "</sharedcomponents>"))
        << ErrorMessage();
    MultiModulationsCache* caches = mBuilder->GetModulationCache();
    ASSERT_NE(caches, nullptr);
    ASSERT_EQ(caches->GetCaches().size(), 1u);
    EXPECT_EQ(caches->GetCaches().front()->GetNbSlots(), 2) << "the third build's own caches";
    // The context and the builder must name the same object, the caches of the latest build.
    EXPECT_EQ(mBuilder->GetContext().mModulationCache.lock().get(), caches);
}

TEST_F(ModulationsDestPanelTest, AMalformedPanelFailsTheBuild)
{
    struct Case
    {
        std::string mComponents;
        std::string mSections;
        std::string mError;
    };
    const std::string rows = RowWidgets(PanelLayout{2});
    const std::string shared =
        "<sharedcomponents>" + MultiModulations(ModulationsElement("2", 100)) + "</sharedcomponents>";
    const auto panel = [](const std::string& attributes, const std::string& children)
    {
        return "<modulations-dest-panel title=\"P\" " + attributes + " x=\"0\" y=\"0\" w=\"100\" h=\"100\">" +
               children + "</modulations-dest-panel>";
    };
    // The third case asks for three rows where the description has two. In the last one P_Src1
    // exists but is a knob, and a child of the wrong type is reported just like a missing one.
    const std::vector<Case> cases = {
        {panel("nb-src-max=\"2\"", rows), "",
         "Cannot use a ModulationsDestPanel widget P without defining a modulations on sharedcomponent"},
        {panel("", rows), shared, "Attribute (nb-src-max) required not defined"},
        {panel("nb-src-max=\"3\"", rows), shared, "The widget P should have a child called P_Src3"},
        {panel("nb-src-max=\"2\"", Widget("combobox", "P_Src1", 901, 1) + Widget("combobox", "P_Src2", 902, 2) +
                                       Widget("knob", "P_Amount1", 951, 1)),
         shared, "The widget P should have a child called P_Amount2"},
        {panel("nb-src-max=\"1\"", Widget("knob", "P_Src1", 901, 1) + Widget("knob", "P_Amount1", 951, 1)), shared,
         "The widget P should have a child called P_Src1"},
    };
    mModel.DeclareSteps(901, {"a", "b"});
    mModel.DeclareSteps(902, {"a", "b"});
    for (const Case& c : cases)
    {
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        mRoot.ClearSmartChildren();
        mWidgets.mEnvironment.mLog.mLines.clear();
        // Build returns false for a bad description, while BuildCaches, used elsewhere, throws.
        EXPECT_FALSE(Build(c.mComponents, "", c.mSections)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
}
// Damaged caches and panels end each build with a result, never a crash or a leak.
TEST_F(ModulationsDestPanelTest, MutatedDescriptionsEndWithAResult)
{
    const std::string components = "<modulations-dest-panel title=\"P\" nb-src-max=\"2\" x=\"0\" y=\"0\" "
                                   "w=\"100\" h=\"100\">" +
                                   RowWidgets(PanelLayout{2, true, true, true}) + "</modulations-dest-panel>";
    const std::string shared = "<sharedcomponents>" + TwoCaches("2", "quantize=\"1\"") + "</sharedcomponents>";
    // Pieces that break numbers, quoting, nesting or the titles the panel looks for. None contains
    // '|', so a text never holds more than one separator.
    const char* const fragments[] = {"-1",      "0",     "2147483647",  "x",           "\"",
                                     "<",       "/>",    "quantize=\"", "nb-slots=\"", "<modulations ",
                                     "<group>", "_Src1", "P_Amount2"};
    // The generator is fully defined by the standard and each draw stands in a statement of its
    // own, so the fixed seed gives the same 300 texts in every run and a failure can be repeated.
    std::mt19937 random(75);
    mModel.DeclareSteps(901, {"a", "b"});
    mModel.DeclareSteps(902, {"a", "b"});
    for (int run = 0; run < 300; ++run)
    {
        std::string text = components + "|" + shared;
        for (int mutation = 0; mutation < 2; ++mutation)
        {
            const std::size_t at = random() % text.size();
            // Replaces 0 to 5 characters, but never beyond the end of the text; with 0 the
            // fragment is only inserted.
            const std::size_t length = std::min<std::size_t>(random() % 6, text.size() - at);
            text.replace(at, length, fragments[random() % std::size(fragments)]);
        }
        // Both sections are joined so that a mutation can hit either of them or the border between
        // them. If it overwrote the separator, the text cannot be divided again and the run is
        // skipped.
        const std::size_t bar = text.find('|');
        if (bar == std::string::npos)
            continue;
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        mRoot.ClearSmartChildren();
        mWidgets.mEnvironment.mLog.mLines.clear();
        // Added after the mutations, so the constants are intact in each run.
        const std::string constants = "<constants><string name=\"BASE\" value=\"0\"/></constants>";
        // A mutated text may still be valid, so both results are accepted; a build that fails must
        // say why.
        if (!Build(text.substr(0, bar), "", constants + text.substr(bar + 1)))
        {
            EXPECT_FALSE(ErrorMessage().empty()) << text;
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
