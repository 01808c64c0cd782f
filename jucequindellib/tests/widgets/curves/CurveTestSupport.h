#pragma once

#include "WidgetBuild.h"

#include "widgets/curves/BasicCurveEditor.h"
#include "widgets/pads/XYParameterPin.h"

#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// Pin k is "p" + k, 10 x 10, bound to kFirstPinParam + 2k (x) and the next id (y).
constexpr int kFirstPinParam = 100;
// The velocity slots are bound to kFirstVelocityParam ... + 127.
constexpr int kFirstVelocityParam = 1000;

// "count" pins named from "prefix" + "0", bound from firstParam on.
std::string Pins(int count, const std::string& prefix = "p", int firstParam = kFirstPinParam);
// One "multiple_params" per slot, from kFirstVelocityParam on, count of them.
std::string VelocityParams(int count = 128);

// Curve editors of 138 x 100 built by the real builder: a 10-pixel pin has
// 128 pixels to move in, so that the values of whole pixels are exact.
class PinCurveEditorTest : public WidgetBuildTest
{
protected:
    // "<element title=... x=0 y=0 w=138 h=100 attributes>" + children + end.
    static std::string Element(const std::string& element, const std::string& title, const std::string& attributes,
                               const std::string& children);
    BasicCurveEditor& MakeBasic(const std::string& attributes, int pinCount);
    XYParameterPin& Pin(int index, const std::string& prefix = "p") const;
    // A fresh builder over an empty root and no log line, for another build
    // in the same test.
    void Rebuild();
};
} // namespace Quindel::JuceQuindelLib::Testing
