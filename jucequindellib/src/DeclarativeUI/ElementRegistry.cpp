/*
 * Maps element names to their entries; registering a name again replaces its entry, and looking up
 * an unknown name gives a null pointer.
 */
#include "DeclarativeUI/ElementRegistry.h"

#include <utility>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
void ElementRegistry::Register(const std::string& elementName, ElementEntry entry)
{
    mEntries[elementName] = std::move(entry);
}

const ElementEntry* ElementRegistry::Find(const std::string& elementName) const
{
    const auto found = mEntries.find(elementName);
    return found == mEntries.end() ? nullptr : &found->second;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
