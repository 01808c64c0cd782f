// Version texts as comparable numbers, and the platform range against the
// running system's version (set through QUINDEL_OS_VERSION).
#include "UpdateManager/Versions.h"
#include "TestSupport/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Checks how version texts become 64-bit numbers and how platform bounds are held against the
// running system. Version packs four parts of sixteen bits, the first on top, so the expected
// numbers do not come from the parser under test. Platform cases set the running version, fill the
// bounds of a ProductDescription and ask for the verdict. The two sides differ in strictness:
// ParseVersion refuses " 1.2" for its space, while " 6.1" works as a platform bound.
constexpr std::uint64_t Version(std::uint64_t major, std::uint64_t minor, std::uint64_t patch, std::uint64_t build)
{
    // Each part must stay below 65536, or its upper bits would run into the part above. The text
    // 1.2 gives 1 << 48 | 2 << 32.
    return major << 48 | minor << 32 | patch << 16 | build;
}

struct VersionCase
{
    const char* text;
    // A text that is refused gives 0.
    std::uint64_t number;
};

class ParseVersionTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(ParseVersionTest, GivesFourSixteenBitParts)
{
    EXPECT_EQ(ParseVersion(GetParam().text), GetParam().number) << GetParam().text;
}

// At least two parts are needed, missing later ones count as 0, and whatever follows the fourth is
// ignored, even an x. One sign is allowed and a negative part wraps within sixteen bits, so -1
// becomes 65535 and -2 becomes 65534, but 65536 and -70000 refuse the whole text. Leading zeros do
// not mean octal: 010 is 10.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseVersionTest,
    ::testing::Values(VersionCase{"1.0.0.29", Version(1, 0, 0, 29)}, VersionCase{"1.2", Version(1, 2, 0, 0)},
                      VersionCase{"1.2.3", Version(1, 2, 3, 0)}, VersionCase{"1.2.3.4.5", Version(1, 2, 3, 4)},
                      VersionCase{"1.2.3.4.x", Version(1, 2, 3, 4)},
                      VersionCase{"65535.65535.65535.65535", ~std::uint64_t{0}},
                      VersionCase{"-1.0", Version(65535, 0, 0, 0)}, VersionCase{"+1.-2", Version(1, 65534, 0, 0)},
                      VersionCase{"007.010", Version(7, 10, 0, 0)}, VersionCase{"7", 0}, VersionCase{"", 0},
                      VersionCase{"1..2", 0}, VersionCase{"1.2.x", 0}, VersionCase{"1.70000", 0},
                      VersionCase{"1.65536", 0}, VersionCase{"1.-70000", 0}, VersionCase{" 1.2", 0},
                      VersionCase{"1.2 ", 0}, VersionCase{"1.", 0}, VersionCase{"1.-", 0},
                      // Texts an update server sent while fuzzed: signs and
                      // digit runs that no 16-bit part holds.
                      VersionCase{"!12345.1", 0}, VersionCase{"1.!65535", 0}, VersionCase{"++1.2", 0},
                      VersionCase{"1.+-2", 0}, VersionCase{"99999999999999999999.1", 0},
                      VersionCase{"1.-99999999999999999999", 0}, VersionCase{"-0.65535", Version(0, 65535, 0, 0)}));

TEST(ParseVersion, PartsCompareAsNumbers)
{
    // Compared as plain text, 1.10 would come before 1.9.
    EXPECT_GT(ParseVersion("1.10"), ParseVersion("1.9"));
    EXPECT_GT(ParseVersion("1.0.0.30"), ParseVersion("1.0.0.29"));
    // The first part fills the top sixteen bits, so it outweighs the largest values of the other
    // three.
    EXPECT_GT(ParseVersion("2.0"), ParseVersion("1.65535.65535.65535"));
}

struct PlatformCase
{
    const char* os;
    const char* lowest;
    const char* highest;
    bool supported;
};

// The bounds are printed in quotes so that a leading space, as in ' 6.1', shows in the output.
void PrintTo(const PlatformCase& c, std::ostream* out)
{
    *out << "os " << c.os << " lowest '" << c.lowest << "' highest '" << c.highest << "'";
}

class PlatformSupportTest : public ::testing::TestWithParam<PlatformCase>
{
};

TEST_P(PlatformSupportTest, RunningVersionLiesWithinTheBounds)
{
    const PlatformCase& c = GetParam();
    // Has to be in place before the check below asks for the running version.
    const Quindel::Testing::ScopedEnvironment os("QUINDEL_OS_VERSION", c.os);
    ProductDescription description;
    description.mPlatformMinVersion = c.lowest;
    description.mPlatformMaxVersion = c.highest;
    EXPECT_EQ(IsPlatformSupported(description), c.supported);
}

// An upper bound limits only the parts it names: 6.1.1 is within "6.1" and "6" but above "6.1.0".
// Leading digits are enough for a part, so "6x.1" counts as a 6, whereas "x.1" or 99999999999
// makes the platform unsupported on either side. A part keeps its low sixteen bits: 65542 is 65536
// + 6 and passes as 6.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlatformSupportTest,
    ::testing::Values(PlatformCase{"6.1.1", "", "", true}, PlatformCase{"6.1.1", "6.1", "", true},
                      PlatformCase{"6.0", "6.1", "", false}, PlatformCase{"6.2", "6.1", "", true},
                      PlatformCase{"6.1.1", "6.1.2", "", false}, PlatformCase{"6.1.1", "", "6.1", true},
                      PlatformCase{"6.2", "", "6.1", false}, PlatformCase{"6.0", "", "6.1", true},
                      PlatformCase{"6.1.1", "", "6.1.0", false}, PlatformCase{"6.1", "", "6.1.0", true},
                      PlatformCase{"6.1.1", "", "6.1.1", true}, PlatformCase{"6.1.1", "", "6", true},
                      PlatformCase{"7.0", "", "6", false}, PlatformCase{"6.1.1", "6.1", "6.1", true},
                      PlatformCase{"6.1.1", " 6.1", "", true}, PlatformCase{"6.1.1", "6x.1", "", true},
                      PlatformCase{"6.1.1", "x.1", "", false}, PlatformCase{"6.1.1", "", "x.1", false},
                      PlatformCase{"6.1.1", "6.x", "", false}, PlatformCase{"6.1.1", "99999999999", "", false},
                      PlatformCase{"6.1.1", "", "99999999999", false}, PlatformCase{"6.1.1", "65542.1", "", true}));

// The first part that differs decides: 5.9.9 is met because 5 is below 6, whatever follows, and
// 6.2.0 is not met although its last part is lower. An equal version counts as met.
TEST(OsVersion, AtLeastComparesMajorThenMinorThenServicePack)
{
    const Quindel::Testing::ScopedEnvironment os("QUINDEL_OS_VERSION", "6.1.1");
    EXPECT_TRUE(IsOSVersionAtLeast(6, 1, 1));
    EXPECT_TRUE(IsOSVersionAtLeast(6, 1, 0));
    EXPECT_TRUE(IsOSVersionAtLeast(5, 9, 9));
    EXPECT_FALSE(IsOSVersionAtLeast(6, 1, 2));
    EXPECT_FALSE(IsOSVersionAtLeast(6, 2, 0));
    EXPECT_FALSE(IsOSVersionAtLeast(7, 0, 0));
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
