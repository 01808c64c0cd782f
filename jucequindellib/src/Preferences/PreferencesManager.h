#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The preferences a description can bind to parameters, by kind.
enum class PreferenceKind
{
    kShowAnimation = 0,
    kShowTooltip = 1
};

// Binds the interface's preferences to parameters: a change of the
// "show-animation" parameter switches every animation of the build on (value
// above 0) or off; "show-tooltip" is only recorded.
class PreferencesManager : public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when the generator is null or no preference is given.
    PreferencesManager(IParameterControllerGenerator* generator, DeclarativeUI::UIBuildContext* context,
                       const std::map<PreferenceKind, std::int32_t>& preferences,
                       const std::vector<std::int32_t>& paramIds);
    ~PreferencesManager() override;

    // The factory of the shared element "preferences"; a later child of a
    // kind replaces an earlier one. Throws CException for an unknown child or
    // an element without children.
    static std::unique_ptr<PreferencesManager> Create(const Ground::XmlNode& node, const std::string& name,
                                                      DeclarativeUI::UIBuildContext& context);

    void OnParameterChanged(std::int32_t paramId) override;

    const std::map<PreferenceKind, std::int32_t>& GetPreferences() const { return mPreferences; }

private:
    std::map<PreferenceKind, std::int32_t> mPreferences;
    DeclarativeUI::UIBuildContext* mContext;
};
} // namespace Quindel::JuceQuindelLib
