#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// What "matrixhighlight" reads: the grid's column count, the colour of its
// lines and of the cross-hair (transparent black when absent).
struct MatrixHighlightAttribute
{
    int mColumnCount = 0;
    juce::Colour mLineColour;
    juce::Colour mHighlightColour;
};

// The container of MatrixLine rows: grid lines through the cell centres and,
// while the mouse is over the grid, a thicker cross-hair on the row and the
// column under it. The rows report the mouse through the listener calls.
class MatrixHighlight : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    MatrixHighlight(const std::string& name, const MatrixHighlightAttribute& attributes);
    // Leaves the rows' listeners: the rows outlive this part of the object.
    ~MatrixHighlight() override;

    static std::unique_ptr<MatrixHighlight> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);
    static MatrixHighlightAttribute GetMatrixHighlightAttribute(const Ground::XmlNode& node, const std::string& name,
                                                                const DeclarativeUI::UIBuildContext& context);

    // The first column whose centre line is within half a pitch of x (in the
    // highlight's coordinates); -1 when none is.
    int ColumnAt(int x) const;
    const std::vector<int>& GetColumnX() const { return mColumnX; }
    const std::vector<int>& GetRowY() const { return mRowY; }
    int GetHighlightColumn() const { return mHighlightColumn; }
    int GetHighlightRowY() const { return mHighlightRowY; }
    bool IsMouseInside() const { return mMouseInside; }
    float GetColumnPitch() const { return mColumnPitch; }

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseMove(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    int mColumnCount;
    int mRowCount = 0;
    int mHighlightColumn = 0;
    int mHighlightRowY = 0;
    bool mMouseInside = false;
    float mColumnPitch = 0.0f;
    int mCellSize = 0;
    int mFirstRowX = 0;
    int mHalfCell = 0;
    std::vector<int> mColumnX;
    std::vector<int> mRowY;
    juce::Colour mLineColour;
    juce::Colour mHighlightColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MatrixHighlight)
};
} // namespace Quindel::JuceQuindelLib
