// The eight-position keyboard: its key tree, pictures, stacking, playing and failures.
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "WidgetBuild.h"

#include "ImageFixtures.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "LookAndFeelTestSupport.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "widgets/keyboards/EightPositionsKeyboard.h"
#include "widgets/keyboards/EightPositionsKeyboardKey.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::WriteImage;
using Key = EightPositionsKeyboardKey;
using Strings = std::vector<std::string>;

// The tree E F F# G (64 ... 67). Position index i of a key is drawn
// (40 + 2 (i odd)) wide for white keys, 30 for the black one, and 60 + i
// high; lower pictures are 100 + i high, clear above row 50, of alpha 63
// down to row 55, of alpha 64 down to row 60 and opaque below. Left edges
// 0, 30, 65 and 90, two pixels further right while the key is down.
constexpr int kFirstNote = 64;
// Rows 50 to 54 have alpha 63 and rows 55 to 59 alpha 64, one step on either side of the limit for
// mouse hits. That is why the points (10, 52) and (10, 57) of the stacking test land on different
// keys.
constexpr int kSeeThroughRows = 50;
constexpr int kFaintRows = 55;
constexpr int kLowerTop = 60;

int LeftOf(int note)
{
    // The other trees lay their keys side by side from note 60.
    static const std::map<int, int> lefts = {{64, 0}, {65, 30}, {66, 65}, {67, 90}};
    // For a note outside the map the edge is computed: 60 gives 0, 61 gives 40 and 63 gives 120.
    const auto found = lefts.find(note);
    return found == lefts.end() ? (note - 60) * 40 : found->second;
}

// Distinct for every note, position and part.
juce::Colour PictureColour(int note, int index, bool lower)
{
    // A note uses the numbers 0 to 7 for its upper and 10 to 17 for its lower pictures, which
    // stays below the step of 20 between notes. Note 64 ends at 1297 and note 65 starts at 1300,
    // so no two pictures share a number.
    return BandColour(note * 20 + index + (lower ? 10 : 0));
}

void WriteLowerPicture(const std::string& path, int width, int height, juce::Colour colour)
{
    // The last argument clears the new image, so the rows above kSeeThroughRows are transparent
    // without being painted.
    juce::Image image(juce::Image::ARGB, width, height, true);
    // Image::clear() replaces the pixels instead of blending over them, so the band gets exactly
    // the alpha given here.
    image.clear({0, kSeeThroughRows, width, kFaintRows - kSeeThroughRows}, colour.withAlpha(juce::uint8{63}));
    image.clear({0, kFaintRows, width, kLowerTop - kFaintRows}, colour.withAlpha(juce::uint8{64}));
    image.clear({0, kLowerTop, width, height - kLowerTop}, colour);
    WriteImage(path, image);
}

// One key folder "key_<note>" with the pictures of the given positions
// (indexes); white keys and, to show that it is ignored, the black one get
// lower pictures when asked.
void WriteKeyPictures(const std::string& tree, int note, std::initializer_list<int> indexes, bool lower,
                      const std::string& folderName = "")
{
    const bool white = EightPositionsKeyboard::IsWhiteKey(note);
    const std::string folder = tree + "/" + (folderName.empty() ? "key_" + std::to_string(note) : folderName);
    for (const int index : indexes)
    {
        // An odd index means that the key itself is down; its picture is 2 pixels wider and starts
        // 2 pixels further right.
        const int width = white ? 40 + 2 * (index % 2) : 30;
        // The file name counts positions from 1 and carries the left edge. Index 3 of note 65
        // becomes "pos_4_x_32.png": 3 + 1, and 30 + 2 because 3 is odd.
        const std::string place =
            "pos_" + std::to_string(index + 1) + "_x_" + std::to_string(LeftOf(note) + 2 * (index % 2)) + ".png";
        WritePng(folder + "/" + place, width, 60 + index, PictureColour(note, index, false));
        if (lower)
            WriteLowerPicture(folder + "/lower_" + place, width, 100 + index, PictureColour(note, index, true));
    }
}

const std::initializer_list<int> kAllPositions = {0, 1, 2, 3, 4, 5, 6, 7};

void WritePianoTree(const std::string& tree)
{
    // The build looks for info.txt in the tree and fails without it, as the "nokeys" failure case
    // shows.
    Quindel::Testing::WriteFile(tree + "/info.txt", "key pictures");
    for (int note = 64; note <= 67; ++note)
        WriteKeyPictures(tree, note, kAllPositions, true);
}

// Builds a keyboard titled "kbd" from XML, with a tree of generated pictures and a model that
// journals what the keys write. Tests write the tree first, then build, because the build scans
// the folders. Parameter ids follow the notes: 1 is the first note, 2 the next one, and so on.
class EightPositionsKeyboardTest : public WidgetBuildTest
{
protected:
    EightPositionsKeyboardTest()
    {
        // Several tests search the log for debug lines on gui_event, so that channel has to be
        // opened before anything is built.
        Quindel::Testing::SetLogThresholds(mWidgets.mEnvironment.mTemp, "gui_event debug\n");
        // The piano has four keys; the fifth parameter is there to show that no key attaches
        // itself to it.
        for (std::int32_t id = 1; id <= 5; ++id)
            mModel.Declare(id).mName = "key" + std::to_string(id);
    }

    // The default width of 134 is the right edge of key 67 while it is down (90 + 2 + 42). It
    // equals the natural width, so the display scale is 1 unless a test passes another width.
    bool BuildKeyboard(const std::string& attributes, int width = 134, int height = 100)
    {
        return Build("<eight-positions-keyboard title=\"kbd\" x=\"0\" y=\"0\" w=\"" + std::to_string(width) +
                     "\" h=\"" + std::to_string(height) + "\" param=\"1\" " + attributes + "/>");
    }

