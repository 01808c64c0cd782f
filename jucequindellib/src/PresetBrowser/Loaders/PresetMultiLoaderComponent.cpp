/*
 * Keeps the parts of a multi preset, their loaders and their group numbers in step with the preset
 * manager. UpdateAfterChildrenLoading collects the parts, then InitAfterAllGUILoaded finds the
 * save popup and does the first refresh. Manager changes arrive in OnPresetChanged, which rereads
 * the part presets, regroups them and announces the active group. User actions run the other way:
 * a loader signal, a step button or a confirmed save ends in LoadGroupPreset, which loads the
 * preset onto the group's slots and stores the children list. The group menu goes through
 * AssignGroup instead. Both paths share mParts and mActiveGroup.
 */
#include "PresetBrowser/Loaders/PresetMultiLoaderComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "Ground/LibraryLog.h"
#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "PresetBrowser/Components/PresetSavePopup.h"
#include "PresetBrowser/Loaders/PresetLoaderComponent.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"
#include "Services/MenuRunner.h"
#include "core/CException.h"
#include "core/CSingleton.h"
#include "widgets/buttons/Button.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kLocation = "Quindel::JuceQuindelLib::PresetMultiLoaderComponent";
constexpr const char* kChildCount = "nb-child";

constexpr const char* kLoaderName = "PresetMultiLoader_Preset_Single";
constexpr const char* kSingleButtonName = "PresetMultiLoader_Button_Single";
constexpr const char* kPreviousButtonName = "PresetMultiLoader_Button_previous";
constexpr const char* kNextButtonName = "PresetMultiLoader_Button_next";
constexpr const char* kSaveButtonName = "PresetMultiLoader_Button_save";
constexpr const char* kGroupFieldName = "PresetMultiLoader_SC_Group";
constexpr const char* kSavePopupName = "PresetSavePopup";

constexpr const char* kLoaderSignal = "ComponentChanged";
constexpr const char* kPresetChangedSlot = "presetchanged";
constexpr const char* kNextGroupSlot = "EditNextGroup";
constexpr const char* kPreviousGroupSlot = "EditPreviousGroup";

constexpr const char* kGroupMenuHeader = "Assign To";
constexpr const char* kNewGroupItem = "Create New group";

// The children whose clicks the panel handles.
std::array<SmartComponent*, 5> ClickedChildren(const PresetMultiLoaderComponent::PartRecord& part)
{
    // Entries are null for children the layout does not have, so callers test each one. The loader
    // is not listed because it reports through its signal instead of clicks.
    return {part.mSingleButton, part.mPreviousButton, part.mNextButton, part.mSaveButton, part.mGroupField};
}
} // namespace

PresetMultiLoaderComponent::PresetMultiLoaderComponent(const std::string& name, IPresetManager& presetManager,
                                                       int builderSlot, int childCount)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager),
      mSlot(builderSlot), mChildCount(childCount)
{
    RegisterSignal("Children_State_Changed", kSignalIntInt, &mChildrenStateChanged);
    RegisterSignal("CurrentGroupChanged_PresetName", kSignalString, &mGroupPresetNameChanged);
    RegisterSignal("CurrentGroupChanged_Id", kSignalString, &mGroupIdChanged);
    // The slots are registered here so that they exist when UpdateAfterChildrenLoading connects
    // the loaders to them.
    RegisterSlot(kPresetChangedSlot, kSignalString,
                 Slot<void(const std::string&)>([this](const std::string& loader) { LoadGroupPreset(loader); }));
    // The string argument is ignored; the slot takes one only to match the signature it is
    // registered with.
    RegisterSlot(kPreviousGroupSlot, kSignalString,
                 Slot<void(const std::string&)>([this](const std::string&) { StepActiveGroup(-1); }));
    RegisterSlot(kNextGroupSlot, kSignalString,
                 Slot<void(const std::string&)>([this](const std::string&) { StepActiveGroup(1); }));
    mPresetManager.AddListener(this);
}

