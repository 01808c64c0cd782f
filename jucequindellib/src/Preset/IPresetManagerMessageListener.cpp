/*
 * Hands each notification's kind to the manager, whether JUCE delivers the posted message or
 * PostNotification calls in directly.
 */
#include "Preset/IPresetManagerMessageListener.h"

#include "Preset/IPresetManager.h"

namespace Quindel::JuceQuindelLib
{
void IPresetManagerMessageListener::handleMessage(const juce::Message& message)
{
    if (const auto* notification = dynamic_cast<const Message*>(&message))
        mManager.DeliverNotification(notification->mKind);
}
} // namespace Quindel::JuceQuindelLib
