#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A row of image sliders, one per parameter, whose heights together draw a
// wave: a press or a drag anywhere sets the slider nearest to the mouse to
// the mouse's height (with ctrl, the slider chosen at the press stays the
// one written); a double-click resets the nearest one, with shift all.
// With more or fewer parameters than sliders it shows them in the middle
// and ignores the mouse.
class CastrelWaveDrawer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    CastrelWaveDrawer(const std::string& name, IParameterControllerGenerator* generator,
                      const std::vector<std::int32_t>& paramIds, const std::string& imageText, int sliderCount);

    // The factory of "castrel-wavedrawer".
    static std::unique_ptr<CastrelWaveDrawer> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context);

    // Moves the slider of the parameter to its value.
    void UpdateSliderPosition(std::int32_t paramId);
    // The index of the slider nearest to the mouse position, horizontally.
    int FindNearestSlider(int x, int y);

    bool IsInert() const { return mMismatch; }
    // The slider of the parameter (null before loading or for another id),
    // and its position at the loading width.
    DeclarativeUI::SmartComponent* GetSlider(std::int32_t paramId) const;
    int GetSliderReferenceX(std::int32_t paramId) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    float Scale() const;
    void WriteAtMouse(const juce::MouseEvent& event);
    void ResetParameter(std::int32_t paramId);

    std::vector<std::int32_t> mParamIds;
    int mSliderCount;
    bool mLoaded = false;
    bool mMismatch;
    int mReferenceWidth = 0;
    std::string mImageFolder;
    std::map<std::int32_t, DeclarativeUI::SmartComponent*> mSliders;
    std::map<std::int32_t, int> mSliderX;
    int mHeldSlider = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CastrelWaveDrawer)
};
} // namespace Quindel::JuceQuindelLib
