/*
 * Turns image paths that may hold skin and size placeholders into decoded images and drawables,
 * and keeps them. A path has its placeholders replaced, is looked up through Resources, made
 * absolute, and then decoded through JUCE's image cache. Images, strips and drawables are each
 * kept under the path as it was written, placeholders included, so that a change of skin or
 * resolution can resolve the images and strips anew. FindImage and GetDrawable hand out pointers
 * that the manager still owns.
 */
#include "LookAndFeel/Images/QuindelImageManager.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "Ground/TextConstants.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/SvgImageDrawable.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"
#include "platform/Clock.h"
#include "platform/OpenedFile.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kSkinPlaceholder = "__SKIN__";
constexpr const char* kSizePlaceholder = "__SIZE__";
constexpr std::int64_t kTicksPerMillisecond = 10000;

bool HoldsPlaceholder(const std::string& path)
{
    return path.find(kSkinPlaceholder) != std::string::npos || path.find(kSizePlaceholder) != std::string::npos;
}

std::string Identity(const std::string& text)
{
    return text;
}

// JUCE's image cache sits below, keyed by the file's path, size and time so
// that a file changed in place is decoded again.
juce::int64 ImageManagerCacheKey(const std::string& fullPath)
{
    // The error_code forms do not throw: for a file that cannot be examined they give a size of -1
    // and the earliest time, and a key is still formed.
    std::error_code error;
    const auto size = static_cast<juce::int64>(std::filesystem::file_size(fullPath, error));
    const auto time =
        static_cast<juce::int64>(std::filesystem::last_write_time(fullPath, error).time_since_epoch().count());
    // The multiplications are meant to overflow, which is defined for unsigned values only; hence
    // the casts. Multiplying between the steps makes the order of hash, size and time count.
    constexpr juce::uint64 kMix = 1000003u;
    auto key = static_cast<juce::uint64>(juce::String::fromUTF8(fullPath.c_str()).hashCode64());
    key = (key * kMix) ^ static_cast<juce::uint64>(size);
    key = (key * kMix) ^ static_cast<juce::uint64>(time);
    return static_cast<juce::int64>(key);
}

// Decoded once for the images and the drawables of the file: the cache below
// keeps what was decoded while anything holds it.
juce::Image DecodeImageManagerFile(const std::string& fullPath)
{
    const juce::int64 key = ImageManagerCacheKey(fullPath);
    juce::Image image = juce::ImageCache::getFromHashCode(key);
    if (image.isNull())
    {
        image = DecodeImageFile(fullPath);
        // Only a valid image is cached, so a refused file is decoded, and its refusal logged,
        // again at the next call.
        if (image.isValid())
            juce::ImageCache::addImageToCache(image, key);
    }
    return image;
}

std::unique_ptr<juce::Drawable> MakeImageManagerBitmapDrawable(const std::string& fullPath)
{
    const juce::Image image = DecodeImageManagerFile(fullPath);
    return image.isValid() ? std::make_unique<juce::DrawableImage>(image) : nullptr;
}

// A bitmap by its content, whatever the file's name, decoded with the
// system's libraries; else an SVG, read and drawn by librsvg in the SVG worker. Nothing
// goes to JUCE's readers, which do not survive damaged files.
std::unique_ptr<juce::Drawable> MakeImageManagerDrawable(const std::string& fullPath)
{
    if (!IsSvgFile(fullPath))
        return MakeImageManagerBitmapDrawable(fullPath);
    // Read once: the bytes show whether they are a bitmap's, and only then
    // is the file decoded as one (within the pixel bound).
    Platform::OpenedFile file(fullPath);
    if (!file.IsRegular())
        return nullptr;
    std::string bytes(file.GetSize(), '\0');
    // A file that gives fewer bytes than its size is dropped rather than drawn in part.
    if (file.Read(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size()))
        return nullptr;
    std::istringstream header(bytes);
    int width = 0;
    int height = 0;
    if (GetImageStreamSize(header, width, height))
        return MakeImageManagerBitmapDrawable(fullPath);
    // The renderer gets the very bytes that were checked above, not a second read of the file.
    return SvgImageDrawable::FromBytes(bytes, fullPath);
}

template <typename Entries>
auto FindEntry(Entries& entries, const std::string& path)
{
    // A linear search that serves both lists of pairs; it gives end() when the path is not there.
    return std::find_if(entries.begin(), entries.end(), [&path](const auto& entry) { return entry.first == path; });
}
} // namespace

