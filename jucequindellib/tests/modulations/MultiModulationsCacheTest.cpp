// The shared component "multimodulations": its caches, the links that keep
// them mirrored and the choice of the active cache.
#include "ModulationTestSupport.h"

#include "Preset/BasicPresetManager.h"
#include "actions/ParameterDrivers/ViewLinked.h"

#include <utility>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The ids each link joins, by link name.
std::vector<std::pair<std::string, std::vector<std::int32_t>>> Links(const MultiModulationsCache& caches)
{
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> links;
    for (const std::unique_ptr<ViewLinked>& link : caches.GetLinks())
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < link->GetNbParameters(); ++i)
            ids.push_back(link->GetParamIdAt(i));
        links.emplace_back(link->GetListenerName(), ids);
    }
    return links;
}

// Two caches of two slots at 100 and 200, listened to as "A" and "B".
class TwoCachesTest : public ModulationTest
{
protected:
    // Parameters are declared before the caches that refer to them, three to a slot: ids 100 to
    // 105 and 200 to 205. An id is the cache's first id plus slot * 3, plus 0 for source, 1 for
    // destination or 2 for amount, so 104 is the destination of slot 1.
    MultiModulationsCache& BuildTwo(const std::string& extra = "")
    {
        DeclareSlots(100, 2, 3);
        DeclareSlots(200, 2, 3);
        MultiModulationsCache& caches = BuildCaches(TwoCaches("2", extra));
        mSignals.Listen(*caches.GetCaches().at(0), "A");
        mSignals.Listen(*caches.GetCaches().at(1), "B");
        // Entries left by the build would otherwise count against the tests that compare the whole
        // journal or expect it empty.
        mModel.ClearJournal();
        return caches;
    }

    CacheSignalJournal mSignals;
};

// Preset manager whose answer a test can switch; while Hook3 returns true the links copy nothing.
class BusyPresetManager : public BasicPresetManager
{
public:
    bool Hook3() override { return mBusy; }
    bool mBusy = false;
};

using MultiModulationsCacheTest = ModulationTest;

TEST_F(MultiModulationsCacheTest, OneElementWithoutArrayIsOneCacheWithALinkPerSlotParameter)
{
    MultiModulationsCache& caches = BuildCaches(MultiModulations(ModulationsElement("4", 100)));
    ASSERT_EQ(caches.GetCaches().size(), 1u);
    EXPECT_EQ(caches.GetActiveCache(), caches.GetCaches().front());
    EXPECT_EQ(mBuilder->GetContext().mModulationCache.lock().get(), &caches);
    const auto links = Links(caches);
    ASSERT_EQ(links.size(), 12u);
    // Links are numbered slot by slot: slot 2, parameter 1 is link 7 and carries id 107. With a
    // single cache each link holds one id and so has nothing to mirror to.
    for (int slot = 0; slot < 4; ++slot)
        for (int k = 0; k < 3; ++k)
        {
            const auto& [name, ids] = links[static_cast<std::size_t>(slot * 3 + k)];
            EXPECT_EQ(name, "MultiModulations_Slot" + std::to_string(slot) + "_Param" + std::to_string(k));
            EXPECT_EQ(ids, std::vector<std::int32_t>{100 + slot * 3 + k});
        }
}

TEST_F(TwoCachesTest, AnArrayGivesACachePerItemAndLinksAcrossThem)
{
    MultiModulationsCache& caches = BuildTwo();
    ASSERT_EQ(caches.GetCaches().size(), 2u);
    EXPECT_EQ(caches.GetCaches()[1]->GetParamIdAt(0), 200);
    const auto links = Links(caches);
    ASSERT_EQ(links.size(), 6u);
    // Link k joins the same position of both caches: link 4 holds 104 and 204.
    for (std::int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(links[static_cast<std::size_t>(k)].second, (std::vector<std::int32_t>{100 + k, 200 + k}));
}

TEST_F(TwoCachesTest, AWriteIsMirroredAndEveryActiveCacheAnnouncesIt)
{
    BuildTwo();
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_EQ(mModel.Value(204), 0.5f);
    std::vector<std::string> signals = mSignals.Take();
    // The order in which the two caches announce is left open, hence the sort.
    std::sort(signals.begin(), signals.end());
    EXPECT_EQ(signals, (std::vector<std::string>{"A dst 1", "B dst 1"}));
    // The single entry also shows that the copy to 204 was not sent back to 104.
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"set 204 0.5 notify"});
}

