/*
 * Shares a row of equal places among child modules: each parameter stands for one place, and its
 * step is the index of the module shown there. A parameter change updates mShownModules, empties
 * other places holding the same module, hides the module that was replaced and lays out the row
 * again. The ModuleChanged signal carries a module index with 1 when it is placed and 0 when it is
 * replaced. Nothing is placed until the children are loaded.
 */
#include "widgets/patch/ModuleManager.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kModuleManagerPlace = "Quindel::JuceQuindelLib::ModuleManager";
constexpr const char* kEmptyIndexAttribute = "empty-index";
} // namespace

// Every place starts as empty, so the first change of a place finds no former module to hide.
ModuleManager::ModuleManager(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, int emptyIndex)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mEmptyIndex(emptyIndex), mParamIds(paramIds),
      mShownModules(paramIds.size(), emptyIndex)
{
    if (paramIds.size() < 2)
        throw CException("Module Manager - This component must contain at least two modules", kModuleManagerPlace,
                         __LINE__);
    RegisterSignal("ModuleChanged", DeclarativeUI::kSignalIntInt, &mModuleChanged);
}

std::unique_ptr<ModuleManager> ModuleManager::Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader own(node, context, name, DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const int emptyIndex = own.LeadingInteger(kEmptyIndexAttribute, 0);
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const std::vector<std::int32_t> ids = DeclarativeUI::ParameterList(parameters);
    return std::make_unique<ModuleManager>(name, context.mGenerator, ids, emptyIndex);
}

void ModuleManager::UpdateAfterChildrenLoading()
{
    mModules.clear();
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        mModules.push_back(GetChildAt(index));
        mModules.back()->setAlwaysOnTop(true);
    }
    // Each place gets an equal share of the width: four parameters give 0.25, so place 2 starts at
    // 400 in a width of 800.
    mPlaceWidth = 1.0f / static_cast<float>(mParamIds.size());
    // Must be set before the loop, because OnParameterChanged returns at once without it.
    mLoaded = true;
    for (const std::int32_t id : mParamIds)
        OnParameterChanged(id);
    // The change handler hides just those modules it has recorded as shown, so modules that no
    // parameter selects are hidden here.
    for (std::size_t module = 0; module < mModules.size(); ++module)
    {
        bool placed = false;
        for (std::size_t place = 0; place < mParamIds.size(); ++place)
            placed = placed || StepAt(place) == static_cast<int>(module);
        if (!placed)
            mModules[module]->setVisible(false);
    }
}

int ModuleManager::StepAt(std::size_t place)
{
    return StepIndexOfParameter(*this, mParamIds[place]);
}

void ModuleManager::OnParameterChanged(std::int32_t paramId)
{
    // Before the modules exist there is nothing to place.
    if (!mLoaded)
        return;
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    const auto place = static_cast<std::size_t>(found - mParamIds.begin());
    // An unknown id has no place to read, so -1 stands in and the test below rejects it. A step
    // past the last module is accepted when it is the empty index.
    const int module = found == mParamIds.end() ? -1 : StepAt(place);
    if (found == mParamIds.end() || (module >= static_cast<int>(mModules.size()) && module != mEmptyIndex))
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kParametersLog, "Module Manager - Incorrect index value");
        return;
    }
    // The former module is read before it is overwritten, as it decides what to hide below.
    const int old = mShownModules[place];
    mShownModules[place] = module;
    if (module != mEmptyIndex && module != old)
        EmptyOtherPlaces(place, module);
    if (old != mEmptyIndex && old != module && old >= 0 && old < static_cast<int>(mModules.size()))
    {
        mModules[static_cast<std::size_t>(old)]->setVisible(false);
        mModuleChanged(old, 0);
    }
    // Comes last and rereads the steps, so a module hidden above but still selected by another
    // place is shown again.
    PlaceModules();
    repaint();
}

void ModuleManager::EmptyOtherPlaces(std::size_t place, int module)
{
    // Suppose the empty index is 0, place 0 shows module 2 and place 1 changes from module 1 to 2.
    // Place 0 is then set to the empty step and recorded as empty, module 1 is hidden, and module
    // 2 is laid out at place 1. Without that record, the next change of place 0 would hide module
    // 2 at its new place.
    for (std::size_t other = 0; other < mParamIds.size(); ++other)
        if (other != place && StepAt(other) == module)
        {
            // The empty step as a value of that parameter's own steps: right
            // also when the steps outnumber the modules, and never a division
            // by zero with a single module.
            // A continuous parameter has no empty step to take.
            const IParameterController& controller = *GetParameterController(mParamIds[other]);
            if (!controller.IsDiscrete())
                continue;
            const int steps = controller.GetNbSteps();
            SetParamValue(mParamIds[other], DeclarativeUI::IndexToNormalized(mEmptyIndex, steps), false);
            // The emptied place no longer shows the module that moved away.
            mShownModules[other] = mEmptyIndex;
        }
}

void ModuleManager::PlaceModules()
{
    const float width = static_cast<float>(getWidth());
    for (std::size_t place = 0; place < mParamIds.size(); ++place)
    {
        const int module = StepAt(place);
        if (module == mEmptyIndex || module < 0 || module >= static_cast<int>(mModules.size()))
            continue;
        SmartComponent* shown = mModules[static_cast<std::size_t>(module)];
        shown->setTopLeftPosition(static_cast<int>(width * mPlaceWidth * static_cast<float>(place)), shown->getY());
        // The relative bounds are renewed after the move, so that a later resize works from this
        // place and not the former one.
        SetChildRelativeBounds(shown, shown->getX(), shown->getY(), shown->getWidth(), shown->getHeight());
        shown->setVisible(true);
        // Sent on each layout for each placed module, including those that did not move, so a
        // receiver must accept repeated 1s.
        mModuleChanged(module, 1);
    }
}
} // namespace Quindel::JuceQuindelLib
