#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "widgets/combos/Combobox.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;

// A combo box whose pop-up is a component of the description: a window
// holding one button per step (named after the window + "_Item" + k from 1)
// and optionally a close button (window + "_Close"). A press shows the window
// at its place; each opening accepts one item click, which writes the step
// and closes the window shortly after.
class ComboboxCustom : public Combobox, public DeclarativeUI::ISmartComponentListener, public juce::Timer
{
public:
    // How long the chosen item stays visible before the window closes.
    static constexpr int kCloseDelayMs = 300;

    // x and y: pixels, -1 when not given; relative: offsets from the combo
    // box. Throws CException without window or when an item is missing.
    ComboboxCustom(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
                   DeclarativeUI::SmartComponent* window, float x, float y, bool relative);
    ~ComboboxCustom() override;

    // The factory of "combobox-custom".
    static std::unique_ptr<ComboboxCustom> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Finds and listens to the item buttons, one per step. Throws CException
    // when one is missing.
    void BindItems();

    DeclarativeUI::SmartComponent* GetWindow() const { return mWindow; }
    Button* GetCloseButton() const { return mCloseButton; }
    const std::vector<Button*>& GetItems() const { return mItems; }
    // Pixels before loading, fractions of the window's parent after.
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    bool IsRelative() const { return mRelative; }
    bool IsArmed() const { return mArmed; }

    // Places the window: checks that it fits in its parent.
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

private:
    // Leaves every listened component but the one given.
    void StopListening(DeclarativeUI::SmartComponent* except);
    void ShowChosenItem();

    DeclarativeUI::SmartComponent* mWindow;
    float mX;
    float mY;
    bool mRelative;
    bool mArmed = false;
    std::vector<Button*> mItems;
    Button* mCloseButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComboboxCustom)
};
} // namespace Quindel::JuceQuindelLib
