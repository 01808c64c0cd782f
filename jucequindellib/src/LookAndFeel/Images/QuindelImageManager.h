#pragma once

#include "core/CSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The process-wide cache of the images that components draw: bitmaps, strips
// of numbered frame files and drawables, kept under their paths as written.
// Paths may hold "__SKIN__" and "__SIZE__", replaced by the current skin and
// resolution names whenever a file is loaded; changing either reloads the
// images whose paths hold them. Message thread only.
class QuindelImageManager : public CSingleton<QuindelImageManager>
{
public:
    ~QuindelImageManager() override = default;

    // Finds the file of path (with tryFirstFrame, first its frame 1) in the
    // resources search list; on success fullPath is the absolute folder of
    // what was found followed by path, placeholders kept.
    bool ResolveImagePath(const std::string& path, std::string& fullPath, bool tryFirstFrame);
    // The absolute file of path now, or empty when no search folder holds it.
    std::string GetImageFullPath(const std::string& path);
    // The image of that file, decoded by DecodeImageFile, or a null image:
    // also null for a damaged file or one claiming too many pixels.
    juce::Image LoadImageFile(const std::string& path);

    // The cached image of exactly that path, or null. The pointer stays valid
    // across reloads for as long as the cache lives.
    juce::Image* FindImage(const std::string& path);
    // Loads the image of path into the cache, or reloads a cached one; a
    // file that cannot be loaded is cached as a null image.
    void ReloadImage(const std::string& path);
    // Registers a strip, or refreshes its resolved path.
    void ReloadImageStrip(const std::string& path);
    // Frame n of a registered strip base.ext, loaded from baseN.ext; a null
    // image for a strip never registered.
    juce::Image GetImageStrip(const std::string& path, int frame);

    // A built-in bitmap, loaded on first use; null (and logged) for an index
    // outside the table.
    juce::Image* GetImage(int index);
    // The built-in bitmap's path, empty for an index outside the table.
    std::string GetPredefinedBitmapPath(int index) const;

    // A drawable (SVG, drawn by librsvg in the SVG worker, or bitmap) of the file, cached by
    // path and owned by the cache. A missing file gives null and is not
    // cached; an unreadable one (a damaged bitmap, an SVG librsvg refuses or
    // one beyond the size bound) is cached as null.
    juce::Drawable* GetDrawable(const std::string& path);

    // A different name reloads the images whose paths hold the placeholder.
    void SetSkin(const std::string& skin);
    std::string GetSkin() const;
    void SetResolution(const std::string& resolution);
    std::string GetResolution() const;

    // Milliseconds spent loading images that entered the cache for the first time.
    int GetLoadingTime() const;

private:
    friend class CSingleton<QuindelImageManager>;
    QuindelImageManager();

    std::string ReplacePlaceholders(const std::string& path) const;
    // folder + relative, on the current working directory when not absolute.
    static std::string MakeAbsolute(const std::string& folder, const std::string& relative);
    // Finds name and gives the absolute folder + keptPath.
    static bool LocateAs(const std::string& name, const std::string& keptPath, std::string& fullPath);
    // Stores a new skin or resolution name and reloads what depends on it.
    void SetPlaceholderValue(std::string& current, const std::string& value);
    void ReloadAllImages();

    int mLoadingTimeMs = 0;
    std::map<std::string, std::unique_ptr<juce::Drawable>> mDrawables;
    // Heap images, so that the pointers FindImage hands out survive appends.
    std::vector<std::pair<std::string, std::unique_ptr<juce::Image>>> mImages;
    // Path as written and path with the placeholders replaced at the last registration.
    std::vector<std::pair<std::string, std::string>> mImageStrips;
    std::map<int, std::string> mPredefinedBitmaps;
    std::string mSkin;
    std::string mResolution;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuindelImageManager)
};
} // namespace Quindel::JuceQuindelLib
