/*
 * Builds the cable layer from its XML node, ties the ports to the parameters and animates the
 * cables. Create reads the attributes and the constructor checks the parameter list, but the ports
 * are looked up in UpdateAfterChildrenLoading, once the children exist. The parameter list, the
 * input table and the cable table share one index, the position, while the output table is indexed
 * by parameter step. A parameter change reaches UpdateCable through OnParameterChanged, which
 * shows, moves or hides the cable at that position. The timer then advances the physics of the
 * cables with one common clock and one shared set of cable parameters.
 */
#include "widgets/cables/CableManager.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/AttributeLookup.h"
#include "Services/MillisecondClock.h"
#include "core/CException.h"
#include "widgets/buttons/BoundButtonSupport.h"
#include "widgets/cables/CableInput.h"
#include "widgets/cables/CableMenuOrder.h"
#include "widgets/cables/CableOutput.h"

#include <algorithm>
#include <utility>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kManagerPlace = "Quindel::JuceQuindelLib::CableManager";
constexpr const char* kCableManagerCreatePlace = "Quindel::JuceQuindelLib::CableManager::Create";
constexpr const char* kAddInputSubMenuPlace = "Quindel::JuceQuindelLib::CableManager::AddInputSubMenu";
constexpr const char* kNbInputsAttribute = "nb-inputs";
constexpr const char* kNbOutputsAttribute = "nb-outputs";
constexpr const char* kCableManagerNoneIndexAttribute = "none-index";
constexpr const char* kFingerActiveAttribute = "finger_active";
constexpr const char* kInputSubMenuElement = "input-submenu";
constexpr const char* kCableManagerTitleAttribute = "title";
constexpr const char* kCableManagerDisplayOrderAttribute = "display-order";
constexpr const char* kCurrentCableName = "Current Cable";

// The number attributes of the cable physics, in the order they are applied.
struct PhysicsAttribute
{
    const char* mName;
    void (CableParameters::*mSet)(double);
};
// The tables hold setters that take a double. "finger_active" is read as a bool and does not fit
// them, so the numbers are split into those applied before it and those applied after it.
constexpr PhysicsAttribute kPhysicsBeforeFinger[] = {
    {"gravity", &CableParameters::SetGravity},        {"spring_damping", &CableParameters::SetSpringDamping},
    {"air_damping", &CableParameters::SetAirDamping}, {"spring_strength", &CableParameters::SetSpringStrength},
    {"delta_time", &CableParameters::SetDeltaTime},
};
constexpr PhysicsAttribute kPhysicsAfterFinger[] = {
    {"finger_size", &CableParameters::SetFingerSize},
    {"finger_strength", &CableParameters::SetFingerStrength},
    {"cable_tension", &CableParameters::SetCableTension},
    {"mass", &CableParameters::SetMass},
};

template <std::size_t N>
void ApplyPhysics(const DeclarativeUI::AttributeReader& reader, const PhysicsAttribute (&attributes)[N],
                  CableParameters& parameters)
{
    // An attribute that is absent is skipped, so the value a default CableParameters starts with
    // stays in force.
    for (const PhysicsAttribute& attribute : attributes)
        if (reader.Has(attribute.mName))
            (parameters.*attribute.mSet)(CableParameters::ReadNumber(reader.Text(attribute.mName)));
}

CableParameters ReadCableParameters(const DeclarativeUI::AttributeReader& reader)
{
    CableParameters parameters;
    ApplyPhysics(reader, kPhysicsBeforeFinger, parameters);
    if (reader.Has(kFingerActiveAttribute))
        parameters.SetFingerActive(reader.Bool(kFingerActiveAttribute));
    ApplyPhysics(reader, kPhysicsAfterFinger, parameters);
    return parameters;
}

// The place and line handed to Require are the same for each caller, so only the attribute name
// tells which of the three integers was concerned.
int RequiredInteger(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    reader.Require(name, kCableManagerCreatePlace, __LINE__);
    return reader.LeadingInteger(name, 0);
}
} // namespace

