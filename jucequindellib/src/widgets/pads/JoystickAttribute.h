#pragma once

#include "math/mapping/Mapping.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The settings of a joystick as a description gives them.
struct JoystickAttribute
{
    std::string mImagePath;
    // Frames of the picture strip: a square grid of stick positions.
    int mFrameCount = 0;
    // The display range and curve of each axis, when mHasMapping.
    MappingTools::Mapping mMappingX{0.0f, 1.0f, "linear", -1};
    MappingTools::Mapping mMappingY{0.0f, 1.0f, "linear", -1};
    bool mHasMapping = false;
    // -1: the parameters' own.
    int mMappingPrecision = -1;
    // The axes turned by 45 degrees.
    bool mRotate = false;
};
} // namespace Quindel::JuceQuindelLib