// Indexes 6 and 7 name the same file, so GetImage returns the same image for both.
QuindelImageManager::QuindelImageManager()
    : mPredefinedBitmaps{{0, "bitmap/predefined/CrossBtn_Pressed.png"},
                         {1, "bitmap/predefined/CrossBtn_Hover.png"},
                         {2, "bitmap/predefined/CrossBtn_Inactive.png"},
                         {3, "bitmap/predefined/Export.svg"},
                         {4, "bitmap/predefined/Import.svg"},
                         {5, "bitmap/predefined/Infos.svg"},
                         {6, "bitmap/predefined/Save.svg"},
                         {7, "bitmap/predefined/Save.svg"},
                         {8, "bitmap/predefined/Settings.svg"},
                         {9, "bitmap/predefined/Zoom.svg"}}
{
}

std::string QuindelImageManager::ReplacePlaceholders(const std::string& path) const
{
    const Ground::TextConstantMap placeholders{{kSizePlaceholder, mResolution}, {kSkinPlaceholder, mSkin}};
    try
    {
        return DeclarativeUI::ReplaceConstantsInText(path, placeholders, Identity);
    }
    catch (const Ground::ETextConstantsBound& error)
    {
        // Kept as written, the path names no file: the image is missing.
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "image path ", path,
                           " refused: the skin and the resolution make it longer than ", error.Bound(), " bytes");
        return path;
    }
}

std::string QuindelImageManager::MakeAbsolute(const std::string& folder, const std::string& relative)
{
    // No separator is put between the two, so a folder must bring its own: "skins/" and "a.png"
    // give "skins/a.png", which under the working directory "/opt/app" becomes
    // "/opt/app/skins/a.png".
    const std::string combined = folder + relative;
    if (juce::File::isAbsolutePath(juce::String::fromUTF8(combined.c_str())))
        return combined;
    return juce::File::getCurrentWorkingDirectory().getFullPathName().toStdString() + "/" + combined;
}

// Searches for name but builds the result from keptPath, so the two may differ: only the folder
// comes from the search. When nothing is found, fullPath is left as it was.
bool QuindelImageManager::LocateAs(const std::string& name, const std::string& keptPath, std::string& fullPath)
{
    std::string folder;
    if (!CSingleton<Resources>::GetInstance()->FindFile(name, folder, true))
        return false;
    fullPath = MakeAbsolute(folder, keptPath);
    return true;
}

bool QuindelImageManager::ResolveImagePath(const std::string& path, std::string& fullPath, bool tryFirstFrame)
{
    const std::string resolved = ReplacePlaceholders(path);
    // A strip has numbered files only: for "knob.png" this looks for "knob1.png", yet the path
    // returned ends in "knob.png", with any placeholders still in it, as path is the one kept.
    if (tryFirstFrame && LocateAs(RemoveExtension(resolved) + "1" + GetFileExtension(resolved), path, fullPath))
        return true;
    return LocateAs(resolved, path, fullPath);
}

// Unlike ResolveImagePath, keeps the resolved name, so the result names the file that was found;
// it is empty when there is none.
std::string QuindelImageManager::GetImageFullPath(const std::string& path)
{
    const std::string resolved = ReplacePlaceholders(path);
    std::string fullPath;
    return LocateAs(resolved, resolved, fullPath) ? fullPath : std::string();
}

juce::Image QuindelImageManager::LoadImageFile(const std::string& path)
{
    const std::string fullPath = GetImageFullPath(path);
    return fullPath.empty() ? juce::Image() : DecodeImageManagerFile(fullPath);
}

// Loads nothing: null means that no entry was made for the path. An entry whose file was missing
// or refused gives a pointer to a null image, so callers must check isValid too.
juce::Image* QuindelImageManager::FindImage(const std::string& path)
{
    const auto found = FindEntry(mImages, path);
    return found == mImages.end() ? nullptr : found->second.get();
}

void QuindelImageManager::ReloadImage(const std::string& path)
{
    if (path.empty())
        return;
    const std::string resolved = ReplacePlaceholders(path);
    auto found = FindEntry(mImages, path);
    // Taken before emplace_back can invalidate the iterator. For a new path it is the old size,
    // which is the new entry's index: with three entries, 3.
    const auto entry = static_cast<std::size_t>(found - mImages.begin());
    try
    {
        if (found != mImages.end())
        {
            // Replaced in place: pointers that FindImage handed out stay valid.
            *found->second = LoadImageFile(resolved);
        }
        else
        {
            const std::int64_t start = Platform::GetWallClockTicks();
            // Each image has its own allocation, so growth of the list moves the pointers to the
            // images but not the images. A failed load is stored too, as a null image.
            mImages.emplace_back(path, std::make_unique<juce::Image>(LoadImageFile(resolved)));
            // Only first loads are counted, each cut to whole milliseconds: 25000 ticks add 2,
            // 9999 add none.
            mLoadingTimeMs += static_cast<int>((Platform::GetWallClockTicks() - start) / kTicksPerMillisecond);
            // emplace_back may have moved the list, so the iterator is taken again.
            found = mImages.end() - 1;
        }
        if (!found->second->isValid())
            Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "image was not found : ", resolved, " (",
                               entry, ")");
    }
    catch (...)
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "image was not found : ", resolved, " (", entry,
                           ")");
    }
}

