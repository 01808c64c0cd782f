#pragma once

namespace Quindel::JuceQuindelLib
{
// The look's colour identifiers of the curve widgets (findColour): the
// shape a curve editor's tool prepares.
constexpr int kCurvePreviewColourId = 0x5100001;
} // namespace Quindel::JuceQuindelLib
