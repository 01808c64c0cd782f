/*
 * Turns the parameters' data into ready-made paths, ages and a gradient, and strokes them. Titles
 * are matched to roles at construction, and a role left at -1 switches its part off.
 * UpdateAfterChildrenLoading then fixes the sample count, trail length and reference height, so it
 * has to run before the first OnParameterChanged. Each change rebuilds the curve path first, then
 * the trails and the tracking gradient, all through the same quantized sample lookup. PaintContent
 * reads only these cached results and touches no parameter.
 */
#include "widgets/curves/CurveSmallView.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCurveSmallViewColourAttribute = "color";

constexpr const char* kCurveRole = "Curve";
constexpr const char* kRemanenceRole = "Remanence";
constexpr const char* kQuantizationRole = "Quantization";
constexpr const char* kTrackingRole = "Tracking";
constexpr const char* kActiveRole = "Active";

constexpr float kBrightening = 0.4f;
// Each non-zero entry of the table below divides 48, so the step QuantizedIndex derives is a whole
// number of samples, from 3 for 16 up to 24 for 2. Entry 0 means the curve is read unquantized.
constexpr int kQuantizationSamples = 48;
// By the quantization parameter's step index.
constexpr int kQuantizations[] = {0, 16, 12, 8, 6, 4, 3, 2};
constexpr float kDotRadius = 8.0f;
// The tracking value carries position and direction together: a position in -1 ... 1 is shifted by
// +100 when moving forward and by -100 when moving backward. The threshold of 50 lies far from
// both the shifted and the unshifted values.
constexpr float kTrackingOffset = 100.0f;
constexpr float kMovingThreshold = 50.0f;
// Tied to kMaxAge: 100 updates at 0.01 each bring the alpha from 1 down to 0, so changing one
// without the other would leave a residue or push the alpha below 0.
constexpr float kAgeFade = 0.01f;
constexpr int kGradientStopSpacing = 10;
constexpr float kTrailThickness = 1.5f;
constexpr float kCurveSmallViewTrailFade = 0.8f;
constexpr float kCurveThickness = 1.0f;

template <typename... Pieces>
void LogError(const Pieces&... pieces)
{
    CSingleton<CLog>::GetInstance()->Log(Ground::kParametersLog, CLog::kError, pieces...);
}

// The index counts floats, not bytes, and nothing is checked against the block's size, so callers
// compare mSize first. Copying the bytes avoids relying on the block being aligned for float.
float FloatAt(const DataBlock& block, std::size_t index)
{
    float value = 0.0f;
    std::memcpy(&value, block.mData + 4 * index, sizeof value);
    return value;
}
} // namespace

CurveSmallView::CurveSmallView(const std::string& name, IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles,
                               juce::Colour colour)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mColour(colour),
      mBrightColour(colour.brighter(kBrightening))
{
    // On a count mismatch every role stays at -1, and the later steps treat the view as having no
    // parameters. The check also makes titles[i] valid in the loop below.
    if (titles.size() != paramIds.size())
    {
        LogError("Invalid param name for curve view", " : ", name, " titles ", titles.size(), " of ", paramIds.size(),
                 " parameters");
        return;
    }
    const std::pair<const char*, std::int32_t*> roles[] = {{kCurveRole, &mCurveParamId},
                                                           {kRemanenceRole, &mRemanenceParamId},
                                                           {kQuantizationRole, &mQuantizationParamId},
                                                           {kTrackingRole, &mTrackingParamId},
                                                           {kActiveRole, &mActiveParamId}};
    // If two titles name the same role, the later id replaces the earlier one.
    for (std::size_t i = 0; i < paramIds.size(); ++i)
    {
        const auto role = std::find_if(std::begin(roles), std::end(roles),
                                       [&](const auto& entry) { return titles[i] == entry.first; });
        if (role == std::end(roles))
            LogError("Invalid param name for curve view", " : ", titles[i]);
        else
            *role->second = paramIds[i];
    }
}

