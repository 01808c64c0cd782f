#include "DeclarativeUI/Drawables/ADrawable.h"

#include "Ground/TruncatedInt.h"
#include "LookAndFeel/AColour.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kSetRelBoundsLocation = "Quindel::JuceQuindelLib::ADrawable::SetRelBounds";
} // namespace

ADrawable::ADrawable(const std::string& name)
    : IDrawable(name), mTextColour(CSingleton<AColour>::GetInstance()->GetColour("sc-default-text"))
{
}

void ADrawable::SetTextColour(const juce::Colour& colour)
{
    mTextColour = colour;
}

void ADrawable::SetFont(const juce::Font& font)
{
    mFont = font;
    if (mParentHeight > 0)
        mFontScale = mFont.getHeightInPoints() / DrawableHeight();
}

void ADrawable::SetParentBounds(int width, int height)
{
    const int oldWidth = mParentWidth;
    IDrawable::SetParentBounds(width, height);
    if (mFontScale < 0.0f && width > 0 && height > 0)
        mFontScale = mFont.getHeightInPoints() / DrawableHeight();
    // A pixel corner size given before the parent size was known becomes a
    // fraction once.
    if (mCornerRel > 0.0f && width > 0 && oldWidth == 0 && DrawableWidth() > 0.0f)
        mCornerRel /= DrawableWidth();
}

void ADrawable::UpdateSkin(const std::string& skin)
{
    if (!mTextColourStyle.empty())
        SetTextColour(CSingleton<AColour>::GetInstance()->GetStyleColour(skin, mTextColourStyle));
}

void ADrawable::SetRelBounds(int x, int y, int width, int height)
{
    RequireParentBounds(kSetRelBoundsLocation);
    const float oldRelW = mRelW;
    mRelX = FractionOfWidth(x);
    mRelY = FractionOfHeight(y);
    mRelW = FractionOfWidth(width);
    mRelH = FractionOfHeight(height);
    // An empty size keeps the scales it had instead of making them infinite.
    if (height != 0)
        mFontScale = mFont.getHeightInPoints() / static_cast<float>(height);
    // The corner keeps its pixel size.
    if (oldRelW > 0.0f && mRelW > 0.0f)
        mCornerRel = mCornerRel * oldRelW / mRelW;
    else if (oldRelW <= 0.0f && width != 0)
        mCornerRel /= static_cast<float>(width);
}

juce::Font ADrawable::GetFont() const
{
    if (mResizeFont && mFontScale >= 0.0f)
        return mFont.withPointHeight(DrawableHeight() * mFontScale);
    return mFont;
}

void ADrawable::SetGradient(bool gradient, bool gradDown, const juce::Colour& colour, float size)
{
    mBgGradient = gradient;
    mGradDown = gradDown;
    mGradientColour = colour;
    mGradientSize = size;
}

void ADrawable::SetRoundedCornersSize(float pixels)
{
    mCornerRel = HasDrawableWidth() ? pixels / DrawableWidth() : pixels;
}

// In pixels the renderer holds, also when the parent has grown since the
// size was read.
float ADrawable::GetRoundedCornersSize() const
{
    return Ground::BoundedPixel(HasDrawableWidth() ? DrawableWidth() * mCornerRel : mCornerRel);
}

void ADrawable::SetBorderThickness(float pixels)
{
    mBorderRel = pixels / DrawableWidth();
}

float ADrawable::GetBorderThickness() const
{
    return StrokeThickness();
}

float ADrawable::StrokeThickness() const
{
    // Within the renderer's pixels; no number (an infinite part of a drawable
    // without width) is one pixel.
    return mBorder ? std::max(Ground::BoundedPixel(DrawableWidth() * mBorderRel), 1.0f) : 0.0f;
}

void ADrawable::SetTextColourStyle(const std::string& style, std::string skin)
{
    mTextColourStyle = style;
    UpdateSkin(skin);
}

void ADrawable::SetTextMultiline(bool multiline)
{
    mMultiline = multiline;
    if (multiline)
        mFitted = false;
}

void ADrawable::SetTextFitted(bool fitted, int maxLines)
{
    mFitted = fitted;
    if (maxLines >= 0)
        mFittedMaxLines = maxLines;
    if (fitted)
        mMultiline = false;
}

void ADrawable::SetTextX(int pixels)
{
    mTextX = FractionOfWidth(pixels);
}

void ADrawable::SetTextY(int pixels)
{
    mTextY = FractionOfHeight(pixels);
}

void ADrawable::SetTextWidth(int pixels)
{
    mTextW = FractionOfWidth(pixels);
}

void ADrawable::SetTextHeight(int pixels)
{
    mTextH = FractionOfHeight(pixels);
}

void ADrawable::SetRelativeTextArea(const RelativeTextArea& area)
{
    mTextX = area.mX;
    mTextY = area.mY;
    mTextW = area.mWidth;
    mTextH = area.mHeight;
}

int ADrawable::GetTextX() const
{
    return Ground::TruncatedInt((mTextX + mRelX) * static_cast<float>(mParentWidth), Ground::kPixelRange);
}

int ADrawable::GetTextY() const
{
    return Ground::TruncatedInt((mTextY + mRelY) * static_cast<float>(mParentHeight), Ground::kPixelRange);
}

// Without a width of its own the text area ends at the column of the
// drawable's width, measured from the parent's left edge.
int ADrawable::GetTextWidth() const
{
    if (mTextW > 0.0f)
        return Ground::TruncatedInt(mTextW * DrawableWidth(), Ground::kPixelRange);
    return Ground::TruncatedInt(DrawableWidth() - static_cast<float>(GetTextX()), Ground::kPixelRange);
}

int ADrawable::GetTextHeight() const
{
    if (mTextH > 0.0f)
        return Ground::TruncatedInt(mTextH * DrawableHeight(), Ground::kPixelRange);
    return Ground::TruncatedInt(DrawableHeight() - static_cast<float>(GetTextY()), Ground::kPixelRange);
}

// Within the renderer's range also when the parent has grown since the
// bounds were read.
juce::Rectangle<float> ADrawable::DrawableArea() const
{
    return {Ground::BoundedPixel(mRelX * static_cast<float>(mParentWidth)),
            Ground::BoundedPixel(mRelY * static_cast<float>(mParentHeight)), Ground::BoundedPixel(DrawableWidth()),
            Ground::BoundedPixel(DrawableHeight())};
}

juce::Colour GetColourFromString(const std::string& text)
{
    try
    {
        return AColour::ColourFromHexString(text);
    }
    catch (...)
    {
        return Ground::kNoColour;
    }
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
