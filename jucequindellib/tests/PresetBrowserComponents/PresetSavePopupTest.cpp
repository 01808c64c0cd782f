// The save popup over a preset tree indexed by the complete update: its
// element and children, the input limits, the filling, the checks of Ok with
// their dialogs, the overwrite question and the save that follows.
#include "BrowserComponentTest.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"

#include "Preset/PresetFiles.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/PresetSavePopup.h"
#include "PresetBrowser/Components/SavePopupListener.h"
#include "PresetBrowser/SqlText.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "dialogs/OkCancelDialog.h"
#include "dialogs/QuindelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/TextBox.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Names = std::vector<std::string>;

constexpr std::int32_t kCorrix = 7;
// A second instrument, needed because "New Multi" is emptied in the name editor for this one and
// kept for Corrix.
constexpr std::int32_t kTonarium = 1;

// The nine children by name, each laid out apart so that clicks find it.
const std::vector<std::pair<std::string, std::string>> kChildren = {
    {PresetSavePopup::kNameEditorName, R"(<textbox title="Save Preset Name Editor" x="5" y="5" w="100" h="10"/>)"},
    {PresetSavePopup::kAuthorEditorName, R"(<textbox title="Save Author Name Editor" x="5" y="15" w="100" h="10"/>)"},
    {PresetSavePopup::kPackSelectorName,
     R"(<browsercombobox title="Save Pack Selector" item-type="Packs" x="5" y="25" w="100" h="10">)"
     R"(<textbox title="pack text" x="0" y="0" w="90" h="10"/><button title="pack button" x="90" y="0" w="10" h="10"/>)"
     R"(</browsercombobox>)"},
    {PresetSavePopup::kTypeSelectorName,
     R"(<browsercombobox title="Save Type Selector" item-type="Types" x="5" y="35" w="100" h="10">)"
     R"(<textbox title="type text" x="0" y="0" w="90" h="10"/><button title="type button" x="90" y="0" w="10" h="10"/>)"
     R"(</browsercombobox>)"},
    {PresetSavePopup::kCommentEditorName, R"(<textbox title="Save Comment Name Editor" x="5" y="45" w="100" h="10"/>)"},
    {PresetSavePopup::kCharacteristicsViewerName,
     R"(<editablesmartfilledcomponent title="Save Viewer Characteristics" table="Characteristics" item-h="10")"
     R"( x="5" y="55" w="170" h="20"/>)"},
    {PresetSavePopup::kInformationDialogName,
     R"(<dialog title="missing save as information dialog" window-title="Information" x="0" y="0" w="170" h="80"/>)"},
    {PresetSavePopup::kCancelButtonName, R"(<button title="Save Buttons Cancel" x="110" y="78" w="30" h="10"/>)"},
    {PresetSavePopup::kOkButtonName, R"(<button title="Save Buttons Ok" x="145" y="78" w="30" h="10"/>)"},
};

// The popup's element with its children, one of them left out or replaced.
std::string PopupElement(const std::string& attributes, const std::string& leftOut = "",
                         const std::string& replacement = "")
{
    std::string children;
    // A replacement goes in exactly where the child it stands for would have been, so the
    // remaining children keep their order and positions and a failure can be traced to that one
    // child.
    for (const auto& [name, element] : kChildren)
        children += name != leftOut ? element : replacement;
    return R"(<preset-save-popup title="popup" x="10" y="5" w="180" h="90" )" + attributes + ">" + children +
           "</preset-save-popup>";
}

// A manager whose factory permission the test chooses.
class FactoryChoiceManager : public BasicPresetManager
{
public:
    bool CanSaveFactoryPresets() override { return mFactory; }
    // Read at every call, so a test can change it while a popup is open and see the effect at the
    // next GetPreset.
    bool mFactory = false;
};

// Saves what the popup confirms, as the toolbar does, with one value.
class SavingListener : public SavePopupListener
{
public:
    // The manager is kept by reference and has to outlive the listener.
    explicit SavingListener(IPresetManager& manager) : mManager(manager) {}

    void OnPresetConfirmed(const PresetDataId& id) override
    {
        mConfirmed.push_back(id);
        PresetData data;
        data.mId = id;
        // 0.25 has an exact binary form, so the value read back from the file can be compared with
        // EXPECT_EQ without a tolerance.
        data.mParamValues["Volume"] = 0.25f;
        // The result of each save is stored next to the confirmed id, so entry n of mSaved belongs
        // to entry n of mConfirmed.
        mSaved.push_back(mManager.SavePreset(data, 0));
    }

    std::vector<PresetDataId> mConfirmed;
    std::vector<bool> mSaved;

private:
    IPresetManager& mManager;
};

// What a dialog showed when it ran.
struct ShownDialog
{
    std::string mTitle;
    std::string mText;
    bool operator==(const ShownDialog& other) const { return mTitle == other.mTitle && mText == other.mText; }
};

// Lets a failed comparison print title and text instead of raw bytes. It has to stay in the
// namespace of ShownDialog for GoogleTest to find it.
std::ostream& operator<<(std::ostream& out, const ShownDialog& shown)
{
    return out << "{" << shown.mTitle << " | " << shown.mText << "}";
}

