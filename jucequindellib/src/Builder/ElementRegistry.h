#pragma once

#include "Builder/NamedRegistry.h"
#include "Ground/XmlTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;
class UIBuilder;

// What an element's factory is given: the element, its title (text constants
// replaced) and the builder, which holds the build context, the preset
// manager and the MIDI assignment manager.
struct ElementFactoryInput
{
    const Ground::XmlNode& mElement;
    const std::string& mTitle;
    UIBuilder& mBuilder;
};

// Makes the component of one element, named by the title and configured from
// the element's own attributes, not yet placed; null skips the element.
using ElementFactory = std::function<std::unique_ptr<SmartComponent>(const ElementFactoryInput&)>;

struct ElementEntry
{
    ElementFactory mCreate;
    // False when the component reads its child elements itself.
    bool mBuildsChildren = true;
};

using ElementRegistry = NamedRegistry<ElementEntry>;
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
