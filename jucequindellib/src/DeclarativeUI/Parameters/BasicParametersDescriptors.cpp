/*
 * Keeps each parameter's descriptor in one map and tells the registered views about writes. A
 * write looks up the entry with Find, changes it in place and only then calls Notify, so a view
 * that reads back sees the new state. The views are counted inside the descriptor itself, which is
 * why a new declaration has to carry them over and why a view can only register for an id already
 * declared.
 */
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "Ground/LibraryLog.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
std::uint32_t Key(std::int32_t paramId)
{
    // The conversion keeps every id distinct but sorts negative ones last: -1 becomes 4294967295.
    // GetAllParamIds converts back.
    return static_cast<std::uint32_t>(paramId);
}
} // namespace

void BasicParametersDescriptors::DeclareParameter(std::int32_t paramId, const ParameterDescriptor& descriptor)
{
    // try_emplace leaves an existing entry untouched, so its listeners can still be saved before
    // the assignment below overwrites the whole descriptor. A new entry starts with no listeners.
    auto [entry, inserted] = mDescriptors.try_emplace(Key(paramId), descriptor);
    auto listeners = inserted ? decltype(descriptor.mListeners){} : entry->second.mListeners;
    entry->second = descriptor;
    entry->second.mListeners = std::move(listeners);
}

ParameterDescriptor BasicParametersDescriptors::GetDescriptor(std::int32_t paramId) const
{
    const auto entry = mDescriptors.find(Key(paramId));
    return entry != mDescriptors.end() ? entry->second : ParameterDescriptor();
}

std::vector<std::int32_t> BasicParametersDescriptors::GetAllParamIds() const
{
    std::vector<std::int32_t> ids;
    ids.reserve(mDescriptors.size());
    for (const auto& entry : mDescriptors)
        ids.push_back(static_cast<std::int32_t>(entry.first));
    return ids;
}

void BasicParametersDescriptors::AddListener(std::int32_t paramId, DeclarativeUI::IViewControlled* view)
{
    // A count per view, starting at 0: two controllers of one view on the same parameter make 2,
    // and the view stays registered until both are gone.
    if (ParameterDescriptor* descriptor = Find(paramId))
        ++descriptor->mListeners[view];
}

void BasicParametersDescriptors::RemoveListener(std::int32_t paramId, DeclarativeUI::IViewControlled* view)
{
    ParameterDescriptor* descriptor = Find(paramId);
    if (descriptor == nullptr)
        return;
    const auto entry = descriptor->mListeners.find(view);
    // An unknown view is ignored; the entry goes only with the last registration.
    if (entry != descriptor->mListeners.end() && --entry->second == 0)
        descriptor->mListeners.erase(entry);
}

void BasicParametersDescriptors::SetValue(std::int32_t paramId, float value, bool notify)
{
    ParameterDescriptor* descriptor = Find(paramId);
    if (descriptor == nullptr)
        return;
    // Whatever reads a parameter relies on a number: NaN and the infinities
    // are refused wherever they come from.
    if (!std::isfinite(value))
    {
        Ground::Log().LogError(Ground::kParametersLog, "Parameter ", descriptor->mName, " (id ", paramId,
                               ") refused a value that is not finite : ", value);
        return;
    }
    descriptor->mValue = value;
    if (notify)
        Notify(paramId);
}

void BasicParametersDescriptors::SetData(std::int32_t paramId, const DataBlock& block, bool notify)
{
    ParameterDescriptor* descriptor = Find(paramId);
    if (descriptor == nullptr)
        return;
    // The bytes pass straight to the descriptor; unlike SetValue, nothing here checks their
    // content.
    descriptor->SetData(block.mData, block.mSize);
    if (notify)
        Notify(paramId);
}

void BasicParametersDescriptors::SetDataFromString(std::int32_t paramId, const std::string& text, bool notify)
{
    // The length comes from the string's size, so zero bytes inside the text count as data.
    SetData(paramId, {text.data(), static_cast<std::uint32_t>(text.size())}, notify);
}

ParameterDescriptor* BasicParametersDescriptors::Find(std::int32_t paramId)
{
    const auto entry = mDescriptors.find(Key(paramId));
    return entry != mDescriptors.end() ? &entry->second : nullptr;
}

void BasicParametersDescriptors::Notify(std::int32_t paramId)
{
    // The views are copied first because OnParameterChanged may add or remove listeners, which
    // would disturb a loop over the map itself. A view added during the round is not called in it,
    // and one registered twice is called once.
    std::vector<DeclarativeUI::IViewControlled*> views;
    // Find is not checked here: the parameter must exist, which both callers have made sure of.
    for (const auto& listener : Find(paramId)->mListeners)
        views.push_back(listener.first);
    for (DeclarativeUI::IViewControlled* view : views)
    {
        // Looked up again for each view, since the call before may have changed the registrations.
        const ParameterDescriptor* descriptor = Find(paramId);
        if (view != nullptr && descriptor != nullptr && descriptor->mListeners.count(view) != 0)
            view->OnParameterChanged(paramId);
    }
}
} // namespace Quindel::JuceQuindelLib
