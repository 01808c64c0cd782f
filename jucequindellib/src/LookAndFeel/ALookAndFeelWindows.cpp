// The look's drawing of windows and their parts: alert boxes, popup menus and
// menu bars, title bars and resizers, tooltips, tree boxes, text-editor
// outlines and bubbles.
#include "LookAndFeel/ALookAndFeel.h"

#include "Log/CLog.h"
#include "LookAndFeel/AColour.h"
#include "LookAndFeel/Images/QuindelImageManager.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kAlertFontHeight = 12.0f;
constexpr float kTitleFontHeight = 15.0f;
constexpr int kAlertButtonHeight = 20;
// The image cache's close-button bitmaps.
constexpr int kCloseButtonPressed = 0;
constexpr int kCloseButtonHover = 1;
constexpr int kCloseButtonInactive = 2;

// The alert box's outline: a tab holding the title at the top left, rounded corners.
juce::Path AlertOutline(float w, float h, float t)
{
    juce::Path outline;
    outline.startNewSubPath(10, 0);
    // The tab's top edge is t long. The curve after it falls to y 18 within 20 pixels, and y 18 is
    // the top edge of the rest of the box: with t 80 it leads from (90, 0) to (110, 18).
    outline.lineTo(t + 10, 0);
    outline.cubicTo(t + 20, 0, t + 20, 18, t + 30, 18);
    outline.lineTo(w - 10, 18);
    outline.cubicTo(w - 5, 18, w, 23, w, 28);
    outline.lineTo(w, h - 10);
    outline.cubicTo(w, h - 5, w, h, w - 10, h);
    outline.lineTo(10, h);
    outline.cubicTo(5, h, 0, h - 5, 0, h - 10);
    outline.lineTo(0, 10);
    outline.cubicTo(0, 5, 5, 0, 10, 0);
    outline.closeSubPath();
    return outline;
}

// A built-in bitmap, or a null image when the cache has none.
juce::Image PredefinedBitmap(int index)
{
    const juce::Image* const image = CSingleton<QuindelImageManager>::GetInstance()->GetImage(index);
    // Copying a juce::Image shares its pixels by reference count, so returning it by value is
    // cheap.
    return image == nullptr ? juce::Image() : *image;
}

juce::Colour NamedColour(const char* name)
{
    return CSingleton<AColour>::GetInstance()->GetColour(name);
}
} // namespace

// The tab is sized from the alert's name, and the outline is filled, stroked and then covered by
// the text, in that order.
void ALookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    const juce::Graphics::ScopedSaveState savedState(g);
    // The outline leaves the corners and the strip right of the tab unpainted, so the window must
    // not claim to cover its whole rectangle. This goes together with the semi-transparent flag
    // from getAlertBoxWindowFlags.
    alert.setOpaque(false);
    const float w = static_cast<float>(alert.getWidth());
    const float h = static_cast<float>(alert.getHeight());
    // Measured at the title height of 15 and not at the alert font's own 12, which would give too
    // small a width.
    const int titleWidth = getAlertWindowFont().withHeight(kTitleFontHeight).getStringWidth(alert.getName());
    // The tab gets a third more than the title's width, in whole pixels: a title 90 wide gives
    // 120, so the tab's top edge runs from x 10 to 130.
    const juce::Path outline = AlertOutline(w, h, static_cast<float>(4 * titleWidth / 3));
    g.setGradientFill(
        juce::ColourGradient(juce::Colour(0xff1d364b), 0.0f, 0.0f, juce::Colour(0xff182633), 0.0f, h, false));
    g.fillPath(outline);
    g.setColour(juce::Colours::white);
    g.strokePath(outline, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    textLayout.draw(g, textArea.toFloat());
}

// This is the complete set of extra window flags, so an alert asks for neither a drop shadow nor a
// taskbar entry.
int ALookAndFeel::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowIsSemiTransparent;
}

int ALookAndFeel::getAlertWindowButtonHeight()
{
    return kAlertButtonHeight;
}

// Title bars derive their font from this one too, so another typeface here also changes
// drawDocumentWindowTitleBar and the tab width in drawAlertBox.
juce::Font ALookAndFeel::getAlertWindowFont()
{
    return juce::Font(kAlertFontHeight);
}

void ALookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
}

void ALookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColour)
{
    // A separator is a line one pixel high near the middle, and the item's other arguments are
    // ignored. In an area 10 high, 4 rows are cut off the top and the fifth is filled.
    if (isSeparator)
    {
        juce::Rectangle<int> r = area.reduced(5, 0);
        r.removeFromTop(r.getHeight() / 2 - 1);
        g.setColour(findColour(juce::PopupMenu::headerTextColourId));
        g.fillRect(r.removeFromTop(1));
        return;
    }
    // A colour given for the item takes precedence over the look's, but highlighting replaces
    // both.
    juce::Colour colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
    juce::Rectangle<int> r = area.reduced(1);
    if (isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    g.setColour(colour);
    // setOpacity alters the colour in use, so it must come after setColour. It dims the text,
    // tick, arrow and shortcut drawn below.
    if (!isActive)
        g.setOpacity(0.3f);
    juce::Font font = getPopupMenuFont();
    // The text height follows the item: an area 24 high gives a font of 12.
    font.setHeight(static_cast<float>(area.getHeight()) / 2.0f);
    g.setFont(font);

    // This column is taken off even without an icon or tick, so that the texts of all items line
    // up. For an area 24 high, r is 22 high: the column is 27 wide and, less 5 on each side,
    // leaves 17 by 12 for the icon.
    const juce::Rectangle<float> iconArea =
        r.removeFromLeft(r.getHeight() * 5 / 4).reduced(r.getHeight() / 4).toFloat();
    if (icon != nullptr)
    {
        // Icons are drawn black on transparent; they take the item's text colour.
        const std::unique_ptr<juce::Drawable> tinted = icon->createCopy();
        // Recolouring changes the drawable itself, hence the copy: the icon passed in is const and
        // must keep its black for the next drawing.
        tinted->replaceColour(juce::Colours::black, colour);
        // A small icon is centred at its own size; only a larger one is scaled.
        tinted->drawWithin(g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                           1.0f);
    }
    else if (isTicked)
    {
        const juce::Path tick = getTickShape(1.0f);
        g.fillPath(tick, tick.getTransformToScaleToFit(iconArea, true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the popup font as it stands, not from the height set above. An
        // ascent of 20 gives an arrow 12 high and 7.2 wide. Its space is removed from r, so that
        // the text ends before it.
        const float arrowH = 0.6f * getPopupMenuFont().getAscent();
        const float x = static_cast<float>(r.removeFromRight(static_cast<int>(arrowH)).getX());
        const float halfH = static_cast<float>(r.getCentreY());
        juce::Path arrow;
        arrow.addTriangle(x, halfH - arrowH * 0.5f, x, halfH + arrowH * 0.5f, x + arrowH * 0.6f, halfH);
        g.fillPath(arrow);
    }

    r.removeFromRight(3);
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut shares the text's rectangle, right-aligned, at three quarters of its
        // height: 9 for a text of 12.
        juce::Font shortcutFont = font;
        shortcutFont.setHeight(shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale(0.95f);
        g.setFont(shortcutFont);
        g.drawText(shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font ALookAndFeel::getPopupMenuFont()
{
    return mDefaultFont;
}

void ALookAndFeel::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool isMouseOverBar,
                                         juce::MenuBarComponent& menuBar)
{
    g.fillAll(juce::Colour(0xff1c1c1c));
}

// Draws three diagonal ridges across the lower right corner, each a dark line with a light one a
// pixel further out. The first runs from 4 pixels left of the corner and the third from 12, as k
// moves both ends by 4.
void ALookAndFeel::drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const float right = static_cast<float>(w);
    const float bottom = static_cast<float>(h);
    for (float k = 1; k <= 3; ++k)
    {
        g.setColour(juce::Colour(0xff555555));
        g.drawLine(right - 4 * k, bottom - 2, right - 2, bottom - 4 * k);
        g.setColour(juce::Colour(0xffd3d3d3));
        g.drawLine(right - 4 * k - 1, bottom - 2, right - 2, bottom - 4 * k - 1);
    }
}

// The empty body overrides the inherited drawing, so the look paints no border on resizable
// windows.
void ALookAndFeel::drawResizableWindowBorder(juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                             juce::ResizableWindow& window)
{
}

void ALookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                              int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                              bool drawTitleTextOnLeft)
{
    const bool isActive = window.isActiveWindow();
    g.setColour(NamedColour("window-title-bg"));
    g.fillRect(0, 0, w, h);
    const juce::Font font = getAlertWindowFont().withHeight(kTitleFontHeight);
    g.setFont(font);
    g.setColour(juce::Colours::black);
    // The line lies on the bar's last row, so it has to follow the background fill, which would
    // cover it.
    g.drawHorizontalLine(h - 1, 0.0f, static_cast<float>(w));

    int textX = titleSpaceX;
    int textW = titleSpaceW;
    // The height is tested because it is the divisor for the icon's width below.
    if (icon != nullptr && icon->getHeight() > 0)
    {
        const int fontHeight = static_cast<int>(font.getHeight());
        // The icon is scaled to the font's height and keeps its proportions. Multiplying before
        // dividing preserves precision in whole numbers: 64 by 32 at a font height of 15 gives 30.
        const int iconW = icon->getWidth() * fontHeight / icon->getHeight();
        // Fades the icon of an inactive window. The setColour before the title replaces this
        // opacity, so the text is not faded with it.
        g.setOpacity(isActive ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, titleSpaceX, (h - fontHeight) / 2, iconW + 4, fontHeight,
                          juce::RectanglePlacement::centred, false);
        // Start and width change by the same amount, which keeps the right end in place. With
        // titleSpaceX 6, titleSpaceW 200 and an icon 15 wide, the text starts at 31 and is 175
        // wide, ending at 206 as it would without an icon.
        textX = 2 * titleSpaceX + iconW + 4;
        textW = titleSpaceW - titleSpaceX - iconW - 4;
    }
    g.setColour(NamedColour(isActive ? "window-title-text" : "window-title-text-inactive"));
    // The title is centred in its space whatever drawTitleTextOnLeft says.
    g.drawText(window.getName(), textX, (h - static_cast<int>(kTitleFontHeight)) / 2, textW,
               static_cast<int>(kTitleFontHeight), juce::Justification::centred, true);
}

juce::Button* ALookAndFeel::createDocumentWindowButton(int buttonType)
{
    // Only the close button has its own bitmaps; the other types come from the base look.
    if (buttonType != juce::DocumentWindow::closeButton)
        return LookAndFeel_V3::createDocumentWindowButton(buttonType);
    auto button = std::make_unique<juce::ImageButton>("Close");
    const juce::Colour noOverlay = juce::Colours::transparentBlack;
    // The images go in the order normal, hover, pressed. The three leading flags size the button
    // to its image, rescale the image with the button and keep its proportions. The final 0 is the
    // alpha threshold for clicks, so transparent parts of the bitmap react as well.
    button->setImages(true, true, true, PredefinedBitmap(kCloseButtonInactive), 1.0f, noOverlay,
                      PredefinedBitmap(kCloseButtonHover), 1.0f, noOverlay, PredefinedBitmap(kCloseButtonPressed), 1.0f,
                      noOverlay, 0.0f);
    // The window takes ownership.
    return button.release();
}

void ALookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    CSingleton<CLog>::GetInstance()->LogError("gui", "A reactiver si c'est necessaire");
}

void ALookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                            juce::Colour backgroundColour, bool isOpen, bool isMouseOver)
{
    const int x = static_cast<int>(area.getX());
    const int y = static_cast<int>(area.getY());
    const int w = static_cast<int>(area.getWidth());
    const int h = static_cast<int>(area.getHeight());
    g.setColour(backgroundColour);
    g.drawRoundedRectangle(static_cast<float>(x), static_cast<float>(y + (h - w) / 2), static_cast<float>(w),
                           static_cast<float>(h), 5.0f, 1.0f);
    // The minus is 8 by 2 around the centre: for a 20 by 20 area at the origin it covers x 6 to 14
    // and y 9 to 11. A closed item gets the upright bar too, which makes it a plus.
    g.fillRect(x + w / 2 - 4, y + h / 2 - 1, 8, 2);
    if (!isOpen)
        g.fillRect(x + w / 2 - 1, y + h / 2 - 4, 2, 8);
}

// Colour and font are those the caller has set on g.
void ALookAndFeel::DrawTreeItemText(juce::Graphics& g, const std::string& text, juce::Rectangle<int> area)
{
    g.drawText(juce::String::fromUTF8(text.c_str()), area, juce::Justification::centredLeft, true);
}

void ALookAndFeel::DrawTreeItemImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    // Whole, whatever the opacity of the colour in use.
    const juce::Graphics::ScopedSaveState saved(g);
    g.setOpacity(1.0f);
    g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, image.getWidth(),
                image.getHeight());
}

