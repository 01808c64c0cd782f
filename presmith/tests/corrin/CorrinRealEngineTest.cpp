// The converter on the instrument's own engine library: the values read back
// after each state are that preset's.
#include "Converters/Corrin/CorrinConverter.h"

#include "CorrinFixtures.h"
#include "Log/CLog.h"
#include "Preset/PresetFiles.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

using namespace CorrinFixtures;
using Quindel::CorrinConverter;
using Quindel::JuceQuindelLib::PresetData;

namespace
{
namespace fs = std::filesystem;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Indices as the engine takes them in Set. The first three are stored in part 1's section, the
// arpeggio rate in the multi's.
constexpr uint32_t kCutoff = 12;
constexpr uint32_t kResonance = 13;
constexpr uint32_t kEnvelopeAttack = 21;
constexpr uint32_t kArpeggioRate = 186;

// The stored words of the engine keep 14 fraction bits.
constexpr float kWordStep = 1.0f / 8192.0f;

// The id serves both as the file's name without extension and as the ids attribute, and multis
// refer to programs by it.
struct ProgramValues
{
    const char* id;
    const char* name;
    float cutoff;
    float resonance;
    float attack;
};

// Any two programs differ by at least 0.25 in each value, far more than the tolerance, so a value
// taken from the wrong program cannot pass.
const ProgramValues kPrograms[] = {
    {"P_dark", "Dark", 0.1f, 0.8f, 0.3f},
    {"P_bright", "Bright", 0.7f, 0.2f, 0.9f},
    {"P_mid", "Mid", 0.45f, 0.55f, 0.05f},
};

struct MultiValues
{
    const char* file;
    const char* name;
    // Indices into kPrograms, one for each part.
    int program1;
    int program2;
    float arpeggioRate;
};

// Every multi differs from the one converted before it in every checked value.
const MultiValues kMultis[] = {
    {"a.kmu", "First", 0, 1, 0.3f},
    {"b.kmu", "Second", 1, 0, 0.6f},
    {"c.kmu", "Third", 2, 1, 0.1f},
    {"d.kmu", "Fourth", 0, 2, 0.8f},
};

// Each test gets its own fixture object, and with it a fresh folder holding four programs and four
// multis.
class CorrinRealEngineTest : public ::testing::Test
{
protected:
    CorrinRealEngineTest()
    {
        fs::create_directories(mFolder.Path() / "dst/Corrix V3");
        fs::create_directories(mFolder.Path() / "res/a/b");
        Quindel::CSingleton<Quindel::Resources>::GetInstance()->SetResourcesFolder(
            (mFolder.Path() / "res/a/b").string() + "/");
        const fs::path user = mFolder.Path() / "src/Corrin V2/Save/User";
        // The files' chunks are the engine's own: each preset's values are set
        // on an engine of the library, whose state sections are then stored.
        EngineStateMaker engine(REAL_ENGINE);
        // Taken before the first Set, so it stores the values the engine starts with. No multi in
        // these tests names this program.
        WriteFile(user / "Leads/U_1173462144337.kpr", ProgramFile("U_1173462144337", "Init", engine.PartOneChunks()));
        // One engine makes all the files and keeps what was set before, so each round sets all
        // three values again.
        for (const ProgramValues& program : kPrograms)
        {
            engine.Set(kCutoff, program.cutoff);
            engine.Set(kResonance, program.resonance);
            engine.Set(kEnvelopeAttack, program.attack);
            WriteFile(user / "Leads" / (std::string(program.id) + ".kpr"),
                      ProgramFile(program.id, program.name, engine.PartOneChunks()));
        }
        // Part 1 of the engine still holds the values of "Mid" here. They do not get into the
        // multi files, as only the multi section is stored.
        for (const MultiValues& multi : kMultis)
        {
            engine.Set(kArpeggioRate, multi.arpeggioRate);
            WriteFile(user / "Multis" / multi.file,
                      PresetFile(PresetXml("CorrinMulti",
                                           std::string("ids=\"M_") + multi.file + "\" name=\"" + multi.name + "\"",
                                           {{"Project", "Live"},
                                            {"Program1", kPrograms[multi.program1].id},
                                            {"Program2", kPrograms[multi.program2].id}}),
                                 1, engine.MultiChunks()));
        }
    }

    static Bytes ProgramFile(const std::string& id, const std::string& name, const Bytes& chunks)
    {
        return PresetFile(
            PresetXml("CorrinProgram", "ids=\"" + id + "\" name=\"" + name + "\"", {{"Project", "Leads"}}), 0, chunks);
    }

    std::unique_ptr<CorrinConverter> MakeConverter(const std::string& enginePath)
    {
        return std::make_unique<CorrinConverter>((mFolder.Path() / "src").wstring(), (mFolder.Path() / "dst").wstring(),
                                                 enginePath);
    }

    // The file lies under "Live", the multi's Project attribute, and not under its source folder
    // "Multis". A fatal assertion cannot be used in a function that returns a value, so a failed
    // load is reported and the data is returned as it stands.
    PresetData ReadSaved(const std::string& name) const
    {
        PresetData data;
        EXPECT_TRUE(Quindel::JuceQuindelLib::LoadPresetFromFile(
            (mFolder.Path() / "dst/Corrix V3/User/Live" / name).string(), data, false))
            << name;
        return data;
    }

    // A missing parameter is reported and gives -1, which lies outside the range of the expected
    // values, so the caller's comparison fails too and the end iterator is not dereferenced.
    static float Value(const PresetData& preset, const std::string& name)
    {
        const auto found = preset.mParamValues.find(name);
        EXPECT_NE(found, preset.mParamValues.end()) << name;
        return found != preset.mParamValues.end() ? found->second : -1.0f;
    }

