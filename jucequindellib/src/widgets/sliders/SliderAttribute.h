#pragma once

#include "math/mapping/Mapping.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// How a slider looks and along which axis it is dragged: the knob, the two
// draggable kinds and every vertical style follow the vertical mouse travel,
// the horizontal styles the horizontal one.
enum SliderStyle : int
{
    kRotaryKnob = 0,
    kVerticalFader = 1,
    kVerticalBar = 2,
    kVerticalFaderAndBar = 3,
    kHorizontalFader = 4,
    kHorizontalBar = 5,
    kHorizontalFaderAndBar = 6,
    kDraggableText = 7,
    kDraggableIcon = 8
};

// The settings of a slider as a description gives them.
struct SliderAttribute
{
    std::string mImagePath;
    // Frames of the image strip; 0 or 1: a single image.
    int mImageCount = 0;
    SliderStyle mStyle = kRotaryKnob;
    // The display range and curve, when mHasMapping.
    MappingTools::Mapping mMapping{0.0f, 1.0f, "linear", -1};
    // -1: the parameter's own.
    int mMappingPrecision = -1;
    int mFineMappingPrecision = -1;
    // Milliseconds after the release until the walk back to the default; -1: none given.
    int mResetDelay = -1;
    // The cursor's length in pixels at the reference height.
    int mFaderCursorSize = 0;
    bool mReverse = false;
    bool mHasMapping = false;
    // Added to the step index in the texts of a discrete parameter.
    int mDiscreteValueOffset = 0;
    // Where a bar starts, as a fraction along the slider.
    float mOrigin = 0.0f;
    bool mFineTune = true;
    bool mFollowMouse = false;
    bool mCircular = false;
    bool mShowGhost = false;
    // A bar's thickness as a fraction of the cross size.
    float mInnerWidth = 1.0f;
    // Sideways travel of a vertical fader's cursor in pixels at the reference height.
    int mShift = 0;
};
} // namespace Quindel::JuceQuindelLib
