#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The attributes of a "function-generator" element.
constexpr const char* kFunctionTimeAttribute = "function-time";
constexpr const char* kIncrementTimeAttribute = "increment-time";
constexpr const char* kMaximumTimeAttribute = "max-time";
constexpr const char* kFunctionTypeAttribute = "function-type";
constexpr const char* kFunctionReverseAttribute = "reverse";
constexpr const char* kMinimumValueAttribute = "min-val";
constexpr const char* kMaximumValueAttribute = "max-val";

// The functions, by the index the "function-type" name selects.
enum FunctionType : std::int32_t
{
    kFunctionSquare = 0,
    kFunctionLinear,
    kFunctionExponential,
    kFunctionSine,
    kFunctionCosine,
    kFunctionPureSine,
    kFunctionPureCosine,
    kFunctionRandom,
    kFunctionTypeCount
};

// A "function-generator" element as read; times in milliseconds.
struct FunctionAttributes
{
    std::int32_t mFunctionTime = 0;
    std::int32_t mIncrementTime = 0;
    std::int32_t mMaximumTime = 10000;
    std::int32_t mFunctionType = kFunctionSquare;
    bool mReverse = false;
    float mLowValue = 0.0f;
    float mHighValue = 1.0f;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
