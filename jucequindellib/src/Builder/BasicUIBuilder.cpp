/*
 * Supplies UIBuilder with the default managers and answers its parameter questions from
 * BasicParametersDescriptors. Controllers are made per request and handed to the caller, while
 * printing and name lookup read the shared descriptor table afresh on each call, so no parameter
 * state is kept here.
 */
#include "Builder/BasicUIBuilder.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Log/CLog.h"
#include "Midi/BasicMidiAssignmentManager.h"
#include "Preset/BasicPresetManager.h"

#include <iomanip>
#include <sstream>

namespace Quindel::JuceQuindelLib
{
BasicUIBuilder::BasicUIBuilder(DeclarativeUI::SmartComponent* view)
    : UIBuilder(GetBasicPresetManager(), CSingleton<BasicMidiAssignmentManager>::GetInstance(), view, 0)
{
}

std::unique_ptr<IParameterController> BasicUIBuilder::CreateParameterController(std::int32_t paramId,
                                                                                DeclarativeUI::SmartComponent*,
                                                                                DeclarativeUI::IViewControlled* view)
{
    // The component argument is ignored; the controller is tied only to the id and the view.
    return std::make_unique<BasicParameterController>(paramId, view);
}

void BasicUIBuilder::PrintParameters(int)
{
    // Ids 0 .. count - 1, not the declared ids: the table is meant to be dense.
    const std::size_t count = BasicParametersDescriptors::GetInstance()->GetAllParamIds().size();
    // With three declared ids the loop asks for 0, 1 and 2, whatever the declared values are.
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::int32_t paramId = static_cast<std::int32_t>(i);
        const ParameterDescriptor descriptor = BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId);
        std::ostringstream line;
        line << "Param: " << std::setw(20) << descriptor.mName << " - Id:" << std::setw(6) << paramId
             << " - Val: " << std::setw(6) << descriptor.mValue;
        CSingleton<CLog>::GetInstance()->Log("gui", CLog::kNotice, line.str());
    }
}

std::int32_t BasicUIBuilder::GetParamIdFromName(const std::string&, const std::string& paramName, bool&)
{
    // The first match in the order of GetAllParamIds wins, so a duplicate name resolves to the
    // earlier entry.
    for (const std::int32_t paramId : BasicParametersDescriptors::GetInstance()->GetAllParamIds())
        if (BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mName == paramName)
            return paramId;
    // Callers must test for -1 before using the result as an id.
    return -1;
}
} // namespace Quindel::JuceQuindelLib
