#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The library's dialog: a description text at the top, rows of labelled text
// editors and check boxes below it, an optional content component and a row
// of push buttons along the bottom edge, each button with a callback. Show
// runs it in a modal window and answers the index of the button that closed
// it; the typed texts are then read back by their editor's name.
class QuindelDialog : public DeclarativeUI::SmartComponent,
                      public juce::ComboBox::Listener,
                      public juce::TextEditor::Listener,
                      public juce::Button::Listener
{
public:
    // For a push button, true closes the dialog; otherwise the answer is not read.
    using Callback = std::function<bool(QuindelDialog*)>;

    // Centred over owner when shown (not owned; null: the active window).
    QuindelDialog(const std::string& name, int width, int height, juce::Component* owner);
    ~QuindelDialog() override;

    // The factory of "dialog"; its size comes from the component attributes.
    static std::unique_ptr<QuindelDialog> Create(const Ground::XmlNode& element, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    void visibilityChanged() override;
    void childBoundsChanged(juce::Component* child) override;
    // The layout: buttons along the bottom, rows below the description, the
    // content component below the rows.
    void ResizeChildren() override;
    // Runs the dialog (RunDialog); the text and the answer are not used.
    void OpenComponent(const std::string& text) override;

    // -1: the description reaches down to the button strip. An empty text
    // collapses the description.
    virtual void SetText(const juce::String& text, int height = -1);
    // The text in bold red; the style stays for later texts. enable is read by
    // the dialogs that have an OK button.
    virtual void ShowError(const juce::String& text, bool enable);
    // Calls the callbacks of that editor.
    virtual void OnEditorEvent(juce::TextEditor& editor);

    void comboBoxChanged(juce::ComboBox* comboBox) override {}
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void buttonClicked(juce::Button* button) override;

    // Button names and texts are the text; the result of the n-th button added is n.
    void AddButton(const juce::String& text, Callback callback);
    void AddTextEditor(const std::string& name, const std::string& caption, const std::string& initialText, int height,
                       int maximumLength, Callback callback, bool skipValidation);
    void AddToggleButton(const std::string& name, const std::string& text, bool on, int height, Callback callback);
    // Not owned; the dialog grows by its height.
    void SetContentComponent(juce::Component* content, std::function<void()> callback);

    // The index of the push button that closed the dialog, 0 when the window
    // was closed otherwise. The dialog has no parent afterwards. The dialog may
    // be deleted while it runs: Show then returns the loop's result untouched.
    int Show();
    // Show read as a question: true when the second button (OK) closed it.
    bool ShowConfirmed();
    // What the input of that name held when the dialog last closed; empty and
    // logged when there is none.
    std::string GetDialogAttribute(const std::string& name);
    void CollectValues();

    void SetPaddingW(int padding) { mPaddingW = padding; }
    void SetEditLength(int length) { mMaxNameLength = length; }
    int GetEditLength() const { return mMaxNameLength; }
    void SetTitle(const std::string& title) { mTitle = title; }
    const std::string& GetTitle() const { return mTitle; }
    // Throw std::out_of_range when the dialog has no such button.
    juce::TextButton& GetButton(std::size_t index);
    std::size_t GetButtonCount() const { return mButtons.size(); }
    void SetFirstButtonVisible(bool visible);
    void SetOkButtonEnabled(bool enabled);

    juce::Label& GetDescription() { return mDescription; }
    juce::TextEditor* GetEditor(std::size_t index);
    juce::ToggleButton* GetToggleButton(std::size_t index);

    static constexpr std::size_t kFirstButton = 0;
    static constexpr std::size_t kOkButton = 1;

protected:
    template <typename Input>
    struct Entry
    {
        std::unique_ptr<Input> mInput;
        Callback mCallback;
    };

    int mMargin = 10;
    int mButtonSpacing = 20;
    int mPaddingW = 100;
    int mGap = 5;
    int mButtonRowHeight = 32;
    std::string mTitle;
    int mBaseWidth;
    int mBaseHeight;
    std::vector<Entry<juce::TextButton>> mButtons;
    juce::Label mDescription;
    int mMaxNameLength = 128;
    std::vector<Entry<juce::ToggleButton>> mToggleButtons;
    std::vector<Entry<juce::TextEditor>> mEditors;
    std::vector<bool> mSkipValidation;
    std::vector<std::unique_ptr<juce::Label>> mEditorLabels;
    juce::Component* mContent = nullptr;
    std::function<void()> mContentCallback;
    juce::Component* mOwner;
    std::vector<juce::Component*> mRows;
    std::unordered_map<std::string, std::string> mValues;

private:
    void LayOutButtons(int width, int height);
    int LayOutRows(int width);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuindelDialog)
};

// The button callback that always closes the dialog.
bool CloseDialogAlways(QuindelDialog*);
} // namespace Quindel::JuceQuindelLib
