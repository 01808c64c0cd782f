#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The images and the slot distance "effect-pedals" reads.
struct EffectPedalsAttributes
{
    std::string mCableInImage;
    std::vector<std::string> mCableOutImages;
    std::vector<std::string> mCableDirectOutImages;
    std::vector<std::string> mCableLinkImages;
    std::string mCableNoStompImage;
    std::string mCableNoStompDirectImage;
    // Pixels.
    int mSlotWidth = 0;
};

// Reads the attributes of an "effect-pedals" element (style fallback,
// constants substituted in the paths). The numbered lists stop at
// positionCount images, as no position looks further. Throws CException
// without "nb-slots" or "slot-width", and the run-time's stoi exception for
// a "nb-slots" that is no number.
EffectPedalsAttributes ReadEffectPedalsAttributes(const Ground::XmlNode& node,
                                                  const DeclarativeUI::UIBuildContext& context, int positionCount);

// A chain of effect pedals: a main pedal, a row of effect slots and cable
// pictures joining the active members of the chain in order to the output.
// The parameters are, in order, the direct switch, the main pedal and one
// per slot (step 0: the slot is empty); an effect stands in one slot at most.
// The widget draws nothing itself: it places, shows and hides its children
// and the cable components it makes from the images.
class EffectPedals : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException without the direct switch and the main pedal.
    EffectPedals(const std::string& name, IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, const EffectPedalsAttributes& attributes);

    // The factory of "effect-pedals".
    static std::unique_ptr<EffectPedals> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);

    // Shows the cables between the active positions (0: the main pedal,
    // k + 1: slot k) and the one to the output.
    void UpdateCables();

    const std::vector<int>& GetActivePositions() const { return mActivePositions; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetPedals() const { return mPedals; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetEffects() const { return mEffects; }
    // The slot distance as a fraction of the width, once the children are loaded.
    float GetSlotWidth() const { return mSlotWidth; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    int StepOf(std::int32_t paramId);
    // Takes the effect of the changed slot out of every other slot, silently.
    void KeepEffectsExclusive(std::int32_t paramId);
    // Shows the main pedal and the slots' effects at their places, then the cables.
    void Refresh();
    void CreateCables();
    // The bounds of a cable from its image's width and height.
    using Placement = std::function<juce::Rectangle<int>(int, int)>;
    // A plain component showing the image, placed, added and registered.
    DeclarativeUI::SmartComponent* AddCable(const std::string& name, const std::string& image, const Placement& place,
                                            bool atBack);
    static const std::string& ImageAt(const std::vector<std::string>& images, int index);

    std::vector<DeclarativeUI::SmartComponent*> mPedals;
    std::vector<DeclarativeUI::SmartComponent*> mEffects;
    float mSlotWidth;
    int mPositionCount;
    std::vector<int> mActivePositions;
    EffectPedalsAttributes mAttributes;
    std::vector<DeclarativeUI::SmartComponent*> mInCables;
    std::vector<DeclarativeUI::SmartComponent*> mOutCables;
    std::vector<DeclarativeUI::SmartComponent*> mDirectOutCables;
    // Entry i, j - i - 1: the link from position i to the later position j.
    std::vector<std::vector<DeclarativeUI::SmartComponent*>> mLinkCables;
    DeclarativeUI::SmartComponent* mNoStompCable = nullptr;
    DeclarativeUI::SmartComponent* mNoStompDirectCable = nullptr;
    std::int32_t mDirectParamId;
    std::int32_t mPedalParamId;
    std::vector<std::int32_t> mSlotParamIds;
    bool mLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EffectPedals)
};
} // namespace Quindel::JuceQuindelLib
