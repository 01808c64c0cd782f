// The parameter copier built from descriptions over the recording parameter
// model, driven through "connect" elements from the emitter's void signal;
// its signals reach a journal component.
#include "ActionsTestSupport.h"

#include "actions/ParamCopier.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

// "multiple_params" children naming the ids in order.
std::string ParamList(const std::vector<std::int32_t>& ids)
{
    // The order of the ids carries their meaning: the selectors come first, then the first and
    // last parameter of section 0, then the destination.
    std::string children;
    for (const std::int32_t id : ids)
        children += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    return children;
}

// The emitter's Emit0 reaches "Copy", the paster's "Paste"; both signals of
// the copier reach the journal.
const std::string kParamCopierComponents =
    EmitterAndJournals({"j"}) + R"(<emitter title="paster" x="0" y="0" w="1" h="1"/>)";
// Both signals end in the same slot, so a journal line does not tell which of them came. Copy and
// PasteAt clear the journal before they act to keep the two apart.
const std::string kWiring = R"(<connect title="c1" src="emitter" signal="Emit0" dest="cp" slot="Copy"/>)"
                            R"(<connect title="c4" src="paster" signal="Emit0" dest="cp" slot="Paste"/>)"
                            R"(<connect title="c2" src="cp" signal="CopySignal" dest="j" slot="Record1"/>)"
                            R"(<connect title="c3" src="cp" signal="PasteSignal" dest="j" slot="Record1"/>)";

// Four sections of three parameters, ids 10-12, 13-15, 16-18 and 19-21, each
// at id / 100 with the default id / 1000; selectors 1 to 4, of which 2 and 4
// (sections 1 and 3) are on; the destination 30 has five steps.
class ParamCopierTest : public ActionsBuildTest
{
protected:
    ParamCopierTest() { DeclareSections(); }

    // Kept apart from the constructor so that a test can restore the start values after a paste
    // has changed them, as a fresh builder does not do that for the model.
    void DeclareSections()
    {
        for (std::int32_t id = 10; id <= 21; ++id)
        {
            RecordedParameter& parameter = mModel.Declare(id);
            // Values and defaults differ by a factor of ten and by id, so each result shows where
            // it came from: id 13 has the value 0.13 and the default 0.013.
            parameter.mValue = static_cast<float>(id) / 100.0f;
            parameter.mDefault = static_cast<float>(id) / 1000.0f;
        }
        // Selectors 1 and 3 are not declared here; they read as 0 and so count as off.
        mModel.Declare(2).mValue = 1.0f;
        mModel.Declare(4).mValue = 1.0f;
        mModel.DeclareSteps(30, Strings(5, "d"));
    }
    // Seven ids describe seventeen parameters: four selectors, the first section from 10 to 12,
    // and the destination. The size 12 - 10 + 1 = 3 repeated for four selectors gives the sections
    // up to id 21.
    bool BuildCopier(const std::string& attributes, const std::vector<std::int32_t>& ids = {1, 2, 3, 4, 10, 12, 30})
    {
        return Build(kParamCopierComponents,
                     "<param_copier title=\"cp\" " + attributes + ">" + ParamList(ids) + "</param_copier>" + kWiring);
    }
    ParamCopier& Copier() const { return GetAction<ParamCopier>("cp"); }
    // Goes through the emitter and the connect element, so it tests the slot. Tests that need the
    // result of the copy call CopyData directly.
    Strings Copy()
    {
        mJournal.clear();
        Emitter().mVoid();
        return mJournal;
    }
    // Pastes with the destination on the step; the signals it emitted.
    Strings PasteAt(int step)
    {
        // Five steps spread evenly from 0 to 1 lie a quarter apart, so step 3 is the value 0.75.
        mModel.WriteFromOutside(30, static_cast<float>(step) / 4.0f, false);
        // Cleared after the destination has been set, so that the journal holds the writes of the
        // paste alone.
        mModel.ClearJournal();
        mJournal.clear();
        Get<EmitterComponent>("paster").mVoid();
        return mJournal;
    }
    // The values of ids 10 to 21.
    std::vector<float> Sections()
    {
        std::vector<float> values;
        for (std::int32_t id = 10; id <= 21; ++id)
            values.push_back(mModel.Value(id));
        return values;
    }
};

