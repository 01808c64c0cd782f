// The converter window on its shipped description over a whole old tree,
// with the real driver and the real sound engine: scan, untick one
// instrument, convert, read the results back and scan again, all through
// clicks on the window as a user makes them.
#include "WindowTestSupport.h"

#include "Conversion/IConverter.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "GUI/PCComponent.h"
#include "GUI/PCWindow.h"
#include "GUI/TreeView.h"
#include "GUI/TreeViewItem.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "OldTree.h"
#include "Preset/PresetFiles.h"
#include "TreeFiles.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace Quindel::WindowTest
{
namespace
{
namespace bfs = boost::filesystem;
using Fixtures::InstrumentCounts;
using JuceQuindelLib::DeclarativeUI::SmartComponent;

constexpr int kJobTimeoutMs = 120000;
constexpr const char* kSelectedSuffix = " presets selected for conversion";

// What the fixture's tree gives one instrument, with its row name.
struct Instrument
{
    std::string mRowName;
    InstrumentCounts mCounts;
};

class ConverterWindowEndToEndTest : public WindowFixture, public ::testing::Test
{
protected:
    ConverterWindowEndToEndTest()
    {
        const std::vector<InstrumentCounts> expected =
            Fixtures::WriteOldTree(MakerFolder(), Destination(), REAL_ENGINE, Fixtures::CorrinChunks::EngineMade);
        juce::LookAndFeel::setDefaultLookAndFeel(CSingleton<JuceQuindelLib::ALookAndFeel>::GetInstance());
        mWindow = std::make_unique<PCWindow>();
        mWindowBuilt = mWindow->Init();
        if (!mWindowBuilt)
            return;
        mPanel = dynamic_cast<PCComponent*>(&Child("pccomponent"));
        mTree = dynamic_cast<TreeView*>(&Child("treeview"));
        // Each instrument of the fixture under the row name the panel gives it.
        mPanel->GetConverters().ForEachConverter(
            [&](const auto&... converters)
            {
                const auto one = [&](const IConverter& converter)
                {
                    for (const InstrumentCounts& counts : expected)
                        if (counts.mNewProduct == converter.GetNewProductName() && counts.mFound > 0)
                            mInstruments[converter.GetOldProductName()] = {converter.GetOldProductName(), counts};
                };
                (one(converters), ...);
            });
    }

    bfs::path Destination() const { return bfs::path(MakerFolder()) / "Presets"; }

    SmartComponent& Child(const std::string& name)
    {
        SmartComponent* child = mWindow->GetBuilder()->GetComponent(name);
        if (child == nullptr)
            throw std::runtime_error("no child " + name);
        return *child;
    }
    std::string Info() { return Child("infobox").GetText(); }

    void Click(const std::string& name)
    {
        // The peer takes clicks once the window is mapped.
        PumpUntil([this] { return mWindow->isShowing(); }, 5000);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        SmartComponent& button = Child(name);
        ClickAt(button, button.getLocalBounds().getCentre());
    }

    // Clicks "scan" or "convert" and runs the loop until the job's result is shown.
    void RunJob(const std::string& button)
    {
        Click(button);
        ASSERT_FALSE(Child("scan").isEnabled());
        ASSERT_TRUE(PumpUntil([this] { return Child("scan").isEnabled(); }, kJobTimeoutMs)) << Info();
    }

    std::vector<TreeViewItem*> InstrumentRows() const
    {
        std::vector<TreeViewItem*> rows;
        if (TreeViewItem* root = mTree->GetRootItem())
            for (int i = 0; i < root->getNumSubItems(); ++i)
                rows.push_back(dynamic_cast<TreeViewItem*>(root->getSubItem(i)));
        return rows;
    }

    // Every preset row below an instrument row.
    static std::vector<TreeViewItem*> PresetRows(TreeViewItem& instrument)
    {
        std::vector<TreeViewItem*> rows;
        for (int bank = 0; bank < instrument.getNumSubItems(); ++bank)
            for (int preset = 0; preset < instrument.getSubItem(bank)->getNumSubItems(); ++preset)
                rows.push_back(dynamic_cast<TreeViewItem*>(instrument.getSubItem(bank)->getSubItem(preset)));
        return rows;
    }

    int Total(int InstrumentCounts::*field, const std::string& except = {}) const
    {
        int total = 0;
        for (const auto& [name, instrument] : mInstruments)
            if (name != except)
                total += instrument.mCounts.*field;
        return total;
    }

    std::unique_ptr<PCWindow> mWindow;
    bool mWindowBuilt = false;
    PCComponent* mPanel = nullptr;
    TreeView* mTree = nullptr;
    std::map<std::string, Instrument> mInstruments;
};

// The row painted alone: holds it a pixel near the colour?
bool RowShowsColour(TreeViewItem& row, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 300, TreeViewItem::kHeight, true);
    {
        juce::Graphics g(image);
        row.paintItem(g, image.getWidth(), image.getHeight());
    }
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = TreeViewItem::kTextLeft; x < image.getWidth(); ++x)
        {
            const juce::Colour pixel = image.getPixelAt(x, y);
            if (pixel.getAlpha() > 200 && std::abs(pixel.getRed() - colour.getRed()) < 24 &&
                std::abs(pixel.getGreen() - colour.getGreen()) < 24 &&
                std::abs(pixel.getBlue() - colour.getBlue()) < 24)
                return true;
        }
    return false;
}

