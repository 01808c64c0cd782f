// The cable tuning record: its defaults, setters that store what they get,
// and numbers read as the manager's element has them.
#include "widgets/cables/CableParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
// One row of the tuning table: a getter, the default it must return and the setter that changes
// it. The default and setter tests walk the same rows, so a row added here is checked by both, or
// by the first alone if it names no setter.
struct Field
{
    const char* mName;
    std::function<double(const CableParameters&)> mGet;
    double mDefault;
    // Empty where the row gives nullptr, so test it before the call: calling an empty
    // std::function throws std::bad_function_call.
    std::function<void(CableParameters&, double)> mSet;
};

const Field kFields[] = {
    {"gravity", &CableParameters::GetGravity, 500.0, &CableParameters::SetGravity},
    {"spring damping", &CableParameters::GetSpringDamping, 2.0, &CableParameters::SetSpringDamping},
    {"air damping", &CableParameters::GetAirDamping, 0.04, &CableParameters::SetAirDamping},
    {"spring strength", &CableParameters::GetSpringStrength, 15.0, &CableParameters::SetSpringStrength},
    {"delta time", &CableParameters::GetDeltaTime, 0.01, &CableParameters::SetDeltaTime},
    {"mass", &CableParameters::GetMass, 0.01, &CableParameters::SetMass},
    {"finger x", &CableParameters::GetFingerX, -40.0, &CableParameters::SetFingerX},
    {"finger y", &CableParameters::GetFingerY, -40.0, &CableParameters::SetFingerY},
    {"finger strength", &CableParameters::GetFingerStrength, 50.0, &CableParameters::SetFingerStrength},
    {"finger size", &CableParameters::GetFingerSize, 20.0, &CableParameters::SetFingerSize},
    {"cable tension", &CableParameters::GetCableTension, 1.3, &CableParameters::SetCableTension},
    {"perspective factor", &CableParameters::GetPerspectiveFactor, 0.0, nullptr},
    {"perspective centre x", &CableParameters::GetPerspectiveCentreX, 0.0, nullptr},
    {"perspective centre y", &CableParameters::GetPerspectiveCentreY, 0.0, nullptr},
};

TEST(CableParameters, DefaultsAreTheTuningTable)
{
    const CableParameters parameters;
    // The comparison is exact, so a default that had passed through a float, such as 0.04f
    // widened, would fail here.
    for (const Field& field : kFields)
        EXPECT_EQ(field.mGet(parameters), field.mDefault) << field.mName;
    EXPECT_TRUE(parameters.IsFingerActive());
}

TEST(CableParameters, SettersStoreTheirValueUnchangedAndAlone)
{
    // Values no tuning would use, negative and tiny included: nothing is limited.
    const double kOdd[] = {-123.456, 1e-300, 7e12};
    for (const Field& field : kFields)
    {
        if (!field.mSet)
            continue;
        for (const double value : kOdd)
        {
            // A fresh record for each value keeps earlier writes out, so the other fields can be
            // held against their defaults.
            CableParameters parameters;
            field.mSet(parameters, value);
            EXPECT_EQ(field.mGet(parameters), value) << field.mName;
            // The names are compared by address, not by text. That works because both loops walk
            // the one array, so a row has the same pointer in both.
            for (const Field& other : kFields)
                if (other.mName != field.mName)
                {
                    EXPECT_EQ(other.mGet(parameters), other.mDefault) << field.mName << " changed " << other.mName;
                }
        }
    }
    CableParameters parameters;
    parameters.SetFingerActive(false);
    EXPECT_FALSE(parameters.IsFingerActive());
}

TEST(CableParameters, NumbersAreReadAsFloatsAndWidened)
{
    // The float nearest to 0.01 is about 0.0099999998, so the widened result is not the double
    // 0.01. The check after this one would catch a reader that parses straight to double.
    EXPECT_EQ(CableParameters::ReadNumber("0.01"), static_cast<double>(0.01f));
    EXPECT_NE(CableParameters::ReadNumber("0.01"), 0.01);
    EXPECT_EQ(CableParameters::ReadNumber("-500"), -500.0);
    EXPECT_EQ(CableParameters::ReadNumber(" 1.3"), static_cast<double>(1.3f));
    EXPECT_THROW(CableParameters::ReadNumber("heavy"), std::invalid_argument);
    EXPECT_THROW(CableParameters::ReadNumber(""), std::invalid_argument);
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so the range that counts
    // is the float's.
    EXPECT_THROW(CableParameters::ReadNumber("1e39"), std::out_of_range);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
