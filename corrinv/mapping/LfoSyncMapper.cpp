/*
 * Stores the sync switch through the discrete base class, then has the owner apply the same part's
 * rate again.
 */
#include "mapping/LfoSyncMapper.h"

#include "mapping/ParameterMapping.h"
#include "mapping/PartNaming.h"

namespace Quindel::Processor
{

namespace
{
// The rate's index in the first part; PartIndex turns it into the index for this mapper's program.
constexpr int kLfoRateIndex = 0;
} // namespace

LfoSyncMapper::LfoSyncMapper(ParameterMapping* owner, const juce::String& id, const juce::String& name,
                             corrinv::CorrinKernelProgram* model, int programNumber)
    : ParameterMapperDiscrete(id, name, model, programNumber, 23, 11, 2), mOwner(owner)
{
}

int LfoSyncMapper::SetValue(int index, float value)
{
    // The switch must be stored before the rate is reapplied, or the rate would be worked out
    // under the old sync state.
    ParameterMapperDiscrete::SetValue(index, value);
    mOwner->ReapplyValue(PartIndex(kLfoRateIndex, mProgramNumber));
    return 0;
}

} // namespace Quindel::Processor
