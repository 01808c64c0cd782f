/*
 * Drives the image manager singleton against small files written to a temp folder and checks what
 * it caches, when it reads a file again and which path it settles on. Most tests write files, set
 * a skin or resolution, call a load method and then look at the entry with FindImage, which only
 * looks up. Address and pixel data comparisons tell a kept entry from a reloaded one, and counts
 * of the search lines in the log tell a cached answer from a new file search. A null pointer and a
 * non-null but invalid image are different results here.
 */
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

// With skin "dark" and resolution "2x" this becomes "dark/2x/a.png".
constexpr const char* kPlaceholderPath = "__SKIN__/__SIZE__/a.png";

class ImageCacheTest : public ::testing::Test
{
protected:
    // Fetched anew on each call, so the fixture keeps no pointer of its own to the manager.
    QuindelImageManager& Cache() { return *CSingleton<QuindelImageManager>::GetInstance(); }
    std::string InTemp(const std::string& relative) const { return mEnvironment.mTemp / relative; }
    // Lines the resources search wrote for every look-up since the start.
    std::size_t SearchCount() const { return mEnvironment.mLog.Matching({"[CONF] File "}).size(); }

    // googletest builds a new fixture for each test, so the temp folder and log used through it
    // belong to one test.
    LookAndFeelEnvironment mEnvironment;
};

TEST_F(ImageCacheTest, SkinSwitchReloadsOnlyPlaceholderImages)
{
    // Each file has its own size and colour, so bounds and one pixel are enough to tell which file
    // was read.
    WritePng(InTemp("dark/2x/a.png"), 10, 12, juce::Colours::red);
    WritePng(InTemp("light/2x/a.png"), 30, 20, juce::Colours::blue);
    WritePng(InTemp("plain.png"), 5, 6, juce::Colours::green);
    Cache().SetSkin("dark");
    Cache().SetResolution("2x");
    Cache().ReloadImage(kPlaceholderPath);
    Cache().ReloadImage("plain.png");

    juce::Image* const themed = Cache().FindImage(kPlaceholderPath);
    juce::Image* const plain = Cache().FindImage("plain.png");
    ASSERT_NE(themed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(themed->getBounds(), juce::Rectangle<int>(0, 0, 10, 12));
    EXPECT_EQ(themed->getPixelAt(3, 3), juce::Colours::red);
    // The entry keeps its address across a reload, so comparing image pointers would not reveal
    // one. The pixel data pointer does.
    const juce::ImagePixelData* const plainPixels = plain->getPixelData();

    // No ReloadImage follows: the switch itself must refresh the themed entry, in place, so that
    // pointers handed out earlier show the new skin.
    Cache().SetSkin("light");
    ASSERT_EQ(Cache().FindImage(kPlaceholderPath), themed) << "the cached entry keeps its address";
    EXPECT_EQ(themed->getBounds(), juce::Rectangle<int>(0, 0, 30, 20));
    EXPECT_EQ(themed->getPixelAt(3, 3), juce::Colours::blue);
    EXPECT_EQ(Cache().FindImage("plain.png"), plain);
    EXPECT_EQ(plain->getPixelData(), plainPixels) << "an image without placeholders is not reloaded";
    EXPECT_EQ(Cache().GetSkin(), "light");
}

TEST_F(ImageCacheTest, EqualSkinOrResolutionNameReloadsNothing)
{
    WritePng(InTemp("dark/2x/a.png"), 10, 12, juce::Colours::red);
    Cache().SetSkin("dark");
    Cache().SetResolution("2x");
    Cache().ReloadImage(kPlaceholderPath);
    // Counted after the first load, so only searches caused by the repeated names below can change
    // it.
    const std::size_t searches = SearchCount();

    Cache().SetSkin("dark");
    Cache().SetResolution("2x");
    EXPECT_EQ(SearchCount(), searches);

    // The reload finds no file, yet the entry stays and turns invalid, which is why the result of
    // FindImage can be dereferenced below.
    Cache().SetResolution("1x");
    EXPECT_GT(SearchCount(), searches) << "a new name searches the file again";
    EXPECT_FALSE(Cache().FindImage(kPlaceholderPath)->isValid()) << "dark/1x/a.png does not exist";
}

TEST_F(ImageCacheTest, SizeIsReplacedBeforeSkin)
{
    // The skin name holds the other placeholder: replaced first, "__SIZE__"
    // would stay in the path if the skin went first.
    WritePng(InTemp("x-__SIZE__/2x/a.png"), 4, 4, juce::Colours::red);
    // The file that the opposite order would find. Size first gives "__SKIN__/2x/a.png", then
    // "x-__SIZE__/2x/a.png"; skin first gives "x-__SIZE__/__SIZE__/a.png", then "x-2x/2x/a.png".
    // Both files exist, so the returned path shows the order used.
    WritePng(InTemp("x-2x/2x/a.png"), 7, 7, juce::Colours::red);
    Cache().SetResolution("2x");
    Cache().SetSkin("x-__SIZE__");
    EXPECT_EQ(Cache().GetImageFullPath(kPlaceholderPath), InTemp("x-__SIZE__/2x/a.png"));
}

TEST_F(ImageCacheTest, MissingFileIsCachedAsNullImageAndLogged)
{
    Cache().ReloadImage("nowhere.png");
    juce::Image* const image = Cache().FindImage("nowhere.png");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isValid());
    // One line although the image was also looked up: FindImage neither searches nor logs again.
    const auto lines = mEnvironment.mLog.Matching(
        {"QuindelImageManager.cpp:", "[ Quindel::JuceQuindelLib::QuindelImageManager::ReloadImage ] ",
         "image was not found : nowhere.png (0)"});
    EXPECT_EQ(lines.size(), 1u);
    // A path that was never loaded has no entry, so the pointer itself is null, unlike the missing
    // file above.
    EXPECT_EQ(Cache().FindImage("other.png"), nullptr);
}

