// The image keyboard: its key folder, stacking, playing and failures.
#include "MouseEvents.h"
#include "PngFixtures.h"
#include "WidgetBuild.h"

#include "LookAndFeel/Images/QuindelImageManager.h"
#include "LookAndFeelTestSupport.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "widgets/keyboards/Keyboard.h"
#include "widgets/keyboards/KeyboardKey.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

// The keys 60 and 61, 40 x 100, at 0 and 25; the files of 62 lie outside
// the two keys asked for.
const Strings kTwoKeys = {"key_up_60_bounds_0_40.png",  "key_down_60_bounds_0_40.png",
                          "key_up_61_bounds_25_50.png", "key_down_61_bounds_25_50.png",
                          "key_up_62_bounds_50_90.png", "key_down_62_bounds_50_90.png"};

// Builds image keyboards titled "kbd" from key folders that the tests write. The journal of the
// parameter model shows what the keys wrote and in which order, while the log shows clicks, drags
// and errors, including those that write nothing.
class KeyboardTest : public WidgetBuildTest
{
protected:
    KeyboardTest()
    {
        // The click and drag lines looked up by the tests belong to the gui_event log, so its
        // debug level is opened before a keyboard exists.
        Quindel::Testing::SetLogThresholds(mWidgets.mEnvironment.mTemp, "gui_event debug\n");
        // Four parameters cover the largest keyboard built here, four keys starting at param 1.
        // The names show up in the log: a click on the first key is logged with "param:key1".
        for (std::int32_t id = 1; id <= 4; ++id)
            mModel.Declare(id).mName = "key" + std::to_string(id);
    }

    // The images are 40 x 100 whatever bounds the names give, so a test can tell a size taken from
    // the image from one taken from the name.
    void WriteKeys(const Strings& names, const std::string& folder = "keys")
    {
        WriteKeyFolder(mWidgets.PathOf(folder), "key images", names, 40, 100);
    }

    // Keys take consecutive parameters from 1 on, so with midi-first 60 the key of note 61 has
    // parameter 2. The default height equals that of the key images and leaves them unscaled; a
    // height of 50 halves them.
    bool BuildKeyboard(const std::string& attributes, int height = 100)
    {
        return Build("<keyboard title=\"kbd\" x=\"0\" y=\"0\" w=\"200\" h=\"" + std::to_string(height) +
                     "\" param=\"1\" " + attributes + "/>");
    }

    Keyboard& Kbd() const { return Get<Keyboard>("kbd"); }
    // The keys are looked up by MIDI note, not by position, and at() throws for a note that has no
    // key.
    KeyboardKey& Key(int note) const { return *Kbd().GetKeys().at(note).mKey; }

    std::vector<std::string> Lines(std::initializer_list<std::string> texts) const
    {
        return Quindel::Testing::LinesMatching(mWidgets.LogLines(), texts);
    }
};

TEST_F(KeyboardTest, KeysComeFromTheFolderInNoteOrderOnConsecutiveParameters)
{
    WriteKeys(kTwoKeys);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    ASSERT_EQ(Kbd().GetKeys().size(), 2u);
    EXPECT_EQ(Key(60).getName().toStdString(), "kbd_60");
    EXPECT_EQ(Key(61).getName().toStdString(), "kbd_61");
    EXPECT_EQ(Key(60).getBounds(), juce::Rectangle<int>(0, 0, 40, 100));
    // The position comes from the file name but the width from the image: the name says 25 to 50,
    // which is 25 wide, yet the key is 40 wide.
    EXPECT_EQ(Key(61).getBounds(), juce::Rectangle<int>(25, 0, 40, 100));
    EXPECT_EQ(Kbd().GetKeys().at(61).mDownImage, mWidgets.PathOf("keys/key_down_61_bounds_25_50.png"));
    EXPECT_EQ(mModel.ViewsOf(1).size(), 1u);
    EXPECT_EQ(mModel.ViewsOf(2).size(), 1u);
    // The folder also holds files for note 62, but two keys from 60 end at 61, so no view is bound
    // to a third parameter.
    EXPECT_TRUE(mModel.ViewsOf(3).empty());
}

