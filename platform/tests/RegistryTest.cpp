// The read-only registry as a folder tree: roots, keys, string values and
// the reads it refuses.
#include "platform/Registry.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::Platform
{
namespace
{
// Points the registry at a temporary folder, so that a test sets a value by writing a file and
// reads it back through ReadRegistryValue.
class RegistryTest : public ::testing::Test
{
protected:
    void SetValue(const std::string& relative, const std::string& text) const
    {
        Testing::WriteFile(mRoot / relative, text);
    }

    RegistryRead Read(RegistryRoot root, const std::string& subKey, const std::string& value)
    {
        // A known text goes in before the read, so a refused read can be shown to have left it
        // alone.
        mText = "untouched";
        return ReadRegistryValue(root, subKey, value, mText);
    }

    Testing::TempFolder mRoot;
    // Must be declared after mRoot: members are built in this order, and this one needs the
    // folder's path.
    Testing::ScopedEnvironment mOverride{"QUINDEL_REGISTRY_ROOT", mRoot.Path()};
    std::string mText;
};

TEST_F(RegistryTest, EachRootIsItsOwnFolder)
{
    SetValue("HKEY_CURRENT_USER/Software/Quindel/Path", "user");
    SetValue("HKEY_LOCAL_MACHINE/Software/Quindel/Path", "machine");
    SetValue("HKEY_CLASSES_ROOT/Software/Quindel/Path", "classes");
    // Key and value name are the same under the three roots, so a wrong root shows up as a wrong
    // text.
    const std::pair<RegistryRoot, const char*> cases[] = {{RegistryRoot::CurrentUser, "user"},
                                                          {RegistryRoot::LocalMachine, "machine"},
                                                          {RegistryRoot::ClassesRoot, "classes"}};
    for (const auto& [root, expected] : cases)
    {
        EXPECT_EQ(Read(root, "Software\\Quindel", "Path"), RegistryRead::Ok) << GetRegistryRootName(root);
        EXPECT_EQ(mText, expected);
    }
}

TEST_F(RegistryTest, TheValueIsTheFilesWholeText)
{
    // The 9 bytes are the 8 written here, with a zero byte among them, and the zero that ends the
    // literal. Reading must not stop at a zero or change the line ends.
    SetValue("HKEY_CURRENT_USER/Key/Value", std::string("a b\r\nc\0d", 9));
    ASSERT_EQ(Read(RegistryRoot::CurrentUser, "Key", "Value"), RegistryRead::Ok);
    EXPECT_EQ(mText, std::string("a b\r\nc\0d", 9));
}

TEST_F(RegistryTest, ValuesUpToTheLimitAreReadLargerOnesRefused)
{
    // The limit itself is still allowed; one byte more is refused.
    SetValue("HKEY_CURRENT_USER/Key/Fits", std::string(kMaxRegistryValueBytes, 'x'));
    SetValue("HKEY_CURRENT_USER/Key/Large", std::string(kMaxRegistryValueBytes + 1, 'x'));
    ASSERT_EQ(Read(RegistryRoot::CurrentUser, "Key", "Fits"), RegistryRead::Ok);
    EXPECT_EQ(mText.size(), kMaxRegistryValueBytes);
    EXPECT_EQ(Read(RegistryRoot::CurrentUser, "Key", "Large"), RegistryRead::TooLarge);
    EXPECT_EQ(mText, "untouched");
}

// One refused read: the key and value asked for, the result expected, and a name to show on
// failure.
struct RefusedRead
{
    const char* name;
    std::string subKey;
    std::string value;
    RegistryRead result;
};

TEST_F(RegistryTest, MissingOrUnnameableEntriesAreRefused)
{
    SetValue("HKEY_CURRENT_USER/Key/Value", "v");
    SetValue("HKEY_CURRENT_USER/Key/Sub/Inner", "v");
    SetValue("outside", "v");
    // Sub-keys are split at backslashes and each part must be able to name one folder. "Key", two
    // backslashes and "Sub" therefore give an empty part in the middle, and ".." and "Key/Sub"
    // fail as names before any folder is looked at. A bad value name gives NoValue instead, as the
    // key itself was found. In the last case the empty sub-key stands for the root's own folder,
    // which exists but holds no entry with another root's name.
    const RefusedRead cases[] = {
        {"missing key", "Other", "Value", RegistryRead::NoKey},
        {"missing value", "Key", "Other", RegistryRead::NoValue},
        {"a sub-key where a value is asked", "Key", "Sub", RegistryRead::NotAString},
        {"a key path leaving the tree", "..\\..", "outside", RegistryRead::NoKey},
        {"an empty key name", "Key\\\\Sub", "Inner", RegistryRead::NoKey},
        {"a slash inside a key name", "Key/Sub", "Inner", RegistryRead::NoKey},
        {"a value name leaving the key", "Key", "../Key/Value", RegistryRead::NoValue},
        {"an empty value name", "Key", "", RegistryRead::NoValue},
        {"another root's folder", "", "HKEY_LOCAL_MACHINE", RegistryRead::NoValue},
    };
    for (const RefusedRead& refused : cases)
    {
        EXPECT_EQ(Read(RegistryRoot::CurrentUser, refused.subKey, refused.value), refused.result) << refused.name;
        // Checked for each case, as the caller's text may change only on success.
        EXPECT_EQ(mText, "untouched") << refused.name;
    }
}

TEST_F(RegistryTest, WithoutTheOverrideTheTreeLiesInTheUsersConfiguration)
{
    Testing::TempFolder home;
    // Spells out the default place below HOME, so moving it in the code makes this test fail.
    Testing::WriteFile(home / ".config/quindel/registry/HKEY_CURRENT_USER/Key/Value", "home");
    const Testing::ScopedEnvironment homeVariable("HOME", home.Path());
    // Takes the fixture's override out of play, so the lookup falls back to HOME.
    const Testing::ScopedEnvironment noOverride("QUINDEL_REGISTRY_ROOT", "");
    ASSERT_EQ(Read(RegistryRoot::CurrentUser, "Key", "Value"), RegistryRead::Ok);
    EXPECT_EQ(mText, "home");
}
} // namespace
} // namespace Quindel::Platform
