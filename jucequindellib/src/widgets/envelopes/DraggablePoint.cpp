/*
 * Provides a square handle that reports mouse gestures to its owner and leaves all moving to it. A
 * press records the centre, and each drag reports that centre plus the pointer's total offset,
 * limited to the owner's area. Besides its pixel position, the point keeps its centre as fractions
 * of the owner's size, from which UpdateFromRelative can restore it after a resize. The mouse
 * handlers call the owner without a check, so it must be non-null and outlive the point.
 */
#include "widgets/envelopes/DraggablePoint.h"

#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
DraggablePoint::DraggablePoint(const std::string& name, Owner* owner, int index, int x, int y, int size)
    : SmartComponent(name), mOwner(owner), mIndex(index),
      mColour(CSingleton<ALookAndFeel>::GetInstance()->GetDraggablePointColour())
{
    setSize(size, size);
    SetCentre(x, y);
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    setRepaintsOnMouseActivity(true);
}

juce::Component* DraggablePoint::OwnerComponent() const
{
    // The result is null when the owner is not itself a component, and the callers handle that.
    return dynamic_cast<juce::Component*>(mOwner);
}

void DraggablePoint::StoreRelative(int x, int y)
{
    const juce::Component* owner = OwnerComponent();
    // An owner without a size would mean dividing by zero, so the earlier fractions are kept.
    if (owner == nullptr || owner->getWidth() <= 0 || owner->getHeight() <= 0)
        return;
    mRelativeX = static_cast<float>(x) / static_cast<float>(owner->getWidth());
    mRelativeY = static_cast<float>(y) / static_cast<float>(owner->getHeight());
}

void DraggablePoint::SetCentre(int x, int y)
{
    StoreRelative(x, y);
    setTopLeftPosition(x - Half(), y - Half());
}

void DraggablePoint::SetCentreX(int x)
{
    const juce::Component* owner = OwnerComponent();
    if (owner != nullptr && owner->getWidth() > 0)
        mRelativeX = static_cast<float>(x) / static_cast<float>(owner->getWidth());
    setTopLeftPosition(x - Half(), getY());
}

void DraggablePoint::SetCentreY(int y)
{
    const juce::Component* owner = OwnerComponent();
    if (owner != nullptr && owner->getHeight() > 0)
        mRelativeY = static_cast<float>(y) / static_cast<float>(owner->getHeight());
    setTopLeftPosition(getX(), y - Half());
}

void DraggablePoint::UpdateFromRelative()
{
    const juce::Component* owner = OwnerComponent();
    if (owner == nullptr)
        return;
    // A centre at 100 in a width of 400 is kept as 0.25, so a width of 600 puts it at 150.
    setTopLeftPosition(static_cast<int>(static_cast<float>(owner->getWidth()) * mRelativeX) - Half(),
                       static_cast<int>(static_cast<float>(owner->getHeight()) * mRelativeY) - Half());
}

juce::Point<int> DraggablePoint::GetCentre() const
{
    return {getX() + Half(), getY() + Half()};
}

int DraggablePoint::GetCentreX() const
{
    return getX() + Half();
}

void DraggablePoint::SetPointSize(int size)
{
    // Resizing keeps the top left corner, so the centre is read first and then restored; the
    // stored fractions do not change.
    const juce::Point<int> centre = GetCentre();
    setSize(size, size);
    setTopLeftPosition(centre.x - Half(), centre.y - Half());
}

bool DraggablePoint::IsShown() const
{
    // The pressed flag keeps the point drawn when the pointer leaves it during a drag.
    return !mVisibleOnHoverOnly || mHovered || mPressed;
}

juce::Point<int> DraggablePoint::Clamped(juce::Point<int> position) const
{
    const juce::Component* owner = OwnerComponent();
    const int width = owner != nullptr ? owner->getWidth() : 0;
    const int height = owner != nullptr ? owner->getHeight() : 0;
    // Both edges are allowed: in an owner of 400 by 200, (-5, 230) becomes (0, 200). Without an
    // owner component the result is (0, 0).
    return {position.x < 0 ? 0 : juce::jmin(position.x, width), position.y < 0 ? 0 : juce::jmin(position.y, height)};
}

bool DraggablePoint::hitTest(int, int)
{
    // The whole square reacts even while nothing is drawn, since a hidden point must notice the
    // pointer in order to appear.
    return true;
}

void DraggablePoint::mouseEnter(const juce::MouseEvent& event)
{
    mHovered = true;
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    mOwner->OnPointMouseEnter(this, mIndex, event);
}

void DraggablePoint::mouseExit(const juce::MouseEvent& event)
{
    mHovered = false;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    mOwner->OnPointMouseExit(this, mIndex, event);
}

void DraggablePoint::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mPressed = true;
    mDragStartCentre = GetCentre();
    mOwner->OnPointPressed(this, mIndex, Clamped(mDragStartCentre), event);
}

void DraggablePoint::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    // Adding the total offset to the centre at the press avoids summing up small steps, and the
    // result does not depend on where the owner has put the point since.
    mOwner->OnPointDragged(this, mIndex, Clamped(mDragStartCentre + event.getOffsetFromDragStart()));
}

void DraggablePoint::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    mPressed = false;
    // Reports where the point really ended up, which can differ from the pointer's position.
    mOwner->OnPointReleased(this, mIndex, Clamped(GetCentre()));
}

void DraggablePoint::mouseDoubleClick(const juce::MouseEvent& event)
{
    mOwner->OnPointDoubleClicked(this, mIndex, event);
}

void DraggablePoint::PaintContent(juce::Graphics& g)
{
    if (!IsShown())
        return;
    CSingleton<ALookAndFeel>::GetInstance()->DrawDraggablePoint(g, static_cast<float>(getWidth()), mColour, mShape,
                                                                mActive, mSelected);
}
} // namespace Quindel::JuceQuindelLib
