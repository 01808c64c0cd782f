// The toolbar over a real browser panel: the type menu (the preset menu of
// types) and what its choices filter and load, the settings menu's icons with
// the studio view layout they allow, the steps through the panel's results
// and the loads made elsewhere.
#include "BrowserComponentTest.h"
#include "BrowserPanelDescription.h"
#include "ModalAnswers.h"
#include "PngFixtures.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "Timers.h"
#include "ToolbarDescription.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Preset/PresetFiles.h"
#include "PresetBrowser/BrowserToolbarPreset.h"
#include "PresetBrowser/Components/PresetBrowser.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "Resources/Resources.h"
#include "widgets/buttons/Button.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

// The element whose toolbar runs for the instrument the test sets.
constexpr const char* kInstrumentToolbar = "instrument_toolbar";
// Every built-in bitmap the menus show.
constexpr int kIconBitmaps[] = {3, 4, 5, 6, 7, 8, 9};

// The top-level entries' texts, "|" for a separator.
std::vector<std::string> Texts(const std::vector<MenuEntry>& entries)
{
    std::vector<std::string> texts;
    for (const MenuEntry& entry : entries)
        texts.push_back(entry.mSeparator ? "|" : entry.mText);
    return texts;
}

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, const std::string& text)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&text](const MenuEntry& entry) { return entry.mText == text; });
    return found == entries.end() ? nullptr : &*found;
}

// The colour of an icon drawn from a one-colour PNG; none without an icon.
std::optional<juce::Colour> IconColour(const MenuEntry& entry)
{
    const auto* image = dynamic_cast<const juce::DrawableImage*>(entry.mIcon.get());
    if (image == nullptr)
        return std::nullopt;
    return image->getImage().getPixelAt(1, 1);
}

