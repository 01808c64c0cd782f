// The multi preset loader over a real manager and controller: its parts
// found by name, the groups of parts that share a preset name, the active
// group and its signals, the group menu and the save of one part.
#include "BrowserComponentTest.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "ParameterTestSupport.h"
#include "SqliteCli.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/PresetSavePopup.h"
#include "PresetBrowser/Loaders/PresetLoaderComponent.h"
#include "PresetBrowser/Loaders/PresetMultiLoaderComponent.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/TextBox.h"

#include <algorithm>
#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::Description;
using Quindel::Testing::PresetTree;

// The instrument id behind the ids, the written file and the product folder path in this test, so
// that all three point into the same branch of the preset tree.
constexpr std::int32_t kCorrix = 7;

// The children of part n; without a loader when withLoader is false.
std::string PartElements(int n, bool withLoader = true)
{
    // Titles count parts from 1, whereas GetParts(), mIndex and the part numbers in the signals
    // count from 0. The button titled PresetMultiLoader_Button_save2 therefore belongs to
    // GetParts()[1].
    const std::string number = std::to_string(n);
    // This tail also closes the element with "/>", so it has to come last in each string below,
    // after every other attribute. Part n sits at y = 10 * n, which puts part 2 at 20.
    const std::string at = " x=\"0\" y=\"" + std::to_string(10 * n) + "\" w=\"20\" h=\"10\"/>";
    // The single button is a toggle because its state decides whether a group can be selected when
    // stepping through the groups; MultiLoaderStep switches it per part.
    std::string elements = "<button title=\"PresetMultiLoader_Button_Single" + number + "\" toggle=\"1\"" + at +
                           "<button title=\"PresetMultiLoader_Button_previous" + number + "\"" + at +
                           "<button title=\"PresetMultiLoader_Button_next" + number + "\"" + at +
                           "<button title=\"PresetMultiLoader_Button_save" + number + "\"" + at +
                           "<label title=\"PresetMultiLoader_SC_Group" + number + "\"" + at;
    // Leaving out the loader keeps the four buttons and the label of the part, so a build that
    // fails with such a part fails on the loader and on nothing else.
    if (withLoader)
        elements += "<presetloader title=\"PresetMultiLoader_Preset_Single" + number + "\" mode=\"single\"" + at;
    return elements;
}

// The save popup with its nine children, named as the loader looks it up.
const std::string kSavePopup =
    R"(<preset-save-popup title="PresetSavePopup" x="0" y="0" w="200" h="100">)"
    R"(<textbox title="Save Preset Name Editor" x="0" y="0" w="50" h="10"/>)"
    R"(<textbox title="Save Author Name Editor" x="0" y="10" w="50" h="10"/>)"
    R"(<browsercombobox title="Save Pack Selector" item-type="Packs" x="0" y="20" w="50" h="10">)"
    R"(<textbox title="Save Pack Selector text" x="0" y="0" w="40" h="10"/>)"
    R"(<button title="Save Pack Selector button" x="40" y="0" w="10" h="10"/></browsercombobox>)"
    R"(<browsercombobox title="Save Type Selector" item-type="Types" x="0" y="30" w="50" h="10">)"
    R"(<textbox title="Save Type Selector text" x="0" y="0" w="40" h="10"/>)"
    R"(<button title="Save Type Selector button" x="40" y="0" w="10" h="10"/></browsercombobox>)"
    R"(<textbox title="Save Comment Name Editor" x="0" y="40" w="50" h="10"/>)"
    R"(<editablesmartfilledcomponent title="Save Viewer Characteristics" item-h="5" x="0" y="50" w="50" h="10"/>)"
    R"(<dialog title="missing save as information dialog" window-title="t" x="0" y="60" w="50" h="10"/>)"
    R"(<button title="Save Buttons Cancel" x="0" y="70" w="20" h="10"/>)"
    R"(<button title="Save Buttons Ok" x="20" y="70" w="20" h="10"/>)"
    R"(</preset-save-popup>)";

// Reduces an id to name and pack, enough to tell the two "Warm Lead" presets apart: "Warm Lead
// @Basics" and "Warm Lead @Leads". Author, type, mode and factory flag stay out of the comparison.
std::string Key(const PresetDataId& id)
{
    return id.mName + " @" + id.mPack;
}

std::vector<std::string> Keys(const std::vector<PresetDataId>& ids)
{
    std::vector<std::string> keys;
    for (const PresetDataId& id : ids)
        keys.push_back(Key(id));
    return keys;
}

