/*
 * Runs the two chunk-file converters from end to end on presets built in memory. A test installs
 * the new product folder, writes old files, calls Scan and then Convert, and compares record
 * states, log text and the saved preset with the values the file was built from. Later tests feed
 * short, damaged or random content and require either one loadable preset or a failed record with
 * no output. Each ConverterRoots supplies the folders for one run, so cases in a loop do not see
 * each other's files.
 */
#include "ChunkPresetFixtures.h"
#include "ConverterTestSupport.h"
#include "Converters/ChunkFile/FeldiConverter.h"
#include "Converters/ChunkFile/VarnetConverter.h"
#include "Preset/PresetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

using namespace RiffTest;
using namespace Quindel;
using JuceQuindelLib::PresetData;
namespace fs = std::filesystem;

namespace
{
// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// load the caller still gets a PresetData, and a later at() on an absent name throws, which also
// fails the test.
PresetData ReadSaved(const std::string& path)
{
    PresetData data;
    EXPECT_TRUE(JuceQuindelLib::LoadPresetFromFile(path, data, false)) << path;
    return data;
}

// Builds the string from iterators, so zero bytes inside the block are kept. Text values of a
// saved preset carry such raw binary blocks.
std::string Block(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The curve block as the converter must store it: NaN and negative points
// and a count above 31 set to 0.
std::string CorrectedCurve(CurveBlock curve)
{
    // The limit is inclusive: 31 stays, while 40 becomes 0 rather than being cut down to 31. The
    // curve is passed by value, so the example it came from is unchanged.
    if (curve.count > 31)
        curve.count = 0;
    // NaN needs its own test because the comparison NaN < 0 is false.
    for (float& point : curve.points)
        if (std::isnan(point) || point < 0)
            point = 0;
    return Block(CurveBlockBytes(curve));
}

// Packed by default, whereas FeldonFile defaults to plain content, so the two main conversion
// tests cover both forms of container.
Bytes VarnetFile(const VarnetValues& v, const std::string& form = "ZIPP")
{
    return PresetFile(VarnetPrui(v), VarnetVstp(v), VarnetProc(v), form);
}

Bytes FeldonFile(const FeldonValues& v, const std::string& form = "PLAI")
{
    return PresetFile(FeldonPrui(v), FeldonVstp(v), FeldonProc(v), form);
}
} // namespace

// Follows every number, block and curve of one packed file into the saved preset. The example
// holds distinct ramps, so a value stored under a neighbour's name shows up as a mismatch.
TEST(VarnetConverter, ConvertsAPackedPresetValueByValue)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Varn V2");
    const VarnetValues values = VarnetValues::Example();
    const Bytes prui = VarnetPrui(values), vstp = VarnetVstp(values), proc = VarnetProc(values);
    // Each payload starts with four bytes that precede the values. VSTP is 4 + 155 * 4 = 624. PRUI
    // is 4 + 64 for the type + 6 * 384 for the curves = 2372. PROC is 4 + 36 * 4 + 6 * 512 + 19 *
    // 4 = 3296.
    EXPECT_EQ(vstp.size(), 624u);
    EXPECT_EQ(prui.size(), 2372u);
    EXPECT_EQ(proc.size(), 3296u);
    WriteFile(roots.OldPreset("Varnet V", "Bank A", "Lead.vrnp"), VarnetFile(values));

    VarnetConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    const ConvertedPreset& record = converter.GetPresets()[0];
    EXPECT_EQ(record.mName, "Lead");
    EXPECT_EQ(record.mBank, "Bank A");
    EXPECT_EQ(record.mType, "Brass Lead") << "low bytes of the UTF-16 units";
    converter.Convert();
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);

    const PresetData saved = ReadSaved(roots.SavedPreset("Varn V2", "Bank A", "Lead"));
    // List 0 names the VSTP values and list 2 the PROC entries, both in stored order, so an index
    // here is also a position in the payload.
    const auto& vstNames = converter.GetParameterNames(0);
    const auto& procNames = converter.GetParameterNames(2);
    ASSERT_EQ(vstNames.size(), 155u);
    ASSERT_EQ(converter.GetParameterNames(1).size(), 7u);
    ASSERT_EQ(procNames.size(), 61u);
    // The boards form a run of 8 * 6 names starting at 71, so board 8 param 6 sits at 71 + 7 * 6 +
    // 5 = 118. Checking both ends catches a list that has slipped by one.
    EXPECT_EQ(vstNames[71], "Voice Progr board 1 param 1");
    EXPECT_EQ(vstNames[118], "Voice Progr board 8 param 6");
    EXPECT_EQ(vstNames[154], "Overdrive damping");
    EXPECT_EQ(procNames[36], "Kbd Follow values 1");
    EXPECT_EQ(procNames[60], "MIDI Channel");

    // PROC has 61 names, but the six blocks are saved as text, which leaves 55 numbers.
    EXPECT_EQ(saved.mParamValues.size(), 155u + 55u);
    for (size_t i = 0; i < vstNames.size(); ++i)
        EXPECT_EQ(saved.mParamValues.at(vstNames[i]), values.vst[i]) << vstNames[i];
    // Counts numbers only, because the fixture keeps the blocks in a separate array. At i = 42 the
    // counter is still 36, and at i = 60 it reaches 54, the last of the 55 numbers.
    size_t number = 0;
    for (size_t i = 0; i < procNames.size(); ++i)
    {
        if (i >= 36 && i <= 41)
            EXPECT_EQ(saved.mTextValues.at(procNames[i]), Block(values.blocks[i - 36])) << procNames[i];
        else
            EXPECT_EQ(saved.mParamValues.at(procNames[i]), values.processor[number++]) << procNames[i];
    }
    // Saved names count from 1 and the fixture's curves from 0. A stored curve is a 4-byte count
    // and 95 floats, 384 bytes in all.
    for (size_t c = 0; c < 6; ++c)
    {
        const std::string& stored = saved.mTextValues.at("Kbd Follow GUI " + std::to_string(c + 1));
        EXPECT_EQ(stored.size(), 384u);
        EXPECT_EQ(stored, CorrectedCurve(values.curves[c])) << c;
    }
    // The count is the first four bytes of the stored text. GUI 2 is curves[1], built with count
    // 40, and GUI 3 is curves[2], built with 31, so the two checks stand on either side of the
    // limit.
    std::uint32_t count = 0;
    std::memcpy(&count, saved.mTextValues.at("Kbd Follow GUI 2").data(), 4);
    EXPECT_EQ(count, 0u) << "count 40 is reset";
    std::memcpy(&count, saved.mTextValues.at("Kbd Follow GUI 3").data(), 4);
    EXPECT_EQ(count, 31u);

    // The old format's bank folder supplies both the pack and the sound designer.
    EXPECT_EQ(saved.mId.mName, "Lead");
    EXPECT_EQ(saved.mId.mPack, "Bank A");
    EXPECT_EQ(saved.mId.mSoundDesigner, "Bank A");
    EXPECT_EQ(saved.mId.mType, "Brass Lead");
    EXPECT_EQ(saved.mId.mInstrumentId, 8);
    EXPECT_EQ(saved.mId.mVersion, "2");
    EXPECT_EQ(saved.mId.mComment, "Converted from Zelmo4");
    EXPECT_EQ(saved.mId.mMode, 0);
    EXPECT_FALSE(saved.mId.mIsFactory);
    EXPECT_GT(saved.mId.mSaveTime, 0u);
}

// The plain counterpart of the packed test. This format has neither curves nor blocks, so the
// saved preset must end up without text values.
TEST(FeldiConverter, ConvertsAPlainPresetValueByValue)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Feldi V2");
    FeldonValues values = FeldonValues::Example();
    values.type = "Electric 88";
    Bytes prui = FeldonPrui(values);
    EXPECT_EQ(prui.size(), 68u);
    prui.insert(prui.end(), {'e', 'x', 't', 'r', 'a', 0}); // read up to byte 68 only
    EXPECT_EQ(FeldonVstp(values).size(), 412u);
    EXPECT_EQ(FeldonProc(values).size(), 112u);
    WriteFile(roots.OldPreset("Feldon V", "Keys", "Suitcase.felp"),
              PresetFile(prui, FeldonVstp(values), FeldonProc(values), "PLAI"));

    FeldiConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mType, "Electric 88");
    converter.Convert();
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);

    const PresetData saved = ReadSaved(roots.SavedPreset("Feldi V2", "Keys", "Suitcase"));
    const auto& vstNames = converter.GetParameterNames(0);
    const auto& procNames = converter.GetParameterNames(2);
    ASSERT_EQ(vstNames.size(), 102u);
    ASSERT_EQ(procNames.size(), 27u);
    EXPECT_EQ(procNames[26], "Velocity Curve Point 4 X");
    // Of the 27 PROC entries the first two are ignored, leaving 25. The fixture puts 7 and -2 in
    // them, so the conversion succeeds only if they are skipped before the range check. The loop
    // over procNames therefore starts at 2.
    EXPECT_EQ(saved.mParamValues.size(), 102u + 25u);
    for (size_t i = 0; i < vstNames.size(); ++i)
        EXPECT_EQ(saved.mParamValues.at(vstNames[i]), values.vst[i]) << vstNames[i];
    for (size_t i = 2; i < procNames.size(); ++i)
        EXPECT_EQ(saved.mParamValues.at(procNames[i]), values.processor[i]) << procNames[i];
    EXPECT_EQ(saved.mParamValues.count("PARAM_TO_IGNORE"), 0u);
    EXPECT_EQ(saved.mId.mType, "Electric 88");
    EXPECT_EQ(saved.mId.mInstrumentId, 9);
    EXPECT_TRUE(saved.mTextValues.empty());
}