PresetMultiLoaderComponent::~PresetMultiLoaderComponent()
{
    // Undoes the AddListener calls of UpdateAfterChildrenLoading, so that no child keeps a pointer
    // to the destroyed panel.
    for (const PartRecord& part : mParts)
        for (SmartComponent* child : ClickedChildren(part))
            if (child != nullptr)
                child->RemoveListener(this);
    mPresetManager.RemoveListener(this);
}

std::unique_ptr<PresetMultiLoaderComponent> PresetMultiLoaderComponent::Create(const Ground::XmlNode& node,
                                                                               const std::string& name,
                                                                               IPresetManager* presetManager,
                                                                               const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node));
    reader.Require(kChildCount, kLocation, __LINE__);
    const int childCount = reader.TruncatedOr(kChildCount, 0, Ground::kCountRange);
    // The constructor takes the manager by reference, so a null pointer has to be refused before
    // it is dereferenced.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return std::make_unique<PresetMultiLoaderComponent>(name, *presetManager, context.mBuilderValue, childCount);
}

void PresetMultiLoaderComponent::UpdateAfterChildrenLoading()
{
    // A second pass would add this listener to the children again and append every part twice.
    if (!mParts.empty())
        return;
    for (int number = 1; number <= mChildCount; ++number)
    {
        // Child names count from 1 while mIndex counts from 0: the part with mIndex 0 owns
        // "PresetMultiLoader_Button_save1". Since parts are appended in this order, mIndex is also
        // the part's position in mParts, which the group table relies on.
        const std::string suffix = std::to_string(number);
        auto findListened = [this, &suffix](const char* name)
        {
            // A missing button or field is accepted and stays null; only the loader is mandatory.
            SmartComponent* child = GetChild(name + suffix, true);
            if (child != nullptr)
                child->AddListener(this);
            return child;
        };
        PartRecord part;
        part.mIndex = number - 1;
        part.mSingleButton = findListened(kSingleButtonName);
        part.mPreviousButton = findListened(kPreviousButtonName);
        part.mNextButton = findListened(kNextButtonName);
        part.mSaveButton = findListened(kSaveButtonName);
        part.mGroupField = findListened(kGroupFieldName);
        part.mLoader = dynamic_cast<PresetLoaderComponent*>(GetChild(kLoaderName + suffix, true));
        if (part.mLoader == nullptr)
        {
            // The part goes in before the throw, so the destructor parts its buttons too.
            mParts.push_back(part);
            throw CException(std::string("The PresetLoaderComponent has not been defined - ") + kLoaderName + suffix,
                             kLocation, __LINE__);
        }
        part.mLoader->GetPopupMenu().SetFilterSubmenu(false);
        mParts.push_back(part);
        // The slot hands the signal's string to LoadGroupPreset, which compares it with the
        // loaders' names to find the part.
        if (!SignalConnector(part.mLoader, this).Connect(kLoaderSignal, kPresetChangedSlot))
            throw CException(std::string("Cannot connect signal ") + kLoaderSignal +
                                 " from PresetLoaderComponent to slot " + kPresetChangedSlot +
                                 " from PresetMultiLoaderComponent",
                             kLocation, __LINE__);
    }
}

void PresetMultiLoaderComponent::InitAfterAllGUILoaded(SmartComponent* root)
{
    SmartComponent* found = root == nullptr ? nullptr : root->GetChild(kSavePopupName, true);
    mSavePopup = dynamic_cast<PresetSavePopup*>(found);
    if (mSavePopup == nullptr)
        throw std::runtime_error("Mandatory component preset save popup not found in PresetMultiLoaderComponent");
    // The parts are known by now but hold no presets yet, so the first refresh is made by hand.
    OnPresetChanged();
}

PresetDataId PresetMultiLoaderComponent::GetReferencePreset()
{
    const PresetData& current = mPresetManager.GetCurrentPresetData();
    // Slots count from 1 and the vector from 0: slot 3 reads mSlotPresets[2]. Slot 0, a negative
    // slot or one beyond the list gives the manager's current preset itself.
    if (mSlot <= 0 || static_cast<std::size_t>(mSlot) > current.mSlotPresets.size())
        return current.mId;
    return current.mSlotPresets[static_cast<std::size_t>(mSlot) - 1];
}

