/*
 * Checks how the parameter table writes its cached values as binary records and reads them back. A
 * record is a 4-byte little-endian index, a zero-terminated id and a 4-byte float. Multi records
 * hold the full index and id, while part records hold the part-1 index and an id without its first
 * letter, so both parts share one numbering. The tests fill the cache through NotifyValue, compare
 * the written bytes with records built by hand, then feed in moved, misnamed, out-of-range and
 * cut-off records to see which of them reach the cache.
 */
#include <gtest/gtest.h>

#include "ParameterTableRig.h"

#include "engine/tests/ProgramModelFixture.h"
#include "mapping/CorrinParameters.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Quindel::Processor
{
namespace
{

using test::GoldenRow;
using test::RecordBytes;

// Copies only the bytes written so far, so that two streams can be compared as vectors and the
// result outlives the stream.
std::vector<uint8_t> BytesOf(const juce::MemoryOutputStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getDataSize());
}

class RecordsTest : public test::TableFixture
{
protected:
    void ReadMulti(const RecordBytes& records)
    {
        // The last argument tells the stream not to copy the data, so the records must live until
        // the read is done. They do, because the stream is local to this call.
        juce::MemoryInputStream stream(records.bytes.data(), records.bytes.size(), false);
        table->ReadMultiValues(stream);
    }
    void ReadPart(int part, const RecordBytes& records, int version = 2)
    {
        juce::MemoryInputStream stream(records.bytes.data(), records.bytes.size(), false);
        table->ReadPartValues(part, stream, version);
    }
};

// A value per index that no other index holds.
float Marker(int index)
{
    // Dividing by a power of two keeps the result exact, so the bytes can be compared. The offset
    // keeps index 0 away from the start-up value 0: index 0 gives 0.125 and index 1024 gives
    // 0.625.
    return static_cast<float>(index) / 2048.0f + 0.125f;
}

// The constructor itself reports indices 0 to 1010 in ascending order. The 19 indices above them,
// up to 1029, are part of the count but are not announced.
TEST(CorrinParametersStartUp, NotifiesEveryStoredIndexOnceWithZero)
{
    corrinv::test::RecordingModel model;
    model.Initialize();
    test::TableListener listener;
    CorrinParameters table(&model, &listener);
    ASSERT_EQ(listener.heard.size(), 1011u);
    for (int index = 0; index <= 1010; ++index)
    {
        EXPECT_EQ(listener.heard[static_cast<size_t>(index)].first, index);
        EXPECT_EQ(listener.heard[static_cast<size_t>(index)].second, 0.0f);
    }
    EXPECT_EQ(table.GetCount(), 1030);
}

TEST_F(RecordsTest, MultiRecordsAreEveryMultiIndexInOrder)
{
    const std::vector<GoldenRow> golden = test::LoadGoldenTable();
    ASSERT_EQ(golden.size(), 1030u);
    RecordBytes expected;
    for (const GoldenRow& row : golden)
    {
        if (row.cls != "multi")
            continue;
        // NotifyValue fills the cache, which is what the writer saves, without setting the model.
        table->NotifyValue(row.index, Marker(row.index));
        expected.Record(row.index, row.id, Marker(row.index));
    }
    juce::MemoryOutputStream stream;
    table->WriteMultiValues(stream);
    EXPECT_EQ(BytesOf(stream), expected.bytes);
}

// For example, index 92 with the id PROG2_LfoRate is written as index 0 with the id ROG2_LfoRate.
// The expected index is looked up through the id text after the six-character prefix, so the check
// does not lean on the table's own index arithmetic.
TEST_F(RecordsTest, PartRecordsDropTheFirstLetterOfTheId)
{
    const std::vector<GoldenRow> golden = test::LoadGoldenTable();
    ASSERT_EQ(golden.size(), 1030u);
    for (int part = 0; part < 2; ++part)
    {
        SCOPED_TRACE(part);
        const std::string cls = part == 0 ? "part1" : "part2";
        RecordBytes expected;
        int count = 0;
        for (const GoldenRow& row : golden)
        {
            if (row.cls != cls)
                continue;
            table->NotifyValue(row.index, Marker(row.index));
            // The part-relative index is the index of the part-1 row with the same id tail.
            int relative = row.index;
            for (const GoldenRow& one : golden)
                if (one.cls == "part1" && one.id.substr(6) == row.id.substr(6))
                    relative = one.index;
            expected.Record(relative, row.id.substr(1), Marker(row.index));
            ++count;
        }
        // Without this count, a class label that matched no row would leave both sides empty and
        // the comparison would pass.
        EXPECT_EQ(count, 464);
        juce::MemoryOutputStream stream;
        table->WritePartValues(part, stream);
        EXPECT_EQ(BytesOf(stream), expected.bytes);
    }
    // Only parts 0 and 1 exist; another number must write nothing at all.
    juce::MemoryOutputStream none;
    table->WritePartValues(2, none);
    EXPECT_EQ(none.getDataSize(), 0u);
}

TEST_F(RecordsTest, FirstPartRecordsByteForByte)
{
    table->NotifyValue(0, 0.5f);
    // Index 92 is the first index of part 2, so its value shows up in the first record of that
    // part.
    table->NotifyValue(92, 0.25f);
    juce::MemoryOutputStream one;
    table->WritePartValues(0, one);
    // The last four bytes are 0.5 as a little-endian float, 0x3F000000.
    const std::vector<uint8_t> start = {0,   0,   0,   0,   'R', 'O', 'G',  '1',  '_',  'L', 'f',
                                        'o', 'R', 'a', 't', 'e', 0,   0x00, 0x00, 0x00, 0x3F};
    std::vector<uint8_t> bytes = BytesOf(one);
    // Must stop the test here if the output is too short, since the iterator range below would run
    // past the end.
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(start.size())), start);

    juce::MemoryOutputStream two;
    table->WritePartValues(1, two);
    bytes = BytesOf(two);
    // The stored index is 0 again, not 92; only the digit in the id tells the parts apart. The
    // value is 0.25, or 0x3E800000.
    const std::vector<uint8_t> startTwo = {0,   0,   0,   0,   'R', 'O', 'G',  '2',  '_',  'L', 'f',
                                           'o', 'R', 'a', 't', 'e', 0,   0x00, 0x00, 0x80, 0x3E};
    ASSERT_GE(bytes.size(), startTwo.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(startTwo.size())), startTwo);
}