// A toolbar over a real browser panel "Smart_preset_browser" and a save
// popup; the built-in bitmaps are PNGs of one colour each, in a resources
// folder of the test.
class BrowserToolbarMenuTest : public BrowserComponentTest
{
protected:
    BrowserToolbarMenuTest()
    {
        DeclareStepParameter();
        mBuilder->mUsesDefaultModel = true;
        mBuilder->mCustom = [this](const DeclarativeUI::ElementFactoryInput& input)
        {
            auto toolbar = BrowserToolbarPreset::Create(input.mElement, input.mTitle, &mPresetManager,
                                                        input.mBuilder.GetContext(), &input.mBuilder);
            toolbar->SetRunningInstrumentId(mRunningInstrument);
            return std::unique_ptr<DeclarativeUI::SmartComponent>(std::move(toolbar));
        };
        CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mTemp.Folder("res"));
    }

    ~BrowserToolbarMenuTest() override
    {
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    // Writes the built-in bitmaps but the one of the index (none: all).
    void WriteIcons(int missing = -1)
    {
        const QuindelImageManager& images = *CSingleton<QuindelImageManager>::GetInstance();
        for (const int index : kIconBitmaps)
        {
            const std::string path = images.GetPredefinedBitmapPath(index);
            if (index != missing && mIconColours.count(path) == 0)
            {
                mIconColours[path] = BandColour(index);
                WritePng(mTemp / ("res/" + path), 4, 4, BandColour(index));
            }
        }
    }

    // The colour of the file of the built-in bitmap.
    juce::Colour ColourOfBitmap(int index) const
    {
        return mIconColours.at(CSingleton<QuindelImageManager>::GetInstance()->GetPredefinedBitmapPath(index));
    }

    // The toolbar beside the panel and the save popup, its items as high as
    // the text says.
    static std::string ToolbarDescription(const std::string& element, const std::string& extraChildren,
                                          const std::string& itemHeight = "10")
    {
        const std::string panel = R"(<presetbrowser title="Smart_preset_browser" x="0" y="0" w="200" h="100">)" +
                                  BrowserPanelChildren() + "</presetbrowser>";
        std::string toolbar = ToolbarElement(ToolbarButtons() + extraChildren, element);
        const std::string written = R"(popup-item-height="10")";
        toolbar.replace(toolbar.find(written), written.size(), "popup-item-height=\"" + itemHeight + "\"");
        return Description(toolbar + panel + SavePopupElement(), BrowserLookConstants());
    }

    BrowserToolbarPreset* BuildToolbar(const std::string& element = "browser_toolbar_preset",
                                       const std::string& extraChildren = "")
    {
        EXPECT_TRUE(Build(ToolbarDescription(element, extraChildren))) << ErrorMessage();
        BrowserToolbarPreset* toolbar = Built<BrowserToolbarPreset>("toolbar");
        if (toolbar != nullptr)
            // The build showed it, which starts the visibility's reload.
            toolbar->stopTimer();
        return toolbar;
    }

    Button& TypeButton() const { return *Built<Button>("Toolbar_Preset_Type"); }
    SmartFilledComponent& TypesList() const { return *Built<SmartFilledComponent>("Types Filter"); }
    PresetBrowser& Panel() const { return *Built<PresetBrowser>("Smart_preset_browser"); }

    // Clicks the button; the menu it shows is answered by the answer.
    ScopedMenuAnswer::Shown Click(BrowserToolbarPreset& toolbar, const std::string& button,
                                  const ScopedMenuAnswer::Answer& answer)
    {
        ScopedMenuAnswer menu(answer);
        Button& clicked = *Built<Button>(button);
        toolbar.onSmartComponentClicked(&clicked, MouseAt(clicked, 1.0f, 1.0f));
        EXPECT_EQ(menu.mShown.size(), 1u);
        return menu.mShown.empty() ? ScopedMenuAnswer::Shown() : menu.mShown[0];
    }

    // The names of the result rows the panel shows.
    std::vector<std::string> ResultNames()
    {
        std::vector<std::string> names;
        for (const PresetResult& result : Controller().GetResults())
            names.push_back(result.mPreset.mName);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::int32_t mRunningInstrument = 0;
    std::map<std::string, juce::Colour> mIconColours;
};

// The answer that picks the preset of that name in the submenu of that text.
ScopedMenuAnswer::Answer Pick(const std::string& submenu, const std::string& preset)
{
    return [submenu, preset](const std::vector<MenuEntry>& entries, const juce::PopupMenu::Options&)
    {
        const MenuEntry* holder = FindEntry(entries, submenu);
        const MenuEntry* item = holder != nullptr ? FindEntry(holder->mSubMenu, preset) : nullptr;
        EXPECT_NE(item, nullptr) << submenu << "/" << preset;
        return item != nullptr ? item->mId : 0;
    };
}

// An item height beyond int is held to the pixels with a line naming it; one
// that is not finite is refused by name.
struct ItemHeightCase
{
    const char* mText;
    bool mFinite;
    // The held value, or the refusal's start.
    std::string mResult;
};

class ToolbarItemHeight : public BrowserToolbarMenuTest, public ::testing::WithParamInterface<ItemHeightCase>
{
};

TEST_P(ToolbarItemHeight, BeyondIntIsHeldByNameAndNotFiniteRefused)
{
    const ItemHeightCase& entry = GetParam();
    const bool built = Build(ToolbarDescription("browser_toolbar_preset", "", entry.mText));
    if (!entry.mFinite)
    {
        EXPECT_FALSE(built);
        EXPECT_EQ(ErrorMessage(), entry.mResult + " for attribute popup-item-height in node browser_toolbar_preset");
        return;
    }
    EXPECT_TRUE(built) << ErrorMessage();
    EXPECT_EQ(mLog->Matching({"| description", "| warning",
                              "of attribute popup-item-height in node browser_toolbar_preset held to " + entry.mResult})
                  .size(),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Texts, ToolbarItemHeight,
                         ::testing::Values(ItemHeightCase{"100000000000", true, "1048576"},
                                           ItemHeightCase{"0-100000000000", true, "-1048576"},
                                           ItemHeightCase{"0/0", false, "Value nan not finite"},
                                           ItemHeightCase{"1/0", false, "Value inf not finite"}));

TEST_F(BrowserToolbarMenuTest, TheTypeMenuIsThePresetMenuOfTypesAtTheTypeButton)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    bool onWhileShown = false;
    const ScopedMenuAnswer::Shown shown =
        Click(*toolbar, "Toolbar_Preset_Type",
              [this, &onWhileShown](const std::vector<MenuEntry>&, const juce::PopupMenu::Options&)
              {
                  onWhileShown = TypeButton().GetToggleState();
                  return 0;
              });
    EXPECT_EQ(Texts(shown.mEntries),
              (std::vector<std::string>{"FILTER", "ALL TYPES", "|", "Bass", "Kid's Pad", "Lead"}));
    const MenuEntry* lead = FindEntry(shown.mEntries, "Lead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(Texts(lead->mSubMenu), (std::vector<std::string>{"Duo", "Warm Lead"}));
    EXPECT_EQ(shown.mTarget, &TypeButton());
    // 10 pixels of a 20-pixel toolbar, at its height.
    EXPECT_EQ(shown.mStandardItemHeight, 10);
    EXPECT_TRUE(onWhileShown);
    EXPECT_FALSE(TypeButton().GetToggleState());
    // Dismissed: nothing filtered, nothing to load.
    EXPECT_EQ(TypeButton().GetText(), "ALL TYPES");
    EXPECT_FALSE(toolbar->isTimerRunning());
}

struct TypeChoiceCase
{
    const char* mSubmenu;
    const char* mPreset;
    // What the button and the types list show afterwards.
    const char* mButtonText;
    std::vector<std::string> mActiveTypes;
    std::vector<std::string> mResults;
};

class TypeMenuChoice : public BrowserToolbarMenuTest, public ::testing::WithParamInterface<TypeChoiceCase>
{
};

// The types list starts with "Lead" active. A "FILTER" item keeps the
// filters, an "ALL TYPES" item clears them, an item of one type makes that
// type the only filter; the chosen preset becomes current and loads after
// the reload delay.
TEST_P(TypeMenuChoice, FiltersAndLoadsTheChosenPreset)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    TypesList().SetActiveNames({"Lead"});
    Panel().Refresh(true);
    CallSlot<void()>(*toolbar, "ResultListChanged");
    ASSERT_EQ(TypeButton().GetText(), "Lead");
    ASSERT_EQ(ResultNames(), (std::vector<std::string>{"Duo", "Warm Lead"}));

    Click(*toolbar, "Toolbar_Preset_Type", Pick(GetParam().mSubmenu, GetParam().mPreset));
    EXPECT_EQ(TypeButton().GetText(), GetParam().mButtonText);
    EXPECT_EQ(TypesList().GetActiveNames(), GetParam().mActiveTypes);
    EXPECT_EQ(ResultNames(), GetParam().mResults);
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, StoredPath(GetParam().mPreset));
    EXPECT_TRUE(mPresetManager.mLoads.empty());
    EXPECT_EQ(toolbar->getTimerInterval(), BrowserToolbarPreset::kReloadDelayMs);
    FireTimer(*toolbar);
    EXPECT_EQ(mPresetManager.mLoads, std::vector<std::string>{std::string(GetParam().mPreset) + " @0"});
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TypeMenuChoice,
    ::testing::Values(TypeChoiceCase{"FILTER", "Duo", "Lead", {"Lead"}, {"Duo", "Warm Lead"}},
                      TypeChoiceCase{
                          "ALL TYPES", "Deep Bass", "ALL TYPES", {}, {"Deep Bass", "Duo", "Joe's Pad", "Warm Lead"}},
                      TypeChoiceCase{"Bass", "Deep Bass", "Bass", {"Bass"}, {"Deep Bass"}},
                      TypeChoiceCase{"Kid's Pad", "Joe's Pad", "Kid's Pad", {"Kid's Pad"}, {"Joe's Pad"}}));

