#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Quindel
{
// Data that cannot be loaded; the code names the check that failed.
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

// Data that cannot be written; the code names the step that failed.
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