// A click as a hovered button reports it to its listeners (the button's
// own hover test asks the display's pointer).
void Press(Button& button)
{
    // The qualified call goes to the base class version and skips whatever Button overrides,
    // because a test has no real pointer hovering over the button.
    button.DeclarativeUI::SmartComponent::mouseUp(MouseAt(button, 5, 5));
}

// Replaces the editor's text as typing does: through its input filter.
void Type(TextBox& box, const std::string& text)
{
    juce::TextEditor& editor = box.GetEditor();
    editor.selectAll();
    // Inserting replaces the selection, so an empty text simply clears the editor; the checks of
    // Ok use this to produce missing entries. The inserted text is subject to the length limit and
    // the allowed characters.
    editor.insertTextAtCaret(juce::String::fromUTF8(text.c_str()));
}

// The popup's own manager and controller (on the tree's database), its
// presets folder the tree's presets root, and the preset lines at every level.
class SavePopupTest : public BrowserComponentTest
{
protected:
    SavePopupTest()
    {
        // FactoryLines and CancelLines read preset messages at the notice and info levels, so the
        // threshold for that source must let both through.
        Quindel::Testing::SetLogThresholds(mTree.mRoot, "database notice\npreset debug\ngui notice\n");
        mManager.SetPresetsFolder(mTree.PresetsRoot());
        Quindel::Testing::CoutCapture out;
        // The popup is refused when its manager has no controller, so this comes before anything
        // is built. The output captured above covers whatever the controller prints while it
        // starts.
        mManager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(
            mTree.DatabasePath(), Names{"Corrix", "Tonarium"}, "Corrix", false, false));
        // Replaces the builder of the base class with one that hands this fixture's manager to the
        // components; otherwise they would work with the manager of the base class.
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &mManager);
    }
    ~SavePopupTest() override
    {
        // mManager and mListener are members of this class and are destroyed before the members of
        // the base class. The builder and the components refer to them, so both have to be dropped
        // here and cannot wait for the base.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
    }

    PresetBrowserController& PopupController() { return GetPresetBrowserController(mManager); }

    PresetSavePopup* BuildPopup(const std::string& attributes = "")
    {
        EXPECT_TRUE(Build(DeclarativeUI::Testing::Description(PopupElement(attributes)))) << ErrorMessage();
        return Built<PresetSavePopup>("popup");
    }

    // The popup built, filled with the preset and opened.
    PresetSavePopup& OpenWith(const PresetDataId& id)
    {
        // The order matters: the popup is built, then given its preset and listener, then opened.
        // Returning a reference rules out a null result, so a failed build throws and GoogleTest
        // reports the exception as a failure.
        PresetSavePopup* popup = BuildPopup();
        if (popup == nullptr)
            throw std::runtime_error("no popup");
        popup->SetPreset(id, &mListener);
        popup->OpenComponent("");
        return *popup;
    }

    // A click on Ok, every dialog answered with the answer's button and
    // recorded.
    std::vector<ShownDialog> ClickOk(PresetSavePopup& popup, int answer = 0)
    {
        // Filled by the lambda while the click is handled. Dialogs are answered on the spot, so
        // the list is complete when Press returns, and an empty list means that Ok went through
        // without a question.
        std::vector<ShownDialog> shown;
        ScopedDialogAnswer dialogs(
            [&shown, answer](QuindelDialog& dialog)
            {
                shown.push_back({dialog.GetTitle(), dialog.GetDescription().getText().toStdString()});
                return answer;
            });
        // The answer is the index of a button and applies to every dialog of this click. The
        // default 0 is the one Ok button of the information dialog.
        Press(*popup.GetOkButton());
        return shown;
    }

    // Every file under the temporary root but the database's, with its bytes.
    std::string TreeDigest() const
    {
        // A map keeps the paths sorted, so the digest does not depend on the order in which the
        // directory is walked.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mTree.mRoot.Path()))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("presets.db", 0) != 0)
                files[entry.path().string()] = Quindel::Testing::ReadFile(entry.path().string());
        std::string digest;
        for (const auto& [path, bytes] : files)
            digest += path + " " + std::to_string(std::hash<std::string>()(bytes)) + "\n";
        // Adds the indexed names and paths, so a preset that is indexed without being written, or
        // moved in the index, changes the digest as well.
        for (const std::string& row : CliLines("SELECT name, file_path FROM Preset_Id ORDER BY name"))
            digest += row + "\n";
        return digest;
    }

    std::string CorrixFile(const PresetDataId& id) const
    {
        // The product folder is taken from the instrument of the id, so the result follows the id
        // and is not tied to Corrix.
        return id.GetFilePath(mTree.PresetsRoot() + "/" + GetProductFolderName(id.mInstrumentId));
    }

    // The factory line of GetPreset, counted.
    std::ptrdiff_t FactoryLines() const
    {
        const Names lines = Messages("preset", "notice");
        return std::count(lines.begin(), lines.end(), "Sound Design Mode : save into Factory");
    }

    Names CancelLines() const
    {
        Names cancels;
        // A position of 0 means that the line starts with this text; the preset's identity follows
        // it and is left to the caller to check.
        for (const std::string& line : Messages("preset", "info"))
            if (line.rfind("save action canceled by the user to not overwrite another preset ", 0) == 0)
                cancels.push_back(line);
        return cancels;
    }

    static PresetDataId NewPreset(const std::string& name)
    {
        // An identity that passes every check of Ok when the name is acceptable: pack, author and
        // type are filled. Tests change one entry at a time from here.
        PresetDataId id = Quindel::Testing::PresetTree::MakeId(kCorrix, "Joe's Pads", name, false, "Ana");
        id.mCharacteristics = {"Dark"};
        return id;
    }

    FactoryChoiceManager mManager;
    // Takes a reference to mManager, which therefore has to be declared first.
    SavingListener mListener{mManager};
};

