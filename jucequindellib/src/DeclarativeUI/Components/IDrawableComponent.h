#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The second base of the views that edit by drawing with the mouse. A
// component laid over one (a range selector over its track) turns the
// view's mouse editing off while it owns a drag, so the view leaves that
// drag alone.
class IDrawableComponent
{
public:
    virtual ~IDrawableComponent() = default;

    void SetMouseEditing(bool editing) { mMouseEditing = editing; }
    bool IsMouseEditing() const { return mMouseEditing; }

private:
    bool mMouseEditing = true;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
