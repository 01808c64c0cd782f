/*
 * Builds, drives and reads filter lists for the tests. A test takes the attribute record,
 * constructs a list from it, clicks items and asks which names still show, while a journal
 * connected to the list keeps the colour texts it sends. A journal hears only what is sent after
 * its construction.
 */
#include "FilterListSupport.h"

#include "MouseEvents.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "PresetBrowser/Components/EditableButton.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
SmartFilledComponentAttribute TypesAttribute(std::int32_t mode)
{
    SmartFilledComponentAttribute attribute;
    attribute.mTable = "Types";
    attribute.mColumn = "type";
    attribute.mDisplayName = "Types";
    attribute.mItemHeight = 20;
    attribute.mPadding = 10;
    attribute.mElementsByRow = 3;
    attribute.mNotMatchingMode = mode;
    attribute.mActiveItemColour = juce::Colour(0xff2040ffu);
    attribute.mItemBackgroundColour = juce::Colour(0xff202020u);
    attribute.mItemHoverColour = juce::Colour(0xff808080u);
    attribute.mTextActiveColour = juce::Colour(0xffffffffu);
    attribute.mTextHoverColour = juce::Colour(0xffffff00u);
    return attribute;
}

void ClickItem(SmartFilledComponent& list, std::size_t index, juce::ModifierKeys modifiers)
{
    EditableButton* item = list.GetItem(index);
    // A fatal assertion leaves only this helper: the calling test goes on, with its failure
    // recorded and no click made.
    ASSERT_NE(item, nullptr);
    // The toggle comes first, because the list's handler must find the item already in its new
    // state.
    item->SetToggleState(!item->GetToggleState());
    list.onSmartComponentClicked(item, MouseAt(*item, 1, 1, modifiers));
}

std::vector<std::string> VisibleNames(const SmartFilledComponent& list)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItem(i)->isVisible())
            names.push_back(list.GetItemName(i));
    return names;
}

ColourJournal::ColourJournal(SmartFilledComponent& list)
{
    // The slot must be registered before Connect can find it by name. It captures this, so the
    // journal has to stay where it was built while the list can still signal.
    RegisterSlot(
        "journal", DeclarativeUI::kSignalString,
        DeclarativeUI::Slot<void(const std::string&)>([this](const std::string& text) { mTexts.push_back(text); }));
    EXPECT_TRUE(DeclarativeUI::SignalConnector(&list, this).Connect("UpdateListenersColor", "journal"));
}
} // namespace Quindel::JuceQuindelLib::Testing
