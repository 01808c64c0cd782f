#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/text/TextBoxAttribute.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The text field of a description: a smart component around a JUCE text
// editor that decides when the editor may be edited, which characters it
// takes, when its text counts as entered and how that text is normalised and
// announced. The entered text is the drawable's text, which the drawable does
// not draw: the editor shows it.
class TextBox : public DeclarativeUI::SmartComponent, public juce::TextEditor::Listener
{
public:
    TextBox(const std::string& name, const TextBoxAttribute& attribute);
    ~TextBox() override;

    // The factory of "textbox" and "data_message_textbox": a parameter-bound
    // box when the element names a parameter.
    static std::unique_ptr<TextBox> Create(const Ground::XmlNode& element, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context);
    // Throws CException for an unknown data type, a password character that is
    // not one byte and a colour set to transparent white.
    static TextBoxAttribute GetTextBoxAttribute(const Ground::XmlNode& element,
                                                const DeclarativeUI::UIBuildContext& context);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void focusOfChildComponentChanged(juce::Component::FocusChangeType cause) override;
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void SetTextColour(const juce::Colour& colour) override;
    void SetFont(const juce::Font& font) override;

    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // Normalises the text, shows it and, when it changed, announces it.
    void SetText(const std::string& text);
    virtual void SetTextValue(const std::string& text) { SetText(text); }
    // The editor's current text, entered or not.
    std::string GetText() const;
    // The text last entered, as normalised.
    std::string GetEnteredText() const { return ADrawable::GetText(); }
    void CommitEditorText();
    void SetEditable(bool editable);
    bool IsEditable() const { return mEditable; }
    void SetEditing(bool editing);
    void SetFocusedBorderColour(juce::Colour colour);
    void SetHighlightColour(juce::Colour colour);
    void SetHighlightedTextColour(juce::Colour colour);
    // Replaces the editor's input filter.
    void SetInputRestrictions(int maximumLength, const std::string& allowedCharacters);
    void AddEditorListener(juce::TextEditor::Listener* listener);
    void RemoveEditorListener(juce::TextEditor::Listener* listener);
    // Tells the box's listeners that the entered text changed.
    virtual void NotifyTextChanged();
    // The text as the data type keeps it: filtered as if typed into an empty
    // box, or a number written in its normal form.
    std::string NormaliseText(const std::string& text, int dataType);

    int GetDataType() const { return mDataType; }
    juce::TextEditor& GetEditor() { return mEditor; }

protected:
    // Shows a text as entered without announcing it.
    void ShowEnteredText(const std::string& text);
    // Whether the log lines must leave the texts out.
    bool HidesText() const { return mEditor.getPasswordCharacter() != 0; }

    int mDataType;
    juce::TextEditor mEditor;
    bool mEditable;
    std::string mEmptyText;
    bool mHasFocusedBorderColour = false;
    bool mImmediateTextUpdate = true;
    juce::Colour mFocusedBorderColour = Ground::kNoColour;
    juce::Colour mNormalBorderColour = Ground::kNoColour;
    juce::Colour mBackgroundColour = Ground::kNoColour;
    DeclarativeUI::Signal<void()> mReturnKeyPressed;
    DeclarativeUI::Signal<void()> mEscapeKeyPressed;
    DeclarativeUI::Signal<void(const std::string&)> mTextChanged;

private:
    void RegisterSignalsAndSlots();
    void SetInputFilter(int dataType, int maximumLength);
    void ClearEditorFrame();
    // Ends an edit from the keyboard: normal border, no selection, the box
    // takes the focus back from the editor.
    void LeaveEditor();
    void ClearSelection();
    void PlaceEditor();
    void ShowEmptyText(juce::Colour textColour);
    void NotifyTextEditFinished();

    // The empty editor that normalisation hands to the input filter.
    juce::TextEditor mEmptyEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextBox)
};
} // namespace Quindel::JuceQuindelLib
