// What the slot operations of large modulation caches cost, counted as the
// bound entries their lookups visit: a build, the search for a free slot and
// the panel's walk over every slot's destination grow with the slots, never
// with their square.
#include "ParameterTestSupport.h"

#include "actions/ParameterDrivers/ViewLinked.h"
#include "modulations/ModulationsCache.h"
#include "modulations/MultiModulationsCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr int kStepsPerChoice = 5;
// A lookup by position or id visits one entry; every slot operation makes a
// few of them in each cache.
constexpr std::uint64_t kVisitsPerSlot = 8;
constexpr int kCaches = 2;

struct Visits
{
    std::uint64_t mBuild = 0;
    std::uint64_t mFirstFreeSlot = 0;
    std::uint64_t mDestinationWalk = 0;
};

std::uint64_t VisitsOf(const MultiModulationsCache& caches)
{
    std::uint64_t visits = 0;
    for (const ModulationsCache* cache : caches.GetCaches())
        visits += cache->GetVisitedEntries();
    for (const std::unique_ptr<ViewLinked>& link : caches.GetLinks())
        visits += link->GetVisitedEntries();
    return visits;
}

// Every slot but the last used: its source on step 1, its destination on the
// step of its slot number.
void DeclareSlots(std::int32_t firstId, int nbSlots)
{
    BasicParametersDescriptors& model = *BasicParametersDescriptors::GetInstance();
    ParameterDescriptor choice;
    choice.mIsDiscrete = true;
    choice.mTextArray.assign(kStepsPerChoice, "step");
    ParameterDescriptor amount;
    for (int slot = 0; slot < nbSlots; ++slot)
    {
        const std::int32_t source = firstId + slot * ModulationsCache::kParamsPerSlot;
        const bool used = slot + 1 < nbSlots;
        choice.mValue = used ? 0.25f : 0.0f;
        model.DeclareParameter(source, choice);
        choice.mValue = used ? static_cast<float>(slot % kStepsPerChoice) / (kStepsPerChoice - 1) : 0.0f;
        model.DeclareParameter(source + ModulationsCache::kDestinationParam, choice);
        model.DeclareParameter(source + ModulationsCache::kAmountParam, amount);
    }
}

std::unique_ptr<ModulationsCache> MakeCache(BasicControllers& generator, std::int32_t firstId, int nbSlots)
{
    DeclareSlots(firstId, nbSlots);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < nbSlots * ModulationsCache::kParamsPerSlot; ++i)
        ids.push_back(firstId + i);
    return std::make_unique<ModulationsCache>(&generator, ids, ModulationsCache::kParamsPerSlot);
}

// The default parameter model finds its views through a map, so that only the
// caches' own lookups are counted.
class ModulationsCacheCost : public ParameterTableTest, public testing::WithParamInterface<int>
{
protected:
    BasicControllers mGenerator;
};
} // namespace

TEST_P(ModulationsCacheCost, BuildFreeSlotAndDestinationWalkVisitAFewEntriesPerSlot)
{
    const int nbSlots = GetParam();
    // Mirrored caches, far apart in the id space.
    std::vector<std::unique_ptr<ModulationsCache>> made;
    for (int cache = 1; cache <= kCaches; ++cache)
        made.push_back(MakeCache(mGenerator, cache * 1000000, nbSlots));
    const MultiModulationsCache caches("MultiModulations", nullptr, &mGenerator, std::move(made));
    Visits visits;
    visits.mBuild = VisitsOf(caches);

    ModulationsCache& cache = *caches.GetActiveCache();
    std::uint64_t before = VisitsOf(caches);
    EXPECT_EQ(nbSlots - 1, cache.GetFirstFreeSlot());
    visits.mFirstFreeSlot = VisitsOf(caches) - before;

    before = VisitsOf(caches);
    std::vector<int> onDestination(kStepsPerChoice, 0);
    for (int slot = 0; slot < cache.GetNbSlots(); ++slot)
        ++onDestination[static_cast<std::size_t>(cache.GetDestinationIndex(slot))];
    visits.mDestinationWalk = VisitsOf(caches) - before;

    // Destination 0 holds slots 0, 5, 10, ... and the free last slot.
    EXPECT_EQ((nbSlots - 2) / kStepsPerChoice + 2, onDestination[0]);
    EXPECT_EQ(1000000 + 3 * (nbSlots - 1) + ModulationsCache::kAmountParam,
              cache.GetParamId(nbSlots - 1, ModulationsCache::kAmountParam));
    const std::uint64_t bound = kVisitsPerSlot * kCaches * static_cast<std::uint64_t>(nbSlots);
    EXPECT_LE(visits.mBuild, bound);
    EXPECT_LE(visits.mFirstFreeSlot, bound);
    EXPECT_LE(visits.mDestinationWalk, bound);
}

INSTANTIATE_TEST_SUITE_P(Slots, ModulationsCacheCost, testing::Values(1000, 16000),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });
} // namespace Quindel::JuceQuindelLib::Testing
