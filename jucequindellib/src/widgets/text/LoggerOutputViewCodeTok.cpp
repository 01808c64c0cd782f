// The log view's tokeniser: one token per line, typed by its log level.
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/text/LoggerOutputView.h"

namespace Quindel::JuceQuindelLib
{
int LoggerOutputView::CodeTok::readNextToken(juce::CodeDocument::Iterator& source)
{
    // The rest of the line, read at once rather than character by character.
    const juce::CodeDocument::Position start = source.toPosition();
    const juce::String text =
        start.getLineText().substring(start.getIndexInLine()).upToFirstOccurrenceOf("\n", false, false);
    while (!source.isEOF() && source.peekNextChar() != '\n')
        source.skip();
    for (int level = 0; level < CLog::kLevelCount; ++level)
        if (text.contains(CLog::GetLevelName(level)))
            mLastType = level;
    source.skip();
    return mLastType;
}

juce::CodeEditorComponent::ColourScheme LoggerOutputView::CodeTok::getDefaultColourScheme()
{
    const ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    juce::CodeEditorComponent::ColourScheme scheme;
    for (int level = 0; level < CLog::kLevelCount; ++level)
        scheme.set(CLog::GetLevelName(level), look.GetLogLevelColour(level));
    return scheme;
}
} // namespace Quindel::JuceQuindelLib
