/*
 * Keeps notes in a fixed array whose entries belong either to the doubly linked note list or to
 * the singly linked free list. Adding a note takes an entry from the free list and links it in;
 * removing one reverses this.
 */
#include "engine/NoteList.h"

namespace corrinv
{

NoteList::NoteList()
{
    Clear();
}

void NoteList::Clear()
{
    // Only the free links need setting; old keys stay but are unreachable.
    for (int i = 0; i < kCapacity; ++i)
        mEntries[i].next = static_cast<int8_t>(i + 1 < kCapacity ? i + 1 : kNone);
    mFree = 0;
    mFirst = mLast = kNone;
    mCount = 0;
}

// The entry returned is in neither list until LinkAfter sets its links.
int NoteList::Take(int key, int velocity)
{
    if (mFree == kNone)
        return kNone;
    const int entry = mFree;
    mFree = mEntries[entry].next;
    mEntries[entry].key = static_cast<uint8_t>(key);
    mEntries[entry].velocity = static_cast<uint8_t>(velocity);
    ++mCount;
    return entry;
}

// Inserts behind after, or at the front when after is kNone. The old successor is read before
// after's next is overwritten.
void NoteList::LinkAfter(int entry, int after)
{
    Entry& e = mEntries[entry];
    e.previous = static_cast<int8_t>(after);
    e.next = static_cast<int8_t>(after == kNone ? mFirst : mEntries[after].next);
    if (e.next == kNone)
        mLast = entry;
    else
        mEntries[e.next].previous = static_cast<int8_t>(entry);
    if (after == kNone)
        mFirst = entry;
    else
        mEntries[after].next = static_cast<int8_t>(entry);
}

bool NoteList::Append(int key, int velocity)
{
    const int entry = Take(key, velocity);
    if (entry == kNone)
        return false;
    LinkAfter(entry, mLast);
    return true;
}

// Needs a list already in key order. Equal keys go behind existing ones: 64 into 60, 64, 67 lands
// before 67.
bool NoteList::InsertSorted(int key, int velocity)
{
    int after = mLast;
    while (after != kNone && mEntries[after].key > key)
        after = mEntries[after].previous;
    const int entry = Take(key, velocity);
    if (entry == kNone)
        return false;
    LinkAfter(entry, after);
    return true;
}

void NoteList::Remove(int key)
{
    // Searching from the end removes the latest of several equal keys.
    int entry = mLast;
    while (entry != kNone && mEntries[entry].key != key)
        entry = mEntries[entry].previous;
    if (entry == kNone)
        return;
    const Entry& e = mEntries[entry];
    if (e.previous == kNone)
        mFirst = e.next;
    else
        mEntries[e.previous].next = e.next;
    if (e.next == kNone)
        mLast = e.previous;
    else
        mEntries[e.next].previous = e.previous;
    // Must follow the unlinking, which still reads this next through e.
    mEntries[entry].next = static_cast<int8_t>(mFree);
    mFree = entry;
    --mCount;
}

int NoteList::Find(int key) const
{
    for (int entry = mFirst; entry != kNone; entry = mEntries[entry].next)
        if (mEntries[entry].key == key)
            return entry;
    return kNone;
}

} // namespace corrinv