std::vector<PresetDataId> PresetMultiLoaderComponent::GetPartPresets()
{
    const PresetData& current = mPresetManager.GetCurrentPresetData();
    // A slot with its own list yields that list, even an empty one; otherwise the parts are the
    // current preset's slots.
    if (mSlot >= 1 && static_cast<std::size_t>(mSlot) <= current.mSlotPresetLists.size())
        return current.mSlotPresetLists[static_cast<std::size_t>(mSlot) - 1];
    return current.mSlotPresets;
}

void PresetMultiLoaderComponent::OnPresetListChanged()
{
    Ground::Log().LogNotice(Ground::kGuiLog, "PresetMultiLoaderComponent : the preset manager has changed ");
    OnPresetChanged();
}

void PresetMultiLoaderComponent::OnPresetChanged()
{
    // Refreshes the panel from the manager in a fixed order: presets into the parts, then
    // grouping, then the announcement. An empty part list disables the loaders and closes the step
    // and save buttons.
    const PresetDataId reference = GetReferencePreset();
    Ground::Log().LogNotice(Ground::kGuiLog, "PresetMultiLoaderComponent : the current preset has changed ",
                            reference.ToString());
    const std::vector<PresetDataId> presets = GetPartPresets();
    const bool hasParts = !presets.empty();
    // Saving needs parts and the consent of the manager's Hook1, which is not asked when there are
    // no parts.
    const bool canSave = hasParts && mPresetManager.Hook1();
    for (PartRecord& part : mParts)
    {
        const auto index = static_cast<std::size_t>(part.mIndex);
        // With more parts than presets, the surplus parts show the reference preset: four parts
        // and two presets leave indexes 2 and 3 on the reference.
        part.mPreset = index < presets.size() ? presets[index] : reference;
        part.mLoader->SetPresetId(part.mPreset, false);
        part.mLoader->setEnabled(hasParts);
        for (SmartComponent* button : {part.mNextButton, part.mPreviousButton})
            if (button != nullptr)
                button->OpenOrClose(hasParts ? 1 : 0);
        if (part.mSaveButton != nullptr)
            part.mSaveButton->OpenOrClose(canSave ? 1 : 0);
        if (part.mGroupField != nullptr && hasParts)
            part.mGroupField->OpenComponent("");
    }
    // Grouping compares the names just written to the parts, and SendGroupState reads the active
    // group that NumberGroups picks, so neither call can move up.
    NumberGroups();
    SendGroupState();
}

void PresetMultiLoaderComponent::OnSlotChanged(const PresetDataId& id, bool isSlot)
{
    // Changes that do not concern a slot are left to the other listener methods.
    if (!isSlot)
        return;
    const std::string mark = mPresetManager.GetModifiedMark();
    for (PartRecord& part : mParts)
    {
        // Parts are matched by name and pack, not by slot, so every part holding the same preset
        // gets its label refreshed.
        if (part.mPreset.mName != id.mName || part.mPreset.mPack != id.mPack)
            continue;
        part.mLoader->UpdateLabel();
        // The mark is appended only to the announced text; the stored preset name stays as it is,
        // since grouping compares it.
        if (part.mGroup == mActiveGroup)
            mGroupPresetNameChanged(id.mName + mark);
    }
}

