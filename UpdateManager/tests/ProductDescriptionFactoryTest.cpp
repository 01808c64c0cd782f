// Descriptions from the server's resource objects: the product match, the
// required keys, the product page, the size, and the release-notes file.
#include "UpdateManager/ProductDescriptionFactory.h"
#include "Resources/Resources.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateTestSupport/LogEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kSku = "presmith-updater";
const std::string kFunction = "Quindel::UpdateManager::ProductDescriptionFactory::Create";

class FactoryTest : public ::testing::Test
{
protected:
    // The resources finder exists before the lines of a test are captured.
    void SetUp() override
    {
        Quindel::Testing::SetLogThresholds(mFolder, "");
        CSingleton<Resources>::GetInstance();
        mCapture.Clear();
    }
    void TearDown() override { CSingleton<Resources>::Kill(); }

    bool Create(const std::string& json)
    {
        boost::property_tree::ptree object;
        ReadJson(json, object);
        return ProductDescriptionFactory().Create(kSku, "soft", "1.0.0.29", object, mDescription);
    }

    std::vector<LogEntry> Entries() const { return EntriesOf(mCapture, "description"); }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::ScopedEnvironment mProgramData{"QUINDEL_FOLDER_PROGRAMDATA", mFolder.Path()};
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    ProductDescription mDescription;
};

