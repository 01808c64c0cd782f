#include "Ground/Utf8Cut.h"

namespace Quindel::JuceQuindelLib::Ground
{
std::string CutAtCharacter(const std::string& text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text;
    std::size_t cut = maxBytes;
    // A continuation byte (10xxxxxx) belongs to the character before it.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}
} // namespace Quindel::JuceQuindelLib::Ground