// Element and children

struct DimmingCase
{
    const char* mAttributes;
    bool mDimmed;
};

class SavePopupDimming : public SavePopupTest, public ::testing::WithParamInterface<DimmingCase>
{
};

TEST_P(SavePopupDimming, DarkeningParentIsTrueWhenAbsent)
{
    PresetSavePopup* popup = BuildPopup(GetParam().mAttributes);
    ASSERT_NE(popup, nullptr);
    // Dimming is half-transparent black behind the popup, and its absence is Ground::kNoColour. An
    // absent attribute gives the same result as "1".
    const juce::Colour expected = GetParam().mDimmed ? juce::Colours::black.withAlpha(0.5f) : Ground::kNoColour;
    EXPECT_EQ(popup->GetTransparentPanel().GetBackgroundColour(), expected);
    // Built to close on a click beside it, never on Escape.
    popup->OpenComponent("");
    EXPECT_FALSE(popup->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(popup->isVisible());
    // The panel behind the popup receives the click. This closes the popup in the undimmed case
    // too, so the panel is there even when it draws no colour.
    ClickAt(popup->GetTransparentPanel(), 2, 2);
    EXPECT_FALSE(popup->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Attributes, SavePopupDimming,
                         ::testing::Values(DimmingCase{"", true}, DimmingCase{R"(darkening-parent="1")", true},
                                           DimmingCase{R"(darkening-parent="0")", false}));

TEST_F(SavePopupTest, FindsItsNineChildrenByName)
{
    PresetSavePopup* popup = BuildPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsMandatoryButtonsDefined());
    // Each getter is compared by pointer with the component found under the same name, so a popup
    // that mixed up two children of one type, such as the two editors or the two buttons, would
    // fail.
    EXPECT_EQ(popup->GetNameEditor(), Built<TextBox>(PresetSavePopup::kNameEditorName));
    EXPECT_EQ(popup->GetAuthorEditor(), Built<TextBox>(PresetSavePopup::kAuthorEditorName));
    EXPECT_EQ(popup->GetPackSelector(), Built<BrowserCombobox>(PresetSavePopup::kPackSelectorName));
    EXPECT_EQ(popup->GetTypeSelector(), Built<BrowserCombobox>(PresetSavePopup::kTypeSelectorName));
    EXPECT_EQ(popup->GetCommentEditor(), Built<TextBox>(PresetSavePopup::kCommentEditorName));
    EXPECT_EQ(popup->GetCharacteristicsViewer(),
              Built<EditableSmartFilledComponent>(PresetSavePopup::kCharacteristicsViewerName));
    EXPECT_EQ(popup->GetInformationDialog(), Built<QuindelDialog>(PresetSavePopup::kInformationDialogName));
    EXPECT_EQ(popup->GetCancelButton(), Built<Button>(PresetSavePopup::kCancelButtonName));
    EXPECT_EQ(popup->GetOkButton(), Built<Button>(PresetSavePopup::kOkButtonName));
}

struct MissingChildCase
{
    const char* mChild;
    // What stands in its place; nothing when empty.
    const char* mReplacement;
};

class SavePopupMissingChild : public SavePopupTest, public ::testing::WithParamInterface<MissingChildCase>
{
};

TEST_P(SavePopupMissingChild, FailsTheBuildAfterTheLogLine)
{
    EXPECT_FALSE(
        Build(DeclarativeUI::Testing::Description(PopupElement("", GetParam().mChild, GetParam().mReplacement))));
    EXPECT_EQ(ErrorMessage(), "Missing mandatory button in PresetSavePopup");
    // Exactly one line is expected, so a single missing child must not lead to further messages
    // while the build is given up.
    const Names lines = Messages("internal", "error");
    ASSERT_EQ(lines.size(), 1u);
    // The comparison stops at the colon before the line number, so edits in the popup's source do
    // not break it. The function name is checked separately.
    EXPECT_EQ(lines[0].rfind("Missing mandatory button in PresetSavePopup. PresetSavePopup.cpp:", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" [ Quindel::JuceQuindelLib::PresetSavePopup::IsMandatoryButtonsDefined ] "),
              std::string::npos)
        << lines[0];
}

// The first nine cases leave out one child each. The last three keep the title and change the
// element: a button in place of a text box, a text box in place of a button, and the plain list in
// place of the editable one. Finding the name is therefore not enough.
INSTANTIATE_TEST_SUITE_P(
    Children, SavePopupMissingChild,
    ::testing::Values(MissingChildCase{PresetSavePopup::kNameEditorName, ""},
                      MissingChildCase{PresetSavePopup::kAuthorEditorName, ""},
                      MissingChildCase{PresetSavePopup::kPackSelectorName, ""},
                      MissingChildCase{PresetSavePopup::kTypeSelectorName, ""},
                      MissingChildCase{PresetSavePopup::kCommentEditorName, ""},
                      MissingChildCase{PresetSavePopup::kCharacteristicsViewerName, ""},
                      MissingChildCase{PresetSavePopup::kInformationDialogName, ""},
                      MissingChildCase{PresetSavePopup::kCancelButtonName, ""},
                      MissingChildCase{PresetSavePopup::kOkButtonName, ""},
                      // Found by name but of another type.
                      MissingChildCase{PresetSavePopup::kNameEditorName,
                                       R"(<button title="Save Preset Name Editor" x="5" y="5" w="100" h="10"/>)"},
                      MissingChildCase{PresetSavePopup::kOkButtonName,
                                       R"(<textbox title="Save Buttons Ok" x="145" y="78" w="30" h="10"/>)"},
                      MissingChildCase{
                          PresetSavePopup::kCharacteristicsViewerName,
                          R"(<smartfilledcomponent title="Save Viewer Characteristics" table="Characteristics")"
                          R"( item-h="10" x="5" y="55" w="170" h="20"/>)"}));

TEST_F(SavePopupTest, WithoutAControllerThePopupIsNotBuilt)
{
    BasicPresetManager bare;
    mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &bare);
    EXPECT_FALSE(Build(DeclarativeUI::Testing::Description(PopupElement(""))));
    EXPECT_EQ(ErrorMessage(), "The preset Browser Controller hasn't been created yet");
    // The manager is local to this test, so the builder and whatever was built with it must go
    // before the scope ends. The destructor of the fixture would be too late.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

// Input limits

struct LimitCase
{
    const char* mEditor;
    // The editors sit at different depths: directly in a text box, inside a combobox, or in the
    // last item of a list. Each case brings its own way to reach the one to test.
    std::function<juce::TextEditor&(PresetSavePopup&)> mFind;
    int mLimit;
};

class SavePopupLimits : public SavePopupTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(SavePopupLimits, TheEditorRefusesCharactersBeyondTheLimitAndOutsideTheSet)
{
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    juce::TextEditor& editor = GetParam().mFind(popup);
    editor.setText("", false);
    // Exactly as many characters as allowed go in at once and must be kept in full; the next
    // single character is then refused. This pins the limit from both sides.
    const std::string full(static_cast<std::size_t>(GetParam().mLimit), 'a');
    editor.insertTextAtCaret(juce::String(full));
    EXPECT_EQ(editor.getText().toStdString(), full);
    // One character more is refused.
    editor.insertTextAtCaret("b");
    EXPECT_EQ(editor.getText().toStdString(), full);
    editor.setText("", false);
    editor.insertTextAtCaret("A/b\\c:d\"e|f*g?h<i>j_k.l (m)[n]{o}&'p-");
    // The limit counts what the filter leaves. With 21 the result ends in "(m)[n]", with 16 it
    // ends in the opening bracket before "m", and with 250 all 28 characters stay.
    EXPECT_EQ(editor.getText().toStdString(),
              std::string("Abcdefghij_k.l (m)[n]{o}&'p-").substr(0, static_cast<std::size_t>(GetParam().mLimit)));
}

// The comment has by far the widest limit, 250. Name and author allow 21 characters, and pack,
// type and characteristic 16.
INSTANTIATE_TEST_SUITE_P(
    Editors, SavePopupLimits,
    ::testing::Values(
        LimitCase{"name", [](PresetSavePopup& p) -> juce::TextEditor& { return p.GetNameEditor()->GetEditor(); }, 21},
        LimitCase{"author", [](PresetSavePopup& p) -> juce::TextEditor& { return p.GetAuthorEditor()->GetEditor(); },
                  21},
        LimitCase{
            "pack",
            [](PresetSavePopup& p) -> juce::TextEditor& { return p.GetPackSelector()->GetTextBox()->GetEditor(); }, 16},
        LimitCase{
            "type",
            [](PresetSavePopup& p) -> juce::TextEditor& { return p.GetTypeSelector()->GetTextBox()->GetEditor(); }, 16},
        LimitCase{"comment", [](PresetSavePopup& p) -> juce::TextEditor& { return p.GetCommentEditor()->GetEditor(); },
                  250},
        LimitCase{"characteristic",
                  [](PresetSavePopup& p) -> juce::TextEditor&
                  {
                      // The last item of the list is the " + " entry for a new characteristic, so
                      // this tests the editor in which a new name would be typed.
                      EditableSmartFilledComponent& viewer = *p.GetCharacteristicsViewer();
                      return viewer.GetItem(viewer.GetItemCount() - 1)->GetEditor().GetEditor();
                  },
                  16}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.mEditor); });