// The id of the first item of that text, looked up through the sub-menus; 0 when none.
int FindItem(const std::vector<MenuEntry>& entries, const std::string& text)
{
    for (const MenuEntry& entry : entries)
    {
        // An entry with a sub-menu is searched but its own text is not compared, so a pack or type
        // heading that carries the wanted text is not returned as a choice.
        if (!entry.mSubMenu.empty())
        {
            // A result of 0 means the sub-menu held no match, and the loop goes on to the next
            // entry. The same 0, handed back as a menu answer, stands for a dismissed menu, so a
            // text that is missing changes nothing and the test fails at its later expectations.
            if (const int id = FindItem(entry.mSubMenu, text); id != 0)
                return id;
        }
        else if (entry.mText == text)
            return entry.mId;
    }
    return 0;
}

// A second "Warm Lead" in the user pack "Leads" beside the factory one; a
// Corrix parameter "PROGn_Cutoff" (id n) per part n, at n / 10.
class MultiLoaderTest : public BrowserComponentTest
{
protected:
    MultiLoaderTest()
    {
        // The parameter descriptors live in a singleton that outlasts a single test. Killing it
        // before the declaration gives each test its starting values, 0.1 for part 1 up to 0.4 for
        // part 4, even after a test that copied values between parts.
        CSingleton<BasicParametersDescriptors>::Kill();
        DeclarePartCutoffs(1);
        // The file is written first because the index entry made by UpdatePreset needs the path
        // that WritePreset returns.
        const std::string path = mTree.WritePreset(kCorrix, "Leads", "Warm Lead");
        Controller().UpdatePreset(PresetTree::MakeId(kCorrix, "Leads", "Warm Lead", false, "Ana"), path, 0, true);
        mPresetManager.SetPresetsFolder(mTree.PresetsRoot());
    }
    ~MultiLoaderTest() override
    {
        // The builder and the components go before the descriptors are killed, so the panel is
        // already gone when its parameters disappear. The connections in mConnections are released
        // after this body; a scoped connection of Boost.Signals2 may be disconnected after its
        // signal has been destroyed.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    static PresetDataId Id(const std::string& pack, const std::string& name, bool factory = false)
    {
        PresetDataId id = PresetTree::MakeId(kCorrix, pack, name, factory, "Ana");
        // The type follows from the name: "Deep Bass" becomes a Bass and any other name a Lead. A
        // test that adds a further Bass name has to extend this line, or its id gets the type
        // Lead.
        id.mType = name == "Deep Bass" ? "Bass" : "Lead";
        return id;
    }
    static PresetDataId WarmLead() { return Id("Basics", "Warm Lead", true); }
    static PresetDataId DeepBass() { return Id("Basics", "Deep Bass", true); }
    static PresetDataId UserWarmLead() { return Id("Leads", "Warm Lead"); }
    static PresetDataId JoesPad() { return Id("Joe's Pads", "Joe's Pad"); }

    // The manager's current preset: a Corrix multi of these parts (mode 1) or a single (mode 0).
    void SetCurrent(const std::vector<PresetDataId>& parts, std::int32_t mode = 1)
    {
        // The data is changed in place through the reference and no change is announced here. Call
        // this before BuildPanel, which reads the preset while building, or follow it with
        // OnPresetChanged on the panel.
        PresetData& current = mPresetManager.GetCurrentPresetData();
        current.mId = Id("Multis", "Quartet");
        current.mId.mMode = mode;
        current.mSlotPresets = parts;
    }

    // Builds the panel with four parts (or as given) after the save popup.
    PresetMultiLoaderComponent* BuildPanel(int parts = 4, const std::string& childCount = "4",
                                           const std::string& constants = "")
    {
        std::string children;
        for (int n = 1; n <= parts; ++n)
            children += PartElements(n);
        // The number of part elements and the nb-child expression are separate arguments, so a
        // test can describe more parts than the panel is told to take. The save popup is described
        // ahead of the panel that looks it up by name.
        if (!Build(Description(kSavePopup +
                                   R"(<presetmultiloader title="multi" x="0" y="0" w="200" h="100" nb-child=")" +
                                   childCount + "\">" + children + "</presetmultiloader>",
                               constants)))
        {
            // A fatal assertion cannot be used in a function that returns a value, so a failed
            // build is recorded here and reported as null. Tests put ASSERT_NE around the call to
            // stop before they use mPanel.
            ADD_FAILURE() << ErrorMessage();
            return nullptr;
        }
        mPanel = Built<PresetMultiLoaderComponent>("multi");
        // The recording starts after the build has finished, so signals sent while the panel was
        // being built never reach mSignals.
        if (mPanel != nullptr)
            Record();
        return mPanel;
    }

