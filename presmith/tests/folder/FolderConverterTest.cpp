/*
 * Runs the folder converters over small trees of old presets written to a temporary folder, and
 * checks the records they scan and the preset files they save. A test usually builds a LegacyTree,
 * adds presets to it, gives its two roots to a converter, then scans and converts and reads the
 * result back with Saved. Scan has to come first, because Convert works on the records it leaves
 * and reads the source files again at that point. Tests of failing input also hook the shared
 * logger through LogLines, so they depend on process-wide state. Scanning is tested with Pellow,
 * and each converter's own value rules have tests further down.
 */
#include "Converters/Folder/DravikConverter.h"
#include "Converters/Folder/OmbrelConverter.h"
#include "Converters/Folder/PellowConverter.h"
#include "Converters/Folder/QuorranConverter.h"
#include "Converters/Folder/TessalyConverter.h"

#include "Conversion/ConverterConstants.h"
#include "LegacyFixtureWriter.h"
#include "Log/CLog.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetProducts.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quindel
{
namespace
{
namespace fs = boost::filesystem;
using JuceQuindelLib::PresetData;
using Testing::FloatsText;
using Testing::Join;
using Testing::LegacyFixtureWriter;
using Testing::SplitValueLines;
using Testing::TempFolder;

// Collects the logger's lines while a test runs.
class LogLines : public CLog::Output
{
public:
    // The logger is a singleton with a single output pointer, and the destructor sets it to null
    // instead of restoring an earlier one. So only one LogLines may be alive at a time, and it has
    // to be created before the conversion whose lines a test wants to see.
    LogLines() { CSingleton<CLog>::GetInstance()->mOutput = this; }
    ~LogLines() { CSingleton<CLog>::GetInstance()->mOutput = nullptr; }
    // Lines are joined just as they arrive, so tests search mText for a fragment and can't tell
    // from it which record a fragment belongs to, unless the fragment holds the path.
    void Write(const std::string& line) override { mText += line; }
    std::string mText;
};

// A source root with <old product>/"save" and a destination root with the
// new product's folder.
struct LegacyTree
{
    // Both folders exist once this returns, which is why a test of a missing folder has to remove
    // it afterwards.
    LegacyTree(const std::string& oldProduct, const std::string& newProduct)
        : root(folder.Path()), save(root / "source" / oldProduct / "save"), product(root / "destination" / newProduct)
    {
        fs::create_directories(save);
        fs::create_directories(product);
    }

    // The converters are given the roots above the product folders, not the product folders
    // themselves, and find their own product's folder below them.
    std::wstring Source() const { return (root / "source").wstring(); }
    std::wstring Destination() const { return (root / "destination").wstring(); }

    // Answers the path of the written "Parametres" file, from which tests reach the name files in
    // the folders above it. The bank is always "Bank", and under puts extra folders between "save"
    // and the pack, which keeps presets of one pack name in separate trees.
    fs::path Add(const std::string& pack, const std::string& name, const std::vector<std::string>& lines,
                 const fs::path& under = {})
    {
        return LegacyFixtureWriter::WritePreset(save / under, pack, "Bank", name,
                                                LegacyFixtureWriter::ParametresText(lines));
    }

    // Reads the saved preset file back through the preset file reader.
    PresetData Saved(const std::string& pack, const std::string& name) const
    {
        JuceQuindelLib::PresetDataId id;
        id.mPack = pack;
        id.mName = name;
        PresetData data;
        // EXPECT rather than ASSERT, since a function that returns a value can't use ASSERT. When
        // the load fails the test is marked failed and goes on with whatever data holds, so
        // further failures may follow from this one.
        EXPECT_TRUE(JuceQuindelLib::LoadPresetFromFile(id.GetFilePath(product.string()), data, false)) << name;
        return data;
    }

    // The order of these members matters: they are initialised as declared, root from
    // folder.Path(), then save and product from root. Moving folder down would build the paths
    // from an object that does not exist yet.
    TempFolder folder;
    fs::path root;
    fs::path save;
    fs::path product;
};

// Keeps what the converter prints out of the test's own output; the captured text is thrown away.
// GoogleTest allows one capture of stdout at a time, so this can't be called inside another
// capture.
template <class Converter>
void ScanAndConvert(Converter& converter)
{
    ::testing::internal::CaptureStdout();
    converter.Scan();
    converter.Convert();
    ::testing::internal::GetCapturedStdout();
}

// Checks only the names in expected; further values in data pass unnoticed, so tests that care
// compare the size or count a name as well. A missing name ends this helper but not the calling
// test.
void ExpectValues(const PresetData& data, const std::map<std::string, float>& expected)
{
    for (const auto& [name, value] : expected)
    {
        const auto found = data.mParamValues.find(name);
        ASSERT_NE(found, data.mParamValues.end()) << name;
        EXPECT_NEAR(found->second, value, 1e-6) << name;
    }
}

// Fits only presets added under "User Pack" with the bank "Bank". The old pack name is expected
// twice, as pack and as sound designer, and the old bank name becomes the type.
void ExpectStamped(const PresetData& data, const std::string& name, int instrumentId)
{
    EXPECT_EQ(data.mId.mName, name);
    EXPECT_EQ(data.mId.mPack, "User Pack");
    EXPECT_EQ(data.mId.mSoundDesigner, "User Pack");
    EXPECT_EQ(data.mId.mType, "Bank");
    EXPECT_FALSE(data.mId.mIsFactory);
    EXPECT_EQ(data.mId.mComment, kDefaultComment);
    EXPECT_EQ(data.mId.mInstrumentId, instrumentId);
    EXPECT_EQ(data.mId.mVersion,
              std::to_string(JuceQuindelLib::GetProductMajorVersion(static_cast<unsigned>(instrumentId))));
    EXPECT_EQ(data.mId.mMode, 0);
}

TEST(FolderScanTest, FindsPresetsAtAnyDepthAndLeavesOutFactoryAndIncompleteOnes)
{
    LegacyTree tree("Pellow V2", "Pellow V3");
    tree.Add("User Pack", "Shallow", {"VOLUME 0.5"});
    tree.Add("Deep Pack", "Deep", {"VOLUME 0.5"}, "a/b/c");
    // Differs from "Shallow" only in its pack and preset names, and is the one expected to be left
    // out as factory content.
    tree.Add("Templates", "Factory", {"VOLUME 0.5"});
    // The three names are stored one level apart: "NomInstrument" beside the "Parametres" file,
    // "NomBanque" one folder up and "NomPreset", which holds the pack's name, two folders up. The
    // subfolders x, y and z give each case its own copies, so removing one does not also spoil
    // "Shallow", which has the same pack and bank.
    const fs::path noBank = tree.Add("User Pack", "NoBank", {"VOLUME 0.5"}, "x");
    fs::remove(noBank.parent_path().parent_path() / "NomBanque");
    const fs::path noName = tree.Add("User Pack", "NoName", {"VOLUME 0.5"}, "y");
    fs::remove(noName.parent_path() / "NomInstrument");
    const fs::path noPack = tree.Add("User Pack", "NoPack", {"VOLUME 0.5"}, "z");
    fs::remove(noPack.parent_path().parent_path().parent_path() / "NomPreset");
    // Here "Parametres" is a folder with no name files around it, which must not become a record.
    fs::create_directories(tree.save / "w/p/b/f/Parametres");
    const fs::path lowerCase = tree.Add("User Pack", "Lower", {"VOLUME 0.5"}, "v");
    // The file name has to match in case too, so the renamed file is no longer found.
    fs::rename(lowerCase, lowerCase.parent_path() / "parametres");

    PellowConverter converter(tree.Source(), tree.Destination());
    converter.Scan();
    // Keyed by name, so two records of one name would count once here. The check after the second
    // scan counts the records themselves.
    std::map<std::string, ConvertedPreset> found;
    for (const auto& record : converter.GetPresets())
        found[record.mName] = record;
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found["Shallow"].mBank, "User Pack");
    EXPECT_EQ(found["Shallow"].mType, "Bank");
    EXPECT_TRUE(found["Shallow"].mSelected);
    EXPECT_EQ(found["Deep"].mBank, "Deep Pack");
    EXPECT_EQ(fs::path(found["Deep"].mSourcePath).filename().string(), "Parametres");

    // A second scan replaces the records.
    converter.Scan();
    EXPECT_EQ(converter.GetPresets().size(), 2u);
}

// Presets share their pack's and bank's name files: every record names its own
// pack and bank, and a bank without its name file leaves out its presets only.
TEST(FolderScanTest, EachPresetGetsTheNamesOfItsOwnPackAndBank)
{
    LegacyTree tree("Pellow V2", "Pellow V3");
    struct Placed
    {
        const char* pack;
        const char* bank;
        const char* name;
    };
    // Both packs have a bank "Leads", so a bank name remembered without its pack could go
    // unnoticed only there. The presets "b1" and "b4" stand in the same pack as the broken bank
    // and show that the loss stays inside it.
    const Placed presets[] = {{"Pack A", "Leads", "a1"}, {"Pack A", "Leads", "a2"}, {"Pack A", "Pads", "a3"},
                              {"Pack A", "Pads", "a4"},  {"Pack B", "Leads", "b1"}, {"Pack B", "Bass", "b2"},
                              {"Pack B", "Bass", "b3"},  {"Pack B", "Keys", "b4"}};
    for (const Placed& preset : presets)
        LegacyFixtureWriter::WritePreset(tree.save, preset.pack, preset.bank, preset.name,
                                         LegacyFixtureWriter::ParametresText({"VOLUME 0.5"}));
    fs::remove(tree.save / "pack_Pack B" / "bank_Bass" / "NomBanque");

    PellowConverter converter(tree.Source(), tree.Destination());
    converter.Scan();
    std::map<std::string, ConvertedPreset> found;
    for (const auto& record : converter.GetPresets())
        found[record.mName] = record;
    // Eight presets less "b2" and "b3", whose bank lost its name file, leave six.
    EXPECT_EQ(found.size(), 6u);
    for (const Placed& preset : presets)
    {
        const auto record = found.find(preset.name);
        if (std::string(preset.bank) == "Bass")
        {
            EXPECT_EQ(record, found.end()) << preset.name;
            continue;
        }
        ASSERT_NE(record, found.end()) << preset.name;
        EXPECT_EQ(record->second.mBank, preset.pack) << preset.name;
        EXPECT_EQ(record->second.mType, preset.bank) << preset.name;
    }
}

// Each block takes away one side only: first the new product's folder while an old preset is there
// to find, then the old "save" folder while the new product is in place.
TEST(FolderScanTest, WithoutSaveFolderOrNewProductThereAreNoRecords)
{
    {
        LegacyTree tree("Pellow V2", "Pellow V3");
        tree.Add("User Pack", "One", {"VOLUME 0.5"});
        fs::remove_all(tree.product);
        PellowConverter converter(tree.Source(), tree.Destination());
        converter.Scan();
        EXPECT_TRUE(converter.GetPresets().empty());
    }
    {
        LegacyTree tree("Pellow V2", "Pellow V3");
        fs::remove_all(tree.save);
        PellowConverter converter(tree.Source(), tree.Destination());
        converter.Scan();
        EXPECT_TRUE(converter.GetPresets().empty());
    }
}

TEST(FolderConvertTest, UnselectedAndDeletedRecordsAreNotConverted)
{
    LegacyTree tree("Pellow V2", "Pellow V3");
    tree.Add("User Pack", "Kept", {"VOLUME 0.5"});
    const fs::path gone = tree.Add("User Pack", "Gone", {"VOLUME 0.5"}, "g");
    PellowConverter converter(tree.Source(), tree.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 2u);
    // Removed after the scan, so the record stays in the list while its source is gone. Only this
    // record is then selected, which makes "Kept" the unselected case and "Gone" the deleted one.
    // Both must end as not converted, not as failed.
    fs::remove(gone);
    for (std::size_t i = 0; i < converter.GetPresets().size(); ++i)
        converter.GetPresets()[i].mSelected = converter.GetPresets()[i].mName == "Gone";
    // Convert is called directly, because ScanAndConvert would scan again and drop the record of
    // the deleted file.
    converter.Convert();
    for (const auto& record : converter.GetPresets())
        EXPECT_EQ(record.mStatus, kStatusNotConverted) << record.mName;
}

TEST(FolderConvertTest, BadFilesFailTheirRecordOnlyAndAreLogged)
{
    LegacyTree tree("Tessaly V2", "Tessaly V3");
    tree.Add("User Pack", "Good", {"SYNTH_MODE 1"});
    std::string garbage;
    // Since 131 is odd, any 256 steps in a row give each byte value once: 7, 138, 13 and so on.
    // The 2048 bytes therefore hold every value eight times, with NUL and line breaks among them.
    for (int i = 0; i < 2048; ++i)
        garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    LegacyFixtureWriter::WritePreset(tree.save / "1", "User Pack", "Bank", "Garbage", garbage);
    LegacyFixtureWriter::WritePreset(tree.save / "2", "User Pack", "Bank", "Empty", "");
    // The number after ARR is a count of the elements that follow. "Huge" asks for 1e30 and
    // supplies one, and "BadElement" asks for two, the second of which is not a number. Either
    // must fail its own record and leave "Good" converted.
    tree.Add("User Pack", "Huge", {"VS_LFO1_SYNC 0", "ARR 1e30", "1.0"}, "3");
    tree.Add("User Pack", "BadElement", {"VS_LFO1_SYNC 0", "ARR 2", "1.0 x"}, "4");

    TessalyConverter converter(tree.Source(), tree.Destination());
    LogLines log;
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 5u);
    for (const auto& record : converter.GetPresets())
        EXPECT_EQ(record.mStatus, record.mName == "Good" ? kStatusConverted : kStatusFailed) << record.mName;
    for (const char* name : {"Garbage", "Empty"})
    {
        // Rebuilds the path the fixture writer used, with the subfolder picked by the first
        // letter: "Garbage" was written under 1 and "Empty" under 2.
        const auto path = (tree.save / (name[0] == 'G' ? "1" : "2") / "pack_User Pack/bank_Bank" /
                           (std::string("preset_") + name) / "Parametres")
                              .string();
        EXPECT_NE(log.mText.find("Something went wrong while converting " + path + " : "), std::string::npos) << name;
    }
    EXPECT_NE(log.mText.find("invalid stof argument"), std::string::npos);
    EXPECT_NE(log.mText.find("| preset"), std::string::npos);
    ExpectValues(tree.Saved("User Pack", "Good"), {{"SYNTH_MODE", 0.5f}});
}

