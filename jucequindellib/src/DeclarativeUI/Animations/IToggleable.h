#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// A component with an on/off state, which "on" and "off" animations follow
// (the buttons).
class IToggleable
{
public:
    virtual ~IToggleable() = default;
    virtual bool GetToggleState() const = 0;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
