#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "modulations/ModulationsCache.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;
class ViewLinked;

// The shared component "multimodulations": one or more modulation caches of
// the same layout, kept mirrored by one linked view ("notified") per slot
// parameter, named name + "_Slot" + s + "_Param" + k, over that parameter of
// every cache. One cache at a time is the active one the panels work on.
class MultiModulationsCache
{
public:
    // Takes every cache. Throws CException without cache ("One
    // ModulationCache is mandatory"), with fewer than 3 parameters per slot,
    // or when the caches differ in slot count or parameters per slot ("All
    // ModulationCache should have the same size"); the caches are freed then.
    // The preset manager is not owned and may be null.
    MultiModulationsCache(const std::string& name, IPresetManager* presetManager,
                          IParameterControllerGenerator* generator,
                          std::vector<std::unique_ptr<ModulationsCache>> caches);
    virtual ~MultiModulationsCache();

    // The factory of "multimodulations": one cache per item of its "array"
    // child, each from the item's "modulations" child with the item's
    // aliases, else one from its own "modulations" child. Works on a copy of
    // the context. Throws CException; what was built is freed then.
    static std::unique_ptr<MultiModulationsCache> Create(const Ground::XmlNode& node, const std::string& name,
                                                         IPresetManager* presetManager,
                                                         const DeclarativeUI::UIBuildContext& context);

    // The first active cache; null when none is active.
    ModulationsCache* GetActiveCache() const;
    // Every cache, in the description's order.
    std::vector<ModulationsCache*> GetCaches() const;
    // active > 0: cache index becomes the only active one; 0: it becomes
    // inactive; below 0: none is. A non-zero active silences every cache
    // first. In every link the parameter of cache index takes part when
    // active > 0 and is left out otherwise; an index out of range changes
    // no link and, with a non-zero active, leaves no cache active.
    void SetActiveCache(int index, int active);

    const std::vector<std::unique_ptr<ViewLinked>>& GetLinks() const { return mLinks; }

private:
    struct Entry
    {
        bool mActive = true;
        std::unique_ptr<ModulationsCache> mCache;
    };

    void CheckLayouts(const std::vector<std::unique_ptr<ModulationsCache>>& caches) const;
    void BuildLinks(const std::string& name, IParameterControllerGenerator* generator);

    IPresetManager* mPresetManager;
    std::vector<Entry> mEntries;
    // Declared last so that they go first: they are bound to the caches' parameters.
    std::vector<std::unique_ptr<ViewLinked>> mLinks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultiModulationsCache)
};
} // namespace Quindel::JuceQuindelLib
