#pragma once

#include "math/mapping/IPotardMapping.h"

#include <string>

namespace Quindel::MappingTools
{
// A curve combined with a value range: turns a control position (0..1) into
// a parameter value and back, and formats values for display.
class Mapping
{
public:
    // Both display precisions become precision (-1: chosen by magnitude).
    // Throws CException for a tag that names no curve.
    Mapping(float min, float max, const std::string& tag, int precision);
    Mapping(const Mapping&) = default;
    Mapping& operator=(const Mapping&) = default;
    virtual ~Mapping() = default;

    // The position of a value, clamped to 0..1.
    virtual float ValueToNormalized(float value) const;
    // The value of a position; an absolute curve ignores the range.
    virtual float NormalizedToValue(float position) const;

    // The value with the display precision, or the second one when alternative.
    std::string ValueToText(float value, bool alternative) const;

    float GetMin() const { return mMin; }
    float GetMax() const { return mMax; }
    int GetPrecision() const { return mPrecision; }
    int GetFinePrecision() const { return mFinePrecision; }
    void SetPrecisions(int precision, int finePrecision);
    const IPotardMapping* GetCurve() const { return mCurve; }

private:
    float mMin;
    float mMax;
    int mPrecision;
    int mFinePrecision;
    const IPotardMapping* mCurve; // owned by the curve cache
};

// (value - min) / (max - min), or 0 for an empty range; not clamped.
float NormalizeInRange(float value, float min, float max);
// (max - min) * x + min; not clamped.
float DenormalizeFromRange(float x, float min, float max);
} // namespace Quindel::MappingTools
