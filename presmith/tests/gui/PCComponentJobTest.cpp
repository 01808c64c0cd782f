// The panel while a conversion runs: clicks change nothing, and destroying
// the panel waits for the running converter and still writes the history.
#include "PanelHarness.h"

#include "OldTree.h"
#include "TestSupport/LogCapture.h"
#include "TreeFiles.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Quindel::PanelTest
{
namespace
{
// The stand-in engine appends a line per call it receives to the file named
// by CORRIN_FAKE_ENGINE_LOG. Pointed at a named pipe, its first call waits
// until the pipe has a reader: a conversion is held inside the Corrin
// converter until Release.
class HeldEngine
{
public:
    explicit HeldEngine(const fs::path& pipe) : mPipe(pipe)
    {
        if (::mkfifo(pipe.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        mVariable = std::make_unique<Testing::ScopedEnvironment>("CORRIN_FAKE_ENGINE_LOG", pipe.string());
    }

    ~HeldEngine()
    {
        Release();
        mStop = true;
        mDrain.join();
        ::close(mReader);
    }

    // Opens the pipe and empties it on a thread of its own from then on.
    void Release()
    {
        if (mReader >= 0)
            return;
        mReader = ::open(mPipe.c_str(), O_RDONLY | O_NONBLOCK);
        mDrain = std::thread(
            [this]
            {
                char buffer[4096];
                while (!mStop)
                    if (::read(mReader, buffer, sizeof buffer) <= 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
    }

private:
    fs::path mPipe;
    std::unique_ptr<Testing::ScopedEnvironment> mVariable;
    int mReader = -1;
    std::atomic<bool> mStop{false};
    std::thread mDrain;
};

int Handled(const Converters& converters)
{
    return converters.GetConvertedCount() + converters.GetModifiedCount() + converters.GetFailedCount();
}

int Handled(const Fixtures::InstrumentCounts& counts)
{
    return counts.mConverted + counts.mModified + counts.mFailed;
}

std::size_t FileCount(const fs::path& folder)
{
    std::size_t count = 0;
    for (const auto& [path, bytes] : Fixtures::SnapshotTree(folder))
        count += path.back() != '/' ? 1 : 0;
    return count;
}

class PCComponentJobTest : public ::testing::Test
{
protected:
    PCComponentJobTest()
    {
        mPanel = MakePanel();
        Scan(*mPanel);
    }

    const Fixtures::InstrumentCounts& Expected(const std::string& product) const
    {
        for (const Fixtures::InstrumentCounts& counts : mExpected)
            if (counts.mNewProduct == product)
                return counts;
        throw std::runtime_error("no instrument " + product);
    }

    // Starts a conversion and waits until it is held at the Corrin
    // converter, the two before it done.
    void StartHeldConversion()
    {
        mHeld = std::make_unique<HeldEngine>(mFolders.mRoot / "engine.pipe");
        Click(*mPanel, ButtonChild(*mPanel, PCComponent::kConvertName));
        const int before = Handled(Expected("Varn V2")) + Handled(Expected("Feldi V2"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (Handled(mPanel->GetConverters()) < before && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(Handled(mPanel->GetConverters()), before);
        ASSERT_FALSE(mPanel->GetConverters().IsFinished());
    }

    PanelFolders mFolders;
    std::vector<Fixtures::InstrumentCounts> mExpected =
        Fixtures::WriteOldTree(mFolders.mMaker, mFolders.mDestination, FAKE_ENGINE);
    std::unique_ptr<PCComponent> mPanel;
    std::unique_ptr<HeldEngine> mHeld;
};

TEST_F(PCComponentJobTest, ClicksDuringAConversionChangeNoRecord)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldConversion());
    TreeViewItem* const root = Tree(*mPanel).GetRootItem();
    TreeViewItem& instrument = SubRow(*root, "Pellow V2");
    TreeViewItem& bank = *dynamic_cast<TreeViewItem*>(instrument.getSubItem(0));
    TreeViewItem& preset = *dynamic_cast<TreeViewItem*>(bank.getSubItem(0));
    const std::string info = Text(*mPanel, PCComponent::kInfoBoxName);

    Testing::LogCapture log;
    for (TreeViewItem* row : {&preset, &bank, &instrument})
    {
        ClickRow(*row);
        EXPECT_TRUE(row->IsChecked()) << row->GetName();
        EXPECT_TRUE(row->GetRecord()->mSelected) << row->GetName();
    }
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), info);
    // Clicks queued before the buttons were disabled: no second job, the
    // tree and its records stay.
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kScanName));
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kConvertName));
    EXPECT_EQ(log.Matching({"| gui ", "Ignored a click on "}).size(), 2u);
    EXPECT_EQ(Tree(*mPanel).GetRootItem(), root);
    EXPECT_EQ(&SubRow(*root, "Pellow V2"), &instrument);

    mHeld->Release();
    RunJobToEnd(*mPanel);
    int converted = 0;
    for (const Fixtures::InstrumentCounts& counts : mExpected)
        converted += counts.mConverted;
    EXPECT_EQ(mPanel->GetConverters().GetConvertedCount(), converted);
    EXPECT_TRUE(ButtonChild(*mPanel, PCComponent::kScanName).isEnabled());
}

// Every row below row opened, as a user opening the tree at once would.
int OpenEveryRow(juce::TreeViewItem& row)
{
    row.setOpen(true);
    int rows = 1;
    for (int index = 0; index < row.getNumSubItems(); ++index)
        rows += OpenEveryRow(*row.getSubItem(index));
    return rows;
}

TEST_F(PCComponentJobTest, AJobIsUnfinishedFromItsClickOnNotOnlyOnceItsThreadRuns)
{
    // The last scan's end must not stand for this conversion's, whether or not
    // its thread has begun: the conversion is held, so it cannot have ended.
    mHeld = std::make_unique<HeldEngine>(mFolders.mRoot / "engine.pipe");
    ASSERT_TRUE(mPanel->GetConverters().IsFinished());
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kConvertName));
    ASSERT_FALSE(mPanel->GetConverters().IsFinished());
    mPanel->timerCallback();
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName).rfind("Converting: ", 0), 0u);
    EXPECT_TRUE(mPanel->isTimerRunning());
    mHeld->Release();
    RunJobToEnd(*mPanel);
    EXPECT_TRUE(ButtonChild(*mPanel, PCComponent::kConvertName).isEnabled());
}

