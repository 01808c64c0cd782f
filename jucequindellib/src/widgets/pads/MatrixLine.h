#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentManager;
class IParameterControllerGenerator;

// What "matrixline" reads: the cell images, the columns that hold a cell
// (bit i = column i, already cut to the column count), the column count and
// whether mouse movement goes to the parent.
struct MatrixLineAttribute
{
    std::string mOnImage;
    std::string mOffImage;
    int mMask = 0;
    int mColumnCount = 0;
    bool mMouseToParent = true;
};

// One row of on/off cells of a routing matrix. The one bound parameter,
// taken as an integer, is the set of lit cells; a press on a cell toggles
// its bit. Mouse movement is reported to the listeners so that a
// MatrixHighlight parent can follow it.
class MatrixLine : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // The widest row: its bit set stays exact in the parameter's float.
    static constexpr int kMaxColumns = 24;
    static constexpr const char* kValueProperty = "MatrixLinevalue";

    MatrixLine(const std::string& name, const MatrixLineAttribute& attributes, IParameterControllerGenerator* generator,
               std::int32_t paramId);

    // Throws CException "Can't find image <path> for matrixline <name>" for
    // a cell image that cannot be loaded.
    static std::unique_ptr<MatrixLine> Create(const Ground::XmlNode& node, const std::string& name,
                                              IMidiAssignmentManager* midiManager,
                                              const DeclarativeUI::UIBuildContext& context);
    static MatrixLineAttribute GetMatrixLineAttribute(const Ground::XmlNode& node, const std::string& name,
                                                      const DeclarativeUI::UIBuildContext& context);
    // The mask text in decimal, "0x" hexadecimal or octal with a leading 0,
    // cut to the low columnCount bits (0 ... kMaxColumns); a text that reads
    // as 0 is logged as an unknown mask.
    static int ReadMask(const std::string& text, int columnCount);
    // A parameter value as the row's bit set (fraction dropped, 0 for NaN).
    static int BitsOf(float value);

    int GetMask() const { return mMask; }
    int GetColumnCount() const { return mColumnCount; }
    float GetColumnPitch() const { return mColumnPitch; }
    int GetCellSize() const { return mCellSize; }
    // The left edge of a column's cell.
    int CellLeft(int column) const;
    // The column a press at x falls on; -1 when it falls on none.
    int ColumnAt(int x) const;
    // The mouse is over the row itself, its children not counted.
    bool IsHovered() const { return isMouseOver(false); }

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    std::map<std::string, std::string> GetProperties() override;
    // A saved value that is not a number throws std::invalid_argument.
    bool SetProperties(const std::map<std::string, std::string>& properties) override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    std::int32_t mParamId;
    int mMask;
    int mColumnCount;
    float mColumnPitch = 0.0f;
    int mCellSize = 0;
    int mHalfCell = 0;
    bool mMouseToParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MatrixLine)
};
} // namespace Quindel::JuceQuindelLib