// A "Parametres" file is split into words whatever bytes its lines hold; only
// a file from which no value at all can be read fails, with the reason and
// the file in the log.
struct ParametresContentCase
{
    // The rule doubles as the name of the generated test, so it has to be unique and made of
    // letters, digits and underscores only. The values are compared only when the status is not a
    // failure.
    const char* rule;
    std::string content;
    ConversionStatus status;
    std::map<std::string, float> values;
};

// GoogleTest finds this by overload when it prints a parameter; otherwise it would dump the
// struct, whose content holds NULs and control bytes.
void PrintTo(const ParametresContentCase& c, std::ostream* out)
{
    *out << c.rule;
}

class ParametresContentTest : public ::testing::TestWithParam<ParametresContentCase>
{
};

TEST_P(ParametresContentTest, ConvertsWhatCanBeReadAndFailsOnlyAFileWithoutValues)
{
    const ParametresContentCase& c = GetParam();
    LegacyTree tree("Pellow V2", "Pellow V3");
    const fs::path file = LegacyFixtureWriter::WritePreset(tree.save, "User Pack", "Bank", "Odd", c.content);
    PellowConverter converter(tree.Source(), tree.Destination());
    LogLines log;
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, c.status);
    if (c.status == kStatusFailed)
    {
        EXPECT_NE(log.mText.find("Something went wrong while converting " + file.string() +
                                 " : the file holds no readable parameter value"),
                  std::string::npos)
            << log.mText;
        // A failed preset must leave nothing behind, not even an empty pack folder.
        EXPECT_TRUE(fs::is_empty(tree.product));
        return;
    }
    const PresetData saved = tree.Saved("User Pack", "Odd");
    // The whole map is compared, so a stray extra value fails the test too. Exact equality works
    // because the expected numbers, such as 0.25 and -42, have exact float forms.
    EXPECT_EQ(saved.mParamValues, c.values);
}