TEST_F(RecordsTest, MultiRecordsOnlyCachedForIndicesNotAppliedOnLoad)
{
    ReadMulti(RecordBytes().Record(186, "ArpRate", 0.3f).Record(975, "ArpRange", 0.6f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(186), 0.3f);
    EXPECT_FLOAT_EQ(table->GetCachedValue(975), 0.6f);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(model.posted.empty());
}

// The id outweighs the index for multi records: 999 is a valid index with another id, so the value
// goes to 186 and 999 stays untouched.
TEST_F(RecordsTest, MultiRecordFoundByItsIdWhenTheIndexMoved)
{
    ReadMulti(RecordBytes().Record(999, "ArpRate", 0.3f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(186), 0.3f);
    EXPECT_EQ(table->GetCachedValue(999), 0.0f);
}

// A multi id must match in full, so ArpRat does not pass for ArpRate. An index outside the table
// is dropped even when its id is known. The last record shows that a skipped record is consumed
// whole and reading goes on behind it.
TEST_F(RecordsTest, MultiRecordsThatMatchNoIdOrLieOutsideAreSkipped)
{
    ReadMulti(RecordBytes()
                  .Record(186, "ArpRat", 0.3f)
                  .Record(5000, "ArpRate", 0.4f)
                  .Record(-1, "ArpRate", 0.4f)
                  .Record(0, "LfoRate", 0.4f)
                  .Record(975, "ArpRange", 0.6f));
    EXPECT_EQ(table->GetCachedValue(186), 0.0f);
    EXPECT_EQ(table->GetCachedValue(0), 0.0f);
    EXPECT_FLOAT_EQ(table->GetCachedValue(975), 0.6f);
}

// Part matching is looser than multi matching: the table's id only has to contain the text. Index
// 0 read for part 1 lands on 92, whose id contains ROG2_LfoRate, and the listener hears it. The
// same record read for part 0 meets an id with ROG1 and is dropped.
TEST_F(RecordsTest, PartRecordsMatchWhenTheIdContainsTheText)
{
    ReadPart(1, RecordBytes().Record(0, "ROG2_LfoRate", 0.4f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(92), 0.4f);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], std::make_pair(92, 0.4f));

    ReadPart(0, RecordBytes().Record(0, "ROG2_LfoRate", 0.7f));
    EXPECT_EQ(table->GetCachedValue(0), 0.0f);

    ReadPart(0, RecordBytes().Record(0, "LfoRate", 0.6f).Record(441, "ROG1_NebSha", 0.3f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(0), 0.6f);
    EXPECT_FLOAT_EQ(table->GetCachedValue(441), 0.3f);
    EXPECT_TRUE(model.posted.empty()); // values only: the program block brings the model's words
}

TEST_F(RecordsTest, LineEffectRecordsAreAcceptedWhateverTheirName)
{
    // Both accepted names in this test begin with Ef; the one that begins with Xf is refused.
    ReadPart(0, RecordBytes().Record(250, "EfSomethingElse", 0.7f).Record(251, "Xf1Whatever", 0.7f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(250), 0.7f);
    EXPECT_EQ(table->GetCachedValue(251), 0.0f);
    // The relative index 345 becomes 345 + 361 = 706 in part 2.
    ReadPart(1, RecordBytes().Record(345, "Ef", 0.2f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(706), 0.2f);
}

// Index 1030 is the first one past the table. Both bad records are passed over and the third is
// still applied.
TEST_F(RecordsTest, PartRecordsOutsideTheTableAreSkipped)
{
    ReadPart(0, RecordBytes().Record(1030, "", 0.7f).Record(-5, "", 0.7f).Record(13, "ROG1_LpfRes", 0.9f));
    EXPECT_FLOAT_EQ(table->GetCachedValue(13), 0.9f);
}

// For version 1 the values of 590 to 609, and of their part-2 twins 361 higher, are set after the
// records have been read. That is why the 0.2 recorded for 599 ends up as 1.0, and why an empty
// stream gets them too.
TEST_F(RecordsTest, VersionOneGetsTheVersionTwoValues)
{
    const std::pair<int, float> defaults[] = {{590, 0.0f}, {591, 0.0f}, {592, 0.0f}, {593, 0.5f}, {594, 0.5f},
                                              {595, 0.5f}, {596, 0.0f}, {597, 0.5f}, {598, 0.5f}, {599, 1.0f},
                                              {600, 0.0f}, {601, 0.0f}, {602, 0.0f}, {603, 0.5f}, {604, 0.5f},
                                              {605, 0.5f}, {606, 0.0f}, {607, 0.5f}, {608, 0.5f}, {609, 1.0f}};
    ReadPart(0, RecordBytes().Record(599, "ROG1_VeloY2", 0.2f), 1);
    ReadPart(1, RecordBytes(), 1);
    for (const auto& entry : defaults)
    {
        EXPECT_EQ(table->GetCachedValue(entry.first), entry.second) << entry.first;
        EXPECT_EQ(table->GetCachedValue(entry.first + 361), entry.second) << entry.first + 361;
    }

    // The same empty read with version 2 must leave index 960, the twin of 599, at 0.
    auto fresh = std::make_unique<CorrinParameters>(&model, nullptr);
    juce::MemoryInputStream empty(nullptr, 0, false);
    fresh->ReadPartValues(1, empty, 2);
    EXPECT_EQ(fresh->GetCachedValue(960), 0.0f);
}

TEST_F(RecordsTest, TruncatedRecordsStopReadingWithoutHarm)
{
    RecordBytes records;
    records.Record(13, "ROG1_LpfRes", 0.9f).Int(12).Text("ROG1_Lpf");
    records.bytes.pop_back(); // the text loses its end
    ReadPart(0, records);
    EXPECT_FLOAT_EQ(table->GetCachedValue(13), 0.9f);
    EXPECT_EQ(table->GetCachedValue(12), 0.0f);

    RecordBytes noValue;
    noValue.Int(186).Text("ArpRate").bytes.push_back(0x40);
    // A non-zero value is cached first so that the 0 read from the cut-off number can be told from
    // an untouched entry.
    table->NotifyValue(186, 0.5f);
    ReadMulti(noValue);
    EXPECT_EQ(table->GetCachedValue(186), 0.0f); // a missing number reads as 0
}

// A stream that never reports its end and never yields a byte.
class EndlessEmptyStream : public juce::InputStream
{
public:
    // In JUCE, -1 means that the length is unknown, so a reader cannot use it as a bound.
    juce::int64 getTotalLength() override { return -1; }
    bool isExhausted() override { return false; }
    int read(void*, int) override { return 0; }
    juce::int64 getPosition() override { return 0; }
    bool setPosition(juce::int64) override { return false; }
};

// A loop that waited only for isExhausted would hang on this stream, so the readers must also stop
// when no data arrives.
TEST_F(RecordsTest, AStreamThatNeverEndsStopsTheReaders)
{
    EndlessEmptyStream multi;
    table->ReadMultiValues(multi);
    EndlessEmptyStream part;
    table->ReadPartValues(0, part, 1);
    EXPECT_EQ(table->GetCachedValue(599), 1.0f); // the version-1 values still follow
}

} // namespace
} // namespace Quindel::Processor
