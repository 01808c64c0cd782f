#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Quindel::JuceQuindelLib
{
// Tells a component when the mouse enters or leaves it together with all its
// nested children, as one event. The exit and enter that moving between the
// component and a child produce arrive in the same turn of the message loop;
// the group reports only the state it ends in, one asynchronous update later.
class MouseEnterGroup
{
public:
    explicit MouseEnterGroup(juce::Component& owner);
    virtual ~MouseEnterGroup();
    MouseEnterGroup(const MouseEnterGroup&) = delete;
    MouseEnterGroup& operator=(const MouseEnterGroup&) = delete;

    virtual void MouseEnteredGroup(const juce::MouseEvent& event) {}
    virtual void MouseExitedGroup(const juce::MouseEvent& event) {}

    bool IsInsideGroup() const { return mInside; }

private:
    // Hears the mouse of the owner and of its children.
    class Helper : public juce::MouseListener, public juce::AsyncUpdater
    {
    public:
        explicit Helper(MouseEnterGroup& group) : mGroup(group) {}
        ~Helper() override { cancelPendingUpdate(); }

        void mouseEnter(const juce::MouseEvent& event) override { mGroup.Record(true, event); }
        void mouseExit(const juce::MouseEvent& event) override { mGroup.Record(false, event); }
        void handleAsyncUpdate() override { mGroup.Deliver(); }

    private:
        MouseEnterGroup& mGroup;
    };

    void Record(bool inside, const juce::MouseEvent& event);
    void Deliver();

    juce::Component& mOwner;
    Helper mHelper{*this};
    bool mInside = false;
    bool mPending = false;
    std::optional<juce::MouseEvent> mLastEvent;
};
} // namespace Quindel::JuceQuindelLib
