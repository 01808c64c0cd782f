/*
 * Serves reads and writes from one growing byte vector, so tests can load hand-made bytes and
 * inspect what was saved. Reads, writes and seeks share a single position, so a caller that writes
 * and then reads must seek back first. The failure switches are off at the start, stay on once
 * set, and affect only later calls.
 */
#pragma once

#include "platform/IBStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace RiffTest
{
using Quindel::Platform::IBStream;
using Quindel::Platform::tresult;

// An IBStream over a byte vector, written for the tests independently of the
// adapters under test. It can refuse writes past a limit, fail seeks, and
// hide its length (as a packed stream does).
class MemoryStream : public IBStream
{
public:
    explicit MemoryStream(std::vector<std::uint8_t> bytes = {}) : mBytes(std::move(bytes)) {}

    tresult queryInterface(const Quindel::Platform::TUID, void** object) override
    {
        *object = nullptr;
        return Quindel::Platform::kNoInterface;
    }
    // The count is a constant 1 and release deletes nothing, so the object's lifetime stays with
    // the test that declared it.
    std::uint32_t addRef() override { return 1; }
    std::uint32_t release() override { return 1; }

    tresult read(void* buffer, std::int32_t count, std::int32_t* numRead) override
    {
        // A position past the end counts as nothing available. With 10 bytes, position 8 and count
        // 4, two bytes are copied.
        const std::int64_t available = std::max<std::int64_t>(0, std::int64_t(mBytes.size()) - mPosition);
        const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, available));
        if (n > 0)
            std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(n));
        mPosition += n;
        if (numRead != nullptr)
            *numRead = n;
        // A short read still returns kResultOk, so only numRead tells the caller about it.
        return Quindel::Platform::kResultOk;
    }

    tresult write(void* buffer, std::int32_t count, std::int32_t* numWritten) override
    {
        // The limit is an absolute position, not a total. With limit 10, position 8 and count 4,
        // two bytes are stored and the result is kResultFalse.
        const std::int64_t room = std::max<std::int64_t>(0, mWriteLimit - mPosition);
        const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, room));
        // Writing after a seek past the end fills the gap with zeros, because resize zeroes new
        // bytes.
        if (std::int64_t(mBytes.size()) < mPosition + n)
            mBytes.resize(static_cast<size_t>(mPosition + n));
        if (n > 0)
            std::memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(n));
        mPosition += n;
        if (numWritten != nullptr)
            *numWritten = n;
        return n == count ? Quindel::Platform::kResultOk : Quindel::Platform::kResultFalse;
    }

    tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override
    {
        // Refused before anything changes, so the position and *result keep their values. tell
        // still works.
        if (mFailSeeks)
            return Quindel::Platform::kResultFalse;
        std::int64_t base = 0;
        if (mode == kIBSeekCur)
            base = mPosition;
        else if (mode == kIBSeekEnd)
        {
            // Only seeking from the end would reveal the length; the other two modes keep working.
            if (mHideLength)
                return Quindel::Platform::kResultFalse;
            base = std::int64_t(mBytes.size());
        }
        else if (mode != kIBSeekSet)
            return Quindel::Platform::kResultFalse;
        mPosition = base + position;
        if (result != nullptr)
            *result = mPosition;
        return Quindel::Platform::kResultOk;
    }

    tresult tell(std::int64_t* position) override
    {
        if (position == nullptr)
            return Quindel::Platform::kResultFalse;
        *position = mPosition;
        return Quindel::Platform::kResultOk;
    }

    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
    std::int64_t Position() const { return mPosition; }
    void LimitWrites(std::int64_t limit) { mWriteLimit = limit; }
    void FailSeeks() { mFailSeeks = true; }
    void HideLength() { mHideLength = true; }

private:
    std::vector<std::uint8_t> mBytes;
    std::int64_t mPosition = 0;
    // The maximum value means no limit.
    std::int64_t mWriteLimit = INT64_MAX;
    bool mFailSeeks = false;
    bool mHideLength = false;
};
} // namespace RiffTest
