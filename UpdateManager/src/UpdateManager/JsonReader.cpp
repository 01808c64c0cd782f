/*
 * Loads JSON text or a JSON file into a property tree, with a scan of the raw characters first
 * that bounds the nesting. The file route ends in the text route, so the recursive parser starts
 * only after that scan has passed.
 */
#include "UpdateManager/JsonReader.h"

#include <boost/property_tree/json_parser.hpp>

#include <fstream>
#include <sstream>

namespace Quindel::UpdateManager
{
namespace
{
// Refuses a text whose arrays and objects nest deeper than the limit; brackets
// inside strings do not count.
void CheckDepth(const std::string& text)
{
    int depth = 0;
    unsigned long line = 1;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (c == '\n')
            ++line;
        if (inString)
        {
            // An escaped character is skipped unseen: in "a\"[" the quote after the backslash does
            // not end the string, so the bracket stays uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            // The increment comes before the test, so 64 open levels pass and the 65th bracket
            // throws with the line reached so far.
            if (++depth > kMaxJsonDepth)
                throw boost::property_tree::json_parser_error(
                    "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", "", line);
        }
        else if (c == ']' || c == '}')
            --depth;
    }
}
} // namespace

void ReadJson(const std::string& text, boost::property_tree::ptree& tree)
{
    CheckDepth(text);
    std::istringstream stream(text);
    boost::property_tree::read_json(stream, tree);
}

void ReadJsonFile(const std::string& path, boost::property_tree::ptree& tree)
{
    std::ifstream file(path, std::ios_base::in | std::ios_base::binary);
    std::ostringstream text;
    if (!file.is_open())
        throw boost::property_tree::json_parser_error("cannot open file", path, 0);
    // Inserting an empty buffer would set the output stream's failbit; an empty file therefore
    // skips it and reaches the parser as an empty text.
    if (file.peek() != std::ifstream::traits_type::eof())
        text << file.rdbuf();
    ReadJson(text.str(), tree);
}
} // namespace Quindel::UpdateManager
