/*
 * Wraps a text editor in a box that decides when editing starts and which text counts as entered.
 * Typed text stays in the editor until a commit: on Return, on loss of focus, when editing is
 * switched off, or at each change if immediate updates are on. A commit goes through SetText,
 * which normalises the text for the data type, writes it to drawable and editor alike, and
 * announces it only if it came out different. Escape puts the entered text back instead. The
 * border follows the focus, and the background follows whether the box can be edited.
 */
#include "widgets/text/TextBox.h"

#include "widgets/text/PresetNameCharacters.h"
#include "widgets/text/RemoveCharactersFilter.h"
#include "widgets/text/TextBoxNumbers.h"

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
// The characters a file name cannot hold.
constexpr const char* kFileNameCharacters = "\\/:*?\"<>|";
constexpr const char* kDecimalCharacters = "0123456789";
constexpr const char* kHexadecimalCharacters = "0123456789ABCDEFabcdefx";
constexpr const char* kEditorNameSuffix = " TextEditor";
// How much the text shown in an empty box is dimmed.
constexpr float kEmptyTextAlpha = 0.7f;

// The drawable's look before the description's own attributes apply.
const juce::Colour kDefaultBackgroundColour = juce::Colours::black;
const juce::Colour kDefaultTextColour = juce::Colours::white;
const juce::Colour kDefaultBorderColour = juce::Colours::white;
// The editor paints nothing of its own: the box draws background and border.
const juce::Colour kEditorFrameColour = juce::Colours::transparentBlack;
} // namespace

TextBox::TextBox(const std::string& name, const TextBoxAttribute& attribute)
    : SmartComponent(name), mDataType(attribute.mDataType), mEditor(juce::String(name + kEditorNameSuffix)),
      mEditable(attribute.mEditable), mEmptyText(attribute.mEmptyText)
{
    SetTextDisplay(false);
    mBackgroundColour = GetBackgroundColour();

    addAndMakeVisible(mEditor);
    mEditor.addListener(this);
    // The box forwards the mouse to the editor, so that it decides when to edit.
    mEditor.setInterceptsMouseClicks(false, false);
    // Without this, grabKeyboardFocus on the box would leave the focus in the editor, its child,
    // and LeaveEditor could not end an edit.
    setWantsKeyboardFocus(true);

    RegisterSignalsAndSlots();
    SetInputFilter(attribute.mDataType, attribute.mMaxLength);
    // Zero means the text is shown plainly. The cast through unsigned char keeps a byte above 127
    // positive: 0xE9 becomes 233, where a signed char would give a negative number.
    if (attribute.mPasswordChar != 0)
        mEditor.setPasswordCharacter(
            static_cast<juce::juce_wchar>(static_cast<unsigned char>(attribute.mPasswordChar)));
    ClearEditorFrame();
    mEditor.setScrollbarsShown(false);

    SetBackgroundColour(kDefaultBackgroundColour);
    SetTextColour(kDefaultTextColour);
    SetBorderColour(kDefaultBorderColour);

    if (attribute.mHighlightColour != Ground::kNoColour)
        SetHighlightColour(attribute.mHighlightColour);
    if (attribute.mHighlightedTextColour != Ground::kNoColour)
        SetHighlightedTextColour(attribute.mHighlightedTextColour);
    // Called only when a colour was given, since the call also switches on the border changes in
    // focusOfChildComponentChanged.
    if (attribute.mFocusedBorderColour != Ground::kNoColour)
        SetFocusedBorderColour(attribute.mFocusedBorderColour);

    if (attribute.mMultiLine)
        mEditor.setMultiLine(true, true);
    if (attribute.mReturnStartsNewLine)
        mEditor.setReturnKeyStartsNewLine(true);

    SetBorderColour(mNormalBorderColour);
    ClearSelection();
    mImmediateTextUpdate = attribute.mImmediateTextUpdate;
}

TextBox::~TextBox()
{
    mEditor.removeListener(this);
}

void TextBox::RegisterSignalsAndSlots()
{
    RegisterSignal("ReturnKeyPressed", kSignalVoid, &mReturnKeyPressed);
    RegisterSignal("EscapeKeyPressed", kSignalVoid, &mEscapeKeyPressed);
    RegisterSignal("TextChanged", kSignalString, &mTextChanged);
    RegisterSlot("SetTextBoxText", kSignalString,
                 Slot<void(const std::string&)>([this](const std::string& text) { SetText(text); }));
    // Any value but zero makes the box editable.
    RegisterSlot("SetEditable", kSignalInt, Slot<void(int)>([this](int editable) { SetEditable(editable != 0); }));
}

// Each case installs a filter that the editor owns and that replaces the one before. NormaliseText
// later runs the same filter over text set by the program, so typed and set text follow one rule.
// A maximum of zero or less sets no limit.
void TextBox::SetInputFilter(int dataType, int maximumLength)
{
    switch (dataType)
    {
    case kTextBoxFilename:
        mEditor.setInputFilter(new RemoveCharactersFilter(kFileNameCharacters, maximumLength), true);
        break;
    case kTextBoxLimitedString: mEditor.setInputRestrictions(maximumLength, kPresetNameCharacters); break;
    case kTextBoxDecimal: mEditor.setInputRestrictions(maximumLength, kDecimalCharacters); break;
    case kTextBoxHexadecimal: mEditor.setInputRestrictions(maximumLength, kHexadecimalCharacters); break;
    default: mEditor.setInputRestrictions(maximumLength); break;
    }
}

