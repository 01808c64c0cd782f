/*
 * Fades a label out in a real window, driven by the live message loop instead of direct timer
 * calls. Hiding the label starts the animation, the dispatch loop lets it run, and the recorded
 * signal ends the wait. The alphas collected on the way then show how the fade went.
 */
#include "AnimationTestSupport.h"

#include "DeclarativeUI/Animations/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Animation;
using DeclarativeUI::SmartComponent;

// Writes down every alpha it is given.
class AlphaRecordingComponent : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    void alphaChanged() override { mAlphas.push_back(getAlpha()); }

    std::vector<float> mAlphas;
};

TEST(AnimationWindow, LabelFadesOutOnTheRealTimerAndIsHiddenAtTheEnd)
{
    AnimationEnvironment env;
    auto* label = new AlphaRecordingComponent("label");
    env.mRoot.addAndMakeVisible(label);
    label->setBounds(20, 20, 80, 30);
    env.mRoot.AddSmartChild(label);

    juce::DocumentWindow window("animation", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar(false);
    window.setContentNonOwned(&env.mRoot, true);
    window.setVisible(true);
    ASSERT_NE(window.getPeer(), nullptr);
    ASSERT_TRUE(label->isShowing());

    const ParsedXml xml(R"(<animation title="fade" component="label" time-ms="200" nb-step="5" type="hide" )"
                        R"(alpha-fading="1" draw-as-image="1"/>)");
    auto fade = Animation::Create(*xml.Root(), "fade", label, env.mContext);
    SignalRecorder recorder;
    recorder.Watch(*fade, "AnimationEnded", DeclarativeUI::kSignalVoid);

    label->setVisible(true);
    // Hiding starts the fade, which keeps the label showing, drawn as an image, until it ends.
    label->setVisible(false);
    EXPECT_TRUE(label->isShowing());
    EXPECT_TRUE(label->IsDrawnAsImage());
    // At most 200 turns of about 10 ms, so a fade that does not end fails after roughly two
    // seconds instead of hanging.
    for (int wait = 0; wait < 200 && recorder.mLines.empty(); ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);

    ASSERT_EQ(recorder.mLines, std::vector<std::string>{"AnimationEnded"});
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(label->IsDrawnAsImage());
    // Five steps from 1 to 0 are 1, 0.75, 0.5, 0.25 and 0. JUCE calls alphaChanged only when the
    // alpha changes, so the opening 1 leaves no entry. JUCE stores alpha in eight bits, hence the
    // tolerance around 0.75.
    ASSERT_EQ(label->mAlphas.size(), 4u);
    EXPECT_NEAR(label->mAlphas.front(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(label->mAlphas.back(), 0.0f);
    for (std::size_t i = 1; i < label->mAlphas.size(); ++i)
        EXPECT_LT(label->mAlphas[i], label->mAlphas[i - 1]);

    fade.reset();
    window.clearContentComponent();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
