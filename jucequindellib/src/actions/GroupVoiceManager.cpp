/*
 * Keeps a list of voices, each a combo box that shows the voice's group and an edit button, in
 * step with one edited group number. Create reads the XML, finds the components below the build's
 * root and hands them to AddChild. Clicks, a menu choice and a new step of the bound parameter set
 * mCurrentGroup first and then call GroupChanged, which reads the combo boxes, sets the buttons
 * and emits the number. A voice's group is not stored here but read from its combo box on each
 * use. Groups count from 0 in the code and from 1 in the menu.
 */
#include "actions/GroupVoiceManager.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/TextConstants.h"
#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "Preset/IPresetManager.h"
#include "Services/MenuRunner.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"
#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kGroupVoiceManagerLocation = "jucequindellib/src/actions/GroupVoiceManager";
constexpr const char* kGroupVoiceManagerCreatePlace = "Quindel::JuceQuindelLib::GroupVoiceManager::Create";
constexpr const char* kListenerSuffix = "_Listener";
constexpr const char* kNbVoicesAttribute = "nb-voices";
constexpr const char* kGroupPrefixAttribute = "group-prefix";
constexpr const char* kVoiceElement = "children";
constexpr const char* kGroupComponentAttribute = "group_component";
constexpr const char* kEditComponentAttribute = "edit_component";
constexpr const char* kGroupChangedSignal = "CurrentEditedGroupChanged";
constexpr const char* kEditGroup1Slot = "EditGroup1";
constexpr const char* kMenuHeader = "Assign To";
constexpr const char* kNewGroupItem = "Create New group";

// The component of that name below the build's root, as the widget class.
template <typename Widget>
Widget* FindVoiceComponent(const std::string& componentName, const char* what, const std::string& name,
                           const UIBuildContext& context)
{
    // A null root gives a null component, so it ends in the same "not found" exception as an
    // unknown name.
    SmartComponent* component = context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(componentName, true);
    if (component == nullptr)
        throw CException("Child component " + componentName + " not found for GroupVoiceManager " + name,
                         kGroupVoiceManagerCreatePlace, __LINE__);
    // The cast tells a component of the wrong class from an absent one, so each case has its own
    // message and the caller gets a non-null pointer.
    auto* widget = dynamic_cast<Widget*>(component);
    if (widget == nullptr)
        throw CException("Child component " + componentName + " should be a " + what + " for GroupVoiceManager " + name,
                         kGroupVoiceManagerCreatePlace, __LINE__);
    return widget;
}

// Fills the current constants into the attribute's text, so one voice element can name a different
// component in each expanded copy.
std::string ComponentName(const Ground::XmlNode& voice, const char* attribute, const Ground::TextConstantMap& constants,
                          const UIBuildContext& context)
{
    const AttributeReader reader(voice, context, Ground::NameOf(voice), AttributeReader::OwnAttributesOnly{});
    return Ground::ReplaceConstantsInName(reader.Require(attribute, kGroupVoiceManagerLocation, __LINE__),
                                          Ground::NameOf(voice), constants);
}
} // namespace

// The edited group stays -1 until the end of the build, a click or a parameter change sets it.
GroupVoiceManager::GroupVoiceManager(const std::string& name, std::int32_t nbVoices, IPresetManager* presetManager,
                                     IParameterControllerGenerator* generator, std::int32_t paramId)
    : ISmartComponentListener(name + kListenerSuffix), IViewControlled(generator, paramId, nullptr),
      mPresetManager(presetManager), mNbVoices(nbVoices)
{
    RegisterSignal(kGroupChangedSignal, kSignalInt, &mCurrentEditedGroupChanged);
    RegisterSlot(kEditGroup1Slot, kSignalVoid, Slot<void()>([this]() { InitAfterAllGUILoaded(); }));
}

GroupVoiceManager::~GroupVoiceManager()
{
    // Has to run before the clear, because Detach walks mVoices to find the components that still
    // hold this listener.
    Detach(nullptr);
    mVoices.clear();
    mCurrentEditedGroupChanged.disconnect_all_slots();
}

