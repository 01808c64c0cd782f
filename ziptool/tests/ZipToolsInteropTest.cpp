/*
 * Exchanges archives with outside zip programs in both directions. Some tests save a ZipFile and
 * have unzip or Python read it; the others have zip or Python write an archive and load it as a
 * ZipFile. Each test works in its own TempFolder and runs the program through the shell with
 * quoted paths, checking the exit code along with the output or before loading the result. CRCs
 * are compared with zlib's, so the expected values do not come from ZipFile itself.
 */
#include "ZipTestSupport.h"

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/ShellCommand.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;
using Quindel::Testing::CommandResult;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::ReadFile;
using Quindel::Testing::RunShellCommand;
using Quindel::Testing::ShellQuoted;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

namespace
{
// A failed ASSERT here returns only from this helper, so the calling test records the failure and
// carries on with the file as it is.
void SaveTo(const ZipFile& archive, const std::string& path)
{
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    ZipFile::Save(output, archive);
    ASSERT_TRUE(output.good()) << path;
}

// Callers first assert that the program writing the file exited with 0, because the open is not
// checked here.
ZipFile LoadFrom(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return ZipFile(input);
}

// Fifty files: empty, text and binary, some under UTF-8 and odd-byte names.
std::vector<HandFile> FiftyFiles()
{
    std::vector<HandFile> files;
    for (int i = 0; i < 50; ++i)
    {
        // The remainder by 3 picks the kind: 0 stays empty, 1 is text, 2 is binary. Since 31 is
        // odd, each block of 256 binary bytes holds every byte value once; file 2 has 768 bytes
        // and starts 02 21.
        std::string data;
        if (i % 3 == 1)
            data = "22 serialization::archive 17 preset " + std::to_string(i);
        else if (i % 3 == 2)
            for (int byte = 0; byte < 256 * (i % 7 + 1); ++byte)
                data += static_cast<char>((byte * 31 + i) & 0xFF);
        // The index in the name keeps all fifty names distinct, as in "Bank 1/Preset_5", while the
        // folders repeat.
        std::string name = "Bank " + std::to_string(i % 4) + "/Preset_" + std::to_string(i);
        // Files 9, 19, 29, 39 and 49 get UTF-8 names, which no longer start with "Bank ".
        if (i % 10 == 9)
            name = "B\xC3\xA4nk/\xE2\x99\xAB" + std::to_string(i);
        files.emplace_back(name, data);
    }
    return files;
}

// Inflates a raw deflate stream.
std::string Inflated(const std::string& raw, std::size_t size)
{
    // The size must be the exact uncompressed one. If it is too small, inflate cannot reach the
    // end of the stream; if it is too large, zero bytes are left at the tail.
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits tell zlib to expect no zlib header or checksum, which is how zip
    // entries hold deflate data; 15 allows the largest window, 32 KiB.
    EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
    // The cast only satisfies the type of next_in; inflate reads the input and does not write to
    // it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    inflateEnd(&stream);
    return out;
}
} // namespace

TEST(ZipToolsInterop, UnzipTestsAndExtractsOurArchive)
{
    TempFolder folder;
    const std::vector<HandFile> files = FiftyFiles();
    const std::string pack = folder / "pack.zip";
    SaveTo(Added(files), pack);

    // With -t unzip unpacks each entry in memory and checks its CRC without writing files.
    const CommandResult tested = RunShellCommand(std::string(QUINDEL_UNZIP_PROGRAM) + " -t " + ShellQuoted(pack));
    EXPECT_EQ(tested.mExitCode, 0) << tested.mOutput;
    EXPECT_NE(tested.mOutput.find("No errors detected in compressed data of"), std::string::npos) << tested.mOutput;

    // Info-ZIP reads names without the UTF-8 flag in code page 437, so only
    // the plain names are compared on disk.
    const std::string out = folder.Folder("out");
    const CommandResult extracted =
        RunShellCommand(std::string(QUINDEL_UNZIP_PROGRAM) + " -q " + ShellQuoted(pack) + " -d " + ShellQuoted(out));
    ASSERT_EQ(extracted.mExitCode, 0) << extracted.mOutput;
    // rfind with position 0 is a prefix test. It passes 45 of the 50 files and skips the five with
    // UTF-8 names.
    for (const HandFile& file : files)
        if (file.mName.rfind("Bank ", 0) == 0)
        {
            ASSERT_TRUE(std::filesystem::is_regular_file(out + "/" + file.mName)) << file.mName;
            EXPECT_EQ(ReadFile(out + "/" + file.mName), file.mData) << file.mName;
        }
}

