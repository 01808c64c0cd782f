#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/Installer.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateTestSupport/InstallerScript.h"
#include "UpdateTestSupport/LogEntries.h"
#include "UpdateTestSupport/Md5Of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// A download folder, a marker file for the installer scripts and the
// logger's lines.
class InstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quindel::Testing::SetLogThresholds(mFolder, "install debug\nupdate_manager debug\n");
        mDownloads = mFolder.Folder("Downloads");
    }

    std::string PathOf(const std::string& name) const { return mDownloads + "/" + name; }
    std::string Marker() const { return mFolder.File("marker"); }

    // An installer as the manager hands it over after a verified download:
    // the script, its confirm file, the description's checksum, status 8.
    void PrepareVerified(Installer& installer, const std::string& name, int exitCode,
                         const std::string& interpreter = "/bin/sh", const std::string& before = "") const
    {
        const std::string path = PathOf(name);
        WriteInstallerScript(path, Marker(), exitCode, interpreter, before);
        const std::string digest = Md5Of(Quindel::Testing::ReadFile(path));
        installer.SetUrlAndPath("http://127.0.0.1/files/" + name, path);
        installer.WriteConfirmFile(digest);
        installer.SetExpectedChecksum(digest);
        installer.SetStatus(ProductStatus::InstallInProgress);
    }

    std::vector<LogEntry> Entries(const std::string& category) const { return EntriesOf(mCapture, category); }

    // The messages of one category's lines at one level.
    std::vector<std::string> Messages(const std::string& category, const std::string& level) const
    {
        return MessagesAt(Entries(category), level);
    }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    std::string mDownloads;
};
} // namespace Quindel::UpdateManager::Testing