struct IconCase
{
    const char* mItem;
    int mBitmap;
};

class SettingsMenuIcon : public BrowserToolbarMenuTest, public ::testing::WithParamInterface<IconCase>
{
};

// Each item of the shown settings menu carries its built-in bitmap.
TEST_P(SettingsMenuIcon, IsTheItemsBuiltInBitmap)
{
    WriteIcons();
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->HasAllMenuIcons());
    CallSlot<void(int)>(*toolbar, "SetAudioSettingsEnabled", 1);
    const ScopedMenuAnswer::Shown shown = Click(
        *toolbar, "Toolbar_Settings_Button",
        ScopedMenuAnswer::Answer([](const std::vector<MenuEntry>&, const juce::PopupMenu::Options&) { return 0; }));
    const MenuEntry* item = FindEntry(shown.mEntries, GetParam().mItem);
    ASSERT_NE(item, nullptr) << DescribeMenu(shown.mEntries);
    EXPECT_EQ(IconColour(*item), ColourOfBitmap(GetParam().mBitmap));
}

INSTANTIATE_TEST_SUITE_P(Items, SettingsMenuIcon,
                         ::testing::Values(IconCase{"Save", 6}, IconCase{"Save As...", 7}, IconCase{"Import...", 3},
                                           IconCase{"Export Preset...", 4}, IconCase{"Export Bank", 8},
                                           IconCase{"Resize Window", 8}, IconCase{"Audio Settings", 9},
                                           IconCase{"About", 5}));

