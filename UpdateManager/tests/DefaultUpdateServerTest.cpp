/*
 * Checks that the server address comes from the QUINDEL_UPDATE_SERVER environment variable when it
 * holds text, and from the build's QUINDEL_BUILT_UPDATE_SERVER when the variable is set but empty.
 */
#include "UpdateManager/DefaultUpdateServer.h"
#include "TestSupport/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager
{
namespace
{
TEST(DefaultUpdateServer, TheEnvironmentOverridesTheBuildsSetting)
{
    {
        const Quindel::Testing::ScopedEnvironment server("QUINDEL_UPDATE_SERVER", "127.0.0.1:4321");
        EXPECT_EQ(GetDefaultUpdateServer(), "127.0.0.1:4321");
    }
    const Quindel::Testing::ScopedEnvironment empty("QUINDEL_UPDATE_SERVER", "");
    EXPECT_EQ(GetDefaultUpdateServer(), QUINDEL_BUILT_UPDATE_SERVER);
}
} // namespace
} // namespace Quindel::UpdateManager
