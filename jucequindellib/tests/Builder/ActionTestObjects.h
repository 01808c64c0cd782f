#pragma once

#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// Shared record of the "Note" slots that were called: "<name> <text>".
using NoteJournal = std::shared_ptr<std::vector<std::string>>;

// A behaviour object of the actions section with a text signal "Changed",
// a void signal "Ping" and, when asked, the slots "Note" (text) and
// "UpdateOnColorChanged" (void).
class ProbeListener : public ISmartComponentListener, public Signals, public Slots
{
public:
    ProbeListener(const std::string& name, bool withSlots, NoteJournal journal);
    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}

    Signal<void(const std::string&)> mChanged;
    Signal<void()> mPing;

private:
    NoteJournal mJournal;
};

// A component with the extra slot "Note", which plain components lack.
class NotedComponent : public SmartComponent
{
public:
    NotedComponent(const std::string& name, NoteJournal journal);
};

// Registers "probe" (attribute "slots": "0" leaves the slots out) in the
// builder's action table and "noted" as its custom component.
void RegisterActionProbes(UIBuilder& builder, ElementFactory& custom, const NoteJournal& journal);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
