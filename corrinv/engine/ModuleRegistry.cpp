// The one place where a module type's operations are entered into the dispatch table.
// A module unit exposes `ModuleOperations <Code>Operations()` and gets one line below;
// types without an entry do nothing in every operation.
#include "engine/ModuleOperations.h"

#include "engine/BypassModule.h"
#include "engine/ConnectionListState.h"
#include "engine/EffectSlotModule.h"
#include "engine/KeyTriggerModule.h"
#include "engine/MasterMixerModule.h"
#include "engine/ModuleTypes.h"
#include "engine/MultiSettings.h"
#include "engine/PlaceholderModules.h"
#include "engine/VoiceSettings.h"
#include "engine/modules/Amplifier.h"
#include "engine/modules/Arpeggiator.h"
#include "engine/modules/Envelope.h"
#include "engine/modules/Filter.h"
#include "engine/modules/KeyboardFollow.h"
#include "engine/modules/Lfo.h"
#include "engine/modules/ModulationFade.h"
#include "engine/modules/ModulationMixer.h"
#include "engine/modules/NebrixModulation.h"
#include "engine/modules/NoiseSource.h"
#include "engine/modules/Oscillator.h"
#include "engine/modules/StepSequencer.h"
#include "engine/modules/effects/ChorusFlanger.h"
#include "engine/modules/effects/Distortion.h"
#include "engine/modules/effects/ParametricEqualiser.h"
#include "engine/modules/effects/Phasers.h"
#include "engine/modules/effects/Reverb.h"
#include "engine/modules/effects/RingModulator.h"
#include "engine/modules/effects/StereoDelay.h"

namespace corrinv
{

namespace
{

// Dispatch table indexed directly by type id. Entries that the constructor does not assign keep
// the null pointers of ModuleOperations' default initialisers, which is what makes a type without
// behaviour empty.
struct ModuleOperationsTable
{
    ModuleOperations entries[kModuleTypeCount];

    ModuleOperationsTable()
    {
        // Each line copies a whole ModuleOperations into the slot of its id, so the order of the
        // lines does not matter. Two lines for one id would leave only the later one in effect.
        entries[kTypeKTrg] = KTrgOperations();
        entries[kTypeByps] = BypsOperations();
        entries[kTypeMult] = MultOperations();
        entries[kTypeFXMx] = FXMxOperations();
        entries[kTypeEfft] = EfftOperations();
        entries[kTypePgHd] = PgHdOperations();
        entries[kTypeConn] = ConnOperations();
        entries[kTypeFkSr] = FkSrOperations();
        entries[kTypeFkDs] = FkDsOperations();
        entries[kTypeKbFw] = KbFwOperations();
        entries[kTypeOsc] = OscOperations();
        entries[kTypeFilt] = FiltOperations();
        entries[kTypeEnv] = EnvOperations();
        entries[kTypeVca] = VcaOperations();
        entries[kTypeMMix] = MMixOperations();
        entries[kTypeMdFd] = MdFdOperations();
        entries[kTypeChor] = ChorOperations();
        entries[kTypeDlay] = DlayOperations();
        entries[kTypeFRev] = FRevOperations();
        entries[kTypePrEQ] = PrEQOperations();
        entries[kTypeDist] = DistOperations();
        entries[kTypeRMod] = RModOperations();
        entries[kTypeAPhs] = APhsOperations();
        entries[kTypeADPh] = ADPhOperations();
        entries[kTypeLfo] = LfoOperations();
        entries[kTypeSequ] = SequOperations();
        entries[kTypeNbrx] = NbrxOperations();
        entries[kTypeANos] = ANosOperations();
        entries[kTypeArpe] = ArpeOperations();
    }
};

// The table is built on the first call, once even if threads race for it, so it does not depend on
// the initialisation order of globals. That first call runs every operations function listed
// above; later calls only return the reference.
const ModuleOperationsTable& Table()
{
    static const ModuleOperationsTable table;
    return table;
}

// Shared answer for ids outside the table, with all pointers null.
const ModuleOperations kNoOperations;

} // namespace

// Returns a reference for any int, and it stays valid until static objects are destroyed. Callers
// must still test each pointer before calling it: type 5 is in range but has an empty entry, -1
// and 64 give kNoOperations, and type 46 has load but no process.
const ModuleOperations& ModuleOperationsOf(int type)
{
    if (type < 0 || type >= kModuleTypeCount)
        return kNoOperations;
    return Table().entries[type];
}

} // namespace corrinv
