// The drawing of a drawable: background with its gradient and bevel, border, text.
#include "DeclarativeUI/Drawables/ADrawable.h"

#include <cctype>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// With no gradient colour of its own, a drawable shades its background from 1.1 times the
// brightness at the bottom edge to 0.9 times at the top.
constexpr float kGradientBrighter = 1.1f;
constexpr float kGradientDarker = 0.9f;
constexpr float kBevelLight = 1.6f;
constexpr float kBevelDark = 0.75f;
// Share of the corner radius between a curve's control points and the corner itself. The remaining
// 0.55 of the radius lies between arc end and control point, close to the 0.552 with which a cubic
// curve imitates a quarter circle.
constexpr float kBevelControl = 0.45f;

// A gradient stroke from one colour at from to the other at to.
void StrokeGraded(juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour first,
                  juce::Point<float> from, juce::Colour second, juce::Point<float> to)
{
    // The gradient stays set as the fill of g after the stroke, so a caller that wants a flat
    // colour next has to set it again.
    g.setGradientFill(juce::ColourGradient(first, from, second, to, false));
    g.strokePath(path, juce::PathStrokeType(thickness));
}
} // namespace

// The order is the stacking: the border covers the background's edge and the text lies on top.
// Passing kNoColour as the override keeps the drawable's own background colour.
void ADrawable::Draw(juce::Graphics& g)
{
    DrawBackground(g, false, Ground::kNoColour);
    DrawBorder(g);
    DrawText(g);
}

// The flags name sides, and a corner is rounded when either side that meets there is flagged. Top
// alone rounds both upper corners; top and left together leave only the bottom right one square.
juce::Path ADrawable::RoundedArea(const juce::Rectangle<float>& area, float cornerSize) const
{
    const bool top = (mCornerFlags & kCornerTop) != 0;
    const bool bottom = (mCornerFlags & kCornerBottom) != 0;
    const bool left = (mCornerFlags & kCornerLeft) != 0;
    const bool right = (mCornerFlags & kCornerRight) != 0;
    juce::Path path;
    path.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, cornerSize,
                             top || left, top || right, bottom || left, bottom || right);
    return path;
}

void ADrawable::DrawBackground(juce::Graphics& g, bool pressed, const juce::Colour& override)
{
    const juce::Colour colour = override != Ground::kNoColour ? override : mBackgroundColour;
    // A fully transparent colour skips the gradient and the bevel as well as the plain fill.
    if (colour.getAlpha() == 0)
        return;
    const juce::Graphics::ScopedSaveState savedState(g);
    const float height = DrawableHeight();
    const float cornerSize = GetRoundedCornersSize();
    // An own gradient colour sits at the bottom edge and reaches the background colour
    // mGradientSize of the height further up. With a height of 100 and a size of 0.25 the blend
    // runs from y = 100 to y = 75, and above that the background colour is flat.
    const bool ownGradientColour = mGradientColour != Ground::kNoColour;
    // Gradient points are measured from the parent's top edge.
    if (mBgGradient && ownGradientColour)
        g.setGradientFill(juce::ColourGradient(mGradientColour, 0.0f, height, mBackgroundColour, 0.0f,
                                               (1.0f - mGradientSize) * height, false));
    else if (mBgGradient)
        g.setGradientFill(juce::ColourGradient(colour.withMultipliedBrightness(kGradientBrighter), 0.0f, height,
                                               colour.withMultipliedBrightness(kGradientDarker), 0.0f, 0.0f, false));
    else
        g.setColour(colour);

    // Without corner flags the area is a plain rectangle, and the return also leaves out the
    // bevel.
    if (mCornerFlags == 0)
    {
        g.fillRect(DrawableArea());
        return;
    }
    g.fillPath(RoundedArea(DrawableArea(), cornerSize));
    // The bevel goes only with the derived gradient. Either mGradDown or a press swaps its light
    // and dark sides.
    if (mBgGradient && !ownGradientColour)
        DrawBevel(g, 0.0f, 0.0f, DrawableWidth(), height, cornerSize, colour.withMultipliedBrightness(kBevelLight),
                  colour.withMultipliedBrightness(kBevelDark), mGradDown || pressed);
}

