/*
 * Builds the preset popup menu and steps through the same list without showing it. Build points
 * the query cache at the current controller and instrument, then nests pack, type and preset menus
 * while BuildItems appends each preset to mItems. An item's number is its position in mItems plus
 * one, which is how TakeChoice turns a menu result back into a preset. Next and Previous walk
 * mItems from the current preset, rebuilding the list first when it is empty. A change of the
 * manager's preset list empties both the items and the cache.
 */
#include "PresetBrowser/Loaders/PresetPopupMenu.h"

#include "Log/CLog.h"
#include "Log/CTiming.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/PresetResult.h"
#include "Services/MenuRunner.h"
#include "core/CSingleton.h"

#include <algorithm>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kFilterMenu = "FILTER";
constexpr const char* kAllTypes = "ALL TYPES";
constexpr const char* kAllPacks = "ALL PACKS";
constexpr const char* kTypesTiming = "Popup Menu : Types";
constexpr const char* kPackTiming = "Popup Menu : Pack";
// Factory kinds of the pack names and of the preset lists.
constexpr std::int32_t kFactoryPacks = 0;
constexpr std::int32_t kUserPacks = 1;
constexpr std::int32_t kPresetPopupMenuAnyPack = 2;
// The shown menu's largest number of columns.
constexpr int kMaximumColumns = 5;

// Submenus that came out empty are left out.
void AddSubMenuIfAny(juce::PopupMenu& menu, const std::string& name, juce::PopupMenu subMenu, bool ticked)
{
    if (subMenu.getNumItems() > 0)
        menu.addSubMenu(juce::String(name), std::move(subMenu), true, nullptr, ticked);
}
} // namespace

PresetPopupMenu::PresetPopupMenu(IPresetManager& presetManager, std::int32_t mode)
    : mPresetManager(presetManager), mMode(mode)
{
    mPresetManager.AddListener(this);
}

PresetPopupMenu::~PresetPopupMenu()
{
    mPresetManager.RemoveListener(this);
}

void PresetPopupMenu::OnPresetListChanged()
{
    // An empty list is the sign for FindCurrent to rebuild, so nothing is built until it is
    // needed.
    mItems.clear();
    mQueries.Clear();
}

int PresetPopupMenu::Show(int kind, bool show)
{
    Build(kind);
    // Building without showing still fills mItems, which is all that stepping needs.
    if (!show)
        return -1;
    const int result = RunMenu(mMenu, MakeOptions());
    // Zero and negative results mean that nothing was chosen and pass through unchanged, leaving
    // the current preset alone.
    return result <= 0 ? result : TakeChoice(result);
}

void PresetPopupMenu::Build(int kind)
{
    // Throws before anything changes when there is no controller.
    PresetBrowserController& controller = GetPresetBrowserController(mPresetManager);
    // Item numbers derive from the size of mItems, so the list and the menu have to start empty
    // together.
    mItems.clear();
    mMenu = juce::PopupMenu();
    mAllTypesItems = ItemRange();
    const std::int32_t instrument = mPresetManager.GetCurrentSlotPresetDataId().mInstrumentId;
    // A current preset without an instrument, id 0, widens the menu to kAllInstruments.
    mInstrument = instrument == 0 ? kAllInstruments : instrument;
    // Must precede the menu building, because the queries reach the controller through the pointer
    // set here.
    mQueries.Follow(controller, mMode, static_cast<std::uint32_t>(mInstrument));
    ReadFilterPresets(controller);
    if (kind == kPackMenu)
        mMenu = BuildPackMenu();
    else if (kind == kTypeMenu)
        mMenu = BuildTypeMenu({}, kPresetPopupMenuAnyPack, &mAllTypesItems);
    // Needed only while building; the chosen presets were copied into mItems.
    mFilterPresets = PresetMenuQueries::Presets();
}

void PresetPopupMenu::ReadFilterPresets(PresetBrowserController& controller)
{
    mFilterPresets = PresetMenuQueries::Presets();
    if (!mFilterSubmenu)
        return;
    const std::vector<PresetResult>& results = controller.GetResults();
    // The smaller count wins, so rows beyond the database's result count are ignored and the
    // vector is not read past its end.
    const std::size_t count = std::min(controller.GetPresetDatabase().GetResultCount(), results.size());
    mFilterPresets.mPresets.reserve(count);
    mFilterPresets.mNames.reserve(count);
    for (std::size_t row = 0; row < count; ++row)
    {
        mFilterPresets.mPresets.push_back(results[row].GetPresetDataId());
        mFilterPresets.mNames.emplace_back(results[row].GetPresetDataId().mName);
    }
}

juce::PopupMenu PresetPopupMenu::BuildPackMenu()
{
    const CTiming timing(kPackTiming, true);
    // Both lists are fetched first; kept answers stay where they are.
    const std::vector<std::string>& factoryPacks = mQueries.PackNames(kFactoryPacks);
    const std::vector<std::string>& userPacks = mQueries.PackNames(kUserPacks);
    juce::PopupMenu menu;
    AddSubMenuIfAny(menu, kAllPacks, BuildTypeMenu({}, kPresetPopupMenuAnyPack), false);
    const auto addPacks = [&](const std::vector<std::string>& packs, std::int32_t factoryKind)
    {
        menu.addSeparator();
        const bool factory = factoryKind == kFactoryPacks;
        for (const std::string& pack : packs)
            AddSubMenuIfAny(menu, pack, BuildTypeMenu(pack, factoryKind),
                            pack == mCurrentPreset.mPack && mCurrentPreset.mIsFactory == factory);
    };
    addPacks(factoryPacks, kFactoryPacks);
    addPacks(userPacks, kUserPacks);
    return menu;
}

