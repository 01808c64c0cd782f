// The browsable velocity editor: the profile list of ".vel" files, loading
// with its ticks and its refusals, saving in six decimals under a checked
// name, deleting in the profile folder only, and missing children.
#include "CurveTestSupport.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"

#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/curves/BrowsableVelocityEditor.h"
#include "widgets/curves/VelocityCurveEditor.h"

#include <algorithm>
#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
namespace fs = std::filesystem;
using Points = BasicCurveEditor::Points;
using Names = std::vector<std::string>;

// Each coordinate is a sum of a few halves, quarters and eighths, so writing it with six decimals
// and parsing it back gives the same float, and the tests can compare points with EXPECT_EQ. There
// are three points, as many as the pins that Make gives the editor.
const Points kSoft = {{0.0f, 0.25f}, {0.5f, 0.5f}, {1.0f, 0.75f}};
const Points kHard = {{0.0f, 0.5f}, {0.25f, 0.875f}, {1.0f, 1.0f}};

std::string PointElement(const std::string& attributes)
{
    return "<velocity-curve-point " + attributes + "/>";
}

// A profile file as the editor writes one, with the points' attributes as given.
std::string ProfileText(const std::vector<std::string>& points)
{
    // The save test compares a written file with this text byte for byte, so the header, the tabs
    // and the line ends are part of the expectation.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n";
    for (const std::string& point : points)
        text += "\t" + PointElement(point) + "\n";
    return text + "</rootnode>\n";
}

