#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"

namespace Quindel::JuceQuindelLib
{
// Writes a key's value (its velocity / 127) to the key's first parameter
// inside an edit, with notification, after the "gui_event" line
// logText + parameter name + " velocity:" + value. Nothing without a parameter.
void WriteKeyVelocity(DeclarativeUI::IViewControlled& key, float value, const char* logText);
} // namespace Quindel::JuceQuindelLib
