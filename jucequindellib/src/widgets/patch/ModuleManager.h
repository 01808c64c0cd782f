#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A row of module places, one discrete parameter each, whose step names the
// child module shown there ("empty-index": none). A module stands in one
// place at most; the places sit side by side at i / n of the width. The
// signal "ModuleChanged" (module, 1 shown or 0 hidden) tells who appeared.
class ModuleManager : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException with fewer than two places.
    ModuleManager(const std::string& name, IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, int emptyIndex);

    // The factory of "modulemanager".
    static std::unique_ptr<ModuleManager> Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    const std::vector<DeclarativeUI::SmartComponent*>& GetModules() const { return mModules; }
    const std::vector<int>& GetShownModules() const { return mShownModules; }
    int GetEmptyIndex() const { return mEmptyIndex; }

    void UpdateAfterChildrenLoading() override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    int StepAt(std::size_t place);
    void EmptyOtherPlaces(std::size_t place, int module);
    void PlaceModules();

    int mEmptyIndex;
    float mPlaceWidth = 0.0f;
    std::vector<std::int32_t> mParamIds;
    std::vector<DeclarativeUI::SmartComponent*> mModules;
    std::vector<int> mShownModules;
    DeclarativeUI::Signal<void(int, int)> mModuleChanged;
    bool mLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModuleManager)
};
} // namespace Quindel::JuceQuindelLib
