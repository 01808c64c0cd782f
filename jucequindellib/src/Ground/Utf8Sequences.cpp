/*
 * Recognises well-formed UTF-8 by measuring one sequence at a time and stepping from each to the
 * next until the bytes end or a sequence fails.
 */
#include "Ground/Utf8Sequences.h"

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
bool IsUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t position)
{
    const auto at = [&bytes](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = at(position);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The allowed range of the second byte narrows for the forms that would
    // be overlong, surrogates or beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 match no branch, as they could only start overlong forms. After 0xE0 the
    // second byte starts at 0xA0, since 0xE0 0x9F would encode a value below U+0800; after 0xED it
    // ends at 0x9F, since 0xED 0xA0 starts the surrogates.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
        return 0;
    // Must precede the reads below, which index without a check.
    if (position + length > bytes.size())
        return 0;
    const unsigned char second = at(position + 1);
    if (second < low || second > high)
        return 0;
    for (std::size_t next = 2; next < length; ++next)
        if (!IsUtf8Continuation(at(position + next)))
            return 0;
    return length;
}

bool IsWellFormedUtf8(const std::string& bytes)
{
    for (std::size_t position = 0; position < bytes.size();)
    {
        const std::size_t length = Utf8SequenceLength(bytes, position);
        // A length of 0 has to end the loop, as position would no longer advance.
        if (length == 0)
            return false;
        position += length;
    }
    return true;
}
} // namespace Quindel::JuceQuindelLib::Ground
