/*
 * Runs the converter end to end inside a temporary folder. The fixture writes old programs (.kpr)
 * and multis (.kmu) below src, Scan lists the user's multis as records, and Convert passes them
 * through a fake engine library and saves presets below dst. Tests then check the saved files, the
 * status of each record, the captured output and the log of calls the fake engine leaves in a
 * file. Scan has to come before Convert, and the resource folder, log setup and environment are
 * shared by the process, so the fixture sets them anew for each test.
 */
#include "Converters/Corrin/CorrinConverter.h"
#include "Conversion/ConverterConstants.h"

#include "CorrinFixtures.h"
#include "Log/CLog.h"
#include "Preset/PresetFiles.h"
#include "Resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace CorrinFixtures;
using Quindel::ConvertedPreset;
using Quindel::CorrinConverter;
using Quindel::JuceQuindelLib::PresetData;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
namespace fs = std::filesystem;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// The id and name are pasted between quotes as they are, so they must not hold a quote themselves.
std::string Xml(const std::string& kind, const std::string& id, const std::string& name, const Attributes& attributes)
{
    return PresetXml(kind, "ids=\"" + id + "\" name=\"" + name + "\"", attributes);
}

// A file that does not exist gives an empty list, which is how a test sees that the engine was
// never called.
std::vector<std::string> ReadLines(const fs::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class CorrinConverterTest : public ::testing::Test
{
protected:
    // Sets up all a converter looks at, so it has to run before MakeConverter. Clearing the engine
    // mode here matters because the destructor does not: a mode set by an earlier test would
    // otherwise carry over.
    CorrinConverterTest()
    {
        // Scan lists nothing without this folder, so it has to be there even though no preset is
        // saved in it yet.
        fs::create_directories(mFolder.Path() / "dst/Corrix V3");
        // Two levels deep because the developer engine is looked up at "../../project/res" from
        // here, which then falls inside res.
        fs::create_directories(mFolder.Path() / "res/a/b");
        Quindel::CSingleton<Quindel::Resources>::GetInstance()->SetResourcesFolder(
            (mFolder.Path() / "res/a/b").string() + "/");
        // The converter's progress lines are at level 1.
        WriteFile(mFolder.Path() / "log.conf", Text("preset info\n"));
        Quindel::CSingleton<Quindel::CLog>::GetInstance()->ParseConfFile((mFolder.Path() / "log.conf").string());
        ::setenv("CORRIN_FAKE_ENGINE_LOG", CallLogPath().c_str(), 1);
        ::unsetenv("CORRIN_FAKE_ENGINE_MODE");
    }
    // Runs after the test body, so converters local to a test have been destroyed by then and
    // their last engine calls were still logged.
    ~CorrinConverterTest() override { ::unsetenv("CORRIN_FAKE_ENGINE_LOG"); }

    fs::path User() const { return mFolder.Path() / "src/Corrin V2/Save/User"; }
    fs::path Factory() const { return mFolder.Path() / "src/Corrin V2/Save/Factory"; }
    std::string ProductFolder() const { return (mFolder.Path() / "dst/Corrix V3").string(); }
    std::string CallLogPath() const { return (mFolder.Path() / "calls.log").string(); }
    std::vector<std::string> Calls() const { return ReadLines(CallLogPath()); }

    // The id names both the file and the program inside it; multis refer to a program by this id
    // and not by its name. Values maps a parameter index to its value.
    void Program(const fs::path& folder, const std::string& id, const std::string& name, const Values& values,
                 const Attributes& attributes = {{"Project", "Leads"}}, int32_t flags = 0)
    {
        WriteFile(folder / "Leads" / (id + ".kpr"),
                  PresetFile(Xml("CorrinProgram", id, name, attributes), flags, ProgramChunks(values)));
    }

    // Takes the attributes by value because the two program references are appended to them. The
    // flags matter to Scan: a multi with 1, the default here, is listed, and one with 3 is
    // skipped.
    void Multi(const std::string& file, const std::string& name, const std::string& program1,
               const std::string& program2, const Values& values, Attributes attributes = {}, int32_t flags = 1)
    {
        attributes.emplace_back("Program1", program1);
        attributes.emplace_back("Program2", program2);
        WriteFile(User() / "Multis" / file,
                  PresetFile(Xml("CorrinMulti", "M_" + file, name, attributes), flags, MultiChunks(values)));
    }

    std::unique_ptr<CorrinConverter> MakeConverter(const std::string& enginePath = FAKE_ENGINE)
    {
        return std::make_unique<CorrinConverter>((mFolder.Path() / "src").wstring(), (mFolder.Path() / "dst").wstring(),
                                                 enginePath);
    }

    // A failed load is recorded but does not stop the test; the caller then goes on with a preset
    // that may be empty, so further failures can follow from the first. Saved presets have no file
    // extension.
    PresetData ReadSaved(const std::string& pack, const std::string& name) const
    {
        PresetData data;
        EXPECT_TRUE(
            Quindel::JuceQuindelLib::LoadPresetFromFile(ProductFolder() + "/User/" + pack + "/" + name, data, false))
            << pack << "/" << name;
        return data;
    }

    static std::vector<std::string> Names(const std::vector<ConvertedPreset>& records)
    {
        std::vector<std::string> names;
        for (const auto& record : records)
            names.push_back(record.mName);
        return names;
    }

    TempFolder mFolder;
};

// A standard tree: a default program, two programs of one bank, two multis.
class CorrinTreeTest : public CorrinConverterTest
{
protected:
    // The values are picked to hit one rule each. 16.5f / 129 lies in the middle of step 16 of
    // 129, so rounding cannot move it to a neighbour; 1.2f is out of range on purpose; index 184
    // is negative in both multis, to show that this alone does not count as a wrong value.
    CorrinTreeTest()
    {
        Program(User(), "U_1173462144337", "Init", {});
        Program(User(), "P_lead", "Lead", {{0, 0.1f}, {328, 0.7f}, {579, 0.9f}, {581, 16.5f / 129}},
                {{"Project", "Leads"}, {"Type", "Lead"}, {"Characteristics", "Bright"}, {"Characteristics", "Acid"}});
        Program(User(), "P_bass", "Bass", {{0, 0.2f}, {328, 0.2f}, {579, 0.1f}, {1, 1.2f}},
                {{"Project", "Leads"}, {"Characteristics", "Bright"}});
        Multi("a.kmu", "Split", "P_lead", "P_bass", {{186, 0.3f}, {981, 0.6f}, {184, -0.3f}, {185, 0.9f}},
              {{"Project", "Live"}, {"Characteristics", "Bright"}, {"Type", "Split"}});
        // "Default" is not the id of a program; it stands for the program with the id
        // U_1173462144337, here named Init.
        Multi("b.kmu", "Layer", "P_lead", "Default", {{186, 0.4f}, {184, -0.3f}}, {{"Project", "Live"}});
    }
};
} // namespace

