#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// The look constants the result list, its header and its footer need.
std::string BrowserLookConstants();
// Every child a browser panel attaches, but the one named omitted (none
// when empty).
std::string BrowserPanelChildren(const std::string& omitted = "");
// A browser panel "browser" with every child it attaches, but the one named
// omitted (none when empty).
std::string BrowserPanelBody(const std::string& omitted = "");
} // namespace Quindel::JuceQuindelLib::Testing