TEST_F(ImageCacheTest, NonImageFileGivesNullImage)
{
    // The file exists but cannot be decoded, and ends in the same state as a missing one: an entry
    // with an invalid image and one "not found" line.
    WriteFile(InTemp("broken.png"), "this is no image at all, only text");
    Cache().ReloadImage("broken.png");
    ASSERT_NE(Cache().FindImage("broken.png"), nullptr);
    EXPECT_FALSE(Cache().FindImage("broken.png")->isValid());
    EXPECT_EQ(mEnvironment.mLog.Matching({"image was not found : broken.png"}).size(), 1u);
}

TEST_F(ImageCacheTest, FirstFrameResolveKeepsThePathAsGiven)
{
    // This folder holds only the numbered frame and the fixture's folder only the plain file, so
    // the folder in the resolved path shows which of the two names was searched.
    const TempFolder other;
    WritePng(other / "dark/knob1.png", 4, 4, juce::Colours::red);
    WritePng(InTemp("dark/knob.png"), 4, 16, juce::Colours::red);
    Resources& resources = *CSingleton<Resources>::GetInstance();
    resources.AddNewResourcesPath(other.Path());
    resources.AddNewResourcesPath(mEnvironment.mTemp.Path());
    Cache().SetSkin("dark");

    std::string fullPath = "untouched";
    // With true the search is for "dark/knob1.png", but the path given back has neither the skin
    // name nor the frame number filled in.
    ASSERT_TRUE(Cache().ResolveImagePath("__SKIN__/knob.png", fullPath, true));
    EXPECT_EQ(fullPath, other / "__SKIN__/knob.png");
    ASSERT_TRUE(Cache().ResolveImagePath("__SKIN__/knob.png", fullPath, false));
    EXPECT_EQ(fullPath, InTemp("__SKIN__/knob.png"));

    // A failed search must leave the output string as it was.
    fullPath = "untouched";
    EXPECT_FALSE(Cache().ResolveImagePath("__SKIN__/none.png", fullPath, true));
    EXPECT_EQ(fullPath, "untouched");
}

