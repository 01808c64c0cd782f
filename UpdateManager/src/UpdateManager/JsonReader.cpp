#include "UpdateManager/JsonReader.h"

#include <boost/property_tree/json_parser.hpp>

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
} // namespace Quindel::UpdateManager