void PresetMultiLoaderComponent::NumberGroups()
{
    // The value -1 makes the last step pick the first part's group. That part always gets group 0,
    // so regrouping moves the active group back to 0 whenever there are parts.
    mActiveGroup = -1;
    if (GetReferencePreset().mMode != 0)
    {
        // The first part of each distinct name, in order: its position is the group.
        std::vector<const PartRecord*> distinct;
        for (PartRecord& part : mParts)
        {
            std::size_t group = 0;
            // Looks for an earlier part with the same name. Names A, B, A, C give groups 0, 1, 0,
            // 2, shown in the fields as 1, 2, 1, 3. Only the name counts, so presets of one name
            // from different packs share a group.
            while (group < distinct.size() && distinct[group]->mPreset.mName != part.mPreset.mName)
                ++group;
            // The search ran off the end, so the name is new. Appending the part makes its
            // position in the list equal to the group number just found. The pointers hold because
            // mParts does not grow here.
            if (group == distinct.size())
                distinct.push_back(&part);
            part.mGroup = static_cast<int>(group);
        }
    }
    else
    {
        // In mode 0 there is nothing to tell apart, so all parts form one group.
        for (PartRecord& part : mParts)
            part.mGroup = 0;
    }
    for (PartRecord& part : mParts)
        ShowGroupNumber(part);
    if (mActiveGroup == -1 && !mParts.empty())
        mActiveGroup = mParts.front().mGroup;
}

void PresetMultiLoaderComponent::ShowGroupNumber(PartRecord& part)
{
    if (part.mGroupField == nullptr)
        return;
    // Groups count from 0 inside and from 1 on screen, as in the menu and the id signal.
    part.mGroupField->SetText(std::to_string(part.mGroup + 1));
    part.mGroupField->repaint();
}

void PresetMultiLoaderComponent::SendGroupState()
{
    Ground::Log().LogNotice(Ground::kGuiLog, "PresetMultiLoaderComponent : send single state changed ");
    const bool multi = GetReferencePreset().mMode != 0;
    for (const PartRecord& part : mParts)
    {
        // In mode 0 all parts share one group, so comparing groups would select every part; the
        // index test selects the first one alone.
        const bool selected = multi ? part.mGroup == mActiveGroup : part.mIndex == 0;
        mChildrenStateChanged(part.mIndex, selected ? 1 : 0);
    }
    for (const PartRecord& part : mParts)
    {
        if (part.mGroup != mActiveGroup)
            continue;
        // Parts of a group carry the same preset, so the first match speaks for the group and the
        // method returns. With no part in the active group, neither the name nor the id is sent.
        mGroupPresetNameChanged(part.mPreset.mName + mPresetManager.GetModifiedMark());
        mGroupIdChanged(std::to_string(mActiveGroup + 1));
        return;
    }
}

void PresetMultiLoaderComponent::StoreGroupPresets()
{
    // Starts from the manager's own list so that its length and the entries beyond the parts
    // survive. With four parts and sixteen children, indexes 0 to 3 are replaced and the rest goes
    // back unchanged.
    std::vector<PresetDataId> children = mPresetManager.GetCurrentChildren();
    for (std::size_t index = 0; index < mParts.size() && index < children.size(); ++index)
        children[index] = mParts[index].mPreset;
    mPresetManager.SetCurrentChildren(children);
}

void PresetMultiLoaderComponent::LoadGroupPreset(const std::string& loaderName)
{
    // The signal carries only a name, so the part is found by its loader's name; an unknown name
    // changes nothing.
    const auto chosen = std::find_if(mParts.begin(), mParts.end(),
                                     [&loaderName](const PartRecord& part)
                                     { return part.mLoader->getName().toStdString() == loaderName; });
    if (chosen == mParts.end())
        return;
    // The choice is read from the loader's popup menu because part.mPreset still holds the preset
    // from before it.
    const PresetDataId preset = chosen->mLoader->GetPopupMenu().GetSelectedPresetDataId();
    const int group = chosen->mGroup;
    // Membership goes by the stored group number, not the name, and this method does not renumber.
    // A group therefore stays whole when its new preset has the same name as another group's.
    for (PartRecord& part : mParts)
    {
        if (part.mGroup != group)
            continue;
        mPresetManager.LoadPresetIdOnSlot(preset, static_cast<unsigned>(part.mIndex));
        part.mLoader->SetPresetId(preset, false);
        part.mPreset = preset;
    }
    // Stored once after the loop, when all members hold the new preset; the name signal sent next
    // also reads it from the parts.
    StoreGroupPresets();
    SendGroupState();
}

