// The colour selector's file on the desktop, its key wrap and its signal.
#include "widgets/windows/ColorSelector.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The keyboard's state is what the test says.
class KeyedSelector : public ColorSelector
{
public:
    using ColorSelector::ColorSelector;
    // The key that counts as held down. The initial 0 matches none of the keys used here.
    int mDownKey = 0;

protected:
    bool IsKeyDown(int keyCode) const override { return keyCode == mDownKey; }
};

// Counts "ColorChanged".
class Counter : public DeclarativeUI::Slots
{
public:
    Counter()
    {
        // The slot is registered by name and as void, so that the connector can join it to a
        // signal by the two names.
        RegisterSlot("Count", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { ++mCount; }));
    }
    int mCount = 0;
};

class ColorSelectorTest : public ::testing::Test
{
protected:
    // Must stay before mDesktop, whose initialiser creates the folder in it. Members are destroyed
    // in reverse order, so the environment object goes while the folder still exists.
    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::ScopedEnvironment mDesktop{"QUINDEL_FOLDER_DESKTOP", mTemp.Folder("Desktop")};
};

// Green has an alpha of 0x80, unlike the others, so the written lines also show that alpha is
// kept.
std::vector<ColorSelector::Entry> ThreeEntries()
{
    return {{juce::Colour(0xffff0000), "red"}, {juce::Colour(0x8000ff00), "green"}, {juce::Colour(0xff0000ff), "blue"}};
}

TEST_F(ColorSelectorTest, ChooserChangeRewritesTheFileAndEmitsTheSignal)
{
    ColorSelector selector(nullptr);
    Counter counter;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&selector, &counter).Connect("ColorChanged", "Count"));
    selector.SetColours({{juce::Colour(0xffff0000), "MyColor"}});
    // The chooser is changed silently and the callback is then called by hand, so exactly one
    // change is handled and the count of 1 is certain.
    selector.GetChooser().setCurrentColour(juce::Colour(0xff00ff00), juce::dontSendNotification);
    selector.changeListenerCallback(&selector.GetChooser());
    EXPECT_EQ(Quindel::Testing::ReadFile(mTemp / "Desktop/color.txt"), "MyColor : ff00ff00\n");
    EXPECT_EQ(counter.mCount, 1);
    // The chooser's colour has replaced that of the current entry, index 0, while its name stayed,
    // as the file's line shows.
    EXPECT_EQ(selector.GetColours()[0].mColour, juce::Colour(0xff00ff00));
}

TEST_F(ColorSelectorTest, EveryEntryIsOneLineInOrder)
{
    ColorSelector selector(nullptr);
    selector.SetColours(ThreeEntries());
    selector.SaveColours();
    EXPECT_EQ(Quindel::Testing::ReadFile(mTemp / "Desktop/color.txt"),
              "red : ffff0000\ngreen : 8000ff00\nblue : ff0000ff\n");
}

TEST_F(ColorSelectorTest, UnknownDesktopWritesNothingAndLogs)
{
    // Covers the fixture's value for this test with a folder that is not created.
    const Quindel::Testing::ScopedEnvironment missing("QUINDEL_FOLDER_DESKTOP", mTemp / "absent");
    const Quindel::Testing::LogCapture log;
    ColorSelector selector(nullptr);
    selector.SetColours(ThreeEntries());
    selector.SaveColours();
    EXPECT_FALSE(std::filesystem::exists(mTemp / "absent/color.txt"));
    // Guards against a missing folder being joined as an empty path, which would put the file at
    // the root of the file system.
    EXPECT_FALSE(std::filesystem::exists("/color.txt"));
    EXPECT_EQ(log.Matching({"gui", "warning", "No desktop folder: the colours are not written to color.txt"}).size(),
              1u);
}

TEST_F(ColorSelectorTest, UnwritableFileIsLoggedAndTheSelectorGoesOn)
{
    // A directory in the file's place makes opening it for writing fail whatever rights the user
    // running the test has.
    std::filesystem::create_directories(mTemp / "Desktop/color.txt");
    const Quindel::Testing::LogCapture log;
    ColorSelector selector(nullptr);
    selector.SetColours(ThreeEntries());
    selector.SaveColours();
    EXPECT_EQ(log.Matching({"Cannot write the colours to "}).size(), 1u);
    // After the failed write the selector still steps from index 0 to 1.
    selector.NextColour();
    EXPECT_EQ(selector.GetIndex(), 1);
}

TEST_F(ColorSelectorTest, BackspaceAndSpaceWrapOverTheEntries)
{
    KeyedSelector selector(nullptr);
    selector.SetColours(ThreeEntries());
    selector.mDownKey = juce::KeyPress::backspaceKey;
    // The key passed in is an 'a', yet the selector moves: the held key that IsKeyDown reports
    // decides, not the argument. Backspace steps back from 0 and wraps to 2, the last of three
    // entries.
    EXPECT_TRUE(selector.keyPressed(juce::KeyPress('a')));
    EXPECT_EQ(selector.GetIndex(), 2);
    EXPECT_EQ(selector.getName(), "Color Selector : blue");
    EXPECT_EQ(selector.GetChooser().getCurrentColour(), juce::Colour(0xff0000ff));
    selector.mDownKey = juce::KeyPress::spaceKey;
    // Space steps forward from 2 and wraps to 0.
    selector.keyPressed(juce::KeyPress('a'));
    EXPECT_EQ(selector.GetIndex(), 0);
    selector.mDownKey = 'x';
    // Another key moves nothing but is still reported as handled.
    EXPECT_TRUE(selector.keyPressed(juce::KeyPress('x')));
    EXPECT_EQ(selector.GetIndex(), 0);
}

TEST_F(ColorSelectorTest, EmptyListDoesNotMove)
{
    ColorSelector selector(nullptr);
    // With no entries there is no range to wrap in, so both steps must leave the index at 0.
    selector.SetColours({});
    selector.NextColour();
    selector.PreviousColour();
    EXPECT_EQ(selector.GetIndex(), 0);
}

TEST_F(ColorSelectorTest, ChooserFlagsShowAlphaTopColourAndSliders)
{
    ColorSelector selector(nullptr);
    selector.SetColours(ThreeEntries());
    selector.Show();
    EXPECT_TRUE(selector.isVisible());
    EXPECT_EQ(selector.getWidth(), 400);
    EXPECT_EQ(selector.getHeight(), 200);
    EXPECT_EQ(selector.GetChooser().getWidth(), 400);
    int sliders = 0;
    // The sliders are direct children of JUCE's chooser: red, green, blue and alpha make four.
    for (juce::Component* child : selector.GetChooser().getChildren())
        sliders += dynamic_cast<juce::Slider*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(sliders, 4);
    // Closing only hides the window, so the same selector can be shown again.
    selector.closeButtonPressed();
    EXPECT_FALSE(selector.isVisible());
    selector.Show();
    EXPECT_TRUE(selector.isVisible());
}

// Counts the colour changes its slot hears of.
class ColourTarget : public DeclarativeUI::SmartComponent
{
public:
    ColourTarget() : SmartComponent("t") {}
    void UpdateOnColorChanged() override { ++mCount; }
    int mCount = 0;
};

TEST_F(ColorSelectorTest, TargetHearsEveryChangeThroughItsSlot)
{
    // Declared before the selector, which is given its address, so the target is destroyed last.
    ColourTarget target;
    ColorSelector selector(&target);
    selector.SetColours(ThreeEntries());
    selector.changeListenerCallback(&selector.GetChooser());
    EXPECT_EQ(target.mCount, 1);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
