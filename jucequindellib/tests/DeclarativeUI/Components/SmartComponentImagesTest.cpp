/*
 * Checks how a SmartComponent stores named images, takes its size from them and cuts a strip into
 * frames. The fixture writes small PNG files into a temp folder and registers that folder with the
 * shared Resources, so the components can load them by relative path. The images differ in size
 * and colour, which lets a test tell which file a name leads to.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/StripFrameFiles.h"
#include "ImageFixtures.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::WritePng;

// Counts the named images a component holds.
class ImageProbe : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    // Reads the protected map directly, so a test can tell a replaced entry from an added one.
    std::size_t ImageCount() const { return mImages.size(); }
};

class SmartComponentImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WritePng(mTemp / "img/bg.png", 20, 10, juce::Colours::red);
        WritePng(mTemp / "img/other.png", 30, 15, juce::Colours::blue);
        CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mTemp.Path() + "/");
    }
    // The image manager is shared by the whole process, and the tests reuse the same relative
    // paths for files in different temp folders. Killing it keeps its state from reaching the next
    // test.
    void TearDown() override { CSingleton<QuindelImageManager>::Kill(); }

    Quindel::Testing::TempFolder mTemp;
};

TEST_F(SmartComponentImagesTest, SettingAnImageAgainReplacesItsPathAndKeepsTheCount)
{
    ImageProbe component("c");
    ASSERT_TRUE(component.SetImage("bg-image", "img/bg.png"));
    ASSERT_TRUE(component.SetImage("knob", "img/bg.png"));
    // The name is already in use, so the count stays at 2 and "knob" keeps the 20 pixel wide
    // image.
    ASSERT_TRUE(component.SetImage("bg-image", "img/other.png"));
    EXPECT_EQ(component.ImageCount(), 2u);
    const juce::Image* image = component.GetBackgroundImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 30);
    EXPECT_EQ(image->getPixelAt(1, 1), juce::Colours::blue);
    EXPECT_EQ(component.GetImage("knob")->getWidth(), 20);
}

TEST_F(SmartComponentImagesTest, MissingImagesAnswerFalseOrNull)
{
    Quindel::Testing::LogCapture log;
    ImageProbe component("c");
    EXPECT_FALSE(component.SetImage("bg-image", ""));
    EXPECT_FALSE(component.SetImage("bg-image", "img/missing.png"));
    EXPECT_FALSE(log.Matching({"File not found", "img/missing.png"}).empty());
    EXPECT_FALSE(component.SetImageStrip("strip", "img/missing.png", 4));
    EXPECT_FALSE(component.SetBackgroundImage("img/missing.png"));
    // None of the failed calls above leaves an entry behind.
    EXPECT_EQ(component.ImageCount(), 0u);
    EXPECT_EQ(component.GetImage("bg-image"), nullptr);
    EXPECT_EQ(component.GetBackgroundImageHover(), nullptr);
    EXPECT_FALSE(component.GetImageFromStrip("strip", 1).isValid());
    int width = -1;
    int height = -1;
    EXPECT_FALSE(component.GetImageSize("bg-image", width, height));
    // On failure the output arguments are left as they were.
    EXPECT_EQ(width, -1);
}

TEST_F(SmartComponentImagesTest, SizeFromImageFillsOnlyTheMissingDimensions)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    // A dimension of 0 counts as missing and is taken from the 20 x 10 image: 7 x 0 becomes 7 x
    // 10, while 5 x 5 stays as it is.
    for (const Case& c : {Case{0, 0, 20, 10}, Case{5, 5, 5, 5}, Case{7, 0, 7, 10}, Case{0, 3, 20, 3}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SmartComponent component("c");
        component.setSize(c.width, c.height);
        ASSERT_TRUE(component.SetImage("bg-image", "img/bg.png"));
        component.SetSizeFromImage("bg-image");
        EXPECT_EQ(component.getWidth(), c.expectedWidth);
        EXPECT_EQ(component.getHeight(), c.expectedHeight);
    }
    // SetBackgroundImage sizes an unsized component by itself, with no call to SetSizeFromImage,
    // and stores the image under "bg-image".
    SmartComponent unsized("unsized");
    ASSERT_TRUE(unsized.SetBackgroundImage("img/other.png"));
    EXPECT_EQ(unsized.getBounds(), juce::Rectangle<int>(0, 0, 30, 15));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(unsized.GetImageSize("bg-image", width, height));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 15);
}

TEST_F(SmartComponentImagesTest, ASingleImageIsCutIntoFramesThatTheNextCallFinds)
{
    // Four frames of 6 x 10 stand one above the other, with red values 60, 120, 180 and 240, so a
    // frame can be told by its colour.
    juce::Image strip(juce::Image::ARGB, 6, 40, true);
    for (int i = 0; i < 4; ++i)
        strip.clear({0, i * 10, 6, 10}, juce::Colour(static_cast<juce::uint8>(60 * (i + 1)), 0, 0));
    Testing::WriteImage(mTemp / "img/strip.png", strip);

    ImageProbe component("c");
    // The first call finds no frame files, cuts the strip and still returns true, although no
    // strip can be fetched from the component yet.
    ASSERT_TRUE(component.SetImageStrip("strip", "img/strip.png", 4));
    // Cutting adds no entry; the files are there for the next call.
    EXPECT_EQ(component.ImageCount(), 0u);
    // Frame files are numbered from 1, like the frames in GetImageFromStrip.
    for (unsigned i = 1; i <= 4; ++i)
        EXPECT_TRUE(std::filesystem::exists(StripFrameFileName(mTemp / "img/strip.png", i))) << i;

    ASSERT_TRUE(component.SetImageStrip("strip", "img/strip.png", 4));
    // The whole strip is one entry, not one for each frame.
    EXPECT_EQ(component.ImageCount(), 1u);
    const juce::Image third = component.GetImageFromStrip("strip", 3);
    ASSERT_TRUE(third.isValid());
    EXPECT_EQ(third.getWidth(), 6);
    EXPECT_EQ(third.getHeight(), 10);
    // Frame 3 was filled with 60 * 3 = 180.
    EXPECT_EQ(third.getPixelAt(2, 5).getRed(), 180);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
