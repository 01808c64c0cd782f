/*
 * Builds text boxes from element text and writes what a box announces, through its signals and its
 * listener interface, into one list. A test makes a box, puts a journal on it, acts on the box and
 * compares mEntries, whose order shows how signals and listener calls interleave. The journal
 * keeps a reference to the box, so the box must outlive it.
 */
#include "TextBoxFixtures.h"

#include "XmlTestSupport.h"

#include <exception>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

std::unique_ptr<TextBox> MakeTextBox(const std::string& elementText, const UIBuildContext& context)
{
    const DeclarativeUI::Testing::ParsedXml xml(elementText);
    return TextBox::Create(xml.Root(), "box", context);
}

std::string TextBoxError(const std::string& elementText)
{
    try
    {
        MakeTextBox(elementText);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return {};
}

TextBoxJournal::TextBoxJournal(TextBox& box) : ISmartComponentListener("journal"), mBox(box)
{
    SignalSlotEntry entry;
    // The handle holds a pointer to the signal, and any_cast throws unless the type named here is
    // exactly the stored one.
    if (box.GetSignal("TextChanged", entry))
        mConnections.emplace_back(
            boost::any_cast<Signal<void(const std::string&)>*>(entry.mHandle)
                ->connect([this](const std::string& text) { mEntries.push_back("TextChanged " + text); }));
    for (const char* name : {"ReturnKeyPressed", "EscapeKeyPressed"})
        if (box.GetSignal(name, entry))
            mConnections.emplace_back(
                boost::any_cast<Signal<void()>*>(entry.mHandle)->connect([this, name] { mEntries.push_back(name); }));
    box.AddListener(this);
}

TextBoxJournal::~TextBoxJournal()
{
    // This body runs before the members are destroyed, so the listener goes first and the scoped
    // connections then cut the signals.
    mBox.RemoveListener(this);
}

void TextBoxJournal::onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&)
{
    mEntries.push_back("listener.Clicked");
}

void TextBoxJournal::onSmartComponentMouseDown(SmartComponent*, const juce::MouseEvent&)
{
    mEntries.push_back("listener.MouseDown");
}

void TextBoxJournal::onSmartComponentTextChanged(SmartComponent*)
{
    mEntries.push_back("listener.TextChanged");
}

void TextBoxJournal::onSmartComponentTextEditFinished(SmartComponent*)
{
    mEntries.push_back("listener.TextEditFinished");
}

void CallTextSlot(Slots& slots, const std::string& name, const std::string& argument)
{
    SignalSlotEntry entry;
    // A name the box does not know calls nothing.
    if (slots.GetSlot(name, entry))
        boost::any_cast<Slot<void(const std::string&)>>(entry.mHandle)(argument);
}

void CallIntSlot(Slots& slots, const std::string& name, int argument)
{
    SignalSlotEntry entry;
    if (slots.GetSlot(name, entry))
        boost::any_cast<Slot<void(int)>>(entry.mHandle)(argument);
}
} // namespace Quindel::JuceQuindelLib::Testing
