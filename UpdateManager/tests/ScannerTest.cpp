// The scanner definition: its file, its entries and rules, the placeholders
// of file paths, file version records and registry values.
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/FileVersion.h"
#include "UpdateManager/PathPlaceholders.h"
#include "UpdateManager/ProductScanner.h"
#include "UpdateManager/RegistryString.h"
#include "UpdateTestSupport/LogEntries.h"
#include "platform/FileVersionRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Builds small installations in a temporary folder and checks what ProductScanner and its helpers
// read from them. A definition file gives each product its rules; a search turns a rule into a
// file path, through a placeholder or a folder kept in the registry, and reads the version record
// of that file. The fixture points the known folders and the registry root into the temporary
// folder through environment variables, so the tests depend on the files they write. Results are
// checked as version texts and also as log entries, since several different failures end in the
// same "not_installed".
class ScannerTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mRoot, "update_manager info\n"); }

    // A file carrying the version record of the text, after some content.
    void WriteVersioned(const std::string& path, const std::string& version) const
    {
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // written in one piece, the E of ELF would become part of the number.
        Quindel::Testing::WriteFile(path, "\x7f"
                                          "ELF program bytes");
        // The version must be a text that parses, as the result is dereferenced at once. A failed
        // assertion returns from this helper only; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(Platform::WriteFileVersionRecord(path, *Platform::ParseFileVersionText(version)));
    }

    // Each call uses the same scanner.json, so callers hand the path straight to a new scanner.
    std::string Definition(const std::string& json) const
    {
        const std::string path = mRoot / "scanner.json";
        Quindel::Testing::WriteFile(path, json);
        return path;
    }

    // Wraps a bare JSON array of rules into a definition with the single product corrin and
    // searches it with a fresh scanner, so no rule carries over from one call to the next.
    std::string SearchWith(const std::string& rules)
    {
        ProductScanner scanner(Definition(R"({"scanner":[{"name":"Corrin","sku":"corrin","rules":)" + rules + "}]}"));
        return scanner.Search("corrin").mVersion;
    }

    // Category, level and the full message must all match; the position in the log does not
    // matter.
    bool Logged(const std::string& category, const std::string& level, const std::string& message) const
    {
        const auto entries = EntriesOf(mCapture, category);
        return std::find(entries.begin(), entries.end(), LogEntry{category, level, message}) != entries.end();
    }

    // A registry value is a plain file here: the keys are folders and the value name is the file
    // name. The value Dir of HKEY_CURRENT_USER\Corrin is the file HKEY_CURRENT_USER/Corrin/Dir
    // under the registry root.
    std::string Registry(const std::string& relative) const { return mRoot / ("registry/" + relative); }

    // Members are built from top to bottom: the folders need mRoot and the variables need the
    // folders, so this order has to stay.
    Quindel::Testing::TempFolder mRoot;
    std::string mPf86 = mRoot.Folder("pf86");
    std::string mData = mRoot.Folder("data");
    std::string mHome = mRoot.Folder("home");
    Quindel::Testing::ScopedEnvironment mPf86Variable{"QUINDEL_FOLDER_PROGRAMFILESX86", mPf86};
    // With this setting <pf64> does not resolve, and a path that starts with it stays as written.
    // The placeholder test sets a real folder to see it expand.
    Quindel::Testing::ScopedEnvironment mPf64Variable{"QUINDEL_FOLDER_PROGRAMFILESX64", ""};
    Quindel::Testing::ScopedEnvironment mDataVariable{"QUINDEL_FOLDER_PROGRAMDATA", mData};
    Quindel::Testing::ScopedEnvironment mHomeVariable{"QUINDEL_FOLDER_PROFILE", mHome};
    Quindel::Testing::ScopedEnvironment mRegistryVariable{"QUINDEL_REGISTRY_ROOT", mRoot / "registry"};
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
};

// A scanner without a definition still answers: the product is reported as not installed, of kind
// soft, and a complete scan gives an empty map.
TEST_F(ScannerTest, AnEmptyPathReadsNothingAndKnowsNoProduct)
{
    ProductScanner scanner("");
    EXPECT_FALSE(scanner.IsLoaded());
    EXPECT_FALSE(scanner.HasProduct("corrin"));
    EXPECT_EQ(scanner.Search("corrin").mVersion, "not_installed");
    EXPECT_EQ(scanner.Search("corrin").mKind, "soft");
    EXPECT_TRUE(scanner.CompleteScan().empty());
    // Not even the warning about a missing definition file may appear, unlike for a path that
    // names no existing file.
    EXPECT_TRUE(mCapture.Matching({"scanner definition"}).empty());
    EXPECT_TRUE(Logged("update_manager", "info", "Searching for Found corrin/not_installed"));
}

