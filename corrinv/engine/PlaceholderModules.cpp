/*
 * Builds the operation tables of two module types without installing a process function in either:
 * one keeps eight signal outputs that can be looked up by number, the other has no outputs at all.
 */
#include "engine/PlaceholderModules.h"

#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/SignalOutputModule.h"

namespace corrinv
{

ModuleOperations FkSrOperations()
{
    ModuleOperations ops;
    ops.reset = ResetSignalOutputModule<FkSrModule>;
    ops.init = InitSignalOutputModule<FkSrModule, kTypeFkSr>;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    ops.output = FixedOutputPort<FkSrModule>;
    return ops;
}

ModuleOperations FkDsOperations()
{
    ModuleOperations ops;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    return ops;
}

} // namespace corrinv
