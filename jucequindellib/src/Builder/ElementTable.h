#pragma once

#include "Builder/ElementRegistry.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Every component element that the description language knows, with its
// factory: the one table the builder starts from.
ElementRegistry MakeElementTable();
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
