#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/Signals.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A window for trying colours while an interface is designed: a list of named
// colours, one selected and edited in a colour chooser; every change rewrites
// "color.txt" on the desktop and emits "ColorChanged". Backspace and space
// select the previous and the next entry.
class ColorSelector : public juce::DocumentWindow, public DeclarativeUI::Signals, public juce::ChangeListener
{
public:
    struct Entry
    {
        juce::Colour mColour;
        std::string mName;
    };

    // With a target, "ColorChanged" is connected to its "UpdateOnColorChanged";
    // throws CException when that fails.
    explicit ColorSelector(DeclarativeUI::SmartComponent* target);
    ~ColorSelector() override;

    void SetColours(std::vector<Entry> colours);
    void Show();
    void UpdateSelection();
    // Writes one "name : argb" line per entry; logs and skips when the desktop
    // is unknown or the file cannot be written.
    void SaveColours();
    void NextColour();
    void PreviousColour();

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void closeButtonPressed() override;

    int GetIndex() const { return mIndex; }
    const std::vector<Entry>& GetColours() const { return mColours; }
    juce::ColourSelector& GetChooser() { return mChooser; }

protected:
    // The keyboard's state decides, not the key that was reported.
    virtual bool IsKeyDown(int keyCode) const;

private:
    juce::ColourSelector mChooser;
    std::vector<Entry> mColours;
    int mIndex = -1;
    DeclarativeUI::Signal<void()> mColourChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ColorSelector)
};
} // namespace Quindel::JuceQuindelLib
