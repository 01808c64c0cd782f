// How a preset row and its open/close button are drawn.
#include "GUI/TreeViewItem.h"

#include "GUI/TreeView.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <optional>

namespace Quindel
{
using JuceQuindelLib::ALookAndFeel;
using JuceQuindelLib::Button;

namespace
{
// The status colours of rows without a style: the converter's own, not
// named colours of the library.
const juce::Colour kConvertedColour(0xff00ff00);
const juce::Colour kModifiedColour(0xffffaf80);
const juce::Colour kFailedColour(0xffff0000);

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}

// The text colour of a status; none: the current colour stays.
std::optional<juce::Colour> StatusColour(std::int32_t status, const TreeStyle* style)
{
    switch (status)
    {
    case kStatusConverted: return style != nullptr ? style->mSuccessColour : kConvertedColour;
    case kStatusModified: return style != nullptr ? style->mWarningColour : kModifiedColour;
    case kStatusFailed: return style != nullptr ? style->mErrorColour : kFailedColour;
    default: break;
    }
    // Statuses outside the three above reach this point. With a style they take its text colour;
    // without one the empty result leaves the colour that the graphics context already has.
    if (style != nullptr)
        return style->mTextColour;
    return std::nullopt;
}
} // namespace

void TreeViewItem::paintItem(juce::Graphics& g, int width, int height)
{
    {
        // The saved state ends with this block, so the status colour does not carry over to the
        // check-box image drawn after it. A row without a record is written in the current colour
        // and its status is not read.
        const juce::Graphics::ScopedSaveState saved(g);
        if (mRecord != nullptr)
            if (const auto colour = StatusColour(ReadStatus(), mStyle))
                g.setColour(*colour);
        Look().DrawTreeItemText(g, mName, {kTextLeft, 0, width, height});
    }
    // Partial is tested first and so wins over the button's own ticked state. It borrows the
    // hover-on image, as the button is not drawn here and only supplies its images.
    const char* key = mPartial ? Button::kImageHoverOn : (IsChecked() ? Button::kImageOn : Button::kImageOff);
    // At a height of 20 the image is 10 by 10 at x 10 and y 5, ending at x 20, five pixels short
    // of the text. Without an image no box is drawn.
    if (const juce::Image* image = mCheckBox.GetImage(key))
        Look().DrawTreeItemImage(g, *image, {kCheckBoxLeft, height / 4, height / 2, height / 2});
}

void TreeViewItem::paintOpenCloseButton(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour, bool)
{
    // The image is half as high as the area: a height of 20 gives a side of 10, placed 10 right of
    // the area's left edge and 5 down.
    const float half = area.getHeight() * 0.5f;
    const juce::Image* image = GetImage(isOpen() ? TreeView::kOpenedImage : TreeView::kClosedImage);
    if (image == nullptr)
        return;
    const int side = static_cast<int>(half);
    Look().DrawTreeItemImage(
        g, *image, {static_cast<int>(area.getX() + half), static_cast<int>(area.getHeight() * 0.25f), side, side});
}
} // namespace Quindel