// mCurrentCable gets the address of the member mCableParameters, not of the argument, so later
// changes to the member reach it. Members are constructed in the order the header declares them:
// mCableParameters has to stay declared before the cables that point to it, which also makes it
// outlive them.
CableManager::CableManager(const std::string& name, IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, int nbInputs, int nbOutputs, int noneIndex,
                           const CableParameters& cableParameters)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), IViewControlled(generator, paramIds, this),
      mParamIds(paramIds), mNbInputs(nbInputs), mNbOutputs(nbOutputs), mNoneIndex(noneIndex), mPickedIndex(noneIndex),
      mCableParameters(cableParameters), mCurrentCable(kCurrentCableName, 0.0, 0.0, 0.0, 0.0, &mCableParameters)
{
    // Equal sizes let one position index the parameters, inputs and cables alike. With "nb-inputs"
    // 4 and three parameters this throws. A negative count can never equal a size, so it throws
    // too.
    if (static_cast<int>(mParamIds.size()) != mNbInputs)
        throw CException("Cable Manager - The number of cable inputs does not match the number of parameters (" +
                             std::string(kNbInputsAttribute) + " " + std::to_string(mNbInputs) + ", " +
                             std::to_string(mParamIds.size()) + " parameters)",
                         kManagerPlace, __LINE__);
    // Steps serve as indices into the output table, which only a discrete parameter can supply.
    for (const std::int32_t id : mParamIds)
        CheckParamIsDiscrete(id);
    // addChildComponent leaves the child hidden; StartDrag makes the cable visible and the
    // mouse-up hides it again.
    addChildComponent(mCurrentCable.GetStyle());
    mCurrentCable.SetDragged(true);
}

CableManager::~CableManager()
{
    // The timer stops first, so no further tick is due while the cables and ports it works on are
    // being taken down.
    stopTimer();
    // Ports that still exist must forget this listener before it is gone. A null entry is a port
    // that was deleted earlier, and it needs no call.
    for (CableInput* input : mInputs)
        if (input != nullptr)
            input->RemoveListener(this);
    for (CableOutput* output : mOutputs)
        if (output != nullptr)
            output->RemoveListener(this);
}

std::unique_ptr<CableManager> CableManager::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    // This reader takes the element's own attributes only, for the counts, the none index and the
    // physics. The second reader below is there for its style, which the submenu attributes are
    // looked up with.
    const DeclarativeUI::AttributeReader own(node, context, name, DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const std::vector<std::int32_t> ids = DeclarativeUI::ParameterList(parameters);
    const int nbInputs = RequiredInteger(own, kNbInputsAttribute);
    const int nbOutputs = RequiredInteger(own, kNbOutputsAttribute);
    const int noneIndex = RequiredInteger(own, kCableManagerNoneIndexAttribute);
    auto manager = std::make_unique<CableManager>(name, context.mGenerator, ids, nbInputs, nbOutputs, noneIndex,
                                                  ReadCableParameters(own));

    const DeclarativeUI::AttributeReader styled(node, context, name);
    // Children are visited in document order and appended, so the submenus appear in the output
    // menu in the order they are written.
    for (const Ground::XmlNode* child = node.first_node(kInputSubMenuElement); child != nullptr;
         child = child->next_sibling(kInputSubMenuElement))
    {
        const Ground::XmlAttribute* title =
            DeclarativeUI::GetAttribute(kCableManagerTitleAttribute, child, styled.Style());
        const Ground::XmlAttribute* order =
            DeclarativeUI::GetAttribute(kCableManagerDisplayOrderAttribute, child, styled.Style());
        // A submenu that lacks its title or its order is left out without an error.
        if (title != nullptr && order != nullptr)
            manager->AddInputSubMenu(Ground::ValueOf(*title), Ground::ValueOf(*order));
    }
    return manager;
}