    bool BuildPiano(const std::string& more = "", int width = 134, int height = 100)
    {
        WritePianoTree(mWidgets.PathOf("keys"));
        return BuildKeyboard(R"(img-path="keys" midi-first="64" nb-keys="4" )" + more, width, height);
    }

    EightPositionsKeyboard& Kbd() const { return Get<EightPositionsKeyboard>("kbd"); }
    // A note outside the table makes at() throw. The key pointer is null until the build has
    // ended, so this is for finished keyboards only.
    Key& Upper(int note) const { return *Kbd().GetKeys().at(note).mUpperKey; }
    // Not for black keys or keys without lower pictures: their mLowerKey is null, so Lower(66)
    // must not be called.
    Key& Lower(int note) const { return *Kbd().GetKeys().at(note).mLowerKey; }

    std::vector<std::string> Lines(std::initializer_list<std::string> texts) const
    {
        return Quindel::Testing::LinesMatching(mWidgets.LogLines(), texts);
    }
};

std::string KeyName(const juce::Component* component)
{
    // getComponentAt() returns null where it hits nothing; "none" keeps such a result printable in
    // a failed comparison.
    return component == nullptr ? "none" : component->getName().toStdString();
}

std::string ColourText(juce::Colour colour)
{
    // The argument true keeps the alpha in the text, so a see-through pixel does not compare equal
    // to an opaque one of the same colour.
    return colour.toDisplayString(true).toStdString();
}

TEST_F(EightPositionsKeyboardTest, KeysAreMadeAtTheEndInNoteOrderOnConsecutiveParameters)
{
    WritePianoTree(mWidgets.PathOf("keys"));
    const ParsedXml xml(R"(<eight-positions-keyboard param="1" img-path="keys" midi-first="64" nb-keys="4"/>)");
    mWidgets.mContext.mGenerator = &mModel;
    // Create() alone scans the folders and fills the table, but it does not finish the build. The
    // four entries exist with their paths while their key pointers are still null.
    auto early = EightPositionsKeyboard::Create(*xml.Root(), "early", mWidgets.mContext);
    EXPECT_EQ(early->GetKeys().size(), 4u);
    EXPECT_EQ(early->GetKeys().at(64).mUpperKey, nullptr) << "no key before the end of the build";
    // The unfinished keyboard goes before the real one is built, so it cannot take part in the
    // view counts checked below.
    early.reset();

    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    DeclarativeUI::SmartComponent& child = Kbd().GetTransformedChild();
    EXPECT_EQ(child.getName().toStdString(), "kbd_Transformed");
    EXPECT_EQ(child.getParentComponent(), &Kbd());
    Strings registered;
    for (unsigned index = 0; index < child.GetChildCount(); ++index)
        registered.push_back(child.GetChildAt(index)->getName().toStdString());
    // This is the order of registration: notes ascending, the lower key before the upper one. The
    // order in which the keys are drawn is a different one and has its own test.
    EXPECT_EQ(registered, (Strings{"kbd_64_Lower", "kbd_64_Upper", "kbd_65_Lower", "kbd_65_Upper", "kbd_66_Upper",
                                   "kbd_67_Lower", "kbd_67_Upper"}))
        << "the black key has no lower key, although its folder has lower pictures";
    EXPECT_EQ(Kbd().GetKeys().at(66).mLowerKey, nullptr);
    // Every key is a view of its note's parameter. Parameter 3 is the black note 66 with an upper
    // key only, hence one view; the white notes have two.
    for (std::int32_t id = 1; id <= 4; ++id)
        EXPECT_EQ(mModel.ViewsOf(id).size(), id == 3 ? 1u : 2u) << id;
    EXPECT_TRUE(mModel.ViewsOf(5).empty());
    EXPECT_EQ(Kbd().GetNaturalWidth(), 134);
    EXPECT_EQ(Upper(67).GetPositionPaths().size(), 8u);
    // Index 3 is the fourth position, so the name has "pos_4"; it is odd, so the left edge is 30 +
    // 2.
    EXPECT_EQ(Upper(65).GetPositionPaths()[3], mWidgets.PathOf("keys/key_65/pos_4_x_32.png"));
    EXPECT_EQ(Lower(65).GetPositionPaths()[3], mWidgets.PathOf("keys/key_65/lower_pos_4_x_32.png"));
}

// The key tree holds templates; after a change of resolution the same
// templates give the pictures of the new one.
TEST_F(EightPositionsKeyboardTest, PicturesFollowTheResolution)
{
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution("large");
    WritePianoTree(mWidgets.PathOf("large/keys"));
    ASSERT_TRUE(BuildKeyboard(R"(img-path="__SIZE__/keys" midi-first="64" nb-keys="4")")) << ErrorMessage();
    // The table keeps the placeholder __SIZE__ unresolved. If it stored the path under "large", a
    // later change of resolution could not find other pictures.
    EXPECT_EQ(Kbd().GetKeys().at(64).mUpperPaths[0], mWidgets.PathOf("__SIZE__/keys/key_64/pos_1_x_0.png"));
    EXPECT_EQ(Kbd().GetKeys().at(64).mLowerPaths[7], mWidgets.PathOf("__SIZE__/keys/key_64/lower_pos_8_x_2.png"));
    EXPECT_EQ(ColourText(Upper(64).GetCurrentImage().getPixelAt(0, 0)), ColourText(PictureColour(64, 0, false)));

    // Only one picture exists for "small", in a colour that the large tree does not use at this
    // place, so the check below can tell the two apart.
    WritePng(mWidgets.PathOf("small/keys/key_64/pos_1_x_0.png"), 40, 60, BandColour(4000));
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution("small");
    // The pictures are compared again only after this call, which makes the keys take those of the
    // new resolution.
    Kbd().ResizeChildren();
    EXPECT_EQ(ColourText(Upper(64).GetCurrentImage().getPixelAt(0, 0)), ColourText(BandColour(4000)));
    EXPECT_FALSE(Upper(65).GetCurrentImage().isValid()) << "no small picture of 65";
}

