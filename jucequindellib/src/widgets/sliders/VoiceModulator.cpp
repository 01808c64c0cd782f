/*
 * Shows parameter activity by laying a colour over child components. OnParameterChanged() picks an
 * index, Flash() turns it into a child and sets or clears its entry in mOverrideColours, and
 * PaintOverChildrenContent() draws the entries over the children. The timer started by a flash
 * puts back the colour kept in mSavedColour. The colour list is sized when first written, so
 * readers check its length as well as the child count.
 */
#include "widgets/sliders/VoiceModulator.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kActiveColour = "active-color";
} // namespace

// In multi-parameter mode paramIds must not be empty, as its first id becomes the base for
// counting children.
VoiceModulator::VoiceModulator(const std::string& name, IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds, bool multiParameter,
                               juce::Colour activeColour)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mActiveColour(activeColour),
      mFirstParamId(multiParameter ? paramIds.front() : 0), mMultiParameter(multiParameter)
{
}

VoiceModulator::~VoiceModulator()
{
    stopTimer();
}

std::unique_ptr<VoiceModulator> VoiceModulator::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    const juce::Colour active = reader.Has(kActiveColour) ? reader.Colour(kActiveColour) : juce::Colour();
    // A list of ids selects multi-parameter mode; without one, the single id is wrapped in a
    // vector, so the constructor gets at least one id either way.
    const bool multi = !parameters.mParamIds.empty();
    return std::make_unique<VoiceModulator>(
        name, context.mGenerator, multi ? parameters.mParamIds : std::vector<std::int32_t>{parameters.mParamId}, multi,
        active);
}

juce::Colour VoiceModulator::GetChildOverrideColour(int child) const
{
    return child >= 0 && child < static_cast<int>(mOverrideColours.size())
               ? mOverrideColours[static_cast<std::size_t>(child)]
               : Ground::kNoColour;
}

juce::Colour VoiceModulator::GetOverrideColourOf(const DeclarativeUI::SmartComponent& component)
{
    for (unsigned child = 0; child < GetChildCount() && child < mOverrideColours.size(); ++child)
        if (GetChildAt(child) == &component)
            return mOverrideColours[child];
    return Ground::kNoColour;
}

// child must be a valid child index; Flash() and timerCallback() see to that. The list grows to
// the child count here, new entries meaning no colour.
void VoiceModulator::SetChildOverrideColour(int child, juce::Colour colour)
{
    if (mOverrideColours.size() < GetChildCount())
        mOverrideColours.resize(GetChildCount(), Ground::kNoColour);
    mOverrideColours[static_cast<std::size_t>(child)] = colour;
    if (SmartComponent* component = GetChildAt(static_cast<unsigned>(child)))
    {
        component->repaint();
        // The colour is painted by this component, not by the child, so the child's area has to be
        // redrawn here too.
        repaint(component->getBoundsInParent());
    }
}

// Changes that arrive while the component is not showing are dropped and not made up for later.
void VoiceModulator::OnParameterChanged(std::int32_t paramId)
{
    if (!isShowing())
        return;
    if (mMultiParameter)
    {
        Flash(paramId);
        return;
    }
    const float value = GetParameterController(paramId)->GetValue();
    // Spreads 0 to 1 over the children: with 5 of them, a value of 0.5 gives lround(4 * 0.5) =
    // child 2. The cast to int comes before the subtraction, as an unsigned count of 0 would wrap
    // around.
    const auto lastChild = static_cast<float>(static_cast<int>(GetChildCount()) - 1);
    Flash(static_cast<int>(std::lround(lastChild * value)));
}

void VoiceModulator::Flash(int index)
{
    const int children = static_cast<int>(GetChildCount());
    if (children == 0)
        return;
    const float value = GetParameterController(index)->GetValue();
    // Taken positive: an id below the first one counts from the last child.
    const int child = ((index - mFirstParamId) % children + children) % children;
    // A value other than exactly 1 puts the saved colour back at once, without waiting for the
    // timer.
    if (value != 1.0f)
    {
        SetChildOverrideColour(child, mSavedColour);
        return;
    }
    mSavedColour = GetChildOverrideColour(child);
    SetChildOverrideColour(child, mActiveColour);
    repaint();
    mLitChild = child;
    startTimer(kLitMs);
}

// Fires once per start. The index is checked again because the number of children may have changed
// since the flash.
void VoiceModulator::timerCallback()
{
    stopTimer();
    if (mLitChild >= 0 && mLitChild < static_cast<int>(GetChildCount()))
        SetChildOverrideColour(mLitChild, mSavedColour);
}

void VoiceModulator::PaintOverChildrenContent(juce::Graphics& g)
{
    for (unsigned child = 0; child < GetChildCount() && child < mOverrideColours.size(); ++child)
    {
        const juce::Colour colour = mOverrideColours[child];
        SmartComponent* component = GetChildAt(child);
        if (colour == Ground::kNoColour || component == nullptr || !component->isVisible())
            continue;
        // Restored after each child, so that the transforms do not add up.
        const juce::Graphics::ScopedSaveState state(g);
        // Moves the origin to the child's place, since its background is drawn in the child's own
        // coordinates.
        g.addTransform(juce::AffineTransform::translation(component->getPosition().toFloat())
                           .followedBy(component->getTransform()));
        component->DrawBackground(g, false, colour);
    }
}
} // namespace Quindel::JuceQuindelLib
