#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "LookAndFeel/OrlunDrawing.h"
#include "widgets/orlun/ThreeDWaveScene.h"

#include <juce_opengl/juce_opengl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One partial's harmonic spectrum over its time slices as a lit surface in
// OpenGL's fixed-function pipeline, in a context of its own. Six parameters
// place the camera, one selects the partial, a 288-byte data parameter
// places the cursor slice and 612 data parameters of 448 bytes hold the
// slices. The message thread writes the scene; each frame renders a copy
// taken under the lock.
class ThreeDWaveDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kUpdateSlot = "Update";
    static constexpr const char* kBackgroundImageAttribute = "opengl-bg-img";
    static constexpr int kGivenIds = 9;
    static constexpr int kPartials = 12;
    static constexpr int kSliceBlockSize = 448;
    static constexpr int kCursorBlockSize = 288;
    static constexpr int kFirstSlicePosition = 8;

    ThreeDWaveDisplay(const std::string& name, IParameterControllerGenerator* generator,
                      const std::vector<std::int32_t>& paramIds, const std::string& imagePath);
    ~ThreeDWaveDisplay() override;

    // The factory of "3dwavedisplay". Fewer than nine ids, or an image that
    // cannot be found, throw CException.
    static std::unique_ptr<ThreeDWaveDisplay> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context);
    // The first eight of the given ids, then the 612 consecutive ids that
    // start at the last one.
    static std::vector<std::int32_t> ExpandParamIds(const std::vector<std::int32_t>& given);

    // Reloads the selected partial's slices up to the first one missing.
    void Update();
    ThreeDWaveState GetState() const;
    int GetPartialIndex() const { return mPartialIndex; }
    // False when the display offers no OpenGL: nothing is then drawn.
    bool UsesOwnContext() const { return mContext != nullptr; }

    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void resized() override;

private:
    class Renderer;

    // Where the background image goes: the context drawn into, the size of
    // its component and the display's area in it. The render thread reads
    // no component, so the message thread keeps this up to date.
    struct BackgroundPlacement
    {
        juce::OpenGLContext* mContext = nullptr;
        int mTargetWidth = 0;
        int mTargetHeight = 0;
        juce::Rectangle<int> mArea;
    };

    void ReadCursor();
    static void DrawBackgroundImage(const juce::Image& image, const BackgroundPlacement& placement);
    void RequestFrame();

    std::vector<std::int32_t> mParamIds;
    mutable std::mutex mStateMutex;
    ThreeDWaveState mState;
    juce::Image mBackgroundImage;
    BackgroundPlacement mBackgroundPlacement;
    int mPartialIndex = -1;
    const ThreeDWaveLook mLook;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<juce::OpenGLContext> mContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThreeDWaveDisplay)
};
} // namespace Quindel::JuceQuindelLib
