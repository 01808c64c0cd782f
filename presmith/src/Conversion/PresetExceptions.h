#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Quindel
{
// Raised when a chunk tree cannot be read; the code tells which check failed.
class ECantLoadInvalidData : public std::exception
{
public:
    explicit ECantLoadInvalidData(std::int32_t code)
        : mCode(code), mText("Error: could not load invalid data " + std::to_string(code))
    {
    }

    const char* what() const noexcept override { return mText.c_str(); }
    std::int32_t GetCode() const { return mCode; }

private:
    std::int32_t mCode;
    std::string mText;
};

// Raised when a chunk tree cannot be written in full.
class ECantSaveData : public std::exception
{
public:
    explicit ECantSaveData(std::int32_t code) : mCode(code) {}

    const char* what() const noexcept override { return "Error: could not save data"; }
    std::int32_t GetCode() const { return mCode; }

private:
    std::int32_t mCode;
};
} // namespace Quindel
