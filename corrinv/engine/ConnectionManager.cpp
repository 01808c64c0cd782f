/*
 * Keeps a connection list in storage lent by the caller and derives from it the order of the
 * modules and an index of the connections at each input. LoadConnections must have received a last
 * chunk first; until then there is no list and the editing methods change nothing. Inserting or
 * removing by index rebuilds both the order and the index, AddConnection and RemoveConnection
 * rebuild just the index, and edits of amounts or mode rebuild nothing. SortConnections puts a
 * plain array into the order by destination that the index relies on.
 */
#include "engine/ConnectionManager.h"

#include <cstdio>
#include <cstring>

#include "engine/ModuleTypes.h"

namespace corrinv
{

namespace
{

// The destination scope is taken from the destination instance, so callers cannot pass one that
// disagrees; the flag is 0.
uint32_t KeyFor(int source, int sourceOutput, int subIndex, int destination, int destinationInput, int mode)
{
    return Connection::MakeKey(InstanceScope(destination), 0, source, sourceOutput, mode, destination, destinationInput,
                               subIndex);
}

// Position of the first entry with the same two port ids, -1 when none.
int FindSameConnection(const Connection* list, int count, const Connection& probe)
{
    for (int i = 0; i < count; ++i)
        if (list[i].SameConnection(probe))
            return i;
    return -1;
}

// All prefixes are six characters wide, which keeps the dump's columns aligned.
const char* ScopePrefix(int scope)
{
    switch (scope)
    {
    case 0: return "VOICE_";
    case 1: return " PROG_";
    case 2: return "  TOP_";
    default: return "????? ";
    }
}

} // namespace

ConnectionManager::ConnectionManager()
{
    std::memset(mTokens, kNoToken, sizeof(mTokens));
    std::memset(mFirstInputSlot, kNoToken, sizeof(mFirstInputSlot));
    std::memset(mFirstConnection, kNoToken, sizeof(mFirstConnection));
}

ConnectionManager::~ConnectionManager() = default;

ModuleManager::~ModuleManager() = default;

// The bound is the capacity and not mCount, so slots past the end of the list can be read too.
const Connection* ConnectionManager::ConnectionAt(int index) const
{
    if (mList == nullptr || index < 0 || index >= kMaxConnections)
        return nullptr;
    return &mList[index];
}

// A list may arrive in several chunks. mPending carries the number of accepted entries from call
// to call, chunk 0 resets it, and the last chunk publishes the storage as the current list. The
// manager keeps the pointer, so the storage must outlive its use here. Entries stay in the order
// they arrive.
int ConnectionManager::LoadConnections(const uint16_t* chunk, int count, Connection* storage)
{
    if (chunk == nullptr || storage == nullptr)
        return -1;
    const bool last = (chunk[1] & 0xFF) == 1;
    const int chunkNumber = chunk[1] >> 8;
    if (chunkNumber == 0)
        mPending = 0;
    // Entries begin at word 5 in chunk 0 and at word 2 in later chunks, then follow every 8 words.
    int position = chunkNumber == 0 ? 5 : 2;
    for (int i = 0; i < count; ++i, position += Connection::kStoredWords)
    {
        if (mPending >= kMaxConnections)
            break;
        // A rejected entry does not advance mPending, so the next one overwrites its slot and the
        // list has no holes.
        if (storage[mPending].Decode(chunk, position))
            ++mPending;
    }
    // Until the last chunk arrives, mCount, the module order and the input index still describe
    // the previous list.
    if (!last)
        return 0;
    mList = storage;
    mCount = mPending;
    mPending = 0;
    RebuildModuleOrder(nullptr);
    return 0;
}

// The caller chooses the place, and it is not checked against the sort order; an index equal to
// mCount appends. A remap buffer, if given, receives the move of each module position.
int ConnectionManager::InsertConnectionAt(int index, const Connection& connection, uint8_t* remap)
{
    if (mList == nullptr || index < 0 || index > mCount || mCount >= kMaxConnections)
        return -1;
    std::memmove(&mList[index + 1], &mList[index], sizeof(Connection) * static_cast<size_t>(mCount - index));
    mList[index] = connection;
    ++mCount;
    RebuildModuleOrder(remap);
    return 0;
}

// Inserts by sort key and returns the position used. The module order, tokens and connection
// counts stay as they were; they change at the next RebuildModuleOrder.
int ConnectionManager::AddConnection(int source, int sourceOutput, int subIndex, int destination, int destinationInput,
                                     int16_t amount, int16_t amount2, int mode)
{
    if (mList == nullptr || mCount >= kMaxConnections)
        return -1;
    Connection connection;
    connection.key = KeyFor(source, sourceOutput, subIndex, destination, destinationInput, mode);
    connection.amount = amount;
    connection.amount2 = amount2;
    int position = mCount;
    for (int i = 0; i < mCount; ++i)
    {
        // The new entry goes before the first one that is not smaller, so ahead of entries with an
        // equal key. With destinations 3 and 5 of one scope in the list, destination 4 gets
        // position 1.
        if (mList[i].SortKey() >= connection.SortKey())
        {
            position = i;
            break;
        }
    }
    std::memmove(&mList[position + 1], &mList[position], sizeof(Connection) * static_cast<size_t>(mCount - position));
    mList[position] = connection;
    ++mCount;
    RebuildInputIndex();
    return position;
}

void ConnectionManager::SetConnectionAt(int index, const Connection& connection)
{
    if (mList != nullptr && index >= 0 && index < kMaxConnections)
        mList[index] = connection;
}

int ConnectionManager::RerouteConnection(int oldSource, int oldSourceOutput, int newSource, int newSourceOutput,
                                         int subIndex, int destination, int destinationInput, int16_t amount,
                                         int16_t amount2, int mode)
{
    (void)oldSourceOutput;
    if (mList == nullptr || mCount >= kMaxConnections || mCount == 0)
        return -1;
    Connection probe;
    // The sort key holds just the destination and sub-index, so the zero source and mode do not
    // affect the search.
    probe.key = KeyFor(0, 0, subIndex, destination, destinationInput, 0);
    for (int i = 0; i < mCount; ++i)
    {
        if (mList[i].SortKey() >= probe.SortKey() && mList[i].SourceInstance() == (oldSource & 0x7F))
        {
            // The entry is rewritten in place, so its index remains valid for the caller.
            mList[i].key = KeyFor(newSource, newSourceOutput, subIndex, destination, destinationInput, mode);
            mList[i].amount = amount;
            mList[i].amount2 = amount2;
            return i;
        }
    }
    return -1;
}

int ConnectionManager::RemoveConnectionAt(int index, uint8_t* remap)
{
    if (mList == nullptr || index < 0 || index >= mCount)
        return -1;
    // For the last entry this moves zero bytes. Later entries shift down by one, so indices above
    // the removed one are stale afterwards.
    std::memmove(&mList[index], &mList[index + 1], sizeof(Connection) * static_cast<size_t>(mCount - index - 1));
    --mCount;
    RebuildModuleOrder(remap);
    return 0;
}

// Finds the entry by its two port ids and returns the index it had. Unlike RemoveConnectionAt it
// leaves module positions alone, so no remap is needed.
int ConnectionManager::RemoveConnection(int source, int sourceOutput, int subIndex, int destination,
                                        int destinationInput)
{
    if (mList == nullptr)
        return -1;
    Connection probe;
    probe.key = KeyFor(source, sourceOutput, subIndex, destination, destinationInput, 0);
    const int i = FindSameConnection(mList, mCount, probe);
    if (i < 0)
        return -1;
    std::memmove(&mList[i], &mList[i + 1], sizeof(Connection) * static_cast<size_t>(mCount - i - 1));
    --mCount;
    RebuildInputIndex();
    return i;
}

// Amounts affect neither the module order nor the input index, so nothing is rebuilt.
int ConnectionManager::SetConnectionAmount(int index, int16_t amount)
{
    if (mList == nullptr || index < 0 || index >= kMaxConnections)
        return -1;
    mList[index].amount = amount;
    return index;
}

int ConnectionManager::SetConnectionAmount2(int index, int16_t amount2)
{
    if (mList == nullptr || index < 0 || index >= kMaxConnections)
        return -1;
    mList[index].amount2 = amount2;
    return index;
}

int ConnectionManager::UpdateConnection(int source, int sourceOutput, int subIndex, int destination,
                                        int destinationInput, int16_t amount, int16_t amount2, int mode)
{
    if (mList == nullptr)
        return -1;
    Connection probe;
    probe.key = KeyFor(source, sourceOutput, subIndex, destination, destinationInput, 0);
    const int i = FindSameConnection(mList, mCount, probe);
    if (i < 0)
        return -1;
    // Neither mode nor amounts are part of the sort key or the port ids, so the entry keeps its
    // place and identity.
    mList[i].SetMode(mode);
    mList[i].amount = amount;
    mList[i].amount2 = amount2;
    return i;
}

// Collects the modules that are the source of a connection, then numbers them in groups: key
// trigger, key follow, envelopes, amplifiers, other voice modules, program level, top level.
// Within a group, first appearance in the list decides. For voice modules, the connections Env to
// Vca and KTrg to Env give KTrg 0, Env 1, Vca 2.
void ConnectionManager::RebuildModuleOrder(uint8_t* remap)
{
    // Lets each instance into the groups at most once, which also keeps the arrays below within
    // kInstanceCount.
    bool placed[kInstanceCount] = {};
    uint8_t envelopes[kInstanceCount], amplifiers[kInstanceCount], others[kInstanceCount];
    uint8_t programs[kInstanceCount], tops[kInstanceCount];
    int envelopeCount = 0, amplifierCount = 0, otherCount = 0, programCount = 0, topCount = 0;
    int keyTrigger = -1, keyFollow = -1;
    int voiceModules = 0;
    int voiceConnections = 0, voiceOrProgramConnections = 0;

    for (int i = 0; i < mCount; ++i)
    {
        const Connection& c = mList[i];
        if (c.DestinationScope() == kScopeVoice)
        {
            ++voiceConnections;
            ++voiceOrProgramConnections;
        }
        else if (c.DestinationScope() == kScopeProgram)
        {
            ++voiceOrProgramConnections;
        }
        const int destination = c.DestinationInstance();
        // An amplifier may feed no other module and so never appear as a source; it is therefore
        // collected as a destination as well.
        if (IsValidInstance(destination) && InstanceType(destination) == kTypeVca && !placed[destination])
        {
            placed[destination] = true;
            if (destination < kVoiceInstanceCount)
            {
                amplifiers[amplifierCount++] = static_cast<uint8_t>(destination);
                ++voiceModules;
            }
        }
        const int source = c.SourceInstance();
        if (!IsValidInstance(source) || placed[source])
            continue;
        placed[source] = true;
        if (source < kVoiceInstanceCount)
        {
            ++voiceModules;
            switch (InstanceType(source))
            {
            case kTypeKTrg:
                // The first key trigger gets a position; further ones are still counted in
                // voiceModules.
                if (keyTrigger < 0)
                    keyTrigger = source;
                break;
            case kTypeKbFw:
                if (keyFollow < 0)
                    keyFollow = source;
                break;
            case kTypeEnv: envelopes[envelopeCount++] = static_cast<uint8_t>(source); break;
            case kTypeVca: amplifiers[amplifierCount++] = static_cast<uint8_t>(source); break;
            default: others[otherCount++] = static_cast<uint8_t>(source); break;
            }
        }
        else if (source < kProgramLevelInstanceCount)
        {
            programs[programCount++] = static_cast<uint8_t>(source);
        }
        else
        {
            tops[topCount++] = static_cast<uint8_t>(source);
        }
    }

    // The old positions are saved before the tokens are cleared, because the remap needs both old
    // and new.
    uint8_t oldTokens[kInstanceCount];
    std::memcpy(oldTokens, mTokens, sizeof(mTokens));
    std::memset(mTokens, kNoToken, sizeof(mTokens));
    int position = 0;
    // Keeps three arrays in step: the instance and its pool by position, and in mTokens the
    // position by instance.
    auto place = [&](int instance, int at)
    {
        mOrder[at] = static_cast<uint8_t>(instance);
        mOrderPool[at] = static_cast<uint8_t>(ModuleTypePool(InstanceType(instance)));
        mTokens[instance] = static_cast<uint8_t>(at);
    };
    if (keyTrigger >= 0)
        place(keyTrigger, position++);
    if (keyFollow >= 0)
        place(keyFollow, position++);
    for (int i = 0; i < envelopeCount; ++i)
        place(envelopes[i], position++);
    for (int i = 0; i < amplifierCount; ++i)
        place(amplifiers[i], position++);
    for (int i = 0; i < otherCount; ++i)
        place(others[i], position++);
    // Positions follow the counted voice modules, so a second key trigger leaves a gap.
    position = voiceModules;
    // With two key triggers and one envelope, voiceModules is 3: positions 0 and 1 are taken, 2
    // gets no module, and the first program module goes to 3.
    for (int i = 0; i < programCount; ++i)
        if (position < kInstanceCount)
            place(programs[i], position++);
    position = voiceModules + programCount;
    for (int i = 0; i < topCount; ++i)
        if (position < kInstanceCount)
            place(tops[i], position++);

    // Maps old positions to new ones, with kNoToken for modules that are gone. If the middle one
    // of three voice modules disappears, remap[0] is 0, remap[1] is kNoToken and remap[2] is 1.
    // The caller's buffer must hold kRemapSize bytes.
    if (remap != nullptr)
    {
        std::memset(remap, kNoToken, kRemapSize);
        for (int instance = 0; instance < kInstanceCount; ++instance)
            if (mTokens[instance] != kNoToken && oldTokens[instance] != kNoToken && oldTokens[instance] < kRemapSize)
                remap[oldTokens[instance]] = mTokens[instance];
    }

    // This count includes positions left without a module, so it is also where the program modules
    // start.
    mVoiceModuleCount = voiceModules;
    mProgramModuleCount = programCount;
    mTopModuleCount = topCount;
    mModuleCount = voiceModules + programCount + topCount;
    mKeyTriggerCount = keyTrigger >= 0 ? 1 : 0;
    mKeyFollowCount = keyFollow >= 0 ? 1 : 0;
    mEnvelopeCount = envelopeCount;
    mAmplifierCount = amplifierCount;
    mVoiceConnectionCount = voiceConnections;
    // Includes the voice connections: 4 to voice and 3 to program destinations give 4 and 7.
    mVoiceOrProgramConnectionCount = voiceOrProgramConnections;
    RebuildInputIndex();
}

// Expects all connections of a destination to stand next to each other, since a change of
// destination starts a new run. Destinations 3, 3, 5 give a first connection of 0 for instance 3
// and 2 for instance 5; if 3 came back later, its first connection would be overwritten.
void ConnectionManager::RebuildInputIndex()
{
    std::memset(mFirstInputSlot, kNoToken, sizeof(mFirstInputSlot));
    std::memset(mFirstConnection, kNoToken, sizeof(mFirstConnection));
    std::memset(mPortCounts, 0, sizeof(mPortCounts));
    int previous = -1;
    for (int i = 0; i < mCount; ++i)
    {
        const Connection& c = mList[i];
        const int destination = c.DestinationInstance();
        if (!IsValidInstance(destination))
            continue;
        // A negative value means the instance has no input slots; its first connection is still
        // recorded, but no ports are counted.
        const int first = InstanceFirstInput(destination);
        if (destination != previous)
        {
            previous = destination;
            if (first >= 0)
                mFirstInputSlot[destination] = static_cast<uint8_t>(first);
            mFirstConnection[destination] = static_cast<uint8_t>(i);
        }
        // Only inputs inside the destination's own ports are counted.
        if (first >= 0 && c.DestinationInput() < InstanceInputPortCount(destination))
            ++mPortCounts[first + c.DestinationInput()];
    }
}

void ConnectionManager::DumpConnections() const
{
    for (int i = 0; i < mCount; ++i)
    {
        const Connection& c = mList[i];
        const int s = c.SourceInstance();
        const int d = c.DestinationInstance();
        std::printf("src [id %02d token %02d] %s%s%d  out %d) -> (dst [id %02d token %02d] %s%s%d / inp %d\n", s,
                    Token(s), ScopePrefix(InstanceScope(s)), ModuleTypeCode(InstanceType(s)), InstanceIndex(s),
                    c.SourceOutput(), d, Token(d), ScopePrefix(InstanceScope(d)), ModuleTypeCode(InstanceType(d)),
                    InstanceIndex(d), c.DestinationInput());
    }
}

// Heap sort into ascending sort keys, using a fixed local array instead of an allocation. Index 0
// is unused so that the children of n are 2n and 2n + 1. Entries beyond kMaxConnections are
// neither sorted nor changed.
void SortConnections(Connection* list, int count)
{
    constexpr int kHeapCapacity = kMaxConnections;
    if (list == nullptr || count <= 0)
        return;
    Connection heap[kHeapCapacity + 1];
    int size = 0;
    for (int i = 0; i < count; ++i)
    {
        if (size >= kHeapCapacity)
            break;
        Connection c = list[i];
        const int destination = c.DestinationInstance();
        // The scope leads the sort key, so it is refreshed from the destination before comparing;
        // the refreshed value is written back with the entry. An invalid destination gets 0.
        c.SetDestinationScope(IsValidInstance(destination) ? InstanceScope(destination) : 0);
        int at = ++size;
        heap[at] = c;
        // Moves the new entry up past smaller and equal parents, so the largest key ends up at
        // index 1. The sort is not stable: four entries A, B, C, D with equal keys come out as C,
        // B, A, D.
        while (at > 1 && !(heap[at / 2].SortKey() > heap[at].SortKey()))
        {
            const Connection swap = heap[at / 2];
            heap[at / 2] = heap[at];
            heap[at] = swap;
            at /= 2;
        }
    }
    const int total = size;
    while (size > 1)
    {
        // Puts the largest remaining entry behind the shrinking heap, then sinks the entry that
        // took its place until no child is larger.
        const Connection top = heap[1];
        heap[1] = heap[size];
        heap[size] = top;
        --size;
        int at = 1;
        for (;;)
        {
            const int left = 2 * at;
            const int right = left + 1;
            if (left > size)
                break;
            int child;
            if (right > size)
            {
                if (heap[at].SortKey() >= heap[left].SortKey())
                    break;
                child = left;
            }
            else
            {
                if (heap[at].SortKey() >= heap[left].SortKey() && heap[at].SortKey() >= heap[right].SortKey())
                    break;
                // Swapping with the larger child keeps the parent at least as large as both; on a
                // tie the right one is taken.
                child = heap[right].SortKey() >= heap[left].SortKey() ? right : left;
            }
            const Connection swap = heap[at];
            heap[at] = heap[child];
            heap[child] = swap;
            at = child;
        }
    }
    for (int i = 0; i < total; ++i)
        list[i] = heap[i + 1];
}

} // namespace corrinv