    // Writes three different signals into one list of texts, which lets a test check the order
    // between them as well as their values. "state 2 1" means that part 2, counted from 0, is
    // selected, and "state 3 0" that part 3 is not.
    void Record()
    {
        mConnections.emplace_back(ConnectSignal<void(int, int)>(
            *mPanel, "Children_State_Changed",
            [this](int part, int selected)
            { mSignals.push_back("state " + std::to_string(part) + " " + std::to_string(selected)); }));
        mConnections.emplace_back(ConnectSignal<void(const std::string&)>(*mPanel, "CurrentGroupChanged_PresetName",
                                                                          [this](const std::string& name)
                                                                          { mSignals.push_back("name " + name); }));
        mConnections.emplace_back(ConnectSignal<void(const std::string&)>(
            *mPanel, "CurrentGroupChanged_Id", [this](const std::string& id) { mSignals.push_back("id " + id); }));
    }

    // The group numbers as the panel stores them, counted from 0. The group fields show one more:
    // groups 0, 1, 0, 2 appear as "1", "2", "1", "3".
    std::vector<int> Groups() const
    {
        std::vector<int> groups;
        for (const auto& part : mPanel->GetParts())
            groups.push_back(part.mGroup);
        return groups;
    }
    std::vector<std::string> GroupFieldTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& part : mPanel->GetParts())
            texts.push_back(part.mGroupField->GetText());
        return texts;
    }
    std::vector<std::string> LoaderTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& part : mPanel->GetParts())
            texts.push_back(part.mLoader->GetText());
        return texts;
    }
    // Hands the click straight to the panel's handler, which tells the parts apart by the
    // component it is given. The button's own mouse handling plays no part in it.
    void Click(SmartComponent& component) { mPanel->onSmartComponentClicked(&component, MouseAt(component, 1, 1)); }
    // Reads the parameter model itself and not a widget. The id of a cutoff equals its part number
    // counted from 1, so Value(4) belongs to GetParts()[3].
    static float Value(std::int32_t paramId)
    {
        return CSingleton<BasicParametersDescriptors>::GetInstance()->GetDescriptor(paramId).mValue;
    }
    // Counts messages that contain the text, each at most once however often the text occurs in
    // it. A shorter text matches more messages: "Copy voice" covers a copy between whichever
    // parts.
    std::size_t GuiNotices(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& message : Messages("gui", "notice"))
            count += message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // Not owned by the fixture. It stays null when the build fails and is not to be used once the
    // destructor has cleared the children of mRoot.
    PresetMultiLoaderComponent* mPanel = nullptr;
    std::vector<std::string> mSignals;
    // Declared after mSignals, and so destroyed before it: the slots that append to mSignals are
    // disconnected while the list still exists.
    std::vector<boost::signals2::scoped_connection> mConnections;
};

TEST_F(MultiLoaderTest, TheChildCountIsAnExpressionTruncatedTowardZero)
{
    SetCurrent({WarmLead(), DeepBass(), JoesPad(), UserWarmLead()});
    // N * 2 is 3.5, which truncates to 3. Four parts are described, so a count rounded up to 4
    // would build just as well; the size checks are what tell the two apart.
    ASSERT_NE(BuildPanel(4, "N*2", R"(<constants><double name="N" value="1.75"/></constants>)"), nullptr);
    EXPECT_EQ(mPanel->GetChildCount(), 3);
    ASSERT_EQ(mPanel->GetParts().size(), 3u);
    for (int index = 0; index < 3; ++index)
    {
        const auto& part = mPanel->GetParts()[static_cast<std::size_t>(index)];
        const std::string number = std::to_string(index + 1);
        EXPECT_EQ(part.mIndex, index);
        EXPECT_EQ(part.mLoader->getName().toStdString(), "PresetMultiLoader_Preset_Single" + number);
        EXPECT_EQ(part.mSingleButton->getName().toStdString(), "PresetMultiLoader_Button_Single" + number);
        EXPECT_EQ(part.mPreviousButton->getName().toStdString(), "PresetMultiLoader_Button_previous" + number);
        EXPECT_EQ(part.mNextButton->getName().toStdString(), "PresetMultiLoader_Button_next" + number);
        EXPECT_EQ(part.mSaveButton->getName().toStdString(), "PresetMultiLoader_Button_save" + number);
        EXPECT_EQ(part.mGroupField->getName().toStdString(), "PresetMultiLoader_SC_Group" + number);
        EXPECT_FALSE(part.mLoader->GetPopupMenu().HasFilterSubmenu());
    }
    EXPECT_EQ(mPanel->GetSavePopup(), Built<PresetSavePopup>("PresetSavePopup"));
}

