// The search field: its element, the delay after the last key, the
// characters it takes from the keyboard and the texts set by the program.
#include "BrowserComponentTest.h"
#include "ManualClock.h"
#include "Timers.h"

#include "DeclarativeUI/Signals/Slots.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "TestSupport/ShellCommand.h"

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A bar built from "<smartsearchbar title=\"searchbar\" ..." + attributes + "/>".
class SearchBarTest : public BrowserComponentTest
{
protected:
    // Returns null when the element was not built, so callers assert on the pointer before they
    // use it. The counter is connected after the build, which means that announcements made during
    // construction are not counted.
    SmartSearchBar* BuildBar(const std::string& attributes = "", const std::string& otherSections = "")
    {
        // The extra attributes land inside the element after the fixed ones, so they need no
        // leading blank. A failed build is recorded with the builder's message and the test goes
        // on to the lookup.
        EXPECT_TRUE(Build(DeclarativeUI::Testing::Description(
            R"(<smartsearchbar title="searchbar" x="0" y="0" w="200" h="20" )" + attributes + "/>", otherSections)))
            << ErrorMessage();
        SmartSearchBar* bar = Built<SmartSearchBar>("searchbar");
        if (bar != nullptr)
            mSearches = ConnectSignal<void()>(*bar, "SearchChanged", [this] { ++mSearchCount; });
        return bar;
    }

    // One key as the window's peer hands it on: first to the key listeners,
    // then to the editor, whose text change reaches the box later.
    static void TypeKey(SmartSearchBar& bar, juce::juce_wchar character)
    {
        // The key carries the character twice, as key code and as text character, with no
        // modifiers.
        const juce::KeyPress key(static_cast<int>(character), juce::ModifierKeys(), character);
        juce::TextEditor& editor = bar.GetEditor();
        // The bar must answer false even for a character it refuses, because a listener that
        // answers true would consume the key. Refusal therefore shows in the text and not in this
        // result.
        EXPECT_FALSE(bar.keyPressed(key, &editor));
        editor.insertTextAtCaret(juce::String::charToString(character));
        // JUCE delivers a text editor's change notice through the message loop. None runs inside
        // this helper, so the notice is passed on by hand.
        bar.textEditorTextChanged(editor);
    }
    static void Type(SmartSearchBar& bar, const std::string& text)
    {
        // Iterating a juce::String yields code points, not bytes: "caf\xc3\xa9" is typed as four
        // keys although it has five bytes.
        for (const juce::juce_wchar character : juce::String::fromUTF8(text.c_str()))
            TypeKey(bar, character);
    }

    int mSearchCount = 0;
    // The slot captures the fixture. As a member of this class the connection is cut before the
    // members of the base fixture are destroyed.
    boost::signals2::scoped_connection mSearches;
};

// mOtherSections is markup placed beside the bar's element, and mDelay is the expected delay in
// milliseconds.
struct DelayCase
{
    const char* mAttributes;
    const char* mOtherSections;
    int mDelay;
};

class SearchBarDelay : public SearchBarTest, public ::testing::WithParamInterface<DelayCase>
{
};

// Each case is checked for editability as well, so the one with editable="0" shows that the
// attribute does not switch typing off.
TEST_P(SearchBarDelay, IsReadOnTheElementAndTheBarIsAlwaysEditable)
{
    SmartSearchBar* bar = BuildBar(GetParam().mAttributes, GetParam().mOtherSections);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRefreshDelay(), GetParam().mDelay);
    EXPECT_TRUE(bar->IsEditable());
}

// A missing delay gives 250, while one that is present but not a number ("soon") gives 0 and not
// the default.
INSTANTIATE_TEST_SUITE_P(
    Elements, SearchBarDelay,
    ::testing::Values(DelayCase{"", "", 250}, DelayCase{R"(refresh-delay="400")", "", 400},
                      DelayCase{R"(refresh-delay="400" editable="0")", "", 400},
                      DelayCase{R"(refresh-delay="soon")", "", 0},
                      // A style's delay is not the bar's.
                      DelayCase{R"(predefined-style="bar")",
                                R"(<predefined-styles><predefined-style title="bar" refresh-delay="400"/>)"
                                R"(</predefined-styles>)",
                                250}));

TEST_F(SearchBarTest, WithoutAControllerTheBarIsNotBuilt)
{
    // This builder is made from the MIDI object and the root alone and replaces the fixture's own,
    // so the bar finds no controller. The build must then fail with a message and leave no
    // component under the title.
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    EXPECT_FALSE(Build(DeclarativeUI::Testing::Description(R"(<smartsearchbar title="searchbar"/>)")));
    EXPECT_EQ(ErrorMessage(), "The preset Browser Controller hasn't been created yet");
    EXPECT_EQ(mBuilder->GetComponent("searchbar"), nullptr);
}

