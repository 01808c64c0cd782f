/*
 * Shows a stepped parameter as a box with a pop-up menu, keeping two numberings apart: the
 * parameter's step and the position in the menu. mParamToDisplay and mDisplayToParam translate
 * between them, and mDisplayValue holds the current position, or -1 when the current step has no
 * place in the menu. A parameter change runs from OnParameterChanged through mDisplayValue to the
 * text and the signals. A menu choice runs the other way, from ApplyMenuResult through
 * mDisplayValue to the controller. Both maps must match the step count before either path indexes
 * them.
 */
#include "widgets/combos/Combobox.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/Utf8Cut.h"
#include "Ground/Utf8Text.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "Midi/IMidiAssignmentManager.h"
#include "Services/MenuRunner.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/buttons/BoundButtonSupport.h"
#include "widgets/buttons/Button.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kMaxCharactersAttribute = "nb-char-max";
constexpr const char* kItemHeightAttribute = "item-height";
constexpr const char* kHeaderAttribute = "header";
constexpr const char* kDefaultTextAttribute = "default-text";
constexpr const char* kUsesIconAttribute = "uses-icon";
constexpr const char* kHeaderNameAttribute = "header-name";
constexpr const char* kDisplayOrderAttribute = "display-order";
constexpr const char* kShowPopupAttribute = "show-popup";

constexpr const char* kValueLine = "\n[LOG] ## ";

constexpr const char* kSetDisplayOrderPlace = "Quindel::JuceQuindelLib::Combobox::SetDisplayOrder";
constexpr int kNotWellFormedLine = 152;
constexpr int kParamOutOfOrderLine = 160;
constexpr int kDisplayOutOfOrderLine = 164;

} // namespace

// The limit counts bytes, not characters, and a negative one means no limit. A text no longer than
// the limit comes back unchanged.
std::string CutText(const std::string& text, int maxBytes)
{
    if (maxBytes < 0 || static_cast<std::size_t>(maxBytes) >= text.size())
        return text;
    return Ground::CutAtCharacter(text, static_cast<std::size_t>(maxBytes));
}

Combobox::Combobox(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
    CheckParamIsDiscrete(paramId);
    SetClickOnMouseDown(true);
    RegisterSignalsAndSlots();
    // Sized once, from the step count at construction. The count is held at 0 or above because a
    // negative one would turn into an enormous size.
    mDisabled.assign(static_cast<std::size_t>(std::max(StepCount(), 0)), false);
    // The maps have to exist before OnParameterChanged looks up the current step in them.
    ResetDisplayOrder();
    mDisplayValue = 0;
    OnParameterChanged(0);
    UpdateTextValue();
}

Combobox::~Combobox() = default;

void Combobox::RegisterSignalsAndSlots()
{
    // The signals are registered by address and the slots capture this, so the box must stay where
    // it is while they are in use. SwitchIdx and SwitchToIdx carry parameter steps, whereas
    // SetItemDisabled takes a menu position.
    RegisterSignal("TextChanged", kSignalString, &mTextChanged);
    RegisterSignal("SwitchIdx", kSignalInt, &mSwitchIdx);
    RegisterSlot("SwitchToIdx", kSignalInt, Slot<void(int)>([this](int index) { SetSelectedIndex(index); }));
    RegisterSlot("SetItemDisabled", kSignalIntInt,
                 Slot<void(int, int)>([this](int position, int disabled) { SetItemDisabled(position, disabled); }));
}

std::unique_ptr<Combobox> Combobox::Create(const Ground::XmlNode& node, const std::string& name,
                                           IMidiAssignmentManager* midiManager, const UIBuildContext& context)
{
    // Read before the box is made, because the constructor already needs the parameter id.
    const ParametersAttributes parameters = GetParametersAttributes(node, name, context);
    auto box = std::make_unique<Combobox>(name, context.mGenerator, parameters.mParamId);
    ApplyViewControlledAttributes(node, name, context, parameters, box.get());
    box->InitMidiAssignables(midiManager, box.get());

    const AttributeReader reader(node, context, node.name());
    box->mMaxCharacters = reader.LeadingInteger(kMaxCharactersAttribute, box->mMaxCharacters);
    if (reader.Has(kItemHeightAttribute))
        box->mItemHeight = reader.WholeNumber(kItemHeightAttribute, reader.ReplacedExpression(kItemHeightAttribute),
                                              Ground::kPixelRange);
    if (reader.Has(kHeaderAttribute))
        box->mHeader = reader.Bool(kHeaderAttribute);
    if (reader.Has(kDefaultTextAttribute))
        box->mDefaultText = reader.Text(kDefaultTextAttribute);
    if (reader.Has(kUsesIconAttribute))
        box->mUsesIcon = reader.Bool(kUsesIconAttribute);
    if (reader.Has(kHeaderNameAttribute))
        box->mHeaderName = reader.Text(kHeaderNameAttribute);
    // Comes after the character limit and the default text, because setting the order refreshes
    // the shown text from both.
    if (reader.Has(kDisplayOrderAttribute))
        box->SetDisplayOrder(reader.Text(kDisplayOrderAttribute));
    if (reader.Has(kShowPopupAttribute))
        box->mShowPopup = reader.Bool(kShowPopupAttribute);
    return box;
}

