// The preset loader element: its mode, the signals around a click on it,
// the overlay while disabled and its label.
#include "PresetMenuTest.h"

#include "MouseEvents.h"

#include "PresetBrowser/Loaders/PresetLoaderComponent.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

// A loader "loader" whose signals are journalled, with the menu it shows.
class PresetLoaderTest : public PresetMenuTest
{
protected:
    // Builds the element from its description with the given attributes added. May return null
    // after a failed build, so callers assert on the result before using it.
    PresetLoaderComponent* BuildLoader(const std::string& attributes = "")
    {
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(
            Build(Description(R"(<presetloader title="loader" x="0" y="0" w="80" h="20" )" + attributes + "/>")))
            << ErrorMessage();
        PresetLoaderComponent* loader = Built<PresetLoaderComponent>("loader");
        if (loader != nullptr)
        {
            // Both signals write into one journal, together with "menu" from Answer, so a single
            // comparison checks what was sent and in which order.
            mOpenPopup = ConnectSignal<void(const std::string&)>(*loader, "PresetLoader_OpenPopup",
                                                                 [this](const std::string& name)
                                                                 { mSignals.push_back("open " + name); });
            mChanged = ConnectSignal<void(const std::string&)>(*loader, "ComponentChanged",
                                                               [this](const std::string& name)
                                                               { mSignals.push_back("changed " + name); });
        }
        return loader;
    }

    // Answers the menu with the id, journalled between the signals.
    ScopedMenuAnswer Answer(int id)
    {
        // The answer holds only while the returned object lives, so a test keeps it in a local
        // variable across the click.
        return ScopedMenuAnswer(ScopedMenuAnswer::Answer(
            [this, id](const std::vector<MenuEntry>&, const juce::PopupMenu::Options&)
            {
                mSignals.push_back("menu");
                return id;
            }));
    }

    // Declared before the connections, which are therefore cut before the journal they write to is
    // destroyed.
    std::vector<std::string> mSignals;
    boost::signals2::scoped_connection mOpenPopup;
    boost::signals2::scoped_connection mChanged;
};

// The attribute text put into the element and the mode number its menu should then report.
struct ModeCase
{
    const char* mAttributes;
    std::int32_t mMode;
};

class PresetLoaderModes : public PresetLoaderTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(PresetLoaderModes, ReadTheModeAttribute)
{
    PresetLoaderComponent* loader = BuildLoader(GetParam().mAttributes);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetPopupMenu().GetMode(), GetParam().mMode);
    // The filter submenu is on whatever the mode.
    EXPECT_TRUE(loader->GetPopupMenu().HasFilterSubmenu());
}

// The match is exact and case-sensitive: "single" gives 0 and "multi" gives 1, while "Single", an
// empty value and a missing attribute all end up as 2, the same as "all".
INSTANTIATE_TEST_SUITE_P(Attributes, PresetLoaderModes,
                         ::testing::Values(ModeCase{R"(mode="single")", 0}, ModeCase{R"(mode="multi")", 1},
                                           ModeCase{R"(mode="all")", 2}, ModeCase{R"(mode="Single")", 2},
                                           ModeCase{R"(mode="")", 2}, ModeCase{"", 2}));

// The single mode's menu lists no multi; the choice is shown and announced
// after the menu, the opening before it.
TEST_F(PresetLoaderTest, AChoiceIsShownAndAnnounced)
{
    PresetLoaderComponent* loader = BuildLoader(R"(mode="single")");
    ASSERT_NE(loader, nullptr);
    // Item 3 of this menu is "Soft Bass", as the checks after the click show.
    ScopedMenuAnswer answer = Answer(3);
    loader->mouseDown(MouseAt(*loader, 5, 5));
    EXPECT_EQ(mSignals, (std::vector<std::string>{"open loader", "menu", "changed loader"}));
    EXPECT_EQ(loader->GetText(), "Soft Bass");
    // Compared by identity, because a preset indexed afresh may differ in other fields, such as
    // its save time.
    EXPECT_EQ(Identity(loader->GetPopupMenu().GetSelectedPresetDataId()), Identity(Stored("Soft Bass")));
    ASSERT_EQ(answer.mShown.size(), 1u);
    // "Duo" is the only multi among the indexed presets, so its absence shows that the mode
    // filters the menu.
    EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries).find("Duo"), std::string::npos);

    // A modified preset gets a "*" after its name once the label is updated: "Soft Bass" becomes
    // "Soft Bass*".
    mPresetManager.SetModified(true);
    loader->UpdateLabel();
    EXPECT_EQ(loader->GetText(), "Soft Bass*");
}

// A menu answer that picks no preset, and how many error lines it leaves in the log.
struct IgnoredCase
{
    int mAnswer;
    std::size_t mErrorLines;
};

