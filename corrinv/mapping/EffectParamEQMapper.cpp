/*
 * Describes the parametric EQ's slot indices as a row table that the base class searches by
 * slot-relative index. The table starts with the mix, output and switch rows, then a loop adds a
 * value, a modulation amount and a modulation source row for each of the ten band parameters.
 * Rows() builds it on the first call and returns the same table after that.
 */
#include "mapping/EffectParamEQMapper.h"

#include <array>

namespace Quindel::Processor
{
namespace
{

constexpr std::array<const char*, 10> kParameterNames{
    "EQ LF shelf cutoff",  "EQ LF shelf gain", "EQ Peak 1 frequency", "EQ Peak 1 gain",     "EQ Peak 1 Q",
    "EQ Peak 2 frequency", "EQ Peak 2 gain",   "EQ Peak 2 Q",         "EQ HF shelf cutoff", "EQ HF shelf gain"};

// Parameter k (1..10) is word 6 + k at index 47 + 2k; its amount at 48 + 2k and its source
// at 299 + k both use input k + 1.
EffectParameterRows MakeRows()
{
    EffectParameterRows rows =
        MakeEffectRows({ContinuousRow(48, "EQ Dry/Wet", 21, EffectRowText::Percent), ContinuousRow(69, "EQ Output", 23),
                        SwitchRow(334, "EQ bypass", 24), SwitchRow(335, "EQ LF Shelf On/Off", 17),
                        SwitchRow(336, "EQ Peak 1 On/Off", 18), SwitchRow(337, "EQ Peak 2 On/Off", 19),
                        SwitchRow(338, "EQ HF Shelf On/Off", 20)},
                       {69, 334, 335, 336, 337, 338});
    for (int k = 1; k <= 10; ++k)
    {
        const std::string name = kParameterNames[static_cast<size_t>(k - 1)];
        // For k = 3, EQ Peak 1 frequency is index 53 and word 9, with its amount at 54 and its
        // source at 302, both on input 4.
        EffectParameterRow parameter = ContinuousRow(47 + 2 * k, name, 6 + k);
        // MakeEffectRows marks only the rows passed to it, so a row added afterwards sets the flag
        // itself. The amount and source rows stay custom.
        parameter.plain = true;
        rows.push_back(parameter);
        rows.push_back(ModulationAmountRow(48 + 2 * k, name + " Modulation Amount", k + 1));
        rows.push_back(ModulationSourceRow(299 + k, name + " Modulation Source", k + 1, 48 + 2 * k));
    }
    return rows;
}

} // namespace

EffectParamEQMapper::EffectParamEQMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part,
                                         int slot, int instance)
    : EffectLineMapper(mapping, model, part, slot, instance)
{
}

const EffectParameterRows& EffectParamEQMapper::Rows() const
{
    static const EffectParameterRows rows = MakeRows();
    return rows;
}

} // namespace Quindel::Processor
