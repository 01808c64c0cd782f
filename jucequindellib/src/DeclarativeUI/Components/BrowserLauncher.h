#pragma once

#include "Ground/LibraryLog.h"

#include <functional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Starts a program from its argument vector; 0, or the error number of a
// start that failed.
using ProgramStarter = std::function<int(const std::vector<std::string>&)>;

// True for the addresses a description may open: http, https and mailto.
bool IsOpenableUrl(const std::string& url);

// Opens the address with xdg-open, started without a shell so that nothing
// in the text runs as a command. Other schemes are logged and ignored, and so
// is a machine without xdg-open.
bool OpenUrlInDefaultBrowser(const std::string& url, const ProgramStarter& starter);
bool OpenUrlInDefaultBrowser(const std::string& url);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