TEST_F(CorrinConverterTest, MissingEngineIsLoggedAndNothingIsListed)
{
    // A valid multi is present, so the empty list can only come from the missing engine.
    Multi("a.kmu", "Pad", "x", "y", {});
    const CoutCapture capture;
    auto converter = MakeConverter((mFolder.Path() / "none/veroz.dll").string());
    converter->Scan();
    EXPECT_FALSE(converter->HasProcessor());
    EXPECT_TRUE(converter->GetPresets().empty());
    EXPECT_THAT(capture.Text(), HasSubstr((mFolder.Path() / "none/veroz.dll").string() + " doesn't exist"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(CorrinConverterTest, DeveloperEngineIsPreferred)
{
    fs::create_directories(mFolder.Path() / "res/project/res");
    fs::copy_file(FAKE_ENGINE, mFolder.Path() / "res/project/res/veroz.dll");
    const CoutCapture capture;
    {
        // The path passed in does not exist, so the processor can come only from the copied
        // developer engine. The missing path is not even reported.
        auto converter = MakeConverter((mFolder.Path() / "none/veroz.dll").string());
        EXPECT_TRUE(converter->HasProcessor());
    }
    EXPECT_THAT(capture.Text(), HasSubstr("Using dev engine : "));
    EXPECT_THAT(capture.Text(), HasSubstr("res/a/b/../../project/res/veroz.dll"));
    EXPECT_THAT(capture.Text(), Not(HasSubstr("doesn't exist")));
}

TEST_F(CorrinConverterTest, EngineIsSetUpAndTornDownInOrder)
{
    // Building and destroying the converter without a scan is enough: the first four calls belong
    // to the constructor and the last two to the destructor. The factory is deleted as soon as the
    // processor is initialized, not kept until the end.
    MakeConverter().reset();
    const std::vector<std::string> calls = Calls();
    // Guards the iterator arithmetic below, which needs four calls at the front and two at the
    // back.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"GetProcessorFactory", "CreateProcessor", "Initialize null", "DeleteFactory"}));
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Terminate", "Destroy"}));
}

// The library file exists but lacks the function the converter asks for. Construction still
// succeeds, so callers have to ask HasProcessor.
TEST_F(CorrinConverterTest, LibraryWithoutTheExportLeavesNoProcessor)
{
    const CoutCapture capture;
    auto converter = MakeConverter(NOT_AN_ENGINE);
    EXPECT_FALSE(converter->HasProcessor());
    EXPECT_THAT(capture.Text(), HasSubstr("Failed to load Processor factory"));
}

// Two of the six multis are listed. The others drop out for flags of 3, a leading dot, an
// extension in capitals and lying in the factory folder. The multi without a name is listed all
// the same and fails later, in Convert.
TEST_F(CorrinConverterTest, ScanListsUserMultisOnly)
{
    Program(User(), "P1", "One", {});
    Multi("a.kmu", "Alpha", "P1", "P1", {}, {{"Project", "Live"}});
    Multi("b.kmu", "Skipped", "P1", "P1", {}, {}, 3);
    Multi(".hidden.kmu", "Hidden", "P1", "P1", {});
    Multi("c.KMU", "Upper", "P1", "P1", {});
    Multi("d.kmu", "", "P1", "P1", {});
    WriteFile(Factory() / "f.kmu", PresetFile(Xml("CorrinMulti", "F", "Factory multi", {}), 0, MultiChunks({})));
    auto converter = MakeConverter();
    converter->Scan();
    std::vector<std::string> names = Names(converter->GetPresets());
    // Sorted so that the test does not depend on the order in which Scan finds the files.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "Alpha"}));
    // The bank is the Project attribute; without one it is the fixed name "Zelmo4 to Zelmo5".
    for (const auto& record : converter->GetPresets())
        EXPECT_EQ(record.mBank, record.mName == "Alpha" ? "Live" : "Zelmo4 to Zelmo5");
}

TEST_F(CorrinConverterTest, ScanNeedsTheNewProductFolder)
{
    Multi("a.kmu", "Alpha", "P1", "P1", {});
    fs::remove_all(mFolder.Path() / "dst/Corrix V3");
    auto converter = MakeConverter();
    converter->Scan();
    EXPECT_TRUE(converter->GetPresets().empty());
}

TEST_F(CorrinConverterTest, CorruptFileFailsOnlyItsOwnRecord)
{
    Program(User(), "U_1173462144337", "Init", {});
    Multi("a.kmu", "Good", "U_1173462144337", "Default", {});
    // The size claims almost 2 GB while a few bytes follow, so the reader must not rely on it. The
    // exception has to stay with this file and leave the good multi listed.
    WriteFile(User() / "Multis/bad.kmu", Concat({Tag("XML"), Int32(0x7FFFFFF0), Tag("<CorrinMulti/>")}));
    auto converter = MakeConverter();
    const CoutCapture capture;
    converter->Scan();
    EXPECT_EQ(Names(converter->GetPresets()), std::vector<std::string>{"Good"});
    EXPECT_THAT(capture.Text(), HasSubstr("Exception: " + (User() / "Multis/bad.kmu").string() + " "));

    // A multi broken after the scan fails at conversion with status 3.
    Multi("c.kmu", "Late", "U_1173462144337", "Default", {});
    converter->Scan();
    // Replaced between Scan and Convert, so the failure shows that Convert reads the file again
    // and does not work from what Scan saw.
    WriteFile(User() / "Multis/c.kmu", Concat({Tag("XML"), Int32(-5)}));
    converter->Convert();
    for (const auto& record : converter->GetPresets())
        EXPECT_EQ(record.mStatus, record.mName == "Good" ? 1 : 3) << record.mName;
    EXPECT_THAT(capture.Text(),
                HasSubstr("Failed to convert " + (User() / "Multis/c.kmu").string() + " (Late) with error : "));
}

TEST_F(CorrinTreeTest, ConvertsMultisWithBothProgramsValues)
{
    const CoutCapture capture;
    auto converter = MakeConverter();
    converter->Scan();
    ASSERT_EQ(converter->GetPresets().size(), 2u);
    converter->Convert();

    const PresetData first = ReadSaved("Live", "Split");
    EXPECT_EQ(first.mId.mMode, 1);
    EXPECT_EQ(first.mId.mSoundDesigner, "Live");
    EXPECT_EQ(first.mId.mType, "Split");
    EXPECT_EQ(first.mId.mInstrumentId, 7);
    EXPECT_EQ(first.mId.mVersion, "3");
    EXPECT_EQ(first.mId.mComment, "Converted from Zelmo4");
    // The characteristics of the multi and both programs are merged, sorted and freed of
    // duplicates: Bright occurs in all three and is kept once, Acid comes from the lead alone.
    EXPECT_EQ(first.mId.mCharacteristics, (std::vector<std::string>{"Acid", "Bright"}));
    ASSERT_EQ(first.mSlotPresets.size(), 2u);
    EXPECT_EQ(first.mSlotPresets[0].mName, "PROG__Lead");
    EXPECT_EQ(first.mSlotPresets[0].mType, "Lead");
    EXPECT_EQ(first.mSlotPresets[1].mName, "PROG__Bass");

    const auto value = [&first](const std::string& name)
    {
        const auto found = first.mParamValues.find(name);
        EXPECT_NE(found, first.mParamValues.end()) << name;
        return found != first.mParamValues.end() ? found->second : -1.0f;
    };
    EXPECT_FLOAT_EQ(value("Multi_186"), 0.3f);
    EXPECT_FLOAT_EQ(value("Multi_981"), 1.0f); // snapped
    // Not among the values given for this multi; a parameter left out comes through as 0.5.
    EXPECT_FLOAT_EQ(value("Multi_982"), 0.5f);
    EXPECT_FLOAT_EQ(value("MasDTune"), 0.0f); // -0.3 set to 0 silently
    EXPECT_FLOAT_EQ(value("SplitKey"), 0.5f); // whatever the engine gave
    EXPECT_FLOAT_EQ(value("PROG1_P0"), 0.1f);
    EXPECT_FLOAT_EQ(value("PROG2_P0"), 0.2f);
    // The files hold 0.7 for part 1 and 0.2 for part 2. Part 1 goes to the nearer end, 1, while
    // part 2 would be 0 if it were snapped too.
    EXPECT_FLOAT_EQ(value("PROG1_P328"), 1.0f); // part 1 switch snapped
    EXPECT_FLOAT_EQ(value("PROG2_P328"), 0.2f); // part 2 kept
    EXPECT_FLOAT_EQ(value("PROG1_P579"), 3 * 0.33333334f);
    EXPECT_FLOAT_EQ(value("PROG2_P579"), 0.0f); // part 2 index 940: k = 0 gives -1/3, clamped
    EXPECT_FLOAT_EQ(value("PROG1_P581"), 0.5f); // step 16
    EXPECT_FLOAT_EQ(value("PROG2_P1"), 1.0f);   // 1.2 clamped
    EXPECT_EQ(first.mParamValues.count("AB"), 0u);
    EXPECT_EQ(first.mParamValues.count("PROG2_P611"), 0u);

    // The default program as part 2.
    const PresetData second = ReadSaved("Live", "Layer");
    EXPECT_FLOAT_EQ(second.mParamValues.at("Multi_186"), 0.4f);
    EXPECT_FLOAT_EQ(second.mParamValues.at("PROG1_P0"), 0.1f);
    EXPECT_FLOAT_EQ(second.mParamValues.at("PROG2_P0"), 0.5f);
    // The slot shows the name of the program that was used, not the word "Default" from the multi.
    EXPECT_EQ(second.mSlotPresets[1].mName, "PROG__Init");
    EXPECT_FLOAT_EQ(second.mParamValues.at("MasDTune"), 0.0f); // and the status stays 1
    EXPECT_EQ(second.mId.mType, "None");

    // Out-of-range values: status 2, listed at the end with the engine's value.
    for (const auto& record : converter->GetPresets())
        EXPECT_EQ(record.mStatus, record.mName == "Split" ? 2 : 1) << record.mName;
    // The log shows the value before clamping, 1.2 and -0.333333, while the saved preset holds 1
    // and 0. Both belong to the bass, the second program of the multi, yet are reported under
    // PROG1 names.
    EXPECT_THAT(capture.Text(), HasSubstr("Corrix parameter with wrong value :: PROG1_P1 : 1.2"));
    EXPECT_THAT(capture.Text(), HasSubstr("Corrix parameter with wrong value :: PROG1_P579 : -0.333333"));
}

TEST_F(CorrinTreeTest, EngineCallsFollowTheConversionOrder)
{
    auto converter = MakeConverter();
    converter->Scan();
    // Drops the calls made while building the converter and scanning, so that index 0 below is the
    // first call of Convert.
    fs::remove(CallLogPath());
    converter->Convert();
    const std::vector<std::string> calls = Calls();
    EXPECT_THAT(calls, Not(::testing::Contains(HasSubstr("dirty"))));

    // Per multi: the state twice with its checks, every index read, one block.
    const std::vector<std::string> stateCalls(calls.begin(), calls.begin() + 7);
    EXPECT_THAT(stateCalls[0], HasSubstr("SetState "));
    EXPECT_EQ(stateCalls[1], "GetState 0");
    EXPECT_THAT(stateCalls[3], HasSubstr("SetState "));
    EXPECT_EQ(stateCalls[6], "GetInfo");
    size_t at = 7;
    // Each index takes two calls, value and then name, so the loop ends at 7 + 2 * 1158 = 2323,
    // which has to be the one Process call of this multi.
    for (uint32_t i = 0; i < 1158; ++i, at += 2)
    {
        ASSERT_EQ(calls[at], "GetParameter " + std::to_string(i));
        ASSERT_EQ(calls[at + 1], "GetParameterName " + std::to_string(i));
    }
    EXPECT_EQ(calls[at++], "Process frames=32 rate=44100 tempo=120 out=2 in=0 inputs=null events=0 zeroed");
    // Program 1's reads start with index 211, name before value.
    EXPECT_EQ(calls[at], "GetParameterName 211");
    EXPECT_EQ(calls[at + 1], "GetParameter 211");

    // The lead program is read from the engine once for both multis.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetParameterName 328"), 2 + 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "Process frames=32 rate=44100 tempo=120 out=2 in=0 "
                         "inputs=null events=0 zeroed"),
              2);
}

// Names are made unique in two separate places: multis within their bank, and programs among all
// programs. The three multis use just two programs, so the one used twice must show the same name
// both times.
TEST_F(CorrinConverterTest, UniqueNamesAcrossMultisAndPrograms)
{
    Program(User(), "U_1173462144337", "Init", {});
    Program(User(), "P_a", "Warm", {});
    Program(User(), "P_b", "WARM", {});
    for (const char* file : {"1.kmu", "2.kmu", "3.kmu"})
        Multi(file, "Pad", std::string(file) == "2.kmu" ? "P_b" : "P_a", "Default", {}, {{"Project", "Live"}});
    auto converter = MakeConverter();
    converter->Scan();
    converter->Convert();
    std::vector<std::string> programs;
    for (const char* name : {"Pad", "Pad Copy", "Pad Copy 2"})
    {
        const PresetData data = ReadSaved("Live", name);
        programs.push_back(data.mSlotPresets.at(0).mName);
    }
    // Whichever of the two programs comes first keeps its name; the other,
    // equal but for letter case, gets " Copy".
    std::sort(programs.begin(), programs.end());
    // Removes only neighbours, hence the sort before it. Two names left means the shared program
    // was not renamed on its second use.
    programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
    ASSERT_EQ(programs.size(), 2u);
    std::vector<std::string> lower;
    for (std::string name : programs)
    {
        // The unsigned char parameter matters: tolower is undefined for negative values other than
        // EOF, which a plain char can give.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        lower.push_back(name);
    }
    // Sorted again because lowering the case can change the order, and which program got the
    // suffix is left open.
    std::sort(lower.begin(), lower.end());
    EXPECT_EQ(lower, (std::vector<std::string>{"prog__warm", "prog__warm copy"}));
}

// A later scan judges each of three multis of one name by the file its own
// name gives ("Pad", "Pad Copy", "Pad Copy 2"): the user's save of one is
// told from the others' unchanged results, and "select all" keeps it.
TEST_F(CorrinConverterTest, EachMultiOfOneNameIsJudgedByItsOwnFile)
{
    Program(User(), "U_1173462144337", "Init", {});
    Program(User(), "P_a", "Warm", {});
    for (const char* file : {"1.kmu", "2.kmu", "3.kmu"})
        Multi(file, "Pad", "P_a", "Default", {}, {{"Project", "Live"}});
    {
        // Destroyed at the end of this block, so the later converter can learn about the earlier
        // results only from the disk.
        auto first = MakeConverter();
        first->Scan();
        first->Convert();
    }
    const std::string edited = ProductFolder() + "/User/Live/Pad Copy";
    PresetData saved = ReadSaved("Live", "Pad Copy");
    // Both the save time and the comment change, as they would in a real save; the comment is what
    // later shows whose version is in the file.
    saved.mId.mSaveTime += 1000;
    saved.mId.mComment = "saved by the user";
    ASSERT_TRUE(Quindel::JuceQuindelLib::SavePresetToFile(edited, saved));

    auto later = MakeConverter();
    later->Scan();
    int changedSince = 0;
    for (ConvertedPreset& record : later->GetPresets())
    {
        // Nothing is selected by default, not even the multi whose result was changed. The loop
        // then selects all three, which is the case that could overwrite the user's work.
        EXPECT_FALSE(record.mSelected);
        changedSince += record.mAlreadyConverted ? 0 : 1;
        record.mSelected = true;
    }
    // Exactly one record counts as not yet converted, the one behind "Pad Copy". Were all three
    // compared with the file "Pad", the change would be missed.
    EXPECT_EQ(changedSince, 1);
    later->Convert();
    EXPECT_EQ(later->GetConvertedCount() + later->GetModifiedCount(), 3);
    EXPECT_EQ(ReadSaved("Live", "Pad Copy").mId.mComment, "saved by the user");
    // The new conversion of the edited multi goes to "Pad Copy_1" beside the user's file, which
    // makes four files from three multis.
    for (const char* name : {"Pad", "Pad Copy 2", "Pad Copy_1"})
        EXPECT_EQ(ReadSaved("Live", name).mId.mComment, Quindel::kDefaultComment) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(ProductFolder() + "/User/Live"), fs::directory_iterator()), 4);
}

