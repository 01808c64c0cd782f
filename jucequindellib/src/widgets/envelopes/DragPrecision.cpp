/*
 * Turns mouse travel into a value by a divisor chosen per gesture.
 */
#include "widgets/envelopes/DragPrecision.h"

namespace Quindel::JuceQuindelLib
{
DragPrecision DragPrecision::Read(const DeclarativeUI::AttributeReader& reader)
{
    return {reader.LeadingInteger(kNormalAttribute, -1), reader.LeadingInteger(kFineAttribute, -5)};
}

void DragPrecision::Choose(const juce::MouseEvent& event)
{
    const bool fine = event.mods.isRightButtonDown() || event.mods.isCtrlDown();
    mCurrent = fine ? mFine : mNormal;
}

float DragPrecision::Apply(float start, float travel) const
{
    if (mCurrent == 0)
        return start;
    // A negative divisor makes positive travel raise the value: from 0.5, a travel of 1 over -5
    // gives 0.7.
    return juce::jlimit(0.0f, 1.0f, start - travel / static_cast<float>(mCurrent));
}
} // namespace Quindel::JuceQuindelLib
