/*
 * Turns pixel lengths into fractions of a parent's side and back: 50 of 200 is 0.25, which gives
 * 75 at 300.
 */
#include "DeclarativeUI/Components/SmartChildRecord.h"

#include <cmath>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
double RelativeFraction(int part, int whole)
{
    if (whole == 0)
        return 0.0;
    return static_cast<double>(static_cast<float>(part) / static_cast<float>(whole));
}

int ScaleFraction(double fraction, int whole)
{
    return static_cast<int>(std::trunc(fraction * whole + 0.5));
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
