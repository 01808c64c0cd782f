#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/combos/Combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The socket a patch cable plugs into: a combo box over one discrete
// parameter whose step says which output feeds it. It shows no value text;
// a right click opens a menu of the outputs in submenus instead of the
// combo box's own pop-up.
class CableInput : public Combobox
{
public:
    // Menu ids below the outputs' (step + kFirstOutputId).
    static constexpr int kBypassId = 1;
    static constexpr int kRemoveId = 2;
    static constexpr int kFirstOutputId = 10;

    struct SubMenu
    {
        std::string mTitle;
        std::vector<int> mSteps;
    };

    // Throws CException when the parameter is not discrete.
    CableInput(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId);

    // The factory of "cableinput": its "submenu" children, then those of its style.
    static std::unique_ptr<CableInput> Create(const Ground::XmlNode& node, const std::string& name,
                                              const DeclarativeUI::UIBuildContext& context);

    // Appends a submenu of the steps "idxVstX_idxVstY_..." names. Throws
    // CException for more entries than steps or an entry outside the steps.
    void AddSubMenu(const std::string& title, const std::string& displayOrder);

    // The right-click menu as it stands now, and what its answer does.
    juce::PopupMenu BuildInputMenu();
    void ApplyInputMenuResult(int result);

    std::int32_t GetParamId() const { return mParamId; }
    int GetNoneIndex() const { return mNoneIndex; }
    int GetBypassIndex() const { return mBypassIndex; }
    void SetNoneIndex(int index) { mNoneIndex = index; }
    void SetBypassIndex(int index) { mBypassIndex = index; }
    const std::vector<SubMenu>& GetSubMenus() const { return mSubMenus; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateTextValue() override;

private:
    std::int32_t mParamId;
    std::vector<SubMenu> mSubMenus;
    int mNoneIndex = -1;
    // -1: no bypass offered.
    int mBypassIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CableInput)
};
} // namespace Quindel::JuceQuindelLib
