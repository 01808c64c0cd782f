#include "LookAndFeel/AFont.h"

#include "Ground/OutsideFolder.h"
#include "Log/CLog.h"
#include "LookAndFeel/FontFile.h"
#include "Resources/Resources.h"
#include "core/CException.h"

#include <cstdlib>
#include <filesystem>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLoadFontPlace = "Quindel::JuceQuindelLib::AFont::LoadFont";

// The checked copies of font folders, kept while the process runs: JUCE
// opens a registered file again for every typeface it makes from it.
class CheckedFontFolders
{
public:
    CheckedFontFolders()
    {
        // Made at once under a unique name: processes of the same user share the temporary folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "quindel-fonts-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            mRoot = juce::File(juce::String::fromUTF8(pattern.c_str()));
    }
    ~CheckedFontFolders() { mRoot.deleteRecursively(); }
    CheckedFontFolders(const CheckedFontFolders&) = delete;
    CheckedFontFolders& operator=(const CheckedFontFolders&) = delete;

    // A fresh folder under the private one; none when that could not be made.
    juce::File MakeFolder()
    {
        return mRoot == juce::File() ? juce::File() : mRoot.getChildFile(juce::String(++mFolderCount));
    }

private:
    juce::File mRoot;
    int mFolderCount = 0;
};

// Copies the font files of the folder (and its sub-folders, as JUCE's scan
// takes them) that pass the checks of LoadFont; a refused one is logged. No
// folder when there is no private folder to copy to.
juce::File CopyCheckedFonts(const juce::File& folder)
{
    static CheckedFontFolders folders;
    const juce::File checked = folders.MakeFolder();
    if (checked == juce::File())
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "No private folder for the fonts of ",
                                                  folder.getFullPathName().toStdString(), ": not registered");
        return {};
    }
    for (const std::string& path :
         Ground::ListOutsideFolder(folder.getFullPathName().toStdString(), Ground::OutsideFolderEntries::Files, true))
    {
        const juce::File file(juce::String::fromUTF8(path.c_str()));
        if (!file.hasFileExtension("ttf;pfb;pcf;otf"))
            continue;
        if (!IsUsableFontFile(file.getFullPathName().toStdString()))
        {
            CSingleton<CLog>::GetInstance()->LogError("gui", "Font file ", file.getFullPathName().toStdString(),
                                                      " is no usable font: not registered");
            continue;
        }
        const juce::File copy = checked.getChildFile(file.getRelativePathFrom(folder));
        if (!copy.getParentDirectory().createDirectory() || !file.copyFileTo(copy))
            CSingleton<CLog>::GetInstance()->LogError("gui", "Font file ", file.getFullPathName().toStdString(),
                                                      " could not be registered");
    }
    return checked;
}

// JUCE lists the styles of registered files only; a family that only the
// program's fonts folder holds is registered from there, so that its styles
// (and a bold sibling file) are known. JUCE's scan takes every font file
// unchecked, and a damaged sibling would crash the first text in its style:
// it scans checked copies.
void RegisterFamilyFolder(const juce::Typeface& typeface, const std::string& path)
{
    if (!juce::Font::findAllTypefaceStyles(typeface.getName()).isEmpty())
        return;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str()));
    const juce::File checked = CopyCheckedFonts(file.getParentDirectory());
    if (checked != juce::File())
        juce::Typeface::scanFolderForFonts(checked);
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
