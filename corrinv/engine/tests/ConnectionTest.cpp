/*
 * Checks the packed connection format, the sorted connection list and the module order derived
 * from it. A Connection is a 32-bit key with two amounts, which Encode and Decode turn into eight
 * stored words and back. ConnectionManager keeps the list sorted by destination in an array the
 * test owns, set through SetStorage or passed to LoadConnections. ModuleManager adds counts per
 * input and a token for modules that feed others. A list may arrive in chunks, and the order is
 * built when the last one is in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "VoicePatchFixture.h"
#include "engine/ConnectionManager.h"
#include "engine/KernelMessage.h"

namespace corrinv
{
namespace
{

using test::VoicePatch;

TEST(Connection, KeyFieldsByShiftsAndMasks)
{
    const uint32_t key = Connection::MakeKey(2, 1, 39, 3, 5, 33, 11, 7);
    // From bit 0 up the fields are 2, 1, 7, 4, 3, 7, 4 and 4 bits wide and fill all 32 bits, so a
    // value too large for its field would spill into the next.
    EXPECT_EQ(key, 2u | (1u << 2) | (39u << 3) | (3u << 10) | (5u << 14) | (33u << 17) | (11u << 24) | (7u << 28));
    Connection c;
    c.key = key;
    EXPECT_EQ(c.DestinationScope(), 2);
    EXPECT_EQ(c.Flag(), 1);
    EXPECT_EQ(c.SourceInstance(), 39);
    EXPECT_EQ(c.SourceOutput(), 3);
    EXPECT_EQ(c.Mode(), 5);
    EXPECT_EQ(c.DestinationInstance(), 33);
    EXPECT_EQ(c.DestinationInput(), 11);
    EXPECT_EQ(c.SubIndex(), 7);
    // The source takes no part in the sort key. Connections into the same input and sub-index
    // therefore compare equal, and a new source does not move a connection.
    EXPECT_EQ(c.SortKey(), (2u << 24) + (33u << 16) + (11u << 8) + 7u);
    EXPECT_EQ(c.SourcePortId(), (39 * 16 + 3) * 16 + 7);
    EXPECT_EQ(c.DestinationPortId(), 33 * 16 + 11);
}

TEST(Connection, EncodeDecodeRoundTripForEveryInstancePair)
{
    for (int source = 0; source < kInstanceCount; ++source)
    {
        for (int destination = 0; destination < kInstanceCount; ++destination)
        {
            // A destination without inputs has no valid input number, so no connection to it could
            // decode.
            if (InstanceInputPortCount(destination) == 0)
                continue;
            Connection c;
            // Output 15, mode 7 and the destination's last input are the largest values their
            // fields or ports allow, where a mask that is too narrow would show.
            c.key = Connection::MakeKey(InstanceScope(destination), source & 1, source, 15, 7, destination,
                                        InstanceInputPortCount(destination) - 1, 9);
            c.amount = -12345;
            c.amount2 = 0x7FF1;
            uint16_t words[10] = {};
            // Offset 1 instead of 0 shows that both calls honour the offset.
            c.Encode(words, 1);
            Connection back;
            ASSERT_TRUE(back.Decode(words, 1)) << source << " -> " << destination;
            EXPECT_EQ(back.key, c.key);
            EXPECT_EQ(back.amount, c.amount);
            EXPECT_EQ(back.amount2, c.amount2);
        }
    }
}

TEST(Connection, StoredWordsAreLowAndHighBytes)
{
    // Read as source 39 output 2, destination 33 input 3, then the two amounts.
    Connection c = test::MakeConnection({39, 2, 33, 3, 16384, -2});
    uint16_t w[8];
    c.Encode(w, 0);
    EXPECT_EQ(w[0], 2 << 8);
    // Type in the low byte, index in the high byte: source instance 39 is type 58 index 0, and
    // destination 33 is type 46 index 0 in word 4.
    EXPECT_EQ(w[1], 58 | (0 << 8));
    EXPECT_EQ(w[2], 2 | (2 << 8));
    EXPECT_EQ(w[3], 0 | (2 << 8));
    EXPECT_EQ(w[4], 46);
    EXPECT_EQ(w[5], 3);
    EXPECT_EQ(w[6], 16384);
    // -2 kept as a 16-bit two's complement word.
    EXPECT_EQ(w[7], 0xFFFE);
}

TEST(Connection, DecodeRejectsUnknownModulesAndInputsOutsideTheDestination)
{
    Connection good = test::MakeConnection({0, 0, 1, 0, 16384, 0});
    uint16_t w[8];
    struct Case
    {
        int word;
        uint16_t value;
    };
    const Case cases[] = {{1, 5 | (0 << 8)}, // DFlt has no voice-level instance
                          {1, 3 | (2 << 8)}, // Osc index 2 does not exist
                          {4, 49},           // Efft at voice scope
                          {0, 7 << 8},       // source scope 7 is top, KTrg index 0 -> 32 fine; type 1 ok
                          {5, 1}};           // KbFw has one input only
    // The fourth case is the accepted one: a source scope beyond the usual range still finds an
    // instance.
    const bool expected[] = {false, false, false, true, false};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Encoding afresh each time undoes the previous case, so a rejection comes from the one
        // word replaced below.
        good.Encode(w, 0);
        w[cases[i].word] = cases[i].value;
        Connection c;
        EXPECT_EQ(c.Decode(w, 0), expected[i]) << i;
    }
}

TEST(ConnectionManager, AddConnectionGoesBeforeEqualSortKeys)
{
    Connection storage[kMaxConnections];
    ConnectionManager manager;
    manager.SetStorage(storage);
    EXPECT_EQ(manager.AddConnection(30, 0, 0, 2, 0, 1, 0, 0), 0);
    EXPECT_EQ(manager.AddConnection(9, 0, 0, 4, 0, 2, 0, 0), 1);
    // Its sort key equals that of the first connection, so it takes position 0 and pushes the
    // older one to 1.
    EXPECT_EQ(manager.AddConnection(29, 0, 0, 2, 0, 3, 0, 0), 0);
    // Destination 2 input 1 sorts after both connections into input 0 and before destination 4,
    // which gives position 2.
    EXPECT_EQ(manager.AddConnection(1, 0, 0, 2, 1, 4, 0, 0), 2);
    EXPECT_EQ(manager.Count(), 4);
    EXPECT_EQ(storage[0].SourceInstance(), 29);
    EXPECT_EQ(storage[1].SourceInstance(), 30);
    for (int i = 4; i < kMaxConnections; ++i)
        ASSERT_GE(manager.AddConnection(0, 0, 0, 1, 0, 0, 0, 0), 0);
    // A full list answers -1 and keeps its count.
    EXPECT_EQ(manager.AddConnection(0, 0, 0, 1, 0, 0, 0, 0), -1);
    EXPECT_EQ(manager.Count(), kMaxConnections);
}

TEST(ConnectionManager, RerouteKeepsPositionAndReplacesSource)
{
    Connection storage[kMaxConnections];
    ConnectionManager manager;
    manager.SetStorage(storage);
    manager.AddConnection(7, 0, 0, 2, 0, 100, 0, 0);
    manager.AddConnection(9, 0, 0, 4, 0, 100, 0, 0);
    // The connection is found by its old source 9 and destination 4, then gets source 3 output 1.
    // Its place stays valid because the destination is unchanged.
    EXPECT_EQ(manager.RerouteConnection(9, 0, 3, 1, 0, 4, 0, 200, 5, 2), 1);
    EXPECT_EQ(storage[1].SourceInstance(), 3);
    EXPECT_EQ(storage[1].SourceOutput(), 1);
    EXPECT_EQ(storage[1].DestinationInstance(), 4);
    EXPECT_EQ(storage[1].Mode(), 2);
    EXPECT_EQ(storage[1].amount, 200);
    // The same call fails now, since source 9 no longer feeds destination 4.
    EXPECT_EQ(manager.RerouteConnection(9, 0, 3, 1, 0, 4, 0, 200, 5, 2), -1);
}

TEST(ConnectionManager, VoicePatchGivesTheModuleOrderAndInputIndex)
{
    std::vector<Connection> list = VoicePatch();
    Connection storage[kMaxConnections];
    std::copy(list.begin(), list.end(), storage);
    ModuleManager manager;
    manager.SetStorage(storage);
    // Install the list as the kernel's top-patch builder does.
    uint16_t chunk[5 + 8 * 45] = {0, 1, 416, 50, 8 * 45 + 3};
    for (int i = 0; i < 45; ++i)
        list[i].Encode(chunk, 5 + 8 * i);
    ASSERT_EQ(manager.LoadConnections(chunk, 45, storage), 0);
    ASSERT_EQ(manager.Count(), 45);
    // Position in this list equals the token. The first 10 entries are the voice modules and the
    // other 9 the program modules, matching the counts below.
    const int expected[] = {0, 1, 7, 6, 8, 3, 2, 9, 4, 5, 30, 29, 26, 24, 20, 23, 21, 22, 25};
    ASSERT_EQ(manager.ModuleCount(), 19);
    EXPECT_EQ(manager.VoiceModuleCount(), 10);
    EXPECT_EQ(manager.ProgramModuleCount(), 9);
    EXPECT_EQ(manager.TopModuleCount(), 0);
    EXPECT_EQ(manager.EnvelopeCount(), 2);
    EXPECT_EQ(manager.AmplifierCount(), 1);
    EXPECT_EQ(manager.VoiceConnectionCount(), 34);
    EXPECT_EQ(manager.VoiceOrProgramConnectionCount(), 45);
    for (int position = 0; position < 19; ++position)
    {
        EXPECT_EQ(manager.ModuleAt(position), expected[position]) << position;
        EXPECT_EQ(manager.Token(expected[position]), position);
    }
    EXPECT_EQ(manager.Token(31), kNoToken); // only a destination
    int total = 0;
    for (int slot = 0; slot < kInputPortCount; ++slot)
        total += manager.PortCounts()[slot];
    // Each connection is counted once, at the input slot of its destination.
    EXPECT_EQ(total, 45);
    // The list is sorted by destination, so one connection comes before the first into instance 2.
    EXPECT_EQ(manager.FirstConnection(2), 1);
    EXPECT_EQ(manager.FirstInputSlot(2), 1);
    EXPECT_EQ(manager.PortCounts()[1], 6); // six connections into Osc 0 input 0
    EXPECT_EQ(manager.PortCounts()[136], 3);
}

TEST(ConnectionManager, SortConnectionsOrdersAShuffledPatchByKey)
{
    std::vector<Connection> list = VoicePatch();
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round)
    {
        std::shuffle(list.begin(), list.end(), random);
        std::vector<Connection> sorted = list;
        // Spoils the scope, which is the highest part of the sort key. Without restoring it first,
        // the sort would order by a wrong key.
        for (Connection& c : sorted)
            c.SetDestinationScope(3); // the sort restores it from the patch
        SortConnections(sorted.data(), static_cast<int>(sorted.size()));
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(sorted[i - 1].SortKey(), sorted[i].SortKey());
        for (const Connection& c : sorted)
            EXPECT_EQ(c.DestinationScope(), InstanceScope(c.DestinationInstance()));
        // Comparing both key sets in sorted order shows that no connection was lost or doubled and
        // that each scope came back as it was.
        auto key = [](const Connection& c) { return c.key; };
        std::vector<uint32_t> a, b;
        std::transform(list.begin(), list.end(), std::back_inserter(a), key);
        std::transform(sorted.begin(), sorted.end(), std::back_inserter(b), key);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
    }
}

TEST(ConnectionManager, SortTieOrderFollowsTheHeapSteps)
{
    // Three equal keys pushed A, B, C: the heap gives C, B... as its steps produce.
    Connection list[3];
    for (int i = 0; i < 3; ++i)
    {
        // The three differ in source alone, which the sort key leaves out, so they tie and can
        // still be told apart.
        list[i].key = Connection::MakeKey(0, 0, 20 + i, 0, 0, 2, 0, 0);
    }
    // The tie order depends on an equal child rising on push. If it stayed below its parent, the
    // heap would be [A, B, C] and the pops would leave B, C, A.
    SortConnections(list, 3);
    // push A: [A]; push B: B rises over A (parent not greater): [B, A]; push C: C rises: [C, A, B].
    // pop: swap C to the end, sift B at the top (equal: stays): [B, A | C]; pop: [A | B, C].
    EXPECT_EQ(list[0].SourceInstance(), 20);
    EXPECT_EQ(list[1].SourceInstance(), 21);
    EXPECT_EQ(list[2].SourceInstance(), 22);
}

TEST(ConnectionManager, RemovingTheLastConnectionOfAModuleRemapsItsTokenToNone)
{
    Connection storage[kMaxConnections];
    ModuleManager manager;
    manager.SetStorage(storage);
    manager.AddConnection(0, 0, 0, 1, 0, 1, 0, 0);
    manager.AddConnection(2, 0, 0, 9, 0, 1, 0, 0);
    // Tokens exist once the order is built. This first build has no earlier tokens to map, hence
    // the null.
    manager.RebuildModuleOrder(nullptr);
    // Read before the removal, because the remap table is indexed by old tokens and Token(2) is
    // kNoToken afterwards.
    const uint8_t oscillatorToken = manager.Token(2);
    uint8_t remap[kRemapSize];
    // Index 1 is the connection from 2 to 9, as destination 1 sorts before it. It was the only one
    // with source 2, so that module drops out of the order.
    ASSERT_EQ(manager.RemoveConnectionAt(1, remap), 0);
    EXPECT_EQ(remap[oscillatorToken], kNoToken);
    EXPECT_EQ(remap[manager.Token(0)], manager.Token(0));
    EXPECT_EQ(manager.Token(2), kNoToken);
}

TEST(ConnectionManager, LastChunkWithoutEntriesEmptiesTheOrder)
{
    Connection storage[kMaxConnections];
    ModuleManager manager;
    const uint16_t chunk[5] = {0, 1, 416, 50, 3};
    // With no entries the chunk still completes a list, an empty one, and so sets the counts to 0.
    EXPECT_EQ(manager.LoadConnections(chunk, 0, storage), 0);
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.ModuleCount(), 0);
}

TEST(ConnectionManager, ChunkedLoadOf31And14)
{
    std::vector<Connection> list = VoicePatch();
    const KernelMessage first = KernelMessage::MakeConnectionList(1, list.data(), 31, 0, 0);
    const KernelMessage second = KernelMessage::MakeConnectionList(1, list.data() + 31, 14, 1, 1);
    Connection storage[kMaxConnections];
    ModuleManager manager;
    EXPECT_EQ(manager.LoadConnections(first.words + 2, 31, storage), 0);
    // The first 31 entries are not visible yet; the count jumps to 31 + 14 = 45 when the second
    // chunk completes the list.
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.LoadConnections(second.words + 2, 14, storage), 0);
    ASSERT_EQ(manager.Count(), 45);
    // The patch is already in sorted order, so the loaded keys must match it entry by entry.
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(storage[i].key, list[i].key) << i;
}

// Random stored words: nothing crashes, and every counted input lies inside its own
// destination's ports, so no instance's counts are touched by another's connections.
TEST(ConnectionManager, FuzzedStoredConnectionsNeverCorruptOtherInstancesCounts)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 400; ++round)
    {
        uint16_t chunk[5 + 8 * 31] = {0, 1, 416, 50, 0};
        for (int i = 5; i < 5 + 8 * 31; ++i)
        {
            const uint32_t r = random();
            // Bias towards plausible bytes so that many entries decode.
            chunk[i] = static_cast<uint16_t>((r & 1) ? (r >> 8) : ((r >> 8) & 0x0303) | ((r >> 20) & 0x3F));
        }
        for (int i = 0; i < 31; ++i)
            if (random() & 1)
                test::MakeConnection({static_cast<int>(random() % 41), static_cast<int>(random() % 16), 2,
                                      static_cast<int>(random() % 6), 1, 0})
                    .Encode(chunk, 5 + 8 * i);
        Connection storage[kMaxConnections];
        ModuleManager manager;
        // Entries that do not decode must not make the load fail.
        ASSERT_EQ(manager.LoadConnections(chunk, 31, storage), 0);
        int perInstance[kInstanceCount] = {};
        for (int i = 0; i < manager.Count(); ++i)
            ++perInstance[storage[i].DestinationInstance()];
        for (int instance = 0; instance < kInstanceCount; ++instance)
        {
            // An input number beyond the destination's ports would be counted in the slots of a
            // later instance, and the sum here would differ from the number of connections in the
            // list.
            const int first = InstanceFirstInput(instance);
            int counted = 0;
            for (int p = 0; p < InstanceInputPortCount(instance); ++p)
                counted += manager.PortCounts()[first + p];
            EXPECT_EQ(counted, perInstance[instance]) << instance;
        }
    }
}

} // namespace
} // namespace corrinv