struct BuildErrorCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and consist
    // of letters, digits or underscores.
    const char* mLabel;
    std::string mBody;
    std::string mMessage;
};

class MultiLoaderBuildError : public MultiLoaderTest, public ::testing::WithParamInterface<BuildErrorCase>
{
};

TEST_P(MultiLoaderBuildError, FailsTheBuildNamingWhatIsMissing)
{
    EXPECT_FALSE(Build(Description(GetParam().mBody)));
    // The whole message is compared and not a fragment, so rewording an error in the components
    // means changing the table below as well.
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
}

// Each case takes away one thing: the nb-child attribute, the loader of part 2, or the save popup.
// In the second case the message ends in "Single2", which shows that part 1 was accepted and the
// search failed at the second part.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, MultiLoaderBuildError,
    ::testing::Values(BuildErrorCase{"NoChildCount",
                                     kSavePopup + R"(<presetmultiloader title="multi" x="0" y="0" w="200" h="100">)" +
                                         PartElements(1) + "</presetmultiloader>",
                                     "Attribute (nb-child) required not defined"},
                      BuildErrorCase{
                          "NoSecondLoader",
                          kSavePopup + R"(<presetmultiloader title="multi" x="0" y="0" w="200" h="100" nb-child="2">)" +
                              PartElements(1) + PartElements(2, false) + "</presetmultiloader>",
                          "The PresetLoaderComponent has not been defined - PresetMultiLoader_Preset_Single2"},
                      BuildErrorCase{"NoSavePopup",
                                     R"(<presetmultiloader title="multi" x="0" y="0" w="200" h="100" nb-child="1">)" +
                                         PartElements(1) + "</presetmultiloader>",
                                     "Mandatory component preset save popup not found in PresetMultiLoaderComponent"}),
    [](const ::testing::TestParamInfo<BuildErrorCase>& info) { return info.param.mLabel; });

TEST_F(MultiLoaderTest, PartsOfOneNameShareAGroupAcrossBanks)
{
    // Group numbers are given in the order in which names first appear: "Warm Lead" gets 0, "Deep
    // Bass" 1, the "Warm Lead" of the other pack 0 again, and "Joe's Pad" 2.
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    EXPECT_EQ(Groups(), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(GroupFieldTexts(), (std::vector<std::string>{"1", "2", "1", "3"}));
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>{"Warm Lead", "Deep Bass", "Warm Lead", "Joe's Pad"}));
    EXPECT_EQ(mPanel->GetActiveGroup(), 0);
    for (const auto& part : mPanel->GetParts())
    {
        EXPECT_TRUE(part.mLoader->isEnabled());
        EXPECT_TRUE(part.mNextButton->isVisible());
        EXPECT_TRUE(part.mSaveButton->isVisible());
    }
    mSignals.clear();
    mPanel->SendGroupState();
    // Parts 0 and 2 form the active group 0 and are reported as selected, the other two as not.
    // After the four states come the group's preset name and its id, which is the number shown in
    // the group fields: "1" for group 0.
    EXPECT_EQ(mSignals,
              (std::vector<std::string>{"state 0 1", "state 1 0", "state 2 1", "state 3 0", "name Warm Lead", "id 1"}));
}

TEST_F(MultiLoaderTest, AChoiceForOnePartOfAGroupLoadsItOntoTheWholeGroup)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    // Cleared before the click so that the check of IsModified further down proves that the choice
    // itself marked the preset as modified.
    mPresetManager.SetModified(false);
    PresetLoaderComponent& third = *mPanel->GetParts()[2].mLoader;
    // The answer is looked up by text among the entries really shown, because the item ids depend
    // on how the menu was put together from the database.
    ScopedMenuAnswer answer([](const std::vector<MenuEntry>& entries, const juce::PopupMenu::Options&)
                            { return FindItem(entries, "Deep Bass"); });
    mSignals.clear();
    ClickAt(third, 2, 2);
    ASSERT_EQ(answer.mShown.size(), 1u);
    // Part 2 was clicked, and part 0 follows because both are in group 0. Part 1 showed "Deep
    // Bass" from the start, and part 3 is in a group of its own.
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>{"Deep Bass", "Deep Bass", "Deep Bass", "Joe's Pad"}));
    EXPECT_EQ(Keys(mPresetManager.GetCurrentPresetData().mSlotPresets),
              (std::vector<std::string>{"Deep Bass @Basics", "Deep Bass @Basics", "Deep Bass @Basics",
                                        "Joe's Pad @Joe's Pads"}));
    EXPECT_TRUE(mPresetManager.IsModified());
    // The groups stay as they were until the current preset changes.
    EXPECT_EQ(Groups(), (std::vector<int>{0, 1, 0, 2}));
    // The star in "Deep Bass*" marks the modified state in the name signal, while the loaders
    // above show the plain name. The active group is still 0, so parts 0 and 2 are the selected
    // ones.
    EXPECT_EQ(mSignals, (std::vector<std::string>{"state 0 1", "state 1 0", "state 2 1", "state 3 0", "name Deep Bass*",
                                                  "id 1"}));
}

