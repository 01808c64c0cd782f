/*
 * Checks how a preset manager works with the browser controller it owns: finding a stored preset
 * by its id, reading its file, loading it into one part and extracting a part again. The fixture
 * saves one preset to disk, indexes it, hands the controller to the manager and declares one
 * cutoff parameter for each of two parts. The tests then go through the manager and compare the
 * results with the saved preset and with the values in the shared parameter singleton.
 */
#include "ControllerFixture.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Preset/BasicPresetManager.h"
#include "Preset/PresetFiles.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// A stored Corrix preset known to the controller, which the manager holds.
class ManagerWithController : public ControllerFixture
{
protected:
    ManagerWithController()
    {
        // The descriptors are process-wide, so they are dropped before and after each test;
        // otherwise values set by one test would still be there in the next.
        CSingleton<BasicParametersDescriptors>::Kill();
        mStored.mId = MakePreset("Lead 'A'");
        mStored.mParamValues = {{"PROG1_Cutoff", 0.7f}, {"PROG1_Reso", 0.6f}};
        mPath = mFolder.mRoot / "db/Corrix V3/User/Basics/Lead 'A'";
        EXPECT_TRUE(SavePresetToFile(mPath, mStored));
        // The row has to be written before the move below: after it mController is empty, and
        // tests reach the controller through the manager.
        mController->UpdatePreset(mStored.mId, mPath, 1, true);
        mManager.SetPresetBrowserController(std::move(mController));
        Declare(1, "PROG1_Cutoff", 0, 0.25f);
        Declare(2, "PROG2_Cutoff", 1, 0.5f);
    }
    ~ManagerWithController() override { CSingleton<BasicParametersDescriptors>::Kill(); }

    static void Declare(std::int32_t paramId, const std::string& name, std::int32_t part, float value)
    {
        ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mPresetSlot = part;
        descriptor.mValue = value;
        CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(paramId, descriptor);
    }
    static float Value(std::int32_t paramId)
    {
        return CSingleton<BasicParametersDescriptors>::GetInstance()->GetDescriptor(paramId).mValue;
    }

    PresetData mStored;
    std::string mPath;
    BasicPresetManager mManager;
};
} // namespace

TEST_F(ManagerWithController, TheControllerFindsAPresetByNameInstrumentAndPack)
{
    PresetBrowserController& controller = GetPresetBrowserController(mManager);
    EXPECT_EQ(mPath, controller.GetPresetFilePath(mStored.mId));
    PresetDataId otherPack = mStored.mId;
    otherPack.mPack = "Leads";
    PresetDataId otherInstrument = mStored.mId;
    otherInstrument.mInstrumentId = 4;
    PresetDataId otherName = mStored.mId;
    // The apostrophes make this name a condition that holds for every row if it reaches the SQL
    // unescaped, so an empty path shows it was compared as plain text.
    otherName.mName = "Lead 'A' OR '1'='1";
    for (const PresetDataId& id : {otherPack, otherInstrument, otherName})
    {
        EXPECT_EQ("", controller.GetPresetFilePath(id)) << id.ToString();
        EXPECT_FALSE(mManager.PresetExists(id));
    }
    EXPECT_TRUE(mManager.PresetExists(mStored.mId));
}

TEST_F(ManagerWithController, ReadPresetDataLoadsTheStoredFile)
{
    PresetData read;
    EXPECT_TRUE(mManager.ReadPresetData(mStored.mId, read));
    EXPECT_EQ(mStored, read);
    PresetDataId missing = mStored.mId;
    missing.mName = "Missing";
    EXPECT_FALSE(mManager.ReadPresetData(missing, read));
}

TEST_F(ManagerWithController, LoadPresetIdOnSlotPushesTheFirstPartIntoTheGivenPart)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakePreset("Current");
    current.mSlotPresets = {MakePreset("P1"), MakePreset("P2")};
    EXPECT_TRUE(mManager.LoadPresetIdOnSlot(mStored.mId, 1));
    // The stored PROG1_Cutoff of 0.7 arrives in PROG2_Cutoff, as part index 1 owns the PROG2
    // names; PROG1_Cutoff keeps its declared 0.25.
    EXPECT_FLOAT_EQ(0.7f, Value(2));
    EXPECT_FLOAT_EQ(0.25f, Value(1));
    EXPECT_EQ(mStored.mId, current.mSlotPresets[1]);
}

TEST_F(ManagerWithController, ExtractSlotAsSingleIsTheStoredPresetWithThePartsEdits)
{
    CSingleton<BasicParametersDescriptors>::GetInstance()->SetValue(2, 0.125f, false);
    // The part's PROG2_Cutoff of 0.125 comes back under the PROG1 name and replaces the stored
    // 0.7. No parameter is declared for PROG1_Reso, so its 0.6 comes from the file.
    const PresetData single = mManager.ExtractSlotAsSingle(mStored.mId, 1);
    EXPECT_EQ(mStored.mId, single.mId);
    EXPECT_EQ((std::map<std::string, float>{{"PROG1_Cutoff", 0.125f}, {"PROG1_Reso", 0.6f}}), single.mParamValues);
}
