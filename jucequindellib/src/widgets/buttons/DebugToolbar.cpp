/*
 * Builds a fixed-size strip of four buttons from a table of labels, with colours from the look and
 * feel. The same listener is registered on each button, and the buttons become visible children
 * once all of them are set up.
 */
#include "widgets/buttons/DebugToolbar.h"

#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kToolbarName = "Debug Toolbar";
// The order sets both the place on the strip and the index in GetButtons. The constructor reads
// one entry per element of mButtons, so the table must not be shorter than that array.
constexpr const char* kButtonTexts[] = {"Rebuild", "Save", "Load", "Reset"};
constexpr const char* kButtonSuffix = " Button";
} // namespace

DebugToolbar::DebugToolbar(DeclarativeUI::ISmartComponentListener* listener) : SmartComponent(kToolbarName)
{
    const ALookAndFeel::DebugToolbarColours look = CSingleton<ALookAndFeel>::GetInstance()->GetDebugToolbarColours();
    SetBackgroundColour(look.mBackground);
    // Must precede the loop, because the buttons take their height from getHeight().
    setSize(kWidth, kHeight);
    for (std::size_t index = 0; index < mButtons.size(); ++index)
    {
        const std::string text = kButtonTexts[index];
        auto button = std::make_unique<Button>(text + kButtonSuffix, false);
        button->SetText(text);
        button->SetBackgroundColour(look.mButtonBackground);
        button->SetTextColour(look.mButtonText);
        // The fourth button starts at 300 and ends at 390; the step leaves a gap of 10 pixels
        // between neighbours.
        button->setBounds(static_cast<int>(index) * kButtonStep, 0, kButtonWidth, getHeight());
        // The corner is kept as a share of the width, so it follows the bounds.
        button->SetRoundedCorners(DeclarativeUI::kCornerAll);
        button->SetRoundedCornersSize(kCornerSize);
        button->AddListener(listener);
        mButtons[index] = std::move(button);
    }
    for (const std::unique_ptr<Button>& button : mButtons)
        addAndMakeVisible(*button);
}
} // namespace Quindel::JuceQuindelLib