struct DefinitionCase
{
    const char* name;
    std::optional<std::string> json; // nothing: no file
    // Tells whether the JSON could be read, not whether it held products: a definition without a
    // scanner node counts as loaded and still gives none.
    bool loaded;
    std::string level;
    // Only the beginning of the message is compared; what follows it is left unchecked.
    std::string messageStart;
};

TEST_F(ScannerTest, DefinitionFilesThatGiveNoProducts)
{
    // The deeply nested text is well-formed, with 100 brackets opened and closed, so it is refused
    // for its depth; the message begins as it does for broken JSON. The leading space belongs to
    // that message.
    const DefinitionCase cases[] = {
        {"missing file", std::nullopt, false, "warning", "Could not find scanner definition file: "},
        {"not json", "{\"scanner\": [", false, "error", " Caught exception while parsing json file "},
        {"nested too deeply", std::string(100, '[') + std::string(100, ']'), false, "error",
         " Caught exception while parsing json file "},
        {"no scanner node", R"({"products":[]})", true, "error",
         "'scanner' node not found in scanner definition file: "},
    };
    for (const DefinitionCase& test : cases)
    {
        // Clearing for each case makes entries[0] below the first entry of that case.
        mCapture.Clear();
        const std::string path = mRoot / "definition.json";
        // Takes away the file of the previous case, so the cases do not depend on their order.
        // When there is no file, as on the first pass, remove just returns false.
        std::filesystem::remove(path);
        if (test.json)
            Quindel::Testing::WriteFile(path, *test.json);
        ProductScanner scanner(path);
        EXPECT_EQ(scanner.IsLoaded(), test.loaded) << test.name;
        EXPECT_TRUE(scanner.CompleteScan().empty()) << test.name;
        const auto entries = EntriesOf(mCapture, "update_manager");
        // Has to stop the test, because reading entries[0] of an empty vector is undefined.
        ASSERT_FALSE(entries.empty()) << test.name;
        EXPECT_EQ(entries[0].mLevel, test.level) << test.name;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the expected text.
        EXPECT_EQ(entries[0].mMessage.rfind(test.messageStart, 0), 0u) << test.name << ": " << entries[0].mMessage;
    }
    // A folder given as the path does not count as a loaded definition either.
    EXPECT_FALSE(ProductScanner(mRoot.Path()).IsLoaded());
}

// A missing member costs only the entry that lacks it, and the definition as a whole still counts
// as loaded.
TEST_F(ScannerTest, ABadEntryIsReportedAndTheNextOneRead)
{
    ProductScanner scanner(Definition(R"({"scanner":[
        {"name":"Broken","rules":[{"file":"x"}]},
        {"sku":"nameless","rules":[]},
        {"name":"Good","sku":"good","rules":[]}]})"));
    EXPECT_TRUE(scanner.IsLoaded());
    EXPECT_TRUE(Logged("update_manager", "warning", "Bad scanner definition for product 'Broken': No such node (sku)"));
    // The warning quotes the name of the entry, so the quotes are empty when the name itself is
    // missing, although this entry has a sku.
    EXPECT_TRUE(Logged("update_manager", "warning", "Bad scanner definition for product '': No such node (name)"));
    EXPECT_TRUE(Logged("update_manager", "info", "0 scan rules to find good"));
    EXPECT_TRUE(scanner.HasProduct("good"));
    EXPECT_FALSE(scanner.HasProduct("nameless"));
    // A product without rules is still listed, as not installed, while the two refused entries are
    // absent.
    EXPECT_EQ(scanner.CompleteScan(), (std::map<ProductKey, std::string>{{{"good", "soft"}, "not_installed"}}));
}

