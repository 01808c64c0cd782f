/*
 * Builds, lays out and runs a dialog whose inputs are added one at a time. Adding an input stores
 * it with its callback and lays the dialog out again through ResizeChildren. Show then puts the
 * dialog in a window held on the stack and blocks in a modal loop until buttonClicked ends it or
 * the window is closed. After the loop CollectValues copies the state of the check boxes and
 * editors into mValues, from which GetDialogAttribute answers, so values are looked up once Show
 * has returned.
 */
#include "dialogs/QuindelDialog.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/AColour.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/TempDialog.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kDescriptionName = "DialogDescription";
constexpr const char* kWindowBackground = "window-bg";
constexpr int kButtonWidth = 80;
constexpr int kErrorTextHeight = 30;
// Room under a content component for the buttons.
constexpr int kContentButtonRoom = 30;
const juce::Colour kErrorTextColour{0xffff0000};

// Runs a callback given with an input; an input added without one does nothing.
bool Call(const QuindelDialog::Callback& callback, QuindelDialog* dialog, bool noCallback)
{
    // Calling an empty std::function throws, so it is tested first. noCallback is true for push
    // buttons, which then close the dialog, and false where the answer is dropped.
    return callback ? callback(dialog) : noCallback;
}
} // namespace

QuindelDialog::QuindelDialog(const std::string& name, int width, int height, juce::Component* owner)
    : SmartComponent(name), mTitle(name), mBaseWidth(width), mBaseHeight(height),
      mDescription(kDescriptionName, juce::String()), mOwner(owner)
{
    setSize(width, height);
    addAndMakeVisible(mDescription);
}

QuindelDialog::~QuindelDialog()
{
    // The dialog is the listener of its own inputs and takes itself off before they are destroyed.
    for (Entry<juce::TextEditor>& editor : mEditors)
        editor.mInput->removeListener(this);
    mEditors.clear();
    for (Entry<juce::ToggleButton>& toggle : mToggleButtons)
        toggle.mInput->removeListener(this);
    mToggleButtons.clear();
    for (Entry<juce::TextButton>& button : mButtons)
        button.mInput->removeListener(this);
    mButtons.clear();
    mEditorLabels.clear();
}

// Layout

void QuindelDialog::ResizeChildren()
{
    // The size is settled first, since the buttons hang from the bottom edge and the rows take
    // their width from it. It is computed from the stored base size, so repeated layouts do not
    // add the content's height again.
    if (mContent != nullptr)
        setSize(mBaseWidth, mBaseHeight + mContent->getHeight());
    const int width = getWidth();
    LayOutButtons(width, getHeight());
    const int contentY = LayOutRows(width);
    if (mContent != nullptr)
        mContent->setTopLeftPosition(mMargin, contentY);
    // A window showing the dialog places it itself, under its title bar.
    const auto* window = dynamic_cast<const juce::ResizableWindow*>(getParentComponent());
    if (window == nullptr || window->getContentComponent() != this)
        setCentreRelative(0.5f, 0.5f);
}

void QuindelDialog::LayOutButtons(int width, int height)
{
    const int count = static_cast<int>(mButtons.size());
    int buttonWidth = kButtonWidth;
    // Buttons are 80 wide while they fit: at width 400 two of them need 200 and sit at x 200 and
    // 300. At width 150 they do not fit, so each gets 150 / 2 - 20 = 55 and they sit at 0 and 75.
    if (count > 0 && (mButtonSpacing + kButtonWidth) * count > width)
        buttonWidth = width / count - mButtonSpacing;
    for (int index = 0; index < count; ++index)
        mButtons[static_cast<std::size_t>(index)].mInput->setBounds(
            width - (buttonWidth + mButtonSpacing) * (count - index), height - mButtonRowHeight + mGap, buttonWidth,
            mButtonRowHeight - 2 * mGap);
}

int QuindelDialog::LayOutRows(int width)
{
    // Rows keep their own height and are inset by mPaddingW on both sides, which leaves room for
    // the captions at the left. The result is the first free y, where ResizeChildren puts the
    // content component.
    int y = mDescription.getBottom() + mGap;
    for (juce::Component* row : mRows)
    {
        row->setBounds(mPaddingW, y, width - 2 * mPaddingW, row->getHeight());
        y += row->getHeight() + mGap;
    }
    return y;
}

