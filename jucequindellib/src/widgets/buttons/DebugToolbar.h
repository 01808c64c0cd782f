#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "widgets/buttons/Button.h"

#include <array>
#include <memory>

namespace Quindel::JuceQuindelLib
{
// A strip of four buttons for developers working on a description:
// "Rebuild", "Save", "Load" and "Reset". It does nothing itself: every click
// goes to the one listener, which tells the buttons apart by their names
// ("Rebuild Button", ...).
class DebugToolbar : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 36;
    static constexpr int kButtonWidth = 90;
    static constexpr int kButtonStep = 100;
    static constexpr float kCornerSize = 5.0f;

    explicit DebugToolbar(DeclarativeUI::ISmartComponentListener* listener);
    ~DebugToolbar() override = default;

    // Rebuild, save, load and reset, in that order.
    const std::array<std::unique_ptr<Button>, 4>& GetButtons() const { return mButtons; }

private:
    std::array<std::unique_ptr<Button>, 4> mButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DebugToolbar)
};
} // namespace Quindel::JuceQuindelLib