std::vector<int> PresetMultiLoaderComponent::MakeGroupTable() const
{
    // There can be no more groups in use than parts, so one entry per part is enough. Parts in
    // groups 0, 1, 0, 2 give the table 0, 1, 3, -1: group 0 starts at part 0, group 2 at part 3,
    // and group 3 is free.
    std::vector<int> table(mParts.size(), -1);
    for (const PartRecord& part : mParts)
        if (part.mGroup >= 0 && static_cast<std::size_t>(part.mGroup) < table.size() &&
            table[static_cast<std::size_t>(part.mGroup)] == -1)
            table[static_cast<std::size_t>(part.mGroup)] = part.mIndex;
    return table;
}

bool PresetMultiLoaderComponent::IsSelectableGroup(const std::vector<int>& table, int group) const
{
    // The group must lie within the table, since it is used as an index unchecked. The free test
    // comes before the part lookup, as -1 is no position in mParts.
    const int first = table[static_cast<std::size_t>(group)];
    if (first == -1 || group == mActiveGroup)
        return false;
    // The group's first part decides: without a selector button the group can be chosen, with one
    // the button has to be a Button that is toggled on.
    const auto* single = dynamic_cast<const Button*>(mParts[static_cast<std::size_t>(first)].mSingleButton);
    return mParts[static_cast<std::size_t>(first)].mSingleButton == nullptr ||
           (single != nullptr && single->GetToggleState());
}

void PresetMultiLoaderComponent::StepActiveGroup(int direction)
{
    const std::vector<int> table = MakeGroupTable();
    const int count = static_cast<int>(table.size());
    // Without an active entry the search starts at the end it walks from.
    const bool activeInTable = mActiveGroup >= 0 && mActiveGroup < count;
    const int start = activeInTable ? mActiveGroup : (direction > 0 ? -1 : count);
    // The last of the count steps lands back on an active starting group, which IsSelectableGroup
    // refuses, so the search ends after one round. An empty table skips the loop and with it the
    // division by zero.
    for (int step = 1; step <= count; ++step)
    {
        // The remainder of a negative number is negative in C++, hence the added count. With four
        // groups, going back from 0 gives -1, then 3. Without an active group, forwards starts at
        // -1 and reaches 0, backwards starts at 4 and reaches 3.
        const int group = ((start + step * direction) % count + count) % count;
        if (!IsSelectableGroup(table, group))
            continue;
        mActiveGroup = group;
        SendGroupState();
        return;
    }
    Ground::Log().LogNotice(Ground::kGuiLog,
                            "PresetMultiLoaderComponent : No free group - dont change the active one's");
}

PresetMultiLoaderComponent::PartRecord* PresetMultiLoaderComponent::FindPartOf(const SmartComponent* component)
{
    for (PartRecord& part : mParts)
        for (const SmartComponent* child : ClickedChildren(part))
            if (child != nullptr && child == component)
                return &part;
    return nullptr;
}

void PresetMultiLoaderComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    PartRecord* part = FindPartOf(component);
    // The selector button is listened to but needs no action here; its toggle state is read later,
    // when the active group is stepped.
    if (part == nullptr || component == part->mSingleButton)
        return;
    // FindPartOf has matched one of five children, so after these tests only the group field is
    // left for the last branch.
    if (component == part->mPreviousButton || component == part->mNextButton)
        StepLoader(*part, component == part->mNextButton);
    else if (component == part->mSaveButton)
        OpenSavePopup(*part);
    else
        ShowGroupMenu(*part);
}

void PresetMultiLoaderComponent::StepLoader(PartRecord& part, bool forwards)
{
    PresetPopupMenu& menu = part.mLoader->GetPopupMenu();
    // The menu moves its own selection and returns the new position, or its item count when it
    // cannot step; in that case the part stays as it is.
    const std::size_t position = forwards ? menu.Next() : menu.Previous();
    if (position >= menu.GetItems().size())
        return;
    part.mLoader->SetPresetId(menu.GetSelectedPresetDataId(), false);
    // Going through the loader's name reuses the path of a menu choice, so the whole group follows
    // the step.
    LoadGroupPreset(part.mLoader->getName().toStdString());
}

