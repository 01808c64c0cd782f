#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "widgets/text/TextBox.h"

#include <boost/signals2/connection.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A text box made by its factory from one element's text, e.g.
// <textbox data-type="dec" editable="1"/>.
std::unique_ptr<TextBox> MakeTextBox(const std::string& elementText, const DeclarativeUI::UIBuildContext& context = {});

// The message of the exception that building the element throws, or "" when none.
std::string TextBoxError(const std::string& elementText);

// Writes what a box announces, in order: its signals as "TextChanged <text>",
// "ReturnKeyPressed" and "EscapeKeyPressed", and its listener calls as
// "listener.TextChanged", "listener.TextEditFinished", "listener.MouseDown"
// and "listener.Clicked".
class TextBoxJournal : public DeclarativeUI::ISmartComponentListener
{
public:
    explicit TextBoxJournal(TextBox& box);
    ~TextBoxJournal() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentTextChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentTextEditFinished(DeclarativeUI::SmartComponent* component) override;

    std::vector<std::string> mEntries;

private:
    TextBox& mBox;
    std::vector<boost::signals2::scoped_connection> mConnections;
};

// Calls the slot of the box with one argument.
void CallTextSlot(DeclarativeUI::Slots& slots, const std::string& name, const std::string& argument);
void CallIntSlot(DeclarativeUI::Slots& slots, const std::string& name, int argument);
} // namespace Quindel::JuceQuindelLib::Testing
