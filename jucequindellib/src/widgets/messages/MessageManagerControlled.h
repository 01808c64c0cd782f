#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/messages/MessageManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The message area bound to two parameters: while a bound widget is hovered it
// writes that widget's parameter tag into its first parameter every 20 ms and
// shows what the parameter model answers through its second one.
class MessageManagerControlled : public MessageManager, public DeclarativeUI::IViewControlled
{
public:
    MessageManagerControlled(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds);

    // Text tooltips are ignored while a parameter is hovered.
    void ShowMessage(const std::string& text) override;
    // With a view: keeps its display name and tag and starts the 20 ms timer;
    // with none: forgets the tag, empties the box and stops the timer.
    void ShowParameter(DeclarativeUI::IViewControlled* view);
    void timerCallback() override;
    void OnParameterChanged(std::int32_t paramId) override;

    int GetHoveredTag() const { return mHoveredTag; }

private:
    std::string mHoveredName;
    int mHoveredTag = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MessageManagerControlled)
};
} // namespace Quindel::JuceQuindelLib