TEST(ZipToolsInterop, UnzipCallsOurEmptyArchiveEmpty)
{
    TempFolder folder;
    const std::string pack = folder / "empty.zip";
    SaveTo(ZipFile(), pack);
    const CommandResult tested = RunShellCommand(std::string(QUINDEL_UNZIP_PROGRAM) + " -t " + ShellQuoted(pack));
    // Info-ZIP exits with 1 for a warning, not an error, and the message below confirms that
    // emptiness is the cause.
    EXPECT_EQ(tested.mExitCode, 1) << tested.mOutput;
    EXPECT_NE(tested.mOutput.find("zipfile is empty"), std::string::npos) << tested.mOutput;
}

// Python's zipfile, a reader of its own: every CRC checks, and names (as raw
// bytes), sizes, CRCs and contents are ours.
TEST(ZipToolsInterop, PythonZipfileReadsOurArchive)
{
    TempFolder folder;
    const std::vector<HandFile> files = FiftyFiles();
    const std::string pack = folder / "pack.zip";
    SaveTo(Added(files), pack);
    const std::string script = folder / "list.py";
    // zipfile decodes a name without the UTF-8 flag as code page 437, so encoding it back gives
    // the raw bytes. A flagged name would be decoded as UTF-8 and then fail to encode or print
    // other bytes. testzip() returns None when no entry is bad.
    WriteFile(script, "import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "print('testzip', z.testzip())\n"
                      "for i in z.infolist():\n"
                      "    print(i.filename.encode('cp437').hex(), i.file_size, i.CRC, z.read(i).hex())\n");
    const CommandResult listed =
        RunShellCommand(std::string(QUINDEL_PYTHON_PROGRAM) + " " + ShellQuoted(script) + " " + ShellQuoted(pack));
    ASSERT_EQ(listed.mExitCode, 0) << listed.mOutput;

    std::ostringstream expected;
    expected << "testzip None\n";
    for (const HandFile& file : files)
    {
        // Separate streams keep the sticky std::hex away from the sizes and CRCs, which Python
        // prints in decimal. Reading through unsigned char keeps a byte such as 0xC3 from printing
        // as ffffffc3.
        std::ostringstream name;
        std::ostringstream data;
        for (const unsigned char c : file.mName)
            name << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c);
        for (const unsigned char c : file.mData)
            data << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c);
        expected << name.str() << " " << file.mData.size() << " " << ReferenceCrc32(file.mData) << " " << data.str()
                 << "\n";
    }
    // infolist() follows the central directory, so this also requires entries in the order they
    // were added. An empty file leaves a trailing space on both sides.
    EXPECT_EQ(listed.mOutput, expected.str());
}

// Info-ZIP's stored archives without extra attributes (-0 -X) read back
// exactly, folder entries included.
TEST(ZipToolsInterop, StoredArchiveOfZipReadsBack)
{
    TempFolder folder;
    // The explicit length of 7 is needed because the binary data starts with a zero byte, which
    // would otherwise end the string at once.
    const std::map<std::string, std::string> files = {
        {"Bank/Lead", "22 serialization::archive 17 lead"},
        {"Bank/Empty", ""},
        {"Other/Binary", std::string("\x00\x01\xFF\xFEzip", 7)},
    };
    for (const auto& [name, data] : files)
        WriteFile(folder / ("tree/" + name), data);
    const std::string pack = folder / "stored.zip";
    // Changing into the tree first makes the stored names relative, such as "Bank/Lead". The pack
    // path is used after the cd, so it has to be absolute.
    const CommandResult zipped = RunShellCommand("cd " + ShellQuoted(folder / "tree") + " && " + QUINDEL_ZIP_PROGRAM +
                                                 " -0 -X -q -r " + ShellQuoted(pack) + " Bank Other");
    ASSERT_EQ(zipped.mExitCode, 0) << zipped.mOutput;

    // -r adds an entry for each folder, named with a trailing slash and without data. Comparing
    // maps leaves the order in which zip walks the tree out of the test.
    std::map<std::string, std::string> expected = files;
    expected["Bank/"] = "";
    expected["Other/"] = "";
    const ZipFile read = LoadFrom(pack);
    EXPECT_EQ(read.GetFiles(), expected);
    for (const ZipFile::DirectoryEntry& entry : read.GetEntries())
        EXPECT_EQ(entry.mCrc32, ReferenceCrc32(read.GetFiles().at(entry.mFileName))) << entry.mFileName;
}

