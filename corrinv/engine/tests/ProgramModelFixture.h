#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"

namespace corrinv::test
{

class ByteInputStream : public PresetInputStream
{
public:
    explicit ByteInputStream(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}
    int ReadShort(int16_t& value) override
    {
        // With a single byte left this fails without moving on, so IsExhausted still reports false
        // afterwards.
        if (mBytes.size() - mPosition < 2)
            return -2;
        value = static_cast<int16_t>(mBytes[mPosition] | (mBytes[mPosition + 1] << 8));
        mPosition += 2;
        return 0;
    }
    bool IsExhausted() const override { return mPosition >= mBytes.size(); }
    int Read(void* data, int n) override
    {
        // A failed read leaves the caller's data untouched but uses up the rest of the stream,
        // unlike ReadShort. A negative count is treated as such a failure.
        if (n < 0 || mBytes.size() - mPosition < static_cast<size_t>(n))
        {
            mPosition = mBytes.size();
            return -1;
        }
        std::memcpy(data, mBytes.data() + mPosition, static_cast<size_t>(n));
        mPosition += static_cast<size_t>(n);
        return 0;
    }
    void Skip(int n) override
    {
        // On a negative count this fails the test and returns from Skip, leaving the position
        // where it was.
        ASSERT_GE(n, 0);
        mPosition = std::min(mBytes.size(), mPosition + static_cast<size_t>(n));
    }

private:
    std::vector<uint8_t> mBytes;
    // Never goes past mBytes.size(): reads check the remainder first and Skip stops at the end.
    // The unsigned subtractions above depend on this, as they would otherwise wrap to a huge
    // remainder.
    size_t mPosition = 0;
};

class ByteOutputStream : public PresetOutputStream
{
public:
    int WriteShort(int16_t value) override
    {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        // For example, -2 is 0xFFFE and is written as 0xFE, 0xFF.
        bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF));
        return 0;
    }
    int Write(const void* data, int n) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return 0;
    }
    std::vector<uint8_t> bytes;
};

// Little-endian bytes of a word sequence.
inline std::vector<uint8_t> Bytes(const std::vector<int>& words)
{
    std::vector<uint8_t> bytes;
    for (int w : words)
    {
        // Only the low 16 bits of each int are kept, so negative words may be given directly: -1
        // becomes 0xFF, 0xFF.
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
    return bytes;
}

// The instrument model that records every command it posts, and passes it on when it has a kernel.
class RecordingModel : public CorrinKernelProgram
{
public:
    explicit RecordingModel(SoftwareKernel* kernel = nullptr) : CorrinKernelProgram(kernel) {}
    void Post(const KernelMessage& message) override
    {
        // The words are copied before the message is passed on, so the record stays valid after
        // the message is gone and exists even when the model has no kernel.
        posted.emplace_back(message.words, message.words + message.wordCount);
        CorrinKernelProgram::Post(message);
    }
    std::vector<int> Opcodes() const
    {
        std::vector<int> codes;
        for (const auto& m : posted)
            codes.push_back(m.empty() ? -1 : m[0]);
        return codes;
    }
    std::vector<std::vector<uint16_t>> posted;
};

class FakeNotifier : public Quindel::NKSHostNotifier
{
public:
    bool SetKeyColour(int key, int colour) override
    {
        colours.push_back({key, colour});
        return true;
    }
    bool SendByte(int value) override
    {
        sentBytes.push_back(value);
        return true;
    }
    bool SendToHost(int opcode, const void* data, int size) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        // The payload is copied, so tests can look at it after the caller's buffer has gone. Like
        // the other two methods this reports success each time.
        messages.push_back({opcode, std::vector<uint8_t>(p, p + size)});
        return true;
    }
    struct Colour
    {
        int key, colour;
    };
    struct Message
    {
        int opcode;
        std::vector<uint8_t> payload;
    };
    std::vector<Colour> colours;
    std::vector<int> sentBytes;
    std::vector<Message> messages;
};

inline std::vector<uint8_t> Written(SoftwareKernelProgram& model, int prog)
{
    ByteOutputStream out;
    // This check is not fatal, so after a failed write the caller still gets the bytes written up
    // to then.
    EXPECT_EQ(model.WriteProgram(prog, out), 0);
    return out.bytes;
}

} // namespace corrinv::test