void CableManager::AddInputSubMenu(const std::string& title, const std::string& displayOrder)
{
    // The first parameter stands for the whole list here. A negative step count is raised to 0
    // before the cast, since as an unsigned size it would turn into a huge limit on the number of
    // entries.
    const int steps = std::max(GetParameterController(mParamIds.front())->GetNbSteps(), 0);
    mInputSubMenus.push_back(InputSubMenu{title, ReadCableMenuOrder(displayOrder, static_cast<std::size_t>(steps),
                                                                    static_cast<int>(mParamIds.size()),
                                                                    getName().toStdString(), kAddInputSubMenuPlace)});
}

// The ports

void CableManager::UpdateAfterChildrenLoading()
{
    // Timer callbacks come through the message loop, so the first tick runs after this method has
    // returned and finds both port tables filled.
    startTimer(kTimerPeriod);
    // Both times start from the same reading, so the first tick adds only the milliseconds since
    // this point and not the whole counter value.
    mLastClock = MillisecondsNow();
    mStepTime = mLastClock;
    BindInputs();
    // BindInputs has just added its cables above the dragged one, so that one is raised again to
    // be drawn over them. The false keeps it from taking the keyboard focus.
    mCurrentCable.GetStyle().toFront(false);
    BindOutputs();
    HighlightInputs(false);
    HighlightOutputs(false);
    // This comes last because it ends in UpdateCable for each position, which needs the inputs,
    // the cables and the outputs to be in place.
    ResizeChildren();
}

void CableManager::BindInputs()
{
    mInputs.assign(static_cast<std::size_t>(mNbInputs), nullptr);
    mCables.resize(static_cast<std::size_t>(mNbInputs));
    const std::string name = getName().toStdString();
    for (int i = 1; i <= mNbInputs; ++i)
    {
        const std::string portName = name + " In " + std::to_string(i);
        // The cast gives null both for a missing child and for a child of another type, so both
        // end in the same exception.
        auto* input = dynamic_cast<CableInput*>(GetChild(portName, true));
        if (input == nullptr)
            throw CException("Cable Manager - Cable input not found: " + portName, kManagerPlace, __LINE__);
        const auto found = std::find(mParamIds.begin(), mParamIds.end(), input->GetParamId());
        if (found == mParamIds.end())
            throw CException("Cable Manager - Param id for cable input: " + portName +
                                 " not found in the cable manager param list",
                             kManagerPlace, __LINE__);
        // The position comes from the port's parameter, not from its number. If "In 1" is bound to
        // the third id of the list, it is stored at position 2.
        const auto position = static_cast<std::size_t>(found - mParamIds.begin());
        mInputs[position] = input;
        input->AddListener(this);
        const juce::Point<int> corner = input->getPosition();
        // The cable starts with no length at the port's corner and stays hidden. UpdateCable later
        // gives it its real ends, the centres of the two ports.
        mCables[position] = std::make_unique<CableCurve>("Cable Input " + std::to_string(i), corner.x, corner.y,
                                                         corner.x, corner.y, &mCableParameters);
        addChildComponent(mCables[position]->GetStyle());
    }
}

void CableManager::BindOutputs()
{
    // The texts of the first parameter serve as the list of targets for all inputs, so the
    // parameters are expected to share one list of steps.
    const std::vector<std::string> targets = GetParameterController(mParamIds.front())->GetTextArray();
    const std::string name = getName().toStdString();
    // The ports are found before the table is sized: "nb-outputs" comes from
    // the description, and only the ports that exist bound it.
    std::vector<std::pair<std::size_t, CableOutput*>> found;
    for (int i = 1; i <= mNbOutputs; ++i)
    {
        const std::string portName = name + " Out " + std::to_string(i);
        auto* output = dynamic_cast<CableOutput*>(GetChild(portName, true));
        if (output == nullptr)
            throw CException("Cable Manager - Cable output not found: " + portName, kManagerPlace, __LINE__);
        const std::string& target = output->GetOutTarget();
        const auto text = std::find(targets.begin(), targets.end(), target);
        if (text == targets.end())
            throw CException("Cable Manager - Target : " + target + ", for cable ouput: " + portName +
                                 " not found in the cable manager out target list",
                             kManagerPlace, __LINE__);
        // The slot is the index of the target's text, which is also the step that selects it. With
        // the texts "Off", "A" and "B", an output whose target is "B" gets slot 2, whatever its
        // port number, and an input at step 2 is drawn to it.
        found.emplace_back(static_cast<std::size_t>(text - targets.begin()), output);
    }
    // A slot for every target, also past "nb-outputs": an output standing
    // there still gets its cables.
    mOutputs.assign(std::max(static_cast<std::size_t>(std::max(mNbOutputs, 0)), targets.size()), nullptr);
    for (const auto& [slot, output] : found)
    {
        mOutputs[slot] = output;
        output->AddListener(this);
    }
}