// Each key shows the picture of (own state) + 2 (black key below down) +
// 4 (white key below down), at that picture's place and size.
TEST_F(EightPositionsKeyboardTest, ThePositionComesFromTheKeyAndTheKeysBelowIt)
{
    struct Case
    {
        // Ids of the parameters that are down in this row; the others are written as 0.
        std::vector<std::int32_t> mDown;
        // Expected position indexes of the notes 64 to 67, in that order. With 2 and 3 down, note
        // 67 has the black 66 and the white 65 down below it and is up itself: 0 + 2 + 4 = 6. Note
        // 66 shows only its own state, 0 or 1, in all rows.
        std::array<int, 4> mPositions;
    };
    // Parameters 1 ... 4 are the notes 64 ... 67.
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},     {{1}, {1, 4, 0, 0}},          {{2}, {0, 1, 0, 4}},    {{3}, {0, 0, 1, 2}},
        {{2, 3}, {0, 1, 1, 6}}, {{1, 2, 3, 4}, {1, 5, 1, 7}}, {{1, 3}, {1, 4, 1, 2}}, {{}, {0, 0, 0, 0}},
    };
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    for (const Case& test : cases)
    {
        // All four parameters are written for each row, so no row depends on what an earlier one
        // left down. The empty last row shows that the keys go back to position 0.
        for (std::int32_t id = 1; id <= 4; ++id)
            mModel.WriteFromOutside(id, std::find(test.mDown.begin(), test.mDown.end(), id) != test.mDown.end() ? 0.5f
                                                                                                                : 0.0f);
        for (int note = 64; note <= 67; ++note)
        {
            const int index = test.mPositions[static_cast<std::size_t>(note - kFirstNote)];
            const bool white = EightPositionsKeyboard::IsWhiteKey(note);
            const int left = LeftOf(note) + 2 * (index % 2);
            const int width = white ? 40 + 2 * (index % 2) : 30;
            std::string label = "note " + std::to_string(note) + " with";
            for (const std::int32_t id : test.mDown)
                label += " " + std::to_string(id);
            EXPECT_EQ(Upper(note).GetPositionIndex(), index) << label;
            EXPECT_EQ(Upper(note).getBounds(), juce::Rectangle<int>(left, 0, width, 60 + index)) << label;
            EXPECT_EQ(ColourText(Upper(note).GetCurrentImage().getPixelAt(0, 0)),
                      ColourText(PictureColour(note, index, false)))
                << label;
            if (!white)
                continue;
            EXPECT_EQ(Lower(note).GetPositionIndex(), index) << label;
            EXPECT_EQ(Lower(note).getBounds(), juce::Rectangle<int>(left, 0, width, 100 + index)) << label;
            // Row 99 lies in the opaque part and is the last row of the shortest lower picture,
            // which is 100 high, so it exists at every index.
            EXPECT_EQ(ColourText(Lower(note).GetCurrentImage().getPixelAt(0, 99)),
                      ColourText(PictureColour(note, index, true)))
                << label;
        }
    }
}

TEST_F(EightPositionsKeyboardTest, AKeyShowsItsParameterFromTheStart)
{
    // The value is set before the build, so the keys have to read it themselves; no change of the
    // parameter follows that could tell them.
    mModel.Parameter(2).mValue = 0.5f;
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    EXPECT_TRUE(Upper(65).GetToggleState());
    EXPECT_EQ(Upper(65).GetPositionIndex(), 1);
    EXPECT_EQ(Lower(65).GetPositionIndex(), 1);
    EXPECT_EQ(Upper(67).GetPositionIndex(), 4) << "the white key below 67, past the black one, is down";
    // Taking over the value must not write it back to the model.
    EXPECT_TRUE(mModel.Journal().empty());
}

// Keys nearer the middle lie over their outer neighbours, whatever the
// transparency; the mouse passes through pixels of alpha 63 and below.
TEST_F(EightPositionsKeyboardTest, OverlappingKeysAnswerByTheirStackingAndTheirPixels)
{
    struct Case
    {
        int mX;
        int mY;
        const char* mKey;
    };
    // At x = 67 the keys 65 (30 to 69) and 66 (65 to 94) overlap, and 65 answers. At (92, 80) the
    // black key has already ended at row 60, so 67 answers. At (80, 80) there is a gap between 65
    // and 67, and only the child that holds the keys is left.
    const Case cases[] = {{10, 30, "kbd_64_Upper"},  {10, 52, "kbd_64_Upper"},   {10, 57, "kbd_64_Lower"},
                          {10, 80, "kbd_64_Lower"},  {35, 30, "kbd_65_Upper"},   {35, 80, "kbd_65_Lower"},
                          {67, 30, "kbd_65_Upper"},  {92, 30, "kbd_66_Upper"},   {92, 80, "kbd_67_Lower"},
                          {120, 30, "kbd_67_Upper"}, {80, 80, "kbd_Transformed"}};
    // JUCE lists children from back to front, so the last name lies on top. The outer notes 67 and
    // 64 come first, the inner notes 66 and 65 after them.
    const Strings backToFront = {"kbd_67_Upper", "kbd_64_Upper", "kbd_64_Lower", "kbd_67_Lower",
                                 "kbd_66_Upper", "kbd_65_Upper", "kbd_65_Lower"};
    for (const char* transparency : {"0", "1"})
    {
        StartOver();
        ASSERT_TRUE(BuildPiano(std::string("transparency=\"") + transparency + "\"")) << ErrorMessage();
        // getComponentAt() finds nothing in an invisible component.
        Kbd().setVisible(true);
        Strings order;
        for (juce::Component* key : Kbd().GetTransformedChild().getChildren())
            order.push_back(KeyName(key));
        EXPECT_EQ(order, backToFront) << "transparency " << transparency;
        for (const Case& test : cases)
            EXPECT_EQ(KeyName(Kbd().getComponentAt(test.mX, test.mY)), test.mKey)
                << "transparency " << transparency << " at " << test.mX << ", " << test.mY;
    }
    // No key was pressed here. The line comes from the search for the component under a point, and
    // it is visible because the fixture opened gui_event at debug.
    EXPECT_FALSE(Lines({"| gui_event ", "Down  on component kbd_64_Lower"}).empty());
}