// Without the bitmaps' files the items have no icons; the menu is whole.
TEST_F(BrowserToolbarMenuTest, WithoutTheBitmapsTheItemsHaveNoIcons)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->HasAllMenuIcons());
    const std::vector<MenuEntry> entries = ReadMenu(toolbar->BuildSettingsMenu());
    EXPECT_EQ(Texts(entries), (std::vector<std::string>{"Save", "Save As...", "Import...", "Export Preset...",
                                                        "Export Bank", "Resize Window", "About"}));
    for (const MenuEntry& entry : entries)
        EXPECT_EQ(entry.mIcon, nullptr) << entry.mText;
    const std::vector<std::string> errors = Messages("gui", "error");
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& line) {
                               return line.find("drawable image was not found : bitmap/predefined/Save.svg") !=
                                      std::string::npos;
                           }),
              errors.end());
}

struct StudioCase
{
    std::int32_t mInstrument;
    // The built-in bitmap whose file is missing; -1 for none.
    int mMissingBitmap;
    bool mStudioView;
};

class StudioLayout : public BrowserToolbarMenuTest, public ::testing::WithParamInterface<StudioCase>
{
};

// Only a toolbar of instrument 1 with all seven icons takes the studio
// view's layout: type, previous and next move left by the preset button's
// offset, the preset button is disabled, the library button names the view.
TEST_P(StudioLayout, NeedsInstrumentOneAndEveryIcon)
{
    WriteIcons(GetParam().mMissingBitmap);
    mRunningInstrument = GetParam().mInstrument;
    BrowserToolbarPreset* toolbar =
        BuildToolbar(kInstrumentToolbar, R"(<button title="Toolbar_Preset_Lib" x="140" y="0" w="20" h="20"/>)");
    ASSERT_NE(toolbar, nullptr);
    const int shift = GetParam().mStudioView ? 20 : 0;
    EXPECT_EQ(TypeButton().getX(), 0 - shift);
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Previous")->getX(), 100 - shift);
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Next")->getX(), 120 - shift);
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Preset")->isEnabled(), !GetParam().mStudioView);
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Lib")->GetText(), GetParam().mStudioView ? "Studio View" : "");
}

INSTANTIATE_TEST_SUITE_P(Conditions, StudioLayout,
                         ::testing::Values(StudioCase{1, -1, true}, StudioCase{1, 9, false}, StudioCase{1, 3, false},
                                           StudioCase{0, -1, false}, StudioCase{7, -1, false}));
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Next and previous through the real panel: the list's selection, the
// footer and the preset the toolbar names and loads follow each step.
class ToolbarSteps : public BrowserToolbarMenuTest
{
protected:
    PresetBrowserResultList& List() const { return *Built<PresetBrowserResultList>("PRL Body"); }
    std::string Footer() const { return Built<PresetBrowserResultListFooter>("PRL Footer")->GetText(); }
    std::string PresetButtonText() const { return Built<Button>("Toolbar_Preset_Preset")->GetText(); }

    std::int32_t RowOf(const std::string& name) const
    {
        const std::vector<PresetResult>& results = Controller().GetResults();
        for (std::size_t row = 0; row < results.size(); ++row)
            if (results[row].mPreset.mName == name)
                return static_cast<std::int32_t>(row);
        return -1;
    }

    PresetBrowserController& Controller() const { return GetPresetBrowserController(mPresetManager); }

    // The stored preset of that name, read from its file.
    PresetData Stored(const std::string& name) const
    {
        PresetData data;
        EXPECT_TRUE(LoadPresetFromFile(StoredPath(name), data, false)) << name;
        return data;
    }
};

struct StepCase
{
    const char* mName;
    // "Lead": only that type is active; "playlist": the playlist of Warm
    // Lead, Deep Bass and Joe's Pad on its first three places.
    const char* mShown;
    const char* mCurrent;
    bool mNext;
    // The preset stepped to; empty when there is no step.
    const char* mReached;
    const char* mFooter;
};

