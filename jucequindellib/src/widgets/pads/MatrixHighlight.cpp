/*
 * Draws a grid of lines through the centres of its child rows and columns, with a thicker
 * cross-hair at the cell under the mouse. UpdateAfterChildrenLoading sizes the row table, and
 * ResizeChildren then derives the row and column positions from the children's bounds. Mouse moves
 * reported by the rows are matched against those positions and stored as a highlighted column and
 * row, which PaintContent reads. Until the row table is filled, nothing is painted.
 */
#include "widgets/pads/MatrixHighlight.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/pads/MatrixLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kMatrixHighlightColumns = "columns";
constexpr const char* kMatrixHighlightLineColour = "color";
constexpr const char* kMatrixHighlightColour = "hl-color";
// Line thickness as a share of the highlight's height; the cross-hair is twice as thick.
constexpr float kMatrixHighlightThickness = 0.005f;

juce::Colour MatrixHighlightColour(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    // An absent attribute gives the default juce::Colour, which is fully transparent.
    return reader.Has(name) ? reader.Colour(name) : juce::Colour();
}
} // namespace

// mColumnX takes its size from the clamped mColumnCount, so mColumnCount has to be declared before
// it in the class. The lower bound matters as well: a negative count would turn into a huge size.
MatrixHighlight::MatrixHighlight(const std::string& name, const MatrixHighlightAttribute& attributes)
    : SmartComponent(name), ISmartComponentListener(name),
      mColumnCount(std::clamp(attributes.mColumnCount, 0, MatrixLine::kMaxColumns)),
      mColumnX(static_cast<std::size_t>(mColumnCount), 0), mLineColour(attributes.mLineColour),
      mHighlightColour(attributes.mHighlightColour)
{
}

MatrixHighlight::~MatrixHighlight()
{
    // Takes this object off the listener lists while it is still whole, so that no later mouse
    // event of a child calls a destroyed listener. Children of other types are passed over.
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<DeclarativeUI::SmartComponent*>(getChildComponent(i)))
            child->RemoveListener(this);
}

std::unique_ptr<MatrixHighlight> MatrixHighlight::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    return std::make_unique<MatrixHighlight>(name, GetMatrixHighlightAttribute(node, name, context));
}

MatrixHighlightAttribute MatrixHighlight::GetMatrixHighlightAttribute(const Ground::XmlNode& node,
                                                                      const std::string& name,
                                                                      const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    MatrixHighlightAttribute attributes;
    // Without the attribute there are 0 columns, and PaintContent then draws no rows either.
    attributes.mColumnCount = reader.LeadingInteger(kMatrixHighlightColumns, 0);
    // This only warns and leaves the count as read; the constructor cuts it to the limit.
    if (attributes.mColumnCount > MatrixLine::kMaxColumns)
        CSingleton<CLog>::GetInstance()->LogWarning(
            DeclarativeUI::kDescriptionLog, "matrixhighlight ", name, ": ", kMatrixHighlightColumns, " ",
            attributes.mColumnCount, " is more than ", MatrixLine::kMaxColumns, ", ", MatrixLine::kMaxColumns, " kept");
    attributes.mLineColour = MatrixHighlightColour(reader, kMatrixHighlightLineColour);
    attributes.mHighlightColour = MatrixHighlightColour(reader, kMatrixHighlightColour);
    return attributes;
}

// Geometry

void MatrixHighlight::UpdateAfterChildrenLoading()
{
    mRowCount = static_cast<int>(GetChildCount());
    // Has to come before ResizeChildren, which fills the entries it finds and adds none.
    mRowY.assign(static_cast<std::size_t>(mRowCount), 0);
    ResizeChildren();
}

void MatrixHighlight::ResizeChildren()
{
    // The base class goes first so that the bounds read below are the ones it leaves behind.
    SmartComponent::ResizeChildren();
    if (GetChildCount() == 0)
        return;
    // The first row stands for all of them: its height is the cell size, and its left edge and
    // width place the columns.
    const SmartComponent& first = *GetChildAt(0);
    mFirstRowX = first.getX();
    mCellSize = first.getHeight();
    mHalfCell = mCellSize / 2;
    // The outer column centres lie half a cell inside the row's ends, so the gaps share the width
    // less one cell. A row 230 wide and 30 high with 5 columns gives 200 / 4 = 50. Fewer than two
    // columns have no gap, and the test avoids a division by zero.
    mColumnPitch = mColumnCount < 2 ? 0.0f
                                    : static_cast<float>(first.getWidth() - first.getHeight()) /
                                          static_cast<float>(mColumnCount - 1);
    // The smaller count keeps both accesses in range if children came or went since the row table
    // was sized.
    const std::size_t rows = std::min(mRowY.size(), static_cast<std::size_t>(GetChildCount()));
    for (std::size_t i = 0; i < rows; ++i)
        mRowY[i] = GetChildAt(static_cast<unsigned>(i))->getY();
    // With that row at x 10, the centres are 25, 75, 125, 175 and 225. Each is multiplied out from
    // its index rather than added to the one before, so cutting a fractional pitch to whole pixels
    // never puts a centre off by more than one pixel.
    for (std::size_t i = 0; i < mColumnX.size(); ++i)
        mColumnX[i] = mCellSize / 2 + static_cast<int>(static_cast<float>(i) * mColumnPitch) + mFirstRowX;
}

