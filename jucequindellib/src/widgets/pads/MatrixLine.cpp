/*
 * Builds, draws and operates one row of toggle cells whose lit state is the bits of a single
 * parameter. Create reads the node, loads the images and hooks the row up; ResizeChildren then
 * derives the cell size and column pitch on which CellLeft, ColumnAt and PaintContent depend. The
 * row keeps no copy of the bits: drawing, presses and GetProperties read the parameter afresh
 * through BitsOf, and a press writes the changed set back with SetValue. The mask decides which
 * columns are drawn and which react to a press.
 */
#include "widgets/pads/MatrixLine.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "widgets/messages/ParamTooltipManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kMatrixLineImagePath = "img-path";
constexpr const char* kMatrixLineOnImage = "img-on";
constexpr const char* kMatrixLineOffImage = "img-off";
constexpr const char* kMatrixLineColumns = "nb-column";
constexpr const char* kMatrixLineMask = "mask";
constexpr const char* kMatrixLineMouseToParent = "mouse-to-parent";
constexpr const char* kMatrixLineOnSuffix = "On.png";
constexpr const char* kMatrixLineOffSuffix = "Off.png";

// The place and the lines that the image exceptions carry. They are fixed values and do not follow
// edits to this file.
constexpr const char* kMatrixLineCreatePlace = "Quindel::JuceQuindelLib::MatrixLine::Create";
constexpr int kMatrixLineOnImageLine = 284;
constexpr int kMatrixLineOffImageLine = 288;

// The image of one state, when the row has a path for it.
void MatrixLineLoadImage(MatrixLine& row, const char* attribute, const std::string& path, const std::string& name,
                         int line)
{
    if (!path.empty() && !row.SetImage(attribute, path))
        throw CException("Can't find image " + path + " for matrixline " + name, kMatrixLineCreatePlace, line);
}
} // namespace

