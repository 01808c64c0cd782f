#pragma once

#include "BrowserComponentTest.h"
#include "ModalAnswers.h"

#include "PresetBrowser/Loaders/PresetPopupMenu.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The indexed presets, by instrument, pack (factory or user), name and type:
// Corrix "Warm Lead" (Lead) and "Deep Bass" (Bass) in the factory pack
// "Basics", "Soft Bass" (Keys) in the user pack "Basics", "Joe's Pad" (Pad)
// in the user pack "Joe's Pads"; Varn "Metal Hit" (Hit) in the factory pack
// "Varn Kit"; the Tonarium multi "Duo" (Multi) in the user pack "Multis".
// The current slot shows a preset of Corrix.
class PresetMenuTest : public BrowserComponentTest
{
protected:
    static constexpr std::int32_t kCorrix = 7;
    static constexpr std::int32_t kVarn = 8;
    static constexpr std::int32_t kTonarium = 1;

    PresetMenuTest();

    // The stored identity of the preset of that name, as the preset lists read it.
    PresetDataId Stored(const std::string& name);
    // Name, pack, instrument and factory flag: what tells presets apart even
    // when a later update has indexed a preset's row afresh.
    static std::string Identity(const PresetDataId& preset);
    // The current slot shows a preset of that instrument.
    void ShowInstrument(std::int32_t instrument);
    // The built menu as DescribeMenu writes it.
    static std::string Describe(const PresetPopupMenu& menu);
    // The top-level entries' texts, "*" after a ticked one, "|" for a separator.
    static std::string TopLevel(const PresetPopupMenu& menu);
    // The "gui" lines of that level holding the text.
    std::vector<std::string> Logged(const std::string& level, const std::string& text) const;
};
} // namespace Quindel::JuceQuindelLib::Testing