TEST_F(KeyboardTest, TheFolderOfTheCurrentResolutionIsRead)
{
    WriteKeys(kTwoKeys, "large/keys");
    // The resolution is set before the build because __SIZE__ in img-path stands for its name:
    // "__SIZE__/keys" is read as "large/keys".
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution("large");
    ASSERT_TRUE(BuildKeyboard(R"(img-path="__SIZE__/keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    EXPECT_EQ(Kbd().GetKeys().at(60).mUpImage, mWidgets.PathOf("large/keys/key_up_60_bounds_0_40.png"));
}

TEST_F(KeyboardTest, PositionsAreScaledThenTheFirstKeyStartsAtZero)
{
    // The up and down images of note 60 start at different places, 10 and 12, to show that the
    // shift to zero follows the up image. The last name carries ".jpg" after its end position and
    // is still accepted.
    WriteKeys({"key_up_60_bounds_10_50.png", "key_down_60_bounds_12_50.png", "key_up_61_bounds_40_90.png",
               "key_down_61_bounds_40_90.jpg.png"});
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2" scale-keys-pos-x="0.5")"))
        << ErrorMessage();
    const Keyboard::KeyInfo& first = Kbd().GetKeys().at(60);
    const Keyboard::KeyInfo& second = Kbd().GetKeys().at(61);
    // Scaled by 0.5, the starts 10, 12 and 40 become 5, 6 and 20. Taking off the 5 of the first up
    // image leaves 0 and 1 for note 60 and 15 for both images of note 61.
    EXPECT_EQ(std::make_pair(first.mUpX, first.mDownX), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(second.mUpX, second.mDownX), std::make_pair(15, 15));
    EXPECT_EQ(Key(61).getX(), 15);
}

// Without transparency every key lies behind the lower ones; with it the
// lower half lies in front, its highest key first.
TEST_F(KeyboardTest, OverlappingKeysAnswerByTheirStacking)
{
    // Keys are 40 wide but start 25 apart, so neighbours share 15 pixels: 25 to 40, 50 to 65 and
    // 75 to 90. The points tested, 30, 55 and 80, lie in these shared strips, where the stacking
    // decides which key answers.
    WriteKeys({"key_up_60_bounds_0_40.png", "key_down_60_bounds_0_40.png", "key_up_61_bounds_25_65.png",
               "key_down_61_bounds_25_65.png", "key_up_62_bounds_50_90.png", "key_down_62_bounds_50_90.png",
               "key_up_63_bounds_75_115.png", "key_down_63_bounds_75_115.png"});
    struct Case
    {
        const char* mTransparency;
        int mX;
        int mNote;
    };
    // With transparency the lower half is 60 and 61, stacked 61, 60, 62, 63 from the front. That
    // changes the answer at 30 from 60 to 61, while 55 still finds 61 before 62 and 80 still finds
    // 62 before 63.
    const Case cases[] = {{"0", 30, 60}, {"1", 30, 61}, {"0", 55, 61}, {"1", 55, 61}, {"0", 80, 62}, {"1", 80, 62}};
    for (const char* transparency : {"0", "1"})
    {
        // The second round needs an empty root, or two keyboards would carry the title "kbd". The
        // old builder is dropped before the children, and a new one is made on the same root and
        // model.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        ASSERT_TRUE(BuildKeyboard(std::string(R"(img-path="keys" midi-first="60" nb-keys="4" transparency=")") +
                                  transparency + "\""))
            << ErrorMessage();
        // JUCE's getComponentAt returns null for a component that is not visible, so without this
        // line no key would be found.
        Kbd().setVisible(true);
        for (const Case& test : cases)
            if (std::string(test.mTransparency) == transparency)
            {
                // The cast gives null when the point hits the keyboard itself or nothing, and the
                // assertion then stops before the key is used.
                auto* key = dynamic_cast<KeyboardKey*>(Kbd().getComponentAt(test.mX, 50));
                ASSERT_NE(key, nullptr) << test.mX;
                EXPECT_EQ(key->GetMidiNote(), test.mNote) << "transparency " << transparency << " at " << test.mX;
            }
    }
}

TEST_F(KeyboardTest, TheHeightOfTheClickGivesTheVelocity)
{
    struct Case
    {
        int mY;
        int mHeight;
        int mVelocity;
    };
    // The velocity is y / height * 127, cut to a whole number and held between 1 and 127: 50 of
    // 100 gives 63.5 and so 63. The top gives 1 rather than 0, because a written 0 means release,
    // and points above or below the key take the nearest limit.
    const Case cases[] = {{0, 100, 1}, {1, 100, 1}, {50, 100, 63}, {100, 100, 127}, {-5, 100, 1}, {150, 100, 127}};
    for (const Case& test : cases)
        EXPECT_EQ(Keyboard::VelocityAt(test.mY, test.mHeight), test.mVelocity) << test.mY << "/" << test.mHeight;
}