// With an odd count the middle note, when white, has its lower key on top.
TEST_F(EightPositionsKeyboardTest, TheMiddleWhiteKeysLowerPartLiesOnTop)
{
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/info.txt"), "");
    // Three notes make 65 the middle one. Only position 1 is written, so no key is drawn in its
    // pressed place and the right edge is that of the black key, 65 + 30 = 95, the width used
    // below.
    for (int note = 64; note <= 66; ++note)
        WriteKeyPictures(mWidgets.PathOf("keys"), note, {0}, true);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="64" nb-keys="3")", 95)) << ErrorMessage();
    Kbd().setVisible(true);
    // The point lies in both 64 (0 to 39) and 65 (30 to 69), and the lower key of 65 wins. At row
    // 30 that lower picture is transparent, so the upper key of 65 answers instead.
    EXPECT_EQ(KeyName(Kbd().getComponentAt(35, 80)), "kbd_65_Lower");
    EXPECT_EQ(KeyName(Kbd().getComponentAt(35, 30)), "kbd_65_Upper");
}

// The keyboard fits its width: the child scales by width / natural width x
// "scale-keys-pos-x", and the keys draw their pictures stretched.
TEST_F(EightPositionsKeyboardTest, TheKeysArePaintedScaledToTheWidth)
{
    struct Case
    {
        const char* mScale;
        // Scale from picture pixels to painted pixels: 67 / 134 = 0.5, times the attribute's
        // value, which gives 1 for "2".
        float mTotal;
    };
    for (const Case& test : {Case{"", 0.5f}, Case{"scale-keys-pos-x=\"2\"", 1.0f}})
    {
        StartOver();
        ASSERT_TRUE(BuildPiano(test.mScale, 67)) << ErrorMessage();
        // The attribute is not part of GetDisplayScale(), which stays 0.5 in both cases.
        EXPECT_FLOAT_EQ(Kbd().GetDisplayScale(), 0.5f);
        const juce::Image image = Kbd().createComponentSnapshot(Kbd().getLocalBounds(), true, 1.0f);
        // Takes a point in picture pixels and reads the snapshot where it was painted: at 0.5,
        // (10, 80) is read at (5, 40). The points stay left of 67, because at a total scale of 1
        // the keyboard cuts off everything further right.
        const auto at = [&](int x, int y)
        { return ColourText(image.getPixelAt(static_cast<int>(x * test.mTotal), static_cast<int>(y * test.mTotal))); };
        EXPECT_EQ(at(10, 30), ColourText(PictureColour(64, 0, false))) << test.mScale;
        EXPECT_EQ(at(10, 80), ColourText(PictureColour(64, 0, true))) << test.mScale;
        EXPECT_EQ(at(50, 30), ColourText(PictureColour(65, 0, false))) << test.mScale;
        EXPECT_EQ(at(50, 80), ColourText(PictureColour(65, 0, true))) << test.mScale;
    }
}

// A note alone spans 1 ... 127; a split one gives its upper key 1 ... g x 127
// (g = 60 / 160) and its lower key the rest.
TEST_F(EightPositionsKeyboardTest, TheHeightOfTheHitGivesTheVelocity)
{
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    struct Case
    {
        int mNote;
        bool mLower;
        int mY;
        int mVelocity;
    };
    // The values fit 127 * y / height cut to a whole number, with 1 as the least: 30 of 60 rows
    // gives 63.5, so 63. The upper key of 64 ends at 0.375 * 127 = 47.6, so 47, and its lower key
    // goes on from 48. Heights above or below the key are held at the ends of its range.
    const Case cases[] = {{66, false, -5, 1},   {66, false, 0, 1},    {66, false, 30, 63}, {66, false, 60, 127},
                          {66, false, 90, 127}, {64, false, 0, 1},    {64, false, 60, 47}, {64, false, 30, 23},
                          {64, true, 0, 48},    {64, true, 100, 127}, {64, true, 80, 111}, {64, true, 500, 127}};
    for (const Case& test : cases)
    {
        const Key& key = test.mLower ? Lower(test.mNote) : Upper(test.mNote);
        EXPECT_EQ(Kbd().GetVelocity(key, test.mY), test.mVelocity) << KeyName(&key) << " at " << test.mY;
    }
}

