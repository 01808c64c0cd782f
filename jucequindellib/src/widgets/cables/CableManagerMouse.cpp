// The cable manager's drags, drops, output menu and hidden ports.
#include "widgets/cables/CableManager.h"

#include "Ground/Utf8Text.h"
#include "Services/MenuRunner.h"
#include "widgets/cables/CableInput.h"
#include "widgets/cables/CableOutput.h"

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

// Moves the event from the component's coordinates to the manager's by way of the screen, so the
// event must be relative to that same component. An x of 5 in a port at screen x 310, with the
// manager at 100, becomes 215.
juce::Point<int> CableManager::PositionIn(const SmartComponent& component, const juce::MouseEvent& event) const
{
    return event.getPosition() + component.getScreenPosition() - getScreenPosition();
}

// Drags

void CableManager::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    // The right button belongs to the menus and must not start or move a cable.
    if (event.mods.isRightButtonDown())
        return;
    const juce::Point<int> mouse = PositionIn(*component, event);
    mComponentDraggedY(mouse.y);
    // Once a drag runs, only the loose end follows the mouse; the other end stays where StartDrag
    // put it.
    if (mDragState != kIdle)
    {
        mCurrentCable.MoveEndTo(mouse.x, mouse.y);
        mCurrentCable.UpdateShape();
        return;
    }
    StartDrag(component, mouse);
}

void CableManager::StartDrag(SmartComponent* component, juce::Point<int> mouse)
{
    const int position = PositionOf(component);
    const int slot = SlotOf(component);
    // A drag from an output changes no parameter until the drop, so letting go over nothing leaves
    // the connections as they were.
    if (slot >= 0 && position < 0)
    {
        CableOutput& output = *GetOutput(slot);
        mDragState = kNewFromOutput;
        HighlightInputs(true);
        mCurrentCable.SetColour(output.GetHoverColour());
        const juce::Point<int> from = CentreOf(output);
        mCurrentCable.Reset(from.x, from.y, mouse.x, mouse.y);
    }
    else if (position >= 0)
    {
        // The step has to be read before the write below clears it; mPickedIndex carries it on to
        // Drop.
        const int step = StepAt(position);
        CableOutput* output = GetOutput(step);
        const bool connected = step > mNoneIndex;
        // A step without an output has no cable to pick up.
        if (connected && output == nullptr)
            return;
        mPickedIndex = step;
        if (output != nullptr)
            mCurrentCable.SetColour(output->GetHoverColour());
        // A picked-up cable stays fixed at its output and comes loose at the input. A new one is
        // fixed at the input it was drawn from.
        const juce::Point<int> from = connected ? CentreOf(*output) : CentreOf(*GetInput(position));
        mDragState = connected ? kPickedUp : kNewFromInput;
        mCurrentCable.Reset(from.x, from.y, mouse.x, mouse.y);
        if (connected)
            HighlightInputs(true);
        else
            HighlightOutputs(true);
        // The input is disconnected as soon as the drag begins, so a picked-up cable that is
        // dropped on no input stays removed.
        WriteStep(position, mNoneIndex);
    }
    else
        return;
    mCurrentCable.UpdateShape();
    mCurrentCable.GetStyle().setVisible(true);
}

// Drops

void CableManager::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event)
{
    startTimer(kTimerPeriod);
    // Drop reads mDragState, so it must run before the state returns to idle below. The highlights
    // and the dragged cable are cleared whether or not the drop hit a port.
    if (mDragState != kIdle)
        Drop(component, PositionIn(*component, event));
    HighlightInputs(false);
    HighlightOutputs(false);
    mCurrentCable.GetStyle().setVisible(false);
    mDragState = kIdle;
}

