#pragma once

#include <string>
#include <vector>

namespace Quindel::Processor::Test
{
// Every tooltip text the processor answers, one line per request: the host value
// the parameter was set to first ("-" for none), its index and the text, with
// bytes outside printable ASCII written as \xNN. The requests run on one fresh
// processor in a fixed order: all parameters untouched, then each set to 0, 0.25, 0.5
// and 1 in turn right before its request.
std::vector<std::string> TooltipTable();
} // namespace Quindel::Processor::Test