const std::string kHeaders = LegacyFixtureWriter::ParametresText({});
// Built with a length because a plain "\0" literal would convert to an empty string.
const std::string kNul(1, '\0');

// The cases go from odd but readable to unreadable. Stray bytes stay part of the name or value
// word they stand in, and the number before them is still read. An unreadable value becomes -42 as
// long as another line gives a number; in "NoValueIsANumber" none does, so the file fails. The
// literals are split after \x01 because a following A would be taken as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Contents, ParametresContentTest,
    ::testing::Values(ParametresContentCase{"SecondNulStaysInTheValueWord",
                                            kHeaders + "FIXTURE_A 5.000000e-001" + kNul + kNul + "\r\n",
                                            kStatusConverted,
                                            {{"FIXTURE_A", 0.5f}}},
                      ParametresContentCase{"ControlByteStaysInTheName",
                                            kHeaders + "FIXTURE_\x01"
                                                       "A 0.5\r\nFIXTURE_B 0.25\r\n",
                                            kStatusConverted,
                                            {{"FIXTURE_\x01"
                                              "A",
                                              0.5f},
                                             {"FIXTURE_B", 0.25f}}},
                      ParametresContentCase{"NulInsideTheNameStays",
                                            kHeaders + "FIXTURE" + kNul + "A 0.5\r\n",
                                            kStatusConverted,
                                            {{"FIXTURE" + kNul + "A", 0.5f}}},
                      ParametresContentCase{"ControlByteAfterTheNumber",
                                            kHeaders + "FIXTURE_A 0.5\x02\x7f\r\n",
                                            kStatusConverted,
                                            {{"FIXTURE_A", 0.5f}}},
                      ParametresContentCase{"LineOfStrayBytesIsPassedOver",
                                            kHeaders + "FIXTURE_A 0.5\r\n\x7f\x03" + kNul + kNul + "\r\nFIXTURE_B 0.25",
                                            kStatusConverted,
                                            {{"FIXTURE_A", 0.5f}, {"FIXTURE_B", 0.25f}}},
                      ParametresContentCase{"OneReadableValueIsEnough",
                                            kHeaders + "FIXTURE_A xyz\r\nFIXTURE_B 0.75\r\n",
                                            kStatusConverted,
                                            {{"FIXTURE_A", -42.0f}, {"FIXTURE_B", 0.75f}}},
                      ParametresContentCase{"EmptyFile", "", kStatusFailed, {}},
                      ParametresContentCase{"HeaderLinesOnly", kHeaders, kStatusFailed, {}},
                      ParametresContentCase{"NoValueIsANumber",
                                            kHeaders + "FIXTURE_A xyz\r\nFIXTURE_B \x01\x02\r\nFIXTURE_C\r\n",
                                            kStatusFailed,
                                            {}},
                      ParametresContentCase{"BinaryBytes",
                                            std::string("\x89PNG\r\n\x1a\n") + kNul + kNul + kNul + "\rIHDR\x01\x02",
                                            kStatusFailed,
                                            {}}),
    [](const ::testing::TestParamInfo<ParametresContentCase>& info) { return std::string(info.param.rule); });