TEST_F(FactoryTest, FullObjectFillsEveryField)
{
    ASSERT_TRUE(Create(R"({"product_sku":"presmith-updater","name":"Presmith","version":"1.0.0.30",
        "permalink":"http://127.0.0.1:1/files/Presmith-Setup.exe","links":{"product_page":{"href":"http://page"}},
        "resources_site_link":"http://site","platform_min_version":"6.1","platform_max_version":"10.0",
        "platform_display_version":"Windows 7","size":123456,"checksum":"900150983cd24fb0d6963f7d28e17f72",
        "other":"ignored"})"));
    EXPECT_EQ(mDescription.mLocalVersion, "1.0.0.29");
    EXPECT_EQ(mDescription.mName, "Presmith");
    EXPECT_EQ(mDescription.mIdentifier, kSku);
    EXPECT_EQ(mDescription.mKind, "soft");
    EXPECT_EQ(mDescription.mVersion, "1.0.0.30");
    EXPECT_EQ(mDescription.mDownloadUrl, "http://127.0.0.1:1/files/Presmith-Setup.exe");
    EXPECT_EQ(mDescription.mProductPage, "http://page");
    EXPECT_EQ(mDescription.mReleaseNotesUrl, "");
    EXPECT_EQ(mDescription.mPlatformMinVersion, "6.1");
    EXPECT_EQ(mDescription.mPlatformMaxVersion, "10.0");
    EXPECT_EQ(mDescription.mPlatformDisplayVersion, "Windows 7");
    EXPECT_EQ(mDescription.mSize, 123456u);
    EXPECT_EQ(mDescription.mChecksum, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(Entries().empty());
}

struct ObjectCase
{
    const char* name;
    std::string json;
    bool created;
    std::optional<std::string> message; // of the one "description" line
    std::string productPage;
    std::uint64_t size;
};

void PrintTo(const ObjectCase& c, std::ostream* out)
{
    *out << c.name;
}

class FactoryObjectTest : public FactoryTest, public ::testing::WithParamInterface<ObjectCase>
{
};

TEST_P(FactoryObjectTest, AcceptsOrRefusesWithOneLine)
{
    const ObjectCase& c = GetParam();
    EXPECT_EQ(Create(c.json), c.created);
    const auto entries = Entries();
    if (c.message)
        EXPECT_EQ(entries, (std::vector<LogEntry>{{"description", "error", *c.message}}));
    else
        EXPECT_TRUE(entries.empty());
    if (c.created)
    {
        EXPECT_EQ(mDescription.mProductPage, c.productPage);
        EXPECT_EQ(mDescription.mSize, c.size);
    }
}

// An object with the required keys and the given tail.
std::string With(const std::string& sku, const std::string& tail)
{
    return R"({"product_sku":")" + sku + R"(","name":"P","version":"1.0","permalink":"http://x/f")" + tail + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, FactoryObjectTest,
    ::testing::Values(
        ObjectCase{"SiteLinkWithoutLinks", With(kSku, R"(,"resources_site_link":"http://site")"), true, std::nullopt,
                   "http://site", 0},
        ObjectCase{"ProductIdMatches", With("other", R"(,"product_id":"presmith-updater","resources_site_link":"s")"),
                   true, std::nullopt, "s", 0},
        ObjectCase{"OtherProduct", With("other", R"(,"product_id":"else","resources_site_link":"s")"), false,
                   "Failed to find sku\n[LOG] ## sku = other\n[LOG] ## inSKU = presmith-updater", "", 0},
        ObjectCase{"NoSku", R"({"name":"P","version":"1.0","permalink":"p","resources_site_link":"s"})", false,
                   kFunction + "No such node (product_sku)", "", 0},
        ObjectCase{"NoName", R"({"product_sku":"presmith-updater","version":"1","permalink":"p"})", false,
                   kFunction + "No such node (name)", "", 0},
        ObjectCase{"NoPermalink", R"({"product_sku":"presmith-updater","name":"P","version":"1"})", false,
                   kFunction + "No such node (permalink)", "", 0},
        ObjectCase{"NoVersion", R"({"product_sku":"presmith-updater","name":"P","permalink":"p"})", false,
                   kFunction + "No such node (version)", "", 0},
        ObjectCase{"EmptyHrefWithoutSiteLink", With(kSku, R"(,"links":{"product_page":{"href":""}})"), false,
                   kFunction + "No such node (resources_site_link)", "", 0},
        ObjectCase{"EmptyHrefWithSiteLink",
                   With(kSku, R"(,"links":{"product_page":{"href":""}},"resources_site_link":"s")"), true, std::nullopt,
                   "s", 0},
        ObjectCase{"SizeAsNumber", With(kSku, R"(,"resources_site_link":"s","size":4294967296)"), true, std::nullopt,
                   "s", 4294967296u},
        ObjectCase{"SizeAsDigitText", With(kSku, R"(,"resources_site_link":"s","size":"1000")"), true, std::nullopt,
                   "s", 1000},
        ObjectCase{"SizeNotANumber", With(kSku, R"(,"resources_site_link":"s","size":"big")"), true, std::nullopt, "s",
                   0},
        ObjectCase{"SizeNegative", With(kSku, R"(,"resources_site_link":"s","size":-5)"), true, std::nullopt, "s", 0},
        ObjectCase{"SizeFraction", With(kSku, R"(,"resources_site_link":"s","size":1.5)"), true, std::nullopt, "s", 0},
        ObjectCase{"SizeBeyondSixtyFourBits", With(kSku, R"(,"resources_site_link":"s","size":18446744073709551616)"),
                   true, std::nullopt, "s", 0}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kWithNotes = With(kSku, R"(,"resources_site_link":"s","release_notes_html":"<p>New</p>")");

TEST_F(FactoryTest, ReleaseNotesAreWrittenIntoTheResourcesFolder)
{
    const std::string resources = mFolder.Folder("res") + "/";
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(resources);
    Quindel::Testing::WriteFile(resources + "temp/presmith-updater.html", "older and longer content");
    ASSERT_TRUE(Create(kWithNotes));

    const std::string file = resources + "temp/presmith-updater.html";
    EXPECT_EQ(Quindel::Testing::ReadFile(file), "<p>New</p>");
    EXPECT_EQ(mDescription.mReleaseNotesUrl, "file://" + std::filesystem::absolute(file).string());
}

TEST_F(FactoryTest, ReleaseNotesFolderIsCreatedWhenMissing)
{
    const std::string resources = mFolder.Folder("res") + "/";
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(resources);
    ASSERT_TRUE(Create(kWithNotes));
    EXPECT_EQ(Quindel::Testing::ReadFile(resources + "temp/presmith-updater.html"), "<p>New</p>");
}

TEST_F(FactoryTest, ReleaseNotesAreSkippedWithoutAResourcesFolder)
{
    ASSERT_TRUE(Create(kWithNotes));
    EXPECT_EQ(mDescription.mReleaseNotesUrl, "");
    EXPECT_EQ(EntriesOf(mCapture, "description"),
              (std::vector<LogEntry>{{"description", "error", "Resources Folder not yet defined"}}));
}

TEST_F(FactoryTest, ReleaseNotesAreSkippedWhenTheResourcesFolderIsMissing)
{
    const std::string resources = mFolder / "missing/res/";
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(resources);
    ASSERT_TRUE(Create(kWithNotes));
    EXPECT_EQ(mDescription.mReleaseNotesUrl, "");
    EXPECT_FALSE(std::filesystem::exists(mFolder / "missing"));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(FactoryTest, FileSystemErrorOnlyCostsTheReleaseNotesAddress)
{
    // The resources folder text names a regular file: its "temp" cannot be made.
    const std::string plain = mFolder.File("plain");
    Quindel::Testing::WriteFile(plain, "x");
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(plain + "/");
    ASSERT_TRUE(Create(kWithNotes));

    EXPECT_EQ(mDescription.mReleaseNotesUrl, "");
    EXPECT_EQ(mDescription.mProductPage, "s");
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mMessage.rfind(kFunction, 0), 0u);
    const std::string tail = "\n[LOG] ## dest_dir = " + plain + "/temp";
    ASSERT_GE(entries[0].mMessage.size(), tail.size());
    EXPECT_EQ(entries[0].mMessage.substr(entries[0].mMessage.size() - tail.size()), tail);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