// The parameter

IParameterController& Combobox::Controller()
{
    return *GetParameterController(0);
}

int Combobox::StepCount()
{
    return Controller().GetNbSteps();
}

float Combobox::ValueOfStep(int stepIndex)
{
    const int steps = StepCount();
    // Steps are spread evenly over 0 to 1: step 3 of 5 is 3 / 4 = 0.75. A single step has the
    // value 0, which also avoids dividing by 0.
    return steps - 1 == 0 ? 0.0f : static_cast<float>(stepIndex) / static_cast<float>(steps - 1);
}

// Display order

void Combobox::ResetDisplayOrder()
{
    const std::size_t steps = static_cast<std::size_t>(std::max(StepCount(), 0));
    mParamToDisplay.resize(steps);
    mDisplayToParam.resize(steps);
    for (std::size_t i = 0; i < steps; ++i)
    {
        // Without an order of its own, each step stands at the menu position of the same number.
        mParamToDisplay[i] = static_cast<int>(i);
        mDisplayToParam[i] = static_cast<int>(i);
    }
}

void Combobox::SetDisplayOrder(const std::string& order)
{
    // Steps the order does not name stay at -1 and get no menu item. With 4 steps, "2_0" makes
    // mDisplayToParam {2, 0, -1, -1} and mParamToDisplay {1, -1, 0, -1}. A throw further down
    // leaves the maps part filled; in Create the exception also destroys the box.
    std::fill(mParamToDisplay.begin(), mParamToDisplay.end(), -1);
    std::fill(mDisplayToParam.begin(), mDisplayToParam.end(), -1);

    std::vector<std::string> tokens;
    Split(order, tokens, "_", false);
    const std::string prefix =
        std::string(kDisplayOrderAttribute) + " " + order + " attribute on component " + getName().toStdString();
    if (static_cast<std::size_t>(std::max(StepCount(), 0)) < tokens.size())
        throw CException(prefix + " not well formed (idxVstX_idxVstY_...)", kSetDisplayOrderPlace, kNotWellFormedLine);

    const std::size_t size = mParamToDisplay.size();
    for (std::size_t position = 0; position < tokens.size(); ++position)
    {
        // Throws when a part does not begin with a number; characters after the digits are
        // ignored.
        const int stepIndex = std::stoi(tokens[position], nullptr, 10);
        // The unsigned cast turns a negative step into a very large one, so a single comparison
        // refuses both ends.
        if (static_cast<unsigned>(stepIndex) >= size)
            throw CException(prefix + " out of order for indexParam " + std::to_string(stepIndex),
                             kSetDisplayOrderPlace, kParamOutOfOrderLine);
        if (position >= size || position >= mDisplayToParam.size())
            throw CException(prefix + " out of order for indexDisplay " + std::to_string(position),
                             kSetDisplayOrderPlace, kDisplayOutOfOrderLine);
        // A step named twice keeps both menu positions, but its way back leads to the later one.
        mParamToDisplay[static_cast<std::size_t>(stepIndex)] = static_cast<int>(position);
        mDisplayToParam[position] = stepIndex;
    }
    // mDisplayValue still holds a position of the former order, so it is worked out again from the
    // parameter.
    OnParameterChanged(0);
}

// Value and text

void Combobox::OnParameterChanged(std::int32_t)
{
    const int steps = StepCount();
    // When the number of steps has changed, the old maps no longer fit. Starting again from the
    // plain order also drops one set by SetDisplayOrder.
    if (mParamToDisplay.size() != static_cast<std::size_t>(std::max(steps, 0)))
        ResetDisplayOrder();

    // A value outside 0 to 1 is logged and then held at the nearer end, so that the step index
    // derived from it stays within the map.
    float value = Controller().GetValue();
    if (value < 0.0f)
    {
        Ground::Log().LogError(Ground::kGuiLog, "Combobox updated to a negative value", kValueLine, "getName()", " = ",
                               getName().toStdString(), kValueLine, "param_value", " = ", value);
        value = 0.0f;
    }
    else if (value > 1.0f)
    {
        Ground::Log().LogError(Ground::kGuiLog, "Combobox updated to a > 1 value", kValueLine, "getName()", " = ",
                               getName().toStdString(), kValueLine, "param_value", " = ", value);
        value = 1.0f;
    }
    const int index = StepIndexOf(value, steps);
    // Becomes -1 when the display order leaves out the current step.
    mDisplayValue = mParamToDisplay.empty() ? 0 : mParamToDisplay[static_cast<std::size_t>(index)];
    UpdateTextValue();
}