TEST_F(ImageCacheTest, StripFramesComeFromNumberedFiles)
{
    // The frame number goes before the extension: frame 12 of "base.png" is "base12.png".
    WritePng(InTemp("dark/base12.png"), 12, 3, juce::Colours::red);
    WritePng(InTemp("light/base12.png"), 8, 2, juce::Colours::blue);
    Cache().SetSkin("dark");
    // The file for this frame exists already, but a strip gives no frames until ReloadImageStrip
    // has registered its path.
    EXPECT_FALSE(Cache().GetImageStrip("__SKIN__/base.png", 12).isValid()) << "never registered";

    Cache().ReloadImageStrip("__SKIN__/base.png");
    EXPECT_EQ(Cache().GetImageStrip("__SKIN__/base.png", 12).getBounds(), juce::Rectangle<int>(0, 0, 12, 3));
    EXPECT_FALSE(Cache().GetImageStrip("__SKIN__/base.png", 1).isValid());

    // Registered strips follow a skin switch as single images do, without another
    // ReloadImageStrip.
    Cache().SetSkin("light");
    EXPECT_EQ(Cache().GetImageStrip("__SKIN__/base.png", 12).getBounds(), juce::Rectangle<int>(0, 0, 8, 2));
}

TEST_F(ImageCacheTest, PredefinedBitmapTable)
{
    // The position in this list is the index callers pass, so the order matters. Save.svg stands
    // at both 6 and 7, so a path does not always lead back to one index.
    const std::vector<std::string> expected{"bitmap/predefined/CrossBtn_Pressed.png",
                                            "bitmap/predefined/CrossBtn_Hover.png",
                                            "bitmap/predefined/CrossBtn_Inactive.png",
                                            "bitmap/predefined/Export.svg",
                                            "bitmap/predefined/Import.svg",
                                            "bitmap/predefined/Infos.svg",
                                            "bitmap/predefined/Save.svg",
                                            "bitmap/predefined/Save.svg",
                                            "bitmap/predefined/Settings.svg",
                                            "bitmap/predefined/Zoom.svg"};
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(Cache().GetPredefinedBitmapPath(index), expected[static_cast<std::size_t>(index)]) << index;
    // 10 is the first index past the end; it and a negative one give an empty path instead of
    // reading outside the table.
    EXPECT_EQ(Cache().GetPredefinedBitmapPath(10), "");
    EXPECT_EQ(Cache().GetPredefinedBitmapPath(-1), "");
}