std::unique_ptr<CurveSmallView> CurveSmallView::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const juce::Colour colour = reader.Has(kCurveSmallViewColourAttribute)
                                    ? reader.Colour(kCurveSmallViewColourAttribute)
                                    : juce::Colours::white;
    // A node with a single parameter leaves the list empty, so its one id is wrapped to give the
    // constructor the same form.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<CurveSmallView>(name, context.mGenerator, ids, parameters.mNames, colour);
}

void CurveSmallView::UpdateAfterChildrenLoading()
{
    if (mCurveParamId != -1)
    {
        // The count is taken once here; IsCurveDataValid later rejects data of another size. Half
        // the index range maps a position to a sample: with 101 samples it is 50, so -1 gives 0, 0
        // gives 50 and +1 gives 100.
        mSampleCount = static_cast<int>(GetParameterController(mCurveParamId)->GetData().mSize / 4);
        mHalfRange = static_cast<float>(mSampleCount - 1) * 0.5f;
    }
    // The history is split evenly over the 32 voices at 4 bytes an entry: 1280 bytes give 10
    // entries per voice.
    if (mRemanenceParamId != -1)
        mRemanenceLength =
            static_cast<int>(GetParameterController(mRemanenceParamId)->GetData().mSize / (4 * kVoiceCount));
    // Needs the sample count set above, as there is one age per sample. Without a curve role the
    // list is empty and UpdateTrackingAges does nothing.
    if (mTrackingParamId != -1)
    {
        mTrackingAges.assign(static_cast<std::size_t>(mSampleCount), 0);
        mTrackingPosition = 0;
    }
    mReferenceHeight = getHeight();
}

bool CurveSmallView::IsCurveDataValid()
{
    if (mCurveParamId == -1)
        return false;
    IParameterController* controller = GetParameterController(mCurveParamId);
    const DataBlock data = controller->GetData();
    if (data.mData == nullptr || data.mSize == 0)
    {
        LogError("Data not found for parameter");
        return false;
    }
    if (data.mSize < 4)
    {
        LogError("Data number incorrect", controller->GetName());
        return false;
    }
    // The curve is read sample by sample at the count it had when loaded.
    if (mSampleCount <= 0 || data.mSize != static_cast<std::uint32_t>(4 * mSampleCount))
    {
        LogError("Curve view ", getName().toStdString(), ": the curve holds ", data.mSize, " bytes instead of ",
                 4 * mSampleCount);
        return false;
    }
    // ValueToY converts samples to int, which is undefined for NaN or infinity, so one such sample
    // rejects the whole curve.
    for (std::size_t i = 0; i < static_cast<std::size_t>(mSampleCount); ++i)
        if (!std::isfinite(FloatAt(data, i)))
        {
            LogError("Curve view ", getName().toStdString(), ": sample ", i, " is not a finite number");
            return false;
        }
    return true;
}

// Returns a copy, so callers index it freely up to mSampleCount. A valid curve has at least one
// sample, which makes an empty result an unambiguous sign of failure.
std::vector<float> CurveSmallView::ReadCurve()
{
    if (!IsCurveDataValid())
        return {};
    const DataBlock data = GetParameterController(mCurveParamId)->GetData();
    std::vector<float> curve(static_cast<std::size_t>(mSampleCount));
    std::memcpy(curve.data(), data.mData, 4 * curve.size());
    return curve;
}

// The caller makes sure the quantization role is set. Step 0 and steps beyond the table both give
// 0, no quantization.
void CurveSmallView::UpdateQuantization()
{
    const int step = GetParameterController(mQuantizationParamId)->GetStepIndex();
    mQuantization = step >= 1 && step < static_cast<int>(std::size(kQuantizations)) ? kQuantizations[step] : 0;
}