TEST_F(MultiLoaderTest, ASinglePresetPutsEveryPartInGroupZeroWithPartZeroSelected)
{
    // Mode 0 makes the preset a single, although it carries four different part presets. In mode 1
    // the same four would be told apart by name and form three groups.
    SetCurrent({WarmLead(), DeepBass(), JoesPad(), UserWarmLead()}, 0);
    ASSERT_NE(BuildPanel(), nullptr);
    EXPECT_EQ(Groups(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(GroupFieldTexts(), (std::vector<std::string>{"1", "1", "1", "1"}));
    mSignals.clear();
    mPanel->SendGroupState();
    // Sharing a group does not select every part here: all four are in group 0, yet part 0 alone
    // is reported with 1. For a multi, each part of the active group is.
    EXPECT_EQ(mSignals,
              (std::vector<std::string>{"state 0 1", "state 1 0", "state 2 0", "state 3 0", "name Warm Lead", "id 1"}));
}

TEST_F(MultiLoaderTest, APresetWithoutPartsShowsItselfInEveryDisabledPart)
{
    // With no slot presets there is nothing to show per part, so every loader falls back to the
    // name of the current preset, "Quartet", and the controls that would change a part are
    // disabled or hidden.
    SetCurrent({});
    ASSERT_NE(BuildPanel(), nullptr);
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>(4, "Quartet")));
    for (const auto& part : mPanel->GetParts())
    {
        EXPECT_FALSE(part.mLoader->isEnabled());
        EXPECT_FALSE(part.mPreviousButton->isVisible());
        EXPECT_FALSE(part.mNextButton->isVisible());
        EXPECT_FALSE(part.mSaveButton->isVisible());
    }
}

TEST_F(MultiLoaderTest, TheNextButtonStepsThePartsMenuAndLoadsTheWholeGroup)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    PresetPopupMenu& menu = mPanel->GetParts()[0].mLoader->GetPopupMenu();
    // The menu is filled first to learn its order. The test then works with its first two items
    // instead of fixed names, so it does not depend on how the menu sorts the presets.
    menu.Show(PresetPopupMenu::kPackMenu, false);
    const std::vector<PresetDataId> items = menu.GetItems();
    ASSERT_GE(items.size(), 2u);
    SetCurrent({items[0], Id("Leads", "Other"), items[0], Id("Leads", "Other")});
    // SetCurrent changes the data without telling the panel, so the groups have to be refreshed by
    // hand. They become 0, 1, 0, 1: the first menu item on parts 0 and 2, "Other" on parts 1 and
    // 3.
    mPanel->OnPresetChanged();
    // Before the first item there is none: nothing changes.
    Click(*mPanel->GetParts()[0].mPreviousButton);
    EXPECT_EQ(mPanel->GetParts()[0].mLoader->GetText(), items[0].mName);
    Click(*mPanel->GetParts()[0].mNextButton);
    // One step forward from the first item leads to the second. The button belongs to part 0, but
    // part 2 is in the same group and receives the preset too.
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>{items[1].mName, "Other", items[1].mName, "Other"}));
    const std::vector<PresetDataId>& children = mPresetManager.GetCurrentPresetData().mSlotPresets;
    EXPECT_EQ(children[0], items[1]);
    EXPECT_EQ(children[2], items[1]);
}

TEST_F(MultiLoaderTest, AModifiedSlotMarksThePartsOfItsNameAndBank)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    mSignals.clear();
    mPresetManager.SetModified(true);
    mPresetManager.NotifySlotChanged(WarmLead(), true);
    // Name and pack both have to match: the "Warm Lead" from Basics on part 0 gets the star, the
    // one from Leads on part 2 does not, although the two share a group.
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>{"Warm Lead*", "Deep Bass", "Warm Lead", "Joe's Pad"}));
    EXPECT_EQ(mSignals, std::vector<std::string>{"name Warm Lead*"});
    // The current preset itself is no part.
    mPresetManager.NotifySlotChanged(DeepBass(), false);
    EXPECT_EQ(mPanel->GetParts()[1].mLoader->GetText(), "Deep Bass");
}

