/*
 * Paints a component from a stretched snapshot, from its content, or not at all when an ancestor's
 * snapshot already covers it. The content is the buffer image when there is a valid one, otherwise
 * layers from the background up to the foreground colour. Snapshot, drop shadow and buffer are
 * each made only while the size passes FitsImageBound. Skin changes start at the component's own
 * text colour and go on to its drawables and its recorded children.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/ComponentImages.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Images take the opacity of the current colour, which the background may
// have left transparent.
void DrawStretched(juce::Graphics& g, const juce::Image& image, int width, int height)
{
    g.setOpacity(1.0f);
    g.drawImage(image, 0, 0, width, height, 0, 0, image.getWidth(), image.getHeight());
}

// The scale the snapshot is rendered at: the main display's, or 1 without a
// display.
float MainDisplayScale()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr ? static_cast<float>(display->scale) : 1.0f;
}
} // namespace

void SmartComponent::paint(juce::Graphics& g)
{
    // Refreshed at each paint. JUCE paints a parent before its children, so the flag travels down:
    // a grandchild of a component drawn as an image learns of it through its parent's
    // mParentDrawsAsImage.
    if (const SmartComponent* parent = GetParentSmartComponent())
        mParentDrawsAsImage = parent->mDrawAsImage || parent->mParentDrawsAsImage;
    if (mDrawAsImage)
    {
        DrawStretched(g, mSnapshot, getWidth(), getHeight());
        return;
    }
    // An ancestor's snapshot already shows this component.
    if (!mParentDrawsAsImage)
        PaintContent(g);
}

void SmartComponent::paintOverChildren(juce::Graphics& g)
{
    // The snapshot was taken with this layer in it, so drawing it again would double it.
    if (!mDrawAsImage)
        PaintOverChildrenContent(g);
}

void SmartComponent::PaintContent(juce::Graphics& g)
{
    // With false, a mouse over a child component does not count as hovering here.
    PaintDefaultContent(g, isMouseOver(false), isMouseButtonDown());
}

void SmartComponent::PaintDefaultContent(juce::Graphics& g, bool hovered, bool pressed)
{
    const int width = getWidth();
    const int height = getHeight();
    // A valid buffer replaces every layer below, border and text included, until
    // ReleaseBufferImage drops it.
    if (mBufferImage != nullptr && mBufferImage->isValid())
    {
        // Source and target areas have the same size, so the buffer is drawn unscaled.
        g.drawImage(*mBufferImage, 0, 0, width, height, 0, 0, width, height);
        return;
    }
    // Without the mouse over it, kNoColour makes DrawBackground use the normal background colour.
    DrawBackground(g, pressed, hovered ? mHoverColour : Ground::kNoColour);

    const juce::Image* background = GetBackgroundImage();
    const juce::Image* hover = GetBackgroundImageHover();
    const auto* backgroundEntry = FindImageEntry("bg-image");
    // An SVG background is tested first, so a hover image is not drawn for a component that has
    // one.
    if (backgroundEntry != nullptr && IsSvgFile(backgroundEntry->second))
    {
        if (juce::Drawable* drawable =
                CSingleton<QuindelImageManager>::GetInstance()->GetDrawable(backgroundEntry->second))
        {
            g.setColour(GetTextColour());
            drawable->replaceColour(juce::Colours::black, GetTextColour());
            drawable->drawWithin(
                g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                juce::RectanglePlacement::centred, 1.0f);
        }
    }
    else if (hovered && hover != nullptr)
        DrawStretched(g, *hover, width, height);
    else if (background != nullptr)
        DrawStretched(g, *background, width, height);

    DrawBorder(g);
    DrawText(g);
    for (const auto& drawable : mDrawables)
        drawable->Draw(g);
    // Drawn last to lie over text and drawables; a translucent colour tints them, an opaque one
    // hides them.
    if (mForegroundColour != Ground::kNoColour)
        DrawBackground(g, pressed, mForegroundColour);
}

void SmartComponent::enablementChanged()
{
    juce::Component::enablementChanged();
    repaint();
}

void SmartComponent::SetDrawAsImage(bool drawAsImage)
{
    const float scale = MainDisplayScale();
    // A snapshot beyond the image bound is not taken: the component paints itself.
    if (drawAsImage && !FitsImageBound(getWidth(), getHeight(), scale))
    {
        mSnapshot = juce::Image();
        drawAsImage = false;
    }
    // Taken before mDrawAsImage is set, because the snapshot runs paint: with the flag already up,
    // paint would draw mSnapshot instead of the content.
    if (drawAsImage)
        mSnapshot = createComponentSnapshot(getLocalBounds(), true, scale);
    mDrawAsImage = drawAsImage;
    // The stretched snapshot stays within the bounds, so JUCE can leave out the clipping; a
    // component that paints its own content gets it back.
    setPaintingIsUnclipped(drawAsImage);
}

void SmartComponent::SetDropShadow(bool dropShadow)
{
    // The wish is kept apart from what is shown, so a later UpdateDropShadow can bring the shadow
    // back once the size fits again.
    mDropShadowWanted = dropShadow;
    UpdateDropShadow();
}

void SmartComponent::UpdateDropShadow()
{
    // Another effect stays as its owner set it.
    if (!mDropShadowWanted && getComponentEffect() != &mDropShadow)
        return;
    const bool shown = mDropShadowWanted && FitsImageBound(getWidth(), getHeight(), MainDisplayScale());
    setComponentEffect(shown ? &mDropShadow : nullptr);
}

bool SmartComponent::IsDrawnAsImage() const
{
    return mDrawAsImage || mParentDrawsAsImage;
}

void SmartComponent::CreateBufferImage()
{
    // The graphics object draws into the image, so it has to go first.
    mBufferGraphics.reset();
    mBufferImage.reset();
    // Both pointers stay null for a size that does not fit, so GetBufferGraphics then returns
    // null.
    if (!FitsImageBound(getWidth(), getHeight()))
        return;
    mBufferImage = std::make_unique<juce::Image>(juce::Image::ARGB, getWidth(), getHeight(), true);
    mBufferGraphics = std::make_unique<juce::Graphics>(*mBufferImage);
}

juce::Graphics* SmartComponent::GetBufferGraphics()
{
    // Each call starts a new, transparent buffer: earlier drawing is lost and a pointer from an
    // earlier call is dead.
    CreateBufferImage();
    return mBufferGraphics.get();
}

void SmartComponent::ReleaseBufferImage()
{
    mBufferGraphics.reset();
    mBufferImage.reset();
}

void SmartComponent::UpdateDrawablesBounds()
{
    SetParentBounds(getWidth(), getHeight());
    for (const auto& drawable : mDrawables)
        drawable->SetParentBounds(getWidth(), getHeight());
}

void SmartComponent::SetSkin(const std::string& skin)
{
    // The skin is held by the shared manager, while UpdateSkin reaches only this component, its
    // drawables and its recorded children.
    CSingleton<QuindelImageManager>::GetInstance()->SetSkin(skin);
    UpdateSkin();
    repaint();
}

void SmartComponent::UpdateSkin()
{
    const std::string skin = CSingleton<QuindelImageManager>::GetInstance()->GetSkin();
    // This updates the component's own text colour; mDrawables holds only the drawables added to
    // it.
    ADrawable::UpdateSkin(skin);
    for (const auto& drawable : mDrawables)
        drawable->UpdateSkin(skin);
    for (const SmartChildRecord& record : mChildren)
        record.mComponent->UpdateSkin();
    repaint();
}

void SmartComponent::SetResolution(const std::string& name, const std::string& folder)
{
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution(folder);
    repaint();
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
