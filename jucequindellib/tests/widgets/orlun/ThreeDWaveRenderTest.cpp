// The 3-D wave display rendering for real: in a window under Xvfb through
// Mesa, its frame read back from the context; and, on a display without
// GLX, blank with one log line.
#include "OrlunTestSupport.h"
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
    int Brightness(int x, int y)
    {
        const std::lock_guard<std::mutex> lock(mPixelsMutex);
        const std::size_t at = static_cast<std::size_t>(4 * (y * kSize + x));
        return mPixels[at] + mPixels[at + 1] + mPixels[at + 2];
    }

    std::atomic<bool> mRead{false};

private:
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

    Testing::WidgetEnvironment mWidgets;
    Testing::RecordingParameterModel mModel;
};

TEST_F(ThreeDWaveWindow, TheAxesAreLitOnABlackClearedFrame)
{
    ASSERT_TRUE(IsGlxAvailable()) << "the test display offers no GLX";
    juce::Component window;
    window.setBounds(30, 30, kSize, kSize);
    ReadBackDisplay display("d", &mModel, Ids(), std::string());
    display.setBounds(0, 0, kSize, kSize);
    window.addAndMakeVisible(display);
    display.UpdateAfterChildrenLoading();
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(display.UsesOwnContext());

    for (int wait = 0; wait < 200 && !display.mRead; ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    ASSERT_TRUE(display.mRead) << "no frame was rendered";

    // The x axis runs from the centre to the right edge on the middle rows.
    int lit = 0;
    for (int x = kSize / 2 + 10; x < kSize - 10; ++x)
        for (const int y : {kSize / 2 - 1, kSize / 2})
            lit += display.Brightness(x, y) > 0 ? 1 : 0;
    EXPECT_GT(lit, 40);
    // The y axis runs up the middle; nothing lies in the lower left quarter.
    EXPECT_GT(display.Brightness(kSize / 2, 3 * kSize / 4) + display.Brightness(kSize / 2 - 1, 3 * kSize / 4), 0);
    EXPECT_EQ(display.Brightness(kSize / 4, kSize / 4), 0);
    window.removeFromDesktop();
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
