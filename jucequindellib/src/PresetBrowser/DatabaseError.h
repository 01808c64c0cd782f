#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A failure of the preset database connection with the SQLite result code.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(std::int32_t errorCode, const std::string& message);
    DatabaseError(const DatabaseError& other) = default;
    ~DatabaseError() override;

    std::int32_t GetErrorCode() const { return mErrorCode; }

private:
    std::int32_t mErrorCode;
};
} // namespace Quindel::JuceQuindelLib
