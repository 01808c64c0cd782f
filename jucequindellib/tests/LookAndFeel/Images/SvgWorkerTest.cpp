// SVG images are read and drawn by the SVG worker under hard limits: a
// document whose cost has no bound in librsvg is drawn within its budget or
// refused with its line, and the program draws the next image; a worker
// ended from outside mid-request refuses that image, and a fresh one serves
// the next; the worker can open no file, socket or program.
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/Images/QuindelImageManager.h"
#include "LookAndFeel/Images/SvgWorkerClient.h"
#include "platform/ModulePath.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::WriteFile;

// A 1024 x 1024 document around the body, filters and masks in defs.
std::string SvgOfSide1024(const std::string& defs, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"1024\" "
           "height=\"1024\"><defs>" +
           defs + "</defs>" + body + "</svg>";
}

const std::string kFilteredView = "<rect width=\"1024\" height=\"1024\" fill=\"#808080\" filter=\"url(#f)\"/>";

std::string SvgWorkerRepeated(const std::string& text, int count)
{
    std::string repeated;
    for (int index = 0; index < count; ++index)
        repeated += text;
    return repeated;
}

std::string SvgWorkerNumbered(const std::string& before, const std::string& after, int count)
{
    std::string repeated;
    for (int index = 0; index < count; ++index)
        repeated += before + std::to_string(index) + after;
    return repeated;
}

std::string NestedBlurredGroups(int depth)
{
    return SvgOfSide1024("<filter id=\"f\"><feGaussianBlur stdDeviation=\"40\"/></filter>",
                         SvgWorkerRepeated("<g filter=\"url(#f)\">", depth) + "<rect width=\"1024\" height=\"1024\"/>" +
                             SvgWorkerRepeated("</g>", depth));
}

std::string PathOfSegments(int count)
{
    std::string path = "M0 0";
    for (int index = 0; index < count; ++index)
        path += " L" + std::to_string(index * 37 % 1024) + " " + std::to_string(index * 101 % 1024);
    return SvgOfSide1024("", "<path d=\"" + path + "\" stroke=\"#000\" stroke-width=\"3\" fill=\"#888\"/>");
}

// The documents whose cost grows without bound inside librsvg, cairo and
// gdk-pixbuf, each made from what drives that cost.
struct HostileSvg
{
    const char* mName;
    std::string mBytes;
};

std::vector<HostileSvg> HostileSvgs()
{
    return {
        {"convolve-order-21.svg", SvgOfSide1024("<filter id=\"f\"><feConvolveMatrix order=\"21\" kernelMatrix=\"" +
                                                    SvgWorkerRepeated("1 ", 441) + "\"/></filter>",
                                                kFilteredView)},
        {"turbulence-octaves.svg",
         SvgOfSide1024("<filter id=\"f\"><feTurbulence baseFrequency=\"0.01\" numOctaves=\"2000\"/></filter>",
                       kFilteredView)},
        {"morphology-radius.svg",
         SvgOfSide1024("<filter id=\"f\"><feMorphology operator=\"dilate\" radius=\"300\"/></filter>", kFilteredView)},
        {"kernel-unit-length.svg",
         SvgOfSide1024("<filter id=\"f\"><feDiffuseLighting kernelUnitLength=\"0.05\"><feDistantLight/>"
                       "</feDiffuseLighting></filter>",
                       kFilteredView)},
        {"blurs-4000.svg",
         SvgOfSide1024("<filter id=\"f\">" + SvgWorkerRepeated("<feGaussianBlur stdDeviation=\"20\"/>", 4000) +
                           "</filter>",
                       kFilteredView)},
        {"filter-functions-5000.svg", SvgOfSide1024("", "<rect width=\"1024\" height=\"1024\" filter=\"" +
                                                            SvgWorkerRepeated("blur(20px) ", 5000) + "\"/>")},
        {"nested-blurs-20.svg", NestedBlurredGroups(20)},
        {"uses-of-filtered-rects.svg",
         SvgOfSide1024("<filter id=\"f\"><feGaussianBlur stdDeviation=\"30\"/></filter><g id=\"g\">" +
                           SvgWorkerRepeated(kFilteredView, 10) + "</g>",
                       SvgWorkerRepeated("<use xlink:href=\"#g\"/>", 10))},
        {"masked-rects-1000.svg",
         SvgOfSide1024("<mask id=\"m\"><rect width=\"1024\" height=\"1024\" fill=\"#fff\"/></mask>",
                       SvgWorkerRepeated("<rect width=\"1024\" height=\"1024\" mask=\"url(#m)\"/>", 1000))},
        {"nth-last-child-rules.svg",
         SvgOfSide1024("<style>" + SvgWorkerNumbered("rect:nth-last-child(", "n+1){fill:#123}", 200) + "</style>",
                       SvgWorkerRepeated("<rect width=\"1\" height=\"1\"/>", 5000))},
        {"dashed-diagonals.svg", SvgOfSide1024("", "<path d=\"" + SvgWorkerRepeated("M0 0L1024 1024", 2000) +
                                                       "\" stroke=\"#000\" stroke-dasharray=\"0.1\"/>")},
        {"path-segments-20000.svg", PathOfSegments(20000)},
        {"text-500000.svg", SvgOfSide1024("", "<text x=\"0\" y=\"20\">" + std::string(500000, 'W') + "</text>")},
    };
}

