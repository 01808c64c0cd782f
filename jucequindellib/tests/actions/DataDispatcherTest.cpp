// The data dispatcher built from descriptions over the recording parameter
// model: the source's writes from outside drive it, its own writes are read
// back from the model's journal.
#include "ActionsTestSupport.h"

#include "actions/DataDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

// The normalized value of step i of n.
float Step(int i, int n)
{
    // n must be at least 2, as n - 1 is the divisor: step 2 of 4 is 2/3, while step 2 of 5 is 0.5.
    return static_cast<float>(i) / static_cast<float>(n - 1);
}

// The bytes of the floats, in native order.
std::string FloatBytes(const std::vector<float>& values)
{
    std::string bytes(values.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

class DataDispatcherTest : public ActionsBuildTest
{
protected:
    // Source 1 of 4 steps, target 2 of five, both on step 0.
    void DeclareStepParameters(int targetSteps = 5)
    {
        mModel.DeclareSteps(1, Strings(4, "s"));
        mModel.DeclareSteps(2, Strings(static_cast<std::size_t>(targetSteps), "t"));
    }
    bool BuildDispatcher(const std::string& attributes, const std::string& children = "")
    {
        return Build("",
                     "<data_dispatcher title=\"dd\" param=\"1\" " + attributes + ">" + children + "</data_dispatcher>");
    }
    // Writes the source's data block from outside and notifies.
    void SendData(const std::string& bytes)
    {
        // The block is in place before the write, because the write is what notifies the
        // dispatcher. The journal is emptied in between, so it holds only the dispatcher's own
        // writes.
        mModel.Parameter(1).mIsData = true;
        mModel.Parameter(1).mData = bytes;
        mModel.ClearJournal();
        mModel.WriteFromOutside(1, 0.0f);
    }
};

TEST_F(DataDispatcherTest, TheTargetFollowsTheSourceStepPlusTheOffsetInWholeSteps)
{
    struct Case
    {
        std::string mAttributes;
        Strings mWrites;
    };
    // The source goes to step 2 of 4. The offset is truncated toward zero before it is added: 1.9
    // counts as 1, giving step 3 of 5 (0.75), and -0.5 counts as 0, leaving step 2 (0.5);
    // truncating the sum 1.5 instead would give 0.25. The text " -1abc" is read as -1, giving step
    // 1. The target stands on step 0, so the condition 0 lets it move and the condition 2 holds
    // it.
    const std::vector<Case> cases = {
        {"forward_to=\"2\"", {"set 2 0.5 notify"}},
        {"forward_to=\"2\" dest_offset=\"1.9\"", {"set 2 0.75 notify"}},
        {"forward_to=\"2\" dest_offset=\"-0.5\"", {"set 2 0.5 notify"}},
        {"forward_to=\"2\" dest_offset=\" -1abc\"", {"set 2 0.25 notify"}},
        {"forward_to=\"2\" if_dest_equals=\"0\"", {"set 2 0.5 notify"}},
        {"forward_to=\"2\" if_dest_equals=\"2\"", {}},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        DeclareStepParameters();
        ASSERT_TRUE(BuildDispatcher(c.mAttributes)) << c.mAttributes << ": " << ErrorMessage();
        mModel.ClearJournal();
        mModel.WriteFromOutside(1, Step(2, 4));
        EXPECT_EQ(mModel.Journal(), c.mWrites) << c.mAttributes;
    }
}

TEST_F(DataDispatcherTest, AConditionedTargetFollowsOnlyWhileItStandsOnTheStep)
{
    DeclareStepParameters();
    // The target starts on step 2, so the source's step 1 moves it to 0.25 and thereby off the
    // step the condition names. The source's later move to step 3 has no effect until an outside
    // write puts the target back on step 2; then it is sent to step 3, 0.75.
    mModel.Parameter(2).mValue = Step(2, 5);
    ASSERT_TRUE(BuildDispatcher("forward_to=\"2\" if_dest_equals=\"2\"")) << ErrorMessage();
    mModel.WriteFromOutside(1, Step(1, 4));
    EXPECT_EQ(mModel.Journal(), Strings{"set 2 0.25 notify"});
    mModel.ClearJournal();
    mModel.WriteFromOutside(1, Step(3, 4));
    EXPECT_TRUE(mModel.Journal().empty()) << "off step 2 it no longer follows";
    mModel.WriteFromOutside(2, Step(2, 5));
    EXPECT_EQ(mModel.Journal(), Strings{"set 2 0.75 notify"}) << "back on step 2 it is moved at once";
}

TEST_F(DataDispatcherTest, ATargetChangedFromElsewhereIsPulledBack)
{
    DeclareStepParameters();
    ASSERT_TRUE(BuildDispatcher("forward_to=\"2\"")) << ErrorMessage();
    mModel.WriteFromOutside(1, Step(2, 4));
    mModel.ClearJournal();
    // The target is put on its last step from outside. The dispatcher listens to the target too
    // and restores the source's step 2, which is 0.5 of five steps.
    mModel.WriteFromOutside(2, Step(4, 5));
    EXPECT_EQ(mModel.Journal(), Strings{"set 2 0.5 notify"});
}

TEST_F(DataDispatcherTest, AStepTheTargetDoesNotHaveWritesNothingAndIsLoggedOnce)
{
    DeclareStepParameters(4);
    ASSERT_TRUE(BuildDispatcher("forward_to=\"2\" dest_offset=\"1\"")) << ErrorMessage();
    // Step 3 plus 1 asks for step 4, but a target of four steps ends at step 3. Three
    // notifications, two from the source and one from the target, log a single warning. The
    // source's step 1 then gives step 2 of 4, 2/3, so the dispatcher goes on working after the
    // failure.
    mModel.WriteFromOutside(1, Step(3, 4));
    mModel.WriteFromOutside(1, Step(3, 4));
    mModel.WriteFromOutside(2, Step(1, 4));
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(Logged("parameters", "warning"),
              Strings{"Data Dispatcher dd : step 4 does not exist on a target of 4 steps"});
    mModel.WriteFromOutside(1, Step(1, 4));
    EXPECT_EQ(mModel.Journal(), Strings{"set 2 0.666667 notify"});
}

// Its own write notifies it again: it is not dispatched inside the change
// that made it, so the parameter moves once, not on through every step.
TEST_F(DataDispatcherTest, ATargetThatIsItsOwnSourceMovesOneStepAChange)
{
    constexpr int kSteps = 1000;
    struct Case
    {
        const char* mOffset;
        int mStep;
    };
    const Case cases[] = {{"1", 6}, {"-1", 4}, {"0", 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mOffset);
        FreshBuilder();
        mModel.DeclareSteps(1, Strings(kSteps, "s"));
        ASSERT_TRUE(BuildDispatcher(std::string("forward_to=\"1\" dest_offset=\"") + c.mOffset + "\""))
            << ErrorMessage();
        mModel.ClearJournal();
        mModel.WriteFromOutside(1, Step(5, kSteps));
        // With offset 0 the target is already on the wanted step and nothing is written; otherwise
        // exactly one write takes step 5 to 6 or to 4.
        EXPECT_EQ(mModel.Journal().size(), c.mStep == 5 ? 0u : 1u);
        EXPECT_FLOAT_EQ(mModel.Parameter(1).mValue, Step(c.mStep, kSteps));
    }
}

TEST_F(DataDispatcherTest, AContinuousTargetIsNeverWritten)
{
    mModel.DeclareSteps(1, Strings(4, "s"));
    // Parameter 2 has no declared steps here, so there is no target step to translate the source's
    // step to.
    ASSERT_TRUE(BuildDispatcher("forward_to=\"2\"")) << ErrorMessage();
    mModel.WriteFromOutside(1, Step(2, 4));
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(DataDispatcherTest, DataBlocksAreCutInOrderAndShortDataStopsWithOneLine)
{
    const std::string floats = FloatBytes({0.25f, 0.75f, 0.5f});
    struct Case
    {
        std::string mChildren;
        std::string mData;
        Strings mWrites;
        std::size_t mErrors;
    };
    // Blocks take four bytes unless block_size says otherwise, and follow one another: 0.25 at
    // byte 0, 0.75 at byte 4, 0.5 at byte 8. Four bytes arrive as a value, the blocks of 6 and 8
    // as raw data. A skip of 4 with an unknown target uses up just those four bytes, so parameter
    // 3 gets 0.75. A block of 6 passes on six bytes but advances by one whole float, so the next
    // block reads at byte 4. A block that runs past the end writes nothing and logs one error.
    const std::vector<Case> cases = {
        {"<data_block forward_to=\"2\"/><data_block forward_to=\"3\"/>",
         floats.substr(0, 8),
         {"set 2 0.25 notify", "set 3 0.75 notify"},
         0},
        {"<data_block forward_to=\"2\"/><data_block forward_to=\"3\"/><data_block forward_to=\"4\" block_size=\"8\"/>",
         floats,
         {"set 2 0.25 notify", "set 3 0.75 notify"},
         1},
        {"<data_block forward_to=\"2\"/><data_block skip=\"8\"/>", floats.substr(0, 8), {"set 2 0.25 notify"}, 1},
        {"<data_block skip=\"4\" forward_to=\"ghost\"/><data_block forward_to=\"3\"/>",
         floats,
         {"set 3 0.75 notify"},
         0},
        {"<data_block forward_to=\"3\" block_size=\"8\"/><data_block forward_to=\"2\"/>",
         floats,
         {"data 3 [00 00 80 3E 00 00 40 3F] notify", "set 2 0.5 notify"},
         0},
        {"<data_block forward_to=\"2\" block_size=\"6\"/><data_block forward_to=\"3\"/>",
         floats,
         {"data 2 [00 00 80 3E 00 00] notify", "set 3 0.75 notify"},
         0},
        {"<data_block forward_to=\"2\"/>", "", {}, 1},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        ASSERT_TRUE(BuildDispatcher("forward_to=\"ghost\"", c.mChildren)) << c.mChildren << ": " << ErrorMessage();
        SendData(c.mData);
        EXPECT_EQ(mModel.Journal(), c.mWrites) << c.mChildren;
        EXPECT_EQ(Logged("parameters", "error"),
                  Strings(c.mErrors, "Data Dispatcher : there is more target blocks than available data !"))
            << c.mChildren;
    }
}

TEST_F(DataDispatcherTest, ADataBlockArrivesByteForByteAndTargetChangesAreIgnored)
{
    std::string bytes;
    // The bytes run from F8 to FF. The last four, read as a little-endian float, are a NaN, so a
    // detour through float values could change them.
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>(0xF8 + i);
    ASSERT_TRUE(BuildDispatcher("", "<data_block forward_to=\"3\" block_size=\"8\"/>")) << ErrorMessage();
    SendData(bytes);
    EXPECT_EQ(mModel.Parameter(3).mData, bytes);
    mModel.ClearJournal();
    // Unlike a target that follows by step, the target of a data block is not pulled back when it
    // changes.
    mModel.WriteFromOutside(3, 0.5f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(DataDispatcherTest, ATargetThatIsTheSourceIsWrittenOnceFromACopyOfTheData)
{
    const std::string floats = FloatBytes({0.25f, 0.75f});
    ASSERT_TRUE(BuildDispatcher("", "<data_block forward_to=\"1\" block_size=\"4\"/><data_block forward_to=\"1\" "
                                    "block_size=\"4\"/>"))
        << ErrorMessage();
    // The first block's write changes the source itself, yet the second still yields 0.75 from the
    // bytes that were sent, and neither write starts another dispatch.
    SendData(floats);
    EXPECT_EQ(mModel.Journal(), (Strings{"set 1 0.25 notify", "set 1 0.75 notify"}));
}

TEST_F(DataDispatcherTest, AMalformedDispatcherFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mAction;
        std::string mError;
    };
    // The numbers fail as they would in stof: "x1" has no leading number, and 1e39 lies above the
    // largest float, about 3.4e38. Plain stof accepts "inf" and "nan"; here they must be refused
    // with the same message as text that holds no number.
    const std::vector<Case> cases = {
        {"<data_dispatcher title=\"dd\" param=\"1\"><block forward_to=\"2\"/></data_dispatcher>",
         "[DATA DISPATCHER] Unknown node block"},
        {"<data_dispatcher title=\"dd\" param=\"1\"><data_block forward_to=\"2\" block_size=\"-4\"/></data_dispatcher>",
         "[DATA DISPATCHER] Negative block_size -4"},
        {"<data_dispatcher title=\"dd\" param=\"1\"><data_block skip=\"-8\"/></data_dispatcher>",
         "[DATA DISPATCHER] Negative skip -8"},
        {"<data_dispatcher title=\"dd\" param=\"1\"/>", "No parameter attribute for node data_dispatcher"},
        {"<data_dispatcher title=\"dd\" param=\"1\"><data_block block_size=\"8\"/></data_dispatcher>",
         "No parameter attribute for node data_block"},
        {"<data_dispatcher title=\"dd\" forward_to=\"2\"/>", "No parameter passed to component: dd"},
        {"<data_dispatcher title=\"dd\" param=\"1\" forward_to=\"2\" dest_offset=\"x1\"/>", "invalid stof argument"},
        {"<data_dispatcher title=\"dd\" param=\"1\" forward_to=\"2\" if_dest_equals=\"1e39\"/>",
         "stof argument out of range"},
        // No number that is not finite, either.
        {"<data_dispatcher title=\"dd\" param=\"1\" forward_to=\"2\" dest_offset=\"inf\"/>", "invalid stof argument"},
        {"<data_dispatcher title=\"dd\" param=\"1\" forward_to=\"2\" if_dest_equals=\"nan\"/>",
         "invalid stof argument"},
        {"<data_dispatcher title=\"dd\" param=\"1\"><data_block forward_to=\"2\"/></data_dispatcher>"
         "<data_dispatcher title=\"dd2\" param=\"1\" dest_offset=\"\"><data_block forward_to=\"2\"/></data_dispatcher>",
         "invalid stof argument"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(Build("", c.mAction)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
    // FreshBuilder empties the captured log, so the single match belongs to this one failed build.
    FreshBuilder();
    EXPECT_FALSE(Build("", cases.front().mAction));
    EXPECT_EQ(mWidgets.mEnvironment.mLog
                  .Matching({"(Quindel::JuceQuindelLib::DataDispatcher::GetDispatchDataBlocks::Line 129)"})
                  .size(),
              1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