TEST_F(SearchBarTest, KeysAHundredMillisecondsApartSearchOnceTheDelayAfterTheLast)
{
    ManualClock clock(1000);
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    for (const char character : std::string("bas"))
    {
        TypeKey(*bar, static_cast<juce::juce_wchar>(character));
        EXPECT_TRUE(bar->isTimerRunning());
        // The keys come at 1000, 1100 and 1200, and each one sets the interval back to the full
        // 250. The search is therefore due at 1200 + 250 = 1450.
        EXPECT_EQ(bar->getTimerInterval(), 250);
        clock.Advance(100);
    }
    EXPECT_EQ(bar->GetText(), "bas");
    // Now 1300; the last key came at 1200. Ticks at the ends of the earlier
    // keys' delays (1250) and one millisecond early find the delay running.
    clock.Advance(149);
    // The tick comes at 1449, when 249 of the 250 milliseconds have passed. Instead of searching,
    // the bar sets its timer to the missing 1 millisecond.
    FireTimer(*bar);
    EXPECT_EQ(mSearchCount, 0);
    EXPECT_TRUE(bar->isTimerRunning());
    EXPECT_EQ(bar->getTimerInterval(), 1);
    clock.Advance(1);
    FireTimer(*bar);
    // At 1450 the delay is over: three keys lead to one search, and the timer stops itself.
    EXPECT_EQ(mSearchCount, 1);
    EXPECT_FALSE(bar->isTimerRunning());
    EXPECT_EQ(bar->GetText(), "bas");
}

TEST_F(SearchBarTest, ATickBeforeTheDelayEndsSearchesNothing)
{
    ManualClock clock(1000);
    SmartSearchBar* bar = BuildBar(R"(refresh-delay="100")");
    ASSERT_NE(bar, nullptr);
    TypeKey(*bar, 'a');
    clock.Advance(40);
    FireTimer(*bar);
    EXPECT_EQ(mSearchCount, 0);
    // The key came at 1000 and the tick at 1040, so 100 - 40 = 60 milliseconds remain. Restarting
    // with the full 100 would postpone the search beyond the delay.
    EXPECT_EQ(bar->getTimerInterval(), 60);
    clock.Advance(60);
    FireTimer(*bar);
    EXPECT_EQ(mSearchCount, 1);
    // Nothing further without a key.
    clock.Advance(1000);
    EXPECT_FALSE(bar->isTimerRunning());
}

// mShown is what is left of mTyped once refused characters and those beyond the length limit are
// gone.
struct TypedCase
{
    const char* mTyped;
    const char* mShown;
};

class SearchBarTyping : public SearchBarTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(SearchBarTyping, TakesAtMostTwentyOneCharactersOfTheNameSet)
{
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    Type(*bar, GetParam().mTyped);
    EXPECT_EQ(bar->GetText(), GetParam().mShown);
    // Typing itself announces nothing; the delay does.
    EXPECT_EQ(mSearchCount, 0);
}

// Refused characters do not count towards the limit. In the DROP TABLE case the semicolon vanishes
// and the 21st accepted character is the "t" of "Preset", which cuts off the rest. The underscore
// is kept and the percent sign is not, as "100%_done" shows. The alphabet stops at "u", its 21st
// letter, and the last case passes whole with 20 characters.
INSTANTIATE_TEST_SUITE_P(Keys, SearchBarTyping,
                         ::testing::Values(TypedCase{"bass", "bass"},
                                           TypedCase{"x'); DROP TABLE Preset_Id; --", "x') DROP TABLE Preset"},
                                           TypedCase{"' OR '1'='1", "' OR '1''1"}, TypedCase{"100%_done", "100_done"},
                                           TypedCase{"caf\xc3\xa9 \xe2\x82\xac", "caf "}, TypedCase{"a\"b<c>d", "abcd"},
                                           TypedCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstu"},
                                           TypedCase{"(Keys) [1] {2} & Co.", "(Keys) [1] {2} & Co."}));

// The texts that the program sets reach the search whole: the controller
// quotes them.
const char* const kHostileTexts[] = {
    "x'); DROP TABLE Preset_Id; --",       "' OR '1'='1", "50%", "a_b", "\"q\"", "caf\xc3\xa9",
    "abcdefghijklmnopqrstuvwxyz0123456789"};

TEST_F(SearchBarTest, SetTextValueShowsTheTextWholeAndSearchesAtOnce)
{
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> changed;
    // The returned connection has to be held for the whole test. It is declared after the vector
    // that its slot fills, so it is cut before the vector goes away.
    const auto connection = ConnectSignal<void(const std::string&)>(
        *bar, "TextChanged", [&](const std::string& text) { changed.push_back(text); });
    int expected = 0;
    for (const char* text : kHostileTexts)
    {
        bar->SetTextValue(text);
        EXPECT_EQ(bar->GetText(), text);
        EXPECT_EQ(bar->GetEnteredText(), text);
        // No timer is fired in this loop, so the count can rise only if SetTextValue announces the
        // search itself.
        EXPECT_EQ(mSearchCount, ++expected) << text;
    }
    EXPECT_EQ(changed, std::vector<std::string>(std::begin(kHostileTexts), std::end(kHostileTexts)));
    // The same text again announces nothing; through the base class it is the same call.
    TextBox& box = *bar;
    // The bar still holds the last text of the list, so this call is a real change and counts one.
    // The next call repeats the text and adds nothing.
    box.SetTextValue(kHostileTexts[0]);
    bar->SetTextValue(kHostileTexts[0]);
    EXPECT_EQ(mSearchCount, expected + 1);
    EXPECT_EQ(bar->GetText(), kHostileTexts[0]);
    bar->SetTextValue("");
    // Clearing the text is a change like any other, which makes two searches since the loop.
    EXPECT_EQ(mSearchCount, expected + 2);
}

