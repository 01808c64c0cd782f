#pragma once

#include "Ground/LocatedLog.h"
#include "Ground/XmlTypes.h"
#include "Xml/XmlTree.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quindel::JuceQuindelLib::Ground
{
// The user's own XML files of the MIDI family (MIDI configurations,
// velocity profiles): read depth-limited as every outside file, written
// through a temporary twin, with one set of log lines whose place is the
// caller's operation.

// The "rootnode" element of the file; nothing, logged under "midi" at
// where, when the file cannot be opened or its root is another element.
// Throws what the depth-limited parser throws.
std::optional<Xml::XmlNode> ReadPreferenceRoot(const std::string& path, const SourceLocation& where);

// Logs "[XML] Error on parse midi config file " and the path, with " : "
// and the message of a standard exception, under "description".
void LogPreferenceParseFailure(const std::string& path, const std::exception* exception);

// Builds a document whose "rootnode" fill completes and saves it. False,
// logged with the function as place, when anything fails; an existing file
// then stays as it was.
using PreferenceFiller = std::function<void(XmlDocument& document, XmlNode& root)>;
bool WritePreferenceFile(const std::string& path, std::string_view function, const PreferenceFiller& fill);
} // namespace Quindel::JuceQuindelLib::Ground
