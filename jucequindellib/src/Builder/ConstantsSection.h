#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The "constants" section: its child elements and their attributes.
constexpr const char* kConstantsElement = "constants";
constexpr const char* kNumericConstantElement = "double";
constexpr const char* kTextConstantElement = "string";
constexpr const char* kConstantNameAttribute = "name";
constexpr const char* kConstantValueAttribute = "value";
// The text constants that set the current skin and the size parameter.
constexpr const char* kSkinConstant = "__SKIN__";
constexpr const char* kSizeConstant = "__SIZE__";

// The numeric constants the component attribute reader binds to the geometry
// of the component being placed.
constexpr const char* kLayoutMacros[] = {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"};

// Sets every layout macro to -1.
void ResetLayoutMacros(UIBuildContext& context);

// True when the name contains a key of the map or a key contains it (equal
// names too).
template <typename Value>
bool IsConflictingConstantName(const std::string& name, const std::map<std::string, Value>& constants)
{
    for (const auto& constant : constants)
        if (constant.first.find(name) != std::string::npos || name.find(constant.first) != std::string::npos)
            return true;
    return false;
}

// Reads a "constants" element (none: nothing to do) into the context's maps;
// the main document's section first resets the layout macros. Throws
// CException for a malformed constant; an unknown child is logged and ends
// the section with false, keeping what was read before it.
bool BuildConstantsAndMacros(const Ground::XmlNode* constants, bool mainDocument, UIBuildContext& context);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