std::string ProfileText(const Points& points)
{
    // std::to_string always writes six decimals, so 0.5 becomes x="0.500000". The vector of
    // strings then selects the overload above.
    std::vector<std::string> attributes;
    for (const auto& [x, y] : points)
        attributes.push_back("x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"");
    return ProfileText(attributes);
}

// The names in the folder, sorted.
Names EntriesOf(const std::string& folder)
{
    // Subfolders are listed by name like files, but not entered. A directory iterator gives no
    // particular order, so only the sort makes the result comparable, and it throws when the
    // folder does not exist.
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The resources folder is "app/resources/" of the temporary folder, so the
// profiles live in "app/resources/vel_profiles".
class BrowsableVelocityEditorTest : public PinCurveEditorTest
{
protected:
    // Only the resources folder is made here, not vel_profiles inside it, so a test that writes no
    // profile starts without that folder. The save test relies on this.
    BrowsableVelocityEditorTest() { fs::create_directories(mWidgets.PathOf("app/resources")); }

    std::string ProfilePath(const std::string& file) const
    {
        return mWidgets.PathOf("app/resources/vel_profiles/" + file);
    }
    void WriteProfile(const std::string& file, const std::string& text) const
    {
        Quindel::Testing::WriteFile(ProfilePath(file), text);
    }
    void WriteSoftAndHard() const
    {
        WriteProfile("soft.vel", ProfileText(kSoft));
        WriteProfile("hard.vel", ProfileText(kHard));
    }

    // Builds the browser around the given children, or around a three-pin editor and a list button
    // when none are given. Profiles written before the call are on the list that it refreshes
    // last.
    BrowsableVelocityEditor& Make(const std::string& children = "")
    {
        const std::string inside = children.empty()
                                       ? Element("velocitycurveeditor", "vel Editor", "", VelocityParams() + Pins(3)) +
                                             R"(<button title="vel List Button" x="0" y="0" w="10" h="10"/>)"
                                       : children;
        EXPECT_TRUE(Build(R"(<browsablevelocityeditor title="vel" x="0" y="0" w="138" h="100">)" + inside +
                          "</browsablevelocityeditor>"))
            << ErrorMessage();
        // The build makes the description's folder the resources folder.
        CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mWidgets.PathOf("app/resources") + "/");
        // The refresh has to follow the new resources path, because the build had pointed the
        // resources at another folder.
        auto& browser = Get<BrowsableVelocityEditor>("vel");
        browser.RefreshProfileList();
        return browser;
    }
    VelocityCurveEditor& Editor() const { return Get<VelocityCurveEditor>("vel Editor"); }

    // Clicks the list button and answers the entry of that text (none: dismissed).
    ScopedMenuAnswer::Shown Choose(const std::string& text)
    {
        // The scripted answer stands in for the menu while this object lives, so it must exist
        // before the click. An entry is matched by its plain text, ticked or not; with no match
        // the callback returns 0, the result of a dismissed menu. Choose("") therefore just opens
        // the menu and reports what it showed.
        ScopedMenuAnswer menu(
            [text](const std::vector<MenuEntry>& entries, const juce::PopupMenu::Options&)
            {
                // Headers and separators are passed over because they cannot be chosen, even if
                // their text were the one asked for.
                for (const MenuEntry& entry : entries)
                    if (entry.mText == text && !entry.mHeader && !entry.mSeparator)
                        return entry.mId;
                return 0;
            });
        Button& button = Get<Button>("vel List Button");
        // The qualified name calls SmartComponent's own mouseUp directly, without virtual dispatch
        // to an override in Button.
        button.DeclarativeUI::SmartComponent::mouseUp(MouseAt(button, 5, 5));
        EXPECT_EQ(menu.mShown.size(), 1u);
        // A failed EXPECT does not end the function, so the empty case is handled here instead of
        // calling front() on an empty vector.
        return menu.mShown.empty() ? ScopedMenuAnswer::Shown{} : menu.mShown.front();
    }
    // The entries after the header, "*" marking a ticked one.
    static Names Entries(const ScopedMenuAnswer::Shown& shown)
    {
        // A ticked "soft" becomes "soft*", so a search for plain "soft" succeeds only when the
        // entry is there without its tick.
        Names texts;
        for (const MenuEntry& entry : shown.mEntries)
            if (!entry.mHeader && !entry.mSeparator)
                texts.push_back(entry.mText + (entry.mTicked ? "*" : ""));
        return texts;
    }
    // Saves under the name typed into the dialog, pressing OK once.
    std::string SaveAs(const std::string& name)
    {
        // The description is read after the click, since a refusal replaces the prompt there. An
        // accepted name leaves the prompt, so the returned text tells the two outcomes apart.
        std::string shownText;
        ScopedDialogAnswer dialog(
            [&](QuindelDialog& shown)
            {
                // The text goes in without a change notification, and the press is made by calling
                // buttonClicked, so no real mouse or keyboard event is needed.
                shown.GetEditor(0)->setText(juce::String(name), false);
                shown.buttonClicked(&shown.GetButton(OkCancelDialog::kOkButton));
                shownText = shown.GetDescription().getText().toStdString();
                return 0;
            });
        // The dialog opens inside this call, which is why its answer is set up first and shownText
        // is filled by the time Choose returns.
        Choose("Save As");
        return shownText;
    }
    std::vector<std::string> LinesWith(const std::string& text) const
    {
        return Quindel::Testing::LinesMatching(mWidgets.LogLines(), {text});
    }
};

TEST_F(BrowsableVelocityEditorTest, OnlyDotVelFilesAreProfiles)
{
    WriteSoftAndHard();
    // Three near misses follow: another extension, the extension in capitals, and a folder whose
    // name ends in ".vel". None of them may reach the list, so the name alone does not make a
    // profile.
    WriteProfile("notes.txt", "soft");
    WriteProfile("loud.VEL", ProfileText(kSoft));
    fs::create_directories(ProfilePath("folder.vel"));
    BrowsableVelocityEditor& browser = Make();
    Names names = browser.GetProfileNames();
    // Sorting keeps the test independent of the order in which the browser lists its profiles.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"hard", "soft"}));
    const ScopedMenuAnswer::Shown shown = Choose("");
    ASSERT_FALSE(shown.mEntries.empty());
    EXPECT_TRUE(shown.mEntries.front().mHeader);
    EXPECT_EQ(shown.mEntries.front().mText, "Velocity Curve Presets");
    EXPECT_EQ(shown.mTarget, &Get<Button>("vel List Button"));
    // No "Delete" before a profile was loaded.
    const Names entries = Entries(shown);
    // Two profiles and "Save As" make three. "Delete" would come last, so "Save As" at the back
    // also shows that it is absent.
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.back(), "Save As");
    EXPECT_EQ(browser.GetCurrentProfile(), "");
}