TEST_F(KeyboardTest, EachPressWritesTheVelocityAndEachReleaseZero)
{
    WriteKeys(kTwoKeys);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    // A press at the very top has velocity 1, written as 1 / 127 = 0.00787402.
    Key(60).mouseDown(MouseAt(Key(60), 10, 0));
    EXPECT_TRUE(Key(60).GetToggleState());
    // The current key is given as a MIDI note, not as an index into the keys.
    EXPECT_EQ(Kbd().GetCurrentKey(), 60);
    Key(60).mouseUp(MouseAt(Key(60), 10, 0));
    EXPECT_FALSE(Key(60).GetToggleState());
    ClickAt(Key(60), 10, 100);
    // Press and release are separate edits, each with its own begin and end, so a held key leaves
    // no edit open. The click at y 100 has velocity 127 and is written as 1.
    EXPECT_EQ(mModel.Journal(),
              (Strings{"begin 1", "set 1 0.00787402 notify", "end 1", "begin 1", "set 1 0 notify", "end 1", "begin 1",
                       "set 1 1 notify", "end 1", "begin 1", "set 1 0 notify", "end 1"}));
    EXPECT_EQ(Lines({"| gui_event ", "Keyboard key clicked, param:key1 velocity:1"}).size(), 1u);
}

TEST_F(KeyboardTest, ADragAcrossKeysReleasesAndPlaysEachInTurn)
{
    WriteKeys(kTwoKeys);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    Kbd().setVisible(true);
    KeyboardKey& start = Key(60);
    start.mouseDown(MouseAt(start, 10, 50));
    // All drags go to the key that was pressed, with x measured from its left edge, which is also
    // the keyboard's. At 50 the mouse is on note 61, at 55 still there, at 10 back on 60, and at
    // 150 past both keys.
    for (const float x : {50.0f, 55.0f, 10.0f, 150.0f})
        start.mouseDrag(MouseEventMaker(start, x, 50).DownAt(10, 50).Dragged());
    start.mouseUp(MouseAt(start, 150, 50));
    // The old key is released before the new one sounds. The move from 50 to 55 stays on note 61
    // and writes nothing, and the final mouse up adds nothing, since the drag to 150 has already
    // released note 60. Height 50 gives velocity 63, written as 63 / 127 = 0.496063.
    EXPECT_EQ(mModel.Journal(),
              (Strings{"begin 1", "set 1 0.496063 notify", "end 1", "begin 1", "set 1 0 notify", "end 1", "begin 2",
                       "set 2 0.496063 notify", "end 2", "begin 2", "set 2 0 notify", "end 2", "begin 1",
                       "set 1 0.496063 notify", "end 1", "begin 1", "set 1 0 notify", "end 1"}));
    EXPECT_EQ(Lines({"| gui_event ", "Drag kbd - release note 60"}).size(), 1u);
    EXPECT_EQ(Lines({"| gui_event ", "Drag event from 60 to 61(velo:63)"}).size(), 1u);
    // The first note in this line is the key where the drag began, not the one just left: coming
    // back from 61 is logged as from 60 to 60.
    EXPECT_EQ(Lines({"| gui_event ", "Drag event from 60 to 60(velo:63)"}).size(), 1u);
}

