#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A window on the display showing a component it does not own, for the tests
// of focus, keys and mouse that need a real peer.
class TestWindow
{
public:
    explicit TestWindow(juce::Component& content);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    juce::ComponentPeer& Peer();
    // Brings the window to the front until the display gives it the keyboard focus.
    bool WaitForFocus();

private:
    std::unique_ptr<juce::DocumentWindow> mWindow;
};

// Runs the message loop for a while, so that posted messages arrive (text
// changes, return and escape keys, focus losses, triggerClick).
void Pump(int milliseconds = 30);
// Runs the message loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 2000);

// A press and a release of the left button at a point of the component,
// through the peer of the window that shows it, as the windowing system sends them.
void ClickThroughPeer(juce::Component& target, juce::Point<int> local);
// Clicks the component until the focus target has the keyboard focus and
// keeps it for a moment: the display's late focus events can take it back
// to the window once.
bool ClickUntilFocused(juce::Component& clicked, juce::Component& focusTarget);
// A key press sent to the peer that holds the keyboard focus; false when
// nothing has the focus or nobody used the key.
bool PressKey(const juce::KeyPress& key);
// Each character as a key press.
void TypeText(const juce::String& text);
// Keys for one component: before each key the component gets the focus back
// when the display's late focus events took it away; false when it could not.
bool PressKeyIn(juce::Component& target, const juce::KeyPress& key);
bool TypeTextIn(juce::Component& target, const juce::String& text);

// Steps run one after the other on a timer, so that they happen while a
// modal loop runs; a step answering false is run again at the next tick.
// When the steps take too long, the current modal loop is ended with -1, so
// that a test fails instead of hanging.
class TimedSteps : private juce::Timer
{
public:
    using Step = std::function<bool()>;

    explicit TimedSteps(std::vector<Step> steps, int intervalMilliseconds = 40, int timeoutMilliseconds = 10000);
    ~TimedSteps() override;

    bool Finished() const { return mNext >= mSteps.size(); }
    bool TimedOut() const { return mTimedOut; }

private:
    void timerCallback() override;

    std::vector<Step> mSteps;
    std::size_t mNext = 0;
    juce::uint32 mDeadline;
    bool mTimedOut = false;
};

// How long the display's focus events may take to arrive.
constexpr int kFocusSettleMilliseconds = 150;

// Whether the window holding the component has the display's keyboard focus
// and a component of it has the focus; when the window has not, asks for it.
bool HasDisplayFocus(juce::Component& component);

// The "gui" lines among the logger's lines, each as "<level> | <message>".
std::vector<std::string> GuiLogLines(const std::vector<std::string>& lines);

// The window that runs the current modal loop, or null.
juce::Component* CurrentModalWindow();
} // namespace Quindel::JuceQuindelLib::Testing
