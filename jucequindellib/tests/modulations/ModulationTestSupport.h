#pragma once

#include "WidgetBuild.h"

#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "modulations/ModulationsCache.h"
#include "modulations/MultiModulationsCache.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Writes the slot signals of caches into one journal, reached through the
// signals' names: tag + " src " + slot or tag + " dst " + slot.
class CacheSignalJournal : public DeclarativeUI::Slots
{
public:
    CacheSignalJournal();

    void Listen(ModulationsCache& cache, const std::string& tag);
    // The lines, and emptied.
    std::vector<std::string> Take();

private:
    std::vector<std::string> mLines;
};

// Emits int and (int, int) calls into named slots of a destination.
class SlotCaller : public DeclarativeUI::Signals
{
public:
    SlotCaller();

    void CallInt(DeclarativeUI::Slots& destination, const std::string& slot, int value);
    void CallIntInt(DeclarativeUI::Slots& destination, const std::string& slot, int first, int second);

private:
    DeclarativeUI::Signal<void(int)> mInt;
    DeclarativeUI::Signal<void(int, int)> mIntInt;
};

// A "modulations" element: nb-slots, first parameter id, optional quantize.
std::string ModulationsElement(const std::string& nbSlots, std::int32_t firstId, const std::string& extra = "");
// A "multimodulations" element holding the given content.
std::string MultiModulations(const std::string& content);
// A "multimodulations" element whose "array" gives two caches of the given
// nb-slots at 100 and 200.
std::string TwoCaches(const std::string& nbSlots, const std::string& extra = "");
// A "multimodulations" element whose "array" gives the two "modulations" elements' caches.
std::string CachesOfTwoLayouts(const std::string& first, const std::string& second);

// Builds descriptions whose shared components hold modulation caches; the
// slots' source and destination parameters are declared discrete first.
class ModulationTest : public WidgetBuildTest
{
protected:
    // Source and destination of slots 0 .. nbSlots - 1 from firstId, steps each.
    void DeclareSlots(std::int32_t firstId, int nbSlots, int paramsPerSlot, int steps = 5);
    // Builds the shared components; fails the test when the build fails.
    MultiModulationsCache& BuildCaches(const std::string& multiModulations, const std::string& components = "",
                                       const std::string& actions = "");
    // The log lines of the "gui" category holding the text.
    std::vector<std::string> GuiLines(const std::string& text) const;
    void ClearLog() { mWidgets.mEnvironment.mLog.mLines.clear(); }
};
} // namespace Quindel::JuceQuindelLib::Testing
