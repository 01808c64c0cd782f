// The type and pack combo box: its element and children, the names it
// fetches, the menu, the selection rules and the names typed into it.
#include "BrowserComponentTest.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"

#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/SqlText.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/TextBox.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Names = std::vector<std::string>;

// The attributes go inside the opening tag after the fixed geometry, so a case can pass none, one
// or several of them; the children are put in as they are. The width of 120 set here is the
// minimum width the menu test expects.
std::string ComboboxElement(const std::string& attributes, const std::string& children)
{
    return R"(<browsercombobox title="combo" x="0" y="0" w="120" h="20" )" + attributes + ">" + children +
           "</browsercombobox>";
}

// The two children fill the element's width of 120: 100 for the text box and 20 for the button
// beside it. The build error cases keep these titles but change the element type behind them.
constexpr const char* kChildren = R"(<textbox title="combo text" x="0" y="0" w="100" h="20"/>)"
                                  R"(<button title="combo button" x="100" y="0" w="20" h="20"/>)";

// Hears the double clicks of a component.
class DoubleClicks : public DeclarativeUI::ISmartComponentListener
{
public:
    // The combo box forwards its children's double clicks, so the component passed along with the
    // click is what matters here; single clicks are ignored.
    DoubleClicks() : ISmartComponentListener("double clicks") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override
    {
        // Kept in order of arrival, repeats included, so a click forwarded twice or from the wrong
        // component shows in the comparison.
        mFrom.push_back(component);
    }
    std::vector<DeclarativeUI::SmartComponent*> mFrom;
};

class ComboboxTest : public BrowserComponentTest
{
protected:
    // Yields null when the build failed or made no combo box titled "combo", so callers assert on
    // the result before using it. The build is checked with EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    BrowserCombobox* BuildCombobox(const std::string& itemType)
    {
        EXPECT_TRUE(
            Build(DeclarativeUI::Testing::Description(ComboboxElement("item-type=\"" + itemType + "\"", kChildren))))
            << ErrorMessage();
        return Built<BrowserCombobox>("combo");
    }

    // A click on the combo box's button, the menu answered with the id.
    static ScopedMenuAnswer::Shown ClickButton(BrowserCombobox& combobox, int answer)
    {
        // The answer has to be in place before the click, because the menu is opened and answered
        // inside the handler call below.
        ScopedMenuAnswer menu(answer);
        // The handler is called directly with the button as the clicked component, so no window or
        // real mouse event is needed.
        combobox.onSmartComponentClicked(combobox.GetButton(), MouseAt(*combobox.GetButton(), 5, 5));
        EXPECT_EQ(menu.mShown.size(), 1u);
        // Without a menu the expectation above has already failed; an empty record keeps the index
        // in range and lets the test go on.
        return menu.mShown.empty() ? ScopedMenuAnswer::Shown() : menu.mShown[0];
    }

    // Reduces a shown menu to its entry texts in menu order, so a comparison covers both the names
    // and their sequence.
    static Names Texts(const ScopedMenuAnswer::Shown& shown)
    {
        Names texts;
        for (const MenuEntry& entry : shown.mEntries)
            texts.push_back(entry.mText);
        return texts;
    }
};

struct ItemTypeCase
{
    // Spliced into the opening tag, so a case can name a style, set the type itself, or do both.
    const char* mAttributes;
    std::int32_t mItemType;
};

class ComboboxItemType : public ComboboxTest, public ::testing::WithParamInterface<ItemTypeCase>
{
};

// The second part of the description defines a style "packs" that carries an item type. A case
// that doesn't refer to it is unaffected, which lets one description serve them all.
TEST_P(ComboboxItemType, IsReadOnTheElementThenOnItsStyle)
{
    ASSERT_TRUE(Build(DeclarativeUI::Testing::Description(
        ComboboxElement(GetParam().mAttributes, kChildren),
        R"(<predefined-styles><predefined-style title="packs" item-type="Packs"/></predefined-styles>)")))
        << ErrorMessage();
    BrowserCombobox* combobox = Built<BrowserCombobox>("combo");
    ASSERT_NE(combobox, nullptr);
    EXPECT_EQ(combobox->GetItemType(), GetParam().mItemType);
    EXPECT_EQ(combobox->GetTextBox(), Built<TextBox>("combo text"));
    EXPECT_EQ(combobox->GetButton(), Built<Button>("combo button"));
    // The description gives the text box no attribute for editing, so this state has to come from
    // the combo box.
    EXPECT_TRUE(combobox->GetTextBox()->IsEditable());
}

