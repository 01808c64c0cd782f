#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The square handle an editor puts over its drawing for one breakpoint. It
// never moves itself: it reports the gestures to its owner, with positions
// in the owner's coordinates clamped to the owner's size, and the owner
// places it.
class DraggablePoint : public DeclarativeUI::SmartComponent
{
public:
    // What the widget holding points hears of them; the owner is also a
    // SmartComponent, whose size bounds the reported positions.
    class Owner
    {
    public:
        virtual void OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position) = 0;
        virtual void OnPointReleased(DraggablePoint* point, int index, juce::Point<int> position) {}
        virtual void OnPointPressed(DraggablePoint* point, int index, juce::Point<int> position,
                                    const juce::MouseEvent& event)
        {
        }
        virtual void OnPointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) {}
        virtual void OnPointMouseEnter(DraggablePoint* point, int index, const juce::MouseEvent& event) {}
        virtual void OnPointMouseExit(DraggablePoint* point, int index, const juce::MouseEvent& event) {}

    protected:
        // Points never own their owner.
        ~Owner() = default;
    };

    static constexpr int kRound = 0;
    static constexpr int kSquare = 1;

    DraggablePoint(const std::string& name, Owner* owner, int index, int x, int y, int size);

    // The centre in the owner's coordinates; the fractions of the owner's
    // size follow when it has one.
    void SetCentre(int x, int y);
    void SetCentreX(int x);
    void SetCentreY(int y);
    // Back to the stored fractions of the owner's size, after a resize.
    void UpdateFromRelative();
    juce::Point<int> GetCentre() const;
    int GetCentreX() const;
    // A new size about the same centre.
    void SetPointSize(int size);

    // Stored only: the caller repaints.
    void SetColour(juce::Colour colour) { mColour = colour; }
    void SetActive(bool active) { mActive = active; }
    void SetSelected(bool selected) { mSelected = selected; }
    void SetVisibleOnHoverOnly(bool visibleOnHoverOnly) { mVisibleOnHoverOnly = visibleOnHoverOnly; }
    void SetIndex(int index) { mIndex = index; }

    juce::Colour GetColour() const { return mColour; }
    bool IsActive() const { return mActive; }
    bool IsSelected() const { return mSelected; }
    bool IsVisibleOnHoverOnly() const { return mVisibleOnHoverOnly; }
    int GetIndex() const { return mIndex; }
    float GetRelativeX() const { return mRelativeX; }
    float GetRelativeY() const { return mRelativeY; }
    // Whether the drawing shows now: always, or while hovered or dragged.
    bool IsShown() const;

    // Written by owners directly: kRound or kSquare.
    int mShape = kRound;

    bool hitTest(int x, int y) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    juce::Component* OwnerComponent() const;
    int Half() const { return getWidth() / 2; }
    juce::Point<int> Clamped(juce::Point<int> position) const;
    void StoreRelative(int x, int y);

    bool mVisibleOnHoverOnly = false;
    Owner* mOwner;
    int mIndex;
    juce::Point<int> mDragStartCentre;
    juce::Colour mColour;
    float mRelativeX = 1.0f;
    float mRelativeY = 1.0f;
    bool mActive = false;
    bool mSelected = false;
    bool mHovered = false;
    bool mPressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DraggablePoint)
};
} // namespace Quindel::JuceQuindelLib