std::unique_ptr<GroupVoiceManager> GroupVoiceManager::Create(const Ground::XmlNode& node, const std::string& name,
                                                             IPresetManager* presetManager,
                                                             const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    // Require only makes a missing attribute throw; the number itself is read by the next call.
    reader.Require(kNbVoicesAttribute, kGroupVoiceManagerLocation, __LINE__);
    const std::int32_t nbVoices = reader.Truncated(kNbVoicesAttribute, Ground::kCountRange);
    const std::int32_t paramId = GetParametersAttributes(node, name, context).mParamId;
    auto manager = std::make_unique<GroupVoiceManager>(name, nbVoices, presetManager, context.mGenerator, paramId);
    if (const Ground::XmlAttribute* prefix = reader.Own(kGroupPrefixAttribute))
        manager->SetGroupPrefix(Ground::ValueOf(*prefix));

    // A local map, since the aliases of each copy are worked into it while the build's own
    // constants stay as they are.
    Ground::TextConstantMap constants = context.mTextConstants;
    for (const AliasedNode& copy : ReplaceNodeGetListOfAliasMap(node, context))
    {
        ReplaceConstants(copy.mAliases, constants);
        for (const Ground::XmlNode* voice = copy.mNode->first_node(kVoiceElement); voice != nullptr;
             voice = voice->next_sibling(kVoiceElement))
        {
            auto* combobox = FindVoiceComponent<Combobox>(
                ComponentName(*voice, kGroupComponentAttribute, constants, context), "combobox", name, context);
            auto* button = FindVoiceComponent<Button>(
                ComponentName(*voice, kEditComponentAttribute, constants, context), "button", name, context);
            // The order of the calls gives the voice index: the first voice element becomes voice
            // 0 and later copies go on counting. If AddChild throws, the unique_ptr destroys the
            // manager, whose destructor detaches the voices added so far.
            manager->AddChild(combobox, button);
        }
    }
    return manager;
}

std::int32_t GroupVoiceManager::AddChild(Combobox* groupCombobox, Button* editButton)
{
    if (editButton != nullptr)
        editButton->AddListener(this);
    if (groupCombobox != nullptr)
        groupCombobox->AddListener(this);
    // Stored before the limit is checked, so that the destructor also detaches the voice that is
    // one too many.
    mVoices.push_back({static_cast<std::int32_t>(mVoices.size()), editButton, groupCombobox});
    const auto count = static_cast<std::int32_t>(mVoices.size());
    if (count > mNbVoices)
        throw CException("Too many children [" + std::to_string(count) + "] for component " + GetListenerName() +
                             "[Max=" + std::to_string(mNbVoices) + "]",
                         kGroupVoiceManagerLocation, __LINE__);
    return count;
}

std::int32_t GroupVoiceManager::GetVoiceGroup(std::int32_t voiceIdx)
{
    // The entries are checked too: a voice past them has no combo box to read.
    if (voiceIdx < 0 || voiceIdx >= mNbVoices || static_cast<std::size_t>(voiceIdx) >= mVoices.size() ||
        mVoices[static_cast<std::size_t>(voiceIdx)].groupCombobox == nullptr)
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kParametersLog,
                                                  "GroupVoiceManager : Invalid Voice Idx : ", voiceIdx);
        return 0;
    }
    Combobox& combobox = *mVoices[static_cast<std::size_t>(voiceIdx)].groupCombobox;
    // Valid groups run from 0 to mNbVoices - 1. With 4 voices a reading of 3 is returned, while 4
    // or -1 is logged and read as 0.
    const int group = combobox.GetParamIndexOfDisplayValue();
    if (group >= 0 && group < mNbVoices)
        return group;
    CSingleton<CLog>::GetInstance()->LogError(Ground::kParametersLog,
                                              "GroupVoiceManager : Invalid Value for GroupID recorded for combobox ",
                                              combobox.getName().toStdString(), " : ", group);
    return 0;
}

void GroupVoiceManager::GroupChanged()
{
    CSingleton<CLog>::GetInstance()->LogNotice(Ground::kGuiLog, "GroupVoiceManager : GroupChanged ");
    // A copy: a button's signals may reach code that deletes a voice's component.
    const std::vector<VoiceEntry> voices = mVoices;
    // The combo boxes decide which buttons are on, so a new group must be set in its combo box
    // before this runs. mVoices is tested again for each voice: once a deletion has emptied it,
    // the pointers in the copy may dangle and are no longer used.
    for (const VoiceEntry& voice : voices)
        if (voice.editButton != nullptr && !mVoices.empty())
            voice.editButton->SetToggleState(voice.groupCombobox != nullptr &&
                                             voice.groupCombobox->GetParamIndexOfDisplayValue() == mCurrentGroup);
    mCurrentEditedGroupChanged(mCurrentGroup);
}

// Voices that share a group count once: groups 0, 2, 2 give {0, 2}. A voice whose group can't be
// read counts as group 0.
std::set<std::int32_t> GroupVoiceManager::GetExistingGroups()
{
    std::set<std::int32_t> groups;
    for (std::size_t voice = 0; voice < mVoices.size(); ++voice)
        groups.insert(GetVoiceGroup(static_cast<std::int32_t>(voice)));
    return groups;
}

std::int32_t GroupVoiceManager::GetFirstFreeGroup(const std::set<std::int32_t>& used) const
{
    // With 4 voices and {0, 1, 3} in use the answer is 2.
    for (std::int32_t group = 0; group < mNbVoices; ++group)
        if (used.count(group) == 0)
            return group;
    return -1;
}