TEST(PellowConvertTest, FullPresetIsNormalisedAndStamped)
{
    LegacyTree tree("Pellow V2", "Pellow V3");
    // Mixes raw numbers, numbers already between 0 and 1, exponents of three digits, a value split
    // over lines and an array. "ARP 2" announces two elements, which stand together on the next
    // line, and "TAIL" after it shows that reading resumes at the right place.
    tree.Add("User Pack", "Lead",
             Join({{"MODULATION03_OUTPUT 7", "MODULATION04_OUTPUT 40", "COURBE2_DEST 40", "MODE_ZONE 1",
                    "NBR_VOIES 0.5", "COURBE1_START -1", "COURBE3_START 0", "COURBE1_STOP 1", "VOLUME 2.500000e-001",
                    "LFO_WAVE 1.0", "LFO_WAVE_EXT 0.1", "PARAM_FREQ_ECOUT 0.3", "OTHER 7.500000e-001"},
                   SplitValueLines("LEVEL_OSC1", 0.375f, true),
                   {"ON_GLIDE 1", "ARP 2", "0.5 0.25", "TAIL 0.5"}}));
    PellowConverter converter(tree.Source(), tree.Destination());
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);
    const PresetData saved = tree.Saved("User Pack", "Lead");
    // The curve starts show a range from -1 to 1 moved to 0 to 1: -1 gives 0 and 0 gives 0.5. The
    // saved LFO_WAVE_EXT comes from LFO_WAVE, 1.0 * 5 * 0.16666667 or about 0.833, and replaces
    // the 0.1 the file gave for it.
    ExpectValues(saved, {{"MODULATION03_OUTPUT", 0.2f},
                         {"MODULATION04_OUTPUT", 1.0f},
                         {"COURBE2_DEST", 1.0f},
                         {"MODE_ZONE", 0.5f},
                         {"NBR_VOIES", 5.0f / 9.0f},
                         {"COURBE1_START", 0.0f},
                         {"COURBE3_START", 0.5f},
                         {"COURBE1_STOP", 1.0f},
                         {"VOLUME", 0.25f},
                         {"LFO_WAVE_EXT", (1.0f * 5.0f) * 0.16666667f},
                         {"OTHER", 1.0f},
                         {"LEVEL_OSC1", 0.375f},
                         {"ON_GLIDE", 1.0f},
                         {"TAIL", 0.5f}});
    // Of the 17 names in the file, LFO_WAVE and PARAM_FREQ_ECOUT are dropped and ARP goes to the
    // text values, which leaves 14.
    EXPECT_EQ(saved.mParamValues.size(), 14u);
    EXPECT_EQ(saved.mParamValues.count("LFO_WAVE"), 0u);
    EXPECT_EQ(saved.mParamValues.count("PARAM_FREQ_ECOUT"), 0u);
    EXPECT_EQ(saved.mTextValues, (std::map<std::string, std::string>{{"ARP", FloatsText({0.5f, 0.25f})}}));
    ExpectStamped(saved, "Lead", 3);
}

