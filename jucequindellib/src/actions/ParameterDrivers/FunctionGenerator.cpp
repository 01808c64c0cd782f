/*
 * Moves a parameter along a periodic curve, one step per timer tick. The XML attributes are read
 * and checked first, then the constructor works out the steps per period and starts the timer.
 * From there timerCallback does the work: it picks the value for the current step, or a restart
 * value when the period is over, and writes it to the first parameter. An optional second
 * parameter sets the period and is read again at every tick, so the curve can change speed while
 * it runs.
 */
#include "actions/ParameterDrivers/FunctionGenerator.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kLocation = "DeclarativeUI/FunctionGenerator";
constexpr float kTwoPi = 6.2831855f;
// The first id is the parameter being driven, the second, if present, the one that sets the
// period.
constexpr std::size_t kMaximumParameters = 2;

// The position in this list becomes the FunctionType, so the order must match that enum; a new
// function needs an entry in both.
constexpr std::array<const char*, kFunctionTypeCount> kFunctionNames = {"square", "linear",    "exponential", "sine",
                                                                        "cosine", "pure-sine", "pure-cosine", "random"};

std::int32_t FunctionTypeOf(const std::string& name)
{
    for (std::size_t i = 0; i < kFunctionNames.size(); ++i)
        if (name == kFunctionNames[i])
            return static_cast<std::int32_t>(i);
    throw CException("Invalid function type : " + name, kLocation, __LINE__);
}

std::int32_t RequiredInt(const AttributeReader& reader, const char* attribute)
{
    reader.Require(attribute, kLocation, __LINE__);
    return reader.LeadingInteger(attribute, 0);
}

// The steps of a period divide by the increment time, and a period needs more
// than two steps.
void CheckIncrementTime(const FunctionAttributes& attributes)
{
    // The half is an integer division: a function time of 100 allows increments from 1 to 49. A
    // function time of 0 is refused too, as no increment is below 0.
    if (attributes.mIncrementTime < 1 || attributes.mIncrementTime >= attributes.mFunctionTime / 2)
        throw CException("Invalid increment time for this action", kLocation, __LINE__);
}

std::int32_t StepsPerPeriod(std::int32_t functionTime, std::int32_t incrementTime)
{
    // A remainder is dropped: 1000 ms in increments of 30 gives 33 steps.
    return static_cast<std::int32_t>(
        std::floor(static_cast<double>(functionTime) / static_cast<double>(incrementTime)));
}
} // namespace

FunctionGenerator::FunctionGenerator(const std::string& name, IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds, const FunctionAttributes& attributes)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(name),
      mCurrentValue(attributes.mReverse ? attributes.mHighValue : attributes.mLowValue),
      mIncrementTime(attributes.mIncrementTime), mFunctionTime(attributes.mFunctionTime),
      mMaximumTime(attributes.mMaximumTime), mReverse(attributes.mReverse), mLowValue(attributes.mLowValue),
      mHighValue(attributes.mHighValue), mEffectiveFunctionType(attributes.mFunctionType),
      mConfiguredFunctionType(attributes.mFunctionType), mParamIds(paramIds)
{
    if (mParamIds.size() > kMaximumParameters)
        throw CException("Too many parameters attached to this function, only 2 parameters can be used", kLocation,
                         __LINE__);
    // Repeated here although GetFunctionAttributes has checked it, because the constructor can be
    // called with attributes from elsewhere.
    CheckIncrementTime(attributes);
    // With a second parameter the configured function time serves just for the check above and is
    // replaced at once.
    if (mParamIds.size() == kMaximumParameters)
        mFunctionTime = FunctionTimeFromPeriodParameter();
    mStepsPerPeriod = StepsPerPeriod(mFunctionTime, mIncrementTime);
    // Comes last, since a tick divides by the steps per period.
    startTimer(mIncrementTime);
}

FunctionGenerator::~FunctionGenerator()
{
    // A tick must not arrive once the members are being destroyed.
    stopTimer();
}

FunctionAttributes FunctionGenerator::GetFunctionAttributes(const Ground::XmlNode& node, const UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    FunctionAttributes attributes;
    attributes.mIncrementTime = RequiredInt(reader, kIncrementTimeAttribute);
    attributes.mFunctionTime = RequiredInt(reader, kFunctionTimeAttribute);
    CheckIncrementTime(attributes);
    attributes.mFunctionType =
        FunctionTypeOf(Ground::ValueOf(reader.Require(kFunctionTypeAttribute, kLocation, __LINE__)));
    if (reader.Has(kFunctionReverseAttribute))
        attributes.mReverse = reader.Bool(kFunctionReverseAttribute);
    attributes.mMaximumTime = reader.LeadingInteger(kMaximumTimeAttribute, attributes.mMaximumTime);
    // The range is read as a pair that hangs on the minimum: without it the defaults 0 to 1 stay,
    // with it the maximum is required as well. The order is compared on the values as written,
    // before the limits are applied: -0.5 and 1.5 become 0 and 1.
    if (reader.Has(kMinimumValueAttribute))
    {
        const double low = reader.LeadingNumber(kMinimumValueAttribute, 0.0);
        reader.Require(kMaximumValueAttribute, kLocation, __LINE__);
        const double high = reader.LeadingNumber(kMaximumValueAttribute, 0.0);
        if (high < low)
            throw CException("Invalid range : min is higher than max", kLocation, __LINE__);
        attributes.mLowValue = static_cast<float>(std::max(low, 0.0));
        attributes.mHighValue = static_cast<float>(std::min(high, 1.0));
    }
    return attributes;
}

