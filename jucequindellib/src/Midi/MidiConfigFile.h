#pragma once

#include "Midi/MidiAssignmentConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The XML file form of MIDI assignment configurations: a "rootnode" holding
// the name to select ("defaultmidiconfig") and one "midiconfig" of
// "assignment" entries per configuration. The manager's file operations are
// built on it and keep their names in its log lines.
class MidiConfigFile
{
public:
    using ParamIdFromName = std::function<int(const std::string&)>;
    using StoreFunction = std::function<void(const MidiAssignmentConfig&)>;

    // Writes the name to select and the configurations; only assigned
    // entries are written, without takeover. False, logged, when the file
    // could not be written; an existing file then stays as it was.
    static bool Write(const std::string& path, const std::string& selectedName,
                      const std::vector<const MidiAssignmentConfig*>& configs);

    // Hands every configuration of the file, in file order, to store as soon
    // as it is read (names cut to the configuration's length), then answers
    // the name the file selects. Nothing, logged, at the first fault; what
    // was stored before it stays stored. The file comes from outside: it is
    // parsed depth-limited. Parameter names are only accepted with a resolver.
    static std::optional<std::string> Read(const std::string& path, const ParamIdFromName& paramIdFromName,
                                           const StoreFunction& store);
};
} // namespace Quindel::JuceQuindelLib