// The match is case sensitive: "types" gives kNoItems, as does an empty value, and neither fails
// the build. In the last case both sources are present and the element's own "Types" wins over the
// style's "Packs".
INSTANTIATE_TEST_SUITE_P(Elements, ComboboxItemType,
                         ::testing::Values(ItemTypeCase{R"(item-type="Types")", BrowserCombobox::kTypes},
                                           ItemTypeCase{R"(item-type="Packs")", BrowserCombobox::kPacks},
                                           ItemTypeCase{R"(item-type="types")", BrowserCombobox::kNoItems},
                                           ItemTypeCase{R"(item-type="")", BrowserCombobox::kNoItems},
                                           ItemTypeCase{R"(predefined-style="packs")", BrowserCombobox::kPacks},
                                           ItemTypeCase{R"(predefined-style="packs" item-type="Types")",
                                                        BrowserCombobox::kTypes}));

struct BuildErrorCase
{
    const char* mAttributes;
    const char* mChildren;
    const char* mMessage;
};

class ComboboxBuildError : public ComboboxTest, public ::testing::WithParamInterface<BuildErrorCase>
{
};

// A failed build is not enough: the exact message is compared, so a case that fails for another
// reason is caught too.
TEST_P(ComboboxBuildError, FailsTheBuildNamingWhatIsMissing)
{
    EXPECT_FALSE(
        Build(DeclarativeUI::Testing::Description(ComboboxElement(GetParam().mAttributes, GetParam().mChildren))));
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
}

// A missing item-type is an error although an empty one is accepted. With no children at all the
// message names the text box, so that one is looked for before the button. A child with the right
// title but the wrong element type counts as missing: a button titled "combo text" still gives
// "TextBox is nullptr".
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ComboboxBuildError,
    ::testing::Values(
        BuildErrorCase{"", kChildren, "Attribute (item-type) required not defined"},
        BuildErrorCase{R"(item-type="Types")", "", "TextBox is nullptr"},
        BuildErrorCase{
            R"(item-type="Types")",
            R"(<button title="combo text" x="0" y="0" w="9" h="9"/><button title="combo button" x="0" y="0" w="9" h="9"/>)",
            "TextBox is nullptr"},
        BuildErrorCase{R"(item-type="Types")", R"(<textbox title="combo text" x="0" y="0" w="9" h="9"/>)",
                       "button is nullptr"},
        BuildErrorCase{
            R"(item-type="Types")",
            R"(<textbox title="combo text" x="0" y="0" w="9" h="9"/><textbox title="combo button" x="0" y="0" w="9" h="9"/>)",
            "button is nullptr"}));

TEST_F(ComboboxTest, WithoutAControllerTheComboboxIsNotBuilt)
{
    // The fixture's builder is replaced by one that isn't given the preset manager. The controller
    // still exists in the fixture, but this builder has no way to reach it.
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    EXPECT_FALSE(Build(DeclarativeUI::Testing::Description(ComboboxElement(R"(item-type="Types")", kChildren))));
    EXPECT_EQ(ErrorMessage(), "The preset Browser Controller hasn't been created yet");
}

