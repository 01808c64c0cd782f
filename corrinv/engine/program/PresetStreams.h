#pragma once

#include <cstdint>

namespace corrinv
{

// The byte stream a program is read from; words are little-endian.
class PresetInputStream
{
public:
    virtual ~PresetInputStream() = default;
    // 0, or an error code when fewer than two bytes remain.
    virtual int ReadShort(int16_t& value) = 0;
    virtual bool IsExhausted() const = 0;
    // 0, or -1 when fewer than n bytes remain.
    virtual int Read(void* data, int n) = 0;
    virtual void Skip(int n) = 0;
};

// The byte stream a program is written to.
class PresetOutputStream
{
public:
    virtual ~PresetOutputStream() = default;
    virtual int WriteShort(int16_t value) = 0;
    // 0, or -1 when the bytes could not be written.
    virtual int Write(const void* data, int n) = 0;
};

} // namespace corrinv