TEST_F(TwoCachesTest, AnEqualValueIsNotCopied)
{
    BuildTwo();
    // 204 gets the value first, without B announcing it and without a copy reaching 104. The write
    // to 104 then finds both sides equal, so nothing is set and B stays silent.
    mModel.WriteFromOutside(204, 0.5f, false);
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(mSignals.Take(), std::vector<std::string>{"A dst 1"});
}

TEST_F(TwoCachesTest, WithQuantizeEachSlotHasFourLinks)
{
    // BuildTwo would declare three parameters a slot. With four, the last of the 2 * 4 links is
    // number 7, slot 1 and parameter 3, joining 100 + 7 and 200 + 7.
    DeclareSlots(100, 2, 4);
    DeclareSlots(200, 2, 4);
    MultiModulationsCache& caches = BuildCaches(TwoCaches("2", "quantize=\"1\""));
    const auto links = Links(caches);
    ASSERT_EQ(links.size(), 8u);
    EXPECT_EQ(links[7].first, "MultiModulations_Slot1_Param3");
    EXPECT_EQ(links[7].second, (std::vector<std::int32_t>{107, 207}));
}

TEST_F(TwoCachesTest, ChoosingTheSecondCacheSilencesTheFirstButKeepsThemMirrored)
{
    MultiModulationsCache& caches = BuildTwo();
    // The first argument is the cache's index; a second argument of 1 keeps that cache in the
    // links while it becomes the active one. Values are still copied both ways, but just the
    // active cache announces them.
    caches.SetActiveCache(1, 1);
    EXPECT_EQ(caches.GetActiveCache(), caches.GetCaches()[1]);
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_EQ(mModel.Value(204), 0.5f);
    EXPECT_EQ(mSignals.Take(), std::vector<std::string>{"B dst 1"});
    caches.SetActiveCache(0, 1);
    // 203 belongs to the second cache, yet the news comes from A, which is active again and sees
    // the mirrored write to 103.
    mModel.WriteFromOutside(203, 0.25f);
    EXPECT_EQ(mModel.Value(103), 0.25f);
    EXPECT_EQ(mSignals.Take(), std::vector<std::string>{"A src 1"});
}