// Filling

TEST_F(SavePopupTest, SetPresetShowsTheIdentityAndEveryCharacteristic)
{
    PresetDataId id = NewPreset("Fresh Pad");
    id.mSoundDesigner = "Bea";
    // The apostrophe here and the ampersand in the comment have to come through unchanged.
    id.mType = "Kid's Pad";
    id.mComment = "soft & slow";
    id.mCharacteristics = {"Glassy", "Dark"};
    PresetSavePopup& popup = OpenWith(id);
    EXPECT_EQ(popup.GetNameEditor()->GetText(), "Fresh Pad");
    EXPECT_EQ(popup.GetAuthorEditor()->GetText(), "Bea");
    EXPECT_EQ(popup.GetPackSelector()->GetText(), "Joe's Pads");
    EXPECT_EQ(popup.GetTypeSelector()->GetText(), "Kid's Pad");
    EXPECT_EQ(popup.GetCommentEditor()->GetText(), "soft & slow");
    EXPECT_EQ(popup.GetListener(), &mListener);

    Names items;
    EditableSmartFilledComponent& viewer = *popup.GetCharacteristicsViewer();
    for (std::size_t index = 0; index < viewer.GetItemCount(); ++index)
        items.push_back(viewer.GetItemName(index));
    // The list offers every characteristic in the database, not just those of the preset, sorted
    // without regard to case and followed by the " + " entry.
    Names expected = CliLines("SELECT name FROM Characteristics ORDER BY LOWER(name) ASC");
    expected.push_back(" + ");
    EXPECT_EQ(items, expected);
    // The active names come in the order of the list and not in the order given: "Glassy", "Dark"
    // turns into "Dark", "Glassy".
    EXPECT_EQ(viewer.GetActiveNames(), (Names{"Dark", "Glassy"}));
}

