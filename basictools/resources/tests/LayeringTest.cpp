// Links only the shared layer below the libraries: the logger and the
// resources folder work without anything of the programs.
#include "Log/CLog.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::Testing;

TEST(Layering, LogsALineAndFindsAFileWithTheSharedLayerAlone)
{
    TempFolder temp;
    SetLogThresholds(temp, "layering info\n");
    WriteFile(temp.File("resources/data.xml"), "<rootnode/>");
    CSingleton<Resources>::Kill();
    Resources& resources = *CSingleton<Resources>::GetInstance();
    resources.AddNewResourcesPath(temp.Folder("resources") + "/");

    LogCapture log;
    std::string path;
    ASSERT_TRUE(resources.FindFilePath("data.xml", path, true));
    CSingleton<CLog>::GetInstance()->LogInfo("layering", "found: ", path);

    ASSERT_EQ(log.mLines.size(), 1u);
    EXPECT_NE(log.mLines[0].find("found: " + temp.File("resources/data.xml")), std::string::npos) << log.mLines[0];
    CSingleton<Resources>::Kill();
}
