/*
 * Filters new text in two steps, first dropping the unwanted characters and then cutting to the
 * room left. In this order dropped characters use up none of the length.
 */
#include "widgets/text/RemoveCharactersFilter.h"

namespace Quindel::JuceQuindelLib
{
RemoveCharactersFilter::RemoveCharactersFilter(const juce::String& charactersToRemove, int maximumLength)
    : mCharactersToRemove(charactersToRemove), mMaximumLength(maximumLength)
{
}

juce::String RemoveCharactersFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    juce::String text = newInput;
    if (mCharactersToRemove.isNotEmpty())
        text = text.removeCharacters(mCharactersToRemove);
    if (mMaximumLength > 0)
    {
        // The selection is replaced by the input, so its characters make room.
        const int kept = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
        // With a maximum of 21, 20 characters present and 5 of them selected, 15 are kept and 6
        // may come in. When no room is left the end is zero or negative, and substring gives an
        // empty string.
        text = text.substring(0, mMaximumLength - kept);
    }
    return text;
}
} // namespace Quindel::JuceQuindelLib