struct FillCase
{
    const char* mLabel;
    std::int32_t mInstrument;
    const char* mName;
    const char* mPack;
    // Whether the controller offers factory packs. Without it a factory pack is treated like one
    // that does not exist.
    bool mFactoryEditable;
    const char* mShownName;
    // What the selector shows, which may differ from mPack: a pack that is not offered is shown as
    // "User".
    const char* mShownPack;
};

class SavePopupFilling : public SavePopupTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(SavePopupFilling, NameAndPackAsTheBrowserKnowsThem)
{
    const FillCase& c = GetParam();
    // Set before the popup is filled, because filling is when the pack is compared with the packs
    // on offer.
    PopupController().SetFactoryPresetsEditable(c.mFactoryEditable);
    PresetSavePopup& popup =
        OpenWith(Quindel::Testing::PresetTree::MakeId(c.mInstrument, c.mPack, c.mName, false, "A"));
    EXPECT_EQ(popup.GetNameEditor()->GetText(), c.mShownName);
    EXPECT_EQ(popup.GetPackSelector()->GetText(), c.mShownPack);
    // The stored identity keeps what it was given but the emptied name.
    EXPECT_EQ(popup.GetEditedPreset().mName, c.mShownName);
    // Showing "User" for a pack that is not offered does not change the stored identity: it still
    // says "Basics" or "Nowhere". The emptied name, by contrast, is stored as empty.
    EXPECT_EQ(popup.GetEditedPreset().mPack, c.mPack);
}

// "New Multi" is emptied for Tonarium and kept for Corrix. "Basics" is a factory pack, so it is
// replaced by "User" until factory presets are editable. "Nowhere" is replaced even with that
// permission, since it is not in the database.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavePopupFilling,
    ::testing::Values(FillCase{"NewMultiOfTheMultiInstrument", kTonarium, "New Multi", "Multis", false, "", "Multis"},
                      FillCase{"NewMultiOfAnotherInstrument", kCorrix, "New Multi", "Multis", false, "New Multi",
                               "Multis"},
                      FillCase{"UserPack", kCorrix, "Pad", "Joe's Pads", false, "Pad", "Joe's Pads"},
                      FillCase{"FactoryPackNotOffered", kCorrix, "Pad", "Basics", false, "Pad", "User"},
                      FillCase{"FactoryPackOffered", kCorrix, "Pad", "Basics", true, "Pad", "Basics"},
                      FillCase{"UnknownPack", kCorrix, "Pad", "Nowhere", true, "Pad", "User"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.mLabel); });

