// How a preset row and its open/close button are drawn.
#include "GUI/TreeViewItem.h"

#include "GUI/TreeView.h"
#include "LookAndFeel/AColour.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <optional>

namespace Quindel
{
using JuceQuindelLib::AColour;
using JuceQuindelLib::ALookAndFeel;
using JuceQuindelLib::Button;

namespace
{
// The named colours of rows without a style.
constexpr const char* kConvertedColour = "treeview-converted";
constexpr const char* kModifiedColour = "treeview-modified";
constexpr const char* kFailedColour = "treeview-failed";

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}

juce::Colour NamedColour(const char* name)
{
    return CSingleton<AColour>::GetInstance()->GetColour(name);
}

// The text colour of a status; none: the current colour stays.
std::optional<juce::Colour> StatusColour(std::int32_t status, const TreeStyle* style)
{
    switch (status)
    {
    case kStatusConverted: return style != nullptr ? style->mSuccessColour : NamedColour(kConvertedColour);
    case kStatusModified: return style != nullptr ? style->mWarningColour : NamedColour(kModifiedColour);
    case kStatusFailed: return style != nullptr ? style->mErrorColour : NamedColour(kFailedColour);
    default: break;
    }
    if (style != nullptr)
        return style->mTextColour;
    return std::nullopt;
}
} // namespace

void TreeViewItem::paintItem(juce::Graphics& g, int width, int height)
{
    {
        const juce::Graphics::ScopedSaveState saved(g);
        if (mRecord != nullptr)
            if (const auto colour = StatusColour(ReadStatus(), mStyle))
                g.setColour(*colour);
        Look().DrawTreeItemText(g, mName, {kTextLeft, 0, width, height});
    }
    const char* key = mPartial ? Button::kImageHoverOn : (IsChecked() ? Button::kImageOn : Button::kImageOff);
    if (const juce::Image* image = mCheckBox.GetImage(key))
        Look().DrawTreeItemImage(g, *image, {kCheckBoxLeft, height / 4, height / 2, height / 2});
}

void TreeViewItem::paintOpenCloseButton(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour, bool)
{
    const float half = area.getHeight() * 0.5f;
    const juce::Image* image = GetImage(isOpen() ? TreeView::kOpenedImage : TreeView::kClosedImage);
    if (image == nullptr)
        return;
    const int side = static_cast<int>(half);
    Look().DrawTreeItemImage(
        g, *image, {static_cast<int>(area.getX() + half), static_cast<int>(area.getHeight() * 0.25f), side, side});
}
} // namespace Quindel