TEST_F(ComboboxTest, TheButtonShowsTheTypesOfEveryPresetAndAChoiceShowsItsName)
{
    BrowserCombobox* combobox = BuildCombobox("Types");
    ASSERT_NE(combobox, nullptr);
    // "Warm Lead" and "Duo" share the type Lead, so four presets give three names, sorted and
    // without duplicates.
    const Names types{"Bass", "Kid's Pad", "Lead"};
    // Confirms the expected names against the database itself first, so a change to the fixture's
    // presets fails here rather than in the menu checks.
    EXPECT_EQ(CliLines("SELECT DISTINCT t.name FROM Types t JOIN Preset_Id pi ON pi.type = t.key_id ORDER BY t.name"),
              types);

    // Menu ids start at 1 because 0 stands for a dismissed menu. Answer 2 is therefore the entry
    // at index 1, "Kid's Pad".
    const ScopedMenuAnswer::Shown first = ClickButton(*combobox, 2);
    EXPECT_EQ(Texts(first), types);
    for (std::size_t i = 0; i < first.mEntries.size(); ++i)
    {
        EXPECT_EQ(first.mEntries[i].mId, static_cast<int>(i) + 1);
        EXPECT_FALSE(first.mEntries[i].mTicked);
    }
    EXPECT_EQ(first.mTarget, combobox);
    // The menu is at least as wide as the combo box, whose element has w="120".
    EXPECT_EQ(first.mMinimumWidth, 120);
    EXPECT_EQ(combobox->GetNames(), types);
    EXPECT_EQ(combobox->GetText(), "Kid's Pad");
    EXPECT_EQ(combobox->GetSelectedIndex(), 1);
    EXPECT_EQ(combobox->GetSelectedItem(), "Kid's Pad");

    // The next menu ticks the choice; dismissing it changes nothing.
    const ScopedMenuAnswer::Shown second = ClickButton(*combobox, 0);
    // An ASSERT, since the entries are indexed directly below.
    ASSERT_EQ(second.mEntries.size(), 3u);
    EXPECT_FALSE(second.mEntries[0].mTicked);
    EXPECT_TRUE(second.mEntries[1].mTicked);
    EXPECT_FALSE(second.mEntries[2].mTicked);
    EXPECT_EQ(combobox->GetSelectedIndex(), 1);
    EXPECT_EQ(combobox->GetText(), "Kid's Pad");
}

TEST_F(ComboboxTest, PacksAreTheUserPacksUnlessFactoryPresetsMayBeSaved)
{
    BrowserCombobox* combobox = BuildCombobox("Packs");
    ASSERT_NE(combobox, nullptr);
    // With the fixture's presets these are "Joe's Pads" and "Multis"; the factory pack "Basics"
    // appears in the second list alone.
    const Names userPacks = CliLines("SELECT name FROM Packs WHERE factory = 0");
    const Names allPacks = CliLines("SELECT name FROM Packs");
    // If both lists were equal, the checks below would pass whatever the combo box did with the
    // factory setting.
    ASSERT_NE(userPacks, allPacks);
    EXPECT_EQ(Texts(ClickButton(*combobox, 0)), userPacks);
    Controller().SetFactoryPresetsEditable(true);
    // The same combo box shows the longer list, so the names are fetched anew at the click and not
    // kept from the build.
    EXPECT_EQ(Texts(ClickButton(*combobox, 0)), allPacks);
    // Switched off again so that the full list below can't be explained by the setting.
    Controller().SetFactoryPresetsEditable(false);
    // Reloading after a name was added takes every pack.
    EXPECT_EQ(combobox->ReloadAllItems(), allPacks);
    EXPECT_EQ(combobox->GetNames(), allPacks);
}

TEST_F(ComboboxTest, AnUnknownItemTypeShowsAnEmptyMenu)
{
    // Lower case matches neither item type, and the element still builds, as the item type cases
    // show.
    BrowserCombobox* combobox = BuildCombobox("types");
    ASSERT_NE(combobox, nullptr);
    // The answer 1 names an entry that an empty menu doesn't have. It must leave the text empty
    // and the index at 0 instead of reading past the names.
    EXPECT_TRUE(ClickButton(*combobox, 1).mEntries.empty());
    EXPECT_TRUE(combobox->GetNames().empty());
    EXPECT_EQ(combobox->GetText(), "");
    EXPECT_EQ(combobox->GetSelectedIndex(), 0);
    EXPECT_TRUE(combobox->ReloadAllItems().empty());
}