int Combobox::GetParamIndexOfDisplayValue()
{
    // A step without a menu position is an ordinary state and is not logged, unlike a position
    // outside the map.
    if (mDisplayValue == -1)
        return -1;
    if (mDisplayToParam.empty() && mDisplayValue == 0)
        return 0;
    if (mDisplayValue < 0 || static_cast<std::size_t>(mDisplayValue) >= mDisplayToParam.size())
    {
        Ground::Log().LogError(Ground::kParametersLog, "Combobox::UpdateTextValue failed - invalid mDisplayValue",
                               kValueLine, "mDisplayValue", " = ", mDisplayValue, kValueLine, "mDisplayToParam.size()",
                               " = ", mDisplayToParam.size());
        return -1;
    }
    return mDisplayToParam[static_cast<std::size_t>(mDisplayValue)];
}

void Combobox::UpdateTextValue()
{
    const int stepIndex = GetParamIndexOfDisplayValue();
    // Without a step the former text stays and only the repaint below happens.
    if (stepIndex != -1)
    {
        // A local copy of the texts, so the reference passed to the listeners stays valid whatever
        // they do to the controller.
        const std::vector<std::string> texts = Controller().GetTextArray();
        if (static_cast<std::size_t>(stepIndex) < texts.size())
        {
            const std::string& text = texts[static_cast<std::size_t>(stepIndex)];
            // A default text is shown in place of every step's text. The signal below still sends
            // the step's own text, uncut.
            SetText(mDefaultText.empty() ? CutText(text, mMaxCharacters) : mDefaultText);
            mTextChanged(text);
            mSwitchIdx(stepIndex);
        }
        else
            Ground::Log().LogError(Ground::kParametersLog, "Combobox::UpdateTextValue failed", kValueLine, "paramIdx",
                                   " = ", stepIndex, kValueLine, "getName()", " = ", getName().toStdString(),
                                   kValueLine, "GetParameterController().GetTextArray().size()", " = ", texts.size());
    }
    repaint();
}

void Combobox::UpdateParameterFromDisplay()
{
    IParameterController& controller = Controller();
    const int stepIndex = GetParamIndexOfDisplayValue();
    // Leaves before BeginEdit, so that an edit is not opened without being closed.
    if (stepIndex < 0)
        return;
    controller.BeginEdit();
    const float value = ValueOfStep(stepIndex);
    // Choosing the item that is already current sets no value, but the edit is still opened and
    // closed and the signal still goes out.
    if (value != controller.GetValue())
        SetValue(value, true);
    controller.EndEdit();
    mParameterValueChangedWithParamId(controller.mParamId, value);
}

void Combobox::SetSelectedIndex(int stepIndex)
{
    // Index 0 is accepted even when the parameter reports no steps.
    if (stepIndex < 0 || stepIndex >= std::max(StepCount(), 1))
    {
        Ground::Log().LogError(Ground::kGuiLog, "Combobox::SetSelectedIndex - invalid index", kValueLine, "idx", " = ",
                               stepIndex, kValueLine, "getName()", " = ", getName().toStdString());
        return;
    }
    const float value = ValueOfStep(stepIndex);
    SetValue(value, true);
    mParameterValueChangedWithParamId(Controller().mParamId, value);
}

void Combobox::SetItemDisabled(int position, int disabled)
{
    // The flag belongs to the menu position, not to the step: a new display order does not move
    // it. Positions outside the list are ignored.
    if (position >= 0 && static_cast<std::size_t>(position) < mDisabled.size())
        mDisabled[static_cast<std::size_t>(position)] = disabled != 0;
}

bool Combobox::IsItemDisabled(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < mDisabled.size() &&
           mDisabled[static_cast<std::size_t>(position)];
}

// The pop-up

bool Combobox::CanOpenPopup(const juce::MouseEvent& event)
{
    IParameterController& controller = Controller();
    // The controller gets the press first, even when the box is disabled, and may use it up.
    const bool consumed = controller.HandleMouseDown(event.mods.isRightButtonDown());
    if (IsMidiLearnShown(*this))
        return false;
    if (isEnabled() && !consumed && controller.IsValid() && !controller.GetTextArray().empty())
        return true;
    // A press the controller used up is no failure and is not logged.
    if (!consumed)
        Ground::Log().LogError(Ground::kParametersLog, "Combobox can't open its pop-up", kValueLine, "isEnabled()",
                               " = ", isEnabled(), kValueLine, "GetParameterController().IsValid()", " = ",
                               controller.IsValid());
    return false;
}

