/*
 * Drives UpdateIfNeeded with a fake update manager, so that no server is asked and no updater
 * starts. The factory notes the five values it is given and builds a fake that shares the same
 * record. The check asks the fake for an update and launches it if there is one, and the fake
 * notes the call. The record belongs to the fixture, so it can be read after the check has deleted
 * the fake.
 */
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "App/UpdateCheck.h"
#include "UpdateManager/DefaultUpdateServer.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::Testing;

namespace
{
// What the check gave the update manager and what it did with the answer.
struct UpdateRecord
{
    std::vector<std::string> built; // name, id, install folder, version, server
    bool available = false;
    bool launchResult = true;
    int launches = 0;
    std::string program;
    // Starts with a dummy entry so that an empty list proves a launch without arguments and cannot
    // be mistaken for no launch at all.
    std::vector<std::string> arguments{"not called"};
    bool destroyed = false;
};

class FakeAutoUpdate : public IAutoUpdate
{
public:
    explicit FakeAutoUpdate(UpdateRecord& record) : mRecord(record) {}
    ~FakeAutoUpdate() override { mRecord.destroyed = true; }

    bool IsUpdateAvailable() const override { return mRecord.available; }
    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override
    {
        ++mRecord.launches;
        mRecord.program = program;
        mRecord.arguments = arguments;
        return mRecord.launchResult;
    }

private:
    UpdateRecord& mRecord;
};

// The factory and the fakes it makes keep a reference to the record, which must outlive them both.
AutoUpdateFactory FactoryFor(UpdateRecord& record)
{
    return [&record](const std::string& name, const std::string& id, const std::string& folder,
                     const std::string& version, const std::string& server)
    {
        record.built = {name, id, folder, version, server};
        return std::make_unique<FakeAutoUpdate>(record);
    };
}

class UpdateCheckTest : public ::testing::Test
{
protected:
    TempFolder mTemp;
    // Points the install root at the temporary folder, so the expected install path is known and
    // does not depend on the machine.
    ScopedEnvironment mInstallRoot{"QUINDEL_FOLDER_PROGRAMFILESX86", mTemp.Path()};
    LogCapture mLog;
    UpdateRecord mRecord;
};
} // namespace

TEST_F(UpdateCheckTest, AsksForTheProgramsOwnVersion)
{
    // The record's default is no update, so the check must return false without a launch, having
    // passed the five values in the order listed below.
    EXPECT_FALSE(UpdateIfNeeded(FactoryFor(mRecord)));
    const std::vector<std::string> expected = {"Presmith", "presmith-updater", mTemp.Path() + "/Quindel/Presmith/",
                                               "1.0.0.29", UpdateManager::GetDefaultUpdateServer()};
    EXPECT_EQ(mRecord.built, expected);
    EXPECT_EQ(mRecord.launches, 0);
    EXPECT_TRUE(mRecord.destroyed);
}

TEST_F(UpdateCheckTest, WithoutTheInstallRootTheFolderIsTheRestAlone)
{
    // Overrides the fixture's setting with a folder that does not exist. The root then adds
    // nothing, and the install folder is just "/Quindel/Presmith/".
    const ScopedEnvironment missing("QUINDEL_FOLDER_PROGRAMFILESX86", mTemp.Path() + "/does-not-exist");
    UpdateIfNeeded(FactoryFor(mRecord));
    // Stops the test here if the factory was not called, since the list would be empty and index 2
    // out of range.
    ASSERT_EQ(mRecord.built.size(), 5u);
    EXPECT_EQ(mRecord.built[2], "/Quindel/Presmith/");
}

TEST_F(UpdateCheckTest, ANewerVersionHandsOverToTheUpdater)
{
    mRecord.available = true;
    EXPECT_TRUE(UpdateIfNeeded(FactoryFor(mRecord)));
    EXPECT_EQ(mRecord.launches, 1);
    // The program handed over is the running executable itself, here the test program, and it goes
    // without extra arguments.
    EXPECT_EQ(mRecord.program,
              juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString());
    EXPECT_TRUE(mRecord.arguments.empty());
    EXPECT_TRUE(mRecord.destroyed);
    EXPECT_TRUE(mLog.Matching({"Update tool is missing"}).empty());
}

TEST_F(UpdateCheckTest, AMissingUpdaterIsLoggedAndStillEndsTheProgram)
{
    mRecord.available = true;
    mRecord.launchResult = false;
    // True means that the program has to end, not that the updater started, so a failed launch
    // gives the same result and differs only in the logged error.
    EXPECT_TRUE(UpdateIfNeeded(FactoryFor(mRecord)));
    // One line must hold all three texts, which ties the message to its category and level; a size
    // of 1 rules out a repeated report.
    EXPECT_EQ(mLog.Matching({"| update ", "| error ", "Update tool is missing"}).size(), 1u);
}
