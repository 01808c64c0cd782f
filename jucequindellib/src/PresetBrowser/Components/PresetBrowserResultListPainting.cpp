/*
 * Paints the result list and the picture that follows the mouse during a drag. PaintContent
 * narrows the work to the rows that PaintedRows finds for the clip area, fills their backgrounds
 * and then has PaintRow draw texts and marks on top. CreateDragImage lays out the carried rows in
 * the same two columns but works from mDraggedRows, which must be set beforehand. Row geometry and
 * hover state are shared with the mouse handling, so the places where marks are drawn and clicked
 * have to agree.
 */
#include "PresetBrowser/Components/PresetBrowserResultList.h"

#include "DeclarativeUI/Components/ComponentImages.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "PresetBrowser/Components/SlotCircles.h"
#include "core/CSingleton.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
// U+E961 and U+E970 of the icon font: favourite and not favourite.
const char* const kFavouriteGlyph = "\xEE\xA5\xA1";
const char* const kNotFavouriteGlyph = "\xEE\xA5\xB0";
constexpr const char* kRemoveText = "X";
constexpr float kEvenRowDarkening = 0.1f;
constexpr float kHintAlpha = 0.2f;
constexpr float kRemoveTextScale = 0.9f;
constexpr float kPositionTextScale = 0.6f;
constexpr float kIconScale = 2.0f;
constexpr int kNameIndent = 10;
// In row heights from the right edge. It has to equal kFavouriteZoneStart of the mouse handling,
// or clicks would miss the icon.
constexpr float kPaintedFavouriteColumn = 2.5f;
// A drag image shows this many lines at most.
constexpr std::size_t kResultListDragLines = 5;
constexpr const char* kResultListMoreRowsPrefix = "and ";
constexpr const char* kResultListMoreRowsSuffix = " more";
} // namespace

void PresetBrowserResultList::PaintContent(juce::Graphics& g)
{
    if (!mLoaded)
        return;
    const int width = getWidth();
    const int rowHeight = GetRowHeight();
    const int margin = Margin();
    g.fillAll(mColours.mBackground);
    const auto [first, last] = PaintedRows(g.getClipBounds());
    // All the fills come before any text, since a row's marks may reach into its neighbours and
    // the next fill would cover them.
    for (int row = first; row <= last; ++row)
    {
        juce::Colour fill = mColours.mBackground;
        // Selection wins over hover or drop target, and both win over the stripes. Rows count from
        // 0, so the first one is a darker stripe.
        if (IsSelected(row))
            fill = mColours.mSelectionFill;
        else if (row == mHoveredRow || row == mDropTargetRow)
            fill = mColours.mHoverFill;
        else if (row % 2 == 0)
            fill = mColours.mBackground.darker(kEvenRowDarkening);
        g.setColour(fill);
        g.fillRect(margin, RowY(row), width - 2 * margin, rowHeight);
    }
    g.setColour(mColours.mBackground);
    g.drawVerticalLine(width / 2, 0.0f, static_cast<float>(getHeight()));
    const float textHeight = TextHeight();
    const juce::Font font = mFont.withHeight(textHeight);
    const juce::Font iconFont = mIconFont.withHeight(kIconScale * textHeight);
    for (int row = first; row <= last; ++row)
        PaintRow(g, row, font, iconFont);
}

std::pair<int, int> PresetBrowserResultList::PaintedRows(const juce::Rectangle<int>& clip) const
{
    const int rowHeight = GetRowHeight();
    const int count = static_cast<int>(mRows.size());
    if (rowHeight <= 0 || count == 0)
        return {0, -1};
    // A row's marks may stand out of it: one row more each side of the clip.
    const auto rowOf = [rowHeight, count](int y) { return std::clamp(y / rowHeight, 0, count - 1); };
    // With 100 rows of height 20 and a clip from y 200 to 300, the rows under it are 10 to 15 and
    // the result is 9 to 16, cut further if fewer are visible.
    const int first = std::max(FirstVisibleRow(), rowOf(clip.getY()) - 1);
    const int last = std::min({LastVisibleRow(), rowOf(clip.getBottom()) + 1, count - 1});
    return {first, last};
}

