/*
 * Stores held notes without allocating, addressing entries by index instead of pointer. Order
 * depends on which insert is used, so a list that needs key order must be filled through
 * InsertSorted alone.
 */
#pragma once

#include <cstdint>

namespace corrinv
{

// Up to 32 notes linked both ways, in insertion or key order, with a free list.
class NoteList
{
public:
    static constexpr int kCapacity = 32;
    static constexpr int kNone = -1;

    NoteList();
    void Clear();
    bool Append(int key, int velocity);
    bool InsertSorted(int key, int velocity);
    void Remove(int key);
    bool Contains(int key) const { return Find(key) != kNone; }
    int Count() const { return mCount; }
    bool Empty() const { return mCount == 0; }
    bool Full() const { return mCount == kCapacity; }
    // In a key-ordered list this is the lowest key and LastKey the highest. An empty list gives
    // kNone for keys and 0 for velocities.
    int FirstKey() const { return mFirst == kNone ? kNone : mEntries[mFirst].key; }
    int LastKey() const { return mLast == kNone ? kNone : mEntries[mLast].key; }
    int FirstVelocity() const { return mFirst == kNone ? 0 : mEntries[mFirst].velocity; }
    int LastVelocity() const { return mLast == kNone ? 0 : mEntries[mLast].velocity; }

private:
    // Indices up to 31 and kNone fit int8_t. While an entry is free, only next has meaning.
    struct Entry
    {
        uint8_t key = 0;
        uint8_t velocity = 0;
        int8_t previous = kNone;
        int8_t next = kNone;
    };

    int Find(int key) const;
    int Take(int key, int velocity);
    void LinkAfter(int entry, int after);

    Entry mEntries[kCapacity];
    int mFree = kNone;
    int mFirst = kNone;
    int mLast = kNone;
    int mCount = 0;
};

} // namespace corrinv