TEST_F(ConverterWindowEndToEndTest, ScanUntickConvertAndScanAgain)
{
    ASSERT_TRUE(mWindowBuilt);
    ASSERT_NE(mPanel, nullptr);
    ASSERT_NE(mTree, nullptr);
    ASSERT_GE(mInstruments.size(), 3u);
    EXPECT_EQ(Info(), "Click on scan to discover presets available for conversion");

    // Scan: the tree fills with one row per instrument, in byte order, and
    // every found preset is selected.
    RunJob("scan");
    std::vector<std::string> rowNames;
    for (TreeViewItem* row : InstrumentRows())
        rowNames.push_back(row->GetName());
    std::vector<std::string> expectedNames;
    for (const auto& [name, instrument] : mInstruments)
        expectedNames.push_back(name);
    EXPECT_EQ(rowNames, expectedNames);
    const int found = Total(&InstrumentCounts::mFound);
    EXPECT_EQ(Info(), std::to_string(found) + kSelectedSuffix);
    EXPECT_TRUE(Child("convert").isEnabled());

    // A click on one instrument's check-box square unticks all its presets.
    ASSERT_FALSE(InstrumentRows().empty());
    TreeViewItem& skipped = *InstrumentRows().front();
    const std::string skippedName = skipped.GetName();
    const InstrumentCounts skippedCounts = mInstruments[skippedName].mCounts;
    const juce::Rectangle<int> rowArea = skipped.getItemPosition(true);
    ClickAt(mTree->GetInnerTree(),
            rowArea.getPosition() + juce::Point<int>(TreeViewItem::kCheckBoxLeft + 5, TreeViewItem::kHeight / 2));
    EXPECT_FALSE(skipped.IsChecked());
    const int selected = found - skippedCounts.mFound;
    EXPECT_EQ(Info(), std::to_string(selected) + kSelectedSuffix);

    RunJob("convert");
    const int converted = Total(&InstrumentCounts::mConverted, skippedName);
    const int modified = Total(&InstrumentCounts::mModified, skippedName);
    const int failed = Total(&InstrumentCounts::mFailed, skippedName);
    ASSERT_GT(modified, 0);
    ASSERT_GT(failed, 0);
    const std::string ofSelected = " / " + std::to_string(selected);
    EXPECT_EQ(Info(), std::to_string(converted) + ofSelected + " presets successfully converted");
    EXPECT_TRUE(Child("warningbox").isVisible());
    EXPECT_EQ(Child("warningbox").GetText(), std::to_string(modified) + ofSelected + " presets modified or renamed");
    EXPECT_TRUE(Child("errorbox").isVisible());
    EXPECT_EQ(Child("errorbox").GetText(), "Failed to convert " + std::to_string(failed) + ofSelected + " presets");

    // The rows show the results in the style's colours.
    bool successShown = false;
    bool errorShown = false;
    for (TreeViewItem* instrument : InstrumentRows())
        for (TreeViewItem* preset : PresetRows(*instrument))
        {
            if (preset->GetRecord()->mStatus == 1 && !successShown)
                successShown = RowShowsColour(*preset, juce::Colour(0xFF008000));
            if (preset->GetRecord()->mStatus == 3 && !errorShown)
                errorShown = RowShowsColour(*preset, juce::Colour(0xFFD00000));
        }
    EXPECT_TRUE(successShown);
    EXPECT_TRUE(errorShown);

    // The unticked instrument wrote nothing; every other written preset
    // reads back, one per success.
    std::map<std::string, int> written;
    for (const auto& [path, bytes] : Fixtures::SnapshotTree(Destination()))
    {
        if (path.back() == '/')
            continue;
        JuceQuindelLib::PresetData data;
        EXPECT_TRUE(JuceQuindelLib::LoadPresetFromFile((Destination() / path).string(), data, false)) << path;
        ++written[path.substr(0, path.find('/'))];
    }
    for (const auto& [name, instrument] : mInstruments)
        EXPECT_EQ(written[instrument.mCounts.mNewProduct],
                  name == skippedName ? 0 : instrument.mCounts.mConverted + instrument.mCounts.mModified)
            << name;

    // Scanning again offers the converted presets unticked.
    RunJob("scan");
    EXPECT_EQ(Info(), std::to_string(failed + skippedCounts.mFound) + kSelectedSuffix);
    EXPECT_FALSE(Child("warningbox").isVisible());
    EXPECT_FALSE(Child("errorbox").isVisible());
    int unticked = 0;
    for (TreeViewItem* instrument : InstrumentRows())
        for (TreeViewItem* preset : PresetRows(*instrument))
            unticked += preset->IsChecked() ? 0 : 1;
    EXPECT_EQ(unticked, converted + modified);
}
// Closing the window while a conversion runs waits for the running
// converter; the history is written before the program goes on.
TEST_F(ConverterWindowEndToEndTest, ClosingDuringAConversionKeepsTheHistory)
{
    ASSERT_TRUE(mWindowBuilt);
    RunJob("scan");
    const std::string history = ResourcesFolder() + "/converted.csv";
    ASSERT_FALSE(bfs::exists(history));
    Click("convert");
    // Close once a preset is written, so that there is history to keep.
    const Converters& converters = mPanel->GetConverters();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (converters.GetConvertedCount() + converters.GetModifiedCount() == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(converters.GetConvertedCount() + converters.GetModifiedCount(), 0);
    mWindow->closeButtonPressed();
    mWindow.reset();
    ASSERT_TRUE(bfs::exists(history));
    EXPECT_GT(bfs::file_size(history), 0u);
}
} // namespace
} // namespace Quindel::WindowTest