// The names whose lower case holds the text's, as Python's sqlite3 finds them
// with the text bound as a parameter ("%" and "_" keep their LIKE meaning).
std::vector<std::string> BoundSearch(const std::string& databasePath, const std::string& text)
{
    // The path and the text reach the script as arguments and the text is bound to the
    // placeholder, so quotes in it cannot alter the statement. This gives an answer that does not
    // depend on the controller's own quoting.
    const std::string script =
        "import sqlite3, sys\n"
        "rows = sqlite3.connect(sys.argv[1]).execute(\"SELECT name FROM Preset_Id WHERE LOWER(name) LIKE "
        "LOWER('%' || ? || '%') ORDER BY name\", (sys.argv[2],)).fetchall()\n"
        "print('\\n'.join(r[0] for r in rows))\n";
    const Quindel::Testing::CommandResult result = Quindel::Testing::RunShellCommand(
        "python3 -c " + Quindel::Testing::ShellQuoted(script) + " " + Quindel::Testing::ShellQuoted(databasePath) +
        " " + Quindel::Testing::ShellQuoted(text));
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;
    std::vector<std::string> names;
    std::istringstream lines(result.mOutput);
    // With no match the script still prints one empty line, which must not become a name.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

TEST_F(SearchBarTest, TheBarsTextIsSearchedAsTheTextItself)
{
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    // The row counts are taken before the searches and compared at the end, to show that no text
    // changed a table.
    const std::string counts = TableCounts();
    std::vector<const char*> texts(std::begin(kHostileTexts), std::end(kHostileTexts));
    // "LEAD" tests that case is ignored. "_" and "%" alone act as wildcards, and "e_p" matches the
    // "eep" in "Deep Bass".
    texts.insert(texts.end(), {"'s", "LEAD", "_", "%", "e_p"});
    for (const char* text : texts)
    {
        bar->SetTextValue(text);
        std::string where;
        const PresetBrowserController::SearchConditions conditions =
            Controller().BuildSearchCondition(bar->GetText(), false, where, true);
        std::vector<std::string> found;
        // The condition is joined to WHERE and ORDER BY without blanks, so it must bring its own
        // separators, and it has to name its columns through the alias pi. Both queries sort by
        // name because the lists are compared element by element.
        Controller().GetPresetDatabase().GetDatabase().QueryList(
            "SELECT pi.name FROM Preset_Id pi WHERE" + conditions.mSearch + "ORDER BY pi.name", found);
        EXPECT_EQ(found, BoundSearch(mTree.DatabasePath(), text)) << text;
    }
    // The wildcards and quotes find what they should.
    EXPECT_EQ(BoundSearch(mTree.DatabasePath(), "'s"), std::vector<std::string>{"Joe's Pad"});
    EXPECT_EQ(BoundSearch(mTree.DatabasePath(), "e_p"), std::vector<std::string>{"Deep Bass"});
    EXPECT_EQ(TableCounts(), counts);
    EXPECT_EQ(CliLines("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(SearchBarTest, ReturnEntersTheTypedTextAndSearchesAtOnce)
{
    // The clock is not moved in this test, so a search that is counted cannot come from the delay
    // running out.
    ManualClock clock;
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    Type(*bar, "pad");
    // Typed text is shown but does not count as entered until return is pressed.
    EXPECT_EQ(bar->GetEnteredText(), "");
    bar->textEditorReturnKeyPressed(bar->GetEditor());
    EXPECT_EQ(bar->GetEnteredText(), "pad");
    EXPECT_EQ(mSearchCount, 1);
    // The slot of the text box announces a new text the same way.
    CallSlot<void(const std::string&)>(*bar, "SetTextBoxText", std::string("lead"));
    EXPECT_EQ(mSearchCount, 2);
}

TEST_F(SearchBarTest, ABarDestroyedWhileTheDelayRunsLeavesNoTimer)
{
    ManualClock clock;
    SmartSearchBar* bar = BuildBar();
    ASSERT_NE(bar, nullptr);
    TypeKey(*bar, 'a');
    ASSERT_TRUE(bar->isTimerRunning());
    // The builder and the root both let go of their components here, with the timer still running.
    // The pointer to the bar must not be used after this.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    EXPECT_EQ(mSearchCount, 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