// Keeps only the resolved path and decodes nothing; GetImageStrip loads each frame when it is
// asked for.
void QuindelImageManager::ReloadImageStrip(const std::string& path)
{
    const auto found = FindEntry(mImageStrips, path);
    const auto entry = static_cast<std::size_t>(found - mImageStrips.begin());
    std::string resolved;
    try
    {
        resolved = ReplacePlaceholders(path);
        if (found != mImageStrips.end())
            found->second = resolved;
        else
            mImageStrips.emplace_back(path, resolved);
    }
    catch (...)
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "image was not found : ", resolved, " (", entry,
                           ")");
    }
}

juce::Image QuindelImageManager::GetImageStrip(const std::string& path, int frame)
{
    const auto found = FindEntry(mImageStrips, path);
    if (found == mImageStrips.end())
        return {};
    const std::string& resolved = found->second;
    // The frame number goes before the extension: frame 3 of "knob.png" is "knob3.png". The number
    // is not checked here; one without a file gives a null image.
    return LoadImageFile(RemoveExtension(resolved) + std::to_string(frame) + GetFileExtension(resolved));
}

juce::Image* QuindelImageManager::GetImage(int index)
{
    const auto found = mPredefinedBitmaps.find(index);
    if (found == mPredefinedBitmaps.end())
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "Predefined image path not found : ", index);
        return nullptr;
    }
    // An earlier failed load left an entry, so it is not tried again here. ReloadImage returns
    // nothing, which is why the path is searched once more after it.
    if (FindImage(found->second) == nullptr)
        ReloadImage(found->second);
    return FindImage(found->second);
}

std::string QuindelImageManager::GetPredefinedBitmapPath(int index) const
{
    const auto found = mPredefinedBitmaps.find(index);
    return found == mPredefinedBitmaps.end() ? std::string() : found->second;
}

juce::Drawable* QuindelImageManager::GetDrawable(const std::string& path)
{
    const auto cached = mDrawables.find(path);
    // The stored pointer may be null, for a file that was refused before; it is returned without
    // another attempt.
    if (cached != mDrawables.end())
        return cached->second.get();
    try
    {
        const std::string fullPath = GetImageFullPath(path);
        if (fullPath.empty())
        {
            Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "drawable image was not found : ", path);
            // Nothing is stored for a path that was not found, so a later call searches again.
            return nullptr;
        }
        // A refused file is cached as an unreadable one.
        auto drawable = MakeImageManagerDrawable(fullPath);
        if (drawable == nullptr)
            Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "drawable image was not found : ", path);
        return mDrawables.emplace(path, std::move(drawable)).first->second.get();
    }
    catch (...)
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "drawable image was not found : ", path);
        return nullptr;
    }
}

void QuindelImageManager::SetSkin(const std::string& skin)
{
    SetPlaceholderValue(mSkin, skin);
}

std::string QuindelImageManager::GetSkin() const
{
    return mSkin;
}

void QuindelImageManager::SetResolution(const std::string& resolution)
{
    SetPlaceholderValue(mResolution, resolution);
}

std::string QuindelImageManager::GetResolution() const
{
    return mResolution;
}

int QuindelImageManager::GetLoadingTime() const
{
    return mLoadingTimeMs;
}

void QuindelImageManager::SetPlaceholderValue(std::string& current, const std::string& value)
{
    // An unchanged value ends here, as a reload decodes every image whose path holds a
    // placeholder.
    if (value == current)
        return;
    // Must be set before the reload: current is mSkin or mResolution, which ReplacePlaceholders
    // reads.
    current = value;
    ReloadAllImages();
}

void QuindelImageManager::ReloadAllImages()
{
    // Assigned in place, so pointers from FindImage stay valid and show the new skin's image.
    // Where the new skin has no such file, the old image gives way to a null one.
    for (auto& [path, image] : mImages)
        if (HoldsPlaceholder(path))
            *image = LoadImageFile(ReplacePlaceholders(path));
    // Only the text changes here; the next GetImageStrip call loads its frame from the new path.
    for (auto& [path, resolved] : mImageStrips)
        if (HoldsPlaceholder(path))
            resolved = ReplacePlaceholders(path);
}
} // namespace Quindel::JuceQuindelLib