    void ExpectPartValues(const PresetData& preset, int part, const ProgramValues& program) const
    {
        const std::string prefix = "PROG" + std::to_string(part) + "_";
        // The tolerance is two steps of a 14-bit fraction. For example, 0.1 * 16384 is 1638.4;
        // stored as 1638 it reads back as about 0.09998, well within 1/8192.
        EXPECT_NEAR(Value(preset, prefix + "LpfCut"), program.cutoff, kWordStep) << program.name;
        EXPECT_NEAR(Value(preset, prefix + "LpfRes"), program.resonance, kWordStep) << program.name;
        EXPECT_NEAR(Value(preset, prefix + "Env1Att"), program.attack, kWordStep) << program.name;
    }

    void ConvertAndCheck(const std::string& enginePath)
    {
        // Starts before the converter is made, so that output from loading the engine is also at
        // hand when a record fails.
        const CoutCapture capture;
        auto converter = MakeConverter(enginePath);
        // Without an engine the checks below would say nothing about the values, so the test stops
        // here.
        ASSERT_TRUE(converter->HasProcessor());
        converter->Scan();
        // The scan lists the multis alone: four records, although the tree also holds four program
        // files.
        ASSERT_EQ(converter->GetPresets().size(), std::size(kMultis));
        converter->Convert();
        for (const auto& record : converter->GetPresets())
            EXPECT_EQ(record.mStatus, 1) << record.mName << "\n" << capture.Text();
        // Files are read back only after the whole run. Values left over from the multi before
        // would show, since neighbours in the table share none.
        for (const MultiValues& multi : kMultis)
        {
            SCOPED_TRACE(multi.name);
            const PresetData saved = ReadSaved(multi.name);
            EXPECT_NEAR(Value(saved, "ArpRate"), multi.arpeggioRate, kWordStep);
            ExpectPartValues(saved, 1, kPrograms[multi.program1]);
            ExpectPartValues(saved, 2, kPrograms[multi.program2]);
        }
    }

    TempFolder mFolder;
};
} // namespace

TEST_F(CorrinRealEngineTest, EachMultiReadsBackItsOwnProgramsValues)
{
    ConvertAndCheck(REAL_ENGINE);
}

// Multis whose bytes differ but which the engine reads to the same state:
// one as the engine wrote it, one with a chunk the engine skips before its
// end and one with such a chunk first. They are converted one right after the
// other, so that at least two of them follow the same engine state; each
// converts to the same values.
TEST_F(CorrinRealEngineTest, MultisGivingTheSameEngineStateAllConvert)
{
    EngineStateMaker engine(REAL_ENGINE);
    // 0.7 is the rate of none of the fixture's multis, so a state left over from one of them
    // cannot pass for this one.
    engine.Set(kArpeggioRate, 0.7f);
    const Bytes chunks = engine.MultiChunks();
    // An end chunk has no payload and so is just its 12 header bytes: magic, id and size. The
    // assertion below confirms that the stream ends with one.
    const auto endChunk = chunks.end() - 12;
    ASSERT_EQ(Bytes(endChunk, chunks.end()), Chunk("end ", {}));
    // The extra chunk has to go before the end chunk, since reading stops there and anything
    // behind it would have no effect.
    Bytes skippedLast(chunks.begin(), endChunk);
    const Bytes skipped = Chunk("xtra", {1, 2, 3, 4});
    skippedLast.insert(skippedLast.end(), skipped.begin(), skipped.end());
    skippedLast.insert(skippedLast.end(), endChunk, chunks.end());
    const Bytes skippedFirst = Concat({Chunk("old ", {9, 9}), chunks});

    // Alone in their folder, so that the scan lists them one after the other.
    const fs::path pair = mFolder.Path() / "src/Corrin V2/Save/User/Multis/Pair";
    // All three multis name the same two programs, so that only their chunk bytes, ids and names
    // differ.
    const auto write = [&](const std::string& file, const std::string& name, const Bytes& multiChunks)
    {
        WriteFile(pair / file,
                  PresetFile(PresetXml("CorrinMulti", "ids=\"M_" + file + "\" name=\"" + name + "\"",
                                       {{"Project", "Live"}, {"Program1", "P_dark"}, {"Program2", "P_mid"}}),
                             1, multiChunks));
    };
    write("plain.kmu", "Plain", chunks);
    write("last.kmu", "Skipped Last", skippedLast);
    write("first.kmu", "Skipped First", skippedFirst);

    const CoutCapture capture;
    auto converter = MakeConverter(REAL_ENGINE);
    converter->Scan();
    // The fixture's four multis plus these three.
    ASSERT_EQ(converter->GetPresets().size(), std::size(kMultis) + 3);
    converter->Convert();
    for (const auto& record : converter->GetPresets())
        EXPECT_EQ(record.mStatus, 1) << record.mName << "\n" << capture.Text();
    const PresetData plain = ReadSaved("Plain");
    EXPECT_NEAR(Value(plain, "ArpRate"), 0.7f, kWordStep);
    ExpectPartValues(plain, 1, kPrograms[0]);
    ExpectPartValues(plain, 2, kPrograms[2]);
    // Compared exactly and over all parameters, without a tolerance: equal engine states have to
    // give equal numbers.
    for (const char* name : {"Skipped Last", "Skipped First"})
        EXPECT_EQ(ReadSaved(name).mParamValues, plain.mParamValues) << name;
}