struct StepCase
{
    const char* mLabel;
    // Per part, its single button switched on.
    std::vector<bool> mSwitchedOn;
    // Reached by sending EditNextGroup that many times from group 0, so the buttons of the groups
    // passed on the way must be switched on. The one case with a start of 2 has all four on.
    int mStartGroup;
    int mDirection;
    // Equal to mStartGroup when no other group can be selected; the test reads that equality as
    // "did not move".
    int mActiveGroup;
};

class MultiLoaderStep : public MultiLoaderTest, public ::testing::WithParamInterface<StepCase>
{
};

// The groups of the parts are 0, 1, 0, 2.
TEST_P(MultiLoaderStep, MovesToTheNextSelectableGroupOrStays)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    for (std::size_t index = 0; index < 4; ++index)
        dynamic_cast<Button*>(mPanel->GetParts()[index].mSingleButton)->SetToggleState(GetParam().mSwitchedOn[index]);
    for (int step = 0; step < GetParam().mStartGroup; ++step)
        CallSlot<void(const std::string&)>(*mPanel, "EditNextGroup", std::string());
    ASSERT_EQ(mPanel->GetActiveGroup(), GetParam().mStartGroup);
    mSignals.clear();
    CallSlot<void(const std::string&)>(*mPanel, GetParam().mDirection > 0 ? "EditNextGroup" : "EditPreviousGroup",
                                       std::string());
    EXPECT_EQ(mPanel->GetActiveGroup(), GetParam().mActiveGroup);
    const bool moved = GetParam().mActiveGroup != GetParam().mStartGroup;
    // A move sends six signals: four part states, the preset name and the group id. Without a move
    // nothing is sent and a single notice is logged. The steps to the start group log none, since
    // each of them finds a group.
    EXPECT_EQ(mSignals.size(), moved ? 6u : 0u);
    EXPECT_EQ(GuiNotices("PresetMultiLoaderComponent : No free group - dont change the active one's"), moved ? 0u : 1u);
}

// With groups 0, 1, 0, 2 the highest is 2, so one step on from 2 wraps to 0 and one step back from
// 0 wraps to 2. Switching off part 1 takes out group 1, and a step from 0 lands on 2. With parts 1
// and 3 off, group 0 is the last one left and the panel stays there.
INSTANTIATE_TEST_SUITE_P(Groups, MultiLoaderStep,
                         ::testing::Values(StepCase{"Next", {true, true, true, true}, 0, 1, 1},
                                           StepCase{"NextWrapsToTheStart", {true, true, true, true}, 2, 1, 0},
                                           StepCase{"PreviousWrapsToTheEnd", {true, true, true, true}, 0, -1, 2},
                                           StepCase{"SkipsAGroupSwitchedOff", {true, false, true, true}, 0, 1, 2},
                                           StepCase{"NoFreeGroup", {true, false, true, false}, 0, 1, 0},
                                           StepCase{"NoFreeGroupBackwards", {true, false, true, false}, 0, -1, 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.mLabel; });

TEST_F(MultiLoaderTest, TheGroupMenuOffersTheGroupsInUseAndANewOne)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    ScopedMenuAnswer answer(0);
    Click(*mPanel->GetParts()[1].mGroupField);
    ASSERT_EQ(answer.mShown.size(), 1u);
    // The item id is the group number plus one, which keeps 0 free for a dismissed menu, for the
    // title and for the separator. With groups 0 to 2 in use, the entry for a new group gets id 4.
    EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries),
              "0:Assign To#, 1:G1: Warm Lead, 2:G2: Deep Bass, 3:G3: Joe's Pad, 0:|, 4:Create New group");
    EXPECT_EQ(answer.mShown[0].mTarget, mPanel->GetParts()[1].mGroupField);
    // Dismissed: nothing changes.
    EXPECT_EQ(Groups(), (std::vector<int>{0, 1, 0, 2}));
}

TEST_F(MultiLoaderTest, WithEveryGroupInUseThereIsNoNewGroup)
{
    // Four parts with four different names use up four groups, so the entry for a new group is
    // missing. The separator before it is still there and closes the list.
    SetCurrent({WarmLead(), DeepBass(), JoesPad(), Id("Joe's Pads", "Pad Two")});
    ASSERT_NE(BuildPanel(), nullptr);
    EXPECT_EQ(Groups(), (std::vector<int>{0, 1, 2, 3}));
    ScopedMenuAnswer answer(0);
    Click(*mPanel->GetParts()[0].mGroupField);
    ASSERT_EQ(answer.mShown.size(), 1u);
    EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries),
              "0:Assign To#, 1:G1: Warm Lead, 2:G2: Deep Bass, 3:G3: Joe's Pad, 4:G4: Pad Two, 0:|");
}