TEST_F(ParamCopierTest, CopyRecordsTheSelectedSectionsAndSignalsEachParameter)
{
    ASSERT_TRUE(BuildCopier("selectors_count=\"4\"")) << ErrorMessage();
    // Copy emits once per recorded parameter and passes the section's index, counted from 0.
    // Selectors 2 and 4 give sections 1 and 3, with three signals each.
    EXPECT_EQ(Copy(), (Strings{"j Record1(1)", "j Record1(1)", "j Record1(1)", "j Record1(3)", "j Record1(3)",
                               "j Record1(3)"}));
    EXPECT_EQ(Copier().GetRecordedCount(), 6);
    EXPECT_TRUE(Copier().CopyData());
    // The ids come in the order of the description, with the sections expanded: 4 selectors, 12
    // section parameters and 1 destination.
    EXPECT_EQ(Copier().GetParamIds(),
              (std::vector<std::int32_t>{1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 30}));

    // Just below 1 turns selector 2 off, which leaves section 3 as the only one copied.
    mModel.Parameter(2).mValue = 0.999f;
    EXPECT_EQ(Copy(), (Strings{"j Record1(3)", "j Record1(3)", "j Record1(3)"})) << "only exactly 1 selects";
}

TEST_F(ParamCopierTest, PasteWritesTheRecordedSectionsFromTheDestinationStepMinusOne)
{
    const std::vector<float> before = Sections();
    struct Case
    {
        int mStep;
        // Per section: the recorded section written there, -1 for none.
        std::vector<int> mWritten;
        Strings mSignals;
    };
    // The records go to neighbouring sections from step - 1 on, even though sections 1 and 3 were
    // not neighbours. Step 3 fills sections 2 and 3. Step 4 puts the first record into section 3
    // and drops the second, which would need a section 4. The signals carry the section written
    // to, not the one copied from.
    const std::vector<Case> cases = {
        {1, {1, 3, -1, -1}, {"j Record1(0)", "j Record1(1)"}},
        {3, {-1, -1, 1, 3}, {"j Record1(2)", "j Record1(3)"}},
        {4, {-1, -1, -1, 1}, {"j Record1(3)"}},
        // Section -1 would be the selectors: only the second record is written.
        {0, {3, -1, -1, -1}, {"j Record1(0)"}},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        // Undoes the writes of the case before, so that each case starts from the values kept in
        // "before".
        DeclareSections();
        ASSERT_TRUE(BuildCopier("selectors_count=\"4\"")) << ErrorMessage();
        Copy();
        EXPECT_EQ(PasteAt(c.mStep), c.mSignals) << c.mStep;
        std::vector<float> expected = before;
        // Works out the result from the start values. At step 1, section 0 takes recorded section
        // 1, so id 10 must end with the 0.13 of id 13.
        for (std::size_t section = 0; section < 4; ++section)
            if (c.mWritten[section] >= 0)
                for (std::size_t j = 0; j < 3; ++j)
                    expected[section * 3 + j] = before[static_cast<std::size_t>(c.mWritten[section]) * 3 + j];
        EXPECT_EQ(Sections(), expected) << c.mStep;
        // The paste must leave the selectors alone: 2 and 4 stay at 1, and 1 and 3 at 0.
        for (std::int32_t selector = 1; selector <= 4; ++selector)
            EXPECT_EQ(mModel.Value(selector), selector % 2 == 0 ? 1.0f : 0.0f) << c.mStep;
        const Strings writes = mModel.Journal();
        // Paste emits once per section, unlike Copy, and each section stands for three writes.
        EXPECT_EQ(writes.size(), 3 * c.mSignals.size()) << c.mStep;
        for (const std::string& write : writes)
            EXPECT_NE(write.find(" notify"), std::string::npos) << write;
    }
}

