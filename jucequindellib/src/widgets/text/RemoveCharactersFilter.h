#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// An editor input filter that drops a set of characters from whatever is typed
// or pasted and keeps the editor's text within a maximum length.
class RemoveCharactersFilter : public juce::TextEditor::InputFilter
{
public:
    // maximumLength <= 0: no limit.
    RemoveCharactersFilter(const juce::String& charactersToRemove, int maximumLength);

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

private:
    juce::String mCharactersToRemove;
    int mMaximumLength;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RemoveCharactersFilter)
};
} // namespace Quindel::JuceQuindelLib
