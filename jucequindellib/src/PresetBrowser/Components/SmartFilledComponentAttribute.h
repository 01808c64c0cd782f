#pragma once

#include "DeclarativeUI/Drawables/IDrawable.h"
#include "widgets/buttons/IconAttribute.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// How a filter list shows the items that no longer match the search.
enum NotMatchingMode : std::int32_t
{
    kNotMatchingShow = 0,
    kNotMatchingObscure = 1,
    kNotMatchingHide = 2
};

// What a filter list's element says, read on the element, then on its
// predefined style. The identifiers are checked against the schema before
// they are stored here.
struct SmartFilledComponentAttribute
{
    std::string mTable;
    std::string mColumn;
    std::string mDisplayName;
    std::string mFilterColumn;
    std::string mFilterValue;
    std::int32_t mElementsByRow = 0;
    std::int32_t mPadding = 1;
    juce::Colour mActiveItemColour = Ground::kNoColour;
    juce::Colour mTextHoverColour = Ground::kNoColour;
    juce::Colour mTextActiveColour = Ground::kNoColour;
    juce::Colour mItemHoverColour = Ground::kNoColour;
    juce::Colour mItemBackgroundColour = Ground::kNoColour;
    std::int32_t mNotMatchingMode = kNotMatchingObscure;
    IconAttribute mIcon;
    std::int32_t mItemHeight = 0;
    // The width of the add item while it is edited (editable lists).
    std::int32_t mEditWidth = 100;
};
} // namespace Quindel::JuceQuindelLib
