/*
 * Keeps configurations in order, duplicate names allowed, beside a map from each name to the first
 * position that holds it. Every change to the list must update that map, because IndexOf looks
 * nowhere else.
 */
#include "Midi/MidiConfigList.h"

namespace Quindel::JuceQuindelLib
{
MidiConfigList::MidiConfigList(std::initializer_list<MidiAssignmentConfig> configs)
{
    for (const MidiAssignmentConfig& config : configs)
        Append(config);
}

int MidiConfigList::IndexOf(const std::string& name) const
{
    const auto found = mFirstOfName.find(name);
    return found != mFirstOfName.end() ? static_cast<int>(found->second) : -1;
}

void MidiConfigList::Append(const MidiAssignmentConfig& config)
{
    mConfigs.push_back(config);
    // try_emplace leaves an existing name alone, so the earlier position stays the first.
    mFirstOfName.try_emplace(config.GetName(), mConfigs.size() - 1);
}

void MidiConfigList::Replace(std::size_t index, const MidiAssignmentConfig& config)
{
    // Copied before the assignment below overwrites it; the index must be below the list's size.
    const std::string oldName = mConfigs[index].GetName();
    mConfigs[index] = config;
    const std::string newName = config.GetName();
    if (newName == oldName)
        return;
    // With the names A, B, A, replacing position 0 by a B moves A to position 2 and then lowers B
    // from 1 to 0.
    const auto old = mFirstOfName.find(oldName);
    if (old != mFirstOfName.end() && old->second == index)
        IndexNextOf(oldName, index);
    const auto [first, inserted] = mFirstOfName.try_emplace(newName, index);
    if (!inserted && first->second > index)
        first->second = index;
}

void MidiConfigList::Erase(std::size_t index)
{
    mConfigs.erase(mConfigs.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing shifts every later position down by one, so the map is rebuilt whole.
    Reindex();
}

// Only a store under a name other than the configuration's own gets here:
// the walk is as rare as that.
void MidiConfigList::IndexNextOf(const std::string& name, std::size_t index)
{
    // The search starts after the index because that was the name's first position, so no earlier
    // one can hold it.
    for (std::size_t next = index + 1; next < mConfigs.size(); ++next)
        if (mConfigs[next].HasName(name))
        {
            mFirstOfName[name] = next;
            return;
        }
    mFirstOfName.erase(name);
}

void MidiConfigList::Reindex()
{
    mFirstOfName.clear();
    for (std::size_t index = 0; index < mConfigs.size(); ++index)
        mFirstOfName.try_emplace(mConfigs[index].GetName(), index);
}
} // namespace Quindel::JuceQuindelLib
