/*
 * Checks how parameters travel between the table and preset data. Capturing and saving read
 * descriptors into maps keyed by parameter name, with numbers and data blocks in separate maps,
 * and loading looks up the name of an id and writes the entry back without notifying. The tests
 * reach the wrapper through the manager, and the fixture first fills the table with two numbers
 * and one text spread over two parts.
 */
#include "ParameterTestSupport.h"

#include "Preset/BasicPresetManager.h"
#include "Preset/BasicPresetParamWrapper.h"
#include "Preset/PresetArchive.h"
#include "TestSupport/LogCapture.h"

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
class PresetParamWrapper : public ParameterTableTest
{
protected:
    PresetParamWrapper()
    {
        // The part of a parameter is the slot passed here, not the digit in its name: "Voice1" is
        // part 0 and "Voice2" is part 1.
        Table().DeclareParameter(1, MakeDescriptor("Voice1_Cutoff", 0));
        Table().DeclareParameter(2, MakeDescriptor("Voice2_Cutoff", 1));
        Table().DeclareParameter(3, MakeDescriptor("Voice1_Wave", 0));
        // Has to follow the declaration, since a write to an undeclared id is dropped.
        Table().SetDataFromString(3, "saw", false);
    }

    IPresetParamWrapper& Wrapper() { return *mManager.GetPresetParamWrapper(); }

    BasicPresetManager mManager;
};
} // namespace

TEST_F(PresetParamWrapper, TheDefaultManagerServesItselfThroughTheBasicWrapper)
{
    EXPECT_NE(nullptr, dynamic_cast<BasicPresetParamWrapper*>(mManager.GetPresetParamWrapper()));
    EXPECT_NO_THROW(mManager.EnsurePresetParamWrapper());
    // No parameter has this name, so it can reach the capture only from the current preset data.
    mManager.GetCurrentPresetData().mParamValues["Kept"] = 0.1f;
    const PresetData captured = Wrapper().CaptureCurrentPreset(0);
    EXPECT_FLOAT_EQ(0.1f, captured.mParamValues.at("Kept"));
    EXPECT_FLOAT_EQ(0.5f, captured.mParamValues.at("Voice1_Cutoff"));
    EXPECT_EQ("saw", captured.mTextValues.at("Voice1_Wave"));
}

TEST_F(PresetParamWrapper, NamesPartsAndIdsComeFromTheTable)
{
    EXPECT_EQ("Voice2_Cutoff", Wrapper().GetParamName(2));
    EXPECT_EQ(1, Wrapper().GetParamSlot(2));
    EXPECT_EQ("", Wrapper().GetParamName(40));
    EXPECT_EQ(-1, Wrapper().GetParamSlot(40));
    // The argument does not filter: the fixture has no part 7, and still all three ids come back.
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}), Wrapper().GetAllParamIds(7));
    EXPECT_EQ((std::vector<std::int32_t>{1, 3}), Wrapper().GetParamsOfSlot(0, 2));
    EXPECT_EQ((std::vector<std::int32_t>{2}), Wrapper().GetParamsOfSlot(1, 0));
}

TEST_F(PresetParamWrapper, LoadingTakesTheTextFirstAndSkipsAbsentKeys)
{
    RecordingView view({1});
    PresetData preset;
    preset.mParamValues["Voice1_Cutoff"] = 0.8f;
    // The same name in both maps: the text wins, parameter 1 becomes data, and its number stays
    // 0.5 instead of taking 0.8.
    preset.mTextValues["Voice1_Cutoff"] = "text";
    preset.mParamValues["Voice2_Cutoff"] = 0.3f;
    for (const std::int32_t paramId : {1, 2, 3})
        Wrapper().LoadParamFromPreset(preset, paramId);
    EXPECT_TRUE(Table().GetDescriptor(1).mIsData);
    EXPECT_EQ("text", Table().GetDescriptor(1).GetDataAsString());
    EXPECT_FLOAT_EQ(0.5f, Table().GetDescriptor(1).mValue);
    EXPECT_FLOAT_EQ(0.3f, Table().GetDescriptor(2).mValue);
    EXPECT_EQ("saw", Table().GetDescriptor(3).GetDataAsString());
    EXPECT_TRUE(view.mChanged.empty());
}

// A preset of the first format keeps its numbers as texts: the sound one sets
// its parameter, those that are not finite are refused by name where they are
// read, and their parameters keep their values and stay numbers.
TEST_F(PresetParamWrapper, TextsThatAreNotFiniteLeaveTheirParametersAsTheyWere)
{
    Table().DeclareParameter(4, MakeDescriptor("Voice1_Rise", 0));
    Table().DeclareParameter(5, MakeDescriptor("Voice1_Fall", 0));
    // Differs from the fresh 0.5, so that a value that was kept can be told from one that was
    // reset.
    Table().SetValue(2, 0.125f, false);
    Quindel::Testing::LogCapture log;
    PresetData preset;
    preset.mTextValues = {
        {"Voice1_Cutoff", "0.1"}, {"Voice2_Cutoff", "nan"}, {"Voice1_Rise", "inf"}, {"Voice1_Fall", "-inf"}};
    // Must run before the loading, which prefers texts: a "nan" left among them would turn
    // parameter 2 into a data block, and the mIsData check below would fail.
    MoveNumericTextValues(preset);
    for (const std::int32_t paramId : Wrapper().GetAllParamIds(0))
        Wrapper().LoadParamFromPreset(preset, paramId);

    EXPECT_EQ(Table().GetDescriptor(1).mValue, std::stof("0.1"));
    EXPECT_FLOAT_EQ(0.125f, Table().GetDescriptor(2).mValue);
    for (const std::int32_t paramId : {2, 4, 5})
    {
        const ParameterDescriptor descriptor = Table().GetDescriptor(paramId);
        EXPECT_FALSE(descriptor.mIsData) << descriptor.mName;
        // Parameter 2 was set to 0.125 above; 4 and 5 were never written and still hold 0.5.
        if (paramId != 2)
            EXPECT_FLOAT_EQ(0.5f, descriptor.mValue) << descriptor.mName;
    }
    EXPECT_EQ("saw", Table().GetDescriptor(3).GetDataAsString());
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"Voice2_Cutoff", "nan"}, {"Voice1_Rise", "inf"}, {"Voice1_Fall", "-inf"}})
        EXPECT_EQ(log.Matching({"preset", "Refused the value of " + name + " that is not finite : " + text}).size(), 1u)
            << name;
}

TEST_F(PresetParamWrapper, SavingWritesFloatsAndDataOfOnePart)
{
    Table().SetValue(1, 0.125f, false);
    Table().SetValue(2, 0.75f, false);
    const PresetData part0 = Wrapper().SavePresetParams(0, 0);
    // The whole map is compared, so the 0.75 of part 1 would be noticed here. Parameter 3 is data
    // and therefore appears only among the texts.
    EXPECT_EQ((std::map<std::string, float>{{"Voice1_Cutoff", 0.125f}}), part0.mParamValues);
    EXPECT_EQ((std::map<std::string, std::string>{{"Voice1_Wave", "saw"}}), part0.mTextValues);
    // Saving collects values only and leaves the preset's id at its default.
    EXPECT_EQ(PresetDataId(), part0.mId);
    const PresetData part1 = Wrapper().SavePresetParams(1, 0);
    EXPECT_EQ((std::map<std::string, float>{{"Voice2_Cutoff", 0.75f}}), part1.mParamValues);
    EXPECT_TRUE(part1.mTextValues.empty());
}
