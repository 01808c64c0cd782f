/*
 * Sorts effect children into slots by the last digit of their names and shows in each slot the one
 * child that the slot's parameter selects. Nothing is shown or swapped until
 * UpdateAfterChildrenLoading has filled the slots and recorded the starting parameter values. From
 * then on a parameter change first settles conflicts between slots against those recorded values,
 * then Refresh rebuilds the visibility from scratch.
 */
#include "widgets/patch/Stomps.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kStompsPlace = "Quindel::JuceQuindelLib::Stomps::Create";
constexpr const char* kNbEffectsAttribute = "nb-effects";
constexpr const char* kEffectPrefix = "Effect";
// A child names its slot with one digit.
constexpr int kMostSlots = 9;
} // namespace

// The slot list is clamped to 0 .. 9 while mNbEffects keeps the raw number. With 12 effects there
// are 9 slots, and a one-digit name cannot index past them; with a negative number every child
// fails the range test.
Stomps::Stomps(const std::string& name, IParameterControllerGenerator* generator,
               const std::vector<std::int32_t>& paramIds, int nbEffects)
    : SmartComponent(name), IViewControlled(generator, paramIds, this),
      mSlots(static_cast<std::size_t>(std::clamp(nbEffects, 0, kMostSlots))), mNbEffects(nbEffects), mParamIds(paramIds)
{
}

std::unique_ptr<Stomps> Stomps::Create(const Ground::XmlNode& node, const std::string& name,
                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const std::vector<std::int32_t> ids = DeclarativeUI::ParameterList(parameters);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    reader.Require(kNbEffectsAttribute, kStompsPlace, __LINE__);
    return std::make_unique<Stomps>(name, context.mGenerator, ids, reader.LeadingInteger(kNbEffectsAttribute, 0));
}

// Slots count from 1. Slot 0 or one past the end makes at() throw std::out_of_range.
const std::vector<SmartComponent*>& Stomps::GetSlot(int slot) const
{
    return mSlots.at(static_cast<std::size_t>(slot - 1));
}

void Stomps::UpdateAfterChildrenLoading()
{
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        SmartComponent* child = GetChildAt(index);
        const std::string name = child->getName().toStdString();
        if (name.rfind(kEffectPrefix, 0) != 0)
            continue;
        // The slot is the name's last character, so there are nine at most.
        const int slot = ReadInt32(name.substr(name.size() - 1));
        if (slot < 1 || slot > mNbEffects)
            continue;
        mSlots[static_cast<std::size_t>(slot - 1)].push_back(child);
        child->setVisible(false);
        child->setAlwaysOnTop(true);
    }
    // The values must be recorded before mInitialised is set, because SwapOnConflict takes a
    // parameter's previous value from this map.
    for (const std::int32_t id : mParamIds)
        mLastValues[id] = GetParameterController(id)->GetValue();
    mInitialised = true;
    Refresh();
}

void Stomps::OnParameterChanged(std::int32_t paramId)
{
    if (!mInitialised)
        return;
    SwapOnConflict(paramId);
    Refresh();
}

// With A at 0.2 and B at 0.5, turning A to 0.5 finds B's stored 0.5 and sets B to 0.2, the value A
// had before.
void Stomps::SwapOnConflict(std::int32_t paramId)
{
    if (std::find(mParamIds.begin(), mParamIds.end(), paramId) == mParamIds.end())
        return;
    const float value = GetParameterController(paramId)->GetValue();
    const float previous = mLastValues[paramId];
    for (auto& [id, stored] : mLastValues)
        if (id != paramId && stored == value)
        {
            stored = previous;
            SetParamValue(id, previous, false);
        }
    mLastValues[paramId] = value;
}

void Stomps::Refresh()
{
    for (const std::vector<SmartComponent*>& slot : mSlots)
        for (SmartComponent* effect : slot)
            effect->setVisible(false);
    // Parameters and slots pair up by position, and the shorter list ends the loop. A step beyond
    // the slot's children leaves that slot empty.
    for (std::size_t position = 0; position < mParamIds.size() && position < mSlots.size(); ++position)
    {
        const auto step = static_cast<std::size_t>(StepIndexOfParameter(*this, mParamIds[position]));
        if (step < mSlots[position].size())
            mSlots[position][step]->setVisible(true);
    }
    repaint();
}

void Stomps::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    if (mInitialised && !mSlots.empty())
        Refresh();
}
} // namespace Quindel::JuceQuindelLib
