// Fixed-seed mutation runs over what the update server sends: version texts,
// and resources answers taken through the whole reading road (JSON, shape,
// description, version, platform range). Meant for the sanitizer build: no
// text may reach undefined behaviour or throw out of the road.
#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateManager/ProductDescriptionFactory.h"
#include "UpdateManager/ResourcesResponse.h"
#include "UpdateManager/Versions.h"
#include "UpdateTestSupport/TextMutation.h"
#include "core/PathHelpers.h"

#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Whether the part is an optional sign and decimal digits.
bool IsSignedDigits(const std::string& part)
{
    const std::size_t first = !part.empty() && (part.front() == '+' || part.front() == '-') ? 1 : 0;
    return part.size() > first && std::all_of(part.begin() + static_cast<std::ptrdiff_t>(first), part.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
}

// A version that parses has two parts or more (as the shared splitter cuts
// it), and its first four are signed digit runs.
bool HasParsableParts(const std::string& text)
{
    std::vector<std::string> parts;
    Split(text, parts, ".", true);
    parts.resize(std::min<std::size_t>(parts.size(), 4));
    return parts.size() >= 2 && std::all_of(parts.begin(), parts.end(), IsSignedDigits);
}

TEST(ResourcesFuzz, MutatedVersionTextsParseOnlyWhenEveryPartIsANumber)
{
    // The texts that overflowed the old conversion, beside ordinary ones.
    const std::vector<std::string> seeds = {"!12345.1", "1.0.0.29", "65535.65535.65535.65535", "-1.+2",
                                            "99999999999999999999.1"};
    const std::vector<std::string> tokens = {".", "+", "-", "!", "65535", "65536", "9999999999", " "};
    std::mt19937 random(20261218);
    int parsed = 0;
    for (int i = 0; i < 8000; ++i)
    {
        const std::string text = MutateText(seeds[static_cast<std::size_t>(i) % seeds.size()], tokens, random);
        if (ParseVersion(text) == 0)
            continue;
        ++parsed;
        ASSERT_TRUE(HasParsableParts(text)) << text;
    }
    EXPECT_GT(parsed, 0);
}

class ResourcesFuzzTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mFolder, ""); }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    Quindel::Testing::ScopedEnvironment mOsVersion{"QUINDEL_OS_VERSION", "10.0.0"};
};

TEST_F(ResourcesFuzzTest, MutatedAnswersAreReadOrRefusedWithoutEscaping)
{
    const std::string release =
        R"({"product_sku":"presmith-updater","name":"Presmith","permalink":"http://h/files/Setup.exe",)"
        R"("resources_site_link":"http://x","size":1500,"checksum":"0123456789abcdef0123456789abcdef",)";
    const std::vector<std::string> seeds = {
        R"({"total":1,"resources":[)" + release + R"("version":"!12345.1"}]})",
        R"({"total":1,"resources":[)" + release +
            R"("version":"1.0.0.30","platform_min_version":"x.1","platform_max_version":"99999999999.1"}]})",
        R"({"total":2,"resources":[)" + release + R"("version":"1.2"},{}]})"};
    const std::vector<std::string> tokens = {
        "{", "}", "[", "]", "\"", ",", ":", "\"version\":", "\"total\":", "-1", "1e999", "\\u0000", "."};
    std::mt19937 random(20261219);
    int described = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const std::string text = MutateText(seeds[static_cast<std::size_t>(i) % seeds.size()], tokens, random);
        boost::property_tree::ptree answer;
        try
        {
            ReadJson(text, answer);
        }
        catch (const boost::property_tree::json_parser_error&)
        {
            ++refused;
            continue;
        }
        const ResourcesResponse response(answer);
        ProductDescription description;
        if (!response.IsValid() || !ProductDescriptionFactory().Create("presmith-updater", "soft", "1.0.0.29",
                                                                       response.GetResource(), description))
        {
            ++refused;
            continue;
        }
        ++described;
        if (ParseVersion(description.mVersion) != 0)
            EXPECT_TRUE(HasParsableParts(description.mVersion)) << text;
        IsPlatformSupported(description);
    }
    // The run must exercise both outcomes to mean anything.
    EXPECT_GT(described, 0);
    EXPECT_GT(refused, 0);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