// Cuts the outline into four open strokes. The top and right edges take one colour, the bottom and
// left edges the other, and the bottom right and top left corners blend between them so that no
// hard seam shows.
void ADrawable::DrawBevel(juce::Graphics& g, float x, float y, float w, float h, float cornerSize, juce::Colour light,
                          juce::Colour dark, bool swap) const
{
    const juce::Colour a = swap ? dark : light;
    const juce::Colour b = swap ? light : dark;
    const float t = StrokeThickness();
    // A stroke is centred on its path, so the path moves in by half the thickness to stay within
    // the area. With x = 0, w = 100 and t = 2 it runs from 1 to 99, and the stroke covers 0 to
    // 100.
    const float x0 = x + t / 2.0f;
    const float y0 = y + t / 2.0f;
    const float x1 = x0 + w - t;
    const float y1 = y0 + h - t;
    // The radius shrinks by the same half thickness, and is capped at half the inset size so that
    // opposite corners cannot overlap. For w = 100, h = 20, t = 2 and a corner size of 12 the
    // candidates are 11, 49 and 9, which gives 9.
    const float r = std::min({cornerSize - t / 2.0f, (w - t) / 2.0f, (h - t) / 2.0f});
    const float k = kBevelControl * r;

    juce::Path topRight;
    topRight.startNewSubPath(x0 + r, y0);
    topRight.lineTo(x1 - r, y0);
    topRight.cubicTo(x1 - k, y0, x1, y0 + k, x1, y0 + r);
    topRight.lineTo(x1, y1 - r);
    juce::Path bottomRight;
    bottomRight.startNewSubPath(x1, y1 - r);
    bottomRight.cubicTo(x1, y1 - k, x1 - k, y1, x1 - r, y1);
    juce::Path bottomLeft;
    bottomLeft.startNewSubPath(x1 - r, y1);
    bottomLeft.lineTo(x0 + r, y1);
    bottomLeft.cubicTo(x0 + k, y1, x0, y1 - k, x0, y1 - r);
    bottomLeft.lineTo(x0, y0 + r);
    juce::Path topLeft;
    topLeft.startNewSubPath(x0, y0 + r);
    topLeft.cubicTo(x0, y0 + k, x0 + k, y0, x0 + r, y0);

    // When swapped, a thin shape along the top and right edges casts a shadow one pixel left and
    // down, into the area, for a sunken look. It is drawn before the strokes so that they cover
    // it.
    if (swap)
    {
        juce::Path shadow;
        shadow.startNewSubPath(x0 + r + 1.0f, y0);
        shadow.lineTo(x1 - r, y0);
        shadow.cubicTo(x1 - k, y0, x1, y0 + k, x1, y0 + r);
        shadow.lineTo(x1, y1 - r - 1.0f);
        shadow.lineTo(x1 - 1.0f, y1 - r + 2.0f);
        shadow.lineTo(x1 - 1.0f, y0 + r + 1.0f);
        shadow.cubicTo(x1 - k - 1.0f, y0 + 1.0f, x1 - 1.0f, y0 + k + 1.0f, x1 - r - 1.0f, y0 + 1.0f);
        shadow.lineTo(x0 + r - 2.0f, y0 + 1.0f);
        shadow.closeSubPath();
        juce::DropShadow(juce::Colours::black.withAlpha(0.5f), 2, {-1, 1}).drawForPath(g, shadow);
    }

    g.setColour(a);
    g.strokePath(topRight, juce::PathStrokeType(t));
    StrokeGraded(g, bottomRight, t, a, {x1, y1 - r}, b, {x1 - r, y1});
    g.setColour(b);
    g.strokePath(bottomLeft, juce::PathStrokeType(t));
    StrokeGraded(g, topLeft, t, b, {x0, y0 + r}, a, {x0 + r, y0});
}

void ADrawable::DrawBorder(juce::Graphics& g)
{
    if (!mBorder)
        return;
    const float t = StrokeThickness();
    const juce::Graphics::ScopedSaveState savedState(g);
    g.setColour(mBorderColour);
    const juce::Rectangle<float> whole = DrawableArea();
    // Inset by half the thickness like the bevel. An area narrower than the stroke would give a
    // negative size, so it stops at 0: a width of 1 with a thickness of 2 becomes 0, not -1.
    const juce::Rectangle<float> area(whole.getX() + t / 2.0f, whole.getY() + t / 2.0f,
                                      std::max(whole.getWidth() - t, 0.0f), std::max(whole.getHeight() - t, 0.0f));
    juce::Path outline;
    if (mCornerFlags != 0)
        outline = RoundedArea(area, GetRoundedCornersSize());
    else
        outline.addRectangle(area);
    g.strokePath(outline, juce::PathStrokeType(t));
}

void ADrawable::DrawText(juce::Graphics& g)
{
    if (mText.empty() || !mTextDisplay)
        return;
    const juce::Graphics::ScopedSaveState savedState(g);
    g.setColour(mTextColour);
    const juce::Font font = GetFont();
    g.setFont(font);
    std::string shown = mText;
    // Works on single bytes of the UTF-8 text, so in the C locale only a to z change and accented
    // letters stay as they are. The cast is needed because toupper is undefined for negative char
    // values.
    if (mUppercase == 1)
        for (char& c : shown)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const juce::String text = juce::String::fromUTF8(shown.c_str());

    const int tx = GetTextX();
    const int ty = GetTextY();
    const int tw = GetTextWidth();
    const int th = GetTextHeight();
    // Turns the text about the centre of its box, with the angle in radians. The halves are whole
    // pixels: tx = 10 and tw = 25 give 22. The saved state undoes the transform on return.
    if (mRotation != 0.0f)
        g.addTransform(juce::AffineTransform::rotation(mRotation, static_cast<float>(tx + tw / 2),
                                                       static_cast<float>(ty + th / 2)));
    const juce::Justification justification(mJustification);
    if (mMultiline)
    {
        // addJustifiedText expects the baseline of the first line, not the top of the box, hence
        // the added font height. Lines wrap at tw, while th sets no limit here.
        juce::GlyphArrangement glyphs;
        glyphs.addJustifiedText(font, text, static_cast<float>(tx), static_cast<float>(ty) + font.getHeight(),
                                static_cast<float>(tw), justification);
        glyphs.draw(g);
    }
    else if (mFitted)
    {
        // Reached only when mMultiline is off. The text is squeezed or broken into at most
        // mFittedMaxLines lines to fit the box; a minimum scale of 0 selects JUCE's default limit
        // for the squeezing.
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(font, text, static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tw),
                             static_cast<float>(th), justification, mFittedMaxLines, 0.0f);
        glyphs.draw(g);
    }
    else
    {
        // One line; the final false means that text too long for the box gets no ellipsis.
        g.drawText(text, tx, ty, tw, th, justification, false);
    }
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
