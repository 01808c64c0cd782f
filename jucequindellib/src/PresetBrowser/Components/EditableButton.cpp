/*
 * Extends a toggle button with an inline text box, two companion buttons and dragging. A click on
 * an editable item opens the box; Return, Escape or a lost focus ends the edit through FinishEdit,
 * which closes the box before it tells the listeners. The visibility of the box is the only record
 * of an open edit, so the editor callbacks test it to avoid ending an edit twice. ResizeChildren
 * lays out the box and the companions, and must have run before a companion's icon can be scaled.
 */
#include "PresetBrowser/Components/EditableButton.h"

#include "DeclarativeUI/Components/ComponentImages.h"

namespace Quindel::JuceQuindelLib
{
using Ground::kNoColour;

// U+E905 and U+E907 of the icon font.
const std::string EditableButton::kDeleteGlyph = "\xEE\xA4\x85";
const std::string EditableButton::kEditGlyph = "\xEE\xA4\x87";

namespace
{
// The text starts this many pixels from the left edge when it is justified left.
constexpr float kLeftTextMargin = 10.0f;
} // namespace

EditableButton::EditableButton(const std::string& name, bool editable)
    : Button(name, true), MouseEnterGroup(static_cast<juce::Component&>(*this)),
      mEditor(name + "_textEditor", TextBoxAttribute{}), mEditable(editable)
{
    mEditor.SetEditable(false);
    // Added without being shown, so the item starts with its editor closed.
    addChildComponent(mEditor);
    mEditor.AddEditorListener(this);
}

EditableButton::~EditableButton()
{
    // The editor is a member and still exists here, so the listener can be taken off before either
    // is gone.
    mEditor.RemoveEditorListener(this);
}

// Companions

Button& EditableButton::CreateDeleteButton()
{
    if (mDeleteButton == nullptr)
    {
        // The member is set before SetUpCompanion runs, because ResizeChildren gives bounds only
        // to companions that the members already hold.
        mDeleteButton = std::make_unique<Button>(getName().toStdString() + " delete", false);
        SetUpCompanion(*mDeleteButton, kDeleteGlyph);
    }
    return *mDeleteButton;
}

Button& EditableButton::CreateEditButton()
{
    if (mEditButton == nullptr)
    {
        mEditButton = std::make_unique<Button>(getName().toStdString() + " edit", false);
        SetUpCompanion(*mEditButton, kEditGlyph);
    }
    return *mEditButton;
}

void EditableButton::RemoveCompanions()
{
    mDeleteButton.reset();
    mEditButton.reset();
}

void EditableButton::SetUpCompanion(Button& companion, const std::string& glyph)
{
    addChildComponent(companion);
    // Gives the companion its height, which the icon's font size below is divided by.
    ResizeChildren();
    IconAttribute icon = mItemIcon;
    icon.mHasIcon = true;
    icon.mIconText = glyph;
    const int height = companion.getHeight();
    // The item's size is in pixels, the companion's a share of its height: 18 pixels in a
    // companion 30 high give 0.6. A height of 0 gives 0 instead of a division by zero.
    icon.mFontSize = height > 0 ? mItemIcon.mFontSize / static_cast<float>(height) : 0.0f;
    companion.SetIconAttribute(icon);
    companion.SetHoverColour(kNoColour);
    companion.SetBackgroundColour(kNoColour);
    companion.setOpaque(false);
    const juce::Colour text = GetHoverTextColour();
    companion.SetTextColour(text);
    companion.SetActiveTextColour(text);
    companion.SetInactiveTextColour(text);
    companion.SetHoverTextColour(text);
    companion.setVisible(false);
    companion.repaint();
}

IconAttribute EditableButton::GetScaledIconAttribute() const
{
    // Works on a copy, so mItemIcon keeps its size in pixels and can be scaled again after each
    // resize. Without a size yet, the copy keeps the pixel value.
    IconAttribute icon = mItemIcon;
    if (getWidth() > 0 && getHeight() > 0)
        icon.mFontSize /= static_cast<float>(getHeight());
    return icon;
}

void EditableButton::SetItemColours(juce::Colour active, juce::Colour normal, juce::Colour hover)
{
    mActiveItemColour = active;
    mNormalItemColour = normal;
    mHoverItemColour = hover;
}

void EditableButton::StyleEditor()
{
    mEditor.SetHighlightColour(mActiveItemColour);
    mEditor.SetFocusedBorderColour(mActiveItemColour);
    mEditor.SetHighlightedTextColour(mNormalItemColour);
    mEditor.SetBackgroundColour(mNormalItemColour);
    mEditor.SetFont(GetFont());
    ResizeChildren();
}

// The inline editor

void EditableButton::SetEditable(bool editable)
{
    mEditable = editable;
    // Closing this way drops the typed text and doesn't report a finished edit to the listeners.
    if (!editable && IsEditorOpen())
        CloseEditor();
}

void EditableButton::OpenEditor()
{
    const std::string text = GetText();
    mEditor.setEnabled(true);
    mEditor.SetEditable(true);
    // The text " + " is a placeholder, so the edit then starts with an empty box. The false keeps
    // the change from being reported as typing.
    mEditor.GetEditor().setText(text == " + " ? juce::String() : juce::String::fromUTF8(text.c_str()), false);
    mEditor.setBounds(getLocalBounds());
    mEditor.setVisible(true);
    mEditor.SetEditing(true);
    // Told last, when IsEditorOpen is already true, so a listener can recognise the opened editor
    // and make room for it.
    ForEachListener([this](DeclarativeUI::ISmartComponentListener& listener)
                    { listener.onSmartComponentStateChanged(this); });
}

void EditableButton::CloseEditor()
{
    // Hidden first, so that the focus it gives away is not an edit's end.
    mEditor.setVisible(false);
    mEditor.SetEditing(false);
    mEditor.SetEditable(false);
    mEditor.setEnabled(false);
    mEditor.GetEditor().setText(juce::String(), false);
    mEditor.GetEditor().giveAwayKeyboardFocus();
    ResizeChildren();
}

void EditableButton::FinishEdit(bool takeText)
{
    // Read first, since CloseEditor empties the box.
    const std::string text = mEditor.GetEditor().getText().toStdString();
    if (takeText)
        SetText(text);
    CloseEditor();
    SetToggleState(false);
    ForEachListener([this](DeclarativeUI::ISmartComponentListener& listener)
                    { listener.onSmartComponentTextEditFinished(this); });
}

void EditableButton::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (IsEditorOpen())
        FinishEdit(true);
}

