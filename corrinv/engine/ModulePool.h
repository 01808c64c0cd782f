/*
 * Hands out fixed-size slots in constant time without touching the heap after construction. The
 * slots form a singly linked free list through indices packed into each slot's link word, with
 * mHead naming the next slot to give out. Allocate pops the head, and Free checks the pointer and
 * pushes its slot back. Head and links are plain integers, so calls on one pool must not overlap
 * between threads.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace corrinv
{

// Type-erased face of the pools, so that pools of different slot types can sit in one array and be
// chosen by number.
class ModulePoolBase
{
public:
    virtual ~ModulePoolBase() = default;
    virtual void Free(void* object) = 0;
    virtual void* Allocate() = 0;
    virtual void DumpFreeList() = 0;
    virtual int FreeCount() const = 0;
};

// N objects of T allocated once and zeroed, so every page is touched before the audio
// thread uses it; a free list hands them out, last freed first.
template <class T, int N>
class ModulePool : public ModulePoolBase
{
    // Stricter than 15 bits need; it also keeps 0x7FFF, the end-of-list mark, from being a real
    // index.
    static_assert(N > 0 && N < 16384, "slot index must fit 15 bits");

public:
    ModulePool() : mSlots(new Slot[N]())
    {
        for (int k = 0; k < N; ++k)
            mSlots[k].link = MakeLink(k + 1 < N ? k + 1 : -1, k, kFree);
        mHead = 0;
    }

    // Returns null when no slot is free. A reused slot keeps the bytes its last user left, since
    // zeroing happens only at construction; the caller must initialise it.
    void* Allocate() override
    {
        if (mHead < 0)
            return nullptr;
        Slot& slot = mSlots[mHead];
        mHead = Next(slot.link);
        slot.link = MakeLink(Next(slot.link), Own(slot.link), kInUse);
        return &slot.object;
    }

    // Ignores null, pointers that are not the start of a slot, and slots already free. Pushing a
    // free slot again would link the list into a loop.
    void Free(void* object) override
    {
        const int k = SlotOf(object);
        if (k < 0 || State(mSlots[k].link) != kInUse)
            return;
        mSlots[k].link = MakeLink(mHead, k, kFree);
        mHead = k;
    }

    void DumpFreeList() override
    {
        int steps = 0;
        int index = mHead;
        // The step limit ends the walk even if the links form a loop.
        while (index >= 0 && steps <= kCorruptSteps)
        {
            index = Next(mSlots[index].link);
            ++steps;
        }
        if (steps > kCorruptSteps)
        {
            std::printf("ARGGGGGGGGGHHHHH - FULL POOL \n");
            return;
        }
        std::printf("[Free %d] - ", mHead);
        index = mHead;
        for (int printed = 0; index >= 0 && printed < 10; ++printed)
        {
            std::printf("%d, ", index);
            index = Next(mSlots[index].link);
        }
        std::printf("%d - size %d\n", -1, steps);
    }

    int FreeCount() const override
    {
        int count = 0;
        // Stops at N + 1, so a result above N means that the links loop.
        for (int index = mHead; index >= 0 && count <= N; index = Next(mSlots[index].link))
            ++count;
        return count;
    }

private:
    static constexpr uint32_t kFree = 1;
    static constexpr uint32_t kInUse = 0;
    static constexpr int kCorruptSteps = 10000;

    struct Slot
    {
        T object;
        uint32_t link;
    };

    // Bits 0..14 hold next, 15..29 the slot's own index and 30 up the state. A next of -1 is
    // masked to 0x7FFF, which Next turns back into -1. Example: next 3, own 2, free gives
    // 0x40010003.
    static uint32_t MakeLink(int next, int own, uint32_t state)
    {
        return (static_cast<uint32_t>(next) & 0x7FFF) | ((static_cast<uint32_t>(own) & 0x7FFF) << 15) | (state << 30);
    }
    static int Next(uint32_t link)
    {
        const int next = static_cast<int>(link & 0x7FFF);
        return next == 0x7FFF ? -1 : next;
    }
    static int Own(uint32_t link) { return static_cast<int>((link >> 15) & 0x7FFF); }
    static uint32_t State(uint32_t link) { return link >> 30; }

    // Works because object is the first member of Slot, so a valid offset is a whole multiple of
    // sizeof(Slot).
    int SlotOf(const void* object) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        const auto first = reinterpret_cast<std::uintptr_t>(&mSlots[0].object);
        if (object == nullptr || address < first)
            return -1;
        const std::uintptr_t offset = address - first;
        if (offset % sizeof(Slot) != 0 || offset / sizeof(Slot) >= static_cast<std::uintptr_t>(N))
            return -1;
        return static_cast<int>(offset / sizeof(Slot));
    }

    int32_t mHead = -1;
    std::unique_ptr<Slot[]> mSlots;
};

} // namespace corrinv