TEST_F(CorrinConverterTest, EmptyMultiNameFails)
{
    Program(User(), "U_1173462144337", "Init", {});
    Multi("a.kmu", "", "Default", "Default", {});
    auto converter = MakeConverter();
    converter->Scan();
    // Capturing starts after Scan, so the message has to come from Convert.
    const CoutCapture capture;
    converter->Convert();
    ASSERT_EQ(converter->GetPresets().size(), 1u);
    EXPECT_EQ(converter->GetPresets()[0].mStatus, 3);
    EXPECT_THAT(capture.Text(), HasSubstr("Multi without a name in "));
    // The product folder is still empty: the failure comes before even the User folder is made.
    EXPECT_TRUE(fs::is_empty(ProductFolder()));
}

TEST_F(CorrinConverterTest, MissingDefaultProgramFailsTheMulti)
{
    Program(User(), "P_a", "Warm", {});
    // P_a exists, so the first reference is fine. The second is not known and falls back to the
    // default program, which this test leaves out.
    Multi("a.kmu", "Pad", "P_a", "unknown", {});
    auto converter = MakeConverter();
    converter->Scan();
    const CoutCapture capture;
    converter->Convert();
    EXPECT_EQ(converter->GetPresets()[0].mStatus, 3);
    EXPECT_THAT(capture.Text(), HasSubstr("with error : Failed to find Default preset"));
}

