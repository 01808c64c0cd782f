#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/envelopes/DragPrecision.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The settings "envelopemixer" reads.
struct EnvelopeMixerAttributes
{
    // The ten handle images: "0Off.png", "0On.png" ... "4On.png" after the folder.
    std::vector<std::string> mImagePaths;
    DragPrecision mPrecision;
    bool mComputeCoefficients = false;
    juce::Colour mLineColour;
    juce::Colour mHighlightColour;
};

// Five points, each an (x, y) pair of parameters, shown as image handles
// joined by four segments on the unit square turned by 45 degrees into a
// diamond. The mouse drags the nearest handle; segments light up through
// slots; on request the dragged point also gives four bilinear mixing
// coefficients.
class EnvelopeMixer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kPointCount = 5;
    static constexpr int kSegmentCount = 4;
    static constexpr int kCoefficientCount = 4;
    // The bound parameters: x and y of each point, then the coefficients.
    static constexpr int kPointPositions = 2 * kPointCount;
    static constexpr int kAllPositions = kPointPositions + kCoefficientCount;

    // Throws CException when a point coordinate is unbound, or when the
    // coefficients are asked for without their four parameters.
    EnvelopeMixer(const std::string& name, const EnvelopeMixerAttributes& attributes,
                  IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    // The factory of "envelopemixer"; a missing image fails the build.
    static std::unique_ptr<EnvelopeMixer> Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    // Parameter units to the diamond's pixels and back.
    juce::Point<int> ToPixels(juce::Point<float> units) const;
    juce::Point<float> ToUnits(juce::Point<float> pixels) const;
    // The point 0..4 nearest to the position in units, or -1 beyond √0.013.
    int Pick(juce::Point<float> units) const;
    juce::Point<float> GetPointValue(int point) const { return mPointValues[static_cast<std::size_t>(point)]; }
    int GetPickedPoint() const { return mPickedPoint; }
    // The segment 1..4 drawn highlighted, or 0.
    int GetHighlightedSegment() const;
    const EnvelopeMixerAttributes& GetAttributes() const { return mAttributes; }

    void OnParameterChanged(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

    // The name an image is stored under.
    static std::string ImageName(int index);

private:
    void ReadPoints();
    void RegisterHighlightSlots();
    void BracketPoint(int point, bool begin);
    std::int32_t IdAt(int position) const { return mParamIds[static_cast<std::size_t>(position)]; }

    EnvelopeMixerAttributes mAttributes;
    std::vector<std::int32_t> mParamIds;
    juce::Point<float> mDragStart;
    juce::Point<float> mDragStartValue;
    std::array<juce::Point<float>, kPointCount> mPointValues{};
    std::array<bool, kSegmentCount> mHighlighted{};
    int mPickedPoint = -1;
    float mHandleWidthRatio = 0.0f;
    float mHandleHeightRatio = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EnvelopeMixer)
};
} // namespace Quindel::JuceQuindelLib
