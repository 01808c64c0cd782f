#pragma once

#include "core/CSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Hands out fonts by name: an installed typeface, or a TrueType file of the
// program's "fonts/" folder, read once and kept.
class AFont : public CSingleton<AFont>
{
public:
    ~AFont() override = default;

    // An installed typeface by its exact name; otherwise the font file of
    // that name (CException when it cannot be loaded).
    juce::Font GetFont(const std::string& name);
    // Loads "fonts/" + file name from the resources search list; throws CException.
    juce::Font LoadFont(const std::string& fileName);

private:
    friend class CSingleton<AFont>;
    AFont();

    std::map<std::string, juce::Font> mFontCache;
    juce::StringArray mSystemTypefaceNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AFont)
};
} // namespace Quindel::JuceQuindelLib
