/*
 * Lets the bender's depth move only in whole semitones. The incoming value is snapped to a
 * multiple of 1/24 before the base mapper writes it to the connections, and the text is computed
 * with the same rounding, so the display and the applied depth agree.
 */
#include "mapping/CorrinBendAmount.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr double kSemitoneSteps = 24.0;

// The bend connections: keyboard follow output 5 into the oscillators' and the filter's
// pitch inputs.
constexpr ConnectionRoute kBendToVco1 = {1, 5, 0, 2, 0};
constexpr ConnectionRoute kBendToVco2 = {1, 5, 0, 3, 0};
constexpr ConnectionRoute kBendToVcf = {1, 5, 0, 5, 1};

int Semitones(float value)
{
    return NearestInteger(kSemitoneSteps * static_cast<double>(value));
}

// Rounds to a step and scales back: 0.30 gives 7.2, so 7 semitones, and returns 7/24, about 0.292.
// The division is in floating point because kSemitoneSteps is a double.
float QuantisedBend(float value)
{
    return static_cast<float>(Semitones(value) / kSemitoneSteps);
}

void BendText(ValueText& out, float value)
{
    out.Format("+/- %d semi-tones", Semitones(value));
}

} // namespace

CorrinVCOBendAmount::CorrinVCOBendAmount(corrinv::CorrinKernelProgram* model)
    : ParameterMapper2DoubleConnectionAmount("VCOBndAm", "VCOBendAmt", model, kBendToVco1, kBendToVco2)
{
}

int CorrinVCOBendAmount::SetValue(int index, float value)
{
    return ParameterMapper2DoubleConnectionAmount::SetValue(index, QuantisedBend(value));
}

void CorrinVCOBendAmount::WriteValueText(ValueText& out, int, float value)
{
    BendText(out, value);
}

CorrinVCFBendAmount::CorrinVCFBendAmount(corrinv::CorrinKernelProgram* model)
    : ParameterMapperDoubleConnectionAmount("VCFBndAm", "VCFBendAmt", model, kBendToVcf)
{
}

int CorrinVCFBendAmount::SetValue(int index, float value)
{
    return ParameterMapperDoubleConnectionAmount::SetValue(index, QuantisedBend(value));
}

void CorrinVCFBendAmount::WriteValueText(ValueText& out, int, float value)
{
    BendText(out, value);
}

} // namespace Quindel::Processor
