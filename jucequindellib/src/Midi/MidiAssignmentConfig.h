#pragma once

#include "Midi/MidiAssignment.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A named table of what every controller of every MIDI channel drives; a
// plain value, copied whole. A new configuration is all zero: every entry
// unassigned, with parameter 0, range 0..0, absolute and without takeover.
// Only the entries that differ from that are held, so that a configuration
// costs what it assigns: files and lists hold many thousands of them.
// Range ends are exchanged as normalised values and kept as 7-bit values.
class MidiAssignmentConfig
{
public:
    static constexpr std::int32_t kNbChannels = 16;
    // 0..127 are control-change numbers, 128 and 129 the two pseudo-controllers.
    static constexpr std::int32_t kNbControllersPerChannel = 130;
    static constexpr std::int32_t kNbAssignableControllers = kNbChannels * kNbControllersPerChannel;
    // In bytes of UTF-8.
    static constexpr std::size_t kMaxNameLength = 127;

    // controller + channel × kNbControllersPerChannel, checked through the
    // logger's asserting check; nothing when a check failed without throwing.
    static std::optional<int> MidiAssignmentIndex(int controller, int channel);

    std::string GetName() const;
    // Keeps at most kMaxNameLength bytes, cut before a character that would
    // not fit whole, so that a written name reads back.
    void SetName(const std::string& name);
    bool HasName(const std::string& name) const;

    // The operations below address (controller, channel). Out of range, the
    // index check reports it; a query then answers as an unassigned all-zero
    // entry would, and a change changes nothing.
    bool IsAssigned(int controller, int channel) const;
    // The parameter when assigned, else -1.
    int GetParamId(int controller, int channel) const;
    bool IsRelative(int controller, int channel) const;
    float GetMin(int controller, int channel) const;
    float GetMax(int controller, int channel) const;
    int GetTakeover(int controller, int channel) const;

    // Assigned to the parameter over the full range, absolute; the takeover
    // mode stays.
    void Assign(int controller, int channel, int paramId);
    // Only the assigned flag is cleared.
    void Unassign(int controller, int channel);
    void SetRelative(int controller, int channel, bool relative);
    void SetTakeover(int controller, int channel, int takeover);
    void SetMinMax(int controller, int channel, float min, float max);

    // Each assigned entry, channel by channel and controller by controller.
    using AssignedVisitor = std::function<void(int controller, int channel, const MidiAssignment& entry)>;
    void ForEachAssigned(const AssignedVisitor& visit) const;

private:
    const MidiAssignment& Entry(int controller, int channel) const;
    // Changes one entry; an entry left all zero is no longer held.
    void Edit(int controller, int channel, const std::function<void(MidiAssignment&)>& change);

    std::string mName;
    // By table index; absent entries are all zero.
    std::map<int, MidiAssignment> mEntries;
};
} // namespace Quindel::JuceQuindelLib