void PresetBrowserResultList::PaintRow(juce::Graphics& g, int row, const juce::Font& font, const juce::Font& iconFont)
{
    const Row& data = mRows[static_cast<std::size_t>(row)];
    const int width = getWidth();
    const int rowHeight = GetRowHeight();
    const int margin = Margin();
    // With a width of 400 and a margin of 10, each column is 190 wide and the second starts at
    // 210.
    const int columnWidth = width / 2 - margin;
    const int y = RowY(row);
    const bool hovered = row == mHoveredRow || row == mDropTargetRow;
    juce::Colour text = mColours.mText;
    if (IsSelected(row))
        text = mColours.mSelectedText;
    else if (hovered)
        text = mColours.mHoveredText;
    g.setColour(text);
    g.setFont(font);
    g.drawText(data.mName, margin + kNameIndent, y, columnWidth, rowHeight, juce::Justification::centredLeft);
    g.drawText(data.mSecondText, columnWidth + 2 * margin, y, columnWidth, rowHeight, juce::Justification::centredLeft);
    // Multis of instrument 1 show their slots, the second one when it is used.
    if (mRunningInstrumentId == 1 && !data.mName.empty())
    {
        // The circle size is a third of the row height. For rows of 30 that is 10, which puts the
        // top 10 below the row's own top and so centres the circles vertically.
        const float k = static_cast<float>(rowHeight) / 3.0f;
        const float x = static_cast<float>(width) - (k / 2.0f + k + static_cast<float>(margin));
        const float top = static_cast<float>(y) + (static_cast<float>(rowHeight) - k) / 2.0f;
        DrawSlotCircles(g, x, top, k, data.mMulti);
    }
    const float side = static_cast<float>(rowHeight);
    // The box is one row height square. At width 400 with rows of 20 it spans x 350 to 370.
    const juce::Rectangle<float> iconBox(static_cast<float>(width) - kPaintedFavouriteColumn * side,
                                         static_cast<float>(y), side, side);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // A favourite shows its mark at all times in the row's text colour. Otherwise only the row
    // under the mouse gets a faint mark, as a hint that it can be clicked; a drop target does not.
    if (data.mFavourite)
        look.DrawBrowserIcon(g, kFavouriteGlyph, iconFont, text, iconBox);
    else if (row == mHoveredRow)
        look.DrawBrowserIcon(g, kNotFavouriteGlyph, iconFont, mColours.mHoveredText.withAlpha(kHintAlpha), iconBox);
    if (!mPlaylistMode)
        return;
    g.setColour(mColours.mText);
    // The "X" fills the last row height of the width, the same strip in which ApplyClick clears a
    // row. Blank slots get none.
    if (IsEditablePlaylist() && row == mHoveredRow && !data.mName.empty())
    {
        g.setFont(font.withHeight(font.getHeight() * kRemoveTextScale));
        g.drawText(kRemoveText, width - rowHeight, y, rowHeight, rowHeight, juce::Justification::centred);
    }
    g.setFont(font.withHeight(font.getHeight() * kPositionTextScale));
    // Positions are shown from 1, so row 0 reads "1". Blank slots are numbered too, as they keep
    // their place in the playlist.
    g.drawText(juce::String(row + 1), rowHeight / 4, y, rowHeight / 2, rowHeight, juce::Justification::centredRight);
}

int PresetBrowserResultList::DragPictureWidth() const
{
    // Never below 1, because StartDrag divides by this value.
    return std::max(getWidth() - 2 * Margin(), 1);
}

juce::Image PresetBrowserResultList::CreateDragImage() const
{
    const int width = getWidth();
    const int rowHeight = GetRowHeight();
    const int margin = Margin();
    const int columnWidth = width / 2 - margin;
    std::vector<std::int32_t> shown;
    // Skips carried rows that are no longer in the list, since the drawing below indexes mRows
    // without a check.
    for (const std::int32_t row : mDraggedRows)
        if (IsValidRow(row))
            shown.push_back(row);
    // Beyond a few rows, the last line counts the ones not drawn.
    std::size_t counted = 0;
    if (shown.size() > kResultListDragLines)
    {
        // Must be worked out before the resize. With 7 rows, 4 are drawn and the fifth line reads
        // "and 3 more"; with 5 rows all are drawn. The count is thus at least 2.
        counted = shown.size() - (kResultListDragLines - 1);
        shown.resize(kResultListDragLines - 1);
    }
    const int imageWidth = DragPictureWidth();
    const int lines = static_cast<int>(shown.size()) + (counted > 0 ? 1 : 0);
    // Stays at 1 or more even when no row is left to draw, so the image has a height.
    const int imageHeight = std::max(rowHeight * lines, 1);
    const juce::Font font = mFont.withHeight(TextHeight());
    return DeclarativeUI::MakeDragImage(
        imageWidth, imageHeight,
        [&](juce::Graphics& g)
        {
            g.fillAll(mColours.mSelectionFill);
            g.setColour(mColours.mDragLine);
            g.drawVerticalLine(imageWidth / 2, 0.0f, static_cast<float>(imageHeight));
            g.setColour(mColours.mSelectedText);
            g.setFont(font);
            int y = 0;
            // The y position runs on its own from 0, so rows that lie apart in the list are
            // stacked without gaps. After the loop it points at the line for the "more" text.
            for (const std::int32_t row : shown)
            {
                const Row& data = mRows[static_cast<std::size_t>(row)];
                g.drawText(data.mName, margin + kNameIndent, y, columnWidth, rowHeight,
                           juce::Justification::centredLeft);
                g.drawText(data.mSecondText, columnWidth + 2 * margin, y, columnWidth, rowHeight,
                           juce::Justification::centredLeft);
                y += rowHeight;
            }
            if (counted > 0)
                g.drawText(kResultListMoreRowsPrefix + juce::String(static_cast<juce::uint64>(counted)) +
                               kResultListMoreRowsSuffix,
                           margin + kNameIndent, y, columnWidth, rowHeight, juce::Justification::centredLeft);
        });
}
} // namespace Quindel::JuceQuindelLib
