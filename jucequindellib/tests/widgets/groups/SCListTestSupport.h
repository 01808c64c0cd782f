#pragma once

#include "BuilderTestSupport.h"

#include "DeclarativeUI/Signals/Slots.h"
#include "widgets/groups/SCList.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Writes every (name, index) the list announces as "<signal> <name> <index>".
class ListSignalJournal : public DeclarativeUI::Slots
{
public:
    // Joins both of the list's signals to slots here.
    void Watch(SCList& list);
    std::vector<std::string> mLines;
};

// A list "L" of 100 x 100 built by the real builder, its items labels of
// 100 x 4 stacked from the top, and the list's signals journaled.
class SCListTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    // Builds the list with its attributes and the items with those numbers
    // (each with the extra attributes and children given; "@@" in the
    // children stands for the item's name).
    bool BuildList(const std::string& attributes, const std::vector<int>& itemNumbers,
                   const std::string& itemExtra = "", const std::string& itemChildren = "");
    // Items 1 .. count.
    bool BuildItems(const std::string& attributes, int count, const std::string& itemExtra = "");
    SCList& List() const;
    DeclarativeUI::SmartComponent& Item(int index) const;
    // A click on the item of that index (0 at the top) with the modifier flags.
    void ClickItem(int index, int modifierFlags = 0);
    // The selection as "i,j,..".
    std::string Selection() const;
    // The item indexes whose background is the colour, as "i,j,..".
    std::string ItemsColoured(juce::Colour colour) const;
    std::vector<std::string> Notices() const { return Messages("gui", "notice"); }

    ListSignalJournal mSignals;
};
} // namespace Quindel::JuceQuindelLib::Testing