void TextBox::ClearEditorFrame()
{
    for (const int id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                         juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId})
        mEditor.setColour(id, kEditorFrameColour);
}

// Layout and look

void TextBox::PlaceEditor()
{
    mEditor.setBounds(GetTextX(), GetTextY(), GetTextWidth(), GetTextHeight());
}

// The dimmed colour is derived from the text colour, so this has to run again whenever that
// changes. An opaque text colour gives an empty-box text of 70 % opacity.
void TextBox::ShowEmptyText(juce::Colour textColour)
{
    if (!mEmptyText.empty())
        mEditor.setTextToShowWhenEmpty(juce::String::fromUTF8(mEmptyText.c_str()),
                                       textColour.withMultipliedAlpha(kEmptyTextAlpha));
}

void TextBox::UpdateAfterChildrenLoading()
{
    PlaceEditor();
    mEditor.setColour(juce::TextEditor::textColourId, GetTextColour());
    ShowEmptyText(GetTextColour());
    mNormalBorderColour = GetBorderColour();
    // Read before enablementChanged, which may replace the drawable's background with the disabled
    // colour. The remembered colour is what brings the background back later.
    mBackgroundColour = GetBackgroundColour();
    enablementChanged();
}

void TextBox::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    mEditor.applyFontToAllText(GetFont());
    PlaceEditor();
}

void TextBox::SetTextColour(const juce::Colour& colour)
{
    ADrawable::SetTextColour(colour);
    mEditor.setColour(juce::TextEditor::textColourId, colour);
    ShowEmptyText(colour);
    // Text already in the editor keeps the colour it was inserted with.
    const juce::String text = mEditor.getText();
    // The editor ignores a setText with the text it already holds, so it is emptied first. Both
    // calls send no change message, so nothing is committed or announced.
    mEditor.setText({}, false);
    mEditor.setText(text, false);
    repaint();
}

void TextBox::SetFont(const juce::Font& font)
{
    ADrawable::SetFont(font);
    mEditor.applyFontToAllText(GetFont());
}

void TextBox::enablementChanged()
{
    // Both conditions must hold for the normal background: a box that is enabled but not editable
    // looks disabled too.
    SetBackgroundColour(mEditable && isEnabled() ? mBackgroundColour : mDisableColour);
    SmartComponent::enablementChanged();
}

void TextBox::SetFocusedBorderColour(juce::Colour colour)
{
    mFocusedBorderColour = colour;
    // The flag records that a colour was given at all. Without it the caret takes the text colour,
    // and a change of focus leaves the border alone.
    mHasFocusedBorderColour = true;
}

void TextBox::SetHighlightColour(juce::Colour colour)
{
    mEditor.setColour(juce::TextEditor::highlightColourId, colour);
}

void TextBox::SetHighlightedTextColour(juce::Colour colour)
{
    mEditor.setColour(juce::TextEditor::highlightedTextColourId, colour);
}

void TextBox::SetInputRestrictions(int maximumLength, const std::string& allowedCharacters)
{
    // Replaces the filter chosen by data type, but mDataType stays, so a numeric box still
    // normalises its text as a number. An empty set of characters allows all of them.
    mEditor.setInputRestrictions(maximumLength, juce::String::fromUTF8(allowedCharacters.c_str()));
}

void TextBox::AddEditorListener(juce::TextEditor::Listener* listener)
{
    mEditor.addListener(listener);
}

void TextBox::RemoveEditorListener(juce::TextEditor::Listener* listener)
{
    mEditor.removeListener(listener);
}

// Editing

void TextBox::ClearSelection()
{
    // Setting the caret where it already stands moves nothing but drops the selection.
    mEditor.setCaretPosition(mEditor.getCaretPosition());
}

void TextBox::SetEditing(bool editing)
{
    if (editing)
    {
        mEditor.grabKeyboardFocus();
        SetBorderColour(mFocusedBorderColour);
        mEditor.setColour(juce::CaretComponent::caretColourId,
                          mHasFocusedBorderColour ? mFocusedBorderColour : GetTextColour());
        SetBorder(true);
    }
    else
    {
        SetBorderColour(mNormalBorderColour);
        ClearSelection();
        grabKeyboardFocus();
    }
    repaint();
}

void TextBox::SetEditable(bool editable)
{
    if (!editable)
    {
        // Text typed so far is entered rather than lost, and this comes before the focus leaves
        // the editor.
        CommitEditorText();
        LeaveEditor();
    }
    mEditable = editable;
    enablementChanged();
}

void TextBox::LeaveEditor()
{
    SetBorderColour(mNormalBorderColour);
    ClearSelection();
    // An editor that loses the focus here has its text committed by textEditorFocusLost. Callers
    // therefore settle that text first: Return and SetEditable commit it, Escape puts the old one
    // back.
    grabKeyboardFocus();
    repaint();
}