class ToolbarStep : public ToolbarSteps, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(ToolbarStep, SelectsTheRowShowsTheCountAndLoadsTheReachedPreset)
{
    const StepCase& step = GetParam();
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    if (std::string(step.mShown) == "Lead")
    {
        TypesList().SetActiveNames({"Lead"});
        Panel().Refresh(true);
    }
    else if (std::string(step.mShown) == "playlist")
    {
        Controller().AddOrRenamePlaylist("Live", 0, false);
        std::int32_t place = 0;
        for (const char* name : {"Warm Lead", "Deep Bass", "Joe's Pad"})
            Controller().SetPlaylistEntry(StoredPath(name), 0, place++);
        Controller().SelectPlaylist(0);
    }
    Panel().SelectResult(RowOf(step.mCurrent));
    const std::int32_t before = RowOf(step.mCurrent);
    int shown = 0;
    const auto display = ConnectSignal<void(const std::string&, int)>(Panel(), "NewPresetToDisplay",
                                                                      [&](const std::string&, int) { ++shown; });
    CallSlot<void(double)>(*toolbar, step.mNext ? "GetNext" : "GetPrevious", 1.0);
    const std::string reached = step.mReached;
    const std::int32_t row = reached.empty() ? before : RowOf(reached);
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{row});
    EXPECT_EQ(Footer(), step.mFooter);
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPreset.mName, reached.empty() ? step.mCurrent : step.mReached);
    EXPECT_EQ(shown, reached.empty() ? 0 : 1);
    EXPECT_EQ(toolbar->isTimerRunning(), !reached.empty());
    if (reached.empty())
        return;
    EXPECT_EQ(PresetButtonText(), reached);
    FireTimer(*toolbar);
    EXPECT_EQ(mPresetManager.mLoads, std::vector<std::string>{reached + " @0"});
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{row});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ToolbarStep,
    ::testing::Values(StepCase{"NextFromTheFirst", "all", "Deep Bass", true, "Duo", "1 of 4 Selected"},
                      StepCase{"PreviousFromTheSecond", "all", "Duo", false, "Deep Bass", "1 of 4 Selected"},
                      StepCase{"NextFromTheLast", "all", "Warm Lead", true, "", "1 of 4 Selected"},
                      StepCase{"PreviousFromTheFirst", "all", "Deep Bass", false, "", "1 of 4 Selected"},
                      StepCase{"NextInsideATypeFilter", "Lead", "Duo", true, "Warm Lead", "1 of 2 Selected"},
                      StepCase{"NextFromTheLastOfATypeFilter", "Lead", "Warm Lead", true, "", "1 of 2 Selected"},
                      StepCase{"NextInAPlaylist", "playlist", "Warm Lead", true, "Deep Bass", "1 of 128 Selected"},
                      StepCase{"PreviousInAPlaylist", "playlist", "Joe's Pad", false, "Deep Bass",
                               "1 of 128 Selected"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.mName); });

// A load made elsewhere: the panel selects its row, the toolbar names it and
// announces it, and the toolbar loads the preset it held before again.
TEST_F(ToolbarSteps, ALoadMadeElsewhereIsShownAndDoesNotBlockTheOneBefore)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // The main toolbar serves slot 0; the built one serves another.
    BrowserToolbarPreset main("main", &mPresetManager, "", 0);
    main.InitAfterAllGUILoaded(&mRoot);
    int announced = 0;
    const auto load = ConnectSignal<void()>(main, "LoadPreset", [&] { ++announced; });

    CallSlot<void(const std::string&, int)>(main, "NewPresetToLoad", StoredPath("Deep Bass"), 0);
    EXPECT_EQ(mPresetManager.mLoads, std::vector<std::string>{"Deep Bass @0"});
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{RowOf("Deep Bass")});
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, StoredPath("Deep Bass"));
    EXPECT_EQ(announced, 1);

    ASSERT_TRUE(mPresetManager.LoadPreset(Stored("Joe's Pad"), 0));
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{RowOf("Joe's Pad")});
    EXPECT_EQ(Footer(), "1 of 4 Selected");
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, StoredPath("Joe's Pad"));
    EXPECT_EQ(PresetButtonText(), "Joe's Pad");
    EXPECT_EQ(announced, 2);

    // Deep Bass is no longer the loaded preset: it loads again.
    CallSlot<void(const std::string&, int)>(main, "NewPresetToLoad", StoredPath("Deep Bass"), 0);
    EXPECT_EQ(mPresetManager.mLoads, (std::vector<std::string>{"Deep Bass @0", "Joe's Pad @0", "Deep Bass @0"}));
    EXPECT_EQ(List().GetSelection(), std::vector<std::int32_t>{RowOf("Deep Bass")});
    EXPECT_TRUE(Messages("preset", "warning").empty());
}

// A renamed slot or preset shows on the preset button.
TEST_F(ToolbarSteps, AChangedSlotNamesThePresetButton)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(mPresetManager.LoadPreset(Stored("Warm Lead"), 0));
    PresetDataId renamed = Stored("Warm Lead").mId;
    renamed.mName = "Other";
    toolbar->OnSlotChanged(renamed, false);
    EXPECT_EQ(PresetButtonText(), "Other");
    toolbar->OnSlotChanged(renamed, true);
    EXPECT_EQ(PresetButtonText(), "Warm Lead");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
