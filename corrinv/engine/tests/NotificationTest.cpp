/*
 * Checks the ring that carries notification records from a kernel to its listeners, first by
 * itself and then inside a kernel. A record is reserved, filled and published, and only then does
 * a drain hand it on and advance the read offset. The kernel tests follow the same path: records
 * are published directly or at the end of a rendered block, dispatched, and kept by a
 * RecordingListener for the checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestKernel.h"
#include "engine/NotificationRing.h"

namespace corrinv
{
namespace
{

// Draining consumes the records, so the tests also call this just to empty the ring and bring the
// read offset up to the published end.
std::vector<int> DrainSizes(NotificationRing& ring)
{
    std::vector<int> sizes;
    ring.Drain([&](const uint8_t*, int size) { sizes.push_back(size); });
    return sizes;
}

TEST(NotificationRing, RecordsBecomeVisibleOnlyWhenPublished)
{
    NotificationRing ring;
    ASSERT_NE(ring.Reserve(16), nullptr);
    // Draining too early loses nothing: the record is still delivered once it is published.
    EXPECT_TRUE(DrainSizes(ring).empty());
    ring.Publish();
    EXPECT_EQ(DrainSizes(ring), std::vector<int>{16});
    EXPECT_EQ(ring.ReadOffset(), 16);
}

TEST(NotificationRing, ExactFitAtTheEndWrapsWithAMarker)
{
    // After the first record is drained both offsets stand at 1200. Equal offsets mean an empty
    // ring, so a write may never end on the reader's offset; that is why the second 1200 bytes,
    // which would have to go to the start and end at 1200, are refused.
    NotificationRing ring;
    ASSERT_NE(ring.Reserve(1200), nullptr);
    ring.Publish();
    DrainSizes(ring);
    ASSERT_NE(ring.Reserve(48), nullptr);   // W = 1248
    EXPECT_EQ(ring.Reserve(1200), nullptr); // would need the reader's offset itself
    uint8_t* wrapped = ring.Reserve(800);   // 1248 + 800 = 2048: wraps
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(ring.WriteOffset(), 800);
    wrapped[0] = 0x42;
    ring.Publish();
    const uint8_t* first = nullptr;
    std::vector<int> sizes;
    ring.Drain(
        [&](const uint8_t* record, int size)
        {
            sizes.push_back(size);
            if (size == 800)
                first = record;
        });
    // The wrap marker is not handed to the callback, which sees just the two real records.
    EXPECT_EQ(sizes, (std::vector<int>{48, 800}));
    // The pointer is used after Drain has returned. It still shows the record's bytes because
    // nothing has been reserved in between.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[0], 0x42);
    EXPECT_EQ(ring.ReadOffset(), 800);
}

TEST(NotificationRing, FillsWithoutADispatcherAndRecoversAfterOne)
{
    NotificationRing ring;
    int reserved = 0;
    // Reserving counts against the space even before anything is published. 127 x 16 = 2032 bytes
    // fit; a further record would end at 2048 and have to wrap to the start, where the reader
    // still stands at 0.
    while (ring.Reserve(16) != nullptr)
        ++reserved;
    EXPECT_EQ(reserved, 127); // strict comparisons keep the last bytes free
    ring.Publish();
    EXPECT_EQ(DrainSizes(ring).size(), 127u);
    // Now the reader is at 2032, so this record can wrap to the start of the ring.
    EXPECT_NE(ring.Reserve(16), nullptr);
    EXPECT_EQ(ring.Reserve(0), nullptr);
    EXPECT_EQ(ring.Reserve(2048), nullptr);
}

TEST(NotificationRing, SizeRingBoundsTheRecordsPerDispatch)
{
    NotificationRing ring;
    int reserved = 0;
    // 255 records of one byte come nowhere near filling 2048 bytes, so it is the number of records
    // that stops the loop.
    while (ring.Reserve(1) != nullptr)
        ++reserved;
    EXPECT_EQ(reserved, 255);
}

struct RecordingListener : SoftwareKernelListener
{
    struct Display
    {
        int part, instance, paramIndex, unit;
        float display;
        int32_t extra;
    };
    struct Note
    {
        int part, instance, kind, size;
        std::vector<uint8_t> data;
    };
    void OnKernelNotification(int part, int instance, int kind, const void* data, int size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The bytes are copied because the record's space in the ring is used again by later
        // records.
        notes.push_back({part, instance, kind, size, std::vector<uint8_t>(bytes, bytes + size)});
    }
    void OnParameterDisplay(int part, int instance, int paramIndex, int unit, float display, int32_t extra) override
    {
        displays.push_back({part, instance, paramIndex, unit, display, extra});
    }
    std::vector<Display> displays;
    std::vector<Note> notes;
};

TEST(KernelNotifications, ParameterDisplayCarriesTheExtraValue)
{
    test::RecordingKernel kernel;
    RecordingListener listener;
    kernel.AddListener(&listener);
    // 65538 is 0x10002, so it arrives intact only if both 16-bit halves survive the message words.
    // 0 is a real value and is reported; -1 produces no display record at all.
    const struct
    {
        int32_t extra;
        bool notified;
    } cases[] = {{65538, true}, {0, true}, {-1, false}};
    for (const auto& c : cases)
    {
        const KernelMessage m = KernelMessage::MakeModuleParameter(1, 23, 4, 100, c.extra);
        EXPECT_EQ(kernel.ExecuteCommands(m.words, m.wordCount), 0);
        kernel.PublishNotifications();
        // Cleared before each dispatch, so that the count below covers this case's record alone.
        listener.displays.clear();
        kernel.DispatchNotifications();
        ASSERT_EQ(listener.displays.size(), c.notified ? 1u : 0u) << c.extra;
        if (!c.notified)
            continue;
        EXPECT_EQ(listener.displays[0].part, 1);
        EXPECT_EQ(listener.displays[0].instance, 23);
        EXPECT_EQ(listener.displays[0].paramIndex, 4);
        EXPECT_EQ(listener.displays[0].unit, 11); // the LFO's handler did not answer
        EXPECT_EQ(listener.displays[0].display, 0.0f);
        EXPECT_EQ(listener.displays[0].extra, c.extra);
    }
}

TEST(KernelNotifications, ModuleRecordsReachTheListeners)
{
    test::RecordingKernel kernel;
    RecordingListener listener;
    kernel.AddListener(&listener);
    uint8_t* payload = kernel.NewNotification(1, 1, 41, 0, 0, 4);
    ASSERT_NE(payload, nullptr);
    std::memcpy(payload, "\x07\0\0\0", 4);
    // A module that the patch lacks does not make the record vanish: it reaches the listener with
    // instance -1 and its kind unchanged. The payload is left unfilled here, as only those two
    // fields are checked.
    uint8_t* unknown = kernel.NewNotification(2, 0, 5, 0, 3, 2); // no DFlt in the patch
    ASSERT_NE(unknown, nullptr);
    kernel.RenderBlock(); // publishes at the end of the block
    kernel.DispatchNotifications();
    ASSERT_EQ(listener.notes.size(), 2u);
    EXPECT_EQ(listener.notes[0].part, 1);
    EXPECT_EQ(listener.notes[0].instance, 24);
    EXPECT_EQ(listener.notes[0].size, 4);
    EXPECT_EQ(listener.notes[0].data[0], 7);
    EXPECT_EQ(listener.notes[1].instance, -1);
    EXPECT_EQ(listener.notes[1].kind, 3);
}

TEST(KernelNotifications, UnknownRecordIsReportedAndSkipped)
{
    test::RecordingKernel kernel;
    RecordingListener listener;
    kernel.AddListener(&listener);
    uint8_t* record = kernel.AllocNotificationBytes(4);
    // 0x77 is the 119 in the printed text. The dispatcher has to step over this whole record to
    // find the next one, which the note after it proves.
    record[0] = 0x77;
    uint8_t* arpeggio = kernel.AllocNotificationBytes(4);
    // Of these four bytes the listener gets the key 60 and the status 0x90: the low four bits of
    // 0x93 are removed, and the 100 is not passed on.
    const uint8_t note[4] = {0x12, 0x93, 60, 100};
    std::memcpy(arpeggio, note, 4);
    kernel.PublishNotifications();
    testing::internal::CaptureStdout();
    kernel.DispatchNotifications();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown kernel message : 119\n");
    ASSERT_EQ(listener.notes.size(), 1u);
    EXPECT_EQ(listener.notes[0].instance, 40);
    EXPECT_EQ(listener.notes[0].data, (std::vector<uint8_t>{60, 0x90}));
}

} // namespace
} // namespace corrinv
