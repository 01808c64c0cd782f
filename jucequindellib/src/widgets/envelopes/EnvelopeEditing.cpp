/*
 * Shared helpers for breakpoint widgets: a linear search for the point under the mouse, and the
 * opening or closing of parameter edits around a drag.
 */
#include "widgets/envelopes/EnvelopeEditing.h"

namespace Quindel::JuceQuindelLib
{
int NearestWithin(const juce::Point<float>* points, int count, juce::Point<float> position, float maxDistanceSquared)
{
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float distance = points[i].getDistanceSquaredFrom(position);
        if (nearest == -1 || distance < best)
        {
            nearest = i;
            best = distance;
        }
    }
    // With a count of 0, best stays 0.0 and nearest -1, so -1 comes back as well. A distance equal
    // to the limit still counts as a hit.
    return best > maxDistanceSquared ? -1 : nearest;
}

void BracketEdits(DeclarativeUI::IViewControlled& view, std::initializer_list<std::int32_t> paramIds, bool begin)
{
    for (const std::int32_t paramId : paramIds)
    {
        if (paramId == -1)
            continue;
        IParameterController* controller = view.GetParameterController(paramId);
        if (begin)
            controller->BeginEdit();
        else
            controller->EndEdit();
    }
}
} // namespace Quindel::JuceQuindelLib