// Before the ports are bound the table is empty and this gives null, so a parameter change that
// arrives that early ends in UpdateCable without effect.
CableCurve* CableManager::GetCable(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < mCables.size()
               ? mCables[static_cast<std::size_t>(position)].get()
               : nullptr;
}

CableInput* CableManager::GetInput(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < mInputs.size()
               ? mInputs[static_cast<std::size_t>(position)]
               : nullptr;
}

CableOutput* CableManager::GetOutput(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < mOutputs.size() ? mOutputs[static_cast<std::size_t>(slot)]
                                                                         : nullptr;
}

// Compares addresses only, so it can be asked about anything under the mouse. It gives -1 for a
// component that is not a bound input.
int CableManager::PositionOf(const juce::Component* component) const
{
    for (std::size_t position = 0; position < mInputs.size(); ++position)
        if (mInputs[position] != nullptr && static_cast<const juce::Component*>(mInputs[position]) == component)
            return static_cast<int>(position);
    return -1;
}

// The slot found is also a step value, so callers write it to a parameter unchanged.
int CableManager::SlotOf(const juce::Component* component) const
{
    for (std::size_t slot = 0; slot < mOutputs.size(); ++slot)
        if (mOutputs[slot] != nullptr && static_cast<const juce::Component*>(mOutputs[slot]) == component)
            return static_cast<int>(slot);
    return -1;
}

void CableManager::onSmartComponentDeleted(SmartComponent* component)
{
    // The entry is set to null and not erased, because positions and steps index these tables and
    // erasing one would shift the ports behind it.
    std::replace(mInputs.begin(), mInputs.end(), static_cast<CableInput*>(component),
                 static_cast<CableInput*>(nullptr));
    std::replace(mOutputs.begin(), mOutputs.end(), static_cast<CableOutput*>(component),
                 static_cast<CableOutput*>(nullptr));
}

// The parameters

int CableManager::StepAt(int position)
{
    // The position is not checked here. Callers pass one from a loop over the parameters, from
    // PositionOf, or one already tested against a table of the same size.
    return StepIndexOfParameter(*this, mParamIds[static_cast<std::size_t>(position)]);
}

void CableManager::WriteStep(int position, int step)
{
    const std::int32_t id = mParamIds[static_cast<std::size_t>(position)];
    // The step is normalised with the step count of this very parameter. The cable is not touched
    // here; its redrawing belongs to OnParameterChanged.
    SetParamValue(id, DeclarativeUI::IndexToNormalized(step, GetParameterController(id)->GetNbSteps()), true);
}

void CableManager::DisconnectFrom(int slot)
{
    // One output can feed several inputs, so the loop goes on after a match and resets each of
    // them to the none step.
    for (int position = 0; position < static_cast<int>(mParamIds.size()); ++position)
        if (StepAt(position) == slot)
            WriteStep(position, mNoneIndex);
}

void CableManager::OnParameterChanged(std::int32_t paramId)
{
    // The loop does not stop at the first match, so an id that is listed at two positions updates
    // both cables.
    for (std::size_t position = 0; position < mParamIds.size(); ++position)
        if (mParamIds[position] == paramId)
            UpdateCable(static_cast<int>(position));
}

// The cables

