/*
 * Keeps a drawable's name and its parent's size in pixels, and offers the checks that throw while
 * either dimension is 0.
 */
#include "DeclarativeUI/Drawables/IDrawable.h"

#include "core/CException.h"

#include <utility>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kCheckLocation = "Quindel::JuceQuindelLib::IDrawable::CheckParentBounds";
} // namespace

IDrawable::IDrawable(std::string name) : mName(std::move(name)) {}

void IDrawable::SetParentBounds(int width, int height)
{
    mParentWidth = width;
    mParentHeight = height;
}

// Empty rather than pure virtual, so a drawable without skin colours need not override it.
void IDrawable::UpdateSkin(const std::string&) {}

void IDrawable::CheckParentBounds() const
{
    if (mParentWidth == 0)
        throw CException("Parent Component WIDTH of drawable " + mName + " is null", kCheckLocation, __LINE__);
    if (mParentHeight == 0)
        throw CException("Parent Component HEIGHT of drawable " + mName + " is null", kCheckLocation, __LINE__);
}

// Guards the divisions in FractionOfWidth and FractionOfHeight; the caller passes its own location
// for the exception.
void IDrawable::RequireParentBounds(const char* location) const
{
    if (mParentWidth == 0 || mParentHeight == 0)
        throw CException("Parent Bounds should be defined before parsing the line", location, __LINE__);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