// Only A and F qualify. B differs in case, C has a further extension, D lies one folder too deep
// and E sits beside the bank folders instead of inside one. All six hold the same valid content,
// so the location and name alone decide.
TEST(ChunkFileScan, ListsOnlyExactExtensionsInBankFolders)
{
    const ConverterRoots roots;
    const Bytes file = FeldonFile(FeldonValues::Example());
    WriteFile(roots.OldPreset("Feldon V", "Keys", "A.felp"), file);
    WriteFile(roots.OldPreset("Feldon V", "Keys", "B.FELP"), file);
    WriteFile(roots.OldPreset("Feldon V", "Keys", "C.felp.bak"), file);
    WriteFile(roots.OldPreset("Feldon V", "Keys/Deeper", "D.felp"), file);
    WriteFile(roots.OldPreset("Feldon V", "", "E.felp"), file);
    WriteFile(roots.OldPreset("Feldon V", "Other", "F.felp"), file);

    FeldiConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    EXPECT_TRUE(converter.GetPresets().empty()) << "the new product is not installed";

    roots.InstallNewProduct("Feldi V2");
    converter.Scan();
    std::vector<std::string> names;
    for (const ConvertedPreset& record : converter.GetPresets())
        names.push_back(record.mBank + "/" + record.mName);
    EXPECT_EQ(names, (std::vector<std::string>{"Keys/A", "Other/F"}));

    // InstallNewProduct is called again just for the path it returns. With the folder gone after
    // the scan, Convert has to leave the listed records as they are instead of marking them
    // failed.
    fs::remove_all(fs::path(roots.InstallNewProduct("Feldi V2")));
    converter.Convert();
    for (const ConvertedPreset& record : converter.GetPresets())
        EXPECT_EQ(record.mStatus, kStatusNotConverted);
}

// The record keeps the names found on disk, while the saved folder and file drop the characters
// outside the set: Pads+ becomes Pads and Bräss becomes Brss. That change is reported as
// kStatusModified instead of kStatusConverted. The temporary folder is checked after both steps
// because each one reads the file.
TEST(ChunkFileScan, NamesOutsideTheCharacterSetAreReadThroughAPrivateCopy)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Varn V2");
    const std::string path = roots.OldPreset("Varnet V", "Pads+", "Bräss.vrnp");
    WriteFile(path, VarnetFile(VarnetValues::Example(), "CRYP"));

    const OutputCapture output;
    VarnetConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 1u) << output.Log() << output.Stdout();
    EXPECT_EQ(converter.GetPresets()[0].mName, "Bräss");
    EXPECT_EQ(converter.GetPresets()[0].mBank, "Pads+");
    EXPECT_TRUE(fs::is_empty(roots.TempFolder())) << "the copy is removed after the scan";

    converter.Convert();
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusModified) << output.Log();
    const PresetData saved = ReadSaved(roots.SavedPreset("Varn V2", "Pads", "Brss"));
    EXPECT_EQ(saved.mId.mSoundDesigner, "Pads");
    EXPECT_EQ(saved.mParamValues.size(), 155u + 55u);
    EXPECT_TRUE(fs::is_empty(roots.TempFolder())) << "the copy is removed after the conversion";
}