TEST_F(KeyboardTest, AKeyShowsItsParameterFromTheStart)
{
    WriteKeys(kTwoKeys);
    // The value is set before the build, so key 61 has to read it while it is being built; no
    // change arrives later to light it.
    mModel.Parameter(2).mValue = 0.5f;
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    EXPECT_FALSE(Key(60).GetToggleState());
    EXPECT_TRUE(Key(61).GetToggleState());
    // Showing a value must not write it back to the parameter.
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(KeyboardTest, NotesWithoutAKeyAreLoggedOnceAndWriteNothing)
{
    WriteKeys(kTwoKeys);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    // A release without a press before it finds no current key, which is held as -1, so there is
    // no parameter to write zero to.
    Key(61).mouseUp(MouseAt(Key(61), 10, 10));
    EXPECT_EQ(
        Lines({"| midi ", "| error ", "Midi Note sent not enabled on Keyboard\n[LOG] ## mCurrentKey = -1"}).size(), 1u);
    // Note 70 is outside the keys 60 and 61. The line names the note asked for as well, which
    // tells it from the line of the stray release above.
    Kbd().PlayKey(70, 10);
    EXPECT_EQ(
        Lines({"Midi Note sent not enabled on Keyboard\n[LOG] ## inKeyNum = 70\n[LOG] ## mCurrentKey = -1"}).size(),
        1u);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(KeyboardTest, APressedKeyTakesTheShapeOfItsDownImageAtTheKeyboardHeight)
{
    // The two images differ in width, 40 and 44, and in start, 0 and 2, so that a change of state
    // shows in the bounds.
    WritePng(mWidgets.PathOf("keys/key_up_60_bounds_0_40.png"), 40, 100, BandColour(1));
    WritePng(mWidgets.PathOf("keys/key_down_60_bounds_2_46.png"), 44, 100, BandColour(2));
    // The keyboard refuses a folder without info.txt, and this test writes its images without
    // WriteKeys. An empty file is enough.
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/info.txt"), "");
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="1")", 50)) << ErrorMessage();
    mModel.WriteFromOutside(1, 0.3f);
    EXPECT_TRUE(Key(60).GetToggleState()) << "a parameter moved elsewhere lights the key";
    // A keyboard 50 high shows images 100 high at half size, so the width of 44 becomes 22. The
    // start of 2 stays as the name gives it, since positions have their own scale attribute.
    EXPECT_EQ(Key(60).getBounds(), juce::Rectangle<int>(2, 0, 22, 50));
    mModel.WriteFromOutside(1, 0.0f);
    EXPECT_FALSE(Key(60).GetToggleState());
    EXPECT_EQ(Key(60).getBounds(), juce::Rectangle<int>(0, 0, 20, 50));
}

TEST_F(KeyboardTest, AFailedReadingEmptiesTheKeys)
{
    WriteKeys(kTwoKeys);
    // The name has no bounds part, so reading this folder throws.
    WriteKeys({"key_up_60.png"}, "bad");
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    // The number of keys comes before the first note in this call. The two keys of the earlier
    // good reading must be gone afterwards, not left beside a failed one.
    const std::string thrown = ThrownText([&] { Kbd().LoadKeysInfo(mWidgets.PathOf("bad"), 2, 60); });
    EXPECT_TRUE(StartsWith(thrown, "Keyboard bitmap name not well formed")) << thrown;
    EXPECT_TRUE(Kbd().GetKeys().empty());
}

// A name that is not UTF-8 (the bytes C0 3F) is skipped with a line naming
// the folder: JUCE is never handed it, and the keys are read as without it.
TEST_F(KeyboardTest, ANameThatIsNotUtf8IsSkippedWithALineNamingTheFolder)
{
    WriteKeys(kTwoKeys);
    // The byte C0 occurs in no valid UTF-8 text. The second name begins like a key file, to show
    // that it is skipped too and does not fail the build as a malformed key name.
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/\xC0\x3F"), "not a key");
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/key_up_\xC0\x3F_bounds_0_40.png"), "not a key");
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="2")")) << ErrorMessage();
    EXPECT_EQ(Kbd().GetKeys().size(), 2u);
    EXPECT_EQ(
        Lines({"| gui ", "| error ", "A name that is not UTF-8 skipped in folder " + mWidgets.PathOf("keys")}).size(),
        2u);
}

// Gives an up and a down file for every note. They share the bounds 0 to 40, as the tests using
// them look at which notes are kept, not at positions.
Strings KeyFiles(std::initializer_list<long long> notes)
{
    Strings files;
    for (const long long note : notes)
        for (const char* state : {"up", "down"})
            files.push_back(std::string("key_") + state + "_" + std::to_string(note) + "_bounds_0_40.png");
    return files;
}

