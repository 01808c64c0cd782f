#pragma once

#include <map>
#include <string>
#include <utility>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Element name to entry (a factory with what the builder needs to know about
// it). Names are compared exactly.
template <typename Entry>
class NamedRegistry
{
public:
    // Replaces an entry of the same name.
    void Register(const std::string& elementName, Entry entry) { mEntries[elementName] = std::move(entry); }
    // Null for a name that has no entry.
    const Entry* Find(const std::string& elementName) const
    {
        const auto found = mEntries.find(elementName);
        return found == mEntries.end() ? nullptr : &found->second;
    }
    const std::map<std::string, Entry>& Entries() const { return mEntries; }

private:
    std::map<std::string, Entry> mEntries;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
