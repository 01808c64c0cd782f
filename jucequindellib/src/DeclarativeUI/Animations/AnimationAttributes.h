#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The attributes of an "animation" element.
constexpr const char* kAnimationTime = "time-ms";
constexpr const char* kAnimationStepCount = "nb-step";
constexpr const char* kAnimationType = "type";
constexpr const char* kAnimationImagePath = "img-path";
constexpr const char* kAnimationReverse = "reverse";
constexpr const char* kAnimationAlphaFading = "alpha-fading";
constexpr const char* kAnimationDrawAsImage = "draw-as-image";
constexpr const char* kAnimationAlphaBegin = "alpha-begin";
constexpr const char* kAnimationAlphaEnd = "alpha-end";
constexpr const char* kAnimationEasing = "easing";

// The values of the "type" attribute.
constexpr const char* kAnimationShow = "show";
constexpr const char* kAnimationHide = "hide";
constexpr const char* kAnimationOn = "on";
constexpr const char* kAnimationOff = "off";

// An "animation" element as read; an alpha of -1 means none.
struct AnimationAttributes
{
    std::int32_t mTime = 0;
    std::int32_t mStepCount = 0;
    std::string mType;
    std::string mImagePath;
    bool mReverse = false;
    bool mAlphaFading = false;
    bool mDrawAsImage = false;
    float mAlphaBegin = -1.0f;
    float mAlphaEnd = -1.0f;
    std::int32_t mEasing = 0;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