TEST_F(BrowsableVelocityEditorTest, ALoadedProfileIsTickedUntilTheCurveChanges)
{
    WriteSoftAndHard();
    BrowsableVelocityEditor& browser = Make();
    Choose("soft");
    EXPECT_EQ(Editor().GetPoints(), kSoft);
    EXPECT_EQ(browser.GetCurrentProfile(), "soft");
    EXPECT_FALSE(Editor().IsModified());
    // The menu is opened without choosing anything, so looking at the ticks does not itself change
    // the current profile.
    Names entries = Entries(Choose(""));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "soft*"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "hard"), entries.end());
    // With a profile loaded, "Delete" has joined the menu as its last entry.
    EXPECT_EQ(entries.back(), "Delete");

    XYParameterPin& pin = Get<XYParameterPin>("p1");
    // The pin is pressed at (5, 5) and pulled 15 pixels down, which changes the curve. The entry
    // "soft" must then lose its tick although it was the last profile loaded.
    DragThrough(pin, {5.0f, 5.0f}, {{5.0f, 20.0f}});
    entries = Entries(Choose(""));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "soft"), entries.end());

    // Loading the same profile again undoes the drag, so the tick returns.
    Choose("soft");
    entries = Entries(Choose(""));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "soft*"), entries.end());
}

TEST_F(BrowsableVelocityEditorTest, APointWithoutYLeavesEverythingAsItWas)
{
    WriteProfile("soft.vel", ProfileText(kSoft));
    // The first point is complete and only the second lacks its y. A loader that applied points
    // while reading would already have moved the first one when it met the fault.
    WriteProfile("broken.vel", ProfileText(std::vector<std::string>{R"(x="0" y="0")", R"(x="0.5")"}));
    BrowsableVelocityEditor& browser = Make();
    browser.LoadProfile("soft");
    // A successful load clears this flag, so setting it by hand makes a refused load recognisable:
    // the flag has to survive.
    Editor().SetModified(true);
    browser.LoadProfile("broken");
    EXPECT_EQ(Editor().GetPoints(), kSoft);
    EXPECT_EQ(browser.GetCurrentProfile(), "soft");
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(BrowsableVelocityEditorTest, AnXOfLettersIsLoggedAndEmptiesTheCurrentProfile)
{
    WriteProfile("soft.vel", ProfileText(kSoft));
    // Here the attribute is present but is no number, so the failure comes from the conversion and
    // not from the missing attribute check. The outcome differs too: the points stay, but no
    // profile is current afterwards.
    WriteProfile("letters.vel", ProfileText(std::vector<std::string>{R"(x="0" y="0")", R"(x="abc" y="0.5")"}));
    BrowsableVelocityEditor& browser = Make();
    browser.LoadProfile("soft");
    browser.LoadProfile("letters");
    // The log line carries the full path of the file and the text of the conversion's exception,
    // and it must appear exactly once.
    EXPECT_EQ(
        LinesWith("[XML] Error on parse midi config file " + ProfilePath("letters.vel") + " : invalid stof argument")
            .size(),
        1u);
    EXPECT_EQ(Editor().GetPoints(), kSoft);
    EXPECT_EQ(browser.GetCurrentProfile(), "");
}

TEST_F(BrowsableVelocityEditorTest, DamagedFilesAreLoggedAndChangeNoPoint)
{
    // A hundred thousand elements are opened and none is closed. A parser that went one call
    // deeper per level without a limit could run out of stack, so the test expects an ordinary
    // logged error.
    std::string nested;
    for (int depth = 0; depth < 100000; ++depth)
        nested += "<a>";
    // mLine is the log line up to the file's path; the path is appended where the lines are
    // counted.
    struct Case
    {
        const char* mName;
        std::string mText;
        std::string mLine;
    };
    // The first two texts fail in the parser. The third is well-formed XML with a root other than
    // "rootnode", so it is reported by a different message.
    const Case cases[] = {
        {"deep", "<rootnode>" + nested + "</rootnode>", "[XML] Error on parse midi config file "},
        {"malformed", "<rootnode><velocity-curve-point x=\"0\"", "[XML] Error on parse midi config file "},
        {"other root", "<profile/>", " Error on opening XML file : filename_plug_prefmidi = "},
    };
    WriteProfile("soft.vel", ProfileText(kSoft));
    BrowsableVelocityEditor& browser = Make();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Every case starts from the soft curve, so that the check on the points below does not
        // depend on the case before it.
        browser.LoadProfile("soft");
        // The file is written after the list was refreshed, and LoadProfile still reaches it and
        // reports on it.
        WriteProfile("damaged.vel", test.mText);
        // All cases use the same path and two share a message, so without clearing the log the
        // count of one would include earlier lines.
        mWidgets.mEnvironment.mLog.mLines.clear();
        browser.LoadProfile("damaged");
        EXPECT_EQ(Editor().GetPoints(), kSoft);
        EXPECT_EQ(LinesWith(test.mLine + ProfilePath("damaged.vel")).size(), 1u);
    }
}

