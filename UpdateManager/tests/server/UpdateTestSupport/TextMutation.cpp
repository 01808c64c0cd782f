/*
 * MutateText derives damaged variants of a text for tests, drawing each choice from the caller's
 * generator through Pick, whose bounds are both inclusive.
 */
#include "UpdateTestSupport/TextMutation.h"

namespace Quindel::UpdateManager::Testing
{
namespace
{
std::size_t Pick(std::size_t low, std::size_t high, std::mt19937& random)
{
    return std::uniform_int_distribution<std::size_t>(low, high)(random);
}
} // namespace

std::string MutateText(std::string text, const std::vector<std::string>& tokens, std::mt19937& random)
{
    const std::size_t edits = Pick(1, 4, random);
    for (std::size_t edit = 0; edit < edits; ++edit)
    {
        // May equal text.size(), the end: insert, erase and substr accept that position, but
        // text[at] has no byte to change there, hence the check in case 0.
        const std::size_t at = Pick(0, text.size(), random);
        switch (Pick(0, 4, random))
        {
        case 0:
            if (at < text.size())
                text[at] = static_cast<char>(Pick(0, 255, random));
            break;
        case 1:
            if (!tokens.empty())
                text.insert(at, tokens[Pick(0, tokens.size() - 1, random)]);
            break;
        case 2: text.erase(at, Pick(1, 8, random)); break;
        case 3: text.resize(at); break;
        // With "abcd", at 1 and a length of 2, "bc" goes in before itself, giving "abcbcd".
        default: text.insert(at, text.substr(at, Pick(1, 24, random))); break;
        }
    }
    return text;
}
} // namespace Quindel::UpdateManager::Testing
