#pragma once

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;

// One registered child: its name at registration, the child itself (owned)
// and its bounds as fractions of the parent's width and height. Moved, never
// copied.
struct SmartChildRecord
{
    std::string mName;
    std::unique_ptr<SmartComponent> mComponent;
    double mRelX = 0.0;
    double mRelY = 0.0;
    double mRelW = 0.0;
    double mRelH = 0.0;
};

// A bounds fraction as registration computes it: the quotient in single
// precision, kept as a double; 0 when the whole is 0 rather than a value
// that is not finite.
double RelativeFraction(int part, int whole);

// A fraction back in pixels: the nearest whole number, halves away from 0
// for positive sizes (truncating part + 0.5).
int ScaleFraction(double fraction, int whole);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
