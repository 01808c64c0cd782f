/*
 * Owns a group of modulation caches with one layout and ties each slot parameter to its
 * counterparts in the other caches through a linked view. Construction checks the layouts, takes
 * over the caches and then builds the links from them. Later a switch of the active cache updates
 * the flags of the entries, the caches themselves and the links. The position of a cache in
 * mEntries is the index used in all three places, so that order must not change after
 * construction.
 */
#include "modulations/MultiModulationsCache.h"

#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "Ground/XmlDocumentReading.h"
#include "actions/ParameterDrivers/ViewLinked.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kMultiModulationsCacheLocation = "jucequindellib/src/modulations/MultiModulationsCache";
constexpr const char* kArrayElement = "array";
constexpr const char* kModulationsElement = "modulations";
// The name the caches' attribute readers give in their errors.
constexpr const char* kCacheName = "Modulations";
} // namespace

MultiModulationsCache::MultiModulationsCache(const std::string& name, IPresetManager* presetManager,
                                             IParameterControllerGenerator* generator,
                                             std::vector<std::unique_ptr<ModulationsCache>> caches)
    : mPresetManager(presetManager)
{
    // Comes before the caches are moved, because BuildLinks reads the first entry without testing
    // for an empty list and uses its sizes for all the others.
    CheckLayouts(caches);
    mEntries.reserve(caches.size());
    // Every entry starts active, so GetActiveCache returns the first cache until SetActiveCache is
    // called.
    for (std::unique_ptr<ModulationsCache>& cache : caches)
        mEntries.push_back(Entry{true, std::move(cache)});
    BuildLinks(name, generator);
}

MultiModulationsCache::~MultiModulationsCache()
{
    // The links go before the caches whose parameters they are bound to; the reverse order would
    // leave them bound to caches already destroyed.
    for (std::unique_ptr<ViewLinked>& link : mLinks)
        link.reset();
    for (Entry& entry : mEntries)
        entry.mCache.reset();
}

std::unique_ptr<MultiModulationsCache> MultiModulationsCache::Create(const Ground::XmlNode& node,
                                                                     const std::string& name,
                                                                     IPresetManager* presetManager,
                                                                     const UIBuildContext& context)
{
    // The items' aliases stay in this copy.
    UIBuildContext local = context;
    std::vector<std::unique_ptr<ModulationsCache>> caches;
    // Holds the context copy by reference, so each call sees the aliases of the item being built
    // at that moment.
    const auto build = [&caches, &local](const Ground::XmlNode& modulations)
    { caches.push_back(ModulationsCache::Create(modulations, kCacheName, local)); };
    // An array takes precedence: a modulations child beside it is not read. An array that yields
    // no cache ends in the constructor's exception for an empty list.
    if (const Ground::XmlNode* array = node.first_node(kArrayElement))
        BuildArrayDuplicates(*array, local, kModulationsElement, false,
                             "Quindel::JuceQuindelLib::MultiModulationsCache::Create", build);
    else
    {
        const Ground::XmlNode* modulations = node.first_node(kModulationsElement);
        // Must precede the dereference below, as first_node returns null when there is no such
        // child.
        RequireNode(modulations, kMultiModulationsCacheLocation, __LINE__, kModulationsElement);
        build(*modulations);
    }
    return std::make_unique<MultiModulationsCache>(name, presetManager, local.mGenerator, std::move(caches));
}

ModulationsCache* MultiModulationsCache::GetActiveCache() const
{
    // Several entries can be active at once, as at the start; the lowest index then wins.
    for (const Entry& entry : mEntries)
        if (entry.mActive)
            return entry.mCache.get();
    return nullptr;
}

std::vector<ModulationsCache*> MultiModulationsCache::GetCaches() const
{
    std::vector<ModulationsCache*> caches;
    caches.reserve(mEntries.size());
    for (const Entry& entry : mEntries)
        caches.push_back(entry.mCache.get());
    return caches;
}

void MultiModulationsCache::SetActiveCache(int index, int active)
{
    // With three caches still in their starting state, index 0 and active 0 skip this loop and
    // switch off just cache 0, so cache 1 becomes the one GetActiveCache returns. Index 2 and
    // active 1 clear all three first and leave only cache 2.
    if (active != 0)
        for (Entry& entry : mEntries)
        {
            entry.mActive = false;
            entry.mCache->SetActive(false);
        }
    if (index >= 0 && index < static_cast<int>(mEntries.size()))
    {
        Entry& entry = mEntries[static_cast<std::size_t>(index)];
        entry.mActive = active > 0;
        entry.mCache->SetActive(active > 0);
    }
    // Each link is told about the given index alone, including one out of range; the loop above
    // does not change how the other caches take part in the links.
    for (std::unique_ptr<ViewLinked>& link : mLinks)
        link->SetParamActive(index, active);
}

// The links reach parameter s x P + k of every cache, so every cache must
// have the first one's layout.
void MultiModulationsCache::CheckLayouts(const std::vector<std::unique_ptr<ModulationsCache>>& caches) const
{
    if (caches.empty())
        throw CException("One ModulationCache is mandatory", kMultiModulationsCacheLocation, __LINE__);
    const ModulationsCache& first = *caches.front();
    // This is a minimum: caches with more parameters per slot are accepted, and BuildLinks links
    // the additional ones too.
    if (first.GetNbParamsPerSlot() < ModulationsCache::kParamsPerSlot)
        throw CException("Modulations parameters should be stored with src / dest / amount",
                         kMultiModulationsCacheLocation, __LINE__);
    for (const std::unique_ptr<ModulationsCache>& cache : caches)
        if (cache->GetNbSlots() != first.GetNbSlots() || cache->GetNbParamsPerSlot() != first.GetNbParamsPerSlot())
            throw CException("All ModulationCache should have the same size", kMultiModulationsCacheLocation, __LINE__);
}

void MultiModulationsCache::BuildLinks(const std::string& name, IParameterControllerGenerator* generator)
{
    const ModulationsCache& first = *mEntries.front().mCache;
    const int nbSlots = first.GetNbSlots();
    const int paramsPerSlot = first.GetNbParamsPerSlot();
    // The factors are converted before multiplying, so the product is not computed in int. Links
    // are stored slot by slot: with 4 parameters per slot, slot 2 and parameter 1 give index 2 x 4
    // + 1 = 9.
    mLinks.reserve(static_cast<std::size_t>(nbSlots) * static_cast<std::size_t>(paramsPerSlot));
    for (int slot = 0; slot < nbSlots; ++slot)
        for (int k = 0; k < paramsPerSlot; ++k)
        {
            std::vector<std::int32_t> ids;
            ids.reserve(mEntries.size());
            // The ids follow the order of mEntries, so the index that SetActiveCache hands to a
            // link matches the position of that cache's parameter.
            for (const Entry& entry : mEntries)
                ids.push_back(entry.mCache->GetParamId(slot, k));
            mLinks.push_back(
                std::make_unique<ViewLinked>(name + "_Slot" + std::to_string(slot) + "_Param" + std::to_string(k),
                                             mPresetManager, ViewLinked::Mode::kNotified, generator, ids));
        }
}
} // namespace Quindel::JuceQuindelLib