void QuindelDialog::SetText(const juce::String& text, int height)
{
    mDescription.setText(text, juce::dontSendNotification);
    // At height 200 the description gets 200 - 32 - 5 = 163; starting at y 5 it ends at 168, where
    // the button strip begins.
    if (height == -1)
        height = getHeight() - mButtonRowHeight - mGap;
    mDescription.setBounds(mMargin, mGap, getWidth() - 2 * mMargin, height);
    // Only the size is cleared, so the bottom stays at mGap and the first row moves up to 2 *
    // mGap.
    if (text.isEmpty())
        mDescription.setSize(0, 0);
    ResizeChildren();
}

void QuindelDialog::ShowError(const juce::String& text, bool enable)
{
    SetText(text, kErrorTextHeight);
    mDescription.setFont(mDescription.getFont().boldened());
    mDescription.setColour(juce::Label::textColourId, kErrorTextColour);
    mDescription.setVisible(true);
}

void QuindelDialog::visibilityChanged()
{
    if (mContent != nullptr)
        mContent->setVisible(isVisible());
    repaint();
}

void QuindelDialog::childBoundsChanged(juce::Component* child)
{
    // mContent is null while there is no content, so a null child has to be ruled out separately
    // or it would match.
    if (child == nullptr || child != mContent)
        return;
    setSize(getWidth(), child->getHeight() + (mButtons.empty() ? 0 : kContentButtonRoom));
}

// Inputs

void QuindelDialog::AddButton(const juce::String& text, Callback callback)
{
    auto button = std::make_unique<juce::TextButton>(text);
    button->addListener(this);
    addAndMakeVisible(*button);
    mButtons.push_back({std::move(button), std::move(callback)});
    ResizeChildren();
}

void QuindelDialog::AddTextEditor(const std::string& name, const std::string& caption, const std::string& initialText,
                                  int height, int maximumLength, Callback callback, bool skipValidation)
{
    auto editor = std::make_unique<juce::TextEditor>(juce::String(name));
    addAndMakeVisible(*editor);
    editor->setWantsKeyboardFocus(true);
    // The limit belongs to the dialog, not to the editor: after adding editors of 64 and then 32,
    // GetEditLength gives 32.
    mMaxNameLength = maximumLength;
    editor->setInputRestrictions(maximumLength);
    editor->addListener(this);
    // Passing true sends a change message for the initial text too. OnEditorEvent finds the
    // callback only once the editor is in mEditors.
    editor->setText(juce::String::fromUTF8(initialText.c_str()), true);
    editor->setSize(getWidth() - 2 * mPaddingW, height);
    editor->setSelectAllWhenFocused(true);

    auto label = std::make_unique<juce::Label>(juce::String(caption), juce::String(caption));
    label->attachToComponent(editor.get(), true);
    addAndMakeVisible(*label);

    mEditorLabels.push_back(std::move(label));
    mRows.push_back(editor.get());
    mEditors.push_back({std::move(editor), std::move(callback)});
    mSkipValidation.push_back(skipValidation);
    ResizeChildren();
}

void QuindelDialog::AddToggleButton(const std::string& name, const std::string& text, bool on, int height,
                                    Callback callback)
{
    auto toggle = std::make_unique<juce::ToggleButton>(juce::String(text));
    toggle->setName(juce::String(name));
    // Set without notification and before the listener is added, so the initial state does not run
    // the callback.
    toggle->setToggleState(on, juce::dontSendNotification);
    addAndMakeVisible(*toggle);
    toggle->addListener(this);
    toggle->setSize(getWidth() - 2 * mPaddingW, height);
    mRows.push_back(toggle.get());
    mToggleButtons.push_back({std::move(toggle), std::move(callback)});
    ResizeChildren();
}

void QuindelDialog::SetContentComponent(juce::Component* content, std::function<void()> callback)
{
    // The base size is taken before the first content grows the dialog. Replacing one content with
    // another keeps it, so ResizeChildren adds only the new content's height.
    if (mContent == nullptr && content != nullptr)
    {
        mBaseWidth = getWidth();
        mBaseHeight = getHeight();
    }
    mContent = content;
    mContentCallback = std::move(callback);
    if (mContent == nullptr)
        return;
    const int widest = getWidth() - 2 * mMargin;
    // In a dialog 400 wide the widest content is 380: one of 500, or one without a width yet,
    // becomes 380, while one of 200 stays.
    if (mContent->getWidth() <= 0 || mContent->getWidth() > widest)
        mContent->setSize(widest, mContent->getHeight());
    addAndMakeVisible(mContent);
    ResizeChildren();
}

