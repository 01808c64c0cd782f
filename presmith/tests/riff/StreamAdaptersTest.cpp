/*
 * Runs the stream adapters against in-memory bytes and temporary files, and compares result codes,
 * byte counts and positions with fixed expectations. The adapters go both ways: some present a
 * JUCE stream or file as an IBStream, others present an IBStream as a JUCE stream, and the packed
 * streams sit on top of another IBStream. ReadAll drains a stream from wherever it stands, so a
 * preceding seek decides what it returns. TrackedInput raises a flag when it dies, which tells an
 * owned JUCE stream from a borrowed one. Packed output has a fixed order: it is handed back to the
 * factory first, and after that its target can be unpacked or read.
 */
#include "Conversion/Riff/CryZipInputStream.h"
#include "Conversion/Riff/CryZipOutputStream.h"
#include "Conversion/Riff/IBInputStreamWrapper.h"
#include "Conversion/Riff/IBOutputStreamWrapper.h"
#include "Conversion/Riff/JucedFileInputStream.h"
#include "Conversion/Riff/JucedFileOutputStream.h"
#include "Conversion/Riff/VarnetGzipCryptStreamFactory.h"
#include "MemoryStream.h"
#include "RiffBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace RiffTest;
using namespace Quindel;
using Platform::kResultFalse;
using Platform::kResultOk;

namespace
{
// A JUCE memory stream that reports its destruction.
class TrackedInput : public juce::MemoryInputStream
{
public:
    // The final true makes the JUCE base keep its own copy of the bytes, so the vector may end
    // before the stream does.
    TrackedInput(const Bytes& bytes, bool& destroyed)
        : juce::MemoryInputStream(bytes.data(), bytes.size(), true), mDestroyed(destroyed)
    {
    }
    ~TrackedInput() override { mDestroyed = true; }

private:
    // Written by the destructor, so the flag must be declared before the stream and outlive it.
    bool& mDestroyed;
};

// Reads from the current position without rewinding and ignores result codes: a count of zero is
// what ends the loop. A stream under test must therefore set the count on each call, or the
// previous block would be appended again.
Bytes ReadAll(Platform::IBStream& stream)
{
    Bytes all;
    // Seven does not divide the test data evenly: ten bytes arrive as 7, then 3, then 0, so a
    // partly filled block is covered too.
    std::uint8_t block[7];
    std::int32_t count = 0;
    do
    {
        stream.read(block, sizeof block, &count);
        all.insert(all.end(), block, block + count);
    } while (count > 0);
    return all;
}

const Bytes kTenBytes = Text("0123456789");
} // namespace