// Keeps the border in step when the focus moves without a click, for example by the keyboard. It
// acts only if a focused border colour was given.
void TextBox::focusOfChildComponentChanged(juce::Component::FocusChangeType cause)
{
    const bool editing = mEditable && isEnabled() && mEditor.hasKeyboardFocus(true);
    if (!mHasFocusedBorderColour)
        return;
    if (editing)
        SetBorderColour(mFocusedBorderColour);
    else
    {
        SetBorderColour(mNormalBorderColour);
        ClearSelection();
    }
    repaint();
}

// Mouse

void TextBox::mouseDown(const juce::MouseEvent& event)
{
    if (!mEditable || !isEnabled())
        return;
    // Focus is taken only on the first click, so later clicks just move the caret.
    if (!mEditor.hasKeyboardFocus(true))
        SetEditing(true);
    // The event is in the box's coordinates and the editor sits at the text area: with the editor
    // at x 4, a click at x 14 must reach it as 10, or the caret would land beside the pointer.
    mEditor.mouseDown(event.getEventRelativeTo(&mEditor));
    repaint();
}

void TextBox::mouseDrag(const juce::MouseEvent& event)
{
    if (mEditable && isEnabled() && mEditor.isCaretVisible() && !mEditor.isReadOnly())
        mEditor.mouseDrag(event.getEventRelativeTo(&mEditor));
}

void TextBox::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    if (!mEditable || !isEnabled())
        return;
    mEditor.moveCaretToStartOfLine(false);
    // Passing true extends the selection from the caret's new place, so in a single-line box a
    // double click selects the whole text.
    mEditor.moveCaretToEnd(true);
    repaint();
}

// Entered text

std::string TextBox::GetText() const
{
    // This is what the editor shows now, which may differ from the entered text until the next
    // commit.
    return mEditor.getText().toStdString();
}

void TextBox::CommitEditorText()
{
    SetText(GetText());
}

void TextBox::ShowEnteredText(const std::string& text)
{
    ADrawable::SetText(text);
    // Sent without a change message: otherwise, with immediate updates, textEditorTextChanged
    // would commit again from inside this commit.
    mEditor.setText(juce::String::fromUTF8(text.c_str()), false);
}

void TextBox::SetText(const std::string& text)
{
    // A copy taken before ShowEnteredText overwrites the entered text. The comparison comes after
    // normalising, so input that ends up as the same text is shown but not announced.
    const std::string old = GetEnteredText();
    ShowEnteredText(NormaliseText(text, mDataType));
    if (GetEnteredText() == old)
        return;
    // Listeners hear of the change before the signal's receivers, and both find the new text
    // already in place.
    NotifyTextChanged();
    mTextChanged(GetEnteredText());
}

std::string TextBox::NormaliseText(const std::string& text, int dataType)
{
    if (IsNumericTextBoxType(dataType))
    {
        const auto value = ReadTextBoxNumber(text, dataType, HidesText());
        // Text that cannot be read as a number becomes empty.
        return value ? WriteTextBoxNumber(*value, dataType) : std::string();
    }
    juce::TextEditor::InputFilter* filter = mEditor.getInputFilter();
    if (filter == nullptr)
        return text;
    // A length limit counts what the given editor holds, so mEmptyEditor stands in for mEditor,
    // whose present text is about to be replaced. In a file name box limited to 5, "a:bcdefg"
    // loses the colon and is cut to "abcde".
    return filter->filterNewText(mEmptyEditor, juce::String::fromUTF8(text.c_str())).toStdString();
}

void TextBox::NotifyTextChanged()
{
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentTextChanged(this); });
}

void TextBox::NotifyTextEditFinished()
{
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentTextEditFinished(this); });
}

// Editor callbacks

void TextBox::textEditorTextChanged(juce::TextEditor& editor)
{
    if (mImmediateTextUpdate)
        CommitEditorText();
}

void TextBox::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // Here Return is part of the text, so it neither commits nor ends the edit.
    if (mEditor.getReturnKeyStartsNewLine())
        return;
    // Committing first means that receivers of ReturnKeyPressed already find the new text, and the
    // end of the edit is reported last.
    CommitEditorText();
    LeaveEditor();
    mReturnKeyPressed();
    NotifyTextEditFinished();
}

void TextBox::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    // The edit is undone: the editor shows the entered text again.
    mEditor.setText(juce::String::fromUTF8(GetEnteredText().c_str()), false);
    // Must follow the reset above, since losing the focus commits whatever the editor holds and
    // would enter the abandoned text.
    LeaveEditor();
    // Listeners are told because the shown text may have changed back. The TextChanged signal
    // stays silent, as the entered text is the same.
    NotifyTextChanged();
    mEscapeKeyPressed();
    NotifyTextEditFinished();
}

void TextBox::textEditorFocusLost(juce::TextEditor& editor)
{
    // Leaving the box by any way enters the text. After a Return the text is normally the same
    // already, and SetText then announces nothing.
    CommitEditorText();
}
} // namespace Quindel::JuceQuindelLib