// Only the last of the five rules makes a finder, and its extra member does no harm. The scanner
// node is an object here instead of an array; its entry is read all the same, since a property
// tree holds both as child nodes.
TEST_F(ScannerTest, RulesThatMakeNoFinderAreCountedOut)
{
    ProductScanner scanner(Definition(R"({"scanner":{"one":{"name":"Corrin","sku":"corrin","rules":[
        {"regkey":["HKEY_CURRENT_USER\\Software\\Corrin\\Dir"]},
        {},
        {"shortcut":"x"},
        {"regkey":["HKEY_CURRENT_USER\\Software\\Corrin\\Dir","corrin.bin","sub/","extra"]},
        {"file":"<pf86>/Corrin/corrin.bin","ignored":"member"}]}}})"));
    EXPECT_TRUE(
        Logged("update_manager", "warning", "Missing a string in RegkeyVersionFinder definition in json 'regkey'"));
    // One warning is for the list with a single string, the other for the list with four. The
    // regkey rules that work elsewhere have two strings or three.
    EXPECT_EQ(mCapture.Matching({"Could not add Unknown Rule 'regkey'"}).size(), 2u);
    EXPECT_TRUE(Logged("update_manager", "warning", "Could not add Unknown Rule 'shortcut'"));
    EXPECT_TRUE(Logged("update_manager", "info", "1 scan rules to find corrin"));
}

// The rules of both entries are joined under corrin: the file of the first is missing, so the
// search goes on to the rule of the second and finds 2.1.0.4.
TEST_F(ScannerTest, EntriesWithOneIdentifierShareTheirRules)
{
    WriteVersioned(mPf86 + "/Corrin/corrin.bin", "2.1.0.4");
    ProductScanner scanner(Definition(R"({"scanner":[
        {"name":"Corrin","sku":"corrin","rules":[{"file":"<pf86>/Corrin/missing.bin"}]},
        {"name":"Corrin again","sku":"corrin","rules":[{"file":"<pf86>/Corrin/corrin.bin"}]}]})"));
    EXPECT_TRUE(Logged("update_manager", "info", "2 scan rules to find corrin"));
    EXPECT_EQ(scanner.Search("corrin").mVersion, "2.1.0.4");
}

TEST_F(ScannerTest, FoundVersionsAreLoggedAtDebugLevel)
{
    // Lowers the threshold from the info level of SetUp, so that debug entries reach the capture.
    Quindel::Testing::SetLogThresholds(mRoot, "update_manager debug\n");
    WriteVersioned(mPf86 + "/Corrin/corrin.bin", "2.1.0.4");
    WriteVersioned(mRoot / "install/corrin.bin", "2.1.0.5");
    Quindel::Testing::WriteFile(Registry("HKEY_CURRENT_USER/Corrin/Dir"), mRoot / "install/");
    EXPECT_EQ(SearchWith(R"([{"file":"<pf86>/Corrin/corrin.bin"}])"), "2.1.0.4");
    EXPECT_TRUE(Logged("update_manager", "debug",
                       "FileVersion: Found version 2.1.0.4 for item " + mPf86 + "/Corrin/corrin.bin"));
    EXPECT_EQ(SearchWith(R"([{"regkey":["HKEY_CURRENT_USER\\Corrin\\Dir","corrin.bin"]}])"), "2.1.0.5");
    // The last part of the registry path is the value name, and the message joins it to its key
    // with a forward slash: HKEY_CURRENT_USER\Corrin\Dir is logged as
    // HKEY_CURRENT_USER\Corrin/Dir.
    EXPECT_TRUE(Logged("update_manager", "debug",
                       "RegKeyVersion: Found version 2.1.0.5 for item HKEY_CURRENT_USER\\Corrin/Dir"));
    EXPECT_EQ(SearchWith(R"([{"file":"<pf86>/none.bin"}])"), "not_installed");
    EXPECT_TRUE(Logged("update_manager", "debug", "VersionFinderSet: Didn't find any version number."));
}

struct SearchCase
{
    const char* name;
    std::string rules;
    // Besides a version this can be "not_installed", when no rule finds its item, or "unknown",
    // when an item is found but carries no version.
    std::string version;
};

