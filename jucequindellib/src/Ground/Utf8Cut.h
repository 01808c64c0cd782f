#pragma once

#include <cstddef>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// The text cut to at most maxBytes bytes, the cut moved back to the start of
// the UTF-8 character it would split, so that what is kept stays well-formed
// when the text was.
std::string CutAtCharacter(const std::string& text, std::size_t maxBytes);
} // namespace Quindel::JuceQuindelLib::Ground
