// The build stamps its deliverables: their file version is the project's.
#include "UpdateManager/FileVersion.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
TEST(DeliverableVersion, EveryDeliverableCarriesTheBuildsVersion)
{
    for (const char* path : {PRESMITH_PROGRAM, ENGINE_LIBRARY})
    {
        std::string version;
        ASSERT_TRUE(ReadFileVersion(path, version)) << path;
        EXPECT_EQ(version, QUINDEL_FILE_VERSION) << path;
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
