/*
 * Keeps a patch's connections as one flat list and derives from it the module order, the module
 * counts per level and the input lookup tables. The list itself sits in storage the caller owns;
 * the manager holds a pointer to it, a count and the derived tables. The order puts voice modules
 * first and program modules straight after them, so a level is found as an offset plus a count.
 * After the list changes, the order has to be rebuilt before ModuleAt or the counts describe it
 * again.
 */
#pragma once

#include <cstdint>

#include "engine/Connection.h"
#include "engine/ConnectionListState.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{

constexpr uint8_t kNoToken = 0xFF;
constexpr int kRemapSize = 48;

// A program's connection list (in caller storage of 96), with the module order and the
// input index derived from it.
class ConnectionManager
{
public:
    ConnectionManager();
    virtual ~ConnectionManager();

    virtual int LoadConnections(const uint16_t* chunk, int count, Connection* storage);
    // Callers take a negative result as a refused edit, and pass a null remap when they need no
    // mapping from old to new.
    virtual int InsertConnectionAt(int index, const Connection& connection, uint8_t* remap);
    virtual int AddConnection(int source, int sourceOutput, int subIndex, int destination, int destinationInput,
                              int16_t amount, int16_t amount2, int mode);
    // Reports no result, and CorrinVProgram::ReplaceConnection follows it with RebuildModuleOrder,
    // since a new key can name other modules than the old one.
    virtual void SetConnectionAt(int index, const Connection& connection);
    virtual int RerouteConnection(int oldSource, int oldSourceOutput, int newSource, int newSourceOutput, int subIndex,
                                  int destination, int destinationInput, int16_t amount, int16_t amount2, int mode);
    virtual int RemoveConnectionAt(int index, uint8_t* remap);
    virtual int RemoveConnection(int source, int sourceOutput, int subIndex, int destination, int destinationInput);
    virtual int SetConnectionAmount(int index, int16_t amount);
    virtual int SetConnectionAmount2(int index, int16_t amount2);
    virtual int UpdateConnection(int source, int sourceOutput, int subIndex, int destination, int destinationInput,
                                 int16_t amount, int16_t amount2, int mode);

    void RebuildModuleOrder(uint8_t* remap);
    void RebuildInputIndex();
    // Swaps the pointer alone: the count and the derived tables stay as they were. The storage
    // must live as long as the manager reads it.
    void SetStorage(Connection* storage) { mList = storage; }
    // Makes count records of storage the whole list; the order is rebuilt by the caller.
    void InstallList(Connection* storage, int count)
    {
        mList = storage;
        // Clamps to 0..kMaxConnections: -3 gives 0, and kMaxConnections + 5 gives kMaxConnections.
        // Storage needs room for the clamped count.
        mCount = count < 0 ? 0 : (count > kMaxConnections ? kMaxConnections : count);
    }
    void DumpConnections() const;

    Connection* Storage() const { return mList; }
    int Count() const { return mCount; }
    const Connection* ConnectionAt(int index) const;

    int ModuleCount() const { return mModuleCount; }
    int VoiceModuleCount() const { return mVoiceModuleCount; }
    int ProgramModuleCount() const { return mProgramModuleCount; }
    int TopModuleCount() const { return mTopModuleCount; }
    int KeyTriggerCount() const { return mKeyTriggerCount; }
    int KeyFollowCount() const { return mKeyFollowCount; }
    int EnvelopeCount() const { return mEnvelopeCount; }
    int AmplifierCount() const { return mAmplifierCount; }
    int VoiceConnectionCount() const { return mVoiceConnectionCount; }
    int VoiceOrProgramConnectionCount() const { return mVoiceOrProgramConnectionCount; }
    // The position is not range-checked; callers loop below ModuleCount() or below the end of one
    // level.
    int ModuleAt(int position) const { return mOrder[position]; }
    int PoolAt(int position) const { return mOrderPool[position]; }
    // An out-of-range instance reads as kNoToken, so a caller may pass an unchecked number here.
    // The two getters below index their tables directly.
    uint8_t Token(int instance) const { return IsValidInstance(instance) ? mTokens[instance] : kNoToken; }
    uint8_t FirstInputSlot(int instance) const { return mFirstInputSlot[instance]; }
    uint8_t FirstConnection(int instance) const { return mFirstConnection[instance]; }
    const int* PortCounts() const { return mPortCounts; }

private:
    Connection* mList = nullptr;
    int mCount = 0;
    int mPending = 0;
    uint8_t mOrder[kInstanceCount] = {};
    uint8_t mOrderPool[kInstanceCount] = {};
    uint8_t mTokens[kInstanceCount];
    int mModuleCount = 0;
    int mVoiceModuleCount = 0;
    int mProgramModuleCount = 0;
    int mTopModuleCount = 0;
    int mKeyTriggerCount = 0;
    int mKeyFollowCount = 0;
    int mEnvelopeCount = 0;
    int mAmplifierCount = 0;
    int mVoiceConnectionCount = 0;
    int mVoiceOrProgramConnectionCount = 0;
    uint8_t mFirstInputSlot[kInstanceCount];
    uint8_t mFirstConnection[kInstanceCount];
    int mPortCounts[kInputPortCount] = {};
};

// The kernel-side list: the same operations, used to place and feed module objects.
class ModuleManager : public ConnectionManager
{
public:
    ~ModuleManager() override;
};

// Heap sort by SortKey with the exact tie order of the built-in patches.
void SortConnections(Connection* list, int count);

} // namespace corrinv