TEST_F(SavePopupTest, GetPresetTakesTheEntriesAndTheFactoryPermission)
{
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    // Every entry typed here differs from what SetPreset filled in, so a value left over from the
    // original identity would show up in the comparisons below.
    Type(*popup.GetNameEditor(), "Other Pad");
    Type(*popup.GetAuthorEditor(), "Cy");
    Type(*popup.GetPackSelector()->GetTextBox(), "New Pack");
    Type(*popup.GetTypeSelector()->GetTextBox(), "Bass");
    Type(*popup.GetCommentEditor(), "typed");
    // The selection replaces the former one: "Dark" from the original preset must be gone, not
    // joined by "Glassy".
    popup.GetCharacteristicsViewer()->SetSelectedNames({"Glassy"});
    // The save time is taken when GetPreset runs. Reading the clock before and after brackets it,
    // so the test holds even when a second passes in between.
    const std::uint64_t before = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    PresetDataId id = popup.GetPreset();
    EXPECT_EQ(id.mName, "Other Pad");
    EXPECT_EQ(id.mSoundDesigner, "Cy");
    EXPECT_EQ(id.mPack, "New Pack");
    EXPECT_EQ(id.mType, "Bass");
    EXPECT_EQ(id.mComment, "typed");
    EXPECT_EQ(id.mCharacteristics, (Names{"Glassy"}));
    EXPECT_EQ(id.mInstrumentId, kCorrix);
    EXPECT_GE(id.mSaveTime, before);
    EXPECT_LE(id.mSaveTime, static_cast<std::uint64_t>(GetCurrentTimeSeconds()));
    EXPECT_FALSE(id.mIsFactory);
    EXPECT_EQ(FactoryLines(), 0);

    // Nothing else changes between the two calls, so the factory flag comes from the manager's
    // permission and not from the entered pack, which is still "New Pack".
    mManager.mFactory = true;
    id = popup.GetPreset();
    EXPECT_TRUE(id.mIsFactory);
    EXPECT_EQ(FactoryLines(), 1);
}

// The checks of Ok

struct CheckCase
{
    const char* mLabel;
    const char* mName;
    const char* mAuthor;
    const char* mBank;
    const char* mType;
    // The one dialog expected. Where several entries are wrong, this is the message for the first
    // check that fails.
    ShownDialog mShown;
};

class SavePopupChecks : public SavePopupTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(SavePopupChecks, TheFirstRefusalIsShownAndThePopupStaysOpen)
{
    const CheckCase& c = GetParam();
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    Type(*popup.GetNameEditor(), c.mName);
    Type(*popup.GetAuthorEditor(), c.mAuthor);
    Type(*popup.GetPackSelector()->GetTextBox(), c.mBank);
    Type(*popup.GetTypeSelector()->GetTextBox(), c.mType);
    // Taken after the entries have been typed and before the click, so a difference can come from
    // Ok alone.
    const std::string digest = TreeDigest();

    // The whole list is compared, which also proves that no second dialog follows the first
    // refusal.
    EXPECT_EQ(ClickOk(popup), (std::vector<ShownDialog>{c.mShown}));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.GetInformationDialog()->GetTitle(), c.mShown.mTitle);
    EXPECT_TRUE(mListener.mConfirmed.empty());
    EXPECT_EQ(TreeDigest(), digest);
}

const ShownDialog kNoName{"Missing information", "Preset's name is mandatory."};
const ShownDialog kNoAuthor{"Missing information", "Author's name is mandatory."};
const ShownDialog kNoBank{"Missing information", "Bank's name is mandatory."};
const ShownDialog kNoType{"Missing information", "Type's name is mandatory."};
const ShownDialog kNewMulti{"Reserved Name", "Preset Name 'New Multi' is a reserved name."};

// The order of the checks is empty name, the name "New Multi", author, bank, type, the bank
// "Factory", then names and banks made of dots. "Factory" is compared without regard to case, but
// the message repeats the text as typed, as in "fACTORY". The combined cases near the end each
// break two or more rules to pin this order.
INSTANTIATE_TEST_SUITE_P(
    Entries, SavePopupChecks,
    ::testing::Values(
        CheckCase{"EmptyName", "", "Ana", "Joe's Pads", "Lead", kNoName},
        CheckCase{"NewMulti", "New Multi", "Ana", "Joe's Pads", "Lead", kNewMulti},
        CheckCase{"EmptyAuthor", "Pad", "", "Joe's Pads", "Lead", kNoAuthor},
        CheckCase{"EmptyBank", "Pad", "Ana", "", "Lead", kNoBank},
        CheckCase{"EmptyType", "Pad", "Ana", "Joe's Pads", "", kNoType},
        CheckCase{
            "FactoryBank", "Pad", "Ana", "Factory", "Lead", {"Reserved bank name", "Factory is a reserved bank name"}},
        CheckCase{"FactoryBankInCapitals",
                  "Pad",
                  "Ana",
                  "fACTORY",
                  "Lead",
                  {"Reserved bank name", "fACTORY is a reserved bank name"}},
        CheckCase{
            "DotName", ".", "Ana", "Joe's Pads", "Lead", {"Reserved Name", "Preset Name '.' is a reserved name."}},
        CheckCase{
            "DotDotName", "..", "Ana", "Joe's Pads", "Lead", {"Reserved Name", "Preset Name '..' is a reserved name."}},
        // The index passes over such a file, and ".info" is a pack's companion.
        CheckCase{"CompanionName",
                  ".info",
                  "Ana",
                  "Joe's Pads",
                  "Lead",
                  {"Reserved Name", "Preset Name '.info' is a reserved name."}},
        CheckCase{"DotBank", "Pad", "Ana", ".", "Lead", {"Reserved Name", "Bank '.' is a reserved name."}},
        CheckCase{"DotDotBank", "Pad", "Ana", "..", "Lead", {"Reserved Name", "Bank '..' is a reserved name."}},
        // Only the first refusal in the order of the checks.
        CheckCase{"EverythingEmpty", "", "", "", "", kNoName},
        CheckCase{"NewMultiBeforeAuthor", "New Multi", "", "Factory", "", kNewMulti},
        CheckCase{"AuthorBeforeBank", "Pad", "", "", "", kNoAuthor},
        CheckCase{"BankBeforeType", "Pad", "Ana", "", "", kNoBank},
        CheckCase{"TypeBeforeFactory", "Pad", "Ana", "Factory", "", kNoType},
        CheckCase{"FactoryBeforeThePath",
                  "..",
                  "Ana",
                  "factory",
                  "Lead",
                  {"Reserved bank name", "factory is a reserved bank name"}},
        CheckCase{"NameBeforeBankPath",
                  "..",
                  "Ana",
                  "..",
                  "Lead",
                  {"Reserved Name", "Preset Name '..' is a reserved name."}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.mLabel); });

