// The flush task and the channel rings it drains.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::LogTest
{
namespace
{
// Searching again from at + 1 rather than past the match means overlapping occurrences would be
// counted too.
std::size_t Count(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Writes into a ring the way a channel writer would.
class RingWriter : public CLogBuffers
{
public:
    // Stores the bytes from readPos on, going back to 0 at kChannelSize, and leaves the write
    // position just after the last one. Keep the text shorter than kChannelSize: a full ring would
    // end with equal positions, like an empty one.
    void Put(int channel, std::int32_t readPos, const std::string& bytes, bool active)
    {
        Channel& ring = mChannels[channel];
        ring.mReadPos = readPos;
        std::int32_t write = readPos;
        for (char byte : bytes)
        {
            mBuffer[channel * kChannelSize + write] = byte;
            write = (write + 1) % kChannelSize;
        }
        ring.mWritePos = write;
        ring.mActive = active;
    }
};

// The rings are filled in the order 3, 0, 7 but come out by channel number. The second Flush adds
// nothing because the first consumed the bytes.
TEST(LogBuffers, FlushWritesPendingBytesOfActiveRingsOnce)
{
    CoutCapture cout;
    RingWriter rings;
    rings.Put(3, 9995, "wrapped around", true);
    rings.Put(0, 10, "first ", true);
    rings.Put(7, 0, "inactive", false);
    rings.Flush();
    rings.Flush();
    EXPECT_EQ(cout.Text(), "first wrapped around");
}

// Creating the logger starts the task and the first StartThread starts it again, which makes two
// starts; the first StopThread and Kill make two stops. The last line is 29 characters long with
// its line break.
TEST(LogBuffers, StopThreadTwiceStopsOnceAndStartWorksAgain)
{
    CoutCapture cout;
    Logger().StopThread();
    Logger().StopThread();
    Logger().StartThread();
    Logger().StartThread();
    CSingleton<CLog>::Kill();
    const std::string text = cout.Text();
    EXPECT_EQ(Count(text, "LOG - START THREAD "), 2u);
    EXPECT_EQ(Count(text, "LOG - STOP THREAD asked "), 2u);
    EXPECT_EQ(Count(text, "LOG FLUSH DONE "), 2u);
    EXPECT_EQ(text.substr(text.size() - 29), "#### Log engine destruction.\n");
}
} // namespace
} // namespace Quindel::LogTest
