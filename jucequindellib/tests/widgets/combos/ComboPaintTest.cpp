// The MIDI-learn overlay over the combo box.
#include "ComboTestSupport.h"

#include "Midi/BasicMidiAssignmentManager.h"
#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Paints the box into an image and reads single pixels. Each test compares an idle box with a
// learning one, so a difference can come from the overlay alone.
class ComboPaintTest : public ComboTest
{
protected:
    // Blank texts: no glyph in the pixels.
    ComboPaintTest() { DeclareSteps({" ", " "}).mMidiAssignable = true; }
    // The boxes are locals of the tests and are gone by now, so the manager they were given
    // outlives them. Killing it keeps its state from the next test.
    ~ComboPaintTest() override { CSingleton<BasicMidiAssignmentManager>::Kill(); }

    // The box, 20 x 20, in MIDI-learn display when asked.
    std::unique_ptr<Combobox> MakeBox(bool learning)
    {
        auto box = std::make_unique<Combobox>("combo", &mModel, 1);
        box->setSize(20, 20);
        box->InitMidiAssignables(CSingleton<BasicMidiAssignmentManager>::GetInstance(), box.get());
        box->GetMidiAssignable(1).SetLearnDisplay(learning);
        return box;
    }

    static juce::Image Paint(Combobox& box)
    {
        // The last argument clears the image to transparent, so an alpha of 0 means that nothing
        // was painted there.
        juce::Image image(juce::Image::ARGB, 20, 20, true);
        juce::Graphics g(image);
        box.PaintContent(g);
        return image;
    }
};

TEST_F(ComboPaintTest, WithoutImageTheOverlayCoversTheWholeBox)
{
    auto idle = MakeBox(false);
    EXPECT_EQ(Paint(*idle).getPixelAt(10, 10).getAlpha(), 0);
    auto learning = MakeBox(true);
    EXPECT_GT(Paint(*learning).getPixelAt(10, 10).getAlpha(), 0);
}

TEST_F(ComboPaintTest, WithABackgroundImageOnlyItsOpaquePixelsAreCovered)
{
    // The left half transparent, the right half opaque blue.
    juce::Image half(juce::Image::ARGB, 20, 20, true);
    // Trimming 10 of 20 columns leaves x from 10 to 19, so the pixels read at x = 5 and x = 15 lie
    // well inside either half.
    half.clear(half.getBounds().withTrimmedLeft(10), juce::Colours::blue);
    const juce::File file(mEnvironment.mTemp / "img/half.png");
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    {
        // The inner block closes the stream, so the file is complete before SetImage reads it.
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(half, stream));
    }
    auto idle = MakeBox(false);
    ASSERT_TRUE(idle->SetImage("bg-image", "img/half.png"));
    // Shows that the image itself arrives unchanged, so the different colour further down is due
    // to the overlay.
    EXPECT_EQ(Paint(*idle).getPixelAt(15, 10), juce::Colour(juce::Colours::blue));

    auto learning = MakeBox(true);
    ASSERT_TRUE(learning->SetImage("bg-image", "img/half.png"));
    const juce::Image painted = Paint(*learning);
    EXPECT_EQ(painted.getPixelAt(5, 10).getAlpha(), 0) << "transparent pixels stay so";
    EXPECT_NE(painted.getPixelAt(15, 10), juce::Colour(juce::Colours::blue)) << "the overlay covers the image";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