TEST_F(SavePopupTest, TheInformationDialogGetsOneOkButtonOnce)
{
    PresetSavePopup& popup = OpenWith(NewPreset(""));
    // The empty name is refused twice, and each refusal opens the same dialog. A button added at
    // every refusal would make the count 2.
    ClickOk(popup);
    ClickOk(popup);
    QuindelDialog& dialog = *popup.GetInformationDialog();
    ASSERT_EQ(dialog.GetButtonCount(), 1u);
    EXPECT_EQ(dialog.GetButton(0).getButtonText(), "Ok");
}

TEST_F(SavePopupTest, ARefusedEntryCorrectedSavesAtTheNextOk)
{
    PresetSavePopup& popup = OpenWith(NewPreset(".."));
    EXPECT_EQ(ClickOk(popup).size(), 1u);
    Type(*popup.GetNameEditor(), "Fresh Pad");
    // The empty list shows that neither a refusal nor the overwrite question came up, since no
    // "Fresh Pad" exists yet.
    EXPECT_TRUE(ClickOk(popup).empty());
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(mListener.mConfirmed.size(), 1u);
    EXPECT_EQ(mListener.mConfirmed[0].mName, "Fresh Pad");
}

// A name given to SetPreset reaches the editor through its filter: "/" is
// dropped, and what is left is refused before anything is written.
TEST_F(SavePopupTest, ATraversingNameFromSetPresetIsRefused)
{
    const std::string digest = TreeDigest();
    PresetSavePopup& popup = OpenWith(NewPreset("../x"));
    EXPECT_EQ(popup.GetNameEditor()->GetText(), "..x");
    // "..x" is neither of the two special directory names, yet it is refused like ".info" in the
    // table above: the check covers more than "." and "..".
    EXPECT_EQ(ClickOk(popup), (std::vector<ShownDialog>{{"Reserved Name", "Preset Name '..x' is a reserved name."}}));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(mListener.mConfirmed.empty());
    EXPECT_EQ(TreeDigest(), digest);
}

// A pack offered by the browser is shown by SetPreset: one named ".." in
// the database is refused all the same.
TEST_F(SavePopupTest, ATraversingPackFromTheDatabaseIsRefused)
{
    // Written straight into the database, because the checks of Ok would not let such a pack
    // through. The popup is built afterwards and finds both packs on offer.
    mTree.Cli("INSERT INTO Packs (name, factory) VALUES ('..', 0), ('.', 0);");
    for (const char* pack : {"..", "."})
    {
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot, &mManager);
        // Both rounds use the title "popup". The children of the first round are removed so that
        // the lookup by name finds the popup of the current one.
        mRoot.ClearSmartChildren();
        PresetDataId id = NewPreset("Fresh Pad");
        id.mPack = pack;
        const std::string digest = TreeDigest();
        PresetSavePopup& popup = OpenWith(id);
        EXPECT_EQ(popup.GetPackSelector()->GetText(), pack);
        // The bank was never typed: it came from SetPreset and was on offer. Ok checks what the
        // selector holds, wherever it came from.
        EXPECT_EQ(ClickOk(popup), (std::vector<ShownDialog>{
                                      {"Reserved Name", "Bank '" + std::string(pack) + "' is a reserved name."}}));
        EXPECT_TRUE(popup.isVisible());
        EXPECT_TRUE(mListener.mConfirmed.empty());
        EXPECT_EQ(TreeDigest(), digest);
    }
}

TEST_F(SavePopupTest, AFactoryBankIsSavedWhileFactoryPresetsMayBe)
{
    // The same bank name is refused in the table of checks, where this permission is off. With it
    // on, the preset is saved without a dialog.
    mManager.mFactory = true;
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    Type(*popup.GetPackSelector()->GetTextBox(), "Factory");
    EXPECT_TRUE(ClickOk(popup).empty());
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(mListener.mConfirmed.size(), 1u);
    EXPECT_TRUE(mListener.mConfirmed[0].mIsFactory);
    EXPECT_EQ(mListener.mSaved, (std::vector<bool>{true}));
    EXPECT_TRUE(std::filesystem::is_regular_file(CorrixFile(mListener.mConfirmed[0])));
    // The first "Factory" is the folder that takes the place of "User" for a factory preset, the
    // second is the bank that was typed.
    EXPECT_NE(CorrixFile(mListener.mConfirmed[0]).find("/Factory/Factory/Fresh Pad"), std::string::npos);
}

