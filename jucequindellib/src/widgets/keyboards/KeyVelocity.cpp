/*
 * Sends a played key's value to its parameter as one complete edit, shared by the key classes that
 * turn a velocity into a parameter value.
 */
#include "widgets/keyboards/KeyVelocity.h"

#include "Log/CLog.h"
#include "widgets/buttons/BoundButtonSupport.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kKeyVelocityGuiEventLog = "gui_event";
} // namespace

void WriteKeyVelocity(DeclarativeUI::IViewControlled& key, float value, const char* logText)
{
    IParameterController* controller = FirstController(key);
    if (controller == nullptr)
        return;
    CSingleton<CLog>::GetInstance()->LogNotice(kKeyVelocityGuiEventLog, logText, controller->GetName(),
                                               " velocity:", value);
    // The write stays between begin and end so that each press or release forms a gesture of its
    // own.
    controller->BeginEdit();
    key.SetValue(value, true);
    controller->EndEdit();
}
} // namespace Quindel::JuceQuindelLib
