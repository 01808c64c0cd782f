#pragma once

#include "TestSupport/LogCapture.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// The message texts (without the line end) of the captured lines of one
// category and level name.
std::vector<std::string> LoggedMessages(const Quindel::Testing::LogCapture& log, const std::string& category,
                                        const std::string& level);

// The captured messages of the category and level that end with the text:
// located messages carry their location before it.
std::vector<std::string> MessagesEndingWith(const Quindel::Testing::LogCapture& log, const std::string& category,
                                            const std::string& level, const std::string& text);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
