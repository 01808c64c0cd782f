#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/cables/CableCurve.h"
#include "widgets/cables/CableParameters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class CableInput;
class CableOutput;

// The patch-cable layer of a panel. Every input port among its descendants
// ("<name> In <i>") is bound to one discrete parameter whose step names the
// output ("<name> Out <i>") that feeds it; the manager is bound to the same
// parameters. It draws a hanging cable from each connected output to its
// input, lets the user drag cables between ports and offers a menu on the
// outputs. The parameters are the only connection state: the manager reads
// and writes them and keeps no connection of its own.
class CableManager : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::IViewControlled,
                     public juce::Timer
{
public:
    static constexpr int kTimerPeriod = 25;
    static constexpr int kRemoveConnectionsId = 2;
    static constexpr int kFirstInputId = 10;

    enum DragState
    {
        kIdle = 0,
        kNewFromInput = 1,
        kPickedUp = 2,
        kNewFromOutput = 3
    };

    struct InputSubMenu
    {
        std::string mTitle;
        std::vector<int> mInputPositions;
    };

    // Throws CException when the parameters are not nbInputs discrete ones.
    CableManager(const std::string& name, IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, int nbInputs, int nbOutputs, int noneIndex,
                 const CableParameters& cableParameters);
    ~CableManager() override;

    // The factory of "cablemanager"; its "input-submenu" children become
    // the output menu's submenus.
    static std::unique_ptr<CableManager> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);

    // A submenu of the inputs at the positions "idxVstX_idxVstY_..." names.
    // Throws CException for more entries than steps or an entry outside the
    // positions.
    void AddInputSubMenu(const std::string& title, const std::string& displayOrder);
    // Shows the cable of that input position when it is connected and both
    // its ports are visible; hides it otherwise.
    void UpdateCable(int position);
    // The output menu of the output in that slot, as it stands now, and
    // what its answer does.
    juce::PopupMenu BuildOutputMenu(int slot);
    void ApplyOutputMenuResult(int slot, int result);

    int GetDragState() const { return mDragState; }
    int GetNoneIndex() const { return mNoneIndex; }
    const CableParameters& GetCableParameters() const { return mCableParameters; }
    // The cable of the input position; null before the ports are bound.
    CableCurve* GetCable(int position) const;
    CableCurve& GetCurrentCable() { return mCurrentCable; }
    CableInput* GetInput(int position) const;
    // Null for a slot without an output, also outside the table.
    CableOutput* GetOutput(int slot) const;
    const std::vector<InputSubMenu>& GetInputSubMenus() const { return mInputSubMenus; }
    // The 64-bit millisecond time the cables are stepped with.
    std::int64_t GetStepTime() const { return mStepTime; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentVisibilityChanged(DeclarativeUI::SmartComponent* component, bool showing) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

private:
    void BindInputs();
    void BindOutputs();
    // The step index of the parameter at that position, and its write
    // (notifying).
    int StepAt(int position);
    void WriteStep(int position, int step);
    void DisconnectFrom(int slot);
    int PositionOf(const juce::Component* component) const;
    int SlotOf(const juce::Component* component) const;
    // The port's centre and the event's position in the manager's coordinates.
    juce::Point<int> CentreOf(const juce::Component& port) const;
    juce::Point<int> PositionIn(const DeclarativeUI::SmartComponent& component, const juce::MouseEvent& event) const;
    void StartDrag(DeclarativeUI::SmartComponent* component, juce::Point<int> mouse);
    void Drop(DeclarativeUI::SmartComponent* component, juce::Point<int> mouse);
    void HighlightInputs(bool on);
    void HighlightOutputs(bool on);
    void AdvanceStepTime();

    std::vector<std::int32_t> mParamIds;
    int mNbInputs;
    int mNbOutputs;
    int mNoneIndex;
    int mPickedIndex;
    CableParameters mCableParameters;
    std::vector<std::unique_ptr<CableCurve>> mCables;
    CableCurve mCurrentCable;
    std::vector<CableInput*> mInputs;
    std::vector<CableOutput*> mOutputs;
    int mDragState = kIdle;
    std::vector<InputSubMenu> mInputSubMenus;
    // The clock's 32-bit counter wraps; the cables see a 64-bit total of
    // its differences.
    std::uint32_t mLastClock = 0;
    std::int64_t mStepTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CableManager)
};
} // namespace Quindel::JuceQuindelLib
