#pragma once

namespace corrinv
{

// A unit step band-limited by a minimum-phase filter, 64 entries per sample period, exactly
// 1.0 from entry 2048 on. Generated offline by tools/MinBlepGenerator.cpp.
constexpr int kMinBlepTableLength = 2112;
extern const float kMinBlepTable[kMinBlepTableLength];

} // namespace corrinv