// Rounds down to the first sample of the index's group. With quantization 8 the step is 48 / 8 =
// 6, so index 20 gives 20 / 6 = 3 and reads sample 18. The result never exceeds the index, so a
// valid index stays valid.
int CurveSmallView::QuantizedIndex(int index) const
{
    if (mQuantization == 0)
        return index;
    const float step = static_cast<float>(kQuantizationSamples) / static_cast<float>(mQuantization);
    return static_cast<int>(static_cast<float>(index / static_cast<int>(step)) * step);
}

float CurveSmallView::Sample(const std::vector<float>& curve, int index) const
{
    return curve[static_cast<std::size_t>(QuantizedIndex(index))];
}

// In a view 100 pixels high, 0.5 gives (1 - 0.5) * 100 * 0.5 = 25. Values outside -1 ... 1 are
// held at the edges.
int CurveSmallView::ValueToY(float value) const
{
    return juce::jlimit(0, getHeight(), static_cast<int>((1.0f - value) * static_cast<float>(getHeight()) * 0.5f));
}

// Compares the present height with the one at loading: loaded at 50 and now 100 gives 2, doubling
// the dot radius from 8 to 16. A zero height at loading falls back to 1 rather than dividing by
// it.
float CurveSmallView::ReferenceScale() const
{
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

// Rebuilds everything whichever parameter changed. Quantization comes first because Sample depends
// on it. The path is cleared before the curve is read, so invalid data leaves it empty, while
// trails and tracking keep their last state.
void CurveSmallView::OnParameterChanged(std::int32_t)
{
    if (mQuantizationParamId != -1)
        UpdateQuantization();
    mCurvePath.clear();
    const std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    mCurvePath.startNewSubPath(0.0f, static_cast<float>(ValueToY(curve[0])));
    for (int i = 0; i < mSampleCount; ++i)
        mCurvePath.lineTo(static_cast<float>(i), static_cast<float>(ValueToY(Sample(curve, i))));
    // The path was built with x in samples and y already in pixels, so only x is stretched. With
    // 100 samples over 200 pixels, the last sample lands at 198.
    mCurvePath.applyTransform(
        juce::AffineTransform::scale(static_cast<float>(getWidth()) / static_cast<float>(mSampleCount), 1.0f));
    if (mRemanenceParamId != -1)
        UpdateRemanence();
    if (mTrackingParamId != -1)
        UpdateTrackingGradient();
    repaint();
}

// The history holds each voice's entries in one run, newest first. Path j collects, for all
// voices, the piece between entries j - 1 and j, so PaintContent can fade by age with one colour
// per path.
void CurveSmallView::UpdateRemanence()
{
    mRemanencePaths.clear();
    mRemanenceDots.clear();
    const int length = mRemanenceLength;
    if (length == 0)
        return;
    const DataBlock history = GetParameterController(mRemanenceParamId)->GetData();
    if (history.mData == nullptr || history.mSize == 0)
    {
        LogError("Data not found for parameter", " Quindel::JuceQuindelLib::CurveSmallView::UpdateRemanence");
        return;
    }
    if (history.mSize < static_cast<std::uint32_t>(4 * kVoiceCount * length))
    {
        LogError("Curve view ", getName().toStdString(), ": the remanence holds ", history.mSize, " bytes instead of ",
                 4 * kVoiceCount * length);
        return;
    }
    const std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    const float scale = ReferenceScale();
    const float k = static_cast<float>(getWidth()) / static_cast<float>(mSampleCount);
    mRemanencePaths.assign(static_cast<std::size_t>(length), juce::Path());
    // A position the curve does not hold cuts the trail: -1 stands for it.
    auto position = [&](int entry)
    {
        const float value = FloatAt(history, static_cast<std::size_t>(entry));
        if (!std::isfinite(value) || value < 0.0f || value >= static_cast<float>(mSampleCount))
            return -1;
        return static_cast<int>(value);
    };
    auto y = [&](int index) { return static_cast<float>(ValueToY(Sample(curve, index))); };
    for (int voice = 0; voice < kVoiceCount; ++voice)
    {
        // A first entry that truncates to 0 or lies off the curve skips the voice altogether, dot
        // and trail.
        int newest = position(voice * length);
        if (newest <= 0)
            continue;
        // Dots are placed in pixels at once, hence the factor k here; the trails stay in sample
        // units until the end of the method.
        mRemanenceDots.addEllipse(static_cast<float>(newest) * k - kDotRadius * scale, y(newest) - kDotRadius * scale,
                                  2.0f * kDotRadius * scale, 2.0f * kDotRadius * scale);
        for (int j = 1; j < length; ++j)
        {
            const int older = position(voice * length + j);
            juce::Path& trail = mRemanencePaths[static_cast<std::size_t>(j)];
            if (newest >= 0 && older >= 0)
            {
                // A newer position below the older one, such as 3 after 95 when the position
                // wraps, gets no line; joining them would draw a streak back across the view.
                if (newest < older)
                    trail.startNewSubPath(static_cast<float>(older), y(older));
                else
                {
                    trail.startNewSubPath(static_cast<float>(newest), y(newest));
                    // Visits every sample in between so that the trail follows the curve instead
                    // of cutting straight across it.
                    for (int p = newest; p >= older; --p)
                        trail.lineTo(static_cast<float>(p), y(p));
                }
            }
            // Advances even when the older entry is -1, so a bad entry breaks the pieces on both
            // of its sides.
            newest = older;
        }
    }
    for (juce::Path& trail : mRemanencePaths)
        trail.applyTransform(juce::AffineTransform::scale(k, 1.0f));
}

// Ages count calls, not time: every sample grows older by one, up to kMaxAge, then those passed
// since the previous call return to 0.
void CurveSmallView::UpdateTrackingAges()
{
    const int count = static_cast<int>(mTrackingAges.size());
    if (count == 0)
        return;
    for (int& age : mTrackingAges)
        age = std::min(age + 1, kMaxAge);
    const float value = GetParameterController(mTrackingParamId)->GetValue();
    mTrackingDirection = value > kMovingThreshold ? 1 : value < -kMovingThreshold ? -1 : 0;
    const float offset = static_cast<float>(mTrackingDirection) * kTrackingOffset;
    // Removes the direction offset before mapping to a sample. With 101 samples, a value of 100.5
    // means forward at 0.5, giving (0.5 + 1) * 50 = sample 75. Clamping keeps the resets below
    // inside the list.
    const int target = juce::jlimit(0, count - 1, static_cast<int>(std::lround((value - offset + 1.0f) * mHalfRange)));
    const int from = juce::jlimit(0, count - 1, mTrackingPosition);
    auto reset = [this](int first, int last)
    {
        for (int i = first; i <= last; ++i)
            mTrackingAges[static_cast<std::size_t>(i)] = 0;
    };
    if (mTrackingDirection == 0)
        reset(0, count - 1);
    else if (target == from)
        reset(target, target);
    else if (mTrackingDirection > 0 && target > from)
        reset(from, target);
    else if (mTrackingDirection > 0)
    {
        // Moving forward to a lower index means the position wrapped: with 100 samples, going from
        // 90 to 5 resets 90 to 99 and 0 to 5. The backward case below mirrors this.
        reset(from, count - 1);
        reset(0, target);
    }
    else if (target < from)
        reset(target, from);
    else
    {
        reset(0, from);
        reset(target, count - 1);
    }
    mTrackingPosition = target;
}

void CurveSmallView::UpdateTrackingGradient()
{
    // While inactive the ages and the gradient stay frozen, and PaintContent leaves the curve out.
    // Without an active role mActive keeps its initial true.
    if (mActiveParamId != -1)
    {
        mActive = GetParameterController(mActiveParamId)->GetValue() > 0.0f;
        if (!mActive)
            return;
    }
    UpdateTrackingAges();
    const float width = static_cast<float>(getWidth());
    if (mTrackingDirection == 0 || mTrackingAges.size() < 2)
    {
        mTrackingGradient = juce::ColourGradient(mColour, 0.0f, 0.0f, mColour, width, 0.0f, false);
        return;
    }
    auto alpha = [](int age) { return 1.0f - static_cast<float>(age) * kAgeFade; };
    mTrackingGradient = juce::ColourGradient(mColour.withAlpha(alpha(mTrackingAges.front())), 0.0f, 0.0f,
                                             mColour.withAlpha(alpha(mTrackingAges.back())), width, 0.0f, false);
    AddGradientStops(mTrackingDirection > 0);
}

// Places stops only where the fade needs them, walking in the direction of motion: at the start of
// each fall in age, then at least 11 samples apart while it falls, and on both sides of a rise.
// The caller guarantees at least two ages, and the loop bounds keep next within the list. The
// gradient sorts stops by position, so walking backward is fine.
void CurveSmallView::AddGradientStops(bool forward)
{
    const int count = static_cast<int>(mTrackingAges.size());
    auto age = [this](int i) { return mTrackingAges[static_cast<std::size_t>(i)]; };
    auto stop = [&](int i, int ofAge)
    {
        mTrackingGradient.addColour(static_cast<double>(i) / count,
                                    mColour.withAlpha(1.0f - static_cast<float>(ofAge) * kAgeFade));
    };
    const int step = forward ? 1 : -1;
    int since = 0;
    bool falling = false;
    for (int i = forward ? 0 : count - 1; forward ? i <= count - 2 : i >= 1; i += step)
    {
        const int next = i + step;
        if (!falling && age(next) < age(i))
        {
            stop(i, age(i));
            falling = true;
            since = 0;
        }
        else if (since > kGradientStopSpacing && age(next) < age(i))
        {
            stop(i, age(next));
            since = 0;
        }
        // Two neighbouring stops keep the edge sharp: ages 0 and 60 give alphas 1 and 0.4 one
        // sample apart, rather than a blend over a long stretch.
        if (age(i) < age(next))
        {
            stop(i, age(i));
            stop(next, age(next));
            falling = false;
            since = 0;
        }
        ++since;
    }
}

void CurveSmallView::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    if (mRemanenceParamId != -1)
    {
        // Path 0 is always empty but still takes one fading step, so the newest visible piece is
        // drawn at 0.8, the next at 0.64, and so on. Trails go first, beneath the curve.
        juce::Colour colour = mBrightColour.withAlpha(1.0f);
        for (const juce::Path& trail : mRemanencePaths)
        {
            look.StrokeCurve(g, trail, kTrailThickness, colour);
            colour = colour.withMultipliedAlpha(kCurveSmallViewTrailFade);
        }
    }
    if (mTrackingParamId == -1)
    {
        look.StrokeCurve(g, mCurvePath, kCurveThickness, mColour);
        return;
    }
    if (!mActive)
        return;
    // Each step of the curve in the gradient's colour at its middle.
    const float width = static_cast<float>(juce::jmax(1, getWidth()));
    juce::Point<float> previous;
    for (juce::Path::Iterator it(mCurvePath); it.next();)
    {
        const juce::Point<float> point(it.x1, it.y1);
        if (it.elementType == juce::Path::Iterator::lineTo)
        {
            juce::Path step;
            step.startNewSubPath(previous);
            step.lineTo(point);
            look.StrokeCurve(g, step, kCurveThickness,
                             mTrackingGradient.getColourAtPosition((previous.x + point.x) * 0.5 / width));
        }
        // Stored for every element, including the path's starting point, so that the first line
        // already has a valid start.
        previous = point;
    }
}
} // namespace Quindel::JuceQuindelLib
