/*
 * Keeps an SQLite result code beside the message that std::runtime_error stores for what().
 */
#include "PresetBrowser/DatabaseError.h"

namespace Quindel::JuceQuindelLib
{
DatabaseError::DatabaseError(std::int32_t errorCode, const std::string& message)
    : std::runtime_error(message), mErrorCode(errorCode)
{
}

DatabaseError::~DatabaseError() = default;
} // namespace Quindel::JuceQuindelLib