TEST_F(TwoCachesTest, AnInactiveCacheLeavesTheLinksInBothDirections)
{
    MultiModulationsCache& caches = BuildTwo();
    // Zero as the second argument takes cache 0 out of the links, and the choice falls to cache 1.
    caches.SetActiveCache(0, 0);
    EXPECT_EQ(caches.GetActiveCache(), caches.GetCaches()[1]);
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_EQ(mModel.Value(204), 0.0f);
    mModel.WriteFromOutside(205, 0.75f);
    EXPECT_EQ(mModel.Value(105), 0.0f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(TwoCachesTest, AnIndexOutOfRangeLeavesNoActiveCacheAndTheLinksAsTheyWere)
{
    MultiModulationsCache& caches = BuildTwo();
    // Two caches accept the indices 0 and 1. With 5, GetActiveCache returns null, so callers have
    // to test for it; the copy to 204 still happens, but neither cache announces it.
    caches.SetActiveCache(5, 1);
    EXPECT_EQ(caches.GetActiveCache(), nullptr);
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_EQ(mModel.Value(204), 0.5f);
    EXPECT_TRUE(mSignals.Take().empty());
    caches.SetActiveCache(-1, 1);
    EXPECT_EQ(caches.GetActiveCache(), nullptr);
}

TEST_F(MultiModulationsCacheTest, NothingIsMirroredWhileThePresetManagerLoads)
{
    DeclareSlots(100, 2, 3);
    DeclareSlots(200, 2, 3);
    // Declared before the caches so that it outlives them: they are handed its address.
    BusyPresetManager presets;
    mWidgets.mContext.mGenerator = &mModel;
    mWidgets.mContext.mTextConstants["BASE"] = "0";
    const ParsedXml xml(TwoCaches("2"));
    const std::unique_ptr<MultiModulationsCache> caches =
        MultiModulationsCache::Create(*xml.Root(), "MultiModulations", &presets, mWidgets.mContext);
    presets.mBusy = true;
    mModel.WriteFromOutside(104, 0.5f);
    EXPECT_EQ(mModel.Value(204), 0.0f);
    presets.mBusy = false;
    // The value differs from the earlier 0.5, so 204 can reach 0.75 through this write alone: the
    // links work again once the flag drops.
    mModel.WriteFromOutside(104, 0.75f);
    EXPECT_EQ(mModel.Value(204), 0.75f);
    EXPECT_EQ(mWidgets.mContext.mTextConstants.at("BASE"), "0") << "the items' aliases stay in a copy";
}

TEST_F(MultiModulationsCacheTest, CachesOfAnotherLayoutAreRefusedAndFreed)
{
    struct Case
    {
        const char* mName;
        std::string mElement;
        std::string mError;
    };
    // In the first two cases the second item differs in size: 3 slots against 2, then 4 parameters
    // a slot against 3. Messages are compared whole, including the trailing blank.
    const std::vector<Case> cases = {
        {"slot counts", CachesOfTwoLayouts(ModulationsElement("2", 100), ModulationsElement("3", 200)),
         "All ModulationCache should have the same size"},
        {"quantize",
         MultiModulations("<array>" + ModulationsElement("2", 100) + "<group>" +
                          ModulationsElement("2", 200, "quantize=\"1\"") + "</group></array>"),
         "All ModulationCache should have the same size"},
        {"no modulations", MultiModulations("<array><replace src=\"BASE\" from=\"1\" to=\"2\"/></array>"),
         "Node (modulations) required not defined "},
        {"no modulations, no array", MultiModulations(""), "Node (modulations) required not defined "},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh builder and an empty log, so nothing left by the case before can
        // satisfy the checks.
        mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
        mWidgets.mEnvironment.mLog.mLines.clear();
        EXPECT_THROW(BuildCaches(c.mElement), std::runtime_error) << c.mName;
        EXPECT_EQ(ErrorMessage(), c.mError) << c.mName;
        EXPECT_TRUE(mBuilder->GetContext().mModulationCache.expired()) << c.mName;
        // Views registered before the throw have to be gone too; one left behind would refer to a
        // freed cache.
        EXPECT_TRUE(mModel.ViewsOf(100).empty()) << c.mName;
        EXPECT_TRUE(mModel.ViewsOf(200).empty()) << c.mName;
    }
}

TEST_F(MultiModulationsCacheTest, ConstructionNeedsACacheOfSourceDestinationAndAmount)
{
    EXPECT_TRUE(StartsWith(ThrownText([this] { MultiModulationsCache("M", nullptr, &mModel, {}); }),
                           "One ModulationCache is mandatory("));
    std::vector<std::unique_ptr<ModulationsCache>> caches;
    // Four ids divided by 2 leave two for a slot, one short of source, destination and amount.
    caches.push_back(std::make_unique<ModulationsCache>(&mModel, std::vector<std::int32_t>{1, 2, 3, 4}, 2));
    EXPECT_TRUE(
        StartsWith(ThrownText([this, &caches] { MultiModulationsCache("M", nullptr, &mModel, std::move(caches)); }),
                   "Modulations parameters should be stored with src / dest / amount("));
    // The caches were moved into the failed constructor, so they are destroyed with it and must
    // leave no view on the model.
    EXPECT_TRUE(mModel.ViewsOf(1).empty());
}

TEST_F(MultiModulationsCacheTest, ALaterElementReplacesTheCaches)
{
    MultiModulationsCache& caches =
        BuildCaches(MultiModulations(ModulationsElement("1", 100)) + MultiModulations(ModulationsElement("2", 300)));
    ASSERT_EQ(caches.GetCaches().size(), 1u);
    EXPECT_EQ(caches.GetActiveCache()->GetParamIdAt(0), 300);
    EXPECT_TRUE(mModel.ViewsOf(100).empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
