/*
 * Checks how a kernel release text becomes a version of three numbers, and where GetOsVersion
 * takes that text from. A table feeds ParseOsVersion directly. The other tests set or remove the
 * environment variable through a guard object and compare what GetOsVersion then gives, either
 * with fixed numbers or with the release that uname reports.
 */
#include "platform/OsVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/utsname.h>

using namespace Quindel::Platform;

namespace
{
struct ReleaseCase
{
    const char* release;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t servicePack;
};

class ParseOsVersionTest : public ::testing::TestWithParam<ReleaseCase>
{
};

TEST_P(ParseOsVersionTest, ReadsTheLeadingDigitsOfThreeParts)
{
    const ReleaseCase& c = GetParam();
    const OsVersion version = ParseOsVersion(c.release);
    EXPECT_EQ(version.mMajor, c.major);
    EXPECT_EQ(version.mMinor, c.minor);
    EXPECT_EQ(version.mServicePack, c.servicePack);
}

// A part ends at its first non-digit, so "0-18-amd64" counts as 0, and a part that is missing or
// starts without a digit is 0. A bad part does not stop the later ones: "x.2.3" still gives 2 and
// 3. A number too large for 32 bits stays at the maximum, 4294967295.
INSTANTIATE_TEST_SUITE_P(Releases, ParseOsVersionTest,
                         ::testing::Values(ReleaseCase{"6.1.0-18-amd64", 6, 1, 0}, ReleaseCase{"6.1.1", 6, 1, 1},
                                           ReleaseCase{"6.0", 6, 0, 0}, ReleaseCase{"5", 5, 0, 0},
                                           ReleaseCase{"", 0, 0, 0}, ReleaseCase{"x.2.3", 0, 2, 3},
                                           ReleaseCase{"99999999999.1", 4294967295u, 1, 0}));

// Sets QUINDEL_OS_VERSION for one test and restores it.
class OsVersionOverride
{
public:
    explicit OsVersionOverride(const char* value)
    {
        // The old value is copied, since the pointer from getenv may not outlive the setenv below.
        if (const char* old = std::getenv(kName))
            mOld = old;
        if (value != nullptr)
            ::setenv(kName, value, 1);
        else
            ::unsetenv(kName);
    }
    ~OsVersionOverride()
    {
        // A variable that was not set before is removed again rather than left empty.
        if (mOld)
            ::setenv(kName, mOld->c_str(), 1);
        else
            ::unsetenv(kName);
    }

private:
    static constexpr const char* kName = "QUINDEL_OS_VERSION";
    std::optional<std::string> mOld;
};

TEST(OsVersion, TheEnvironmentOverridesTheKernelRelease)
{
    const OsVersionOverride override("6.1.1");
    const OsVersion version = GetOsVersion();
    EXPECT_EQ(version.mMajor, 6u);
    EXPECT_EQ(version.mMinor, 1u);
    EXPECT_EQ(version.mServicePack, 1u);
}

TEST(OsVersion, WithoutOverrideTheKernelReleaseCounts)
{
    // Null removes the variable for the length of this test.
    const OsVersionOverride override(nullptr);
    struct utsname name
    {
    };
    ASSERT_EQ(::uname(&name), 0);
    const OsVersion expected = ParseOsVersion(name.release);
    const OsVersion version = GetOsVersion();
    EXPECT_EQ(version.mMajor, expected.mMajor);
    EXPECT_EQ(version.mMinor, expected.mMinor);
    EXPECT_EQ(version.mServicePack, expected.mServicePack);
    // Without this, two versions that both failed to parse would agree at 0 and pass.
    EXPECT_GT(version.mMajor, 0u);
}
} // namespace
