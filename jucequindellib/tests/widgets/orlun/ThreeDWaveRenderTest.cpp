// The 3-D wave display rendering for real: in a window under Xvfb through
// Mesa, its frame read back from the context; and, on a display without
// GLX, blank with one log line.
#include "OrlunTestSupport.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include "widgets/orlun/GlxAvailability.h"
#include "widgets/orlun/ThreeDWaveDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kSize = 200;

// Reads the first frame it rendered back from the context.
class ReadBackDisplay : public ThreeDWaveDisplay
{
public:
    using ThreeDWaveDisplay::ThreeDWaveDisplay;

    void RenderOpenGL() override
    {
        ThreeDWaveDisplay::RenderOpenGL();
        if (mRead)
            return;
        using namespace juce::gl;
        const std::lock_guard<std::mutex> lock(mPixelsMutex);
        mPixels.assign(static_cast<std::size_t>(4 * kSize * kSize), 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, mPixels.data());
        mRead = true;
    }

    // Red + green + blue of the pixel, counted from the bottom left as GL does.
    int Brightness(int x, int y) { return Channel(x, y, 0) + Channel(x, y, 1) + Channel(x, y, 2); }
    int Red(int x, int y) { return Channel(x, y, 0); }

    std::atomic<bool> mRead{false};

private:
    int Channel(int x, int y, int channel)
    {
        const std::lock_guard<std::mutex> lock(mPixelsMutex);
        return mPixels[static_cast<std::size_t>(4 * (y * kSize + x) + channel)];
    }

    std::mutex mPixelsMutex;
    std::vector<unsigned char> mPixels;
};

std::vector<std::int32_t> Ids()
{
    return ThreeDWaveDisplay::ExpandParamIds({1, 2, 3, 4, 5, 6, 7, 8, 1000});
}

class ThreeDWaveWindow : public ::testing::Test
{
protected:
    ThreeDWaveWindow()
    {
        // The eye half a unit in front of the origin, looking at it.
        for (const auto& [id, value] :
             std::vector<std::pair<int, float>>{{1, 0.5f}, {2, 0.5f}, {3, 0.75f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}})
            mModel.Declare(id).mValue = value;
        mModel.DeclareSteps(7, std::vector<std::string>(13, "p"));
    }

    // Shows the display in a window of its own until its first frame is read.
    ::testing::AssertionResult RenderFirstFrame(ReadBackDisplay& display)
    {
        mWindow.setBounds(30, 30, kSize, kSize);
        display.setBounds(0, 0, kSize, kSize);
        mWindow.addAndMakeVisible(display);
        display.UpdateAfterChildrenLoading();
        mWindow.addToDesktop(0);
        mWindow.setVisible(true);
        if (!display.UsesOwnContext())
            return ::testing::AssertionFailure() << "the display made no context";
        for (int wait = 0; wait < 200 && !display.mRead; ++wait)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        if (!display.mRead)
            return ::testing::AssertionFailure() << "no frame was rendered";
        return ::testing::AssertionSuccess();
    }

    ~ThreeDWaveWindow() override
    {
        mWindow.removeFromDesktop();
        mWindow.removeAllChildren();
    }

    Testing::WidgetEnvironment mWidgets;
    Testing::RecordingParameterModel mModel;
    juce::Component mWindow;
};

TEST_F(ThreeDWaveWindow, TheAxesAreLitOnABlackClearedFrame)
{
    ASSERT_TRUE(IsGlxAvailable()) << "the test display offers no GLX";
    ReadBackDisplay display("d", &mModel, Ids(), std::string());
    ASSERT_TRUE(RenderFirstFrame(display));

    // The x axis runs from the centre to the right edge on the middle rows.
    int lit = 0;
    for (int x = kSize / 2 + 10; x < kSize - 10; ++x)
        for (const int y : {kSize / 2 - 1, kSize / 2})
            lit += display.Brightness(x, y) > 0 ? 1 : 0;
    EXPECT_GT(lit, 40);
    // The y axis runs up the middle; nothing lies in the lower left quarter.
    EXPECT_GT(display.Brightness(kSize / 2, 3 * kSize / 4) + display.Brightness(kSize / 2 - 1, 3 * kSize / 4), 0);
    EXPECT_EQ(display.Brightness(kSize / 4, kSize / 4), 0);
}

TEST_F(ThreeDWaveWindow, TheBackgroundImageFillsTheDisplayBehindTheAxes)
{
    ASSERT_TRUE(IsGlxAvailable()) << "the test display offers no GLX";
    Testing::WriteImageWithTransparentCorners(mWidgets.PathOf("back.png"), 8, 8, juce::Colour(0xFFFF0000), 0);
    ReadBackDisplay display("d", &mModel, Ids(), "back.png");
    ASSERT_TRUE(RenderFirstFrame(display));

    // Red where no axis lies, in every quarter; the axis still drawn over it.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 20}, {kSize - 20, 20}, {20, kSize - 20}})
    {
        EXPECT_GT(display.Red(x, y), 200) << x << "," << y;
        EXPECT_EQ(display.Brightness(x, y), display.Red(x, y)) << x << "," << y;
    }
    EXPECT_GT(display.Brightness(kSize / 2 + 40, kSize / 2), display.Red(kSize / 2 + 40, kSize / 2));
}

// Run by its own test on a display started without the GLX extension.
TEST_F(ThreeDWaveWindow, DISABLED_WithoutGlxTheDisplayStaysBlankAfterOneLogLine)
{
    ASSERT_FALSE(IsGlxAvailable()) << "the test display offers GLX";
    juce::Component window;
    window.setBounds(30, 30, kSize, kSize);
    ThreeDWaveDisplay display("d", &mModel, Ids(), std::string());
    display.setBounds(0, 0, kSize, kSize);
    window.addAndMakeVisible(display);
    display.UpdateAfterChildrenLoading();
    window.addToDesktop(0);
    window.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_FALSE(display.UsesOwnContext());
    const std::vector<std::string> lines = mWidgets.LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("No OpenGL") != std::string::npos; }),
              1);
    window.removeFromDesktop();
}
} // namespace
} // namespace Quindel::JuceQuindelLib