TEST_F(ComboboxTest, TheSelectedIndexCountsOnlyWhileTheTextShowsItsName)
{
    BrowserCombobox* combobox = BuildCombobox("Types");
    ASSERT_NE(combobox, nullptr);
    // Nothing chosen yet.
    EXPECT_EQ(combobox->GetSelectedIndex(), 0);
    // Index 0 means both "nothing selected" and "the first name"; the empty item is what tells
    // them apart.
    EXPECT_EQ(combobox->GetSelectedItem(), "");
    // Answer 3 is index 2, "Lead".
    ClickButton(*combobox, 3);
    EXPECT_EQ(combobox->GetSelectedIndex(), 2);
    // Edited after the choice.
    combobox->GetTextBox()->SetTextValue("Leads");
    // "Leads" is not the selected name, so the index reads as 0 although the choice is still
    // remembered.
    EXPECT_EQ(combobox->GetSelectedIndex(), 0);
    EXPECT_EQ(combobox->GetSelectedItem(), "");
    combobox->GetTextBox()->SetTextValue("Lead");
    // Restoring the text brings index 2 back without a new choice, which proves that the edit hid
    // the selection and didn't clear it.
    EXPECT_EQ(combobox->GetSelectedIndex(), 2);

    // A text among the names selects it; another keeps the selection but shows the text.
    combobox->SetText("Bass");
    EXPECT_EQ(combobox->GetSelectedIndex(), 0);
    // Here index 0 is a real selection, so the item is checked as well.
    EXPECT_EQ(combobox->GetSelectedItem(), "Bass");
    combobox->SetText("Kid's Pad");
    EXPECT_EQ(combobox->GetSelectedIndex(), 1);
    combobox->SetText("Brass");
    EXPECT_EQ(combobox->GetText(), "Brass");
    // "Brass" is not among the names, so the index falls back to 0 while "Kid's Pad" stays
    // selected underneath.
    EXPECT_EQ(combobox->GetSelectedIndex(), 0);
    // The dismissed menu still ticks entry 1, which shows the kept selection from the other side.
    EXPECT_TRUE(ClickButton(*combobox, 0).mEntries[1].mTicked);
    combobox->GetTextBox()->SetTextValue("Kid's Pad");
    EXPECT_EQ(combobox->GetSelectedIndex(), 1);
}

TEST_F(ComboboxTest, TheChildrenFollowTheComboboxEnabledState)
{
    BrowserCombobox* combobox = BuildCombobox("Types");
    ASSERT_NE(combobox, nullptr);
    combobox->setEnabled(false);
    // Disabling reaches the children in different ways: the text box stops being editable and
    // enabled, while the button is hidden altogether.
    EXPECT_FALSE(combobox->GetTextBox()->IsEditable());
    EXPECT_FALSE(combobox->GetTextBox()->isEnabled());
    EXPECT_FALSE(combobox->GetButton()->isVisible());
    // Enabling has to undo all three changes, the button's visibility included.
    combobox->setEnabled(true);
    EXPECT_TRUE(combobox->GetTextBox()->IsEditable());
    EXPECT_TRUE(combobox->GetTextBox()->isEnabled());
    EXPECT_TRUE(combobox->GetButton()->isVisible());
}

TEST_F(ComboboxTest, DoubleClicksOfTheChildrenAreTheComboboxs)
{
    BrowserCombobox* combobox = BuildCombobox("Types");
    ASSERT_NE(combobox, nullptr);
    DoubleClicks listener;
    combobox->AddListener(&listener);
    TextBox* text = combobox->GetTextBox();
    // Sent straight to the child, as JUCE would do for a mouse over it; the listener is registered
    // on the combo box alone.
    text->mouseDoubleClick(MouseAt(*text, 3, 3));
    combobox->GetButton()->mouseDoubleClick(MouseAt(*combobox->GetButton(), 3, 3));
    // Both clicks arrive with the combo box as their source, so a listener doesn't need to know
    // the children.
    EXPECT_EQ(listener.mFrom, (std::vector<DeclarativeUI::SmartComponent*>{combobox, combobox}));
    // The listener is a local and the combo box outlives it, so it is taken off before it goes out
    // of scope.
    combobox->RemoveListener(&listener);
}