void GroupVoiceManager::InitAfterAllGUILoaded()
{
    // Without voices the edited group keeps its value, -1 at first, and is still announced below.
    if (!mVoices.empty())
        mCurrentGroup = GetVoiceGroup(0);
    GroupChanged();
}

void GroupVoiceManager::OnParameterChanged(std::int32_t)
{
    const int step = GetParameterController(0)->GetStepIndex();
    // Stops a report of the group already being edited from setting the buttons and emitting the
    // signal again.
    if (step == mCurrentGroup)
        return;
    mCurrentGroup = step;
    GroupChanged();
}

void GroupVoiceManager::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // By index: an update may empty the voices.
    for (std::size_t voice = 0; voice < mVoices.size(); ++voice)
    {
        // A copy of the entry, because GroupChanged below may empty mVoices while the entry is
        // still in use.
        const VoiceEntry entry = mVoices[voice];
        if (entry.editButton != nullptr && component == entry.editButton)
        {
            mCurrentGroup = GetVoiceGroup(static_cast<std::int32_t>(voice));
            GroupChanged();
        }
        else if (entry.groupCombobox != nullptr && component == entry.groupCombobox)
        {
            // Returns right after the menu, which may have changed or emptied the voices.
            AssignVoice(voice);
            return;
        }
    }
}

void GroupVoiceManager::AssignVoice(std::size_t voice)
{
    juce::PopupMenu menu;
    menu.addSectionHeader(kMenuHeader);
    const std::set<std::int32_t> used = GetExistingGroups();
    // Item ids are group + 1 because a JUCE menu answers 0 when it is dismissed, so group 0 can't
    // use its own number as id.
    for (const std::int32_t group : used)
        menu.addItem(group + 1, mGroupPrefix + std::to_string(group + 1), true, false);
    // A new group is offered only while one is free; with 4 voices in 4 different groups the item
    // is left out.
    if (static_cast<std::int32_t>(used.size()) != mNbVoices)
    {
        menu.addSeparator();
        // The id after the last possible group: with 4 voices the groups use ids 1 to 4 and this
        // item 5.
        menu.addItem(mNbVoices + 1, kNewGroupItem, true, false);
    }
    // Becomes null when the combo box is deleted, which a plain pointer would not show after the
    // menu closes.
    const juce::Component::SafePointer<Combobox> combobox(mVoices[voice].groupCombobox);
    const int chosen = RunMenu(menu, MenuOptionsAt(combobox.getComponent()));
    // With 4 voices, id 3 gives group 2, id 5 gives 4, which equals mNbVoices and means a new
    // group, and a dismissed menu gives -1, which returns below before anything is assigned.
    std::int32_t group = chosen - 1;
    CLog& log = *CSingleton<CLog>::GetInstance();
    if (group == mNbVoices)
    {
        // Uses the set read before the menu opened. The settings are copied while mCurrentGroup
        // still names the old edited group, the source of the copy.
        group = GetFirstFreeGroup(used);
        log.LogNotice(Ground::kGuiLog, "Assign Voice ", voice, " to NEW group ", group);
        // With no edited group there are no settings to copy.
        if (mPresetManager != nullptr && mCurrentGroup >= 0 && mCurrentGroup < mNbVoices && group >= 0)
            mPresetManager->CopyPart(mCurrentGroup, group);
    }
    else
        log.LogNotice(Ground::kGuiLog, "Assign Voice ", voice, " to group ", group);
    // The menu's modal loop may have deleted the combo box, and the voices with it.
    if (group < 0 || combobox == nullptr || voice >= mVoices.size())
        return;
    // Comes before GroupChanged, which compares the combo box with the edited group; in the other
    // order the voice's button would be judged by its former group.
    combobox->SetSelectedIndex(group);
    mCurrentGroup = group;
    GroupChanged();
}

// One deleted component ends the work for all voices, not just its own: later clicks find no entry
// and GroupChanged only emits.
void GroupVoiceManager::onSmartComponentDeleted(SmartComponent* component)
{
    // The components that stay would call this listener after it is gone.
    Detach(component);
    mVoices.clear();
}

// Leaves mVoices filled; both callers clear it afterwards. The destructor passes null to detach
// from all components, the deletion callback passes the component that is going away so that it is
// not called.
void GroupVoiceManager::Detach(const SmartComponent* except)
{
    for (const VoiceEntry& voice : mVoices)
    {
        if (voice.editButton != nullptr && voice.editButton != except)
            voice.editButton->RemoveListener(this);
        if (voice.groupCombobox != nullptr && voice.groupCombobox != except)
            voice.groupCombobox->RemoveListener(this);
    }
}
} // namespace Quindel::JuceQuindelLib