// Three files take three paths: A is complete, B is a valid container without PRUI, and C is no
// container at all. B is still listed, C only leaves a log line. The expected type of B depends on
// A being read before it, so renaming the files can change the result.
TEST(ChunkFileScan, FileWithoutPruiIsListedWithTheTemplatesType)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Feldi V2");
    const FeldonValues values = FeldonValues::Example();
    WriteFile(roots.OldPreset("Feldon V", "Keys", "A.felp"), FeldonFile(values));
    const Bytes preset = Container("LIST", "PLAI", {Leaf("VSTP", FeldonVstp(values))});
    WriteFile(roots.OldPreset("Feldon V", "Keys", "B.felp"), Container("RIFF", "PRST", {preset}));
    WriteFile(roots.OldPreset("Feldon V", "Keys", "C.felp"), Text("not a riff file at all"));

    const OutputCapture output;
    FeldiConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 2u);
    EXPECT_EQ(converter.GetPresets()[1].mName, "B");
    EXPECT_EQ(converter.GetPresets()[1].mType, "Electric") << "left from the file read before";
    EXPECT_NE(output.Stdout().find("Error: Unable to find the subchunk\n"), std::string::npos);
    EXPECT_NE(output.Log().find("Error: Unable to load : " + roots.OldPreset("Feldon V", "Keys", "C.felp") + " - "),
              std::string::npos)
        << output.Log();
}

// One out-of-range value and what must come of it. A chunkType of 0 picks the vst numbers and any
// other value the processor numbers; index counts within that vector, not within the parameter
// names.
struct ValueCase
{
    const char* name;
    bool varnet;
    int chunkType;
    size_t index;
    float value;
    int status;
    const char* missing; // parameter left out of the saved preset
};

TEST(ChunkFileConvert, OutOfRangeValuesFailOrAreLeftOutAsEachChunkSays)
{
    // Both converters refuse a bad VSTP value, but PROC differs: Varnet leaves the parameter out
    // and converts the rest, while Feldon fails the preset unless the entry is an ignored one. In
    // 58 - 6, 58 is the position among the PROC names and 6 the number of blocks before it that
    // the number vector does not hold, giving index 52.
    const std::vector<ValueCase> cases = {
        {"Varnet VSTP 1.5", true, 0, 1, 1.5f, kStatusFailed, nullptr},
        {"Varnet PROC 1.5", true, 2, 58 - 6, 1.5f, kStatusConverted, "Mono/Poly"},
        {"Feldon ignored PROC 7", false, 2, 0, 7.0f, kStatusConverted, nullptr},
        {"Feldon Variation 7", false, 2, 2, 7.0f, kStatusFailed, nullptr},
        {"Feldon VSTP -0.1", false, 0, 5, -0.1f, kStatusFailed, nullptr},
    };
    for (const ValueCase& c : cases)
    {
        const ConverterRoots roots;
        const OutputCapture output;
        const std::string product = c.varnet ? "Varn V2" : "Feldi V2";
        roots.InstallNewProduct(product);
        std::string path;
        if (c.varnet)
        {
            VarnetValues values = VarnetValues::Example();
            (c.chunkType == 0 ? values.vst : values.processor)[c.index] = c.value;
            path = roots.OldPreset("Varnet V", "Bank", "P.vrnp");
            WriteFile(path, VarnetFile(values));
        }
        else
        {
            FeldonValues values = FeldonValues::Example();
            (c.chunkType == 0 ? values.vst : values.processor)[c.index] = c.value;
            path = roots.OldPreset("Feldon V", "Bank", "P.felp");
            WriteFile(path, FeldonFile(values));
        }
        VarnetConverter varnet(roots.Source(), roots.Destination());
        FeldiConverter feldon(roots.Source(), roots.Destination());
        // The cast gives both branches a common base type, so the reference binds to the chosen
        // converter itself and not to a copy. The other converter is built but not run.
        IWLV1Converter& converter = c.varnet ? static_cast<IWLV1Converter&>(varnet) : feldon;
        converter.Scan();
        ASSERT_EQ(converter.GetPresets().size(), 1u) << c.name;
        converter.Convert();
        EXPECT_EQ(converter.GetPresets()[0].mStatus, c.status) << c.name;
        const std::string saved = roots.SavedPreset(product, "Bank", "P");
        // A failed record must leave no file behind, and the log has to name both the source path
        // and the refused value.
        if (c.status == kStatusFailed)
        {
            EXPECT_FALSE(fs::exists(saved)) << c.name;
            EXPECT_NE(output.Log().find("Something went wrong while converting " + path + " : Trying to set value "),
                      std::string::npos)
                << c.name << output.Log();
        }
        else if (c.missing != nullptr)
        {
            EXPECT_EQ(ReadSaved(saved).mParamValues.count(c.missing), 0u) << c.name;
        }
    }
}

