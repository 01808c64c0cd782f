#pragma once

#include "Midi/MidiAssignmentConfig.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The configurations of one list of the manager in order of first storage,
// with the position of the first configuration of each name, so that a
// lookup by name does not walk a list of many thousands. Read like a
// standard container; changed only through the operations below.
class MidiConfigList
{
public:
    using const_iterator = std::vector<MidiAssignmentConfig>::const_iterator;

    MidiConfigList() = default;
    // Appended in order.
    MidiConfigList(std::initializer_list<MidiAssignmentConfig> configs);

    std::size_t size() const { return mConfigs.size(); }
    bool empty() const { return mConfigs.empty(); }
    const MidiAssignmentConfig& operator[](std::size_t index) const { return mConfigs[index]; }
    const MidiAssignmentConfig& back() const { return mConfigs.back(); }
    const_iterator begin() const { return mConfigs.begin(); }
    const_iterator end() const { return mConfigs.end(); }

    // The position of the first configuration of that name, -1 when none.
    int IndexOf(const std::string& name) const;
    void Append(const MidiAssignmentConfig& config);
    // The configuration at index becomes config, its name included.
    void Replace(std::size_t index, const MidiAssignmentConfig& config);
    // Later configurations move down by one.
    void Erase(std::size_t index);

private:
    // Points the name at its next position after index, or forgets it.
    void IndexNextOf(const std::string& name, std::size_t index);
    void Reindex();

    std::vector<MidiAssignmentConfig> mConfigs;
    std::unordered_map<std::string, std::size_t> mFirstOfName;
};
} // namespace Quindel::JuceQuindelLib
