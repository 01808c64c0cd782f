#pragma once

#include "Services/MenuRunner.h"
#include "Services/MillisecondClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
struct MenuEntry
{
    int mId = 0;
    std::string mText;
    bool mTicked = false;
};

// Answers every menu shown while it lives with an id; records what was shown.
class ScopedMenuAnswer : public IMenuRunner
{
public:
    explicit ScopedMenuAnswer(int id = 0) : mId(id) {}

    int Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override;

    struct Shown
    {
        std::vector<MenuEntry> mEntries;
        juce::Component* mTarget = nullptr;
        int mMinimumWidth = 0;
    };
    std::vector<Shown> mShown;

private:
    int mId;
    MenuRunners::Scoped mInPlace{*this};
};

// The millisecond clock of the process while it lives, moved by the test.
class ManualClock : public IMillisecondClock
{
public:
    explicit ManualClock(std::uint32_t start = 1000) : mNow(start) {}

    std::uint32_t Now() override { return mNow; }
    void Advance(std::uint32_t milliseconds) { mNow += milliseconds; }

private:
    std::uint32_t mNow;
    MillisecondClocks::Scoped mInPlace{*this};
};

// A left-button event at (x, y) of the component, from the main mouse source.
juce::MouseEvent MouseAt(juce::Component& component, float x, float y);

// The timer's tick, as the timer thread would run it.
void FireTimer(juce::Timer& timer, int times = 1);
} // namespace Quindel::JuceQuindelLib::Testing
