/*
 * Checks that text from outside cannot change the SQL it is put into. The first tests cover the
 * helpers that double apostrophes, build quoted lists and recognise numbers. The others send
 * awkward texts through the controller's calls and read the tables back with a separate SQL run,
 * looking for the same bytes, the same number of tables and, for malformed keys, an unchanged
 * database.
 */
#include "ControllerFixture.h"

#include "PresetBrowser/SqlText.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using SqlInjection = ControllerFixture;

// The samples cover a text that closes its string and adds a statement, apostrophes single and
// already doubled, LIKE wildcards, characters of several bytes, and other quote marks with a
// semicolon.
const std::vector<std::string> kCorpus{
    "x'); DROP TABLE Preset_Id; --", "O'Brien's ''quoted''", "'", "100% _wild_", "Ünïcödé ✓ 音色", "a\"b`c;d"};

// Writes bytes as upper-case hex, the form SQLite's hex() returns: an apostrophe becomes 27. The
// loop variable is unsigned, as a negative char from a multi-byte character would give a negative
// index into the digits.
std::string Hex(const std::string& text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text)
    {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// A dropped or added table shows as a count other than 10.
const char* kTableCount = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';";
} // namespace

TEST(SqlText, EscapingDoublesApostrophesOnly)
{
    EXPECT_EQ("it''s", EscapeSqlQuotes("it's"));
    // Each apostrophe is doubled on its own, so two become four; a pair is not taken as already
    // escaped.
    EXPECT_EQ("''''", EscapeSqlQuotes("''"));
    EXPECT_EQ("plain %_\"", EscapeSqlQuotes("plain %_\""));
    EXPECT_EQ("", QuoteList({}));
    EXPECT_EQ("'a','b''c'", QuoteList({"a", "b'c"}));
}

// The whole text must be a number: spaces, signs without digits, fractions, hex and exponents
// fail, while a minus sign and leading zeros pass. Decimal numbers need digits on both sides of
// the point.
TEST(SqlText, KeysAreDecimalIntegers)
{
    for (const char* key : {"0", "12", "-1", "007"})
        EXPECT_TRUE(IsDecimalKey(key)) << key;
    for (const char* key : {"", "-", "1 OR 1=1", "1;", " 1", "1.0", "0x1", "1e3"})
        EXPECT_FALSE(IsDecimalKey(key)) << key;
    EXPECT_TRUE(IsDecimalNumber("0.5"));
    EXPECT_FALSE(IsDecimalNumber("0."));
    EXPECT_FALSE(IsDecimalNumber(".5"));
}

