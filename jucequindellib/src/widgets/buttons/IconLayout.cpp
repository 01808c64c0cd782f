#include "widgets/buttons/IconLayout.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The gap between the icon and the edge where no margin is set.
constexpr int kDefaultMargin = 8;
// Vertical icons: the icon and the text share the height in these parts.
constexpr float kVerticalNear = 0.1f;
constexpr float kVerticalFar = 0.45f;
constexpr float kVerticalHalf = 0.5f;

int MarginPixels(float margin, int width)
{
    if (margin == IconAttribute::kUnsetMargin)
        return kDefaultMargin;
    return static_cast<int>(static_cast<float>(width) * margin);
}

// A margin reaches from none to the whole width: a larger one, or one that
// is not a number (an expression such as 1/0), would place the icon or the
// text beyond any coordinate.
float BoundedMarginRatio(float pixels, int width)
{
    const float ratio = pixels / static_cast<float>(width);
    return ratio >= 0.0f ? std::min(ratio, 1.0f) : 0.0f;
}

// Places the text area at x, width wide, within the button: margins that
// together pass its width leave the text no room rather than a place beyond
// the button.
void PlaceTextArea(DeclarativeUI::RelativeTextArea& textArea, float x, float width)
{
    textArea.mX = std::clamp(x, 0.0f, 1.0f);
    textArea.mWidth = std::clamp(width, 0.0f, 1.0f - textArea.mX);
}

void MakeMarginsRelative(IconAttribute& icon, int width)
{
    if (icon.mMarginsAreRelative)
        return;
    for (float* margin : {&icon.mMarginBefore, &icon.mMarginAfter})
        if (*margin != IconAttribute::kUnsetMargin)
            *margin = BoundedMarginRatio(*margin, width);
    icon.mMarginsAreRelative = true;
}
} // namespace

void LayOutIcon(IconAttribute& icon, int width, int height, int glyphWidth, bool hasText,
                DeclarativeUI::RelativeTextArea& textArea)
{
    MakeMarginsRelative(icon, width);
    icon.mIconArea = {0, 0, icon.mIconArea.getWidth(), height};
    textArea.mHeight = 1.0f;
    if (icon.mIconText.empty())
    {
        icon.mIconArea.setWidth(0);
        textArea.mX = 0.0f;
        textArea.mWidth = 1.0f;
        return;
    }
    if (!hasText)
    {
        icon.mIconArea.setWidth(glyphWidth);
        icon.mIconArea.setX(icon.mMarginBefore == IconAttribute::kUnsetMargin
                                ? (width - glyphWidth) / 2
                                : MarginPixels(icon.mMarginBefore, width));
        return;
    }
    const float w = static_cast<float>(width);
    if (icon.mVerticalIcon)
    {
        icon.mIconArea = {(width - glyphWidth) / 2, 0, glyphWidth, height / 2};
        textArea.mX = 0.0f;
        textArea.mWidth = 1.0f;
        textArea.mHeight = kVerticalHalf;
        const float iconPart = icon.mTextBeforeIcon ? kVerticalFar : kVerticalNear;
        icon.mIconArea.setY(static_cast<int>(static_cast<float>(height) * iconPart));
        textArea.mY = icon.mTextBeforeIcon ? kVerticalNear : kVerticalFar;
        return;
    }
    const int before = MarginPixels(icon.mMarginBefore, width);
    const int after = MarginPixels(icon.mMarginAfter, width);
    if (icon.mTextBeforeIcon)
    {
        icon.mIconArea.setX(width - glyphWidth - after);
        icon.mIconArea.setWidth(glyphWidth);
        PlaceTextArea(textArea, 0.0f, static_cast<float>(width - glyphWidth - after - before) / w);
        return;
    }
    const int half = (width - glyphWidth) / 2;
    const int lead = half >= before ? before : half;
    // The glyph is drawn right-aligned in an area that starts at 0.
    icon.mIconArea.setWidth(lead + glyphWidth);
    const float x = static_cast<float>(lead + glyphWidth + after) / w;
    PlaceTextArea(textArea, x, 1.0f - x);
}
} // namespace Quindel::JuceQuindelLib
