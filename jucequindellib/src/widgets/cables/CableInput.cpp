/*
 * Replaces the combo box's pop-up with a right-click menu that groups the parameter's steps into
 * submenus. Create reads the submenus and the special indices from the element and its style. On a
 * right click mouseUp builds the menu, runs it and passes the chosen id on, and
 * ApplyInputMenuResult turns the id into a step and writes it to the parameter. Building and
 * applying must agree on the ids, which are steps shifted by kFirstOutputId.
 */
#include "widgets/cables/CableInput.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/AttributeLookup.h"
#include "Ground/Utf8Text.h"
#include "Services/MenuRunner.h"
#include "widgets/cables/CableMenuOrder.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kAddSubMenuPlace = "Quindel::JuceQuindelLib::CableInput::AddSubMenu";
constexpr const char* kSubMenuElement = "submenu";
constexpr const char* kCableInputTitleAttribute = "title";
constexpr const char* kCableInputDisplayOrderAttribute = "display-order";
constexpr const char* kCableInputNoneIndexAttribute = "none-index";
constexpr const char* kBypassIndexAttribute = "bypass-index";

// The "submenu" children of parent, read with the input's style as fallback.
void AddSubMenusOf(const Ground::XmlNode& parent, const Ground::XmlNode* style, CableInput& input)
{
    for (const Ground::XmlNode* child = parent.first_node(kSubMenuElement); child != nullptr;
         child = child->next_sibling(kSubMenuElement))
    {
        const Ground::XmlAttribute* title = DeclarativeUI::GetAttribute(kCableInputTitleAttribute, child, style);
        const Ground::XmlAttribute* order = DeclarativeUI::GetAttribute(kCableInputDisplayOrderAttribute, child, style);
        // A submenu with no title or no display order, neither its own nor from the style, is left
        // out.
        if (title != nullptr && order != nullptr)
            input.AddSubMenu(Ground::ValueOf(*title), Ground::ValueOf(*order));
    }
}
} // namespace

CableInput::CableInput(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId)
    : Combobox(name, generator, paramId), mParamId(paramId)
{
    UpdateTextValue();
}

std::unique_ptr<CableInput> CableInput::Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto input = std::make_unique<CableInput>(name, context.mGenerator, parameters.mParamId);
    AddSubMenusOf(node, reader.Style(), *input);
    // The style's submenus are added after the element's own ones and do not replace them.
    if (reader.Style() != nullptr)
        AddSubMenusOf(*reader.Style(), reader.Style(), *input);
    input->mNoneIndex = reader.LeadingInteger(kCableInputNoneIndexAttribute, input->mNoneIndex);
    input->mBypassIndex = reader.LeadingInteger(kBypassIndexAttribute, input->mBypassIndex);
    return input;
}

void CableInput::AddSubMenu(const std::string& title, const std::string& displayOrder)
{
    // A negative count would turn into a huge number in the cast to size_t below, so it is raised
    // to 0 first.
    const int steps = std::max(StepCount(), 0);
    mSubMenus.push_back(SubMenu{title, ReadCableMenuOrder(displayOrder, static_cast<std::size_t>(steps), steps,
                                                          getName().toStdString(), kAddSubMenuPlace)});
}

// The menu

juce::PopupMenu CableInput::BuildInputMenu()
{
    IParameterController& controller = Controller();
    juce::PopupMenu menu;
    // An empty header name falls back to the parameter's display name.
    if (mHeader)
        menu.addSectionHeader(Ground::FromUtf8(mHeaderName.empty() ? controller.GetDisplayName() : mHeaderName));
    const int current = controller.GetStepIndex();
    const std::vector<std::string> texts = controller.GetTextArray();
    for (const SubMenu& entry : mSubMenus)
    {
        juce::PopupMenu subMenu;
        bool holdsCurrent = false;
        for (const int step : entry.mSteps)
        {
            const bool ticked = step == current;
            // Collected over the whole submenu so that its entry in the main menu is ticked too,
            // showing where the current step is without opening it.
            holdsCurrent = holdsCurrent || ticked;
            // A step past the end of the text array keeps its item, with an empty label.
            const std::string text = static_cast<std::size_t>(step) < texts.size() ? texts[step] : std::string();
            // Step 3 gets the id kFirstOutputId + 3, and ApplyInputMenuResult subtracts the offset
            // to get 3 back.
            subMenu.addItem(step + kFirstOutputId, Ground::FromUtf8(text), true, ticked);
        }
        menu.addSubMenu(Ground::FromUtf8(entry.mTitle), subMenu, true, nullptr, holdsCurrent);
    }
    menu.addSeparator();
    // At most one of the two extra items appears: removal while something is connected, bypass
    // while nothing is and a bypass index other than -1 is set.
    if (current != mNoneIndex)
        menu.addItem(kRemoveId, "Remove Connection");
    if (mBypassIndex != -1 && current == mNoneIndex)
        menu.addItem(kBypassId, "Bypass Default Connection");
    return menu;
}

void CableInput::ApplyInputMenuResult(int result)
{
    // The two special ids are tested before the range of steps. A menu closed without a choice
    // returns 0 in JUCE, and a result that matches no case leaves the parameter unwritten.
    if (result == kRemoveId)
        mDisplayValue = mNoneIndex;
    else if (result == kBypassId)
        mDisplayValue = mBypassIndex;
    else if (result >= kFirstOutputId)
        mDisplayValue = result - kFirstOutputId;
    else
        return;
    UpdateParameterFromDisplay();
}

// The mouse

void CableInput::mouseDown(const juce::MouseEvent& event)
{
    // Never the combo box's pop-up.
    SmartComponent::mouseDown(event);
}

void CableInput::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    // In a JUCE mouse-up event the modifiers still hold the button that was just released.
    if (!event.mods.isRightButtonDown())
        return;
    juce::PopupMenu menu = BuildInputMenu();
    menu.setLookAndFeel(&getLookAndFeel());
    // Has to exist before the menu runs: it turns null when the component is deleted, whereas a
    // plain this would dangle.
    const juce::Component::SafePointer<CableInput> self(this);
    const int result = RunMenu(menu, MenuOptionsAt(this));
    // The modal loop may have run the interface's teardown.
    if (self != nullptr)
        ApplyInputMenuResult(result);
}

void CableInput::UpdateTextValue()
{
    // The input shows no text of its own, so the text is cleared rather than set to the current
    // step's name; the menu's ticks show the selection.
    SetText("");
    repaint();
}
} // namespace Quindel::JuceQuindelLib
