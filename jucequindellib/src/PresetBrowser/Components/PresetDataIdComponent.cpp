#include "PresetBrowser/Components/PresetDataIdComponent.h"

#include "DeclarativeUI/Components/ComponentImages.h"
#include "Log/CLog.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
PresetDataIdComponent::PresetDataIdComponent(const std::string& name) : Button(name, false) {}

void PresetDataIdComponent::mouseDrag(const juce::MouseEvent& event)
{
    // The drag runs in the enclosing container, where the drop targets are.
    juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    CSingleton<CLog>::GetInstance()->LogNotice("gui", "start dragging preset ", mPresetDataId.ToString());
    // JUCE's own drag image would be a snapshot at twice the size, however large the button.
    container->startDragging(kPresetIdDragDescription, this,
                             juce::ScaledImage(DeclarativeUI::ComponentDragImage(*this)));
}

void PresetDataIdComponent::mouseUp(const juce::MouseEvent& event)
{
    juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container != nullptr && container->isDragAndDropActive())
    {
        CSingleton<CLog>::GetInstance()->LogNotice("gui", "ignore mouse up ", mPresetDataId.ToString());
        return;
    }
    Button::mouseUp(event);
}
} // namespace Quindel::JuceQuindelLib