TEST(TessalyConvertTest, FullPresetIsNormalisedAndStamped)
{
    LegacyTree tree("Tessaly V2", "Tessaly V3");
    // The two elements of "WAVE" stand on separate lines here, where the Pellow preset has them on
    // one; both forms must be read as one array.
    tree.Add("User Pack", "Pad",
             Join({{"SYNTH_MODE 1", "VS_LFO2_WAVE 6", "MODE_JEUX 6", "CHORUS_TYPE 0.5", "PORTAMENTO_ON 1.1",
                    "WIDTH_OSC_TABLE3 0.5", "WIDTH_OSC_TABLE1 1.01", "VS_FILTER_AMOUNT 0.75"},
                   SplitValueLines("COARSE_TUNE_OSC_TABLE1", 0.625f, false),
                   {"VS_LFO1_SYNC 1", "WAVE 2", "0.5", "0.75", "SQUARE_OSC1 0.5"}}));
    TessalyConverter converter(tree.Source(), tree.Destination());
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);
    const PresetData saved = tree.Saved("User Pack", "Pad");
    // WIDTH_OSC_TABLE3 lands on a grid of 95 steps: 0.5 * 95 is 47.5, cut to 47, so 47/95 or about
    // 0.4947 is expected. A plain copy of 0.5 would miss the tolerance. Inputs just above the
    // range, 1.1 and 1.01, end at 1.
    ExpectValues(saved, {{"SYNTH_MODE", 0.5f},
                         {"VS_LFO2_WAVE", 1.0f},
                         {"MODE_JEUX", 1.0f},
                         {"CHORUS_TYPE", 0.5f},
                         {"PORTAMENTO_ON", 1.0f},
                         {"WIDTH_OSC_TABLE3", 47.0f / 95.0f},
                         {"WIDTH_OSC_TABLE1", 1.0f},
                         {"VS_FILTER_AMOUNT", 0.75f},
                         {"COARSE_TUNE_OSC_TABLE1", 0.625f},
                         {"VS_LFO1_SYNC", 1.0f},
                         {"SQUARE_OSC1", 0.5f}});
    EXPECT_EQ(saved.mParamValues.size(), 11u);
    EXPECT_EQ(saved.mTextValues.at("WAVE"), FloatsText({0.5f, 0.75f}));
    ExpectStamped(saved, "Pad", 6);
}

