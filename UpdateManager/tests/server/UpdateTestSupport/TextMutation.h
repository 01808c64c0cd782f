#pragma once

#include <random>
#include <string>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// One to four random edits of the text: a byte changed, one of the tokens
// put in, a run erased, the end cut off, or a piece repeated. Driven by the
// caller's fixed-seed generator, so that a run repeats exactly.
std::string MutateText(std::string text, const std::vector<std::string>& tokens, std::mt19937& random);
} // namespace Quindel::UpdateManager::Testing