struct TypedNameCase
{
    // The raw UTF-8 input; the other field is what the text box keeps of it and what the table
    // must then hold.
    const char* mTyped;
    const char* mStored;
};

class ComboboxTypedName : public ComboboxTest, public ::testing::WithParamInterface<TypedNameCase>
{
};

TEST_P(ComboboxTypedName, ReachesTheDatabaseAsTheNameItself)
{
    BrowserCombobox* combobox = BuildCombobox("Packs");
    ASSERT_NE(combobox, nullptr);
    // Taken before anything is typed, as the baseline for the check that no other table changed.
    const std::string countsBefore = TableCounts();
    const std::size_t packsBefore = CliLines("SELECT name FROM Packs").size();
    // Inserting at the caret goes through the editor as typed text does, so its character filter
    // applies. The conversion from UTF-8 is explicit because one case has a letter outside ASCII.
    combobox->GetTextBox()->GetEditor().insertTextAtCaret(juce::String::fromUTF8(GetParam().mTyped));
    EXPECT_EQ(combobox->GetTypedText(), GetParam().mStored);
    Controller().AddNamedValue(*combobox, "Packs");

    // A quote inside an SQL literal has to be doubled: "Night's Keys" is looked up as 'Night''s
    // Keys'. Without that the check itself would be a broken query.
    const Names stored =
        CliLines("SELECT factory FROM Packs WHERE name = '" + EscapeSqlQuotes(GetParam().mStored) + "'");
    // The single line "0" says two things: exactly one row has the name, and it is a user pack.
    EXPECT_EQ(stored, Names{"0"});
    EXPECT_EQ(CliLines("SELECT name FROM Packs").size(), packsBefore + 1);
    EXPECT_EQ(CliLines("PRAGMA integrity_check"), Names{"ok"});
    const Names& names = combobox->GetNames();
    // Adding the value also refreshed the combo box's names, without a click on its button.
    EXPECT_NE(std::find(names.begin(), names.end(), GetParam().mStored), names.end());
    // Only the pack table grew.
    std::string expected = countsBefore;
    // The newline belongs to the searched text, so that "Packs 3" can't match the start of "Packs
    // 30". With three packs the line "Packs 3" becomes "Packs 4" and the rest of the text must
    // stay equal.
    const std::string packsLine = "Packs " + std::to_string(packsBefore) + "\n";
    expected.replace(expected.find(packsLine), packsLine.size(), "Packs " + std::to_string(packsBefore + 1) + "\n");
    EXPECT_EQ(TableCounts(), expected);
}

// The text box drops the semicolon, the equals sign, the percent sign and the accented letter, but
// keeps quotes, parentheses and hyphens. So "' OR '1'='1" loses just its equals sign, and the
// quotes left over must reach the table as plain characters.
INSTANTIATE_TEST_SUITE_P(Names, ComboboxTypedName,
                         ::testing::Values(TypedNameCase{"Night's Keys", "Night's Keys"},
                                           TypedNameCase{"x'); DROP TABLE Packs; --", "x') DROP TABLE Packs --"},
                                           TypedNameCase{"' OR '1'='1", "' OR '1''1"},
                                           TypedNameCase{"caf\xc3\xa9 100%", "caf 100"}));

TEST_F(ComboboxTest, ATypeTypedIntoItIsAddedOnce)
{
    BrowserCombobox* combobox = BuildCombobox("Types");
    ASSERT_NE(combobox, nullptr);
    // Two quotes in one name, so doubling just the first one would not be enough.
    combobox->GetTextBox()->GetEditor().insertTextAtCaret("Bo'b's Brass");
    Controller().AddNamedValue(*combobox, "Types");
    // The second call finds the name already there and must leave the count at 1.
    Controller().AddNamedValue(*combobox, "Types");
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Types WHERE name = 'Bo''b''s Brass'"), Names{"1"});
    // No preset has the type yet: the combo box still shows the typed name.
    EXPECT_EQ(combobox->GetText(), "Bo'b's Brass");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
