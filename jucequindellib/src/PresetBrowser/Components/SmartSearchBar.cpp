#include "PresetBrowser/Components/SmartSearchBar.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "Services/MillisecondClock.h"
#include "widgets/text/PresetNameCharacters.h"

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kRefreshDelay = "refresh-delay";
// The longest delay taken (a day), so that it stays an int.
constexpr int kLongestDelayMs = 86400000;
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

std::unique_ptr<SmartSearchBar> SmartSearchBar::Create(const Ground::XmlNode& node, const std::string& name,
                                                       IPresetManager* presetManager, const UIBuildContext& context)
{
    GetBrowserController(presetManager);
    TextBoxAttribute attribute = GetTextBoxAttribute(node, context);
    attribute.mEditable = true;
    // Typing is announced by the delay alone; entering a text announces it at once.
    attribute.mImmediateTextUpdate = false;
    // The delay belongs to this element, not to its style.
    const AttributeReader reader(node, context, node.name(), AttributeReader::OwnAttributesOnly{});
    const int refreshDelayMs =
        reader.Has(kRefreshDelay)
            ? reader.WholeNumber(kRefreshDelay, reader.LeadingNumber(kRefreshDelay, 0.0), {0, kLongestDelayMs})
            : kDefaultRefreshDelayMs;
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