// Too little data is not a failure: values that fit completely are converted and the rest are left
// out. The VSTP payload is cut to 4 + 40 + 2 = 46 bytes, which gives 10 numbers. PROC is cut to 4
// + 144 + 100 = 248 bytes, which gives 36 numbers and no block, so 46 parameters are saved.
TEST(ChunkFileConvert, ShortPayloadsAreNeverReadPastTheirEnd)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Varn V2");
    const VarnetValues values = VarnetValues::Example();
    Bytes vstp = VarnetVstp(values);
    vstp.resize(4 + 10 * 4 + 2); // ten numbers and half of the eleventh
    Bytes proc = VarnetProc(values);
    proc.resize(4 + 36 * 4 + 100); // the first 512-byte block does not fit
    const std::string path = roots.OldPreset("Varnet V", "Bank", "Short.vrnp");
    WriteFile(path, PresetFile(VarnetPrui(values), vstp, proc, "ZIPP"));

    const OutputCapture output;
    VarnetConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    converter.Convert();
    ASSERT_EQ(converter.GetPresets().size(), 1u);
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusConverted);
    const PresetData saved = ReadSaved(roots.SavedPreset("Varn V2", "Bank", "Short"));
    EXPECT_EQ(saved.mParamValues.size(), 10u + 36u);
    EXPECT_EQ(saved.mParamValues.count("VCO1 PW"), 1u);
    EXPECT_EQ(saved.mParamValues.count("Kbd Follow param max 6"), 1u);
    EXPECT_EQ(saved.mTextValues.count("Kbd Follow values 1"), 0u);
    EXPECT_NE(output.Log().find("Sub-chunk VSTP holds fewer than its 155 values"), std::string::npos) << output.Log();
}

TEST(ChunkFileConvert, DamagedFilesFailTheirRecordWithALogLineAndNoOutput)
{
    const Bytes valid = FeldonFile(FeldonValues::Example());
    // Pairs of a label for failure messages and the complete content of a damaged file.
    std::vector<std::pair<std::string, Bytes>> mutations;
    // The cuts move through the layout: nothing, inside the root's id, inside its size, right
    // after the form at 12, and inside the PRUI payload, which begins at 20. The last one drops a
    // single byte.
    for (size_t cut :
         {size_t(0), size_t(3), size_t(7), size_t(12), size_t(40), size_t(100), valid.size() / 2, valid.size() - 1})
        mutations.emplace_back("truncated to " + std::to_string(cut), Bytes(valid.begin(), valid.begin() + cut));
    // Offset 4 is the root's size field. The new size is still positive as a signed 32-bit number,
    // so a sign check alone would not catch it.
    Bytes oversizedRoot = valid;
    std::memcpy(oversizedRoot.data() + 4, Int32(0x7FFFFFF0).data(), 4);
    mutations.emplace_back("root size far beyond the file", oversizedRoot);
    Bytes oversizedLeaf = valid;
    std::memcpy(oversizedLeaf.data() + 16, Int32(0x7FFFFFF0).data(), 4); // PRUI's size
    mutations.emplace_back("sub-chunk size far beyond the file", oversizedLeaf);
    Bytes negativeLeaf = valid;
    std::memcpy(negativeLeaf.data() + 16, Int32(-8).data(), 4);
    mutations.emplace_back("negative sub-chunk size", negativeLeaf);
    Bytes wrongMagic = valid;
    std::memcpy(wrongMagic.data(), "RIFX", 4);
    mutations.emplace_back("wrong magic", wrongMagic);
    Bytes listRoot = valid;
    std::memcpy(listRoot.data(), "LIST", 4);
    mutations.emplace_back("root is a LIST", listRoot);
    // The fixed seed makes every run use the same bytes, since the standard defines the output of
    // mt19937. The cast keeps the low eight bits of each number.
    std::mt19937 random(20261215);
    for (int i = 0; i < 4; ++i)
    {
        Bytes noise(valid.size());
        for (std::uint8_t& byte : noise)
            byte = static_cast<std::uint8_t>(random());
        mutations.emplace_back("random bytes " + std::to_string(i), noise);
    }
    const Bytes zipped = PresetFile(FeldonPrui(FeldonValues::Example()), FeldonVstp(FeldonValues::Example()),
                                    FeldonProc(FeldonValues::Example()), "ZIPP");
    mutations.emplace_back("packed content cut", Bytes(zipped.begin(), zipped.end() - 30));
    // XOR with a non-zero constant changes each of these 40 bytes, while the file keeps its
    // length. This separates damaged packed data from the shortened case before it.
    Bytes badZlib = zipped;
    for (size_t i = zipped.size() - 60; i < zipped.size() - 20; ++i)
        badZlib[i] ^= 0x5A;
    mutations.emplace_back("packed content damaged", badZlib);

    for (const auto& [name, bytes] : mutations)
    {
        const ConverterRoots roots;
        roots.InstallNewProduct("Feldi V2");
        const std::string path = roots.OldPreset("Feldon V", "Keys", "P.felp");
        // The scan must see a valid file, because unreadable content would not be listed and there
        // would be no record to fail. The damage is written afterwards, between Scan and Convert.
        WriteFile(path, valid);
        FeldiConverter converter(roots.Source(), roots.Destination());
        converter.Scan();
        ASSERT_EQ(converter.GetPresets().size(), 1u);
        WriteFile(path, bytes);

        // Capturing starts after the scan, so the log line that is looked for must come from the
        // conversion.
        const OutputCapture output;
        converter.Convert();
        EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusFailed) << name;
        EXPECT_TRUE(roots.SavedFiles().empty()) << name;
        EXPECT_NE(output.Log().find("Something went wrong while converting " + path + " : "), std::string::npos)
            << name << ": " << output.Log();
    }
}