TEST_F(EightPositionsKeyboardTest, AWhiteKeyWithoutLowerPictureMapsItsWholeHeight)
{
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/info.txt"), "");
    // Leaving out the lower pictures makes a white key that is not split, although white keys
    // normally have two parts.
    WriteKeyPictures(mWidgets.PathOf("keys"), 60, {0, 1}, false);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="60" nb-keys="1")", 40)) << ErrorMessage();
    EXPECT_EQ(Kbd().GetKeys().at(60).mLowerKey, nullptr);
    const Key& key = Upper(60);
    EXPECT_EQ(key.getHeight(), 60);
    // Half the height gives 63 here, where the upper part of a split key gives 23.
    for (const auto& [y, velocity] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {30, 63}, {60, 127}})
        EXPECT_EQ(Kbd().GetVelocity(key, y), velocity) << y;
}

// A press plays both keys of the note (they share its parameter), the
// release writes 0 to both.
TEST_F(EightPositionsKeyboardTest, APressPlaysTheNoteAndTheReleaseStopsIt)
{
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    // Row 80 of the lower key has velocity 111, and the model gets it as 111 / 127 = 0.874016.
    Lower(64).mouseDown(MouseAt(Lower(64), 10, 80));
    EXPECT_EQ(Kbd().GetCurrentKey(), 64);
    // Only the lower key was clicked. The upper one follows because both show the same parameter.
    EXPECT_TRUE(Upper(64).GetToggleState());
    // Key 65 moves to position 4 because the white key below it is down; after the release it has
    // to come back to 0.
    EXPECT_EQ(Upper(65).GetPositionIndex(), 4);
    Lower(64).mouseUp(MouseAt(Lower(64), 10, 80));
    EXPECT_EQ(Kbd().GetCurrentKey(), -1);
    EXPECT_FALSE(Lower(64).GetToggleState());
    EXPECT_EQ(Upper(65).GetPositionIndex(), 0);
    // Four groups of begin, set and end: two keys for the press and two for the release. A change
    // that lets only one key write would halve this list.
    EXPECT_EQ(mModel.Journal(),
              (Strings{"begin 1", "set 1 0.874016 notify", "end 1", "begin 1", "set 1 0.874016 notify", "end 1",
                       "begin 1", "set 1 0 notify", "end 1", "begin 1", "set 1 0 notify", "end 1"}));
    EXPECT_EQ(Lines({"| gui_event ", "EightPositionsKeyboard key clicked, param:key1 velocity:0.874016"}).size(), 2u);
}

// A drag plays another key when it moves towards it: right to a higher
// note, left to a lower one, down from a black key onto a white one, up
// from a white key onto a black one.
TEST_F(EightPositionsKeyboardTest, ADragSwitchesNotesByItsDirection)
{
    struct Case
    {
        const char* mName;
        int mNote;
        bool mLower;
        juce::Point<int> mPress;
        juce::Point<int> mDrag;
        // The note that has to be held after the drag; it equals mNote where the drag must not
        // switch.
        int mHeld;
    };
    // Points in the pressed key's coordinates; a pressed key lies 2 pixels
    // further right.
    const Case cases[] = {
        {"right onto a higher note", 64, true, {20, 80}, {36, 80}, 65},
        {"left of the press onto a higher note", 64, true, {38, 80}, {36, 80}, 64},
        {"left onto a lower note", 65, false, {8, 30}, {-20, 30}, 64},
        {"down from the black key onto a white one", 66, false, {1, 30}, {0, 80}, 65},
        {"up from the black key onto a white one", 66, false, {1, 30}, {0, 20}, 66},
        {"within the same note", 65, true, {38, 80}, {27, 30}, 65},
        {"onto no key", 65, true, {20, 80}, {50, 80}, 65},
    };
    for (const Case& test : cases)
    {
        StartOver();
        ASSERT_TRUE(BuildPiano()) << ErrorMessage();
        // The drag has to find the key under the pointer, and JUCE finds no component by position
        // while the keyboard is invisible.
        Kbd().setVisible(true);
        Key& key = test.mLower ? Lower(test.mNote) : Upper(test.mNote);
        key.mouseDown(MouseAt(key, static_cast<float>(test.mPress.x), static_cast<float>(test.mPress.y)));
        // The event carries the press point as well as the present one, because the direction is
        // judged from the press and not from the last move.
        key.mouseDrag(MouseEventMaker(key, static_cast<float>(test.mDrag.x), static_cast<float>(test.mDrag.y))
                          .DownAt(static_cast<float>(test.mPress.x), static_cast<float>(test.mPress.y))
                          .Dragged());
        EXPECT_EQ(Kbd().GetCurrentKey(), test.mHeld) << test.mName;
    }
}

// Key coordinates are image pixels; the keyboard finds the key under a drag
// at the child's scale.
TEST_F(EightPositionsKeyboardTest, ADragFindsKeysAtTheDisplayScale)
{
    // Half the natural width gives a scale of 0.5. The drag below uses the same numbers as at full
    // size, since mouse events in a key are in the key's own unscaled pixels.
    ASSERT_TRUE(BuildPiano("", 67)) << ErrorMessage();
    Kbd().setVisible(true);
    Key& key = Lower(64);
    key.mouseDown(MouseAt(key, 20, 80));
    key.mouseDrag(MouseEventMaker(key, 36, 80).DownAt(20, 80).Dragged());
    EXPECT_EQ(Kbd().GetCurrentKey(), 65);
    // The note is released before the resize, so the hit test below meets the keys in their
    // resting places.
    key.mouseUp(MouseAt(key, 36, 80));
    Kbd().setSize(134, 100);
    EXPECT_FLOAT_EQ(Kbd().GetDisplayScale(), 1.0f) << "every resize scales again";
    // At scale 1 the point is again in picture pixels, where the lower key of 65 covers that of
    // 64.
    EXPECT_EQ(KeyName(Kbd().getComponentAt(35, 80)), "kbd_65_Lower");
}