TEST_F(ImageCacheTest, PredefinedBitmapIsLoadedOnceAndAnIndexOutsideIsNull)
{
    WritePng(InTemp("bitmap/predefined/CrossBtn_Inactive.png"), 9, 7, juce::Colours::grey);
    // Index 2 is CrossBtn_Inactive.png. GetImage loads it on demand and stores it under its path,
    // so FindImage below returns the same entry.
    juce::Image* const inactive = Cache().GetImage(2);
    ASSERT_NE(inactive, nullptr);
    EXPECT_EQ(inactive->getBounds(), juce::Rectangle<int>(0, 0, 9, 7));
    EXPECT_EQ(Cache().GetImage(2), inactive);
    EXPECT_EQ(Cache().FindImage("bitmap/predefined/CrossBtn_Inactive.png"), inactive);

    // An index outside the table gives a null pointer and a logged error, not an invalid image as
    // a missing file does.
    EXPECT_EQ(Cache().GetImage(10), nullptr);
    const auto lines = mEnvironment.mLog.Matching({"| gui ", "| error ", "| QuindelImageManager.cpp:",
                                                   "[ Quindel::JuceQuindelLib::QuindelImageManager::GetImage ] "
                                                   "Predefined image path not found : 10"});
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ImageCacheTest, MissingDrawableIsSearchedEveryTime)
{
    // Two failed look-ups must add exactly two searches, which shows that a miss is not
    // remembered.
    const std::size_t before = SearchCount();
    EXPECT_EQ(Cache().GetDrawable("icon.svg"), nullptr);
    EXPECT_EQ(Cache().GetDrawable("icon.svg"), nullptr);
    EXPECT_EQ(SearchCount(), before + 2);
    EXPECT_EQ(mEnvironment.mLog
                  .Matching({"[ Quindel::JuceQuindelLib::QuindelImageManager::GetDrawable ] "
                             "drawable image was not found : icon.svg"})
                  .size(),
              2u);

    // Written only after both misses: the next call has to find it without any reload.
    WriteFile(InTemp("icon.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                  "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"black\"/></svg>");
    juce::Drawable* const drawable = Cache().GetDrawable("icon.svg");
    ASSERT_NE(drawable, nullptr) << "nothing was cached for the missing file";
    EXPECT_EQ(Cache().GetDrawable("icon.svg"), drawable);
}

TEST_F(ImageCacheTest, UnreadableDrawableIsCachedAsNull)
{
    WriteFile(InTemp("bad.svg"), "not a drawable");
    EXPECT_EQ(Cache().GetDrawable("bad.svg"), nullptr);
    // A readable image now replaces the bad content, so a second read could succeed. The null and
    // the unchanged search count show that the file is not looked at again.
    WritePng(InTemp("bad.svg"), 4, 4, juce::Colours::red);
    const std::size_t searches = SearchCount();
    EXPECT_EQ(Cache().GetDrawable("bad.svg"), nullptr) << "the null result stays cached";
    EXPECT_EQ(SearchCount(), searches);

    WritePng(InTemp("icon.png"), 4, 4, juce::Colours::red);
    EXPECT_NE(Cache().GetDrawable("icon.png"), nullptr) << "a bitmap makes a drawable too";
}

TEST_F(ImageCacheTest, RelativeResourcesFolderGivesAbsolutePaths)
{
    WritePng(InTemp("res/a.png"), 3, 3, juce::Colours::red);
    // The current directory belongs to the whole process, so it is saved here and put back below
    // for the tests that follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(mEnvironment.mTemp.Path());
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath("res");
    // Read back after the change instead of taken from the temp folder, since the system may spell
    // the same directory differently, for example when a symbolic link leads to it.
    const std::string cwd = juce::File::getCurrentWorkingDirectory().getFullPathName().toStdString();

    // The results are collected first and checked later, because the relative folder "res" has to
    // be resolved while the temp folder is current.
    const std::string fullPath = Cache().GetImageFullPath("a.png");
    std::string resolved;
    const bool found = Cache().ResolveImagePath("a.png", resolved, false);
    const bool loaded = Cache().LoadImageFile("a.png").isValid();
    // No ASSERT stands between the change and this line, so a failed check cannot leave the test
    // early with the wrong directory.
    std::filesystem::current_path(previous);

    EXPECT_EQ(fullPath, cwd + "/res/a.png");
    EXPECT_TRUE(found);
    EXPECT_EQ(resolved, cwd + "/res/a.png");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Cache().GetImageFullPath("b.png"), "");
}

// A skin image read once is not decoded again for its drawable, nor its
// drawable's image for the image: both hold the same pixels.
TEST_F(ImageCacheTest, AnImageAndItsDrawableAreDecodedOnce)
{
    // The largest channel values are 31 * 8 = 248 and 15 * 16 = 240, so the casts to uint8 do not
    // wrap.
    juce::Image gradient(juce::Image::RGB, 32, 16, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            gradient.setPixelAt(x, y,
                                juce::Colour(static_cast<juce::uint8>(x * 8), static_cast<juce::uint8>(y * 16), 90));
    juce::MemoryOutputStream jpeg;
    ASSERT_TRUE(juce::JPEGImageFormat().writeImageToStream(gradient, jpeg));
    const std::string bytes(static_cast<const char*>(jpeg.getData()), jpeg.getDataSize());
    // Two names for the same bytes give two separate cache entries, one for each order of loading.
    WriteFile(InTemp("first-image.jpg"), bytes);
    WriteFile(InTemp("first-drawable.jpg"), bytes);
    Cache().ReloadImage("first-image.jpg");
    const auto* const drawable = dynamic_cast<const juce::DrawableImage*>(Cache().GetDrawable("first-image.jpg"));
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(Cache().FindImage("first-image.jpg")->isValid());
    // Equal pointers prove that the pixels are shared; equal colours would also result from
    // decoding the file twice.
    EXPECT_EQ(drawable->getImage().getPixelData(), Cache().FindImage("first-image.jpg")->getPixelData());

    // The opposite order: the drawable comes first, and ReloadImage must take over its pixels.
    const auto* const first = dynamic_cast<const juce::DrawableImage*>(Cache().GetDrawable("first-drawable.jpg"));
    ASSERT_NE(first, nullptr);
    Cache().ReloadImage("first-drawable.jpg");
    EXPECT_EQ(first->getImage().getPixelData(), Cache().FindImage("first-drawable.jpg")->getPixelData());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
