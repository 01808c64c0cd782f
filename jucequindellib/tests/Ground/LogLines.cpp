/*
 * Picks messages out of captured log lines for tests: lines are split into fields, filtered by
 * exact category and level, and then, if wanted, by how the message ends. Results keep the order
 * of the log.
 */
#include "LogLines.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
std::string Trimmed(const std::string& text)
{
    // Text of blanks only has no first character to keep and gives an empty string.
    const auto begin = text.find_first_not_of(' ');
    const auto end = text.find_last_not_of(' ');
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}
} // namespace

std::vector<std::string> LoggedMessages(const Quindel::Testing::LogCapture& log, const std::string& category,
                                        const std::string& level)
{
    // "[LOG] time | thread | category | level | message\n", fields padded.
    std::vector<std::string> messages;
    for (const std::string& line : log.mLines)
    {
        std::vector<std::string> fields;
        std::size_t begin = 0;
        // Stopping after four separators leaves later ones in the message: "t | 1 | Ui | error | a
        // | b" gives "a | b".
        for (int field = 0; field < 4; ++field)
        {
            const auto separator = line.find(" | ", begin);
            if (separator == std::string::npos)
                break;
            fields.push_back(Trimmed(line.substr(begin, separator - begin)));
            begin = separator + 3;
        }
        if (fields.size() == 4 && fields[2] == category && fields[3] == level)
            messages.push_back(line.substr(begin, line.size() - begin - (line.back() == '\n' ? 1 : 0)));
    }
    return messages;
}

std::vector<std::string> MessagesEndingWith(const Quindel::Testing::LogCapture& log, const std::string& category,
                                            const std::string& level, const std::string& text)
{
    std::vector<std::string> found;
    // The size test comes first, since the unsigned subtraction would wrap for a message shorter
    // than text.
    for (const std::string& message : LoggedMessages(log, category, level))
        if (message.size() >= text.size() && message.compare(message.size() - text.size(), text.size(), text) == 0)
            found.push_back(message);
    return found;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
