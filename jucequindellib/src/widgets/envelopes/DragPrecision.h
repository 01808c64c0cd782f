#pragma once

#include "DeclarativeUI/Reading/AttributeReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// The divisors of the editors that drag values by mouse travel: the value
// becomes the start value minus the travel over the divisor, in 0..1. The
// right button or the control key chooses the fine divisor.
class DragPrecision
{
public:
    static constexpr const char* kNormalAttribute = "mouse-precision";
    static constexpr const char* kFineAttribute = "mouse-precision-finetune";

    DragPrecision() = default;
    DragPrecision(int normal, int fine) : mNormal(normal), mFine(fine), mCurrent(normal) {}
    // Both divisors from the element or its style, as C integers.
    static DragPrecision Read(const DeclarativeUI::AttributeReader& reader);

    // Chooses the divisor of the gesture that starts with the event.
    void Choose(const juce::MouseEvent& event);
    // A divisor of 0 leaves the value at its start.
    float Apply(float start, float travel) const;

    int GetNormal() const { return mNormal; }
    int GetFine() const { return mFine; }
    int GetCurrent() const { return mCurrent; }

private:
    int mNormal = -1;
    int mFine = -5;
    int mCurrent = -1;
};
} // namespace Quindel::JuceQuindelLib