TEST_F(BrowsableVelocityEditorTest, OnlyDotVelFilesLoad)
{
    WriteProfile("soft.vel", ProfileText(kSoft));
    WriteProfile("hard.txt", ProfileText(kHard));
    BrowsableVelocityEditor& browser = Make();
    browser.LoadProfile("soft");
    // The file hard.txt exists, but a name stands for a ".vel" file only, so nothing is loaded.
    browser.LoadProfile("hard");
    // This path leads back to the existing soft.vel. Its points equal the ones already shown, so
    // the unchanged current profile name is what proves the refusal.
    browser.LoadProfile("../vel_profiles/soft");
    EXPECT_EQ(Editor().GetPoints(), kSoft);
    EXPECT_EQ(browser.GetCurrentProfile(), "soft");
}

TEST_F(BrowsableVelocityEditorTest, SavingWritesSixDecimalsAndReadsBackEqual)
{
    BrowsableVelocityEditor& browser = Make();
    Editor().SetPoints({{0.0f, 0.25f}, {0.5f, 0.125f}, {1.0f, 1.0f}});
    // The profile folder does not exist yet, so the save below also has to create it.
    EXPECT_FALSE(fs::exists(ProfilePath("")));
    // The prompt is still in the dialog after OK, which means the name was accepted.
    EXPECT_EQ(SaveAs("mine"), "Please choose a new name \nfor this velocity curve");
    // The document printer ends with an empty line.
    EXPECT_EQ(Quindel::Testing::ReadFile(ProfilePath("mine.vel")),
              ProfileText(std::vector<std::string>{R"(x="0.000000" y="0.250000")", R"(x="0.500000" y="0.125000")",
                                                   R"(x="1.000000" y="1.000000")"}) +
                  "\n");
    // Saving keeps the current profile and the modified flag.
    EXPECT_EQ(browser.GetCurrentProfile(), "");
    EXPECT_TRUE(Editor().IsModified());
    // A single different point replaces the curve, so the three saved points can only come back
    // through the load.
    Editor().SetPoints({{0.5f, 0.5f}});
    browser.LoadProfile("mine");
    EXPECT_EQ(Editor().GetPoints(), (Points{{0.0f, 0.25f}, {0.5f, 0.125f}, {1.0f, 1.0f}}));
}