// In a window the pointer reaches the keys through the child's scale: a
// drag at half scale plays the key under the pointer.
TEST_F(EightPositionsKeyboardTest, InAWindowADragAtTheDisplayScalePlaysTheKeyUnderThePointer)
{
    ASSERT_TRUE(BuildPiano("", 67)) << ErrorMessage();
    // A component has a native window, its peer, only on the desktop, and the mouse input below is
    // sent through that peer.
    mRoot.addToDesktop(0);
    mRoot.setVisible(true);
    ASSERT_NE(mRoot.getPeer(), nullptr);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    // The three events get rising times, 5 ms apart, as real input would have.
    const auto time = juce::Time::currentTimeMillis();
    // Image pixels (20, 80) and (36, 80): the lower keys of 64 and 65.
    SendThroughPeer(Kbd(), {10, 40}, left, time);
    // The point (10, 40) of the keyboard is (20, 80) in picture pixels at scale 0.5, which lies on
    // key 64.
    EXPECT_EQ(Kbd().GetCurrentKey(), 64);
    // The press is left out, so the list below starts with the release of 64.
    mModel.ClearJournal();
    SendThroughPeer(Kbd(), {18, 40}, left, time + 5);
    EXPECT_EQ(Kbd().GetCurrentKey(), 65);
    // No button in the modifiers means that the mouse button was let go.
    SendThroughPeer(Kbd(), {18, 40}, juce::ModifierKeys::noModifiers, time + 10);
    // Two writes of 0 stop note 64, two of 0.874016 start note 65, and two of 0 stop it again. The
    // velocity is that of row 80, which shows that the height is scaled back as well: 40 / 0.5.
    EXPECT_EQ(mModel.Journal(),
              (Strings{"begin 1", "set 1 0 notify", "end 1", "begin 1", "set 1 0 notify", "end 1", "begin 2",
                       "set 2 0.874016 notify", "end 2", "begin 2", "set 2 0.874016 notify", "end 2", "begin 2",
                       "set 2 0 notify", "end 2", "begin 2", "set 2 0 notify", "end 2"}));
    EXPECT_EQ(Kbd().GetCurrentKey(), -1);
    // Takes the window away again before the fixture is torn down.
    mRoot.removeFromDesktop();
}

TEST_F(EightPositionsKeyboardTest, ADragReleasesTheHeldNoteBeforePlayingTheNext)
{
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    Kbd().setVisible(true);
    Key& key = Lower(64);
    key.mouseDown(MouseAt(key, 20, 80));
    // Drops the press from the journal, so that the order of release and new note can be read from
    // its start.
    mModel.ClearJournal();
    key.mouseDrag(MouseEventMaker(key, 36, 80).DownAt(20, 80).Dragged());
    // One pixel further is still on 65, so this move may add neither a release nor a second press.
    key.mouseDrag(MouseEventMaker(key, 37, 80).DownAt(20, 80).Dragged());
    EXPECT_EQ(mModel.Journal(),
              (Strings{"begin 1", "set 1 0 notify", "end 1", "begin 1", "set 1 0 notify", "end 1", "begin 2",
                       "set 2 0.874016 notify", "end 2", "begin 2", "set 2 0.874016 notify", "end 2"}))
        << "the second move stays on the note";
    EXPECT_EQ(Lines({"| gui_event ", "Drag kbd - release note 64"}).size(), 1u);
    EXPECT_EQ(Lines({"| gui_event ", "Drag event from 64 to 65(velo:111)"}).size(), 1u);
    // The mouse stays with the component that got the press, so the release arrives at key 64. It
    // still has to stop 65, because the keyboard goes by its current key and not by the sender.
    key.mouseUp(MouseAt(key, 37, 80));
    EXPECT_EQ(Kbd().GetCurrentKey(), -1);
    EXPECT_FALSE(Upper(65).GetToggleState());
}

TEST_F(EightPositionsKeyboardTest, NotesWithoutAKeyAreLoggedOnMidiAndSendNothing)
{
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    // A release without a press before it: the current key is -1, so there is no note to stop.
    Upper(65).mouseUp(MouseAt(Upper(65), 10, 10));
    EXPECT_EQ(Lines({"| midi ", "| error ",
                     "Midi Note sent not enabled on EightPositionsKeyboard\n[LOG] ## mCurrentKey = -1"})
                  .size(),
              1u);
    // Note 70 lies outside 64 to 67. The log names the note asked for, and the current key stays
    // at -1.
    Kbd().PressKey(70, 10);
    EXPECT_EQ(Lines({"| midi ", "Midi Note sent not enabled on EightPositionsKeyboard\n[LOG] ## inKeyNum = 70\n"
                                "[LOG] ## mCurrentKey = -1"})
                  .size(),
              1u);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(EightPositionsKeyboardTest, MissingPositionPicturesAreLoggedAndDrawNothing)
{
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/info.txt"), "");
    WriteKeyPictures(mWidgets.PathOf("keys"), 64, {0}, true);
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="64" nb-keys="1")", 40)) << ErrorMessage();
    // Position 1 is needed now, but each part has a picture for index 0 only, so the list of size
    // 1 is asked for element 1.
    mModel.WriteFromOutside(1, 1.0f);
    // The index is still worked out and kept; only the picture is missing.
    EXPECT_EQ(Upper(64).GetPositionIndex(), 1);
    EXPECT_FALSE(Upper(64).GetCurrentImage().isValid());
    EXPECT_FALSE(Lines({"| internal ", "| error ",
                        "[EightPositionsKeyboard] Trying to access an element at an invalid position, mPositionPaths "
                        "size : 1 , position : 1"})
                     .empty());
    EXPECT_FALSE(Lower(64).GetCurrentImage().isValid());
}