TEST_F(CorrinConverterTest, FactoryProgramReplacesTheUserOneAndSkippedProgramsAreIgnored)
{
    Program(User(), "U_1173462144337", "Init", {});
    Program(User(), "P_a", "User Warm", {{0, 0.1f}});
    Program(Factory(), "P_a", "Factory Warm", {{0, 0.9f}});
    // Flags of 2 make the converter pass over this program. The multi naming it is treated as if
    // the id were unknown and gets the default program, Init.
    Program(Factory(), "P_skip", "Skipped", {{0, 0.9f}}, {}, 2);
    Multi("a.kmu", "Pad", "P_a", "P_skip", {});
    auto converter = MakeConverter();
    converter->Scan();
    converter->Convert();
    const PresetData data = ReadSaved("Zelmo4 to Zelmo5", "Pad");
    // Both folders hold a program with the id P_a; 0.9 and the name Factory Warm show that the
    // factory one is used as a whole, not mixed with the user's 0.1.
    EXPECT_FLOAT_EQ(data.mParamValues.at("PROG1_P0"), 0.9f);
    EXPECT_EQ(data.mSlotPresets.at(0).mName, "PROG__Factory Warm");
    EXPECT_EQ(data.mSlotPresets.at(1).mName, "PROG__Init");
}