int Combobox::MenuItemHeight() const
{
    // Rows keep their proportion to the box: item height 30 on a box loaded at height 20 is a
    // ratio of 1.5, so at height 40 the rows are 60 high.
    if (mItemHeight >= 1)
        return static_cast<int>(static_cast<float>(getHeight()) * mItemHeightRatio);
    return getHeight();
}

std::unique_ptr<Button> Combobox::MakeItemButton(const std::string& text, bool current)
{
    auto button = std::make_unique<Button>(text, false);
    button->SetFont(GetFont());
    button->SetHoverColour(mHoverColour);
    button->SetTextColour(GetTextColour());
    button->SetAlphaHitTest(false);
    button->setEnabled(true);
    button->SetText(text);
    // A custom item gets no tick from the menu, so the current one is marked by its background.
    if (current)
        button->SetBackgroundColour(mHoverColour);
    return button;
}

juce::PopupMenu Combobox::BuildPopupMenu(std::vector<std::unique_ptr<Button>>& buttons)
{
    IParameterController& controller = Controller();
    juce::PopupMenu menu;
    const std::string title = mHeaderName.empty() ? controller.GetDisplayName() : mHeaderName;
    if (mHeader)
        menu.addSectionHeader(Ground::FromUtf8(title));

    const std::vector<std::string> texts = controller.GetTextArray();
    const int itemHeight = MenuItemHeight();
    for (std::size_t position = 0; position < mDisplayToParam.size(); ++position)
    {
        const int stepIndex = mDisplayToParam[position];
        // Positions without a step or a text are left out, but the others keep their ids, because
        // an id comes from the position and not from a running count.
        if (stepIndex == -1 || static_cast<std::size_t>(stepIndex) >= texts.size())
            continue;
        const std::string& text = texts[static_cast<std::size_t>(stepIndex)];
        // Ids start at 1 because the menu returns 0 when it is closed without a choice.
        const int itemId = static_cast<int>(position) + 1;
        const bool current = static_cast<int>(position) == mDisplayValue;
        if (!mUsesIcon)
        {
            menu.addItem(itemId, Ground::FromUtf8(text), !IsItemDisabled(static_cast<int>(position)), current);
            continue;
        }
        buttons.push_back(MakeItemButton(text, current));
        // The menu only refers to the button, which the caller's vector owns. Growing the vector
        // moves the pointers, not the buttons, so earlier references hold.
        menu.addCustomItem(itemId, *buttons.back(), getWidth(), itemHeight, true);
    }
    return menu;
}

juce::PopupMenu::Options Combobox::GetPopupMenuOptions()
{
    const bool fixedHeight = mItemHeight >= 1;
    return MenuOptionsAt(this, 0, 0, fixedHeight ? 1 : 0, fixedHeight ? MenuItemHeight() : 0);
}

void Combobox::ApplyMenuResult(int result)
{
    if (result <= 0)
        return;
    // Undoes the + 1 of the item ids, so result 3 is position 2. It has to be stored first, since
    // the update reads its step from mDisplayValue.
    mDisplayValue = result - 1;
    UpdateParameterFromDisplay();
}

void Combobox::mouseDown(const juce::MouseEvent& event)
{
    if (!CanOpenPopup(event))
        return;
    // Reached only by a press that could open the menu. With the pop-up switched off the base
    // class still handles that press, so the box acts as a plain click target.
    SmartComponent::mouseDown(event);
    if (!mShowPopup)
        return;

    // The buttons outlive the menu that shows them.
    std::vector<std::unique_ptr<Button>> buttons;
    juce::PopupMenu menu = BuildPopupMenu(buttons);
    menu.setLookAndFeel(&getLookAndFeel());
    const juce::Component::SafePointer<Combobox> self(this);
    // The menu runs modally inside the press.
    const int result = RunMenu(menu, GetPopupMenuOptions());
    // The modal loop may have run the interface's teardown.
    if (self != nullptr)
        ApplyMenuResult(result);
}

// Loading and painting

void Combobox::UpdateAfterChildrenLoading()
{
    // Both heights must be positive: the box's is the divisor, and without an item height the
    // ratio is not used.
    if (mItemHeight > 0 && getHeight() > 0)
        mItemHeightRatio = static_cast<float>(mItemHeight) / static_cast<float>(getHeight());
}

void Combobox::PaintContent(juce::Graphics& g)
{
    // Drawn first so that the overlay lies on top of it.
    SmartComponent::PaintContent(g);
    // The colour is set on g by the test itself, so the overlay has to be drawn straight after it.
    if (SetMidiOverlayColour(*this, g))
        CSingleton<ALookAndFeel>::GetInstance()->DrawButtonOverlay(g, GetBackgroundImage(), getWidth(), getHeight());
}
} // namespace Quindel::JuceQuindelLib
