// One modulation cache: its parameter layout, the step rules, the slot
// operations and the signals of its slots.
#include "ModulationTestSupport.h"

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Every test builds one cache through the kit builder, acts on it through its methods or through
// outside writes to the model, and then compares two records: the signals heard under "A" and the
// journal of writes made to the model.
class ModulationsCacheTest : public ModulationTest
{
protected:
    // One cache of nbSlots slots from id 100, listened to as "A".
    ModulationsCache& BuildCache(const std::string& nbSlots, const std::string& extra = "")
    {
        MultiModulationsCache& caches = BuildCaches(MultiModulations(ModulationsElement(nbSlots, 100, extra)));
        ModulationsCache& cache = *caches.GetCaches().front();
        mSignals.Listen(cache, "A");
        // The journal is emptied last, so that a test reads only the writes it causes itself.
        mModel.ClearJournal();
        return cache;
    }

    CacheSignalJournal mSignals;
};

TEST_F(ModulationsCacheTest, SlotsAreRunsOfConsecutiveIdsFromTheFirstParameter)
{
    struct Case
    {
        const char* mQuantize;
        int mParamsPerSlot;
        // -1 where the layout has no quantize parameter; the check of that id is then skipped.
        std::int32_t mSlot3Quantize;
    };
    // The slot stride is 3 ids, or 4 with quantize. Slot 3 then starts at 100 + 3 * 4 = 112 and
    // its fourth parameter is 115.
    for (const Case& c : {Case{"", 3, -1}, Case{"quantize=\"0\"", 3, -1}, Case{"quantize=\"1\"", 4, 115}})
    {
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        ModulationsCache& cache = BuildCache("8", c.mQuantize);
        SCOPED_TRACE(c.mQuantize);
        ASSERT_EQ(cache.GetNbSlots(), 8);
        EXPECT_EQ(cache.GetNbParamsPerSlot(), c.mParamsPerSlot);
        ASSERT_EQ(cache.GetNbParameters(), 8 * c.mParamsPerSlot);
        for (int i = 0; i < cache.GetNbParameters(); ++i)
            EXPECT_EQ(cache.GetParamIdAt(i), 100 + i);
        EXPECT_EQ(cache.GetParamId(3, ModulationsCache::kSourceParam), 100 + 3 * c.mParamsPerSlot);
        EXPECT_EQ(cache.GetParamId(3, ModulationsCache::kDestinationParam), 101 + 3 * c.mParamsPerSlot);
        EXPECT_EQ(cache.GetParamId(3, ModulationsCache::kAmountParam), 102 + 3 * c.mParamsPerSlot);
        if (c.mSlot3Quantize > 0)
        {
            EXPECT_EQ(cache.GetParamId(3, ModulationsCache::kQuantizeParam), c.mSlot3Quantize);
        }
    }
}

TEST_F(ModulationsCacheTest, OnlySourceAndDestinationChangesAreAnnouncedWithTheirSlot)
{
    ModulationsCache& cache = BuildCache("8", "quantize=\"1\"");
    struct Case
    {
        std::int32_t mParamId;
        std::vector<std::string> mSignals;
    };
    // With a stride of 4, slot 3 holds 112 (source), 113 (destination), 114 (amount) and 115
    // (quantize), and slot 7 runs from 128 to 131. Amount and quantize writes must stay silent.
    for (const Case& c : {Case{112, {"A src 3"}}, Case{113, {"A dst 3"}}, Case{114, {}}, Case{115, {}},
                          Case{100, {"A src 0"}}, Case{131, {}}, Case{129, {"A dst 7"}}})
    {
        mModel.WriteFromOutside(c.mParamId, 0.25f);
        EXPECT_EQ(mSignals.Take(), c.mSignals) << c.mParamId;
    }
    mModel.WriteFromOutside(113, 0.25f, false);
    EXPECT_TRUE(mSignals.Take().empty()) << "a write without notification";
    EXPECT_EQ(cache.GetNbSlots(), 8);
}

TEST_F(ModulationsCacheTest, WithoutQuantizeSlotThreeIsOneHundredAndNine)
{
    BuildCache("8");
    // The stride is 3 here, so 109, 110 and 111 are the source, destination and amount of slot 3.
    // The signals come in the order of the writes, not in the order of the parameters.
    mModel.WriteFromOutside(110, 0.5f);
    mModel.WriteFromOutside(111, 0.5f);
    mModel.WriteFromOutside(109, 0.5f);
    EXPECT_EQ(mSignals.Take(), (std::vector<std::string>{"A dst 3", "A src 3"}));
}

