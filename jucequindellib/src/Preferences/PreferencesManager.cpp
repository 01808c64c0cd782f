/*
 * Turns the children of a preferences element into a map from preference kind to parameter id,
 * then reacts when one of those parameters changes. Create reads the element and hands the
 * constructor both the map and the ids taken from it. OnParameterChanged maps an id back to its
 * kind and, for animations, walks the listeners of the build context. The context is held by plain
 * pointer, so it must outlive the manager.
 */
#include "Preferences/PreferencesManager.h"

#include "DeclarativeUI/Animations/Animation.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLocation = "Preferences/PreferencesManager";
constexpr struct
{
    const char* mElement;
    PreferenceKind mKind;
} kPreferenceElements[] = {{"show-animation", PreferenceKind::kShowAnimation},
                           {"show-tooltip", PreferenceKind::kShowTooltip}};

PreferenceKind KindOf(const std::string& elementName)
{
    // The match is exact and case-sensitive; an unlisted name throws instead of being skipped.
    for (const auto& entry : kPreferenceElements)
        if (elementName == entry.mElement)
            return entry.mKind;
    throw CException("preferences - Node not existing " + elementName, kLocation, __LINE__);
}

std::vector<std::int32_t> ParamIdsOf(const std::map<PreferenceKind, std::int32_t>& preferences)
{
    // The ids follow the order of the kinds, not of the XML, and two kinds bound to one parameter
    // give its id twice.
    std::vector<std::int32_t> ids;
    for (const auto& [kind, paramId] : preferences)
        ids.push_back(paramId);
    return ids;
}
} // namespace

PreferencesManager::PreferencesManager(IParameterControllerGenerator* generator, DeclarativeUI::UIBuildContext* context,
                                       const std::map<PreferenceKind, std::int32_t>& preferences,
                                       const std::vector<std::int32_t>& paramIds)
    : IViewControlled(generator, paramIds, nullptr), mPreferences(preferences), mContext(context)
{
}

PreferencesManager::~PreferencesManager()
{
    mPreferences.clear();
}

std::unique_ptr<PreferencesManager> PreferencesManager::Create(const Ground::XmlNode& node, const std::string& name,
                                                               DeclarativeUI::UIBuildContext& context)
{
    std::map<PreferenceKind, std::int32_t> preferences;
    for (const Ground::XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        // Text and comment nodes are passed over, so they never reach KindOf, which would throw.
        if (child->type() != rapidxml::node_element)
            continue;
        const PreferenceKind kind = KindOf(std::string(child->name(), child->name_size()));
        preferences[kind] = DeclarativeUI::GetParametersAttributes(*child, name, context).mParamId;
    }
    return std::make_unique<PreferencesManager>(context.mGenerator, &context, preferences, ParamIdsOf(preferences));
}

void PreferencesManager::OnParameterChanged(std::int32_t paramId)
{
    // The map is ordered by kind, so when both kinds share a parameter show-animation is found
    // first and still takes effect.
    const auto found = std::find_if(mPreferences.begin(), mPreferences.end(),
                                    [paramId](const auto& entry) { return entry.second == paramId; });
    if (found == mPreferences.end())
        return;
    const float value = GetParameterController(paramId)->GetValue();
    if (found->first != PreferenceKind::kShowAnimation)
        return;
    CSingleton<CLog>::GetInstance()->LogError("description", "Update preferences show-animation ", value);
    // The listeners are read at each change, so animations added after construction are switched
    // too. Other listeners give a null cast and are left alone.
    for (const auto& [name, listener] : mContext->mListeners)
        if (auto* animation = dynamic_cast<DeclarativeUI::Animation*>(listener))
            animation->SetEnabled(value > 0.0f);
}
} // namespace Quindel::JuceQuindelLib