void PresetMultiLoaderComponent::OpenSavePopup(PartRecord& part)
{
    // OnPresetConfirmed receives only an identity, so the part being saved has to be remembered
    // here.
    mSavingPart = part.mIndex;
    if (mSavePopup == nullptr)
        return;
    mSavePopup->SetPreset(part.mPreset, this);
    mSavePopup->OpenComponent("");
}

void PresetMultiLoaderComponent::ShowGroupMenu(PartRecord& part)
{
    // The table stays the one the menu was built from, so the chosen number means the same group
    // when AssignGroup looks it up.
    const std::vector<int> table = MakeGroupTable();
    juce::PopupMenu menu;
    menu.addSectionHeader(kGroupMenuHeader);
    int firstFree = -1;
    for (std::size_t group = 0; group < table.size(); ++group)
    {
        // Item ids are group numbers plus one, which matches the "G" label and keeps 0 and below
        // for a menu closed without a choice.
        const int number = static_cast<int>(group) + 1;
        if (table[group] == -1)
        {
            // Only the lowest free group is offered, as a single item after the used ones. With
            // table 0, 1, 3, -1 that item gets id 4 and leads to group 3.
            if (firstFree == -1)
                firstFree = static_cast<int>(group);
            continue;
        }
        menu.addItem(number, "G" + std::to_string(number) + ": " +
                                 mParts[static_cast<std::size_t>(table[group])].mPreset.mName);
    }
    menu.addSeparator();
    // Item id 0 reads as a dismissal: with every group in use there is no new one to offer.
    if (firstFree != -1)
        menu.addItem(firstFree + 1, kNewGroupItem);
    const int chosen = RunMenu(menu, MenuOptionsAt(part.mGroupField));
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > table.size())
        return;
    AssignGroup(part, chosen - 1, table);
}

void PresetMultiLoaderComponent::AssignGroup(PartRecord& part, int group, const std::vector<int>& table)
{
    // The table predates the change, so first names the part that led the group before this one
    // joined. It is -1 for a new group.
    const int first = table[static_cast<std::size_t>(group)];
    Ground::Log().LogNotice(Ground::kGuiLog, "Assign Voice to group ", first == -1 ? -1 : group, " not yet assigned");
    part.mGroup = group;
    ShowGroupNumber(part);
    // A new group has no preset to take over: the part keeps its own and only its number changes.
    if (first == -1)
        return;
    Ground::Log().LogNotice(Ground::kGuiLog, "Copy voice ", first, " to ", part.mIndex, " onto group ", group);
    // Joining a used group means taking over its preset, which keeps the rule that parts of a
    // group carry the same one.
    part.mPreset = mParts[static_cast<std::size_t>(first)].mPreset;
    part.mLoader->SetPresetId(part.mPreset, false);
    StoreGroupPresets();
    SendGroupState();
    // Brackets the copy in SetLoading for the manager's current slot.
    mPresetManager.CopyPart(first, part.mIndex);
}

void PresetMultiLoaderComponent::OnPresetConfirmed(const PresetDataId& id)
{
    // The index is checked because it is -1 until a save button has been pressed.
    if (mSavingPart >= 0 && static_cast<std::size_t>(mSavingPart) < mParts.size())
    {
        PartRecord& part = mParts[static_cast<std::size_t>(mSavingPart)];
        // Extraction uses the part's old identity, so the new one is put in only afterwards.
        PresetData single = mPresetManager.ExtractSlotAsSingle(part.mPreset, part.mIndex);
        single.mId = id;
        // An identity without a name or a pack saves nothing, but the panel is still refreshed
        // below.
        if (!id.mName.empty() && !id.mPack.empty())
        {
            // The preset is saved before the group loads it, since the load refers to it by its
            // new identity.
            mPresetManager.SavePreset(single, 0);
            part.mLoader->SetPresetId(id, false);
            LoadGroupPreset(part.mLoader->getName().toStdString());
        }
    }
    // Rereads the manager's presets and regroups by name, so a part saved under a new name gets
    // its matching group.
    OnPresetChanged();
}
} // namespace Quindel::JuceQuindelLib