// Python's zipfile writing ZIP_STORED entries (names in UTF-8, one empty,
// one binary) reads back exactly.
TEST(ZipToolsInterop, StoredArchiveOfPythonReadsBack)
{
    TempFolder folder;
    const std::string pack = folder / "python.zip";
    const std::string script = folder / "write.py";
    WriteFile(script, "import sys, zipfile\n"
                      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
                      "    z.writestr('Bank/Lead', b'22 serialization::archive 17 lead')\n"
                      "    z.writestr('Bank/Empty', b'')\n"
                      "    z.writestr('B\\u00e4nk/\\u266b', bytes(range(256)))\n");
    const CommandResult written =
        RunShellCommand(std::string(QUINDEL_PYTHON_PROGRAM) + " " + ShellQuoted(script) + " " + ShellQuoted(pack));
    ASSERT_EQ(written.mExitCode, 0) << written.mOutput;

    std::string binary;
    for (int byte = 0; byte < 256; ++byte)
        binary += static_cast<char>(byte);
    const std::map<std::string, std::string> expected = {
        {"Bank/Lead", "22 serialization::archive 17 lead"},
        {"Bank/Empty", ""},
        {"B\xC3\xA4nk/\xE2\x99\xAB", binary},
    };
    const ZipFile read = LoadFrom(pack);
    EXPECT_EQ(read.GetFiles(), expected);
    // The map holds one item per name, so only the entry count would show a duplicate in the
    // directory.
    ASSERT_EQ(read.GetEntries().size(), 3u);
    for (const ZipFile::DirectoryEntry& entry : read.GetEntries())
    {
        EXPECT_EQ(entry.mCompressionMethod, 0) << entry.mFileName;
        EXPECT_EQ(entry.mCrc32, ReferenceCrc32(read.GetFiles().at(entry.mFileName))) << entry.mFileName;
    }
}

// A deflated entry is returned as its raw stored bytes, which inflate to the
// original.
TEST(ZipToolsInterop, DeflatedArchiveOfZipComesBackRaw)
{
    TempFolder folder;
    std::string text;
    // 200 repeats of 28 bytes make 5600 bytes, repetitive enough that zip chooses deflate over
    // storing.
    for (int i = 0; i < 200; ++i)
        text += "a line that compresses well\n";
    WriteFile(folder / "tree/Bank/Long", text);
    const std::string pack = folder / "deflated.zip";
    // Naming the one file without -r adds no folder entries, so exactly one entry is expected.
    const CommandResult zipped = RunShellCommand("cd " + ShellQuoted(folder / "tree") + " && " + QUINDEL_ZIP_PROGRAM +
                                                 " -X -q " + ShellQuoted(pack) + " Bank/Long");
    ASSERT_EQ(zipped.mExitCode, 0) << zipped.mOutput;

    const ZipFile read = LoadFrom(pack);
    ASSERT_EQ(read.GetEntries().size(), 1u);
    const ZipFile::DirectoryEntry& entry = read.GetEntries()[0];
    EXPECT_EQ(entry.mCompressionMethod, 8);
    const std::string& raw = read.GetFiles().at("Bank/Long");
    EXPECT_EQ(raw.size(), entry.mCompressedSize);
    EXPECT_LT(raw.size(), text.size());
    // Passing the directory's size checks it too: a wrong value makes either inflate or the
    // comparison fail.
    EXPECT_EQ(Inflated(raw, entry.mUncompressedSize), text);
}
