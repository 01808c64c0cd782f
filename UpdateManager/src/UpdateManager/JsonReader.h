#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Quindel::UpdateManager
{
// Deepest nesting of arrays and objects that is read; deeper texts would
// exhaust the stack of the recursive reader.
inline constexpr int kMaxJsonDepth = 64;

// Parses a JSON text into the tree. Throws the JSON reader's
// json_parser_error for a malformed text and, before any parsing, for one
// nested deeper than kMaxJsonDepth.
void ReadJson(const std::string& text, boost::property_tree::ptree& tree);

// ReadJson of a file's content; json_parser_error "cannot open file" when it
// cannot be read.
void ReadJsonFile(const std::string& path, boost::property_tree::ptree& tree);
} // namespace Quindel::UpdateManager