TEST_F(BrowsableVelocityEditorTest, TheSaveDialogAsksForANamePrefilledWithTheCurrentProfile)
{
    WriteProfile("soft.vel", ProfileText(kSoft));
    BrowsableVelocityEditor& browser = Make();
    browser.LoadProfile("soft");
    // The expectations run inside the callback while the dialog is open. They would be skipped
    // silently if no dialog came up, which the check of mTitles after the click rules out.
    ScopedDialogAnswer dialog(
        [](QuindelDialog& shown)
        {
            EXPECT_EQ(shown.getName().toStdString(), "Save current velocity curve");
            EXPECT_EQ(shown.getWidth(), 300);
            EXPECT_EQ(shown.getHeight(), 130);
            EXPECT_EQ(shown.GetDescription().getText().toStdString(),
                      "Please choose a new name \nfor this velocity curve");
            EXPECT_EQ(shown.GetEditor(0)->getName().toStdString(), "velcurve");
            EXPECT_EQ(shown.GetEditor(0)->getText().toStdString(), "soft");
            // This is the limit that the refusal test exceeds with a name of 33 characters.
            EXPECT_EQ(shown.GetEditLength(), 32);
            EXPECT_NE(dynamic_cast<OkCancelDialog*>(&shown), nullptr);
            return 0;
        });
    Choose("Save As");
    EXPECT_EQ(dialog.mTitles, std::vector<std::string>{"Save current velocity curve"});
}

TEST_F(BrowsableVelocityEditorTest, NamesThatAreNoFileOfTheFolderAreRefusedWithAMessage)
{
    struct Case
    {
        std::string mName;
        std::string mMessage;
    };
    // A slash is outside the permitted characters, so "../x" and "a/b" fail on that rule. The
    // names "." and ".." consist of permitted dots and need a rule of their own. The name of 33
    // letters is one longer than the limit of 32.
    const Case cases[] = {
        {"../x", "Please use alphanumeric characters or any of ' _-.&(){}[]'"},
        {"a/b", "Please use alphanumeric characters or any of ' _-.&(){}[]'"},
        {"", "Please enter a name for this config"},
        {"..", "This name cannot be used as a file name"},
        {".", "This name cannot be used as a file name"},
        {std::string(33, 'a'), "The name's length cannot exceed 32 characters"},
    };
    WriteProfile("soft.vel", ProfileText(kSoft));
    Make();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EXPECT_EQ(SaveAs(test.mName), test.mMessage);
    }
    // A message alone would not prove that nothing was written, so the folders are inspected as
    // well. Appended to the profile folder, "../x" would have become x.vel one level up, and "a/b"
    // would have needed a folder "a".
    EXPECT_EQ(EntriesOf(mWidgets.PathOf("app/resources/vel_profiles")), Names{"soft.vel"});
    EXPECT_FALSE(fs::exists(mWidgets.PathOf("app/resources/x.vel")));
    EXPECT_FALSE(fs::exists(mWidgets.PathOf("app/resources/vel_profiles/a")));
    EXPECT_EQ(EntriesOf(mWidgets.PathOf("app/resources")), Names{"vel_profiles"});
}

TEST_F(BrowsableVelocityEditorTest, DeleteRemovesTheProfileFolderFileAndLoadsAnother)
{
    WriteSoftAndHard();
    // What a search of the resources folders would find first.
    const std::string decoy = mWidgets.PathOf("app/resources/resources/vel_profiles/soft.vel");
    Quindel::Testing::WriteFile(decoy, ProfileText(kSoft));
    BrowsableVelocityEditor& browser = Make();
    // The profile is loaded first because "Delete" acts on the current profile and is offered only
    // when there is one.
    Choose("soft");
    Choose("Delete");
    EXPECT_FALSE(fs::exists(ProfilePath("soft.vel")));
    EXPECT_TRUE(fs::exists(decoy));
    // Of the two profiles just one is left, so the one loaded after the deletion is certain to be
    // "hard".
    EXPECT_EQ(browser.GetCurrentProfile(), "hard");
    EXPECT_EQ(Editor().GetPoints(), kHard);
    // Without another profile to load, the deleted one stays current.
    Choose("Delete");
    EXPECT_FALSE(fs::exists(ProfilePath("hard.vel")));
    EXPECT_EQ(browser.GetCurrentProfile(), "hard");
}

