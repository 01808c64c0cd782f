/*
 * Checks how a filter's state is laid out in bytes and how loading copes with edited, shortened or
 * damaged blocks. Typically a source filter is altered by Personalise and saved, the block is
 * changed at offsets from ParseLayout, and a second filter loads it. The outcome is judged by
 * cached values, by the table's call log, or by saving again and comparing bytes. Table index 190
 * stands for the multi section, 97 for the upper part and 5 for the lower part.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FilterFixtures.h"
#include "filter/ChunkTags.h"

namespace Quindel::Processor
{
namespace
{
using test::BytesOf;

using test::ParseLayout;
using test::StateFilter;
using test::StateLayout;

// Changes a few words of every program and of the top level, and some cached values, so
// that a state carries more than the defaults.
void Personalise(StateFilter& filter)
{
    // Up to three modules with more than six parameters are changed in each program. The value
    // depends on both program and instance, such as 2004 for instance 4 of program 2, so swapped
    // programs would show.
    for (int prog : {1, 2})
    {
        int changed = 0;
        for (int instance = 0; instance < 32 && changed < 3; ++instance)
        {
            int count = 0;
            if (filter.program->GetModuleParameters(prog, instance, &count) != nullptr && count > 6)
            {
                filter.program->SetModuleParameter(prog, instance, 5, static_cast<int16_t>(1000 * prog + instance));
                ++changed;
            }
        }
    }
    filter.program->SetModuleParameter(0, 34, 8, 4321);
    filter.table->NotifyValue(190, 0.25f);
    filter.table->NotifyValue(5, 0.75f);
    // Index 5 of part 1, a different value from index 5 of part 0, so that mixed-up parts are
    // noticed.
    filter.table->NotifyValue(92 + 5, 0.5f);
}

TEST(PluginState, AFreshStateOpensWithItsVersionMultiAndInfo)
{
    StateFilter filter;
    const std::vector<uint8_t> bytes = BytesOf(filter.GetState());
    // Four zero bytes are version 0.0f, then come the name "MULTI" with its zero byte, the chunk
    // magic and the 'info' tag, both low byte first. The length 0x0C covers the payload: "version"
    // with its zero byte takes 8 bytes and the int 2 takes 4.
    const std::vector<uint8_t> opening{0,    0,    0,    0,    'M',  'U',  'L',  'T', 'I', 0, 0x6B, 0x68,
                                       0x63, 0x61, 0x6F, 0x66, 0x6E, 0x69, 0x0C, 0,   0,   0, 'v',  'e',
                                       'r',  's',  'i',  'o',  'n',  0,    2,    0,   0,   0};
    ASSERT_GT(bytes.size(), opening.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(opening.size())), opening);
}

TEST(PluginState, HasThreeSectionsOfFixedChunksAndZeroCounts)
{
    StateFilter filter;
    const juce::MemoryBlock state = filter.GetState(1.5f);
    const StateLayout layout = ParseLayout(state);
    ASSERT_TRUE(layout.complete);
    // The walk must end exactly at the block's last byte, so nothing follows the third count.
    EXPECT_EQ(layout.end, state.getSize());
    EXPECT_EQ(layout.version, 1.5f);
    const std::vector<int32_t> multi{kTagInfo, kTagMult, kTagCmul, kTagEnd};
    const std::vector<int32_t> part{kTagInfo, kTagProg, kTagCach, kTagEnd};
    const char* names[3] = {"MULTI", "UPPER", "LOWER"};
    for (int s = 0; s < 3; ++s)
    {
        EXPECT_EQ(layout.sections[s].name, names[s]);
        // The end chunk's tag is part of the list, as ParseLayout records it before leaving the
        // section.
        EXPECT_EQ(layout.sections[s].tags, s == 0 ? multi : part);
        EXPECT_EQ(layout.sections[s].count, 0);
    }
}

TEST(PluginState, ARoundTripGivesIdenticalBytes)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState(2.0f);

    StateFilter target;
    // Shows that the two filters differ before loading; without this the comparison after it could
    // pass with nothing loaded.
    ASSERT_NE(BytesOf(target.GetState(2.0f)), BytesOf(state));
    EXPECT_EQ(target.SetState(state), 2.0f);
    EXPECT_EQ(BytesOf(target.GetState(2.0f)), BytesOf(state));
    EXPECT_EQ(target.table->GetCachedValue(190), 0.25f);
    EXPECT_EQ(target.table->GetCachedValue(5), 0.75f);
    EXPECT_EQ(target.table->GetCachedValue(97), 0.5f);
    EXPECT_EQ(target.program->GetModuleParameter(0, 34, 8), 4321);
}

TEST(PluginState, PartRecordsAreReadWithTheSectionVersion)
{
    StateFilter source;
    juce::MemoryBlock state = source.GetState();
    StateFilter target;
    target.SetState(state);
    // One entry for each part, both read as version 2.
    EXPECT_EQ(target.table->partVersions, (std::vector<int>{2, 2}));
    EXPECT_EQ(target.table->reapplyCount, 3);

    // Without its 'info' chunk, the upper section is read as version 0.
    const StateLayout layout = ParseLayout(state);
    // The tag sits 4 bytes into the chunk, after the magic. Changing only the tag leaves magic and
    // length intact, so the chunks behind it can still be reached.
    const size_t infoTag = layout.sections[1].chunksStart + 4;
    static_cast<uint8_t*>(state.getData())[infoTag] = 'x';
    // The log grows with each load, so it is emptied to show the second load alone.
    target.table->partVersions.clear();
    target.SetState(state);
    EXPECT_EQ(target.table->partVersions, (std::vector<int>{0, 2}));
}

TEST(PluginState, SectionsAreFoundByPositionWhateverTheirNames)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState();
    StateLayout layout = ParseLayout(state);
    juce::MemoryBlock renamed(state);
    // The second and third names are deliberately crossed: the section at the upper position is
    // called "Lower...". The values must still follow the position.
    const char* names[3] = {"MultiFakePresetID", "LowerFakePresetID", "UpperFakePresetID"};
    // Works from the last section to the first, because a longer name shifts everything behind it
    // while the offsets of earlier sections stay true.
    for (int s = 2; s >= 0; --s)
        renamed = test::Spliced(renamed, layout.sections[s].nameStart, layout.sections[s].name.length(), names[s],
                                std::strlen(names[s]));
    StateFilter target;
    target.SetState(renamed);
    EXPECT_EQ(target.table->GetCachedValue(97), 0.5f);
    EXPECT_EQ(target.table->GetCachedValue(5), 0.75f);
    // The new names are not kept: saving again gives the block as it was before the renaming.
    EXPECT_EQ(BytesOf(target.GetState()), BytesOf(state));
}

// Builds what may stand in place of a section's zero count: the number of records, then for each
// an int, a string, a string count and that many strings.
juce::MemoryBlock RecordList(int32_t count, const std::vector<std::vector<std::string>>& records)
{
    juce::MemoryOutputStream out;
    out.writeInt(count);
    for (const auto& strings : records)
    {
        out.writeInt(7);
        out.writeString("record");
        out.writeInt(static_cast<int>(strings.size()));
        for (const std::string& text : strings)
            out.writeString(text);
    }
    return out.getMemoryBlock();
}

TEST(PluginState, RecordListsAndATrailingNumberAreSkipped)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState();
    const StateLayout layout = ParseLayout(state);
    const juce::MemoryBlock lists[3] = {RecordList(2, {{"a", "b"}, {}}), RecordList(1, {{"only"}}),
                                        RecordList(3, {{"x"}, {"y", "z", "w"}, {}})};
    juce::MemoryBlock edited(state);
    // Each 4-byte count gives way to a longer list, again from the back so that the remaining
    // offsets hold.
    for (int s = 2; s >= 0; --s)
        edited = test::Spliced(edited, layout.sections[s].countStart, 4, lists[s].getData(), lists[s].getSize());
    const int32_t trailing = 99;
    edited.append(&trailing, 4);

    StateFilter target;
    target.SetState(edited);
    EXPECT_EQ(target.table->GetCachedValue(97), 0.5f);
    EXPECT_EQ(target.table->GetCachedValue(5), 0.75f);
    // The skipped lists and the trailing number leave no trace in what the target writes.
    EXPECT_EQ(BytesOf(target.GetState()), BytesOf(state));
}

TEST(PluginState, APartWithoutProgramKeepsItsProgramAndStillReadsItsValues)
{
    StateFilter source;
    source.table->NotifyValue(5, 0.75f);
    juce::MemoryBlock state = source.GetState();
    const StateLayout layout = ParseLayout(state);
    // The lower section's second chunk is its program: give it an unknown tag.
    const auto* bytes = static_cast<uint8_t*>(state.getData());
    size_t at = layout.sections[2].chunksStart;
    // Steps over the first chunk: 12 header bytes plus the length stored 8 bytes into it.
    at += 12 + static_cast<size_t>(test::LittleEndianInt(bytes + at + 8));
    ASSERT_EQ(test::LittleEndianInt(bytes + at + 4), kTagProg);
    static_cast<uint8_t*>(state.getData())[at + 4] = 'x';

    StateFilter target;
    int count = 0;
    // Finds the first module of program 1 with more than six parameters and stops there, since
    // count then exceeds 6. Parameter 5 is set to 777 before the load, so an overwritten program
    // would lose it.
    for (int instance = 0; instance < 32 && count <= 6; ++instance)
        if (target.program->GetModuleParameters(1, instance, &count) != nullptr && count > 6)
        {
            target.program->SetModuleParameter(1, instance, 5, 777);
            target.SetState(state);
            EXPECT_EQ(target.program->GetModuleParameter(1, instance, 5), 777);
        }
    // Fails the test if no suitable module was found, as the check inside the loop would then
    // never have run.
    ASSERT_GT(count, 6);
    EXPECT_EQ(target.table->GetCachedValue(5), 0.75f);
}

TEST(PluginState, ATruncatedStateLoadsWhatItHolds)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState(3.0f);
    const StateLayout layout = ParseLayout(state);
    struct Cut
    {
        size_t length;
        float version, multi, upper, lower;
    };
    // Each cut ends at a section boundary or just short of a needed field. Two bytes cannot hold
    // the version, so it reads as 0; a cut at the second section's name keeps only the multi
    // value; a cut before the last count still has all three values.
    const Cut cuts[] = {
        {0, 0.0f, 0.0f, 0.0f, 0.0f},
        {2, 0.0f, 0.0f, 0.0f, 0.0f},
        {layout.sections[0].chunksStart, 3.0f, 0.0f, 0.0f, 0.0f},
        {layout.sections[1].nameStart, 3.0f, 0.25f, 0.0f, 0.0f},
        {layout.sections[2].nameStart, 3.0f, 0.25f, 0.5f, 0.0f},
        {layout.sections[2].countStart, 3.0f, 0.25f, 0.5f, 0.75f},
    };
    StateFilter target;
    for (const Cut& cut : cuts)
    {
        // One target serves all cuts, so values from the previous round must be cleared or a
        // missing section would go unnoticed.
        for (int index : {190, 97, 5})
            target.table->NotifyValue(index, 0.0f);
        target.table->reapplyCount = 0;
        // Keeps the reader's messages out of the test output. The capture has to be ended in each
        // round, because gtest allows only one capture of stdout at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(target.SetState(state.getData(), cut.length), cut.version) << cut.length;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(target.table->GetCachedValue(190), cut.multi) << cut.length;
        EXPECT_EQ(target.table->GetCachedValue(97), cut.upper) << cut.length;
        EXPECT_EQ(target.table->GetCachedValue(5), cut.lower) << cut.length;
        // The count stays at 3 however little was loaded, even for zero bytes.
        EXPECT_EQ(target.table->reapplyCount, 3) << cut.length;
    }
}

TEST(PluginState, ASectionWithoutItsEndReadsTheCountAsAWrongMagic)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState();
    const StateLayout layout = ParseLayout(state);
    // Removes the 12 bytes of the end chunk, which has no payload. The reader then meets the zero
    // count where it expects a chunk's magic, hence the 0 in the message.
    const juce::MemoryBlock cut = test::Spliced(state, layout.sections[0].countStart - 12, 12, nullptr, 0);
    StateFilter target;
    testing::internal::CaptureStdout();
    target.SetState(cut);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and permits further output.
    EXPECT_EQ(printed.rfind("Chunk Reader : not a chunk 0 != 6163686B\n", 0), 0u) << printed;
    // The multi values stand before the removed end chunk and are therefore still loaded.
    EXPECT_EQ(target.table->GetCachedValue(190), 0.25f);
}

// Corrupt states from outside must load without crashing or hanging, and leave a filter
// that still writes a well-formed state.
TEST(PluginState, CorruptedStatesNeverCrashOrHang)
{
    StateFilter source;
    Personalise(source);
    const juce::MemoryBlock state = source.GetState();
    const StateLayout layout = ParseLayout(state);
    ASSERT_GT(state.getSize(), 1000u);
    std::vector<juce::MemoryBlock> cases;
    // Covers each length up to 64, where the version, name and first headers lie, then goes on in
    // steps of 37: 64, 101, 138.
    for (size_t length = 0; length < state.getSize(); length += length < 64 ? 1 : 37)
        cases.emplace_back(state.getData(), length);
    // A step of 61 is odd, so the flips move through all eight bit positions: bit 61 is bit 5 of
    // byte 7, bit 122 is bit 2 of byte 15.
    for (size_t bit = 0; bit < 8 * state.getSize(); bit += 61)
    {
        juce::MemoryBlock flipped(state);
        static_cast<uint8_t*>(flipped.getData())[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        cases.push_back(flipped);
    }
    const int32_t huge[] = {0x7FFFFFFF, static_cast<int32_t>(0x80000000), -1, 0x40000000};
    for (int32_t value : huge)
    {
        for (const StateLayout::Section& section : layout.sections)
        {
            // A huge record count, a huge chunk size, a huge string count inside a record.
            cases.push_back(test::Spliced(state, section.countStart, 4, &value, 4));
            // The length field of the section's first chunk, behind its magic and tag.
            cases.push_back(test::Spliced(state, section.chunksStart + 8, 4, &value, 4));
            const juce::MemoryBlock record = RecordList(1, {{"s"}});
            juce::MemoryBlock withRecord =
                test::Spliced(state, section.countStart, 4, record.getData(), record.getSize());
            // Skips the record count (4), the record's int (4) and "record" with its zero byte
            // (7), which leads to the record's string count.
            cases.push_back(test::Spliced(withRecord, section.countStart + 4 + 4 + 7, 4, &value, 4));
        }
    }

    // The same filter takes every case in turn, so damage left by one load would carry into the
    // next and into the final checks.
    StateFilter target;
    for (const juce::MemoryBlock& corrupt : cases)
    {
        testing::internal::CaptureStdout();
        target.SetState(corrupt);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(target.IsLoading());
    }
    const juce::MemoryBlock after = target.GetState();
    const StateLayout written = ParseLayout(after);
    EXPECT_TRUE(written.complete);
    EXPECT_EQ(written.end, after.getSize());
    // A good state loaded last must restore the filter fully, with no residue from the corrupt
    // ones.
    target.SetState(state);
    EXPECT_EQ(BytesOf(target.GetState()), BytesOf(state));
}

TEST(PluginState, AnEmptyBlockStillReappliesThePlayModes)
{
    StateFilter target;
    EXPECT_EQ(target.SetState(nullptr, 0), 0.0f);
    EXPECT_EQ(target.table->reapplyCount, 3);
    // Without data no part is read at all, although the play modes are still reapplied.
    EXPECT_TRUE(target.table->partVersions.empty());
}

} // namespace
} // namespace Quindel::Processor
