#pragma once

#include "Builder/ElementRegistry.h"
#include "Builder/NamedRegistry.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"

#include <functional>
#include <memory>

namespace Quindel::JuceQuindelLib
{
class Layout;
} // namespace Quindel::JuceQuindelLib

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// What one child of an actions section made: the behaviour object stored
// under the child's title (null for connections), the same object as a layout
// when it joins the builder's layouts list, and the child's result (false
// fails the section without stopping it).
struct ActionOutput
{
    std::unique_ptr<ISmartComponentListener> mListener;
    JuceQuindelLib::Layout* mLayout = nullptr;
    bool mResult = true;
};

// Makes what one actions element describes; given the element, its title
// (text constants replaced) and the builder. Throws CException on a
// malformed element.
using ActionFactory = std::function<ActionOutput(const ElementFactoryInput&)>;

struct ActionEntry
{
    ActionFactory mCreate;
};

using ActionRegistry = NamedRegistry<ActionEntry>;

// The factory rows for the common shapes of behaviour objects.
// A listener made from the element alone.
template <typename Object>
ActionOutput MakeListenerAction(std::unique_ptr<Object> object)
{
    ActionOutput output;
    output.mListener = std::move(object);
    return output;
}

// A layout: stored as a listener and appended to the layouts list.
template <typename LayoutObject>
ActionOutput MakeLayoutAction(std::unique_ptr<LayoutObject> layout)
{
    ActionOutput output;
    output.mLayout = layout.get();
    output.mListener = std::move(layout);
    return output;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
