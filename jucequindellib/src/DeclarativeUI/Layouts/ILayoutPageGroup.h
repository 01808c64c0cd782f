#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class Signals;

// A group of pages that a layout follows (the tabbed groups): it emits
// "change-finished" when a page change ends, and the layout then lays its
// items out again.
class ILayoutPageGroup
{
public:
    virtual ~ILayoutPageGroup() = default;
    virtual Signals& GetPageSignals() = 0;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