class PresetLoaderIgnored : public PresetLoaderTest, public ::testing::WithParamInterface<IgnoredCase>
{
};

// A dismissed menu or a number beyond the items leaves the text and the
// preset and sends nothing after the menu.
TEST_P(PresetLoaderIgnored, KeepTheShownPreset)
{
    PresetLoaderComponent* loader = BuildLoader();
    ASSERT_NE(loader, nullptr);
    // Set without emitting, so the journal starts with the click. Having a preset shown also lets
    // the test notice a text that is wrongly cleared.
    loader->SetPresetId(Stored("Warm Lead"), false);
    ScopedMenuAnswer answer = Answer(GetParam().mAnswer);
    loader->mouseDown(MouseAt(*loader, 5, 5));
    EXPECT_EQ(mSignals, (std::vector<std::string>{"open loader", "menu"}));
    EXPECT_EQ(loader->GetText(), "Warm Lead");
    EXPECT_EQ(Identity(loader->GetPopupMenu().GetSelectedPresetDataId()), Identity(Stored("Warm Lead")));
    EXPECT_EQ(Logged("error", "could not find the preset from index ").size(), GetParam().mErrorLines);
}

// JUCE returns 0 for a dismissed menu, which is normal and not logged; 500 lies beyond the items
// and is logged once.
INSTANTIATE_TEST_SUITE_P(Answers, PresetLoaderIgnored, ::testing::Values(IgnoredCase{0, 0}, IgnoredCase{500, 1}));

// Disabled, the loader lies under the disable colour and ignores clicks;
// enabled again, the overlay is transparent.
TEST_F(PresetLoaderTest, ADisabledLoaderIgnoresClicks)
{
    PresetLoaderComponent* loader = BuildLoader();
    ASSERT_NE(loader, nullptr);
    // An answer that would pick a preset is ready, so the empty journal and text come from the
    // disabled state and not from a dismissed menu.
    ScopedMenuAnswer answer = Answer(1);
    loader->setEnabled(false);
    // The colour is written as alpha, red, green, blue: alpha 0xd4 is 212 of 255, a grey that
    // still lets the loader show through.
    EXPECT_EQ(loader->GetForegroundColour(), juce::Colour(0xd4555555));
    ClickAt(*loader, 5, 5);
    EXPECT_TRUE(mSignals.empty());
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_EQ(loader->GetText(), "");

    loader->setEnabled(true);
    // Alpha 0 makes the overlay invisible, whatever its white colour parts say.
    EXPECT_EQ(loader->GetForegroundColour(), juce::Colour(0x00ffffff));
    loader->mouseDown(MouseAt(*loader, 5, 5));
    // The same answer now goes through, so enabling restores the whole sequence.
    EXPECT_EQ(mSignals, (std::vector<std::string>{"open loader", "menu", "changed loader"}));
}

// SetPresetId announces only when asked to.
TEST_F(PresetLoaderTest, SetPresetIdSignalsOnlyWithEmit)
{
    PresetLoaderComponent* loader = BuildLoader();
    ASSERT_NE(loader, nullptr);
    loader->SetPresetId(Stored("Deep Bass"), false);
    EXPECT_TRUE(mSignals.empty());
    // The text changes with or without the signal; only the announcement depends on the flag.
    EXPECT_EQ(loader->GetText(), "Deep Bass");
    loader->SetPresetId(Stored("Joe's Pad"), true);
    EXPECT_EQ(mSignals, (std::vector<std::string>{"changed loader"}));
    EXPECT_EQ(loader->GetText(), "Joe's Pad");
    EXPECT_EQ(Identity(loader->GetPopupMenu().GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
}

// Without a browser controller a click is logged and shows nothing.
TEST_F(PresetLoaderTest, AClickWithoutBrowserControllerIsLogged)
{
    PresetLoaderComponent* loader = BuildLoader();
    ASSERT_NE(loader, nullptr);
    loader->SetPresetId(Stored("Deep Bass"), false);
    // Has to come after Stored, which reads the preset lists from this controller.
    mPresetManager.DeletePresetBrowserController();
    ScopedMenuAnswer answer = Answer(1);
    loader->mouseDown(MouseAt(*loader, 5, 5));
    EXPECT_TRUE(answer.mShown.empty());
    // The opening is announced before the menu is attempted, so listeners hear of it even though
    // no menu follows.
    EXPECT_EQ(mSignals, (std::vector<std::string>{"open loader"}));
    // The second "loader" is the element's own name, which tells several loaders apart in the log.
    EXPECT_EQ(Logged("error", "preset loader loader cannot show its menu: The preset Browser Controller hasn't been "
                              "created yet")
                  .size(),
              1u);
    EXPECT_EQ(loader->GetText(), "Deep Bass");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