// Saving

TEST_F(SavePopupTest, AConfirmedSaveWritesAFileTheReaderReadsBack)
{
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    Type(*popup.GetCommentEditor(), "from the popup");
    EXPECT_TRUE(ClickOk(popup).empty());
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(mListener.mConfirmed.size(), 1u);
    ASSERT_EQ(mListener.mSaved, (std::vector<bool>{true}));
    const PresetDataId& confirmed = mListener.mConfirmed[0];

    PresetData read;
    // The path is built from the confirmed id and not from what was typed, so this also shows that
    // the id given to the listener leads to the file that was written.
    ASSERT_TRUE(LoadPresetFromFile(CorrixFile(confirmed), read, false));
    EXPECT_EQ(read.mId.mName, "Fresh Pad");
    EXPECT_EQ(read.mId.mPack, "Joe's Pads");
    EXPECT_EQ(read.mId.mSoundDesigner, "Ana");
    EXPECT_EQ(read.mId.mType, "Lead");
    EXPECT_EQ(read.mId.mComment, "from the popup");
    EXPECT_EQ(read.mId.mCharacteristics, (Names{"Dark"}));
    EXPECT_FALSE(read.mId.mIsFactory);
    EXPECT_EQ(read.mParamValues.at("Volume"), 0.25f);
    // The index is read independently of the file. It must link the new preset to the existing
    // pack, whose name contains an apostrophe.
    EXPECT_EQ(CliLines("SELECT p.name FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE pi.name = "
                       "'Fresh Pad'"),
              (Names{"Joe's Pads"}));
}

TEST_F(SavePopupTest, CancelClosesAndSavesNothing)
{
    PresetSavePopup& popup = OpenWith(NewPreset("Fresh Pad"));
    const std::string digest = TreeDigest();
    // Would answer and record a dialog if one came up. The empty list below shows that Cancel
    // closes without asking.
    ScopedDialogAnswer dialogs(1);
    Press(*popup.GetCancelButton());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(dialogs.mTitles.empty());
    EXPECT_TRUE(mListener.mConfirmed.empty());
    EXPECT_EQ(TreeDigest(), digest);
}

TEST_F(SavePopupTest, WithoutAListenerOkOnlyCloses)
{
    PresetSavePopup* popup = BuildPopup();
    ASSERT_NE(popup, nullptr);
    // A null listener is allowed: Ok still runs its checks and closes the popup, and since the
    // listener is what saves, no file or index entry appears.
    popup->SetPreset(NewPreset("Fresh Pad"), nullptr);
    popup->OpenComponent("");
    const std::string digest = TreeDigest();
    EXPECT_TRUE(ClickOk(*popup).empty());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(TreeDigest(), digest);
}

// The overwrite question

const ShownDialog kOverwrite{"Overwrite existing file ?", "The preset you chose already exists.\nAre you sure you want "
                                                          "to overwrite it ?\nThis operation can not be reverted."};

TEST_F(SavePopupTest, DecliningTheOverwriteSavesNothingAndLogs)
{
    PresetDataId existing = Quindel::Testing::PresetTree::MakeId(kCorrix, "Joe's Pads", "Joe's Pad", false, "Ana");
    PresetSavePopup& popup = OpenWith(existing);
    const std::string digest = TreeDigest();
    // Pack and name lead to a preset that is already in the tree, so the question comes up. Its
    // cancel button has to leave the listener uncalled.
    EXPECT_EQ(ClickOk(popup, OkCancelDialog::kCancelButton), (std::vector<ShownDialog>{kOverwrite}));
    // The popup closed before the question.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(mListener.mConfirmed.empty());
    EXPECT_EQ(TreeDigest(), digest);
    const Names lines = CancelLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Joe's Pad"), std::string::npos) << lines[0];
}

TEST_F(SavePopupTest, ConfirmingTheOverwriteRewritesThePreset)
{
    PresetDataId existing = Quindel::Testing::PresetTree::MakeId(kCorrix, "Joe's Pads", "Joe's Pad", false, "Ana");
    // Computed before the save, from the identity that is about to be overwritten. Reading the new
    // comment from this very path proves that the existing file was rewritten and no second one
    // was read.
    const std::string path = CorrixFile(existing);
    PresetSavePopup& popup = OpenWith(existing);
    Type(*popup.GetCommentEditor(), "overwritten");
    EXPECT_EQ(ClickOk(popup, OkCancelDialog::kOkButton), (std::vector<ShownDialog>{kOverwrite}));
    ASSERT_EQ(mListener.mSaved, (std::vector<bool>{true}));
    PresetData read;
    ASSERT_TRUE(LoadPresetFromFile(path, read, false));
    EXPECT_EQ(read.mId.mComment, "overwritten");
    EXPECT_EQ(read.mParamValues.at("Volume"), 0.25f);
    // The line about a canceled save belongs to the declined question alone and must not appear
    // when the overwrite was confirmed.
    EXPECT_TRUE(CancelLines().empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