juce::TextButton& QuindelDialog::GetButton(std::size_t index)
{
    return *mButtons.at(index).mInput;
}

void QuindelDialog::SetFirstButtonVisible(bool visible)
{
    GetButton(kFirstButton).setVisible(visible);
}

void QuindelDialog::SetOkButtonEnabled(bool enabled)
{
    GetButton(kOkButton).setEnabled(enabled);
}

juce::TextEditor* QuindelDialog::GetEditor(std::size_t index)
{
    return index < mEditors.size() ? mEditors[index].mInput.get() : nullptr;
}

juce::ToggleButton* QuindelDialog::GetToggleButton(std::size_t index)
{
    return index < mToggleButtons.size() ? mToggleButtons[index].mInput.get() : nullptr;
}

// Events

void QuindelDialog::OnEditorEvent(juce::TextEditor& editor)
{
    for (std::size_t index = 0; index < mEditors.size(); ++index)
        if (mEditors[index].mInput.get() == &editor)
        {
            // A copy: the callback may add inputs.
            const Callback callback = mEditors[index].mCallback;
            Call(callback, this, false);
        }
}

void QuindelDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    OnEditorEvent(editor);
}

void QuindelDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    OnEditorEvent(editor);
}

void QuindelDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    OnEditorEvent(editor);
}

void QuindelDialog::buttonClicked(juce::Button* button)
{
    // Check boxes only run their callback and never close the dialog. A push button ends the
    // parent's modal state with its index as the result, so without a parent a click closes
    // nothing.
    for (std::size_t index = 0; index < mToggleButtons.size(); ++index)
        if (mToggleButtons[index].mInput.get() == button)
        {
            const Callback callback = mToggleButtons[index].mCallback;
            Call(callback, this, false);
        }
    for (std::size_t index = 0; index < mButtons.size(); ++index)
        if (mButtons[index].mInput.get() == button)
        {
            const Callback callback = mButtons[index].mCallback;
            // A button added without a callback closes the dialog.
            if (Call(callback, this, true))
                if (juce::Component* window = getParentComponent())
                    window->exitModalState(static_cast<int>(index));
            return;
        }
}

// Showing

void QuindelDialog::OpenComponent(const std::string& text)
{
    RunDialog(*this);
}

int QuindelDialog::Show()
{
    TempDialog window(CSingleton<AColour>::GetInstance()->GetColour(kWindowBackground));
    // true makes the window fit the dialog and follow its later size changes; the centring below
    // needs that size.
    window.setContentNonOwned(this, true);
    window.setName(juce::String(mTitle));
    window.centreAroundComponent(mOwner, window.getWidth(), window.getHeight());
    window.addToDesktop();
    // The window lives on this stack frame, so the last argument has to stay false: true would
    // have it deleted when dismissed.
    window.enterModalState(true, nullptr, false);
    if (!mEditors.empty())
        grabKeyboardFocus();
    const juce::Component::SafePointer<QuindelDialog> self(this);
    const int result = window.runModalLoop();
    // The result is already held, so this 0 does not reach the caller.
    window.exitModalState(0);
    window.removeFromDesktop();
    // The modal loop may have run the owner's deletion of the dialog.
    if (self != nullptr)
        CollectValues();
    return result;
}

bool QuindelDialog::ShowConfirmed()
{
    // A dialog with a single button never answers true, as that button gives 0; a third button's 2
    // counts as no as well.
    return Show() == static_cast<int>(kOkButton);
}

void QuindelDialog::CollectValues()
{
    // Show calls this whichever button closed the dialog, Cancel included. Editors come second, so
    // an editor replaces the value of a check box of the same name.
    for (const Entry<juce::ToggleButton>& toggle : mToggleButtons)
        mValues[toggle.mInput->getName().toStdString()] = toggle.mInput->getToggleState() ? "1" : "0";
    for (const Entry<juce::TextEditor>& editor : mEditors)
        mValues[editor.mInput->getName().toStdString()] = editor.mInput->getText().toStdString();
}

std::string QuindelDialog::GetDialogAttribute(const std::string& name)
{
    const auto found = mValues.find(name);
    if (found != mValues.end())
        return found->second;
    CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "Attribute ", name, " not found for dialog ",
                                              getName().toStdString());
    return {};
}

bool CloseDialogAlways(QuindelDialog*)
{
    // For AddButton this has the same effect as an empty callback.
    return true;
}
} // namespace Quindel::JuceQuindelLib