// A plain square that every case is followed by.
const std::string kControlSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                "<rect width=\"10\" height=\"10\" fill=\"#000\"/></svg>";

juce::Image DrawnAt(const juce::Drawable& drawable, int side)
{
    juce::Image image(juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    drawable.drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return image;
}

// The worker's CPU time in clock ticks, -1 once it is gone.
long long WorkerCpuTicks(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 1));
    std::string field;
    for (int index = 3; index <= 13; ++index)
        fields >> field;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return fields ? user + system : -1;
}

class SvgWorkerTest : public SvgImageFixture
{
protected:
    std::size_t RefusalLines(const std::string& name) const
    {
        return mEnvironment.mLog.Matching({"SVG image " + InTemp(name) + " is refused: "}).size();
    }
    // The control square drawn at a size not drawn before, so that the
    // worker draws it.
    void ExpectControlDrawn()
    {
        const juce::Drawable* const control = Loaded("control.svg", kControlSvg);
        ASSERT_NE(control, nullptr);
        const int side = 8 + mControlDrawings++;
        EXPECT_EQ(DrawnAt(*control, side).getPixelAt(side / 2, side / 2), juce::Colours::black);
    }

    int mControlDrawings = 0;
};

// Each hostile document is read and drawn at two sizes within the budget,
// or refused with one line; a refused one draws nothing and sends nothing
// again, and the control image is drawn after each.
TEST_F(SvgWorkerTest, HostileDocumentsAreDrawnWithinTheirBudgetOrRefused)
{
    ExpectControlDrawn();
    for (const HostileSvg& row : HostileSvgs())
    {
        SCOPED_TRACE(row.mName);
        const HangGuard guard(row.mName, 300);
        const juce::Drawable* const drawable = Loaded(row.mName, row.mBytes);
        if (drawable != nullptr)
        {
            DrawnAt(*drawable, 64);
            DrawnAt(*drawable, 48);
        }
        const std::size_t lines = RefusalLines(row.mName);
        EXPECT_LE(lines, 1u);
        if (lines == 1 && drawable != nullptr)
        {
            // Refused while drawn: nothing more is drawn, asked or logged.
            const pid_t worker = SvgWorkerClient::Shared()->WorkerProcess();
            EXPECT_TRUE(DrawnAt(*drawable, 40).getPixelAt(20, 20).isTransparent());
            EXPECT_EQ(SvgWorkerClient::Shared()->WorkerProcess(), worker);
            EXPECT_EQ(RefusalLines(row.mName), 1u);
        }
        ExpectControlDrawn();
    }
}

