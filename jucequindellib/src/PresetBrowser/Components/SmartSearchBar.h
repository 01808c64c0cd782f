#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// The browser's search field: a text box that announces "SearchChanged" once
// the user has stopped typing for the refresh delay, and at once when a text
// is entered or set. It takes at most 21 characters of the preset-name
// character set from the keyboard; a text set by the program is taken whole.
class SmartSearchBar : public TextBox, public juce::Timer, public juce::KeyListener
{
public:
    static constexpr int kDefaultRefreshDelayMs = 250;

    SmartSearchBar(const std::string& name, const TextBoxAttribute& attribute, int refreshDelayMs);
    ~SmartSearchBar() override;

    // The factory of "smartsearchbar": the text box's attributes, always
    // editable, and "refresh-delay". Throws std::runtime_error while the
    // preset manager holds no browser controller.
    static std::unique_ptr<SmartSearchBar> Create(const Ground::XmlNode& node, const std::string& name,
                                                  IPresetManager* presetManager,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Every key restarts the delay; the key goes on to the editor.
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    // The delay is over: "SearchChanged".
    void timerCallback() override;
    // An entered text is announced to the listeners and as "SearchChanged".
    void NotifyTextChanged() override;

    // Shows the text as given, not filtered like typed text, and announces it
    // when it changed.
    void SetTextValue(const std::string& text) override;

    int GetRefreshDelay() const { return mRefreshDelayMs; }

private:
    int mRefreshDelayMs;
    // When the delay of the last key ends, on the millisecond clock.
    std::uint32_t mSearchDue = 0;
    DeclarativeUI::Signal<void()> mSearchChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SmartSearchBar)
};
} // namespace Quindel::JuceQuindelLib