TEST_F(ParamCopierTest, PastingTwiceWritesTwiceAndResetModeWritesTheDefaults)
{
    ASSERT_TRUE(BuildCopier("selectors_count=\"4\" reset=\"1\"")) << ErrorMessage();
    Copy();
    EXPECT_EQ(PasteAt(1).size(), 2u);
    EXPECT_EQ(mModel.Journal().size(), 6u);
    // The records survive a paste, and the second one writes again although the values are already
    // in place.
    EXPECT_EQ(PasteAt(1).size(), 2u);
    EXPECT_EQ(mModel.Journal().size(), 6u);
    const std::vector<float> values = Sections();
    // Reset mode writes the defaults of the recorded parameters, not those of the ones written to:
    // id 10 gets the 0.013 of id 13, and id 13 gets the 0.019 of id 19.
    EXPECT_EQ((std::vector<float>(values.begin(), values.begin() + 6)),
              (std::vector<float>{0.013f, 0.014f, 0.015f, 0.019f, 0.020f, 0.021f}));
}

TEST_F(ParamCopierTest, OnlyTheValueOneTurnsAFlagOn)
{
    struct Case
    {
        std::string mAttributes;
        bool mData;
        bool mReset;
    };
    // The flag is read as a leading number, so "01" and " 1x" both count as 1, while "true" and
    // "2" leave it off.
    const std::vector<Case> cases = {
        {"", false, false},
        {"is_data=\"true\" reset=\"2\"", false, false},
        {"is_data=\"1\" reset=\"1\"", true, true},
        {"is_data=\"01\" reset=\" 1x\"", true, true},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        ASSERT_TRUE(BuildCopier("selectors_count=\"4\" " + c.mAttributes)) << ErrorMessage();
        EXPECT_EQ(Copier().IsDataMode(), c.mData) << c.mAttributes;
        EXPECT_EQ(Copier().IsResetMode(), c.mReset) << c.mAttributes;
    }
}