TEST_F(MultiLoaderTest, JoiningAGroupCopiesThePresetAndThePartValues)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    // Item 2 stands for group 1, the group of "Deep Bass" on part 1.
    ScopedMenuAnswer answer(2);
    mSignals.clear();
    PresetMultiLoaderComponent::PartRecord const& fourth = mPanel->GetParts()[3];
    Click(*fourth.mGroupField);
    EXPECT_EQ(fourth.mGroup, 1);
    EXPECT_EQ(fourth.mGroupField->GetText(), "2");
    EXPECT_EQ(Key(fourth.mPreset), "Deep Bass @Basics");
    EXPECT_EQ(fourth.mLoader->GetText(), "Deep Bass");
    EXPECT_EQ(
        Keys(mPresetManager.GetCurrentPresetData().mSlotPresets),
        (std::vector<std::string>{"Warm Lead @Basics", "Deep Bass @Basics", "Warm Lead @Leads", "Deep Bass @Basics"}));
    // Part 1's values, read back from the parameter model; the others keep theirs.
    EXPECT_FLOAT_EQ(Value(4), 0.2f);
    EXPECT_FLOAT_EQ(Value(1), 0.1f);
    EXPECT_FLOAT_EQ(Value(3), 0.3f);
    EXPECT_EQ(GuiNotices("Assign Voice to group 1 not yet assigned"), 1u);
    // The parts in this message are counted from 0: from part 1 to part 3, which are parameters 2
    // and 4.
    EXPECT_EQ(GuiNotices("Copy voice 1 to 3 onto group 1"), 1u);
    EXPECT_EQ(mSignals, (std::vector<std::string>{"state 0 1", "state 1 0", "state 2 1", "state 3 0", "name Warm Lead*",
                                                  "id 1"}));
}

TEST_F(MultiLoaderTest, ANewGroupTakesThePartAloneAndCopiesNothing)
{
    SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
    ASSERT_NE(BuildPanel(), nullptr);
    // Item 4 is the entry for a new group. Part 2 leaves group 0, which it shared with part 0, for
    // group 3, and keeps its preset and its value of 0.3.
    ScopedMenuAnswer answer(4);
    const auto& third = mPanel->GetParts()[2];
    Click(*third.mGroupField);
    EXPECT_EQ(third.mGroup, 3);
    EXPECT_EQ(third.mGroupField->GetText(), "4");
    EXPECT_EQ(Key(third.mPreset), "Warm Lead @Leads");
    EXPECT_FLOAT_EQ(Value(3), 0.3f);
    // The -1 shows that no existing group was found to take a preset from, which is why no copy
    // message follows.
    EXPECT_EQ(GuiNotices("Assign Voice to group -1 not yet assigned"), 1u);
    EXPECT_EQ(GuiNotices("Copy voice"), 0u);
}

// The save popup as the user leaves it: the name and pack typed, then Ok.
class MultiLoaderSave : public MultiLoaderTest
{
protected:
    MultiLoaderSave()
    {
        SetCurrent({WarmLead(), DeepBass(), UserWarmLead(), JoesPad()});
        // The result is not checked here because a fatal assertion is not possible in a
        // constructor; the tests or their helper check mPanel before they use it.
        BuildPanel();
        // A user preset is stored as product folder, "User", pack and name, and the file carries
        // no extension.
        mFile = std::filesystem::path(mTree.PresetsRoot()) / GetProductFolderName(kCorrix) / "User/Joe's Pads/Bass Two";
    }

    void SaveSecondPartAs(const std::string& name)
    {
        // A fatal assertion leaves this helper and not the test that called it, so the test's own
        // expectations still run after a failure here.
        ASSERT_NE(mPanel, nullptr);
        Click(*mPanel->GetParts()[1].mSaveButton);
        PresetSavePopup* popup = mPanel->GetSavePopup();
        ASSERT_TRUE(popup->isVisible());
        ASSERT_EQ(popup->GetListener(), mPanel);
        EXPECT_EQ(popup->GetNameEditor()->GetText(), "Deep Bass");
        popup->GetNameEditor()->SetTextValue(name);
        // Part 2 comes from the factory pack "Basics", so a user pack is entered in its place.
        // Author and type are left as the popup took them from the part.
        popup->GetPackSelector()->SetText("Joe's Pads");
        popup->onSmartComponentClicked(popup->GetOkButton(), MouseAt(*popup->GetOkButton(), 1, 1));
    }