TEST_F(BrowsableVelocityEditorTest, AFolderThatCannotBeMadeFailsTheSaveWithOneLine)
{
    BrowsableVelocityEditor& browser = Make();
    // The profile folder's place is taken by a file.
    Quindel::Testing::WriteFile(mWidgets.PathOf("app/resources/vel_profiles"), "not a folder");
    // The dialog is filled by hand and passed to the save directly, so that the returned value can
    // be checked. The name must be in its editor before CollectValues gathers the values that the
    // save reads.
    OkCancelDialog dialog("d", "", nullptr, "", "");
    dialog.AddTextEditor(BrowsableVelocityEditor::kNameKey, "", "mine", 25, 32, nullptr, false);
    dialog.CollectValues();
    // The build may have logged lines of its own; clearing them makes the count below belong to
    // the save alone.
    mWidgets.mEnvironment.mLog.mLines.clear();
    EXPECT_FALSE(browser.SaveVelocityCurveFile(&dialog));
    EXPECT_EQ(LinesWith("Could not create the velocity profile folder").size(), 1u);
    // The file in the folder's place must survive the failed save with its content unchanged.
    EXPECT_EQ(Quindel::Testing::ReadFile(mWidgets.PathOf("app/resources/vel_profiles")), "not a folder");
}

TEST_F(BrowsableVelocityEditorTest, WithoutEitherChildClicksLoadsAndSavesAreIgnored)
{
    const std::string button = R"(<button title="vel List Button" x="0" y="0" w="10" h="10"/>)";
    const std::string editor = Element("velocitycurveeditor", "vel Editor", "", VelocityParams() + Pins(3));
    struct Case
    {
        const char* mName;
        std::string mChildren;
        std::string mLine;
    };
    // The first two cases leave out one child each. In the third both titles are present, but the
    // editor is of the basic kind, so finding a child by title is not enough and its type is
    // checked too.
    const Case cases[] = {
        {"no editor", button, "The child vel Editor of vel is missing"},
        {"no list button", editor, "The child vel List Button of vel is missing"},
        {"an editor of another kind", Element("basiccurveeditor", "vel Editor", "", Pins(3)) + button,
         "The child vel Editor of vel is not of the expected kind"},
    };
    WriteProfile("soft.vel", ProfileText(kSoft));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        Rebuild();
        BrowsableVelocityEditor& browser = Make(test.mChildren);
        EXPECT_EQ(LinesWith(test.mLine).size(), 1u);
        // Any menu that did open would be dismissed with 0 and recorded in mShown, so the empty
        // list below proves that the click did nothing.
        ScopedMenuAnswer menu(0);
        // The case without a list button has nothing to click, hence the cast that may give null.
        if (Button* list = dynamic_cast<Button*>(mRoot.GetChild("vel List Button", true)))
            list->DeclarativeUI::SmartComponent::mouseUp(MouseAt(*list, 5, 5));
        EXPECT_TRUE(menu.mShown.empty());
        // The browser may have no usable editor. Where it has one, its points are kept to show
        // that the load left them alone, although soft.vel exists and is valid.
        const Points before = browser.GetEditor() != nullptr ? browser.GetEditor()->GetPoints() : Points{};
        browser.LoadProfile("soft");
        EXPECT_EQ(browser.GetCurrentProfile(), "");
        if (browser.GetEditor() != nullptr)
        {
            EXPECT_EQ(browser.GetEditor()->GetPoints(), before);
        }
        OkCancelDialog dialog("d", "", nullptr, "", "");
        dialog.AddTextEditor(BrowsableVelocityEditor::kNameKey, "", "mine", 25, 32, nullptr, false);
        dialog.CollectValues();
        // The save must report failure and leave no file, even with a valid name in the dialog
        // and, in one case, an editor that could supply the points.
        EXPECT_FALSE(browser.SaveVelocityCurveFile(&dialog));
        EXPECT_FALSE(fs::exists(ProfilePath("mine.vel")));
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