TEST_F(ParamCopierTest, ACopierWithoutSectionsCopiesNothing)
{
    // Without selectors_count there are no sections, and the three ids are still a valid list.
    // Copying nothing counts as success.
    ASSERT_TRUE(BuildCopier("", {10, 12, 30})) << ErrorMessage();
    EXPECT_TRUE(Copier().CopyData());
    EXPECT_TRUE(Copy().empty());
    EXPECT_TRUE(PasteAt(1).empty());
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(ParamCopierTest, AParameterOfTheOtherKindStopsCopy)
{
    // Id 14 is the second parameter of the selected section 1. Copying stops there with id 13
    // already recorded, and one record does not fill a section of three, so nothing can be pasted.
    mModel.Parameter(14).mIsData = true;
    ASSERT_TRUE(BuildCopier("selectors_count=\"4\"")) << ErrorMessage();
    EXPECT_FALSE(Copier().CopyData());
    EXPECT_EQ(Copier().GetRecordedCount(), 1);
    EXPECT_TRUE(PasteAt(1).empty()) << "less than one section";

    FreshBuilder();
    DeclareSections();
    // The reverse case: in data mode the very first selected parameter, id 13, holds a plain
    // value, so nothing is recorded.
    ASSERT_TRUE(BuildCopier("selectors_count=\"4\" is_data=\"1\"")) << ErrorMessage();
    EXPECT_FALSE(Copier().CopyData());
    EXPECT_EQ(Copier().GetRecordedCount(), 0);
    // A parameter of the wrong kind stops the copy without a line in the log, unlike a block that
    // is too big.
    EXPECT_TRUE(Logged("parameters", "error").empty());
}

// Two sections of two data parameters, 10-11 and 12-13; section 0 selected.
class ParamCopierDataTest : public ActionsBuildTest
{
protected:
    // Also prepares the model, so a test that wants another block has to set it after this call.
    // Each block is its own id three times over, which makes id 10 the bytes 0A 0A 0A.
    bool BuildCopier()
    {
        mModel.Declare(1).mValue = 1.0f;
        mModel.DeclareSteps(30, Strings(3, "d"));
        for (std::int32_t id = 10; id <= 13; ++id)
        {
            mModel.Parameter(id).mIsData = true;
            mModel.Parameter(id).mData = std::string(3, static_cast<char>(id));
        }
        return Build(kParamCopierComponents, "<param_copier title=\"cp\" selectors_count=\"2\" is_data=\"1\">" +
                                                 ParamList({1, 2, 10, 11, 30}) + "</param_copier>" + kWiring);
    }
    ParamCopier& Copier() const { return GetAction<ParamCopier>("cp"); }
};

TEST_F(ParamCopierDataTest, BlocksUpTo1024BytesAreCopiedByteForByte)
{
    std::string block;
    // Steps of 7 run through all 256 byte values, zero included, four times in 1024 bytes. A copy
    // that stopped at a zero byte would fail at the first one.
    for (int i = 0; i < 1024; ++i)
        block += static_cast<char>(i * 7);
    ASSERT_TRUE(BuildCopier()) << ErrorMessage();
    mModel.Parameter(11).mData = block;
    EXPECT_TRUE(Copier().CopyData());
    // The last of three steps is step 2, so the paste goes to section 1, the parameters 12 and 13.
    mModel.WriteFromOutside(30, 1.0f, false);
    mModel.ClearJournal();
    mJournal.clear();
    Get<EmitterComponent>("paster").mVoid();
    EXPECT_EQ(mModel.Parameter(12).mData, std::string(3, '\x0A'));
    EXPECT_EQ(mModel.Parameter(13).mData, block);
    EXPECT_EQ(mModel.Journal().size(), 2u);
    EXPECT_EQ(mModel.Journal().front(), "data 12 [0A 0A 0A] notify");
    EXPECT_EQ(mJournal, Strings{"j Record1(1)"});
}

TEST_F(ParamCopierDataTest, ABlockOver1024BytesStopsCopyWithALine)
{
    ASSERT_TRUE(BuildCopier()) << ErrorMessage();
    // One byte over the limit, in the second parameter of the section. Id 10 is already recorded
    // by then, and that single record is too little for a paste.
    mModel.Parameter(11).mData = std::string(1025, 'x');
    EXPECT_FALSE(Copier().CopyData());
    EXPECT_EQ(Copier().GetRecordedCount(), 1);
    EXPECT_EQ(Logged("parameters", "error"), Strings{"[Param Copier] : param data is bigger than max allowed : 1025"});
    mModel.WriteFromOutside(30, 1.0f, false);
    mModel.ClearJournal();
    Get<EmitterComponent>("paster").mVoid();
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(ParamCopierTest, AMalformedCopierFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mAttributes;
        std::vector<std::int32_t> mIds;
        std::string mError;
    };
    // A valid list has three ids more than selectors, so three selectors need six. A count of -1
    // with two ids would satisfy that sum and needs its own check. The sizes come from last -
    // first + 1: 10 - 12 + 1 = -1, 2 * 100000 = 200000, and 2 * 2049 = 4098 against the lower
    // limit for data. The last case has small sections of 648, but the second one would start
    // beyond the largest 32-bit id.
    const std::vector<Case> cases = {
        {"selectors_count=\"3\"", {1, 2, 10, 12, 30}, "[ParamCopier] invalid number of parameters :5"},
        {"selectors_count=\"3\"", {1, 2, 3, 10, 12, 30, 31}, "[ParamCopier] invalid number of parameters :7"},
        {"selectors_count=\"-1\"", {10, 30}, "[ParamCopier] negative selectors_count -1"},
        {"selectors_count=\"1\"",
         {1, 12, 10, 30},
         "[ParamCopier] the last parameter of section 0 comes before its first (block size -1)"},
        {"selectors_count=\"2\"",
         {1, 2, 10, 100009, 30},
         "[ParamCopier] too many section parameters 200000 (at most 100000)"},
        {"selectors_count=\"2\" is_data=\"1\"",
         {1, 2, 10, 2058, 30},
         "[ParamCopier] too many section parameters 4098 (at most 4096)"},
        {"selectors_count=\"2\"",
         {1, 2, 2147483000, 2147483647, 30},
         "[ParamCopier] the sections pass the last parameter id"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(BuildCopier(c.mAttributes, c.mIds)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
    FreshBuilder();
    EXPECT_FALSE(BuildCopier("selectors_count=\"3\"", {1, 2, 10, 12, 30}));
    // The pattern stops before the line number, so the check in Create can move without breaking
    // this test.
    EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({"(Quindel::JuceQuindelLib::ParamCopier::Create::Line "}).size(), 1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
