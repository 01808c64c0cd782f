#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class IMidiAssignmentManager;

// The selector of a discrete parameter: it shows the text of the current
// step, and a press opens a menu of the steps' texts in its display order,
// whose choice becomes the value. Its click reaches its listeners at the
// press, so the tooltips hide before its menu opens.
class Combobox : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when the parameter is not discrete.
    Combobox(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId);
    ~Combobox() override;

    // The factory of "combobox".
    static std::unique_ptr<Combobox> Create(const Ground::XmlNode& node, const std::string& name,
                                            IMidiAssignmentManager* midiManager,
                                            const DeclarativeUI::UIBuildContext& context);

    // "idxVstX_idxVstY_...": the step shown at display position 0, 1, ...;
    // positions and steps it does not name are not offered. Throws CException
    // for more positions than steps or a step or position out of range;
    // a token that is no number throws std::stoi's exception.
    void SetDisplayOrder(const std::string& order);
    // The identity order over the step count.
    void ResetDisplayOrder();
    // Shows the current step's text (or the default text) and announces it.
    virtual void UpdateTextValue();
    // The step at the current display position; -1 when it has none.
    int GetParamIndexOfDisplayValue();
    // Writes the step of the current display position, inside an edit; the
    // value signal fires also when the value was already there.
    void UpdateParameterFromDisplay();
    // Writes the step without edit bracket and without comparing.
    void SetSelectedIndex(int stepIndex);
    // The item at that display position is offered greyed out from the next
    // menu on; positions out of range are ignored.
    void SetItemDisabled(int position, int disabled);

    // The menu a press opens now. With icons, the item buttons are created
    // into buttons, which must outlive the menu.
    juce::PopupMenu BuildPopupMenu(std::vector<std::unique_ptr<Button>>& buttons);
    // Where and how the menu opens over the combo box.
    juce::PopupMenu::Options GetPopupMenuOptions();
    // The menu's answer: an item id selects its display position, 0 nothing.
    void ApplyMenuResult(int result);

    int GetDisplayValue() const { return mDisplayValue; }
    const std::vector<int>& GetParamToDisplay() const { return mParamToDisplay; }
    const std::vector<int>& GetDisplayToParam() const { return mDisplayToParam; }
    bool IsItemDisabled(int position) const;
    int GetMaxCharacters() const { return mMaxCharacters; }
    int GetItemHeight() const { return mItemHeight; }
    float GetItemHeightRatio() const { return mItemHeightRatio; }
    bool HasHeader() const { return mHeader; }
    bool UsesIcon() const { return mUsesIcon; }
    bool ShowsPopup() const { return mShowPopup; }
    const std::string& GetDefaultText() const { return mDefaultText; }
    const std::string& GetHeaderName() const { return mHeaderName; }

    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;

protected:
    // The first bound parameter, which the combo box shows.
    IParameterController& Controller();
    // The step count of the first parameter.
    int StepCount();
    // The normalised value of a step: i / (n - 1), 0 for a single step.
    float ValueOfStep(int stepIndex);
    // Whether a press may open the pop-up. Logs why not, unless the
    // controller consumed the press.
    bool CanOpenPopup(const juce::MouseEvent& event);

    int mDisplayValue = 0;
    int mMaxCharacters = -1;
    bool mHeader = true;
    bool mUsesIcon = false;
    int mItemHeight = -1;
    std::string mDefaultText;
    std::vector<int> mParamToDisplay;
    std::vector<int> mDisplayToParam;
    std::vector<bool> mDisabled;
    std::string mHeaderName;
    bool mShowPopup = true;
    float mItemHeightRatio = 1.0f;

    DeclarativeUI::Signal<void(const std::string&)> mTextChanged;
    DeclarativeUI::Signal<void(int)> mSwitchIdx;

private:
    void RegisterSignalsAndSlots();
    // The height of one menu item in pixels.
    int MenuItemHeight() const;
    std::unique_ptr<Button> MakeItemButton(const std::string& text, bool current);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Combobox)
};

// The text cut to at most maxBytes bytes without splitting a UTF-8 character;
// -1 keeps it whole.
std::string CutText(const std::string& text, int maxBytes);
} // namespace Quindel::JuceQuindelLib
