#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/screens/EqResponse.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The settings "param-eq" reads.
struct ParamEQAttribute
{
    juce::Colour mColour;
    int mPointSize = 10;
    int mMinFrequency = EqResponse::kDefaultMinFrequency;
    int mMaxFrequency = EqResponse::kDefaultMaxFrequency;
    int mLevelLines = 2;
    int mFrequencyLines = 11;
    bool mDrawGrid = true;
    bool mDrawGlow = false;
    std::string mPinImage;
    std::array<EqResponse::Override, EqResponse::kBandCount> mOverrides{};
};

// One grid line and one label of the equaliser's grid.
struct EqGridLine
{
    juce::Line<float> mLine;
    bool mMain = false;
};
struct EqGridLabel
{
    std::string mText;
    juce::Rectangle<int> mBox;
};
struct EqGrid
{
    std::vector<EqGridLine> mLines;
    std::vector<EqGridLabel> mLabels;
};

// The four-band equaliser: a frequency and level grid, the combined response
// curve, the area between it and the middle line and a handle per enabled
// band. Dragging a handle sets its band's frequency and gain; with the right
// button, the Q of band 2 or 3. Its 14 parameters, in order: frequency, gain
// and enable of band 1; frequency, gain, Q and enable of bands 2 and 3;
// frequency, gain and enable of band 4 (missing or -1 ids keep start values).
class ParamEQ : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kParameterCount = 14;

    ParamEQ(const std::string& name, const ParamEQAttribute& attributes, IParameterControllerGenerator* generator,
            const std::vector<std::int32_t>& paramIds);

    // The factory of "param-eq". Throws CException for one of "min-freq" and
    // "max-freq" alone, a range not above 0 Hz and rising, fewer than one
    // grid line, or a handle image that cannot be found.
    static std::unique_ptr<ParamEQ> Create(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context);
    static ParamEQAttribute GetParamEQAttribute(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);
    // "20", "1.2K", "20K", "-13.4": one decimal rounded down, none when whole.
    static std::string FormatGridLabel(double value);

    const ParamEQAttribute& GetAttributes() const { return mAttributes; }
    const EqResponse& GetResponse() const { return mResponse; }
    const juce::Path& GetCurvePath() const { return mCurve; }
    const juce::Path& GetAreaPath() const { return mArea; }
    int GetSelectedBand() const { return mSelectedBand; }
    int GetReferenceHeight() const { return mReferenceHeight; }
    // The band's handle centre, unrounded (band 1..4).
    juce::Point<float> HandleCentre(int band) const;
    // The frequency grid then the level grid.
    EqGrid GetGrid() const;

    // Selects the nearest enabled band within reach of the handle (ties to
    // the lower band) and begins its edit; -1 and nothing begun otherwise.
    void HitTestBand(float x, float y);
    // Left button: frequency and gain; right button: the Q of band 2 or 3
    // from its drag-start value.
    void SetBandFromMouse(int band, float frequencyValue, float secondValue, bool rightButton);
    // Reads the band values (and every enable flag) and recomputes the sections.
    void ReadBand(int band);
    void BuildCurve();

    void OnParameterChanged(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void PaintContent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    std::int32_t IdAt(int index) const { return mParamIds[static_cast<std::size_t>(index)]; }
    float ReadValue(int index);
    void WriteValue(int index, float value);
    // The parameter indices of a band's frequency, gain, Q (-1 without) and enable.
    static std::array<int, 4> IndicesOf(int band);
    void BracketBand(int band, bool begin);
    float PlotHeight() const;
    float SecondValueFromY(float y) const;
    // Writes the selected band from the pointer: frequency and gain, or with
    // the right button the Q from the drag's travel.
    void ApplyMouse(const juce::MouseEvent& event, bool dragging);
    void UpdateGeometry();
    void PaintHandles(juce::Graphics& g);

    ParamEQAttribute mAttributes;
    std::vector<std::int32_t> mParamIds;
    EqResponse mResponse;
    EqResponse::Bands mBands;
    juce::Path mCurve;
    juce::Path mArea;
    juce::Colour mGridColour;
    int mLeft = 0;
    int mBottom = 0;
    int mRight = 1;
    int mTop = 1;
    int mReferenceHeight = 0;
    int mHandleImageHeight = 0;
    int mSelectedBand = -1;
    float mDragStartQ = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParamEQ)
};
} // namespace Quindel::JuceQuindelLib
