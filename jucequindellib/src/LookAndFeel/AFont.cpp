#include "LookAndFeel/AFont.h"

#include "Log/CLog.h"
#include "LookAndFeel/FontFile.h"
#include "Resources/Resources.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLoadFontPlace = "Quindel::JuceQuindelLib::AFont::LoadFont";

// JUCE lists the styles of registered files only; a family that only the
// program's fonts folder holds is registered from there, so that its styles
// (and a bold sibling file) are known.
void RegisterFamilyFolder(const juce::Typeface& typeface, const std::string& path)
{
    if (!juce::Font::findAllTypefaceStyles(typeface.getName()).isEmpty())
        return;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str()));
    juce::Typeface::scanFolderForFonts(file.getParentDirectory());
}
} // namespace

AFont::AFont() : mSystemTypefaceNames(juce::Font::findAllTypefaceNames()) {}

juce::Font AFont::GetFont(const std::string& name)
{
    const juce::String typefaceName = juce::String::fromUTF8(name.c_str());
    if (mSystemTypefaceNames.contains(typefaceName, false))
    {
        juce::Font font;
        font.setTypefaceName(typefaceName);
        return font;
    }
    CSingleton<CLog>::GetInstance()->LogInfo("gui", "Font ", name, " not available on the system");
    const auto cached = mFontCache.find(name);
    if (cached != mFontCache.end())
        return cached->second;
    const juce::Font font = LoadFont(name);
    mFontCache.emplace(name, font);
    return font;
}

juce::Font AFont::LoadFont(const std::string& fileName)
{
    const std::string relative = "fonts/" + fileName;
    std::string folder;
    if (!CSingleton<Resources>::GetInstance()->FindFile(relative, folder, true))
        throw CException("Font " + fileName + " not existing on folder fonts/", kLoadFontPlace, __LINE__);
    const std::string path = folder + relative;
    const juce::Typeface::Ptr typeface = CreateTypefaceFromFile(path, kLoadFontPlace);
    RegisterFamilyFolder(*typeface, path);
    return juce::Font(typeface);
}
} // namespace Quindel::JuceQuindelLib
