/*
 * Tests a router that keeps one connection in the program model and lets up to three table
 * parameters choose its source, destination and amount. On a change it looks for its current
 * connection in the model and carries over the properties that were not changed; cached values
 * stand in when no connection exists. Without a connection its reads give no value, and the
 * table's cache answers. Sources and destinations are picked from lists in the order they were
 * added.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperRouter.h"

namespace Quindel::Processor::test
{
namespace
{

constexpr int kAmount = 33;
constexpr int kDestination = 444;

// A rotation router of part 1: no source selector, one source, the no-destination entry first.
class RotationRouter : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        // The numbers after the program are the table indices of the source, destination and
        // amount selectors, with -1 for one that does not exist; the last is the connection's
        // sub-index.
        router = new ParameterMapperRouter("PROG1_NXRot1", "X Axis Mod 1 Amount", &table, &model, 1, -1, kDestination,
                                           kAmount, 1);
        // Must be added first: value 0 selects entry 0, and -1 marks it as no destination. Eight
        // real entries follow, so entry d is reached by d / 8.
        router->AddDestination(-1, -1, 0);
        for (const Destination& d : kDestinations)
            router->AddDestination(d.instance, d.input, d.amount2);
        router->AddSource(25, 4);
        Store(router, {kAmount, kDestination});
    }
    struct Destination
    {
        int instance, input, amount2;
    };
    static constexpr Destination kDestinations[8] = {{2, 0, 114}, {3, 0, 114}, {2, 2, 1}, {3, 2, 1},
                                                     {4, 1, 147}, {5, 1, 147}, {5, 2, 0}, {8, 2, 1}};
    // Here d counts from 0 in kDestinations, one less than the router's own entry number.
    bool RoutedTo(int d) const { return Connected(1, 25, 4, 1, kDestinations[d].instance, kDestinations[d].input); }
    ParameterMapperRouter* router = nullptr;
};

TEST_F(RotationRouter, DestinationStepsConnectWithTheCachedAmount)
{
    const int base = ConnectionCount(1);
    // No connection exists yet, so this only reaches the cache; the first destination step picks
    // it up as 8192.
    table.SetValue(kAmount, 0.5f);
    for (int d = 1; d <= 8; ++d)
    {
        table.SetValue(kDestination, static_cast<float>(d) / 8.0f);
        const Destination& to = kDestinations[d - 1];
        ASSERT_TRUE(Connected(1, 25, 4, 1, to.instance, to.input)) << d;
        EXPECT_EQ(Amount(1, 25, 4, 1, to.instance, to.input), 8192) << d;
        // Still one extra connection after every move: the old one is removed, not left beside the
        // new one.
        EXPECT_EQ(ConnectionCount(1), base + 1) << d;
        EXPECT_FLOAT_EQ(router->GetValue(kDestination), static_cast<float>(d) / 8.0f) << d;
        EXPECT_FLOAT_EQ(router->GetValue(kAmount), 0.5f) << d;
    }
    const auto* list = model.Connections(1);
    const int at = model.FindConnection(1, 25, 4, 1, 8, 2);
    EXPECT_EQ(list->ConnectionAt(at)->amount2, 1);
}

TEST_F(RotationRouter, MovingTheDestinationKeepsTheModelsAmount)
{
    table.SetValue(kAmount, 0.25f);
    table.SetValue(kDestination, 2.0f / 8);
    table.SetValue(kAmount, 0.75f);
    EXPECT_EQ(Amount(1, 25, 4, 1, 3, 0), 12288);
    // The cache is stale on purpose: the connection's own amount must travel.
    table.Cache(kAmount, 0.1f);
    table.SetValue(kDestination, 5.0f / 8);
    EXPECT_FALSE(RoutedTo(1));
    // Taking the cached 0.1 would give 1638 instead.
    EXPECT_EQ(Amount(1, 25, 4, 1, 4, 1), 12288);
}

TEST_F(RotationRouter, TheNoDestinationEntryDisconnects)
{
    const int base = ConnectionCount(1);
    table.SetValue(kDestination, 3.0f / 8);
    ASSERT_TRUE(RoutedTo(2));
    table.SetValue(kDestination, 0.0f);
    EXPECT_EQ(ConnectionCount(1), base);
    // The model holds no connection to read, so entry 0 is reported as no value rather than 0.
    EXPECT_EQ(router->GetValue(kDestination), kNoValue);
    EXPECT_EQ(router->GetValue(kAmount), kNoValue);
    // The amount then has nothing to act on.
    model.posted.clear();
    table.SetValue(kAmount, 0.9f);
    EXPECT_TRUE(model.posted.empty());
    EXPECT_FLOAT_EQ(table.GetValue(kAmount), 0.9f);
}

TEST_F(RotationRouter, AmountWritesTheConnectionWordAndReadsItBack)
{
    table.SetValue(kDestination, 1.0f);
    for (float v : UnitGrid())
    {
        table.SetValue(kAmount, v);
        EXPECT_EQ(Amount(1, 25, 4, 1, 8, 2), static_cast<int>(v * 16384.0f)) << v;
        EXPECT_NEAR(router->GetValue(kAmount), v, kWordStep) << v;
    }
    EXPECT_EQ(router->GetValue(7), kNoValue);
}

TEST_F(RotationRouter, FindsAConnectionTheCacheDoesNotKnow)
{
    // A loaded program holds the routing; the cache still says "none".
    model.AddConnection(1, 25, 4, 1, 5, 1, 4096, 147, 0);
    // The link goes to kDestinations[5], which is entry 6 behind the no-destination entry, hence 6
    // / 8; 4096 / 16384 gives the amount.
    EXPECT_FLOAT_EQ(router->GetValue(kDestination), 6.0f / 8);
    EXPECT_FLOAT_EQ(router->GetValue(kAmount), 0.25f);
    table.SetValue(kDestination, 1.0f / 8);
    EXPECT_FALSE(Connected(1, 25, 4, 1, 5, 1));
    EXPECT_EQ(Amount(1, 25, 4, 1, 2, 0), 4096);
}

TEST_F(RotationRouter, IdsCarryTheRoleLetterAndTextsTheStyle)
{
    EXPECT_EQ(Id(*router, kAmount), "PROG1_NXRot1A");
    EXPECT_EQ(Id(*router, kDestination), "PROG1_NXRot1D");
    EXPECT_EQ(Id(*router, 5), "PROG1_NXRot1");
    EXPECT_EQ(Name(*router, kAmount), "X Axis Mod 1 Amount");
    EXPECT_EQ(Name(*router, kDestination), "X Axis Mod 1 Amount");
    EXPECT_TRUE(router->IsCustom(kAmount));
    EXPECT_EQ(Text(*router, kAmount, 0.75f), "0.750");
    router->SetValueTextStyle(ParameterMapperRouter::kBipolarText);
    // Bipolar text shows 2 x value - 1, so 0.75 prints +0.500 and 0 prints -1.000.
    EXPECT_EQ(Text(*router, kAmount, 0.75f), "+0.500");
    EXPECT_EQ(Text(*router, kAmount, 0.0f), "-1.000");
    router->SetValueTextStyle(2);
    EXPECT_EQ(Text(*router, kAmount, 0.75f), "");
}

TEST_F(RotationRouter, HostileValuesStayInsideTheLists)
{
    for (float v : HostileValues())
    {
        // The cache gets the value as well, because the router turns to it when no connection
        // exists.
        table.Cache(kDestination, v);
        table.SetValue(kAmount, v);
        table.SetValue(kDestination, v);
        const float d = router->GetValue(kDestination);
        EXPECT_TRUE(d == kNoValue || (d >= 0.0f && d <= 1.0f)) << v;
        EXPECT_LE(ConnectionCount(1), corrinv::kMaxConnections);
    }
}

// A router with all three selectors, like a sequencer output.
class FullRouter : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        router = new ParameterMapperRouter("PROG1_Out", "Out", &table, &model, 1, 586, 583, 45, 0);
        // Two sources sit at values 0 and 1, and three destinations at 0, 0.5 and 1.
        router->AddSource(24, 0);
        router->AddSource(24, 1);
        router->AddDestination(-1, -1, 0);
        router->AddDestination(2, 0, 49);
        router->AddDestination(3, 0, 49);
        Store(router, {586, 583, 45});
    }
    ParameterMapperRouter* router = nullptr;
};

TEST_F(FullRouter, MovingTheSourceKeepsDestinationAndAmount)
{
    table.SetValue(45, 0.6f);
    table.SetValue(583, 1.0f);
    ASSERT_TRUE(Connected(1, 24, 0, 0, 3, 0));
    const int amount = Amount(1, 24, 0, 0, 3, 0);
    // Both cached values now disagree with the model, so the new link can only match if the router
    // copies destination and amount from the old one.
    table.Cache(45, 0.0f);
    table.Cache(583, 0.5f);
    table.SetValue(586, 1.0f);
    EXPECT_FALSE(Connected(1, 24, 0, 0, 3, 0));
    ASSERT_TRUE(Connected(1, 24, 1, 0, 3, 0));
    EXPECT_EQ(Amount(1, 24, 1, 0, 3, 0), amount);
    EXPECT_FLOAT_EQ(router->GetValue(586), 1.0f);
    EXPECT_FLOAT_EQ(router->GetValue(583), 1.0f);
    EXPECT_EQ(Id(*router, 586), "PROG1_OutS");
}

TEST_F(FullRouter, ANewSourceWithoutRoutingUsesTheCachedDestination)
{
    table.Cache(583, 0.5f);
    table.Cache(45, 0.25f);
    // The cached 0.5 x 2 gives destination entry 1, which is instance 2, and the cached 0.25 gives
    // 4096.
    table.SetValue(586, 0.0f);
    EXPECT_TRUE(Connected(1, 24, 0, 0, 2, 0));
    EXPECT_EQ(Amount(1, 24, 0, 0, 2, 0), 4096);
}

TEST_F(PlainMapperRig, ARouterWithoutAmountConnectsAtFullAmount)
{
    auto* router = Store(new ParameterMapperRouter("PROG1_Tr", "Tr", &table, &model, 1, 578, -1, -1, 0), {578});
    router->AddSource(22, 0);
    router->AddSource(20, 0);
    router->AddDestination(24, 0, 0);
    // With this link in place, the router could take the second source as its current route and
    // carry over that amount instead of using the full default.
    model.RemoveConnection(1, 20, 0, 0, 24, 0);
    table.SetValue(578, 0.0f);
    EXPECT_EQ(Amount(1, 22, 0, 0, 24, 0), 16384);
    EXPECT_EQ(router->GetValue(578), 0.0f);
}

TEST_F(PlainMapperRig, ARouterWithEmptyListsDoesNothing)
{
    ParameterMapperRouter router("PROG1_E", "E", &table, &model, 1, 586, 583, 45, 0);
    const int base = ConnectionCount(1);
    for (int index : {586, 583, 45})
        for (float v : {0.0f, 0.5f, 1.0f})
            router.SetValue(index, v);
    EXPECT_EQ(ConnectionCount(1), base);
    EXPECT_EQ(router.GetValue(586), kNoValue);
}

TEST_F(PlainMapperRig, AFullConnectionListLeavesTheRoutingAbsent)
{
    auto* router = Store(new ParameterMapperRouter("PROG1_R", "R", &table, &model, 1, -1, 444, 33, 1), {33, 444});
    router->AddSource(25, 4);
    router->AddDestination(-1, -1, 0);
    router->AddDestination(2, 0, 114);
    // Fills the list with distinct links into input 2 of instance 8. That input is not among this
    // router's destinations, so none of them counts as its route.
    for (int i = 0; i < 16 * 6 && ConnectionCount(1) < corrinv::kMaxConnections; ++i)
        model.AddConnection(1, 25, i % 6, i / 6, 8, 2, 1, 0, 0);
    ASSERT_EQ(ConnectionCount(1), corrinv::kMaxConnections);
    table.SetValue(444, 1.0f);
    EXPECT_FALSE(Connected(1, 25, 4, 1, 2, 0));
    EXPECT_EQ(router->GetValue(444), kNoValue);
}

} // namespace
} // namespace Quindel::Processor::test
