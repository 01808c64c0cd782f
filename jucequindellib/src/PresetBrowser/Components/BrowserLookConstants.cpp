/*
 * Turns the named constants of a UI description into texts, colours, numbers and fonts. A colour
 * is read through the text lookup, so a missing one fails just as a missing text does. Constants
 * fail with an exception, whereas a font falls back on the default.
 */
#include "PresetBrowser/Components/BrowserLookConstants.h"

#include "Ground/TextConstants.h"
#include "Log/CLog.h"
#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "core/CException.h"
#include "core/CSingleton.h"

#include <algorithm>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
// Keeps only a reference to the context and the location pointer, so both must outlive the reader.
BrowserLookReader::BrowserLookReader(const DeclarativeUI::UIBuildContext& context, const char* location)
    : mContext(context), mLocation(location)
{
}

std::string BrowserLookReader::Text(const char* name) const
{
    // Noted before the lookup, so a name is passed on even when its constant is missing and the
    // read throws.
    LookConstantNamesRecording::Note(LookConstantNamesRecording::Kind::Text, name);
    const auto constant = mContext.mTextConstants.find(name);
    if (constant == mContext.mTextConstants.end())
        throw CException(std::string("Color constant is missing : ") + name, mLocation, __LINE__);
    return constant->second;
}

juce::Colour BrowserLookReader::Colour(const char* name) const
{
    const std::string text = Text(name);
    try
    {
        return AColour::ColourFromHexString(text);
    }
    catch (const std::logic_error& error)
    {
        throw CException(std::string(error.what()) + " in color constant " + name + " = " + text, mLocation, __LINE__);
    }
}

float BrowserLookReader::Number(const char* name, const LookConstantRange& range) const
{
    LookConstantNamesRecording::Note(LookConstantNamesRecording::Kind::Number, name);
    const auto constant = mContext.mNumericConstants.find(name);
    if (constant == mContext.mNumericConstants.end())
        throw CException(std::string("Font size constant is missing : ") + name, mLocation, __LINE__);
    if (!IsWithinLookRange(constant->second, range))
        throw CException("Look constant " + LookConstantOutsideText(name, LookNumberText(constant->second), range),
                         mLocation, __LINE__);
    return static_cast<float>(constant->second);
}

int WidthBesideScrollbar(int width, float scrollbarWidth)
{
    // The scroll bar's width loses its fraction before the subtraction: 200 beside 12.8 leaves
    // 188, and 10 beside 12 leaves 0 instead of -2.
    return std::max(width - static_cast<int>(scrollbarWidth), 0);
}

juce::Font BrowserFont(const std::string& name)
{
    try
    {
        return CSingleton<AFont>::GetInstance()->GetFont(name);
    }
    catch (const std::exception& error)
    {
        CSingleton<CLog>::GetInstance()->LogWarning("gui", "browser font ", name, " not found: ", error.what());
        return {};
    }
}

juce::Font BrowserIconFont()
{
    return BrowserFont("Quindel.ttf");
}
} // namespace Quindel::JuceQuindelLib