// The column count is limited here too, since attributes may be filled without
// GetMatrixLineAttribute; it keeps every later 1 << column within an int.
MatrixLine::MatrixLine(const std::string& name, const MatrixLineAttribute& attributes,
                       IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mParamId(paramId), mMask(attributes.mMask),
      mColumnCount(std::clamp(attributes.mColumnCount, 0, kMaxColumns)), mMouseToParent(attributes.mMouseToParent)
{
}

std::unique_ptr<MatrixLine> MatrixLine::Create(const Ground::XmlNode& node, const std::string& name,
                                               IMidiAssignmentManager* midiManager,
                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const MatrixLineAttribute attributes = GetMatrixLineAttribute(node, name, context);
    auto row = std::make_unique<MatrixLine>(name, attributes, context.mGenerator, parameters.mParamId);
    MatrixLineLoadImage(*row, kMatrixLineOnImage, attributes.mOnImage, name, kMatrixLineOnImageLine);
    MatrixLineLoadImage(*row, kMatrixLineOffImage, attributes.mOffImage, name, kMatrixLineOffImageLine);
    row->InitMidiAssignables(midiManager, row.get());
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(row.get(), row.get());
    return row;
}

MatrixLineAttribute MatrixLine::GetMatrixLineAttribute(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    MatrixLineAttribute attributes;
    // The prefix serves both states: "cell" gives "cellOn.png" and "cellOff.png". It must be read
    // first, because img-on and img-off below each replace their own half of the pair.
    if (reader.Has(kMatrixLineImagePath))
    {
        const std::string prefix = reader.ReplacedText(kMatrixLineImagePath);
        attributes.mOnImage = prefix + kMatrixLineOnSuffix;
        attributes.mOffImage = prefix + kMatrixLineOffSuffix;
    }
    if (reader.Has(kMatrixLineOnImage))
        attributes.mOnImage = reader.ReplacedText(kMatrixLineOnImage);
    if (reader.Has(kMatrixLineOffImage))
        attributes.mOffImage = reader.ReplacedText(kMatrixLineOffImage);
    const int columns = reader.LeadingInteger(kMatrixLineColumns, 0);
    if (columns > kMaxColumns)
        CSingleton<CLog>::GetInstance()->LogWarning(DeclarativeUI::kDescriptionLog, "matrixline ", name, ": ",
                                                    kMatrixLineColumns, " ", columns, " is more than ", kMaxColumns,
                                                    ", ", kMaxColumns, " kept");
    attributes.mColumnCount = std::clamp(columns, 0, kMaxColumns);
    // Needs the limited column count from the line above, as ReadMask cuts the mask to it: 0x1F
    // with 4 columns becomes 0x0F.
    attributes.mMask = ReadMask(reader.ReplacedText(kMatrixLineMask), attributes.mColumnCount);
    attributes.mMouseToParent = reader.BoolOr(kMatrixLineMouseToParent, true);
    return attributes;
}

int MatrixLine::ReadMask(const std::string& text, int columnCount)
{
    // Base 0: the C reading of decimal, "0x" hexadecimal and leading-0 octal;
    // texts beyond 32 bits saturate as a 32-bit long would.
    const long long read = std::strtoll(text.c_str(), nullptr, 0);
    const auto value = static_cast<std::int64_t>(std::clamp<long long>(read, INT_MIN, INT_MAX));
    if (value == 0)
        CSingleton<CLog>::GetInstance()->LogWarning(DeclarativeUI::kDescriptionLog, "unknown mask :", text);
    const int columns = std::clamp(columnCount, 0, kMaxColumns);
    // The shift is done in 64 bits and leaves the low columns set: 4 columns give 16 - 1 = 15, no
    // columns give 0 and so an empty mask. A text of "-1" turns on every column, since all its
    // bits are set.
    return static_cast<int>(value & ((std::int64_t{1} << columns) - 1));
}

int MatrixLine::BitsOf(float value)
{
    if (std::isnan(value))
        return 0;
    // Limited as a double because INT_MAX has no exact float; the cast therefore stays in range
    // even for infinities.
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

// Geometry

void MatrixLine::ResizeChildren()
{
    const int width = getWidth();
    const int height = getHeight();
    mCellSize = height;
    // Half a cell is left free at each end for the pitch. At 200 x 20 with 10 columns the pitch is
    // (200 - 20) / 9 = 20, so the last cell starts at 180 and ends at the right edge.
    mHalfCell = height / 2;
    // With fewer than two columns there is no pitch: the one cell sits at the left.
    mColumnPitch =
        mColumnCount < 2 ? 0.0f : static_cast<float>(width - 2 * mHalfCell) / static_cast<float>(mColumnCount - 1);
    repaint();
}

int MatrixLine::CellLeft(int column) const
{
    return static_cast<int>(static_cast<float>(column) * mColumnPitch);
}

int MatrixLine::ColumnAt(int x) const
{
    // A single column has no pitch to divide by, so the cell's own square is tested.
    if (mColumnCount == 1)
        return x >= 0 && x < mCellSize ? 0 : -1;
    // A row narrower than its cell has a zero or negative pitch, which is refused here before the
    // division.
    if (mColumnCount < 1 || !(mColumnPitch > 0.0f))
        return -1;
    // Each column's zone begins a quarter cell left of its cell and runs on through the gap after
    // it. With cells of 20 and a pitch of 40, x = 34 gives 39 / 40, column 0, while x = 35 gives
    // 40 / 40, column 1, whose cell starts at 40.
    const float position = static_cast<float>(mCellSize / 4 + x) / mColumnPitch;
    // The cast below drops the fraction towards zero, so a position between -1 and 0 still counts
    // as column 0. The upper bound keeps the result at most the last column.
    if (!(position > -1.0f && position < static_cast<float>(mColumnCount)))
        return -1;
    return static_cast<int>(position);
}

// Drawing

void MatrixLine::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const int bits = BitsOf(GetParameterController(mParamId)->GetValue());
    juce::Image* on = GetImage(kMatrixLineOnImage);
    juce::Image* off = GetImage(kMatrixLineOffImage);
    for (int column = 0; column < mColumnCount; ++column)
    {
        if ((mMask & (1 << column)) == 0)
            continue;
        const juce::Image* image = (bits & (1 << column)) != 0 ? on : off;
        const int left = CellLeft(column);
        // Cuts the last cell at the row's edge. With an odd height the halved cell loses a pixel,
        // so that cell would reach one pixel too far.
        const int width = std::min(mCellSize, getWidth() - left);
        if (image != nullptr && image->isValid() && width > 0)
            look.DrawScreenImage(g, *image, {left, 0, width, mCellSize});
    }
}

void MatrixLine::OnParameterChanged(std::int32_t)
{
    // A repaint is enough, because PaintContent reads the value itself.
    repaint();
}

// Mouse

void MatrixLine::UpdateAfterChildrenLoading()
{
    if (!mMouseToParent)
        return;
    // Needs the row to be in its parent already. A parent that is no listener is passed over.
    if (auto* parent = dynamic_cast<DeclarativeUI::ISmartComponentListener*>(getParentComponent()))
        AddListener(parent);
}

void MatrixLine::mouseMove(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    ForEachListener([this, &event](DeclarativeUI::ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseMove(this, event); });
    SmartComponent::mouseMove(event);
}

void MatrixLine::mouseEnter(const juce::MouseEvent& event)
{
    // mouseMove has no such test: with mouse-to-parent off, moves still go to whoever is
    // listening.
    if (mMouseToParent)
        SmartComponent::mouseEnter(event);
}

void MatrixLine::mouseExit(const juce::MouseEvent& event)
{
    if (mMouseToParent)
        SmartComponent::mouseExit(event);
}

void MatrixLine::mouseDown(const juce::MouseEvent& event)
{
    if (isEnabled())
    {
        const int column = ColumnAt(event.x);
        // The column is tested first, as a shift by -1 is undefined. Columns outside the mask do
        // not react.
        if (column >= 0 && (mMask & (1 << column)) != 0)
        {
            // Flips only the pressed bit: 5 (binary 101) pressed at column 1 becomes 7, and
            // pressed there again 5.
            const int bits = BitsOf(GetParameterController(mParamId)->GetValue()) ^ (1 << column);
            SetValue(static_cast<float>(bits), true);
        }
    }
    SmartComponent::mouseDown(event);
}

// State

std::map<std::string, std::string> MatrixLine::GetProperties()
{
    std::map<std::string, std::string> properties = SmartComponent::GetProperties();
    properties[kValueProperty] = std::to_string(BitsOf(GetParameterController(mParamId)->GetValue()));
    return properties;
}

bool MatrixLine::SetProperties(const std::map<std::string, std::string>& properties)
{
    if (!SmartComponent::SetProperties(properties))
        return false;
    // Without a saved value the result is false, although the base class has already taken its own
    // properties.
    const auto found = properties.find(kValueProperty);
    if (found == properties.end())
        return false;
    SetValue(ReadFiniteFloat(found->second), false);
    return true;
}
} // namespace Quindel::JuceQuindelLib
