/*
 * Replaces the base's hiding tick with a poll: ShowParameter stores the hovered widget's name and
 * tag and starts the timer, each tick writes the tag to the first parameter, and the text appears
 * once the second one reports a change. A tag of -1 means that nothing is hovered.
 */
#include "widgets/messages/MessageManagerControlled.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kTagIntervalMs = 20;
} // namespace

MessageManagerControlled::MessageManagerControlled(const std::string& name, IParameterControllerGenerator* generator,
                                                   const std::vector<std::int32_t>& paramIds)
    : MessageManager(name), IViewControlled(generator, paramIds, this)
{
}

void MessageManagerControlled::ShowMessage(const std::string& text)
{
    if (mHoveredTag == -1)
        MessageManager::ShowMessage(text);
}

void MessageManagerControlled::ShowParameter(DeclarativeUI::IViewControlled* view)
{
    if (view == nullptr)
    {
        mHoveredTag = -1;
        ShowInNotification("");
        stopTimer();
        return;
    }
    mHoveredName = view->GetParamDisplayName(0);
    mHoveredTag = view->GetParamTag(0);
    startTimer(kTagIntervalMs);
}

void MessageManagerControlled::timerCallback()
{
    SetParamValue(GetParamIdAt(0), static_cast<float>(mHoveredTag), false);
}

void MessageManagerControlled::OnParameterChanged(std::int32_t paramId)
{
    // Answers that arrive after the hover has ended are dropped, so they cannot refill the emptied
    // box.
    if (mHoveredTag == -1 || paramId != GetParamIdAt(1))
        return;
    ShowInNotification(mHoveredName + " : " + GetParameterController(paramId)->GetDataAsString());
}
} // namespace Quindel::JuceQuindelLib