TEST(OmbrelConvertTest, CordsAreCodedAndAFreeLfoInputGetsTheWheel)
{
    LegacyTree tree("Ombrel V2", "Ombrel V3");
    // Covers the cord rules in one preset. Names starting with "IN_" are taken as cords, so the
    // number in "IN_ 3.5" is no known output and gives 0, while "IN" without the underscore keeps
    // its 0.25. "None" and "none" differ: the first is coded as 1/64, the second gives 0.
    tree.Add("User Pack", "Free",
             {"NBR_VOICES 9", "SWITCH_PAS3_SEQUENCEUR 0.5", "IN_FM1_OSC1 OUTPUT_SAW_OSC2", "IN_FM2_OSC1 None",
              "IN_FM3_OSC1 none", "IN_ 3.5", "IN 0.25", "IN_AM_LFO None", "IN_PWM_OSC2 OUTPUT_SQUARE_MONO_LFO",
              "IN_PWM_OSC3 OUTPUT_PITCHBEND"});
    // These three decide when the LFO input counts as free. A saw cord keeps it taken, but a sine
    // cord from oscillator 1 is replaced by the wheel. In "UsesLfo" the input is empty, yet
    // OUTPUT_SINE_LFO feeds another input, so the wheel is not connected. The square mono LFO
    // output used in "Free" does not prevent it.
    tree.Add("User Pack", "Plugged", {"IN_AM_LFO OUTPUT_SAW_OSC1", "SPEED_LFO 0.25"}, "2");
    tree.Add("User Pack", "Sine", {"IN_AM_LFO OUTPUT_SINE_OSC1"}, "3");
    tree.Add("User Pack", "UsesLfo", {"IN_AM_LFO None", "IN_FM1_OSC2 OUTPUT_SINE_LFO"}, "4");
    OmbrelConverter converter(tree.Source(), tree.Destination());
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 4u);
    for (const auto& record : converter.GetPresets())
        EXPECT_EQ(record.mStatus, kStatusConverted) << record.mName;

    // What a free input receives: the code of OUTPUT_MOLETTE, 62/64, together with the amount,
    // depth, speed and delay. All five are expected even where the old file named only IN_AM_LFO.
    const std::map<std::string, float> wheel{{"IN_AM_LFO", 0.96875f},
                                             {"AMOUNT_AM_LFO", 0.5f},
                                             {"DEPTH_VIBRATO", 1.0f},
                                             {"SPEED_LFO", 0.5f},
                                             {"DELAI_VIBRATO", 0.0f}};
    const PresetData free = tree.Saved("User Pack", "Free");
    ExpectValues(free, {{"NBR_VOICES", 1.0f},
                        {"SWITCH_PAS3_SEQUENCEUR", 0.5f},
                        {"IN_FM1_OSC1", 0.125f},
                        {"IN_FM2_OSC1", 0.015625f},
                        {"IN_FM3_OSC1", 0.0f},
                        {"IN_", 0.0f},
                        {"IN", 0.25f},
                        {"IN_PWM_OSC2", 0.6875f},
                        {"IN_PWM_OSC3", 0.984375f}});
    ExpectValues(free, wheel);
    ExpectStamped(free, "Free", 5);
    ExpectValues(tree.Saved("User Pack", "Sine"), wheel);

    const PresetData plugged = tree.Saved("User Pack", "Plugged");
    // Two values in and two out show that no wheel setting was added and the preset's own speed
    // survived.
    EXPECT_EQ(plugged.mParamValues.size(), 2u);
    ExpectValues(plugged, {{"IN_AM_LFO", 0.046875f}, {"SPEED_LFO", 0.25f}});
    EXPECT_EQ(tree.Saved("User Pack", "UsesLfo").mParamValues.size(), 2u);
}