TEST_F(SqlInjection, OutsideTextIsStoredVerbatim)
{
    std::vector<std::int32_t> keys;
    for (std::size_t i = 0; i < kCorpus.size(); ++i)
    {
        const std::string& text = kCorpus[i];
        PresetDataId id;
        id.mName = text;
        id.mPack = text;
        id.mType = text;
        id.mSoundDesigner = text;
        id.mComment = text;
        id.mInstrumentId = 7;
        id.mCharacteristics = {text};
        // The characteristic has to exist before the update, because linking does not add unknown
        // names.
        mController->AddCharacteristics({text});
        keys.push_back(
            mController->UpdatePreset(id, mFolder.mRoot / ("db/" + std::to_string(i) + "/" + text), 1, true));
    }
    ASSERT_EQ("10\n", Cli(kTableCount));
    for (std::size_t i = 0; i < kCorpus.size(); ++i)
    {
        const std::string hex = Hex(kCorpus[i]);
        const std::string path = Hex(mFolder.mRoot / ("db/" + std::to_string(i) + "/" + kCorpus[i]));
        // Comparing hex keeps quoting and the terminal's encoding out of the result. The joins
        // drop the row if the pack, type or sound designer is missing, so a lost side row fails
        // here too.
        EXPECT_EQ(hex + "|" + hex + "|" + path + "|" + hex + "|" + hex + "|" + hex + "|" + hex + "\n",
                  Cli("SELECT hex(pi.name), hex(pi.comment), hex(pi.file_path), hex(p.name), hex(t.name), "
                      "hex(sd.name), (SELECT hex(c.name) FROM Preset_Characteristics pc JOIN Characteristics c ON "
                      "c.key_id = pc.characteristic_key WHERE pc.preset_key = pi.key_id) FROM Preset_Id pi JOIN "
                      "Packs p ON p.key_id = pi.pack JOIN Types t ON t.key_id = pi.type JOIN Sound_Designers sd ON "
                      "sd.key_id = pi.sound_designer WHERE pi.key_id = " +
                      std::to_string(keys[i]) + ";"))
            << kCorpus[i];
    }
    EXPECT_EQ(std::to_string(kCorpus.size()) + "\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));

    // The same texts through the other text paths.
    for (std::size_t i = 0; i < kCorpus.size(); ++i)
    {
        mController->AddPacks({{kCorpus[i], true}});
        // The added mark makes the name new, as the plain text was stored by the first loop and
        // would need no insert.
        mController->AddTypes({kCorpus[i] + "!"});
        mController->AddSoundDesigners({kCorpus[i] + "!"});
        mController->GetPresetDatabase().WriteStatus(kCorpus[i], kCorpus[i]);
        mController->RemovePresetByPath(kCorpus[i]);
    }
    mController->AddInstrumentByName("Varn", kCorpus[0]);
    mController->AddInstrumentRow(9, kCorpus[1], kCorpus[0]);
    EXPECT_EQ("10\n", Cli(kTableCount));
    // Varn has key 8 and the added row has key 9; both were given the first sample as their
    // version.
    EXPECT_EQ(Hex(kCorpus[0]) + "\n" + Hex(kCorpus[0]) + "\n",
              Cli("SELECT hex(version) FROM Instruments WHERE key_id IN (8, 9) ORDER BY key_id;"));
    EXPECT_EQ(Hex(kCorpus[1]) + "\n", Cli("SELECT hex(name) FROM Instruments WHERE key_id = 9;"));
    // Name and value were written from the same text, so they are equal only if both were stored
    // alike.
    EXPECT_EQ(std::to_string(kCorpus.size()) + "\n", Cli("SELECT COUNT(*) FROM Status WHERE name = value;"));
    EXPECT_EQ(std::to_string(kCorpus.size()) + "\n", Cli("SELECT COUNT(*) FROM Packs WHERE factory = 1;"));
    for (const std::string& text : kCorpus)
    {
        std::string value;
        std::uint64_t timestamp = 0;
        EXPECT_EQ(0, mController->GetPresetDatabase().ReadStatus(text, value, timestamp));
        EXPECT_EQ(text, value);
    }
}

TEST_F(SqlInjection, KeyTextsThatAreNoNumbersRunNothing)
{
    const std::string path = PresetFile("User/Basics/A");
    const std::int32_t key = mController->UpdatePreset(MakePreset("A"), path, 1, true);
    // The dump holds the schema and all rows, so comparing it at the end catches a change in any
    // table.
    const std::string before = Cli(".dump");
    LogCapture log;
    for (const std::string& text : {std::string("1 OR 1=1"), std::to_string(key) + "; DROP TABLE Types"})
    {
        mController->RemovePresetById(text);
        // The path is a real one, but the malformed key must stop the call before the file is
        // deleted; the last check looks for the file.
        mController->RemovePreset(text, path);
        mController->SetPresetsColumn({text}, "favorite", "1");
        mController->linkPresetToCharacteristics({}, text, true);
        mController->UpdateExistingPreset(MakePreset("B"), text, 5, true);
        PresetBrowserController::PresetRowUpdate update;
        update.mName = "B";
        mController->UpdatePresetRow(text, update);
    }
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());
    // Six calls for each of two texts make 12, so the 14 refusals mean that some calls log more
    // than one.
    EXPECT_EQ(14u, log.Matching({"| database ", "| error  | ", "refused"}).size());
    EXPECT_EQ(before, Cli(".dump"));
    EXPECT_TRUE(std::filesystem::exists(path));
}
