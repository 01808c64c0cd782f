/*
 * Builds a list titled "L" from generated XML and lets the tests click its items and read the
 * outcome back as short texts. A successful build connects the journal to the list's signals, so
 * what later clicks announce collects in mSignals. List() finds the list by title, and the item,
 * click, selection and colour helpers go through it, so a build has to come first. Selection and
 * colours come back as comma-joined indexes, which makes a failed comparison easy to read.
 */
#include "SCListTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Keeps the order given; an empty vector yields an empty text, which the tests use for "nothing
// selected".
std::string Joined(const std::vector<int>& values)
{
    std::string text;
    for (const int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}
} // namespace

void ListSignalJournal::Watch(SCList& list)
{
    for (const char* signal : {SCList::kLastActiveSignal, SCList::kCleanItemSignal})
    {
        const std::string name = signal;
        // The slot has to be registered before Connect, which finds it by name; signal and slot
        // share that name. The lambda copies the name because the loop's string is gone by the
        // time a signal fires.
        RegisterSlot(name, DeclarativeUI::kSignalStringInt,
                     DeclarativeUI::Slot<void(const std::string&, int)>(
                         [this, name](const std::string& list, int index)
                         { mLines.push_back(name + " " + list + " " + std::to_string(index)); }));
        ASSERT_TRUE(DeclarativeUI::SignalConnector(&list, this).Connect(name, name));
    }
}

bool SCListTest::BuildList(const std::string& attributes, const std::vector<int>& itemNumbers,
                           const std::string& itemExtra, const std::string& itemChildren)
{
    std::string items;
    int y = 0;
    for (const int number : itemNumbers)
    {
        const std::string title = "L_Item_" + std::to_string(number);
        // For item 3 each "@@" becomes "L_Item_3", so that children get titles of their own in
        // every item.
        const juce::String children = juce::String(itemChildren).replace("@@", title);
        items += "<label title=\"" + title + "\" x=\"0\" y=\"" + std::to_string(y) + "\" w=\"100\" h=\"4\" " +
                 itemExtra + ">" + children.toStdString() + "</label>";
        // Matches the height of 4 in the element, so items touch without overlapping; 25 of them
        // fill the list's 100.
        y += 4;
    }
    const bool built = Build(DeclarativeUI::Testing::Description(
        "<sclist title=\"L\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" " + attributes + ">" + items + "</sclist>"));
    if (built)
    {
        // Done after success alone: List() needs the built list, and a failed build keeps its log
        // for the error message. Clearing the log leaves later checks with what the test itself
        // causes.
        mSignals.Watch(List());
        mLog->mLines.clear();
    }
    return built;
}

bool SCListTest::BuildItems(const std::string& attributes, int count, const std::string& itemExtra)
{
    // Titles count from 1 but indexes from 0, so L_Item_1 is item 0. A count of 0 gives an empty
    // list.
    std::vector<int> numbers;
    for (int number = 1; number <= count; ++number)
        numbers.push_back(number);
    return BuildList(attributes, numbers, itemExtra);
}

SCList& SCListTest::List() const
{
    auto* list = dynamic_cast<SCList*>(mBuilder->GetComponent("L"));
    EXPECT_NE(list, nullptr);
    return *list;
}

DeclarativeUI::SmartComponent& SCListTest::Item(int index) const
{
    return *List().GetItemComponent(static_cast<unsigned>(index));
}

void SCListTest::ClickItem(int index, int modifierFlags)
{
    DeclarativeUI::SmartComponent& item = Item(index);
    // Calls the list's click handler directly with the item as source, so the test does not depend
    // on how mouse events are routed to the list.
    List().onSmartComponentClicked(&item, MouseEventMaker(item, 1, 1).WithKeys(modifierFlags));
}

std::string SCListTest::Selection() const
{
    return Joined(List().GetSelection());
}

std::string SCListTest::ItemsColoured(juce::Colour colour) const
{
    std::vector<int> indexes;
    for (int index = 0; index < List().GetItemCount(); ++index)
        if (Item(index).GetBackgroundColour() == colour)
            indexes.push_back(index);
    return Joined(indexes);
}

} // namespace Quindel::JuceQuindelLib::Testing