TEST(OmbrelCordTest, ValuesAndIndexesRoundTrip)
{
    EXPECT_FLOAT_EQ(OmbrelConverter::OutputNameToValue("OUTPUT_SINE_OSC1"), 0.03125f);
    EXPECT_FLOAT_EQ(OmbrelConverter::OutputNameToValue("OUTPUT_MOLETTE"), 0.96875f);
    EXPECT_FLOAT_EQ(OmbrelConverter::OutputNameToValue("OUTPUT_FOOT_SWITCH"), 0.984375f);
    // From -2 to 61 there are 64 indexes, as many as the steps of 1/64 in which the cord values
    // are coded, so each index must come back unchanged.
    for (int index = -2; index <= 61; ++index)
        EXPECT_EQ(OmbrelConverter::ValueToOutputIndex(OmbrelConverter::OutputIndexToValue(index)), index);
}

TEST(DravikConvertTest, PatchFilesArePrefixedAndGivePartIdentities)
{
    LegacyTree tree("Dravik V2", "Dravik V3");
    const fs::path main = tree.Add(
        "User Pack", "Multi",
        {"VOLUME_VOIE9 0.5", "ZONE1_INF 72", "NBR_POLY_CARTE 3", "PARAM_FREQ_ECOUT 0.5", "DEBUT_LIGNE1_NON_AUTO 0"});
    const fs::path folder = main.parent_path();
    const std::string nul(1, '\0');
    // The patch files use decimal commas and vary in form: "Patch3" has a NUL before a line break
    // and an empty line, and "Patch5" has bare line feeds and no final one. MODULATION010 and
    // MODULATION10 are separate names and must not be merged.
    LegacyFixtureWriter::WriteFile(folder / "Patch3",
                                   "MODULATION01_AMOUNT 0,5" + nul +
                                       "\r\nMODULATION010_AMOUNT 0,25\r\nPARAM_FREQ_ECOUT 0,75\r\n\r\n"
                                       "MODULATION10_AMOUNT 0,125\r\n");
    LegacyFixtureWriter::WriteFile(folder / "Patch5", "MODULATION10_OUTPUT 19\nMODULATION01_INPUT 13");
    DravikConverter converter(tree.Source(), tree.Destination());
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);

    const PresetData& built = converter.GetPresetData();
    ASSERT_EQ(built.mSlotPresets.size(), 8u);
    // Slot i belongs to the file "Patch" i + 1, so index 2 is "Patch3" and index 4 is "Patch5".
    // The slots without a file all name "Patch3", both those before it and those after "Patch5",
    // so the fallback is not simply the last file seen.
    const char* names[] = {"Patch3", "Patch3", "Patch3", "Patch3", "Patch5", "Patch3", "Patch3", "Patch3"};
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(built.mSlotPresets[i].mName, names[i]);
        EXPECT_EQ(built.mSlotPresets[i].mType, "TYPE");
        EXPECT_EQ(built.mSlotPresets[i].mPack, "PACK");
        EXPECT_EQ(built.mSlotPresets[i].mSoundDesigner, "SD");
        EXPECT_TRUE(built.mSlotPresets[i].mIsFactory);
    }

    const PresetData saved = tree.Saved("User Pack", "Multi");
    // Saved as a single: the stamping after the hooks sets mode 0.
    ExpectStamped(saved, "Multi", 4);
    ExpectValues(saved, {{"VOLUME_VOIE9", 0.5f},
                         {"ZONE1_INF", 0.5f},
                         {"NBR_POLY_CARTE", 1.0f},
                         {"DEBUT_LIGNE1_NON_AUTO", 0.0f},
                         {"Patch3_MODULATION01_AMOUNT", 0.5f},
                         {"Patch3_MODULATION010_AMOUNT", 0.25f},
                         {"Patch3_PARAM_FREQ_ECOUT", 0.75f},
                         {"Patch3_MODULATION10_AMOUNT", 0.125f},
                         {"Patch5_MODULATION10_OUTPUT", 0.5f},
                         {"Patch5_MODULATION01_INPUT", 1.0f}});
    // PARAM_FREQ_ECOUT is dropped from the main file but kept under its prefix from "Patch3". That
    // leaves four values from the main file, four from "Patch3" and two from "Patch5".
    EXPECT_EQ(saved.mParamValues.count("PARAM_FREQ_ECOUT"), 0u);
    EXPECT_EQ(saved.mParamValues.size(), 10u);
}