TEST_F(ScannerTest, InstalledVersionsFromFilesAndRegistryValues)
{
    WriteVersioned(mPf86 + "/Corrin/corrin.bin", "1.2.3.4");
    WriteVersioned(mData + "/Quindel/corrin.bin", "3.0.0.1");
    WriteVersioned(mHome + "/apps/corrin.bin", "4.0.0.2");
    // Exists but has no version record, which is what separates "unknown" from "not_installed".
    Quindel::Testing::WriteFile(mPf86 + "/Corrin/plain.bin", "no record");
    WriteVersioned(mRoot / "install/bin/corrin.bin", "2.0.0.7");
    // The length 5 is needed because the text starts with a null, where a plain conversion from a
    // literal would stop. The reader must cut the value there and keep only the folder before it.
    Quindel::Testing::WriteFile(Registry("HKEY_LOCAL_MACHINE/Software/Quindel/Corrin/InstallDir"),
                                mRoot / "install/" + std::string("\0junk", 5));
    // 5000 bytes lie above the limit of 4096 that the warning below names.
    Quindel::Testing::WriteFile(Registry("HKEY_CURRENT_USER/Software/Quindel/Corrin/Huge"), std::string(5000, 'x'));
    // Writing a file below Folder makes Folder a directory, which stands for a key instead of a
    // string value.
    Quindel::Testing::WriteFile(Registry("HKEY_CURRENT_USER/Software/Quindel/Corrin/Folder/value"), "x");
    // Rules are tried in order until one gives a version, and a file without a version does not
    // end the search. In a regkey rule the optional third string goes between the folder and the
    // file name: install/ with bin/ and corrin.bin gives install/bin/corrin.bin. Registry roots
    // match in either case, placeholders only in lower case.
    const SearchCase cases[] = {
        {"file under <pf86>", R"([{"file":"<pf86>/Corrin/corrin.bin"}])", "1.2.3.4"},
        {"file under <data>", R"([{"file":"<data>/Quindel/corrin.bin"}])", "3.0.0.1"},
        {"file under <user>", R"([{"file":"<user>/apps/corrin.bin"}])", "4.0.0.2"},
        {"no rule finds its item", R"([{"file":"<pf86>/Corrin/none.bin"}])", "not_installed"},
        {"an item without a version", R"([{"file":"<pf86>/Corrin/plain.bin"}])", "unknown"},
        {"the second rule after a first without version",
         R"([{"file":"<pf86>/Corrin/plain.bin"},{"file":"<pf86>/Corrin/corrin.bin"}])", "1.2.3.4"},
        {"the first rule that succeeds wins",
         R"([{"file":"<pf86>/Corrin/corrin.bin"},{"file":"<data>/Quindel/corrin.bin"}])", "1.2.3.4"},
        {"placeholder in capitals", R"([{"file":"<PF86>/Corrin/corrin.bin"}])", "not_installed"},
        {"refused <pf64>", R"([{"file":"<pf64>/Corrin/corrin.bin"}])", "not_installed"},
        {"no rules", "[]", "not_installed"},
        {"registry folder, lower-case local-machine root",
         R"([{"regkey":["hkey_local_machine\\Software\\Quindel\\Corrin\\InstallDir","corrin.bin","bin/"]}])",
         "2.0.0.7"},
        {"registry folder, file missing",
         R"([{"regkey":["HKEY_LOCAL_MACHINE\\Software\\Quindel\\Corrin\\InstallDir","none.bin","bin/"]}])",
         "not_installed"},
        {"registry value too large",
         R"([{"regkey":["HKEY_CURRENT_USER\\Software\\Quindel\\Corrin\\Huge","corrin.bin"]}])", "not_installed"},
        {"registry value that is a key",
         R"([{"regkey":["HKEY_CURRENT_USER\\Software\\Quindel\\Corrin\\Folder","corrin.bin"]}])", "not_installed"},
        {"registry root unknown", R"([{"regkey":["HKEY_USERS\\Software\\Dir","corrin.bin"]}])", "not_installed"},
    };
    for (const SearchCase& test : cases)
        EXPECT_EQ(SearchWith(test.rules), test.version) << test.name;
    // The failing registry rows all end in "not_installed", so these entries are what shows that
    // each was refused for its own reason: size, kind of node and unknown root.
    EXPECT_TRUE(Logged("external", "warning",
                       "Registry value HKEY_CURRENT_USER\\Software\\Quindel\\Corrin/Huge is larger than 4096 bytes"));
    EXPECT_TRUE(Logged("external", "warning",
                       "Registry value HKEY_CURRENT_USER\\Software\\Quindel\\Corrin/Folder is not a string value"));
    EXPECT_TRUE(Logged("external", "error",
                       "Reg Key is none of {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}\n The "
                       "registrykey could not be resolved."));
}

