#pragma once

#include "Builder/ActionRegistry.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Every element of the actions section with its factory: the one table the
// builder's actions step dispatches on.
ActionRegistry MakeActionTable();
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