TEST_F(PCComponentJobTest, EveryRowOpensRightAfterEachOfManyScans)
{
    const std::vector<TreeViewItem*> presets = PresetRows(*Tree(*mPanel).GetRootItem());
    ASSERT_FALSE(presets.empty());
    const int rows = OpenEveryRow(*Tree(*mPanel).GetRootItem());
    for (int run = 0; run < 40; ++run)
    {
        // The two ticks that follow the scan's end, with no time between them.
        Click(*mPanel, ButtonChild(*mPanel, PCComponent::kScanName));
        WaitUntilFinished(*mPanel);
        mPanel->timerCallback();
        mPanel->timerCallback();
        TreeViewItem* const root = Tree(*mPanel).GetRootItem();
        ASSERT_NE(root, nullptr) << "run " << run;
        ASSERT_FALSE(mPanel->isTimerRunning()) << "run " << run;
        EXPECT_EQ(PresetRows(*root).size(), presets.size()) << "run " << run;
        ASSERT_EQ(OpenEveryRow(*root), rows) << "run " << run;
    }
}

TEST_F(PCComponentJobTest, DestroyingThePanelWaitsForTheRunningConverterAndWritesTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldConversion());
    const fs::path history = mFolders.mResources / "converted.csv";
    fs::remove(history);
    // The destructor sets the stop flag at once, then waits for the held job;
    // the job is let go only once the flag is set.
    const Converters& converters = mPanel->GetConverters();
    std::thread release(
        [this, &converters]
        {
            while (!converters.IsStopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mHeld->Release();
        });
    mPanel.reset();
    release.join();

    // The converter that was running finished; the ones after it never ran.
    const std::vector<std::string> ran = {"Varn V2", "Feldi V2", "Corrix V3"};
    std::size_t written = 0;
    for (const Fixtures::InstrumentCounts& counts : mExpected)
    {
        const bool expected = std::find(ran.begin(), ran.end(), counts.mNewProduct) != ran.end();
        const std::size_t files = FileCount(mFolders.mDestination / counts.mNewProduct);
        EXPECT_EQ(files, expected ? static_cast<std::size_t>(counts.mConverted + counts.mModified) : 0u)
            << counts.mNewProduct;
        written += files;
    }
    ASSERT_TRUE(fs::exists(history));
    const std::string lines = Fixtures::ReadBytes(history);
    EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')), written);
    EXPECT_FALSE(fs::exists(mFolders.mResources / "converted-temp.csv"));
}
} // namespace
} // namespace Quindel::PanelTest
