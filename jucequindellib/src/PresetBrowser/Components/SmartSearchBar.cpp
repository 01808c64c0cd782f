#include "PresetBrowser/Components/SmartSearchBar.h"

#include "Ground/AttributeLookup.h"
#include "Ground/LenientNumbers.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "Services/MillisecondClock.h"
#include "widgets/text/PresetNameCharacters.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kRefreshDelay = "refresh-delay";
// The longest delay taken (a day), so that it stays an int.
constexpr double kLongestDelayMs = 86400000.0;
} // namespace

SmartSearchBar::SmartSearchBar(const std::string& name, const TextBoxAttribute& attribute, int refreshDelayMs)
    : TextBox(name, attribute), mRefreshDelayMs(refreshDelayMs)
{
    SetInputRestrictions(kPresetNameMaximumLength, kPresetNameCharacters);
    RegisterSignal("SearchChanged", kSignalVoid, &mSearchChanged);
    mEditor.addKeyListener(this);
}

SmartSearchBar::~SmartSearchBar()
{
    stopTimer();
    mEditor.removeKeyListener(this);
}

std::unique_ptr<SmartSearchBar> SmartSearchBar::Create(const XmlNode& node, const std::string& name,
                                                       IPresetManager* presetManager, const UIBuildContext& context)
{
    GetBrowserController(presetManager);
    TextBoxAttribute attribute = GetTextBoxAttribute(node, context);
    attribute.mEditable = true;
    // Typing is announced by the delay alone; entering a text announces it at once.
    attribute.mImmediateTextUpdate = false;
    // The delay belongs to this element, not to its style.
    const XmlAttribute* delay = GetAttribute(kRefreshDelay, &node, nullptr);
    const int refreshDelayMs =
        delay == nullptr ? kDefaultRefreshDelayMs
                         : static_cast<int>(std::clamp(ReadLeadingNumber(ValueOf(*delay)), 0.0, kLongestDelayMs));
    return std::make_unique<SmartSearchBar>(name, attribute, refreshDelayMs);
}

bool SmartSearchBar::keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (isTimerRunning())
        stopTimer();
    mSearchDue = MillisecondsNow() + static_cast<std::uint32_t>(mRefreshDelayMs);
    startTimer(mRefreshDelayMs);
    return false;
}

void SmartSearchBar::timerCallback()
{
    stopTimer();
    // A tick ahead of the last key's delay waits for the rest of it.
    const auto remaining = static_cast<std::int32_t>(mSearchDue - MillisecondsNow());
    if (remaining > 0)
    {
        startTimer(remaining);
        return;
    }
    mSearchChanged();
}

void SmartSearchBar::NotifyTextChanged()
{
    TextBox::NotifyTextChanged();
    mSearchChanged();
}

void SmartSearchBar::SetTextValue(const std::string& text)
{
    const std::string old = GetEnteredText();
    ShowEnteredText(text);
    if (text == old)
        return;
    NotifyTextChanged();
    mTextChanged(text);
}
} // namespace Quindel::JuceQuindelLib