int MatrixHighlight::ColumnAt(int x) const
{
    // Each column reaches half the rounded pitch to either side of its centre. With a pitch of 50,
    // the centre 75 covers 50 to 100; x 50 is also within reach of the centre 25, and the lower
    // column wins because it is tested first.
    const float reach = std::round(mColumnPitch) * 0.5f;
    for (std::size_t i = 0; i < mColumnX.size(); ++i)
        if (static_cast<float>(std::abs(x - mColumnX[i])) <= reach)
            return static_cast<int>(i);
    // Beyond the outer columns' reach there is no column, and PaintContent then leaves out the
    // vertical line.
    return -1;
}

// Tracking

void MatrixHighlight::mouseEnter(const juce::MouseEvent& event)
{
    mMouseInside = true;
    repaint();
    SmartComponent::mouseEnter(event);
}

void MatrixHighlight::mouseExit(const juce::MouseEvent& event)
{
    mMouseInside = false;
    repaint();
    SmartComponent::mouseExit(event);
}

void MatrixHighlight::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    // JUCE reports a move from this component onto a child as an exit here and an enter there, so
    // the rows' events must set the flag too, or the cross-hair would vanish over them.
    mMouseInside = true;
    repaint();
}

void MatrixHighlight::onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    // Repainted so that leaving the grid from a row at its edge clears the cross-hair.
    mMouseInside = false;
    repaint();
}

void MatrixHighlight::onSmartComponentMouseMove(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // The column centres are in the highlight's coordinates, so the row's
    // event is taken there too: rows that do not start at x 0 still match.
    const juce::MouseEvent here = event.getEventRelativeTo(this);
    const int column = ColumnAt(here.x);
    // Relative to the row's parent, so it matches the entries of mRowY, which are read from direct
    // children in the same way.
    const int rowY = component->getY();
    // Moves within one cell change nothing and cost no repaint.
    if (column != mHighlightColumn || rowY != mHighlightRowY)
    {
        mHighlightColumn = column;
        mHighlightRowY = rowY;
        repaint();
    }
    // The base class gets the translated event, as if the mouse had moved over this component
    // itself.
    SmartComponent::mouseMove(here);
}

// Drawing

void MatrixHighlight::PaintContent(juce::Graphics& g)
{
    // Also guards mRowY.back() below, which needs at least one row.
    if (mColumnX.empty() || mRowY.empty())
        return;
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // A highlight 400 pixels high gets grid lines of 2 pixels and a cross-hair of 4.
    const float thickness = kMatrixHighlightThickness * static_cast<float>(getHeight());
    const auto width = static_cast<float>(getWidth());
    // Vertical lines end at the centre of the last row, not at its lower edge: a last row at y 120
    // with cells of 30 gives 135.
    const auto bottom = static_cast<float>(mRowY.back() + mHalfCell);
    const auto verticalAt = [bottom](int x)
    { return juce::Line<float>(static_cast<float>(x), 0.0f, static_cast<float>(x), bottom); };
    const auto horizontalAt = [width](int y)
    { return juce::Line<float>(0.0f, static_cast<float>(y), width, static_cast<float>(y)); };
    for (const int x : mColumnX)
        look.DrawScreenLine(g, verticalAt(x), thickness, mLineColour);
    for (const int y : mRowY)
        look.DrawScreenLine(g, horizontalAt(y + mCellSize / 2), thickness, mLineColour);
    // Outside the grid the cross-hair would be drawn fully transparent: nothing shows.
    if (!mMouseInside)
        return;
    // The lower bound leaves out the -1 of ColumnAt; the horizontal line below is drawn even then.
    if (mHighlightColumn >= 0 && mHighlightColumn < static_cast<int>(mColumnX.size()))
        look.DrawScreenLine(g, verticalAt(mColumnX[static_cast<std::size_t>(mHighlightColumn)]), 2.0f * thickness,
                            mHighlightColour);
    look.DrawScreenLine(g, horizontalAt(mCellSize / 2 + mHighlightRowY), 2.0f * thickness, mHighlightColour);
}
} // namespace Quindel::JuceQuindelLib
