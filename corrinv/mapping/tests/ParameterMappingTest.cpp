/*
 * Checks how a parameter table combines its mappers with its own cache of last values. The table
 * tests build a small TestTable, store FixedMapper objects under some indices, then write, notify
 * or read through the table. They compare the outcome with the cache, with the set calls the
 * mapper recorded and with what the listener heard. A mapper's answer is fixed when it is built,
 * so a read that differs from it must have come from the cache.
 */
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Quindel::Processor
{
namespace
{

// Answers a fixed value and records what it was given.
class FixedMapper : public ParameterMapper
{
public:
    // The deletions counter is borrowed: it must outlive the mapper, because the destructor
    // increments it. Null turns the counting off.
    explicit FixedMapper(float answer, int* deletions = nullptr) : mAnswer(answer), mDeletions(deletions)
    {
        mId = "PROG1_Fixed";
        mName = "Fixed";
    }
    ~FixedMapper() override
    {
        if (mDeletions != nullptr)
            ++*mDeletions;
    }
    int SetValue(int index, float value) override
    {
        mSets.emplace_back(index, value);
        return 0;
    }
    float GetValue(int) override { return mAnswer; }

    float mAnswer;
    int* mDeletions;
    std::vector<std::pair<int, float>> mSets;
};

// Sets no id or name, so the tests see what the base class supplies by itself.
class BareMapper : public ParameterMapper
{
public:
    int SetValue(int, float) override { return 0; }
    float GetValue(int) override { return kNoValue; }
};

struct RecordingListener : MapperManagerListener
{
    void OnMapperValueChanged(int index, float value) override { mHeard.emplace_back(index, value); }
    std::vector<std::pair<int, float>> mHeard;
};

class TestTable : public ParameterMapping
{
public:
    // Passes no model and a size of 8, so the usable indices are 0 to 7.
    explicit TestTable(MapperManagerListener* listener = nullptr) : ParameterMapping(nullptr, listener, 8) {}
    void CreateMappers() override {}
};

TEST(ParameterMapperBase, FreshObjectHasEmptyTextsAndFormatsThreeDecimals)
{
    BareMapper mapper;
    juce::String out = "x";
    EXPECT_EQ(mapper.GetID(out, 3), "");
    EXPECT_EQ(mapper.GetName(out, 3), "");
    EXPECT_TRUE(mapper.IsCustom(0));
    EXPECT_EQ(mapper.GetValueText(out, 0, 1.0f), "1.000");
    EXPECT_EQ(mapper.GetValueText(out, 0, -1.0f), "-1.000");
    EXPECT_EQ(mapper.GetValueText(out, 0, 0.5f), "0.500");
}

TEST(ParameterMappingRead, NoValueFallsBackToTheCache)
{
    TestTable table;
    const auto mapper = std::make_shared<FixedMapper>(kNoValue);
    table.SetMapper(2, mapper);
    // The mapper has no value to give, so the read returns the 0.25 cached by the set and later
    // the 0.75 that the notification put in its place.
    table.SetValue(2, 0.25f);
    EXPECT_FLOAT_EQ(table.GetValue(2), 0.25f);
    table.NotifyValue(2, 0.75f);
    EXPECT_FLOAT_EQ(table.GetValue(2), 0.75f);
}

TEST(ParameterMappingRead, OtherNegativeAnswersPassThroughUncached)
{
    TestTable table;
    // A negative answer other than kNoValue still counts as an answer: -0.5 is returned as it is
    // and does not overwrite the cached 0.3.
    const auto mapper = std::make_shared<FixedMapper>(-0.5f);
    table.SetMapper(1, mapper);
    table.NotifyValue(1, 0.3f);
    EXPECT_FLOAT_EQ(table.GetValue(1), -0.5f);
    EXPECT_FLOAT_EQ(table.GetCachedValue(1), 0.3f);
}

TEST(ParameterMappingRead, MapperValueIsCached)
{
    TestTable table;
    const auto mapper = std::make_shared<FixedMapper>(0.6f);
    table.SetMapper(0, mapper);
    // The read itself fills the cache, so it has to come before the check of GetCachedValue.
    EXPECT_FLOAT_EQ(table.GetValue(0), 0.6f);
    EXPECT_FLOAT_EQ(table.GetCachedValue(0), 0.6f);
}

TEST(ParameterMappingWrite, SetValueCachesWhateverTheSignAndWithoutMapper)
{
    TestTable table;
    const auto mapper = std::make_shared<FixedMapper>(kNoValue);
    table.SetMapper(4, mapper);
    // A set caches even -1, unlike NotifyValue, which keeps it out of the cache.
    table.SetValue(4, -1.0f);
    EXPECT_FLOAT_EQ(table.GetCachedValue(4), -1.0f);
    ASSERT_EQ(mapper->mSets.size(), 1u);
    EXPECT_EQ(mapper->mSets[0], std::make_pair(4, -1.0f));

    // Index 5 has no mapper, so the cache alone carries the value from the set to the read.
    table.SetValue(5, 0.4f);
    EXPECT_FLOAT_EQ(table.GetValue(5), 0.4f);
}

TEST(ParameterMappingWrite, ReapplySendsTheCachedValueAndKeepsTheCache)
{
    TestTable table;
    // The mapper would answer 0.9 while the cache holds 0.2. Recording 0.2 shows that a re-apply
    // sends the cache and does not refresh it from the mapper first.
    const auto mapper = std::make_shared<FixedMapper>(0.9f);
    table.SetMapper(3, mapper);
    table.NotifyValue(3, 0.2f);
    table.ReapplyValue(3);
    ASSERT_EQ(mapper->mSets.size(), 1u);
    EXPECT_EQ(mapper->mSets[0], std::make_pair(3, 0.2f));
    EXPECT_FLOAT_EQ(table.GetCachedValue(3), 0.2f);
}

TEST(ParameterMappingNotify, NegativeValuesReachTheListenerButNotTheCache)
{
    RecordingListener listener;
    TestTable table(&listener);
    const auto mapper = std::make_shared<FixedMapper>(kNoValue);
    table.SetMapper(6, mapper);
    table.NotifyValue(6, 0.5f);
    table.NotifyValue(6, -1.0f);
    EXPECT_FLOAT_EQ(table.GetCachedValue(6), 0.5f);
    EXPECT_TRUE(mapper->mSets.empty());
    const std::vector<std::pair<int, float>> expected{{6, 0.5f}, {6, -1.0f}};
    EXPECT_EQ(listener.mHeard, expected);
}

TEST(ParameterMappingTexts, OutOfRangeOrEmptyIndicesGiveEmptyTexts)
{
    TestTable table;
    table.SetMapper(0, std::make_shared<FixedMapper>(0.5f));
    // The text is made from this cached 0.125, not from the mapper's 0.5.
    table.NotifyValue(0, 0.125f);
    juce::String out = "stale";
    EXPECT_EQ(table.GetParameterID(out, 0), "PROG1_Fixed");
    EXPECT_EQ(table.GetParameterName(out, 0), "Fixed");
    EXPECT_EQ(table.GetParameterText(out, 0), "0.125");
    // Index 1 is in range but has no mapper; 8 is the first index past the end.
    for (const int index : {-1, 1, 8, 1000})
    {
        // Refilled before each call, so a getter that left the string untouched would return the
        // stale text and fail.
        out = "stale";
        EXPECT_EQ(table.GetParameterID(out, index), "") << index;
        out = "stale";
        EXPECT_EQ(table.GetParameterName(out, index), "") << index;
        out = "stale";
        EXPECT_EQ(table.GetParameterText(out, index), "") << index;
    }
}

TEST(ParameterMappingLifetime, SharedMapperIsDeletedOnceWithItsLastIndex)
{
    // Declared outside the block because the mapper's destructor still writes to it when the table
    // goes.
    int deletions = 0;
    {
        TestTable table;
        {
            const auto mapper = std::make_shared<FixedMapper>(0.0f, &deletions);
            for (const int index : {1, 4, 7})
                table.SetMapper(index, mapper);
        }
        // The local pointer is gone by now, so the three owners are indices 1, 4 and 7. Clearing
        // index 1 leaves two, and the mapper dies with the table.
        EXPECT_EQ(table.MapperOwnerCount(4), 3);
        table.SetMapper(1, nullptr);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

} // namespace
} // namespace Quindel::Processor
