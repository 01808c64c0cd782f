#pragma once

#include "PresetBrowser/Components/MouseEnterGroup.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/IconAttribute.h"
#include "widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The item of the filter and playlist lists: a toggle button that can open an
// inline text box over itself, carry a delete and an edit companion that show
// while the mouse is over it, and be dragged.
class EditableButton : public Button, public MouseEnterGroup, public juce::TextEditor::Listener
{
public:
    // The icon font's delete and edit glyphs.
    static const std::string kDeleteGlyph;
    static const std::string kEditGlyph;

    // editable: a click opens the inline editor.
    EditableButton(const std::string& name, bool editable);
    ~EditableButton() override;

    // The companions exist only for items that the owning list sets up with
    // them; the list listens to them.
    Button& CreateDeleteButton();
    Button& CreateEditButton();
    Button* GetDeleteButton() const { return mDeleteButton.get(); }
    Button* GetEditButton() const { return mEditButton.get(); }
    // A reused item that no longer takes them loses both companions.
    void RemoveCompanions();
    TextBox& GetEditor() { return mEditor; }

    void SetEditable(bool editable);
    bool IsEditable() const { return mEditable; }
    // Disables, hides and empties the inline editor.
    void CloseEditor();
    // Shows the inline editor over the whole button, in editing mode.
    void OpenEditor();
    bool IsEditorOpen() const { return mEditor.isVisible(); }

    void SetDraggable(bool draggable) { mDraggable = draggable; }
    bool IsDraggable() const { return mDraggable; }
    bool IsDragging() const { return mDragging; }
    void SetDragDescription(const std::string& description) { mDragDescription = description; }
    const std::string& GetDragDescription() const { return mDragDescription; }

    // The item's icon; its font size in pixels.
    void SetItemIcon(const IconAttribute& icon) { mItemIcon = icon; }
    const IconAttribute& GetItemIcon() const { return mItemIcon; }
    virtual IconAttribute GetScaledIconAttribute() const;

    // The colours of the item's states: on, off and hovered.
    void SetItemColours(juce::Colour active, juce::Colour normal, juce::Colour hover);
    juce::Colour GetActiveItemColour() const { return mActiveItemColour; }
    juce::Colour GetNormalItemColour() const { return mNormalItemColour; }
    juce::Colour GetHoverItemColour() const { return mHoverItemColour; }

    // The inline editor takes the item's colours and font.
    void StyleEditor();
    // Gives a companion its glyph, the item's look and adds it hidden.
    void SetUpCompanion(Button& companion, const std::string& glyph);

    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void ResizeChildren() override;

    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    std::unique_ptr<Button> MakeCompanion(const std::string& suffix, const std::string& glyph);
    // Ends an edit from the keyboard: the text is taken over when asked.
    void FinishEdit(bool takeText);
    void ShowGroupLook(bool entered);

    TextBox mEditor;
    std::unique_ptr<Button> mDeleteButton;
    std::unique_ptr<Button> mEditButton;
    IconAttribute mItemIcon;
    bool mEditable;
    bool mDragging = false;
    bool mDraggable = false;
    std::string mDragDescription;
    juce::Colour mActiveItemColour = Ground::kNoColour;
    juce::Colour mNormalItemColour = Ground::kNoColour;
    juce::Colour mHoverItemColour = Ground::kNoColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditableButton)
};
} // namespace Quindel::JuceQuindelLib