juce::PopupMenu PresetPopupMenu::BuildTypeMenu(const std::string& pack, std::int32_t factoryKind, ItemRange* allTypes)
{
    const CTiming timing(kTypesTiming, true);
    juce::PopupMenu menu;
    if (mFilterSubmenu)
        AddSubMenuIfAny(menu, kFilterMenu, BuildFilterMenu(), false);
    const std::size_t firstAllTypes = mItems.size();
    AddSubMenuIfAny(menu, kAllTypes, BuildPresetItems(pack, factoryKind, {}), false);
    // Records the first item number and the count: starting from an empty mItems, 120 presets give
    // 1 and 120. Numbers are taken by unnamed presets too.
    if (allTypes != nullptr)
        *allTypes = {static_cast<int>(firstAllTypes) + 1, static_cast<int>(mItems.size() - firstAllTypes)};
    menu.addSeparator();
    for (const std::string& type : mQueries.TypeNamesOfPack(pack, factoryKind))
        AddSubMenuIfAny(menu, type, BuildPresetItems(pack, factoryKind, type), type == mCurrentPreset.mType);
    return menu;
}

juce::PopupMenu PresetPopupMenu::BuildFilterMenu()
{
    return BuildItems(mFilterPresets, false);
}

juce::PopupMenu PresetPopupMenu::BuildPresetItems(const std::string& pack, std::int32_t factoryKind,
                                                  const std::string& type)
{
    return BuildItems(mQueries.PresetItems(pack, factoryKind, type), true);
}

juce::PopupMenu PresetPopupMenu::BuildItems(const PresetMenuQueries::Presets& presets, bool tickable)
{
    juce::PopupMenu menu;
    for (std::size_t i = 0; i < presets.mPresets.size(); ++i)
    {
        // Only a named preset gets an item; every one takes a number.
        const PresetDataId& preset = presets.mPresets[i];
        // Pushing first makes the new size the item number, so item n is always mItems[n - 1].
        // Presets named A, nothing and C take 1, 2 and 3, and the menu shows 1 and 3.
        mItems.push_back(preset);
        if (!preset.mName.empty())
            menu.addItem(static_cast<int>(mItems.size()), presets.mNames[i], true,
                         tickable && preset.IsSamePreset(mCurrentPreset));
    }
    return menu;
}

juce::PopupMenu::Options PresetPopupMenu::MakeOptions() const
{
    if (mTargetComponent == nullptr)
        return juce::PopupMenu::Options();
    return MenuOptionsAt(mTargetComponent, 0, mMenuWidth, kMaximumColumns, mStandardItemHeight);
}

int PresetPopupMenu::TakeChoice(int result)
{
    auto* log = CSingleton<CLog>::GetInstance();
    // Checked before the subtraction below is used as an index; Show has already kept out results
    // of 0 and less.
    if (static_cast<std::size_t>(result) > mItems.size())
    {
        log->LogError("gui", "could not find the preset from index ", result);
        return 0;
    }
    MakeCurrent(static_cast<std::size_t>(result) - 1);
    log->LogNotice("gui", "presetselected on popupmenu : Name [ ", mCurrentPreset.mName, " ] - Pack [ ",
                   mCurrentPreset.mPack, " ]");
    return result;
}

// Sets the current preset from outside the menu. The position npos is larger than any index, so
// FindCurrent then searches the items for a different preset.
void PresetPopupMenu::SetSelectedPresetDataId(const PresetDataId& id)
{
    // The same preset indexed afresh keeps the item it was taken from.
    if (!id.IsSamePreset(mCurrentPreset))
        mCurrentPosition = std::string::npos;
    mCurrentPreset = id;
}

void PresetPopupMenu::MakeCurrent(std::size_t position)
{
    mCurrentPreset = mItems[position];
    mCurrentPosition = position;
}

bool PresetPopupMenu::RebuildItems()
{
    try
    {
        // May throw when there is no controller; the error is logged here so that stepping just
        // finds no preset.
        Show(kPackMenu, false);
        return true;
    }
    catch (const std::runtime_error& error)
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "could not step through the presets: ", error.what());
        return false;
    }
}

std::size_t PresetPopupMenu::FindCurrent()
{
    if (mItems.empty() && !RebuildItems())
        return mItems.size();
    // One preset can stand in the list several times, under all types, its own type and its pack.
    // The remembered position is tried first, or each step would jump back to the first copy.
    if (mCurrentPosition < mItems.size() && mItems[mCurrentPosition].IsSamePreset(mCurrentPreset))
        return mCurrentPosition;
    // When nothing matches, the distance to the end equals the item count, the value that Next and
    // Previous take as not found.
    return static_cast<std::size_t>(std::find_if(mItems.begin(), mItems.end(),
                                                 [this](const PresetDataId& item)
                                                 { return item.IsSamePreset(mCurrentPreset); }) -
                                    mItems.begin());
}

std::size_t PresetPopupMenu::Next()
{
    const std::size_t position = FindCurrent();
    // Covers the last item and a preset that was not found, without wrapping round. With five
    // items, position 4 and position 5 both return 5 and leave the current preset alone.
    if (position + 1 >= mItems.size())
        return mItems.size();
    MakeCurrent(position + 1);
    return position + 1;
}

std::size_t PresetPopupMenu::Previous()
{
    const std::size_t position = FindCurrent();
    // The first item has no predecessor, and testing 0 before the subtraction keeps the unsigned
    // position from wrapping. An empty list gives position 0 and returns 0, its size.
    if (position == 0 || position >= mItems.size())
        return mItems.size();
    MakeCurrent(position - 1);
    return position - 1;
}
} // namespace Quindel::JuceQuindelLib