TEST_F(ModulationsCacheTest, TheSlotCountIsReadLikeAtoi)
{
    struct Case
    {
        const char* mText;
        int mSlots;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "2.9" gives 2. Text that starts with no number gives 0 slots and not an error.
    for (const Case& c : {Case{"8", 8}, Case{"3x", 3}, Case{" 2", 2}, Case{"2.9", 2}, Case{"x", 0}, Case{"", 0}})
    {
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        EXPECT_EQ(BuildCache(c.mText).GetNbSlots(), c.mSlots) << '"' << c.mText << '"';
    }
}

TEST_F(ModulationsCacheTest, StepIndexesAndValuesFollowTheStepCount)
{
    ModulationsCache& cache = BuildCache("2");
    // Five steps put index i at i / 4, so index 3 is written as 0.75.
    mModel.DeclareSteps(101, {"a", "b", "c", "d", "e"});
    cache.SetDestinationIndex(0, 3);
    EXPECT_EQ(mModel.Value(101), 0.75f);
    EXPECT_EQ(cache.GetDestinationIndex(0), 3);
    struct Case
    {
        float mValue;
        int mIndex;
    };
    // Reading multiplies by the step count and cuts off: 0.39 * 5 = 1.95 gives 1 and 0.99 * 5 =
    // 4.95 gives 4. The result is held at the last step, which 1.0 needs as much as 7.0 does, and
    // NaN reads as 0.
    for (const Case& c : {Case{1.0f, 4}, Case{0.99f, 4}, Case{0.5f, 2}, Case{0.39f, 1}, Case{0.0f, 0}, Case{7.0f, 4},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    {
        mModel.WriteFromOutside(101, c.mValue, false);
        EXPECT_EQ(cache.GetDestinationIndex(0), c.mIndex) << c.mValue;
    }
    mModel.DeclareSteps(100, {"only"});
    cache.SetSourceIndex(0, 3);
    EXPECT_EQ(mModel.Value(100), 0.0f) << "a single step is always 0";
    mModel.Declare(103).mValue = 0.7f;
    EXPECT_EQ(cache.GetSourceIndex(1), 0) << "no steps read as index 0";
}

TEST_F(ModulationsCacheTest, ASlotIsFreeOnlyWhenSourceAndDestinationAreZero)
{
    ModulationsCache& cache = BuildCache("3");
    DeclareSlots(100, 3, 3);
    // 104 is the destination of slot 1. Its source stays 0, yet one value other than zero is
    // enough to use the slot.
    mModel.WriteFromOutside(104, 0.25f, false);
    EXPECT_TRUE(cache.IsSlotUsed(1)) << "source 0, destination 0.25";
    EXPECT_FALSE(cache.IsSlotUsed(0));
    mModel.WriteFromOutside(102, 0.5f, false);
    EXPECT_FALSE(cache.IsSlotUsed(0)) << "the amount does not count";
    EXPECT_EQ(cache.GetFirstFreeSlot(), 0);
    // Slot 1 is already taken by its destination, so filling slot 0 moves the first free slot to
    // 2.
    ASSERT_TRUE(cache.SetSlot(0, 2, 4));
    EXPECT_EQ(cache.GetFirstFreeSlot(), 2);
    // 106 is the source of slot 2. NaN would read as index 0, but it is not equal to zero, so the
    // slot counts as used and no free slot is left.
    mModel.WriteFromOutside(106, std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_TRUE(cache.IsSlotUsed(2));
    EXPECT_EQ(cache.GetFirstFreeSlot(), -1);
}

TEST_F(ModulationsCacheTest, SetSlotAndClearSlotWriteSourceThenDestinationEachInItsOwnGesture)
{
    ModulationsCache& cache = BuildCache("3");
    DeclareSlots(100, 3, 3);
    // The amount of slot 1 gets a value of its own first, to show that neither SetSlot nor
    // ClearSlot touches it.
    mModel.WriteFromOutside(105, 0.3f, false);
    ASSERT_TRUE(cache.SetSlot(1, 2, 4));
    EXPECT_EQ(mSignals.Take(), (std::vector<std::string>{"A src 1", "A dst 1"}));
    // The source is written and announced before the destination, so whoever listens to "A src 1"
    // still finds the old destination in the slot.
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 103", "set 103 0.5 notify", "end 103", "begin 104",
                                                          "set 104 1 notify", "end 104"}));
    mModel.ClearJournal();
    ASSERT_TRUE(cache.ClearSlot(1));
    EXPECT_EQ(mSignals.Take(), (std::vector<std::string>{"A src 1", "A dst 1"}));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 103", "set 103 0 notify", "end 103", "begin 104",
                                                          "set 104 0 notify", "end 104"}));
    EXPECT_EQ(mModel.Value(105), 0.3f) << "the amount stays";
}