// A disabled editor gets no outline or shadow at all.
void ALookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (!editor.isEnabled())
        return;
    // The true also counts focus held by a child component. A read-only editor keeps the plain
    // outline even with the focus.
    const bool focused = editor.hasKeyboardFocus(true) && !editor.isReadOnly();
    g.setColour(editor.findColour(
        focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId, false));
    g.drawRect(0, 0, width, height);
    g.setOpacity(1.0f);
    juce::Colour shadow = editor.findColour(juce::TextEditor::shadowColourId, false);
    if (focused)
        shadow = shadow.withMultipliedAlpha(0.75f);
    // The bevel is given two pixels more than the editor's height, so most of its 3-pixel lower
    // edge falls below the editor and out of sight.
    drawBevel(g, 0, 0, width, height + 2, 3, shadow, shadow);
}

void ALookAndFeel::drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // The arrow's base is at most 15, and at most 0.3 of either side, so that it fits small
    // bubbles: a body of 100 by 30 gives 9.
    const float arrowBase = juce::jmin(15.0f, 0.3f * body.getWidth(), 0.3f * body.getHeight());
    juce::Path path;
    path.addBubble(body.reduced(2.0f), body, tip, 5.0f, arrowBase);
    g.setColour(juce::Colours::white);
    g.fillPath(path);
    g.setColour(juce::Colours::lightgrey.withAlpha(0.4f));
    g.strokePath(path, juce::PathStrokeType(1.33f));
}
} // namespace Quindel::JuceQuindelLib
