/*
 * Drives text entry components in a real window: it waits for keyboard focus, sends mouse and key
 * events through the window's peer and keeps the message loop running in between. Focus changes
 * arrive through that loop, so the calls pump it before they look at the result. A timer can carry
 * out further steps while a modal window blocks the test, and the gui lines can be picked out of a
 * captured log.
 */
#include "TextEntryHarness.h"

#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
TestWindow::TestWindow(juce::Component& content)
    : mWindow(
          std::make_unique<juce::DocumentWindow>("text entry", juce::Colours::black, juce::DocumentWindow::closeButton))
{
    mWindow->setUsingNativeTitleBar(false);
    // The window does not own the content, which stays with the caller. The content must outlive
    // this window, and the destructor takes it out before the window goes.
    mWindow->setContentNonOwned(&content, true);
    mWindow->setVisible(true);
    mWindow->toFront(true);
}

TestWindow::~TestWindow()
{
    mWindow->clearContentComponent();
}

juce::ComponentPeer& TestWindow::Peer()
{
    return *mWindow->getPeer();
}

bool TestWindow::WaitForFocus()
{
    if (!PumpUntil([this] { return HasDisplayFocus(*mWindow); }))
        return false;
    // The display's own focus event may still be on its way; once it has
    // arrived the focus stays where the test puts it.
    Pump(kFocusSettleMilliseconds);
    return HasDisplayFocus(*mWindow);
}

bool HasDisplayFocus(juce::Component& component)
{
    juce::ComponentPeer* peer = component.getPeer();
    if (peer == nullptr || !component.isShowing())
        return false;
    juce::Component* window = component.getTopLevelComponent();
    // This call does more than look: without focus it asks for it and answers false. The focus can
    // arrive later, so the caller has to pump and ask again, as WaitForFocus does.
    if (!peer->isFocused())
    {
        window->grabKeyboardFocus();
        return false;
    }
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr && (focused == window || window->isParentOf(focused));
}

void Pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        Pump(10);
    }
    return true;
}

void ClickThroughPeer(juce::Component& target, juce::Point<int> local)
{
    juce::ComponentPeer* peer = target.getPeer();
    if (peer == nullptr)
        return;
    // The peer expects positions relative to itself, so the point goes from the component to the
    // screen and from there to the peer.
    const auto onPeer = peer->globalToLocal(target.localPointToGlobal(local.toFloat()));
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent(mouse, onPeer, juce::ModifierKeys::leftButtonModifier,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    // The same position without a button is the release; the time 10 ms later completes the click.
    peer->handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, time + 10);
}

bool ClickUntilFocused(juce::Component& clicked, juce::Component& focusTarget)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // Another click is sent only while the focus is missing. A focused child of the target
        // counts as well.
        if (!focusTarget.hasKeyboardFocus(true))
            ClickThroughPeer(clicked, {5, 5});
        Pump(kFocusSettleMilliseconds);
        if (focusTarget.hasKeyboardFocus(true))
            return true;
    }
    return false;
}

bool PressKey(const juce::KeyPress& key)
{
    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused->getPeer() == nullptr)
        return false;
    return focused->getPeer()->handleKeyPress(key);
}

void TypeText(const juce::String& text)
{
    // Each character goes to whatever has the focus at that moment, and one that cannot be
    // delivered is dropped silently. TypeTextIn checks the target before each character instead.
    for (const juce::juce_wchar character : text)
        PressKey(juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character));
}

bool PressKeyIn(juce::Component& target, const juce::KeyPress& key)
{
    // Here the target itself must have the focus; a focused child is not enough.
    if (!target.hasKeyboardFocus(false))
    {
        target.grabKeyboardFocus();
        Pump(kFocusSettleMilliseconds);
        if (!target.hasKeyboardFocus(false))
            return false;
    }
    // The result is ignored: true from this function means that the target had the focus, not that
    // it used the key.
    PressKey(key);
    return true;
}

bool TypeTextIn(juce::Component& target, const juce::String& text)
{
    for (const juce::juce_wchar character : text)
        if (!PressKeyIn(target, juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character)))
            return false;
    return true;
}

TimedSteps::TimedSteps(std::vector<Step> steps, int intervalMilliseconds, int timeoutMilliseconds)
    : mSteps(std::move(steps)),
      mDeadline(juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds))
{
    startTimer(intervalMilliseconds);
}

TimedSteps::~TimedSteps()
{
    stopTimer();
}

void TimedSteps::timerCallback()
{
    if (juce::Time::getMillisecondCounter() > mDeadline)
    {
        mTimedOut = true;
        stopTimer();
        // Ending the modal state lets a test that is blocked in a modal loop go on and see
        // mTimedOut.
        if (juce::Component* modal = CurrentModalWindow())
            modal->exitModalState(-1);
        return;
    }
    // At most one step runs per tick. A step that returns false is tried again at the next tick,
    // so it can wait for something to appear.
    if (!Finished() && mSteps[mNext]())
        ++mNext;
}

namespace
{
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}
} // namespace

std::vector<std::string> GuiLogLines(const std::vector<std::string>& lines)
{
    // "[LOG] <ms> | <thread> | <category> | <level> | <message>"
    std::vector<std::string> found;
    for (const std::string& line : lines)
    {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Four cuts leave the message whole, even with bars of its own: "[LOG] 5 | main | gui |
        // notice | a | b\n" becomes "notice | a | b". A line with fewer than four separators is
        // left out.
        for (int field = 0; field < 4; ++field)
        {
            const std::size_t bar = line.find(" | ", start);
            if (bar == std::string::npos)
                break;
            fields.push_back(Trimmed(line.substr(start, bar - start)));
            start = bar + 3;
        }
        if (fields.size() == 4 && fields[2] == "gui")
        {
            std::string message = line.substr(start);
            if (!message.empty() && message.back() == '\n')
                message.pop_back();
            found.push_back(fields[3] + " | " + message);
        }
    }
    return found;
}

juce::Component* CurrentModalWindow()
{
    return juce::Component::getCurrentlyModalComponent();
}
} // namespace Quindel::JuceQuindelLib::Testing
