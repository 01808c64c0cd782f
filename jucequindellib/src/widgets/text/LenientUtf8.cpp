/*
 * Copies well-formed sequences whole and puts a replacement in place of each other byte, so that
 * the JUCE reader at the end only meets valid UTF-8.
 */
#include "widgets/text/LenientUtf8.h"

#include "Ground/Utf8Sequences.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char kReplacement[] = "\xEF\xBF\xBD";
} // namespace

juce::String FromLenientUtf8(const std::string& bytes)
{
    std::string clean;
    clean.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size();)
    {
        const std::size_t length = Ground::Utf8SequenceLength(bytes, position);
        if (length == 0)
        {
            clean += kReplacement;
            // Only one byte is skipped, so a good character right after a bad byte is still read.
            ++position;
            continue;
        }
        clean.append(bytes, position, length);
        position += length;
    }
    return juce::String::fromUTF8(clean.data(), static_cast<int>(clean.size()));
}
} // namespace Quindel::JuceQuindelLib