void EditableButton::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    if (IsEditorOpen())
        FinishEdit(true);
}

void EditableButton::textEditorFocusLost(juce::TextEditor&)
{
    // The item keeps its old text when the focus goes elsewhere, yet listeners still hear that the
    // edit has ended.
    if (IsEditorOpen())
        FinishEdit(false);
}

// Mouse

void EditableButton::mouseDrag(const juce::MouseEvent& event)
{
    if (mDraggable && !mDragging && event.mouseWasDraggedSinceMouseDown())
        if (juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this))
        {
            container->startDragging(juce::String::fromUTF8(mDragDescription.c_str()), this,
                                     juce::ScaledImage(DeclarativeUI::ComponentDragImage(*this)));
            // Holds until the mouse is released, so further moves don't start a second drag.
            // Without a drag container above the item it stays false.
            mDragging = true;
        }
    SmartComponent::mouseDrag(event);
}

void EditableButton::mouseUp(const juce::MouseEvent& event)
{
    // The release that ends a drag stops here, so it neither toggles the button nor opens the
    // editor.
    if (mDragging)
    {
        mDragging = false;
        return;
    }
    // Taken before the base class handles the release, so that nothing it does to the hover state
    // can affect the decision.
    const bool click = isEnabled() && IsHovered();
    Button::mouseUp(event);
    if (click && mEditable)
        OpenEditor();
}

void EditableButton::MouseEnteredGroup(const juce::MouseEvent&)
{
    ShowGroupLook(true);
}

void EditableButton::MouseExitedGroup(const juce::MouseEvent&)
{
    ShowGroupLook(false);
}

void EditableButton::ShowGroupLook(bool entered)
{
    if (mDeleteButton == nullptr && mEditButton == nullptr)
        return;
    // An item that is on keeps its active colour whether the mouse enters or leaves; only an item
    // that is off shows the hover colour.
    SetBackgroundColour(GetToggleState() ? mActiveItemColour : entered ? mHoverItemColour : mNormalItemColour);
    for (Button* companion : {mDeleteButton.get(), mEditButton.get()})
        if (companion != nullptr)
            companion->setVisible(entered);
    repaint();
}

// Layout

void EditableButton::ResizeChildren()
{
    // Only plain left justification gets the margin: a right, centred or justified flag makes the
    // masked value differ from left. The margin is stored relative to the width, so it is worked
    // out anew at each resize: 10 pixels of 200 give 0.05.
    const int horizontal = GetJustification() & juce::Justification::horizontallyJustified;
    if ((GetJustification() & (juce::Justification::left | juce::Justification::right |
                               juce::Justification::horizontallyCentred | horizontal)) == juce::Justification::left &&
        getWidth() > 0)
    {
        DeclarativeUI::RelativeTextArea area = GetRelativeTextArea();
        area.mX = kLeftTextMargin / static_cast<float>(getWidth());
        SetRelativeTextArea(area);
    }
    Button::ResizeChildren();
    mEditor.setBounds(getLocalBounds());
    const int height = getHeight();
    // The companions are squares of three quarters of the height, centred vertically. For an item
    // of 200 by 40 the size is 30 and the margin 5, so delete starts at 165 and edit at 130, with
    // 5 pixels between them.
    const int size = 3 * height / 4;
    const int margin = (height - size) / 2;
    if (mDeleteButton != nullptr)
        mDeleteButton->setBounds(getWidth() - margin - size, margin, size, size);
    if (mEditButton != nullptr)
        mEditButton->setBounds(getWidth() - 2 * margin - 2 * size, margin, size, size);
    repaint();
}
} // namespace Quindel::JuceQuindelLib