juce::Point<int> CableManager::CentreOf(const juce::Component& port) const
{
    // Ports may sit deeper than direct children, where getX() would be relative to another parent,
    // so the way goes over screen coordinates. A port 20 wide at screen x 310, in a manager at
    // screen x 100, has its centre at 10 + 310 - 100 = 220.
    return {port.getWidth() / 2 + port.getScreenX() - getScreenX(),
            port.getHeight() / 2 + port.getScreenY() - getScreenY()};
}

void CableManager::UpdateCable(int position)
{
    CableCurve* cable = GetCable(position);
    if (cable == nullptr)
        return;
    CableInput* input = GetInput(position);
    const int step = StepAt(position);
    CableOutput* output = GetOutput(step);
    // Steps up to and including the none index count as unconnected: with a none index of 1, steps
    // 0 and 1 both hide the cable. The null tests must stay ahead of the isVisible calls.
    if (step <= mNoneIndex || input == nullptr || output == nullptr || !input->isVisible() || !output->isVisible())
    {
        cable->GetStyle().setVisible(false);
        return;
    }
    cable->SetColour(output->GetCableColour());
    const juce::Point<int> from = CentreOf(*input);
    const juce::Point<int> to = CentreOf(*output);
    // The ends and the shape are set before the cable is shown, so it does not appear at its
    // former place.
    cable->Reset(from.x, from.y, to.x, to.y);
    cable->UpdateShape();
    cable->GetStyle().setVisible(true);
}

void CableManager::ResizeChildren()
{
    // The base class goes first, as the cable ends below are computed from the bounds the ports
    // have after it.
    SmartComponent::ResizeChildren();
    // The input at position 0 sets the width for all cables, the dragged one included. Before
    // binding there is no such input and the cable table is empty, so only the base class does any
    // work.
    if (CableInput* first = GetInput(0))
    {
        for (const std::unique_ptr<CableCurve>& cable : mCables)
            if (cable != nullptr)
                cable->GetStyle().SetWidth(first->getWidth());
        mCurrentCable.GetStyle().SetWidth(first->getWidth());
    }
    for (int position = 0; position < static_cast<int>(mCables.size()); ++position)
        UpdateCable(position);
}

// The border marks where a dragged cable may be dropped. Empty entries, left by deleted ports, are
// skipped.
void CableManager::HighlightInputs(bool on)
{
    for (CableInput* input : mInputs)
        if (input != nullptr)
        {
            input->SetBorder(on);
            input->repaint();
        }
}

void CableManager::HighlightOutputs(bool on)
{
    for (CableOutput* output : mOutputs)
        if (output != nullptr)
        {
            output->SetBorder(on);
            output->repaint();
        }
}

// The physics clock

void CableManager::AdvanceStepTime()
{
    // If the last reading was 4294967290 and the counter now shows 4, the unsigned difference is
    // 10, and the 64-bit total grows by 10 instead of jumping back.
    const std::uint32_t now = MillisecondsNow();
    // Unsigned: the difference is right across the counter's wrap.
    mStepTime += static_cast<std::uint32_t>(now - mLastClock);
    mLastClock = now;
}

void CableManager::timerCallback()
{
    AdvanceStepTime();
    const bool buttonDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    // The finger follows the mouse while no button is down, and during a cable drag if the finger
    // is inactive. Otherwise, with a button held, it stays where it was last. The cables share
    // these parameters by pointer, so one write reaches them all.
    if (!buttonDown || (!mCableParameters.IsFingerActive() && mDragState != kIdle))
    {
        const juce::Point<int> mouse = getMouseXYRelative();
        mCableParameters.SetFingerX(mouse.x);
        mCableParameters.SetFingerY(mouse.y);
    }
    mCurrentCable.SetDragged(buttonDown);
    // The dragged cable is stepped even while hidden, the others only while showing. Each Step is
    // followed by UpdateShape so that the drawing matches the new state.
    mCurrentCable.Step(mStepTime);
    mCurrentCable.UpdateShape();
    for (const std::unique_ptr<CableCurve>& cable : mCables)
        if (cable != nullptr && cable->GetStyle().isShowing())
        {
            cable->Step(mStepTime);
            cable->UpdateShape();
        }
}
} // namespace Quindel::JuceQuindelLib