TEST_F(ModulationsCacheTest, SlotsOutOfRangeWriteNothing)
{
    ModulationsCache& cache = BuildCache("2");
    DeclareSlots(100, 2, 3);
    // The slots are one below the range, one past its end, and a number that would overflow if it
    // were multiplied by the stride before the range check.
    for (const int slot : {-1, 2, std::numeric_limits<int>::max()})
    {
        EXPECT_FALSE(cache.SetSlot(slot, 1, 1)) << slot;
        EXPECT_FALSE(cache.ClearSlot(slot)) << slot;
        cache.SetSourceIndex(slot, 1);
        cache.SetDestinationIndex(slot, 1);
        EXPECT_FALSE(cache.IsSlotUsed(slot));
        EXPECT_EQ(cache.GetSourceIndex(slot), 0);
        EXPECT_EQ(cache.GetParamId(slot, 0), -1);
    }
    // Without the check, parameter 3 of slot 0 would give 103, which is the source of slot 1.
    EXPECT_EQ(cache.GetParamId(0, 3), -1) << "no quantize parameter";
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_TRUE(mSignals.Take().empty());
    // Exactly one line: the direct SetSourceIndex call for slot 2 logs it, while the refused
    // SetSlot and ClearSlot calls add none of their own under that name.
    EXPECT_EQ(GuiLines("ModulationsCache::SetSourceIndex - no slot 2 (2 slots)").size(), 1u);
}

TEST_F(ModulationsCacheTest, ACacheWithoutSlotsHasNoDestinationAndNoFreeSlot)
{
    ModulationsCache& cache = BuildCache("0");
    EXPECT_EQ(cache.GetNbSlots(), 0);
    EXPECT_EQ(cache.GetFirstFreeSlot(), -1);
    // Callers must expect -1 as the count here, not 0.
    EXPECT_EQ(cache.GetNbDestinations(), -1);
    EXPECT_FALSE(cache.SetSlot(0, 1, 1));
    // 100 is the id the first slot would start at; with no slots nothing answers to it.
    mModel.WriteFromOutside(100, 0.5f);
    EXPECT_TRUE(mSignals.Take().empty());
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(ModulationsCacheTest, AnInactiveCacheWritesButStaysSilent)
{
    ModulationsCache& cache = BuildCache("3");
    DeclareSlots(100, 3, 3);
    cache.SetActive(false);
    ASSERT_TRUE(cache.SetSlot(1, 2, 4));
    EXPECT_EQ(mModel.Value(103), 0.5f);
    EXPECT_EQ(mModel.Value(104), 1.0f);
    EXPECT_TRUE(mSignals.Take().empty());
    // Activating the cache again does not replay what was missed: only the write after it is
    // heard.
    cache.SetActive(true);
    cache.SetSourceIndex(1, 1);
    EXPECT_EQ(mSignals.Take(), std::vector<std::string>{"A src 1"});
}

TEST_F(ModulationsCacheTest, AMalformedElementFailsTheBuildNamingWhatIsWrong)
{
    struct Case
    {
        std::string mElement;
        std::string mError;
    };
    // The accepted slot counts run from 0 to 100000, both included. In the last case the count
    // itself is valid, but 100000 slots of 3 parameters from 2147400000 would end at 2147699999,
    // beyond the 32-bit maximum of 2147483647.
    const std::vector<Case> cases = {
        {"<modulations param=\"100\"/>", "Attribute (nb-slots) required not defined"},
        {"<modulations nb-slots=\"2\"/>", "No parameter passed to component: Modulations"},
        {ModulationsElement("-2", 100), "Invalid nb-slots -2 for Modulations (0 to 100000)"},
        {ModulationsElement("100001", 100), "Invalid nb-slots 100001 for Modulations (0 to 100000)"},
        {ModulationsElement("100000", 2147400000),
         "The parameters of Modulations from 2147400000 reach past the largest parameter id"},
    };
    for (const Case& c : cases)
    {
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        mWidgets.mEnvironment.mLog.mLines.clear();
        EXPECT_THROW(BuildCaches(MultiModulations(c.mElement)), std::runtime_error);
        EXPECT_EQ(ErrorMessage(), c.mError) << c.mElement;
        // A failed build must leave no cache behind that the context could still hand out.
        EXPECT_TRUE(mBuilder->GetContext().mModulationCache.expired());
    }
}

TEST_F(ModulationsCacheTest, QuantizeIsStrictlyZeroOrOne)
{
    // Unlike the slot count, which accepts " 2", this attribute refuses a leading blank and does
    // not fall back to a default: the build fails.
    for (const char* text : {"yes", "2", "true", " 1"})
    {
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        mWidgets.mEnvironment.mLog.mLines.clear();
        EXPECT_THROW(
            BuildCaches(MultiModulations(ModulationsElement("2", 100, std::string("quantize=\"") + text + "\""))),
            std::runtime_error);
        const std::string error = ErrorMessage();
        // Only the attribute and the element name are looked for, so the rest of the message may
        // change freely.
        EXPECT_NE(error.find("quantize"), std::string::npos) << error;
        EXPECT_NE(error.find("Modulations"), std::string::npos) << error;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
