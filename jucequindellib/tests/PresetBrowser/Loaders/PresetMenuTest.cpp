/*
 * Sets up the indexed presets shared by the preset menu tests and turns presets, menus and log
 * lines into plain text that can be compared. Tests fetch a preset by name with Stored and compare
 * it through Identity, while Describe and TopLevel read a menu that has already been built.
 */
#include "PresetMenuTest.h"

#include <algorithm>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// Each row gives instrument, pack, factory flag, name and type. "Basics" is both a factory and a
// user pack, so a pack's name alone does not identify it.
PresetMenuTest::PresetMenuTest()
    : BrowserComponentTest({{kCorrix, "Basics", true, "Warm Lead", "Lead"},
                            {kCorrix, "Basics", true, "Deep Bass", "Bass"},
                            {kCorrix, "Basics", false, "Soft Bass", "Keys"},
                            {kCorrix, "Joe's Pads", false, "Joe's Pad", "Pad"},
                            {kVarn, "Varn Kit", true, "Metal Hit", "Hit"},
                            {kTonarium, "Multis", false, "Duo", "Multi"}},
                           {"Corrix", "Varn", "Tonarium"})
{
    ShowInstrument(kCorrix);
}

PresetDataId PresetMenuTest::Stored(const std::string& name)
{
    // Asks for all modes and instruments, so the lookup does not depend on the instrument
    // currently shown.
    const std::vector<PresetDataId> presets =
        Controller().GetPresetList(PresetPopupMenu::kAllModes, PresetPopupMenu::kAllInstruments);
    const auto found =
        std::find_if(presets.begin(), presets.end(), [&name](const PresetDataId& id) { return id.mName == name; });
    EXPECT_NE(found, presets.end()) << name;
    // An unknown name fails the test but still returns an empty identity, so the end iterator is
    // never dereferenced.
    return found == presets.end() ? PresetDataId() : *found;
}

std::string PresetMenuTest::Identity(const PresetDataId& preset)
{
    return preset.mName + "|" + preset.mPack + "|" + std::to_string(preset.mInstrumentId) + "|" +
           (preset.mIsFactory ? "factory" : "user");
}

void PresetMenuTest::ShowInstrument(std::int32_t instrument)
{
    // Only the instrument matters here; no preset called "Shown" is indexed.
    PresetDataId shown;
    shown.mName = "Shown";
    shown.mInstrumentId = instrument;
    mPresetManager.SetCurrentPresetDataId(shown);
}

std::string PresetMenuTest::Describe(const PresetPopupMenu& menu)
{
    return DescribeMenu(ReadMenu(menu.GetMenu()));
}

std::string PresetMenuTest::TopLevel(const PresetPopupMenu& menu)
{
    std::string text;
    for (const MenuEntry& entry : ReadMenu(menu.GetMenu()))
    {
        if (!text.empty())
            text += ",";
        // For example a ticked "A", a separator and "B" give "A*,|,B".
        text += entry.mSeparator ? "|" : entry.mText + (entry.mTicked ? "*" : "");
    }
    return text;
}

std::vector<std::string> PresetMenuTest::Logged(const std::string& level, const std::string& text) const
{
    std::vector<std::string> lines;
    for (const std::string& message : Messages("gui", level))
        if (message.find(text) != std::string::npos)
            lines.push_back(message);
    return lines;
}
} // namespace Quindel::JuceQuindelLib::Testing