// A file refused for its cost is not read again, by a fresh cache either.
TEST_F(SvgWorkerTest, AFileRefusedForItsCostIsNeverSentAgain)
{
    const std::string slow = SvgOfSide1024(
        "<filter id=\"f\"><feTurbulence baseFrequency=\"0.01\" numOctaves=\"2000\"/></filter>", kFilteredView);
    const HangGuard guard("slow.svg", 300);
    const juce::Drawable* const first = Loaded("slow.svg", slow);
    if (first != nullptr)
        DrawnAt(*first, 32);
    ASSERT_EQ(RefusalLines("slow.svg"), 1u);
    EXPECT_NE(
        mEnvironment.mLog.Matching({"slow.svg is refused: it took more than 2 s of the SVG worker's time"}).size() +
            mEnvironment.mLog.Matching({"slow.svg is refused: the SVG worker did not answer within 4 s"}).size(),
        0u);
    CSingleton<QuindelImageManager>::Kill();
    ExpectControlDrawn();
    const pid_t worker = SvgWorkerClient::Shared()->WorkerProcess();
    EXPECT_EQ(Cache().GetDrawable("slow.svg"), nullptr);
    EXPECT_EQ(SvgWorkerClient::Shared()->WorkerProcess(), worker);
    EXPECT_EQ(RefusalLines("slow.svg"), 1u);
}

// The worker ended from outside while it reads a document: that image is
// refused with the signal, the program goes on, a fresh worker draws the
// next image and a drawable read by the ended one.
TEST_F(SvgWorkerTest, AWorkerKilledMidRequestRefusesThatImageAndIsReplaced)
{
    const juce::Drawable* const kept = Loaded("kept.svg", kControlSvg);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(DrawnAt(*kept, 20).getPixelAt(10, 10), juce::Colours::black);
    const pid_t worker = SvgWorkerClient::Shared()->WorkerProcess();
    ASSERT_NE(worker, 0);
    const long long startTicks = WorkerCpuTicks(worker);
    // Ends the worker once it has spent a tenth of a second on the request.
    std::thread killer(
        [worker, startTicks]
        {
            const long long tenth = std::max(1L, sysconf(_SC_CLK_TCK) / 10);
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                const long long ticks = WorkerCpuTicks(worker);
                if (ticks < 0 || ticks - startTicks >= tenth)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            kill(worker, SIGKILL);
        });
    const HangGuard guard("killed.svg", 300);
    const std::string slow = SvgOfSide1024(
        "<filter id=\"f\"><feTurbulence baseFrequency=\"0.01\" numOctaves=\"2000\"/></filter>", kFilteredView);
    EXPECT_EQ(Loaded("killed.svg", slow), nullptr);
    killer.join();
    EXPECT_EQ(mEnvironment.mLog.Matching({"killed.svg is refused: the SVG worker ended with signal 9"}).size(), 1u);
    ExpectControlDrawn();
    EXPECT_NE(SvgWorkerClient::Shared()->WorkerProcess(), worker);
    EXPECT_EQ(DrawnAt(*kept, 30).getPixelAt(15, 15), juce::Colours::black);
}

// Sealed, the worker can open no file, create none, make no socket, start
// no process and take no more than its address space.
TEST(SvgWorkerLimits, TheSealedWorkerOpensNothingAndStaysInItsAddressSpace)
{
    const std::filesystem::path worker =
        std::filesystem::path(Platform::GetModulePathOfAddress(reinterpret_cast<const void*>(&DrawnAt))).parent_path() /
        "svgworker";
    std::FILE* const output = popen((worker.string() + " --report-limits").c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string report;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), output) != nullptr)
        report += buffer;
    EXPECT_EQ(pclose(output), 0);
    EXPECT_EQ(report, "open: refused\ncreate: refused\nsocket: refused\nfork: refused\n768 MiB: refused\n");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
