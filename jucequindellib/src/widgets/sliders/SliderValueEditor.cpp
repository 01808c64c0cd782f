// The text field in which a draggable text slider takes a typed value.
#include "widgets/sliders/Slider.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using Ground::kNoColour;

namespace
{
// Six characters keep a typed whole number within -99999 to 999999.
constexpr int kMaxTypedCharacters = 6;
// Restricts characters, not their order: "--1" can still be typed, so the reading code has to cope
// with malformed text.
constexpr const char* kTypedCharacters = "-0.123456789";
} // namespace

// The editor is owned by the slider and added hidden; ShowValueEditor() brings it up.
void Slider::CreateValueEditor()
{
    mValueEditor = std::make_unique<juce::TextEditor>();
    mValueEditor->setInputRestrictions(kMaxTypedCharacters, kTypedCharacters);
    mValueEditor->setSelectAllWhenFocused(true);
    CSingleton<ALookAndFeel>::GetInstance()->InitSliderValueEditor(*mValueEditor);
    addChildComponent(*mValueEditor);
}

void Slider::SetFocusedColours(juce::Colour background, juce::Colour border)
{
    mFocusedBackgroundColour = background;
    mFocusedBorderColour = border;
}

bool Slider::HasFocusedColour() const
{
    return mFocusedBackgroundColour != kNoColour || mFocusedBorderColour != kNoColour;
}

// The font is applied in any case, the colours just when a focused colour is set. Without a
// focused background, selected text takes the normal background colour.
void Slider::UpdateValueEditorLook()
{
    if (mValueEditor == nullptr)
        return;
    mValueEditor->applyFontToAllText(GetFont());
    if (!HasFocusedColour())
        return;
    mValueEditor->setColour(juce::TextEditor::highlightedTextColourId,
                            mFocusedBackgroundColour != kNoColour ? mFocusedBackgroundColour : GetBackgroundColour());
    mValueEditor->setColour(juce::TextEditor::outlineColourId, mFocusedBorderColour);
    mValueEditor->setColour(juce::CaretComponent::caretColourId, mFocusedBorderColour);
    mValueEditor->setColour(juce::TextEditor::highlightColourId, mFocusedBorderColour);
    mValueEditor->setColour(juce::TextEditor::textColourId, GetTextColour());
}

void Slider::FitValueEditor()
{
    if (mValueEditor == nullptr)
        return;
    mValueEditor->setBounds(getLocalBounds());
    juce::Font font = GetFont();
    // Caps the font at two pixels above the editor's height: a font of 24 in an editor 16 high
    // becomes 18.
    font.setHeight(std::min(font.getHeight(), static_cast<float>(mValueEditor->getHeight() + 2)));
    mValueEditor->applyFontToAllText(font);
}

// Fills the editor with the current value before showing it, and shows it before asking for the
// focus, which a hidden component cannot take.
void Slider::ShowValueEditor(bool show)
{
    if (mValueEditor == nullptr)
        return;
    if (!show)
    {
        CloseValueEditor();
        return;
    }
    if (mFocusedBackgroundColour != kNoColour)
        mValueEditor->setColour(juce::TextEditor::backgroundColourId, mFocusedBackgroundColour);
    mValueEditor->setText(FormatValue(0), true);
    mValueEditor->setVisible(true);
    // JUCE keeps a listener once, so opening the editor again does not register the slider twice.
    mValueEditor->addListener(this);
    // Being modal is what makes a click elsewhere arrive in inputAttemptWhenModal(). The focus is
    // left alone here because the editor takes it below.
    if (!isCurrentlyModal(false))
        enterModalState(false);
    mValueEditor->grabKeyboardFocus();
    mValueEditor->setCaretVisible(true);
}

// Shared end of Return, Escape, loss of focus and a click elsewhere. It uses mValueEditor
// unchecked, so callers must know that it exists.
void Slider::CloseValueEditor()
{
    if (HasFocusedColour())
        mValueEditor->setColour(juce::TextEditor::backgroundColourId, GetBackgroundColour());
    if (isCurrentlyModal(false))
        exitModalState(0);
    mValueEditor->setVisible(false);
    mValueEditor->setCaretVisible(false);
}

// Without steps, the text is read as a display value and mapped. With steps, it is a whole number
// counted from mDiscreteValueOffset: with 5 steps and an offset of 1, typing 3 gives index 2 and 2
// / 4 = 0.5. Numbers below the offset count as the first step.
float Slider::PositionOfTypedText(const std::string& text) const
{
    if (mStepCount <= 0.0f)
        return PositionOf(mDisplayMapping.ValueToNormalized(ReadFiniteFloat(text)));
    const auto steps = static_cast<int>(mStepCount);
    // A single step would make the divisor below 0.
    if (steps == 1)
        return PositionOf(0.0f);
    const std::int64_t index = std::max<std::int64_t>(0, std::int64_t{ReadInt32(text)} - mDiscreteValueOffset);
    return PositionOf(static_cast<float>(index) / static_cast<float>(steps - 1));
}

// Text that cannot be read, or is out of range, leaves the value as it was; the editor closes
// either way.
void Slider::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    try
    {
        SetValueFromPosition(PositionOfTypedText(editor.getText().toStdString()));
    }
    catch (const std::invalid_argument&)
    {
        std::cout << "std::invalid_argument";
    }
    catch (const std::out_of_range&)
    {
        std::cout << "std::out_of_range";
    }
    CloseValueEditor();
}

void Slider::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    CloseValueEditor();
}

void Slider::textEditorFocusLost(juce::TextEditor&)
{
    // Hiding the editor takes its focus away too.
    if (mValueEditor->isVisible())
        CloseValueEditor();
}

// JUCE calls this when the user clicks outside the modal slider. It acts like Escape, so the typed
// text is dropped.
void Slider::inputAttemptWhenModal()
{
    if (mValueEditor != nullptr && mValueEditor->isVisible())
        textEditorEscapeKeyPressed(*mValueEditor);
}
} // namespace Quindel::JuceQuindelLib
