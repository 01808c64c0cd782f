/*
 * Draws the strip that reports the selection, as in "3 of 120 Selected", centred beneath a thin
 * line. SetCounts stores the two numbers and requests a repaint, and PaintContent builds the text
 * from them each time. Nothing is painted until UpdateAfterChildrenLoading has seen a positive
 * width and turned the font size into a share of it.
 */
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"

#include "PresetBrowser/Components/BrowserLookConstants.h"

namespace Quindel::JuceQuindelLib
{
using namespace BrowserLook;

namespace
{
constexpr const char* kPresetBrowserResultListFooterCreateLocation =
    "Quindel::JuceQuindelLib::PresetBrowserResultListFooter::Create";
} // namespace

PresetBrowserResultListFooter::PresetBrowserResultListFooter(const std::string& name, const Colours& colours,
                                                             const std::string& fontName, float fontSize,
                                                             float scrollbarWidth)
    : SmartComponent(name), mColours(colours), mFontName(fontName), mFontSize(fontSize), mScrollbarWidth(scrollbarWidth)
{
}

std::unique_ptr<PresetBrowserResultListFooter>
PresetBrowserResultListFooter::Create(const Ground::XmlNode&, const std::string& name,
                                      const DeclarativeUI::UIBuildContext& context)
{
    const BrowserLookReader look(context, kPresetBrowserResultListFooterCreateLocation);
    const std::string font = look.Text(kFont);
    Colours colours;
    colours.mLine = look.Colour(kGlobColour2);
    colours.mText = look.Colour(kSpecColour2);
    colours.mBackground = look.Colour(kGlobColour3);
    const float scrollbarWidth = look.Number(kScrollbarWidth);
    const float fontSize = look.Number(kFontSizeText);
    return std::make_unique<PresetBrowserResultListFooter>(name, colours, font, fontSize, scrollbarWidth);
}

void PresetBrowserResultListFooter::SetCounts(std::int32_t selected, std::int32_t total)
{
    mSelectedCount = selected;
    mTotalCount = total;
    repaint();
}

std::string PresetBrowserResultListFooter::GetText() const
{
    return std::to_string(mSelectedCount) + " of " + std::to_string(mTotalCount) + " Selected";
}

void PresetBrowserResultListFooter::UpdateAfterChildrenLoading()
{
    const int width = getWidth();
    if (width <= 0)
        return;
    // From here on mFontSize is a ratio, no longer pixels: 12 at width 600 becomes 0.02, which
    // draws as 18 at width 900. The division is in place, so this must run only once.
    mFontSize /= static_cast<float>(width);
    mFont = BrowserFont(mFontName);
    mLoaded = true;
}

void PresetBrowserResultListFooter::PaintContent(juce::Graphics& g)
{
    if (!mLoaded)
        return;
    // Line and text are laid out in the width left beside the scrollbar, while the font height
    // below follows the full width, the one its ratio was taken from.
    const int w = WidthBesideScrollbar(getWidth(), mScrollbarWidth);
    const int m = static_cast<int>(static_cast<float>(w) * 0.05f);
    g.fillAll(mColours.mBackground);
    g.setColour(mColours.mLine);
    // The line sits a seventh of the way down, at y 10 for a height of 70, inset by 5% on both
    // sides.
    g.drawHorizontalLine(getHeight() / 7, static_cast<float>(m), static_cast<float>(w - m));
    g.setColour(mColours.mText);
    g.setFont(mFont.withHeight(static_cast<float>(getWidth()) * mFontSize));
    g.drawText(GetText(), 0, 0, w, getHeight(), juce::Justification::centred);
}
} // namespace Quindel::JuceQuindelLib
