#pragma once

#include <juce_events/juce_events.h>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// Carries the manager's notifications to the message thread.
class IPresetManagerMessageListener : public juce::MessageListener
{
public:
    // One notification; kind as IPresetManager::PostNotification takes it.
    class Message : public juce::Message
    {
    public:
        explicit Message(int kind) : mKind(kind) {}
        const int mKind;
    };

    explicit IPresetManagerMessageListener(IPresetManager& manager) : mManager(manager) {}

    // Other messages are ignored.
    void handleMessage(const juce::Message& message) override;

private:
    IPresetManager& mManager;
};
} // namespace Quindel::JuceQuindelLib