// Uses plain content so that the changed bytes land directly in headers and numbers. A round may
// hit harmless bytes or write back the same value, so success and failure are both accepted; what
// is ruled out is a failed record with a file, or a successful one without a loadable preset.
TEST(ChunkFileConvert, RandomByteFlipsNeverLeaveAPartialPreset)
{
    const Bytes valid = VarnetFile(VarnetValues::Example(), "PLAI");
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round)
    {
        Bytes bytes = valid;
        for (int flip = 0; flip < 6; ++flip)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        const ConverterRoots roots;
        roots.InstallNewProduct("Varn V2");
        const std::string path = roots.OldPreset("Varnet V", "Bank", "P.vrnp");
        WriteFile(path, valid);
        VarnetConverter converter(roots.Source(), roots.Destination());
        converter.Scan();
        WriteFile(path, bytes);
        const OutputCapture output;
        converter.Convert();
        // The seed is fixed, so a round number in a failure message identifies the same bytes on
        // the next run.
        const int status = converter.GetPresets()[0].mStatus;
        const std::vector<std::string> saved = roots.SavedFiles();
        if (status == kStatusFailed)
            EXPECT_TRUE(saved.empty()) << round;
        else
        {
            ASSERT_EQ(saved.size(), 1u) << round;
            PresetData data;
            EXPECT_TRUE(JuceQuindelLib::LoadPresetFromFile(saved[0], data, false)) << round;
        }
    }
}

// A is unticked and B is deleted between Scan and Convert. Both stay not converted, so a vanished
// file is skipped and not counted as failed, and neither stops C from being converted.
TEST(ChunkFileConvert, UnselectedAndVanishedFilesAreNotConverted)
{
    const ConverterRoots roots;
    roots.InstallNewProduct("Feldi V2");
    const Bytes file = FeldonFile(FeldonValues::Example());
    for (const char* name : {"A.felp", "B.felp", "C.felp"})
        WriteFile(roots.OldPreset("Feldon V", "Keys", name), file);
    FeldiConverter converter(roots.Source(), roots.Destination());
    converter.Scan();
    ASSERT_EQ(converter.GetPresets().size(), 3u);
    converter.GetPresets()[0].mSelected = false;
    fs::remove(roots.OldPreset("Feldon V", "Keys", "B.felp"));
    converter.Convert();
    EXPECT_EQ(converter.GetPresets()[0].mStatus, kStatusNotConverted);
    EXPECT_EQ(converter.GetPresets()[1].mStatus, kStatusNotConverted);
    EXPECT_EQ(converter.GetPresets()[2].mStatus, kStatusConverted);
    EXPECT_EQ(roots.SavedFiles(), (std::vector<std::string>{roots.SavedPreset("Feldi V2", "Keys", "C")}));
}