void CableManager::Drop(SmartComponent* component, juce::Point<int> mouse)
{
    // The port under the mouse, also when a part of it is.
    const juce::Component* target = getComponentAt(mouse);
    while (target != nullptr && target != this && PositionOf(target) < 0 && SlotOf(target) < 0)
        target = target->getParentComponent();
    // Reaching the manager itself, or nothing, means no port was hit, and no parameter is written.
    if (target == nullptr || target == this)
        return;
    const int targetPosition = PositionOf(target);
    const int targetSlot = SlotOf(target);
    // Only a fitting pair of ports connects. If step 3 was picked up at position 0 and is dropped
    // on position 2, parameter 2 gets step 3 and parameter 0 keeps the none step. A parameter
    // holds one step, so the drop replaces what the target input had before.
    if (mDragState == kNewFromInput && targetSlot >= 0 && PositionOf(component) >= 0)
        WriteStep(PositionOf(component), targetSlot);
    else if (mDragState == kPickedUp && targetPosition >= 0)
        WriteStep(targetPosition, mPickedIndex);
    else if (mDragState == kNewFromOutput && targetPosition >= 0 && SlotOf(component) >= 0)
        WriteStep(targetPosition, SlotOf(component));
}

// The output menu

juce::PopupMenu CableManager::BuildOutputMenu(int slot)
{
    juce::PopupMenu menu;
    const std::vector<std::string> targets = GetParameterController(mParamIds.front())->GetTextArray();
    // A slot may lie past the target texts, and the header is then empty.
    menu.addSectionHeader(static_cast<std::size_t>(slot) < targets.size()
                              ? Ground::FromUtf8(targets[static_cast<std::size_t>(slot)])
                              : juce::String());
    for (const InputSubMenu& entry : mInputSubMenus)
    {
        juce::PopupMenu subMenu;
        // Ids are the position plus kFirstInputId, so position 3 becomes 13 and stays clear of the
        // remove command's 2. AddInputSubMenu has already bounded the positions.
        for (const int position : entry.mInputPositions)
            subMenu.addItem(
                position + kFirstInputId,
                Ground::FromUtf8(
                    GetParameterController(mParamIds[static_cast<std::size_t>(position)])->GetDisplayName()));
        menu.addSubMenu(Ground::FromUtf8(entry.mTitle), subMenu);
    }
    bool connected = false;
    for (int position = 0; position < static_cast<int>(mParamIds.size()); ++position)
        connected = connected || StepAt(position) == slot;
    if (connected)
    {
        menu.addSeparator();
        menu.addItem(kRemoveConnectionsId, "Remove Connections");
    }
    return menu;
}

void CableManager::ApplyOutputMenuResult(int slot, int result)
{
    // With four parameters, ids 10 to 13 connect an input and 14 is ignored. The 0 that JUCE menus
    // give when dismissed matches neither branch.
    if (result == kRemoveConnectionsId)
        DisconnectFrom(slot);
    else if (result >= kFirstInputId && result - kFirstInputId < static_cast<int>(mParamIds.size()))
        WriteStep(result - kFirstInputId, slot);
}

void CableManager::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        return;
    // Inputs report their clicks here too, but they have no slot and show a menu of their own. The
    // slot is fixed before the menu runs, so the component is not needed afterwards.
    const int slot = SlotOf(component);
    if (slot < 0)
        return;
    juce::PopupMenu menu = BuildOutputMenu(slot);
    menu.setLookAndFeel(&getLookAndFeel());
    const juce::Component::SafePointer<CableManager> self(this);
    const int result = RunMenu(menu, MenuOptionsAt(component));
    // The modal loop may have run the interface's teardown.
    if (self != nullptr)
        ApplyOutputMenuResult(slot, result);
}

// Hidden ports

void CableManager::onSmartComponentVisibilityChanged(SmartComponent* component, bool showing)
{
    // Connections are cut only when a port is hidden while the manager itself is on screen. Hiding
    // the whole panel leaves the parameters alone.
    if (showing || !isVisible() || !isShowing())
        return;
    // A hidden input loses its own connection, while a hidden output is removed from each input it
    // feeds.
    if (const int position = PositionOf(component); position >= 0)
        WriteStep(position, mNoneIndex);
    else if (const int slot = SlotOf(component); slot >= 0)
        DisconnectFrom(slot);
}
} // namespace Quindel::JuceQuindelLib