    // Every file under the presets root but the database's own.
    std::vector<std::string> PresetFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mTree.PresetsRoot()))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("presets.db", 0) != 0)
                files.push_back(entry.path().string());
        // A directory is walked in no fixed order; sorting makes two lists taken at different
        // times comparable.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::filesystem::path mFile;
};

TEST_F(MultiLoaderSave, APartConfirmedInThePopupIsWrittenIndexedAndLoaded)
{
    // A dialog shown during the save would be answered and its title kept, so the empty list
    // further down proves that the save asked nothing.
    ScopedDialogAnswer dialogs(0);
    SaveSecondPartAs("Bass Two");
    EXPECT_TRUE(dialogs.mTitles.empty());
    PresetData read;
    ASSERT_TRUE(LoadPresetFromFile(mFile.string(), read, true));
    EXPECT_EQ(Key(read.mId), "Bass Two @Joe's Pads");
    EXPECT_EQ(read.mId.mMode, 0);
    // Part 2's current value, stored as the single's first part.
    ASSERT_EQ(read.mParamValues.count("PROG1_Cutoff"), 1u);
    EXPECT_FLOAT_EQ(read.mParamValues.at("PROG1_Cutoff"), 0.2f);
    EXPECT_EQ(CliLines("SELECT p.name, pk.name, pk.factory FROM Preset_Id p JOIN Packs pk ON pk.key_id = p.pack "
                       "WHERE p.name = 'Bass Two'"),
              std::vector<std::string>{"Bass Two|Joe's Pads|0"});
    EXPECT_EQ(StoredPath("Bass Two"), mFile.string());
    // The save also changes the multi in memory: its second slot now refers to the new preset
    // instead of the factory "Deep Bass".
    EXPECT_EQ(Key(mPresetManager.GetCurrentPresetData().mSlotPresets[1]), "Bass Two @Joe's Pads");
    EXPECT_EQ(mPanel->GetParts()[1].mLoader->GetText(), "Bass Two");
    EXPECT_EQ(mPanel->GetSavingPart(), 1);
}

TEST_F(MultiLoaderSave, AConfirmedIdentityWithoutNameOrBankWritesNothing)
{
    ASSERT_NE(mPanel, nullptr);
    Click(*mPanel->GetParts()[1].mSaveButton);
    const std::string counts = TableCounts();
    const std::vector<std::string> files = PresetFiles();
    for (const auto& [name, pack] : {std::pair<std::string, std::string>{"", "Joe's Pads"}, {"Bass Two", ""}})
    {
        // Calls the listener method directly, past the entry checks of the popup, to show that the
        // panel itself refuses an identity without a name or without a pack.
        mPanel->OnPresetConfirmed(Id(pack, name));
        EXPECT_EQ(TableCounts(), counts) << name << "/" << pack;
        EXPECT_EQ(PresetFiles(), files) << name << "/" << pack;
    }
    // The panel refreshed from the manager each time.
    EXPECT_EQ(LoaderTexts(), (std::vector<std::string>{"Warm Lead", "Deep Bass", "Warm Lead", "Joe's Pad"}));
    EXPECT_EQ(GuiNotices("PresetMultiLoaderComponent : the current preset has changed "), 3u);
}

TEST_F(MultiLoaderSave, ASaveWhileAPeerHoldsTheWriteLockKeepsTheFileAndLogsTheFailure)
{
    ScopedDialogAnswer dialogs(0);
    {
        // A second connection holds an exclusive lock for the duration of this block, so the index
        // cannot be written. The block must end before the queries below, or they would run into
        // the same lock.
        Quindel::Testing::SqliteCliSession peer(mTree.DatabasePath(), "BEGIN EXCLUSIVE;");
        SaveSecondPartAs("Bass Two");
    }
    EXPECT_TRUE(std::filesystem::exists(mFile));
    EXPECT_TRUE(CliLines("SELECT name FROM Preset_Id WHERE name = 'Bass Two'").empty());
    bool busyLogged = false;
    // Code 5 is SQLITE_BUSY. The file exists although the index entry does not, and the log is
    // where this failure shows.
    for (const std::string& message : Messages("database", "error"))
        busyLogged = busyLogged || message.find("query failed with error code 5") != std::string::npos;
    EXPECT_TRUE(busyLogged);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