std::unique_ptr<FunctionGenerator> FunctionGenerator::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const UIBuildContext& context)
{
    const ParametersAttributes parameters = GetParametersAttributes(node, name, context);
    const FunctionAttributes attributes = GetFunctionAttributes(node, context);
    // Falls back to the single id, so the list has at least one entry, which timerCallback needs
    // for its front().
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<FunctionGenerator>(name, context.mGenerator, ids, attributes);
}

// Period

std::int32_t FunctionGenerator::FunctionTimeFromPeriodParameter()
{
    const float value = GetParameterController(mParamIds[1])->GetValue();
    // A higher value means a shorter period. With an increment of 50 and a maximum of 10000, the
    // value 0 gives 10000 ms, 0.5 gives 5025 ms and 1 gives 50 ms, which is a single step.
    return static_cast<std::int32_t>((1.0f - value) * static_cast<float>(mMaximumTime - mIncrementTime) +
                                     static_cast<float>(mIncrementTime));
}

void FunctionGenerator::FollowPeriodParameter()
{
    // The configured type is kept apart from the effective one, so the chosen shape comes back as
    // soon as the period is longer than one step again.
    mFunctionTime = FunctionTimeFromPeriodParameter();
    mStepsPerPeriod = StepsPerPeriod(mFunctionTime, mIncrementTime);
    // One step per period leaves nothing to shape but the two levels.
    mEffectiveFunctionType = mStepsPerPeriod > 1 ? mConfiguredFunctionType : kFunctionSquare;
}

// Values

float FunctionGenerator::Flipped() const
{
    // The exact comparison works because the square function assigns these same two fields. A
    // value left over from another shape matches neither and goes to the low level.
    return mCurrentValue == mLowValue ? mHighValue : mLowValue;
}

float FunctionGenerator::ValueAt(std::int32_t step) const
{
    const float low = mLowValue;
    const float high = mHighValue;
    const float range = high - low;
    // timerCallback passes steps from 0 up to and including mStepsPerPeriod, so the fraction runs
    // from 0 to 1 and a linear ramp does reach its end.
    const float fraction = static_cast<float>(step) / static_cast<float>(mStepsPerPeriod);
    const float angle = kTwoPi * static_cast<float>(step) / static_cast<float>(mStepsPerPeriod);
    switch (mEffectiveFunctionType)
    {
    case kFunctionSquare: return Flipped();
    case kFunctionLinear: return mReverse ? high - fraction * range : low + fraction * range;
    case kFunctionExponential:
    {
        // The curve covers about 92 % of the range by half the period and 99.3 % at its end, as
        // exp(-5) is about 0.007. The clamp keeps float rounding from stepping outside the range.
        const float e = std::exp(-5.0f * fraction);
        return std::clamp(mReverse ? low + e * range : low + (1.0f - e) * range, low, high);
    }
    // Scaled to fill the range: for 0.2 to 0.8, a sine of 1 gives (0.6 + 1.0) * 0.5 = 0.8 and a
    // sine of -1 gives 0.2. The pure forms below leave out the offset and swing around 0.
    case kFunctionSine: return (std::sin(angle) * range + (high + low)) * 0.5f;
    case kFunctionCosine: return (std::cos(angle) * range + (high + low)) * 0.5f;
    case kFunctionPureSine: return std::sin(angle) * range;
    case kFunctionPureCosine: return std::cos(angle) * range;
    default: return low + juce::Random::getSystemRandom().nextFloat() * range;
    }
}

// Stands in for step 0 of the next period. For the linear, exponential, sine and cosine functions
// it equals what ValueAt gives at step 0, so a change to those curves has to be made here as well.
float FunctionGenerator::RestartValue() const
{
    if (mEffectiveFunctionType == kFunctionSquare)
        return Flipped();
    if (mEffectiveFunctionType == kFunctionSine)
        return (mHighValue - mLowValue) * 0.5f + mLowValue;
    if (mEffectiveFunctionType == kFunctionCosine || mReverse)
        return mHighValue;
    return mLowValue;
}

void FunctionGenerator::timerCallback()
{
    // Done first, so that the test and the value below use the same, current number of steps.
    if (mParamIds.size() == kMaximumParameters)
        FollowPeriodParameter();
    // With 4 steps a rising ramp from 0 to 1 writes 0, 0.25, 0.5, 0.75, 1 and then restarts at 0.
    // The counter goes on from 1 after a restart, so each further round takes 5 ticks. A period
    // that shrinks below the counter, say to 40 steps at tick 80, also restarts here.
    if (mTickCounter > mStepsPerPeriod)
    {
        mTickCounter = 0;
        mCurrentValue = RestartValue();
    }
    else
        mCurrentValue = ValueAt(mTickCounter);
    SetParamValue(mParamIds.front(), mCurrentValue, true);
    ++mTickCounter;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