// A note far above a negative first note lies outside the keys: the distance
// between them does not fit an int.
TEST_F(KeyboardTest, ANoteFarAboveANegativeFirstNoteIsOutsideTheKeys)
{
    struct Case
    {
        const char* mAttributes;
        Strings mFiles;
        std::vector<int> mNotes;
    };
    // From -1 to 2147483647 the distance is 2147483648, one more than a 32-bit int holds. Wrapped
    // round it would be negative, and a check against the number of keys alone would let the note
    // in. The other two distances are 2147483700 and 4294967294.
    const Case cases[] = {
        {R"(img-path="keys" midi-first="-1" nb-keys="2")", KeyFiles({-1, 0, 2147483647}), {-1, 0}},
        {R"(img-path="keys" midi-first="-100" nb-keys="1")", KeyFiles({-100, 2147483600}), {-100}},
        {R"(img-path="keys" midi-first="-2147483647" nb-keys="1")", KeyFiles({-2147483647, 2147483647}), {-2147483647}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        StartOver();
        // The folder is emptied so that a case reads its own files and none of the case before.
        std::filesystem::remove_all(mWidgets.PathOf("keys"));
        WriteKeys(test.mFiles);
        ASSERT_TRUE(BuildKeyboard(test.mAttributes)) << ErrorMessage();
        std::vector<int> notes;
        for (const auto& [note, info] : Kbd().GetKeys())
            notes.push_back(note);
        EXPECT_EQ(notes, test.mNotes);
    }
}

// One keyboard that must not build: its attributes, the files in its folder and the message
// expected. The list of files must not be empty, since both the printing and the expected path use
// its first name.
struct FailureCase
{
    std::string mAttributes;
    Strings mFiles;
    std::string mMessage;
    bool mDiscrete = false;
};

// GoogleTest finds this function by its name and argument type and uses it to show the parameter;
// without it a failing case would be shown as raw bytes.
void PrintTo(const FailureCase& test, std::ostream* out)
{
    *out << test.mAttributes << " with " << test.mFiles.front();
}

class KeyboardFailureTest : public KeyboardTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A message ending in a key file's name has the file's full path.
TEST_P(KeyboardFailureTest, TheBuildFailsNamingWhatIsWrong)
{
    const FailureCase& test = GetParam();
    // The steps are declared before the build, because the keyboard checks the parameter while it
    // is being built.
    if (test.mDiscrete)
        mModel.DeclareSteps(1, {"off", "on"});
    WriteKeys(test.mFiles);
    EXPECT_FALSE(BuildKeyboard(test.mAttributes));
    const std::string message = ErrorMessage();
    // The path added is that of the first file, so a case with a malformed name has to list that
    // name first.
    const std::string expected = StartsWith(test.mMessage, "Keyboard bitmap")
                                     ? test.mMessage + mWidgets.PathOf("keys/" + test.mFiles.front())
                                     : test.mMessage;
    EXPECT_EQ(message, expected);
}

// The trailing space belongs to the message, as the path follows it directly. The opening words
// "Keyboard bitmap" are what makes the test add that path.
const std::string kMalformed = "Keyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND ";
const std::string kOneKey = R"(img-path="keys" midi-first="60" nb-keys="1")";

// Asking for 4 keys finds 3, because the files of note 62 are then in range. The malformed names
// each break one part: the missing bounds, the first word, its capital, the state, the word
// "bounds", the note and the start position. An up image without its down image fails with no
// image named, hence the two spaces in that message.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardFailureTest,
    ::testing::Values(
        FailureCase{R"(midi-first="60" nb-keys="2")", kTwoKeys, "Attribute (img-path) required not defined"},
        FailureCase{R"(img-path="keys" nb-keys="2")", kTwoKeys, "Attribute (midi-first) required not defined"},
        FailureCase{R"(img-path="keys" midi-first="60")", kTwoKeys, "Attribute (nb-keys) required not defined"},
        FailureCase{R"(img-path="keys" midi-first="60" nb-keys="4")", kTwoKeys,
                    "Nb keys in xml (4) is different of nb resources files (3) for attribute nb-keys"},
        FailureCase{R"(img-path="nokeys" midi-first="60" nb-keys="2")", kTwoKeys,
                    "Can't find nokeys/info.txt for keyboard kbd"},
        FailureCase{kOneKey, {"key_up_60.png"}, kMalformed},
        FailureCase{kOneKey, {"kez_up_60_bounds_0_40.png"}, kMalformed},
        FailureCase{kOneKey, {"Key_up_60_bounds_0_40.png"}, kMalformed},
        FailureCase{kOneKey, {"key_side_60_bounds_0_40.png"}, kMalformed},
        FailureCase{kOneKey, {"key_up_60_bound_0_40.png"}, kMalformed},
        FailureCase{kOneKey, {"key_up_sixty_bounds_0_40.png"}, kMalformed},
        FailureCase{kOneKey, {"key_up_60_bounds__40.png"}, kMalformed},
        FailureCase{kOneKey, {"key_up_60_bounds_0_40.png"}, "Can't find image  for keyboard kbd"},
        FailureCase{kOneKey,
                    {"key_up_60_bounds_0_40.png", "key_down_60_bounds_0_40.png"},
                    "Do not use a discrete parameter for Keyboard keys - it makes the top part of the keys inactive "
                    "due to a velocity < 0.5",
                    true}));
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
