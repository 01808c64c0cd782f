#pragma once

#include "Preset/IPresetManager.h"
#include "Preset/PresetDataId.h"
#include "PresetBrowser/Loaders/PresetMenuQueries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class PresetBrowserController;

// The menu of the stored presets, sorted into packs and types, read from the
// browser controller of the preset manager. It remembers the preset chosen
// last and steps to the previous or next preset of the pack menu. Every
// query filters on the menu's mode and on the instrument of the preset that
// the manager's current slot shows.
class PresetPopupMenu : public IPresetManager::IListener
{
public:
    // What Show builds.
    enum MenuKind : int
    {
        kPackMenu = 0,
        kTypeMenu = 1
    };

    // Preset modes: single, multi, any.
    static constexpr std::int32_t kSingleMode = 0;
    static constexpr std::int32_t kMultiMode = 1;
    static constexpr std::int32_t kAllModes = 2;
    // The instrument filter that lists every instrument.
    static constexpr std::int32_t kAllInstruments = 20;

    PresetPopupMenu(IPresetManager& presetManager, std::int32_t mode);
    ~PresetPopupMenu() override;

    // A change of the stored presets drops the items and the answers kept
    // for them; the next step or show rebuilds them.
    void OnPresetListChanged() override;
    void OnPresetChanged() override {}

    // Builds the menu of that kind (other kinds: an empty menu). Without show
    // only the items are rebuilt and -1 is answered; with show the menu runs
    // modally and the chosen item number is answered (0 or less when
    // dismissed, 0 for a number beyond the items, which is logged). Throws
    // std::runtime_error while the manager holds no browser controller.
    int Show(int kind, bool show);
    // The menu as the last build made it.
    const juce::PopupMenu& GetMenu() const { return mMenu; }

    // Step the current preset along the items of the pack menu; the position
    // of the new current preset, or the items' size when there is no step.
    // A preset stands in several submenus: the step starts from the item
    // chosen or stepped to last while it still holds the current preset,
    // else from the preset's first item. Items are found by the preset they
    // stand for (PresetDataId::IsSamePreset), so a preset indexed afresh
    // keeps its place. Items that must be rebuilt while the manager holds no
    // browser controller give no step; that is logged.
    std::size_t Next();
    std::size_t Previous();

    PresetDataId GetSelectedPresetDataId() const { return mCurrentPreset; }
    void SetSelectedPresetDataId(const PresetDataId& id);
    const std::vector<PresetDataId>& GetItems() const { return mItems; }

    // Item numbers from mFirst on, mCount of them.
    struct ItemRange
    {
        int mFirst = 0;
        int mCount = 0;
    };
    // The numbers of the "ALL TYPES" items of the type menu built last (none
    // after another kind): the "FILTER" items come before them, the items of
    // the single types after them.
    ItemRange GetAllTypesItems() const { return mAllTypesItems; }

    void SetFilterSubmenu(bool filterSubmenu) { mFilterSubmenu = filterSubmenu; }
    bool HasFilterSubmenu() const { return mFilterSubmenu; }
    std::int32_t GetMode() const { return mMode; }
    std::int32_t GetInstrument() const { return mInstrument; }

    // Null shows the menu at the mouse.
    void SetTargetComponent(juce::Component* target) { mTargetComponent = target; }
    void SetMenuWidth(int width) { mMenuWidth = width; }
    // 0: the look and feel's item height.
    void SetStandardItemHeight(int height) { mStandardItemHeight = height; }

private:
    void Build(int kind);
    juce::PopupMenu BuildPackMenu();
    // allTypes, when given, receives the numbers of the "ALL TYPES" items.
    juce::PopupMenu BuildTypeMenu(const std::string& pack, std::int32_t factoryKind, ItemRange* allTypes = nullptr);
    juce::PopupMenu BuildFilterMenu();
    juce::PopupMenu BuildPresetItems(const std::string& pack, std::int32_t factoryKind, const std::string& type);
    juce::PopupMenu BuildItems(const PresetMenuQueries::Presets& presets, bool tickable);
    // The rows of the last search, read once per build: every type menu
    // holds them.
    void ReadFilterPresets(PresetBrowserController& controller);
    juce::PopupMenu::Options MakeOptions() const;
    // Makes the chosen item current; 0 for a number beyond the items.
    int TakeChoice(int result);
    // The position of the current preset among the items, or the items' size.
    std::size_t FindCurrent();
    // Rebuilds the items of the pack menu; false (logged) without a browser controller.
    bool RebuildItems();
    void MakeCurrent(std::size_t position);

    IPresetManager& mPresetManager;
    std::int32_t mMode;
    std::int32_t mInstrument = 1;
    bool mFilterSubmenu = true;
    PresetDataId mCurrentPreset;
    std::vector<PresetDataId> mItems;
    // The item the current preset was taken from; npos once another preset
    // is set from outside.
    std::size_t mCurrentPosition = std::string::npos;
    ItemRange mAllTypesItems;
    int mMenuWidth = 0;
    int mStandardItemHeight = 0;
    juce::Component* mTargetComponent = nullptr;
    juce::PopupMenu mMenu;
    PresetMenuQueries mQueries;
    PresetMenuQueries::Presets mFilterPresets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetPopupMenu)
};
} // namespace Quindel::JuceQuindelLib