TEST(DravikConvertTest, APatchFolderFailsThePreset)
{
    LegacyTree tree("Dravik V2", "Dravik V3");
    const fs::path main = tree.Add("User Pack", "Broken", {"VOLUME_VOIE1 0.5"});
    // A folder stands where a patch file is expected; it must fail the whole preset instead of
    // being passed over.
    fs::create_directories(main.parent_path() / "Patch2");
    DravikConverter converter(tree.Source(), tree.Destination());
    LogLines log;
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusFailed);
    EXPECT_NE(log.mText.find("Failed to convert preset "), std::string::npos);
    // The part identities are complete even though the preset failed.
    EXPECT_EQ(converter.GetPresetData().mSlotPresets.size(), 8u);
}

TEST(QuorranConvertTest, CordsAreCodedAndOscillatorsCopied)
{
    LegacyTree tree("Quorran V2", "Quorran V3");
    // Oscillators 1, 4 and 7 are copied to 921A1, 921A2 and 921A3, and their cords likewise under
    // names starting with "INPUT_". The file also sets WIDTH_OSC_921A1 to 0.75 to show that the
    // copy of WIDTH_OSC1, 0.25, wins. FREQ_OSC_921A2 has no FREQ_OSC4 to copy from and keeps its
    // own value.
    tree.Add("User Pack", "Bass",
             {"IN_FM1_OSC1 OUT_OSC1_SAW", "IN_FM2_OSC7 OUT_MMV_RIGHT", "IN_PWM1_OSC4 OUT_OSC2_SYNCHRO",
              "INPUTX OUT_TRIGG_ON_CLAVIER", "IN_X none", "IN_Y 0.5", "IN 0.25", "WIDTH_OSC1 0.25", "WIDTH_OSC4 0.5",
              "WIDTH_OSC_921A1 0.75", "FREQ_OSC_921A2 0.125", "TRANCHE2U_1 3", "COARSE_BENDER_OSC 0.5"});
    QuorranConverter converter(tree.Source(), tree.Destination());
    ScanAndConvert(converter);
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);
    const PresetData saved = tree.Saved("User Pack", "Bass");
    // Cords are coded in steps of 1/159 here, against 1/64 for Ombrel: the saw of oscillator 1 is
    // one step and OUT_OSC2_SYNCHRO is 127.
    const float step = 1.0f / 159.0f;
    ExpectValues(saved, {{"IN_FM1_OSC1", step},
                         {"IN_FM2_OSC7", 0.99999994f},
                         {"IN_PWM1_OSC4", 127.0f * step},
                         {"INPUTX", 78.0f * step},
                         {"IN_X", 0.0f},
                         {"IN_Y", 0.0f},
                         {"IN", 0.25f},
                         {"WIDTH_OSC_921A1", 0.25f},
                         {"WIDTH_OSC_921A2", 0.5f},
                         {"WIDTH_OSC4", 0.5f},
                         {"FREQ_OSC_921A2", 0.125f},
                         {"INPUT_FM1_OSC_921A1", step},
                         {"INPUT_FM2_OSC_921A3", 0.99999994f},
                         {"INPUT_PWM1_OSC_921A2", 127.0f * step},
                         {"TRANCHE2U_1", 0.5f},
                         {"COARSE_BENDER_OSC", 0.5f}});
    // There is no WIDTH_OSC7 in the file, so no copy of it may appear.
    EXPECT_EQ(saved.mParamValues.count("WIDTH_OSC_921A3"), 0u);
    // The 13 names of the file all stay, and the copies add four: WIDTH_OSC_921A2 and the three
    // "INPUT_" cords.
    EXPECT_EQ(saved.mParamValues.size(), 17u);
    ExpectStamped(saved, "Bass", 2);
}
} // namespace
} // namespace Quindel
