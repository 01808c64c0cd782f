/*
 * Keeps a component's images as pairs of attribute name and resolved path, and asks the shared
 * image manager for the pixels whenever they are needed. The setters resolve a path first and
 * return false when that fails; the getters look the attribute up and give null, an empty image or
 * false when it has no entry. The background calls are the same operations under two fixed
 * attribute names, and setting the background can also size the component.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/StripFrameFiles.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
QuindelImageManager& ImageCache()
{
    return *CSingleton<QuindelImageManager>::GetInstance();
}
} // namespace

// The pointer leads to the stored pair itself, which lets SetImage change the path in place.
std::pair<std::string, std::string>* SmartComponent::FindImageEntry(const std::string& attributeName)
{
    for (auto& entry : mImages)
        if (entry.first == attributeName)
            return &entry;
    return nullptr;
}

bool SmartComponent::SetImage(const std::string& attributeName, const std::string& path)
{
    if (path.empty())
        return false;
    std::string resolved;
    if (!ImageCache().ResolveImagePath(path, resolved, false))
        return false;
    if (auto* entry = FindImageEntry(attributeName))
    {
        entry->second = resolved;
        return true;
    }
    // A new attribute gets an entry only when the manager has a full path for it, but the result
    // is true either way: it tells that the path resolved, not that GetImage will find an entry.
    if (!ImageCache().GetImageFullPath(resolved).empty())
        mImages.emplace_back(attributeName, resolved);
    return true;
}

bool SmartComponent::SetImageStrip(const std::string& attributeName, const std::string& path, unsigned frameCount)
{
    if (path.empty())
        return false;
    std::string resolved;
    if (!ImageCache().ResolveImagePath(path, resolved, true))
        return false;
    ImageCache().ReloadImageStrip(resolved);
    if (FindImageEntry(attributeName) != nullptr)
        return true;
    // Frames count from 1, so this asks for the last one: with frameCount 4, a valid frame 4 is
    // taken as the sign that the strip can be used.
    if (ImageCache().GetImageStrip(resolved, static_cast<int>(frameCount)).isValid())
    {
        mImages.emplace_back(attributeName, resolved);
        return true;
    }
    // A single image: cut it into the frame files that later calls find.
    ImageCache().ReloadImage(resolved);
    // No entry is added on this path; the attribute gets one when a later call finds the last
    // frame.
    if (const juce::Image* image = ImageCache().FindImage(resolved); image != nullptr && image->isValid())
        WriteStripFrameFiles(*image, frameCount, resolved);
    return true;
}

juce::Image* SmartComponent::GetImage(const std::string& attributeName)
{
    const auto* entry = FindImageEntry(attributeName);
    if (entry == nullptr)
        return nullptr;
    if (juce::Image* image = ImageCache().FindImage(entry->second))
        return image;
    // Loads on demand after a miss. The second lookup can still give null, so callers must test
    // the result.
    ImageCache().ReloadImage(entry->second);
    return ImageCache().FindImage(entry->second);
}

juce::Image SmartComponent::GetImageFromStrip(const std::string& attributeName, int frameNumber)
{
    const auto* entry = FindImageEntry(attributeName);
    if (entry == nullptr)
        return {};
    return ImageCache().GetImageStrip(entry->second, frameNumber);
}

bool SmartComponent::GetImageSize(const std::string& attributeName, int& width, int& height)
{
    const auto* entry = FindImageEntry(attributeName);
    if (entry == nullptr)
        return false;
    // The size comes from the file at the full path, so the image need not be loaded for it.
    return GetImageFileSize(ImageCache().GetImageFullPath(entry->second), width, height);
}

juce::Image* SmartComponent::GetBackgroundImage()
{
    return GetImage("bg-image");
}

juce::Image* SmartComponent::GetBackgroundImageHover()
{
    return GetImage("bg-image-hover");
}

bool SmartComponent::SetBackgroundImage(const std::string& path)
{
    if (!SetImage("bg-image", path))
        return false;
    // Must follow SetImage, because the size is looked up through the entry made there.
    SetSizeFromImage("bg-image");
    return true;
}

bool SmartComponent::SetBackgroundImageHover(const std::string& path)
{
    return SetImage("bg-image-hover", path);
}

void SmartComponent::SetSizeFromImage(const std::string& attributeName)
{
    int width = 0;
    int height = 0;
    if (!GetImageSize(attributeName, width, height))
        return;
    // Each side is filled in only while it is below 1: a component 200 wide and 0 high with an
    // image of 64 by 32 becomes 200 by 32.
    setSize(getWidth() >= 1 ? getWidth() : width, getHeight() >= 1 ? getHeight() : height);
}

void SmartComponent::AddDrawable(std::unique_ptr<IDrawable> drawable)
{
    // The component owns the drawable from here on and paints its drawables in the order they were
    // added.
    mDrawables.push_back(std::move(drawable));
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
