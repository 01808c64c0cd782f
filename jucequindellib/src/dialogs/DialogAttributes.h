#pragma once

#include "DeclarativeUI/Reading/AttributeReader.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The title of a dialog's window, which a dialog element must give.
constexpr const char* kWindowTitleAttribute = "window-title";

// The window title of a dialog element; throws CException
// "Attribute (window-title) required not defined" when it is missing.
std::string RequireWindowTitle(const DeclarativeUI::AttributeReader& reader);
} // namespace Quindel::JuceQuindelLib