TEST_F(CorrinConverterTest, EngineApplyingStatesLateFailsLoudly)
{
    Program(User(), "U_1173462144337", "Init", {});
    // The two multis differ at index 186, so the state of one cannot pass for that of the other.
    // An engine that has not taken over the new state would give values of another preset, so the
    // conversion has to fail.
    Multi("a.kmu", "One", "Default", "Default", {{186, 0.1f}});
    Multi("b.kmu", "Two", "Default", "Default", {{186, 0.2f}});
    for (const char* mode : {"late", "never"})
    {
        ::setenv("CORRIN_FAKE_ENGINE_MODE", mode, 1);
        auto converter = MakeConverter();
        converter->Scan();
        const CoutCapture capture;
        converter->Convert();
        for (const auto& record : converter->GetPresets())
            EXPECT_EQ(record.mStatus, 3) << mode << " " << record.mName;
        EXPECT_THAT(capture.Text(), HasSubstr("did not apply the preset's state"));
        // Checked for each mode: no preset with doubtful values was saved, and the next mode
        // starts with an empty folder too.
        EXPECT_TRUE(fs::is_empty(ProductFolder())) << mode;
    }
}

TEST_F(CorrinConverterTest, FactoryFolderIsWalkedOnlyWhenUserMultisExist)
{
    Program(User(), "P1", "One", {});
    // Works as a tripwire: its negative size raises an exception that is logged, so the message
    // appears only if the factory folder is walked.
    WriteFile(Factory() / "Leads/broken.kpr", Concat({Tag("XML"), Int32(-1)}));
    auto converter = MakeConverter();
    {
        // The inner scope ends this capture before the second one starts.
        const CoutCapture capture;
        converter->Scan();
        EXPECT_THAT(capture.Text(), Not(HasSubstr("Exception: ")));
    }
    Multi("a.kmu", "Alpha", "P1", "P1", {});
    const CoutCapture capture;
    // The same converter scans again and has to notice the multi added since. The broken factory
    // file is reported but does not cost the user's multi its record.
    converter->Scan();
    EXPECT_THAT(capture.Text(), HasSubstr("Exception: " + (Factory() / "Leads/broken.kpr").string() + " "));
    EXPECT_EQ(converter->GetPresets().size(), 1u);
}