TEST(StreamAdapters, ReferenceCountDestroysAtZeroAndInterfacesAreQueried)
{
    bool destroyed = false;
    // Created with new because the last release deletes it. The count starts at 1, addRef makes it
    // 2 and the two successful queries make it 4.
    auto* stream = new JucedInputStream(std::make_unique<TrackedInput>(kTenBytes, destroyed));
    EXPECT_EQ(stream->addRef(), 2u);
    void* object = nullptr;
    EXPECT_EQ(stream->queryInterface(Platform::IBStream::iid, &object), kResultOk);
    EXPECT_EQ(object, static_cast<Platform::IBStream*>(stream));
    EXPECT_EQ(stream->queryInterface(Platform::FUnknown::iid, &object), kResultOk);
    const Platform::TUID other = {1, 2, 3};
    // A failed query clears the pointer and takes no reference, which is why the first release
    // below goes from 4 to 3.
    EXPECT_EQ(stream->queryInterface(other, &object), Platform::kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(stream->release(), 3u);
    EXPECT_EQ(stream->release(), 2u);
    EXPECT_EQ(stream->release(), 1u);
    EXPECT_FALSE(destroyed);
    // This release deletes the adapter and the JUCE stream it owns, so the pointer must not be
    // used afterwards.
    EXPECT_EQ(stream->release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(StreamAdapters, JucedInputStreamSeeksTellsAndReads)
{
    bool destroyed = false;
    TrackedInput borrowed(kTenBytes, destroyed);
    // Leaves the stream in the middle, so that the rewind done by the adapter's constructor can be
    // seen.
    borrowed.setPosition(5);
    {
        // Built from a reference, the adapter does not own the stream. The inner block ends the
        // adapter before the flag is checked.
        JucedInputStream stream(borrowed);
        std::int64_t position = -1;
        EXPECT_EQ(stream.tell(&position), kResultOk);
        EXPECT_EQ(position, 0) << "construction rewinds";
        EXPECT_EQ(stream.tell(nullptr), kResultFalse);

        // Four back from the end of ten bytes is 6, and one step on from there is 7.
        EXPECT_EQ(stream.seek(-4, Platform::IBStream::kIBSeekEnd, &position), kResultOk);
        EXPECT_EQ(position, 6);
        EXPECT_EQ(stream.seek(1, Platform::IBStream::kIBSeekCur, nullptr), kResultOk);
        stream.tell(&position);
        EXPECT_EQ(position, 7);
        // An unknown seek mode is refused and must not move the stream: the read below still
        // begins at 7.
        EXPECT_EQ(stream.seek(0, 3, nullptr), kResultFalse);

        std::uint8_t buffer[8] = {};
        std::int32_t count = -1;
        // Eight bytes are asked for and three are left. A short read is still a success, and the
        // count alone tells how much arrived.
        EXPECT_EQ(stream.read(buffer, 8, &count), kResultOk);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "789");
        EXPECT_EQ(stream.write(buffer, 1, &count), kResultFalse);
    }
    EXPECT_FALSE(destroyed) << "a borrowed stream stays alive";
}

TEST(StreamAdapters, FileStreamsReplaceAndReadFiles)
{
    const Testing::TempFolder temp;
    const juce::File folder(juce::String(temp.Path()));
    const juce::File file = folder.getChildFile("sub").getChildFile("out.bin");
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText("old content that is longer"));
    {
        // The old text has 26 characters, so leftovers would show behind the ten new bytes if the
        // file were not emptied. The block closes the stream before the file is read back.
        JucedFileOutputStream out(file);
        std::int32_t written = 0;
        EXPECT_EQ(out.write(const_cast<std::uint8_t*>(kTenBytes.data()), 10, &written), kResultOk);
        EXPECT_EQ(written, 10);
        // Goes from 10 back to 8, so that "xy" later replaces "89". The refused seek from the end
        // in between must leave the position at 8.
        EXPECT_EQ(out.seek(-2, Platform::IBStream::kIBSeekCur, nullptr), kResultOk);
        EXPECT_EQ(out.seek(0, Platform::IBStream::kIBSeekEnd, nullptr), kResultFalse);
        EXPECT_EQ(out.read(nullptr, 0, nullptr), kResultFalse);
        EXPECT_EQ(out.write(const_cast<char*>("xy"), 2, nullptr), kResultOk);
    }
    JucedFileInputStream in(file);
    EXPECT_EQ(ReadAll(in), Text("01234567xy"));

    JucedFileInputStream missing(folder.getChildFile("none"));
    EXPECT_TRUE(ReadAll(missing).empty());

    const juce::File blocked = folder.getChildFile("plainfile");
    ASSERT_TRUE(blocked.replaceWithText("x"));
    // The parent is a plain file, so nothing can be created below it, whatever rights the user
    // running the tests has.
    JucedFileOutputStream unopenable(blocked.getChildFile("cannot"));
    std::int32_t written = -1;
    EXPECT_EQ(unopenable.write(const_cast<char*>("ab"), 2, &written), kResultFalse);
    EXPECT_EQ(written, 0) << "a refused write counts no bytes";
}

// A small file is read whole at once, a large one through a buffer: both
// give every byte and can seek; a folder gives none.
TEST(StreamAdapters, FileInputStreamsGiveEveryByteOfSmallAndLargeFiles)
{
    const Testing::TempFolder temp;
    const juce::File folder(juce::String(temp.Path()));
    for (const std::size_t size : {std::size_t{0}, std::size_t{3313}, std::size_t{(1 << 20) + 17}})
    {
        Bytes bytes(size);
        // The i * 7 part alone repeats every 256 bytes. Adding i / 251 shifts it, so byte 0 is 0
        // but byte 256 is 1, and a block delivered twice or from the wrong offset is noticed.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const juce::File file = folder.getChildFile("f" + juce::String(static_cast<juce::int64>(size)));
        ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        JucedFileInputStream in(file);
        EXPECT_EQ(ReadAll(in), bytes) << size;
        // The empty file has no last two bytes to seek to.
        if (size < 2)
            continue;
        // The stream has just been read to its end, so this also shows that it can go back. For
        // 3313 bytes the target is 3311.
        EXPECT_EQ(in.seek(static_cast<std::int64_t>(size) - 2, Platform::IBStream::kIBSeekSet, nullptr), kResultOk);
        EXPECT_EQ(ReadAll(in), Bytes(bytes.end() - 2, bytes.end())) << size;
    }
    JucedFileInputStream folderStream(folder);
    EXPECT_TRUE(ReadAll(folderStream).empty());
}

TEST(StreamAdapters, InputWrapperAnswersExhaustedWithoutMoving)
{
    MemoryStream source(Text("ab"));
    IBInputStreamWrapper wrapper(source);
    // JUCE uses -1 for a length that is not known.
    EXPECT_EQ(wrapper.getTotalLength(), -1);
    EXPECT_FALSE(wrapper.isExhausted());
    // Asking for exhaustion must not use up a byte: the position is still 0 and both bytes can
    // still be read.
    EXPECT_EQ(wrapper.getPosition(), 0);
    char buffer[2] = {};
    EXPECT_EQ(wrapper.read(buffer, 2), 2);
    EXPECT_TRUE(wrapper.isExhausted());
    EXPECT_EQ(wrapper.getPosition(), 2);
    EXPECT_TRUE(wrapper.setPosition(1));
    EXPECT_EQ(wrapper.read(buffer, 2), 1);
}

TEST(StreamAdapters, OutputWrapperReportsShortWrites)
{
    MemoryStream target;
    // The limit spans calls: "ab" uses two of the three bytes and "cd" can store just its "c". The
    // wrapper reports that write as failed, yet its position counts the stored byte and becomes 3.
    target.LimitWrites(3);
    IBOutputStreamWrapper wrapper(target);
    EXPECT_TRUE(wrapper.write("ab", 2));
    EXPECT_FALSE(wrapper.write("cd", 2));
    EXPECT_EQ(wrapper.getPosition(), 3);
}

TEST(StreamAdapters, UncompressedPackedStreamPassesBytesThrough)
{
    MemoryStream source(kTenBytes);
    CryZipInputStream stream(source, false, true);
    EXPECT_EQ(stream.seek(2, Platform::IBStream::kIBSeekSet, nullptr), kResultOk);
    EXPECT_EQ(ReadAll(stream), Text("23456789"));
    EXPECT_EQ(stream.tell(nullptr), kResultFalse);
}

TEST(StreamAdapters, CompressedStreamIsCompleteOnlyOnceDestroyed)
{
    Bytes data;
    for (int i = 0; i < 5000; ++i)
        data.push_back(static_cast<std::uint8_t>((i * 7919) % 251));
    MemoryStream target;
    auto out = VarnetGzipCryptStreamFactory::GetInstance().CreateOutputStream(target, true, false);
    std::int32_t written = 0;
    EXPECT_EQ(out->write(data.data(), static_cast<std::int32_t>(data.size()), &written), kResultOk);
    EXPECT_EQ(written, 5000);
    Bytes unpacked;
    // Unpacking fails although the write reported all 5000 bytes, because the end of the
    // compressed data is written when the stream is destroyed. The target must outlive the stream
    // for that reason.
    EXPECT_FALSE(Unzlib(target.Bytes(), unpacked));
    VarnetGzipCryptStreamFactory::GetInstance().DestroyOutputStream(std::move(out));
    ASSERT_TRUE(Unzlib(target.Bytes(), unpacked));
    EXPECT_EQ(unpacked, data);

    MemoryStream source(target.Bytes());
    auto in = VarnetGzipCryptStreamFactory::GetInstance().CreateInputStream(source, true, false);
    EXPECT_EQ(ReadAll(*in), data);
    std::int64_t position = 0;
    EXPECT_EQ(in->tell(&position), kResultOk);
    EXPECT_EQ(position, 5000) << "positions count decompressed bytes";
    VarnetGzipCryptStreamFactory::GetInstance().DestroyInputStream(std::move(in));
}

// The packed streams are handed out as owners of their own classes, so a
// stream of another kind cannot be handed back to the factory at all.
TEST(StreamAdapters, FactoryDestroysOnlyItsOwnStreams)
{
    using Factory = VarnetGzipCryptStreamFactory;
    // Tests at compile time whether such a call would be accepted. An invalid call yields false
    // here instead of breaking the build.
    static_assert(
        !std::is_invocable_v<decltype(&Factory::DestroyInputStream), Factory&, std::unique_ptr<JucedInputStream>>);
    static_assert(
        !std::is_invocable_v<decltype(&Factory::DestroyOutputStream), Factory&, std::unique_ptr<JucedInputStream>>);
    static_assert(
        !std::is_invocable_v<decltype(&Factory::DestroyOutputStream), Factory&, std::unique_ptr<CryZipInputStream>>);

    // A stream of the factory's own ends at the hand-back whatever its count
    // (the sanitizer build would report it otherwise).
    MemoryStream source(kTenBytes);
    auto in = Factory::GetInstance().CreateInputStream(source, false, false);
    EXPECT_EQ(in->addRef(), 2u);
    Factory::GetInstance().DestroyInputStream(std::move(in));
    // A null pointer proves that the factory took ownership out of the variable.
    EXPECT_EQ(in, nullptr);

    bool destroyed = false;
    {
        JucedInputStream other(std::make_unique<TrackedInput>(kTenBytes, destroyed));
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed) << "an owned JUCE stream ends with its adapter";
}