// The file system's own listing order decides which key folders come
// before a folder that is not one. Finds a name for that folder listed at
// the place asked (0 first), among the key folders of 60 ... 63.
std::string NonKeyFolderListedAt(const std::string& tree, std::size_t place, Strings& listed)
{
    // Each try adds one folder and removes it if it is listed at the wrong place, so no more than
    // one strange folder is in the tree at a time. After 200 tries the result is empty, which the
    // caller has to check.
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        const std::string name = "skin" + std::to_string(attempt);
        std::filesystem::create_directories(tree + "/" + name);
        Quindel::Testing::WriteFile(tree + "/" + name + "/notes.txt", "not a key");
        listed.clear();
        // The iterator gives no fixed order, so the place is read from the listing itself. The
        // test relies on the scan meeting the folders in this same order.
        for (const auto& entry : std::filesystem::directory_iterator(tree))
            if (entry.is_directory())
                listed.push_back(entry.path().filename().string());
        // The size is checked first, because the list may be shorter than the place asked for.
        if (listed.size() > place && listed[place] == name)
            return name;
        std::filesystem::remove_all(tree + "/" + name);
    }
    return {};
}

TEST_F(EightPositionsKeyboardTest, AFolderThatIsNoKeyEndsTheScan)
{
    // Place 2 puts two key folders before the strange one, place 0 puts none there.
    for (const std::size_t place : {std::size_t{2}, std::size_t{0}})
    {
        StartOver();
        const std::string tree = mWidgets.PathOf("tree" + std::to_string(place));
        Quindel::Testing::WriteFile(tree + "/info.txt", "");
        for (int note = 60; note <= 63; ++note)
            WriteKeyPictures(tree, note, {0}, false);
        Strings listed;
        const std::string other = NonKeyFolderListedAt(tree, place, listed);
        ASSERT_FALSE(other.empty());
        const std::string path = "tree" + std::to_string(place);
        EXPECT_FALSE(BuildKeyboard("img-path=\"" + path + "\" midi-first=\"60\" nb-keys=\"4\""));
        // The count in the message equals the place: only folders listed before the strange one
        // were read. With place 2 the scan found 2 of the 4 keys and the build failed on nb-keys.
        EXPECT_EQ(ErrorMessage(), "Nb keys in xml (4) is different of nb resources files (" + std::to_string(place) +
                                      ") for attribute nb-keys");
        EXPECT_EQ(
            Lines({"| gui ", "| error ", "Folder found in EightPositionsKeyboard path is not a key : " + other}).size(),
            1u);
    }
}

// Names that are not UTF-8 (the bytes C0 3F), of a folder in the tree and of
// a file in a key's folder, are skipped with a line naming their folder; the
// scan goes on as without them.
TEST_F(EightPositionsKeyboardTest, NamesThatAreNotUtf8AreSkippedWithALineNamingTheFolder)
{
    const std::string tree = mWidgets.PathOf("keys");
    WritePianoTree(tree);
    // The byte C0 cannot occur in UTF-8, so the name cannot be converted to valid text.
    Quindel::Testing::WriteFile(tree + "/\xC0\x3F/pos_1_x_0.png", "not a key");
    Quindel::Testing::WriteFile(tree + "/key_64/pos_\xC0\x3F_x_0.png", "not a picture");
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="64" nb-keys="4")")) << ErrorMessage();
    EXPECT_EQ(Kbd().GetKeys().size(), 4u);
    // The line of the tree's folder, and that of the key's below it.
    const std::string skipped = "A name that is not UTF-8 skipped in folder ";
    // The path of key_64 begins with that of the tree, so this search finds both lines; the next
    // one finds only the longer path.
    EXPECT_EQ(Lines({"| gui ", "| error ", skipped + tree}).size(), 2u);
    EXPECT_EQ(Lines({"| gui ", "| error ", skipped + tree + "/key_64"}).size(), 1u);
    // A folder skipped for its name must not count as a folder that is no key, since that would
    // end the scan and lose the keys listed after it.
    EXPECT_TRUE(Lines({"Folder found in EightPositionsKeyboard path is not a key"}).empty());
}

// A key folder far above a negative first note lies outside the keys: the
// distance between them does not fit an int.
TEST_F(EightPositionsKeyboardTest, AKeyFarAboveANegativeFirstNoteIsOutsideTheKeys)
{
    const std::string tree = mWidgets.PathOf("keys");
    Quindel::Testing::WriteFile(tree + "/info.txt", "");
    // 2147483647 - (-1) is 2147483648, one more than an int holds. If the distance wrapped to a
    // negative number, a check against nb-keys alone would let this folder in.
    for (const char* folder : {"key_-1", "key_0", "key_2147483647"})
        WritePng(tree + "/" + folder + "/pos_1_x_0.png", 4, 4, BandColour(1));
    ASSERT_TRUE(BuildKeyboard(R"(img-path="keys" midi-first="-1" nb-keys="2")")) << ErrorMessage();
    std::vector<int> notes;
    for (const auto& [note, images] : Kbd().GetKeys())
        notes.push_back(note);
    // The far key is left out without an error, and the remaining two match nb-keys.
    EXPECT_EQ(notes, (std::vector<int>{-1, 0}));
}

