/*
 * Decides whether a component's picture may be held in an image, and makes such images for
 * buffered painting and for drags. The buffered path asks for the display scale at each paint,
 * then either paints the component directly or redraws the stale parts of a kept image and draws
 * that image. Repaint requests reach it as invalidations, which shrink the area counted as valid.
 * Drag pictures are instead scaled down until they fit a fixed side.
 */
#include "DeclarativeUI/Components/ComponentImages.h"

#include "LookAndFeel/Images/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Far beyond any bound, and still exact as an unsigned 64-bit number.
constexpr double kComponentImagesHugeSide = 0x1p62;

// One side in pixels at the scale, as JUCE rounds it, at least one; 0 when
// the scale is not a positive finite number.
std::uint64_t ComponentImagesScaledSide(int length, double scale)
{
    if (!std::isfinite(scale) || scale <= 0.0)
        return 0;
    // The cap comes before the cast, because converting a double beyond the 64-bit range is
    // undefined. As an example, 101 at scale 1.5 is 151.5 and rounds to 152, while length 0 ends
    // as 1.
    const double side = std::min(std::round(std::max(length, 0) * scale), kComponentImagesHugeSide);
    return std::max<std::uint64_t>(static_cast<std::uint64_t>(side), 1);
}

// JUCE's buffered-to-image, with the bound checked at every paint: the
// scale is known only there, and the component may have grown meanwhile.
class BoundedCachedComponentImage final : public juce::CachedComponentImage
{
public:
    explicit BoundedCachedComponentImage(juce::Component& owner) : mOwner(owner) {}

    void paint(juce::Graphics& g) override
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const juce::Rectangle<int> bounds = mOwner.getLocalBounds();
        if (!FitsImageBound(bounds.getWidth(), bounds.getHeight(), scale))
        {
            // The old image is dropped so that an oversized component holds no buffer. Painting
            // with false lets JUCE apply the component's own alpha, which the buffered path
            // applies itself further down.
            releaseResources();
            mOwner.paintEntireComponent(g, false);
            return;
        }
        const juce::Rectangle<int> imageBounds(static_cast<int>(ComponentImagesScaledSide(bounds.getWidth(), scale)),
                                               static_cast<int>(ComponentImagesScaledSide(bounds.getHeight(), scale)));
        // A changed size or display scale gives other pixel bounds and needs a new image. Nothing
        // has been drawn in it yet, so the valid area has to be emptied too.
        if (mImage.isNull() || mImage.getBounds() != imageBounds)
        {
            mImage = juce::Image(mOwner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, imageBounds.getWidth(),
                                 imageBounds.getHeight(), !mOwner.isOpaque());
            mValidArea.clear();
        }
        if (!mValidArea.containsRectangle(bounds))
        {
            juce::Graphics imageGraphics(mImage);
            juce::LowLevelGraphicsContext& context = imageGraphics.getInternalContext();
            // The scale goes in before the clip is cut, because the valid rectangles are kept in
            // component units and not in image pixels.
            context.addTransform(juce::AffineTransform::scale(scale));
            // Cutting the valid parts out of the clip confines the repaint to what was
            // invalidated.
            for (const juce::Rectangle<int>& valid : mValidArea)
                context.excludeClipRectangle(valid);
            // A component that is not opaque would blend over its old pixels, so the stale area is
            // first replaced with transparency. The fill then goes back to black for the painting
            // that follows.
            if (!mOwner.isOpaque())
            {
                context.setFill(juce::Colours::transparentBlack);
                context.fillRect(bounds, true);
                context.setFill(juce::Colours::black);
            }
            mOwner.paintEntireComponent(imageGraphics, true);
        }
        mValidArea = bounds;
        // The image was painted with its alpha ignored, so the component's alpha is applied once,
        // here.
        g.setColour(juce::Colours::black.withAlpha(mOwner.getAlpha()));
        // The factors come from the rounded image size and not from the scale: a width of 101 held
        // in 152 pixels is drawn at 101/152, which fills the component exactly.
        g.drawImageTransformed(
            mImage,
            juce::AffineTransform::scale(
                static_cast<float>(bounds.getWidth()) / static_cast<float>(imageBounds.getWidth()),
                static_cast<float>(bounds.getHeight()) / static_cast<float>(imageBounds.getHeight())),
            false);
    }

    bool invalidateAll() override
    {
        mValidArea.clear();
        // True lets JUCE carry the repaint on to the window; false would stop it here.
        return true;
    }

    bool invalidate(const juce::Rectangle<int>& area) override
    {
        mValidArea.subtract(area);
        return true;
    }

    void releaseResources() override
    {
        mImage = juce::Image();
        mValidArea.clear();
    }

private:
    // The component owns this object once it is set as its cached image, so the reference stays
    // valid for the object's lifetime.
    juce::Component& mOwner;
    juce::Image mImage;
    juce::RectangleList<int> mValidArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BoundedCachedComponentImage)
};
} // namespace

bool FitsImageBound(int width, int height, double scale)
{
    const std::uint64_t scaledWidth = ComponentImagesScaledSide(width, scale);
    const std::uint64_t scaledHeight = ComponentImagesScaledSide(height, scale);
    return IsWithinPixelBound(scaledWidth, scaledHeight);
}

juce::Image MakeDragImage(int width, int height, const std::function<void(juce::Graphics&)>& draw)
{
    const double pictureWidth = std::max(width, 1);
    const double pictureHeight = std::max(height, 1);
    const double side = kMaxDragImageSide;
    // A picture of 4096 x 1024 gets min(1, 0.5, 2) = 0.5 and becomes 2048 x 512. Smaller pictures
    // keep scale 1, as nothing is enlarged.
    const double scale = std::min({1.0, side / pictureWidth, side / pictureHeight});
    // The lower limit matters for thin pictures: 10000 x 1 scales by 0.2048, and the height would
    // otherwise round to 0.
    const auto pixels = [scale](double length)
    { return std::clamp(static_cast<int>(std::lround(length * scale)), 1, kMaxDragImageSide); };
    juce::Image image(juce::Image::ARGB, pixels(pictureWidth), pixels(pictureHeight), true);
    juce::Graphics g(image);
    if (scale < 1.0)
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(scale)));
    draw(g);
    return image;
}

juce::Image ComponentDragImage(juce::Component& component)
{
    return MakeDragImage(component.getWidth(), component.getHeight(),
                         [&component](juce::Graphics& g) { component.paintEntireComponent(g, true); });
}

void SetBufferedToBoundedImage(juce::Component& component, bool buffered)
{
    // JUCE takes ownership of the new object and deletes the one it replaces; null ends the
    // buffering.
    component.setCachedComponentImage(buffered ? new BoundedCachedComponentImage(component) : nullptr);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