TEST_F(ScannerTest, PlaceholdersOnlyAtTheStartAndInExactCase)
{
    // A path is changed only when it starts with a known placeholder that resolves. Anything else
    // comes back as it was, including the unclosed <pf86 and a placeholder after another
    // character.
    const std::pair<std::string, std::string> cases[] = {
        {"<pf86>/a/b.bin", mPf86 + "/a/b.bin"},
        {"<data>/a", mData + "/a"},
        {"<user>/a", mHome + "/a"},
        {"<pf64>/a", "<pf64>/a"},
        {"<PF86>/a", "<PF86>/a"},
        {"x<pf86>/a", "x<pf86>/a"},
        {"<other>/a", "<other>/a"},
        {"<pf86", "<pf86"},
        {"/opt/a", "/opt/a"},
        {"", ""},
    };
    for (const auto& [path, expanded] : cases)
        EXPECT_EQ(ExpandPathPlaceholders(path), expanded) << path;
    // The same placeholder stayed unexpanded in the table above, so a failed lookup must not be
    // remembered. As a local object this setting ends before the one the fixture holds for the
    // same variable.
    const Quindel::Testing::ScopedEnvironment pf64("QUINDEL_FOLDER_PROGRAMFILESX64", mPf86);
    EXPECT_EQ(ExpandPathPlaceholders("<pf64>/a"), mPf86 + "/a");
}

TEST_F(ScannerTest, FileVersionsKeepTheLowByteOfTheFirstTwoParts)
{
    // The first two parts are cut to eight bits: 300 is 256 + 44 and reads back as 44, and 256
    // becomes 0. The last two keep sixteen bits, so 65535 and 60000 survive.
    const std::pair<std::string, std::string> cases[] = {
        {"1.2.3.4", "1.2.3.4"},
        {"300.1.0.0", "44.1.0.0"},
        {"1.256.65535.2", "1.0.65535.2"},
        {"255.255.1000.60000", "255.255.1000.60000"},
    };
    for (const auto& [stamped, read] : cases)
    {
        const std::string path = mRoot / ("v" + stamped);
        WriteVersioned(path, stamped);
        std::string version;
        ASSERT_TRUE(ReadFileVersion(path, version)) << stamped;
        EXPECT_EQ(version, read) << stamped;
    }
    Quindel::Testing::WriteFile(mRoot / "plain", "no record");
    // The starting text shows that a failed read leaves the output as it was, both for a file
    // without a record and for a missing one.
    std::string version = "kept";
    EXPECT_FALSE(ReadFileVersion(mRoot / "plain", version));
    EXPECT_FALSE(ReadFileVersion(mRoot / "missing", version));
    EXPECT_EQ(version, "kept");
}

TEST_F(ScannerTest, RegistryStringsEndAtTheirFirstNull)
{
    // The six bytes are C:/A, a null and B. Giving the count puts the null and the B into the
    // file, so the reader itself has to stop at the null.
    Quindel::Testing::WriteFile(Registry("HKEY_CLASSES_ROOT/Quindel/Path"), std::string("C:/A\0B", 6));
    // The root matches in either case. The last two rows find nothing because Path lies in the
    // Quindel key of the classes root, neither directly under that root nor under the current
    // user.
    const std::pair<std::string, bool> roots[] = {
        {"HKEY_CLASSES_ROOT\\Quindel", true},
        {"hkey_classes_root\\Quindel", true},
        {"HKEY_CLASSES_ROOT", false},
        {"HKEY_CURRENT_USER\\Quindel", false},
    };
    for (const auto& [keyPath, found] : roots)
    {
        // Set anew for each row, so a failed read can be seen to leave the text alone.
        std::string text = "kept";
        EXPECT_EQ(ReadRegistryString(keyPath, "Path", text), found) << keyPath;
        EXPECT_EQ(text, found ? "C:/A" : "kept") << keyPath;
    }
}

TEST_F(ScannerTest, CompleteScanGivesEveryProductAsSoftware)
{
    WriteVersioned(mPf86 + "/Corrin/corrin.bin", "1.2.3.4");
    ProductScanner scanner(Definition(R"({"scanner":[
        {"name":"Corrin","sku":"corrin","rules":[{"file":"<pf86>/Corrin/corrin.bin"}]},
        {"name":"Orlun","sku":"orlun","rules":[{"file":"<pf86>/Orlun/orlun.bin"}]}]})"));
    // Products are keyed by sku and kind. Orlun has no file on disk and is still listed, so the
    // map covers the whole definition and not just what is installed.
    EXPECT_EQ(scanner.CompleteScan(), (std::map<ProductKey, std::string>{{{"corrin", "soft"}, "1.2.3.4"},
                                                                         {{"orlun", "soft"}, "not_installed"}}));
    EXPECT_TRUE(Logged("update_manager", "info", "Complete Scan"));
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