TEST_F(EightPositionsKeyboardTest, ABadlyNamedPictureEmptiesTheTable)
{
    // The keyboard is built properly first, so the table is full when the second scan fails;
    // otherwise the empty table at the end would prove nothing.
    ASSERT_TRUE(BuildPiano()) << ErrorMessage();
    const std::string bad = mWidgets.PathOf("bad");
    WriteKeyPictures(bad, 64, {0}, false);
    // Positions run from 1 to 8, so 9 makes the name invalid although its form is right.
    WritePng(bad + "/key_64/pos_9_x_0.png", 4, 4, BandColour(1));
    const std::string thrown = ThrownText([&] { Kbd().ScanKeyFolders(bad, 4, 64); });
    // The text goes on after "Line ", so only its beginning is compared.
    EXPECT_TRUE(StartsWith(
        thrown, "EightPositionsKeyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND " + bad +
                    "/key_64/pos_9_x_0.png(widgets/EightPositionsKeyboard::Line "))
        << thrown;
    EXPECT_TRUE(Kbd().GetKeys().empty());
}

struct EightPositionsFailureCase
{
    std::string mAttributes;
    // Files under "keys", written as 2 x 2 pictures.
    Strings mFiles;
    // The expected error. For a badly named picture it holds only the fixed beginning, and the
    // test adds the path.
    std::string mMessage;
    // Declares parameter 1 with two steps before the build instead of leaving it continuous.
    bool mDiscrete = false;
};

// GoogleTest calls this to print the parameter of a failed case; without it the struct would
// appear as raw bytes.
void PrintTo(const EightPositionsFailureCase& test, std::ostream* out)
{
    *out << test.mAttributes << " with " << (test.mFiles.empty() ? "nothing" : test.mFiles.front());
}

class EightPositionsKeyboardFailureTest : public EightPositionsKeyboardTest,
                                          public ::testing::WithParamInterface<EightPositionsFailureCase>
{
};

// A message ending in a picture's name has the picture's full path.
TEST_P(EightPositionsKeyboardFailureTest, TheBuildFailsNamingWhatIsWrong)
{
    const EightPositionsFailureCase& test = GetParam();
    if (test.mDiscrete)
        mModel.DeclareSteps(1, {"off", "on"});
    // The file is written for every case, so only the case that asks for another folder fails on
    // it.
    Quindel::Testing::WriteFile(mWidgets.PathOf("keys/info.txt"), "");
    for (const std::string& file : test.mFiles)
        WritePng(mWidgets.PathOf("keys/" + file), 2, 2, BandColour(1));
    EXPECT_FALSE(BuildKeyboard(test.mAttributes));
    // The picture named in the message is the last one in mFiles, so a case has to put its bad
    // file at the end.
    const std::string expected = StartsWith(test.mMessage, "EightPositionsKeyboard bitmap")
                                     ? test.mMessage + mWidgets.PathOf("keys/" + test.mFiles.back())
                                     : test.mMessage;
    EXPECT_EQ(ErrorMessage(), expected);
}

// The test recognises this message by its first words, so they must stay the same here and in the
// check.
const std::string kEightPositionsMalformed =
    "EightPositionsKeyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND ";
const std::string kEightPositionsOneKey = R"(img-path="keys" midi-first="60" nb-keys="1")";
const Strings kGoodKey = {"key_60/pos_1_x_0.png", "key_60/lower_pos_1_x_0.png"};

Strings WithFile(const std::string& file)
{
    // Works on a copy, so the shared list stays as it is, and appends the file, which makes it the
    // last one as the test needs.
    Strings files = kGoodKey;
    files.push_back(file);
    return files;
}

// With nb-keys 2 the range is 60 and 61 but only one folder exists, hence 1; with midi-first 59
// the folder of 60 lies outside the range, hence 0. The pictures pos_9 and lower_pos_0 lie just
// outside 1 to 8. The folders "key" and "key_c4" fail while the note is read from the folder's
// name, and there the text of the standard exception is the whole message.
INSTANTIATE_TEST_SUITE_P(
    Cases, EightPositionsKeyboardFailureTest,
    ::testing::Values(
        EightPositionsFailureCase{R"(midi-first="60" nb-keys="1")", kGoodKey,
                                  "Attribute (img-path) required not defined"},
        EightPositionsFailureCase{R"(img-path="keys" nb-keys="1")", kGoodKey,
                                  "Attribute (midi-first) required not defined"},
        EightPositionsFailureCase{R"(img-path="keys" midi-first="60")", kGoodKey,
                                  "Attribute (nb-keys) required not defined"},
        EightPositionsFailureCase{R"(img-path="nokeys" midi-first="60" nb-keys="1")", kGoodKey,
                                  "Can't find nokeys/info.txt for EightPositionsKeyboard kbd"},
        EightPositionsFailureCase{R"(img-path="keys" midi-first="60" nb-keys="2")", kGoodKey,
                                  "Nb keys in xml (2) is different of nb resources files (1) for attribute nb-keys"},
        EightPositionsFailureCase{R"(img-path="keys" midi-first="59" nb-keys="1")", kGoodKey,
                                  "Nb keys in xml (1) is different of nb resources files (0) for attribute nb-keys"},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/pos_9_x_0.png"), kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/lower_pos_0_x_0.png"),
                                  kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/pos_one_x_0.png"), kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/pos_1_x_left.png"), kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/pos_1_y_0.png"), kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/lower_at_1_x_0.png"),
                                  kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, WithFile("key_60/notes.png"), kEightPositionsMalformed},
        EightPositionsFailureCase{kEightPositionsOneKey, {"key/pos_1_x_0.png"}, "invalid vector<T> subscript"},
        EightPositionsFailureCase{kEightPositionsOneKey, {"key_c4/pos_1_x_0.png"}, "invalid stoi argument"},
        EightPositionsFailureCase{
            kEightPositionsOneKey, kGoodKey,
            "Do not use a discrete parameter for EightPositionsKeyboard keys - it makes the top part of the "
            "keys inactive due to a velocity < 0.5",
            true}));
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
