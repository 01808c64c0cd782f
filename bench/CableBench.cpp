// The cable manager's 25 ms tick over 1, 16 and 64 cables (each stepped and
// redrawn while the finger circles through them, so they keep moving), and
// one paint of a cable of thickness 8.
#include "GuiBenchMain.h"

#include "widgets/cables/CableCurve.h"
#include "widgets/cables/CableParameters.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using namespace Quindel::JuceQuindelLib;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// In milliseconds, the unit in which mNow counts.
constexpr std::int64_t kTick = 25;

// Cables hung across the manager's area, their styles its children.
class Patch
{
public:
    explicit Patch(int count)
    {
        mManager.setSize(kWidth, kHeight);
        for (int i = 0; i < count; ++i)
        {
            // Spreads the cables over heights from 100 to just under 700: with 16 cables, number 4
            // hangs at 250. The ends move inwards by 7 and 5 per cable, and even the last of 64
            // still runs from 541 to 685.
            const double y = 100.0 + 600.0 * i / count;
            // The curves all get the address of the one mParameters, which is declared before
            // mCurves and therefore outlives them.
            auto curve = std::make_unique<CableCurve>("Cable Input " + std::to_string(i + 1), 100.0 + 7 * i, y,
                                                      1000.0 - 5 * i, y + 50.0, &mParameters);
            curve->SetColour(juce::Colour::fromHSV(static_cast<float>(i) / count, 0.8f, 0.9f, 1.0f));
            mManager.addAndMakeVisible(curve->GetStyle());
            // Moves only the pointer; the curve stays where it is, so the style just added to the
            // manager remains valid.
            mCurves.push_back(std::move(curve));
        }
        // Hung and settled before the measured ticks.
        Tick();
    }

    // Returns how many styles redrew.
    int Tick()
    {
        mNow += kTick;
        // A tick advances the angle by 0.05 radians, so the finger needs about 126 ticks for a
        // full circle. It stays between 150 and 950 across and 100 and 700 down, inside the
        // manager.
        const double angle = static_cast<double>(mNow) * 0.002;
        mParameters.SetFingerX(550.0 + 400.0 * std::cos(angle));
        mParameters.SetFingerY(400.0 + 300.0 * std::sin(angle));
        int redrawn = 0;
        for (const std::unique_ptr<CableCurve>& curve : mCurves)
        {
            curve->Step(mNow);
            // Asked after Step and before UpdateShape, so the new points are judged against the
            // style as the previous tick left it.
            const bool needed = curve->GetStyle().NeedsUpdate(curve->GetPoints());
            curve->UpdateShape();
            redrawn += needed ? 1 : 0;
        }
        return redrawn;
    }

    // Needs a patch with at least one cable.
    CableCurve& First() { return *mCurves.front(); }

private:
    CableParameters mParameters;
    juce::Component mManager;
    std::vector<std::unique_ptr<CableCurve>> mCurves;
    std::int64_t mNow = 1'765'000'000'000;
};

void BM_CableTick(benchmark::State& state)
{
    // Built outside the loop, so creating the cables and their first tick are not timed.
    Patch patch(static_cast<int>(state.range(0)));
    std::int64_t redrawn = 0;
    std::int64_t ticks = 0;
    for (auto _ : state)
    {
        redrawn += patch.Tick();
        ++ticks;
    }
    // An average that can reach at most the number of cables, which would mean that each one
    // redrew on every tick.
    state.counters["redrawn_per_tick"] = static_cast<double>(redrawn) / static_cast<double>(ticks);
    // An item is one cable in one tick: 100 ticks over 16 cables count as 1600.
    state.SetItemsProcessed(ticks * state.range(0));
}
BENCHMARK(BM_CableTick)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_CablePaint(benchmark::State& state)
{
    Patch patch(1);
    CableStyle& style = patch.First().GetStyle();
    // Set before the image is created, because the image takes its size from the style.
    style.SetWidth(8);
    juce::Image image(juce::Image::ARGB, style.getWidth(), style.getHeight(), true);
    for (auto _ : state)
    {
        // The image is cleared only at creation, so later paints go over earlier ones and the
        // measured time includes no clearing.
        juce::Graphics g(image);
        style.PaintContent(g);
    }
    state.counters["pixels"] = static_cast<double>(style.getWidth()) * style.getHeight();
}
BENCHMARK(BM_CablePaint)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
