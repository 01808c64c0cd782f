#pragma once

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "math/mapping/Mapping.h"

#include <optional>

namespace Quindel::JuceQuindelLib
{
// The display range and curve that "mapping", "mapping-min" and
// "mapping-max" give a control (the curve "linear" unless named), with no
// display precision; absent when none of the three is written. Throws
// CException, located at place, when a bound is missing while another of
// them is given, or for a tag that names no curve.
std::optional<MappingTools::Mapping> ReadMappingAttributes(const DeclarativeUI::AttributeReader& reader,
                                                           const char* place);
} // namespace Quindel::JuceQuindelLib
