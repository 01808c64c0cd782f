// The equaliser view's curve and area paths: a 1,000-pixel ParamEQ with four
// enabled bands rebuilt after a parameter change, with a boost (smoothed,
// one response per pixel column) and flat (one response in all).
#include "GuiBenchMain.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "DeclarativeUI/Parameters/ParameterDescriptor.h"
#include "widgets/screens/ParamEQ.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace Quindel::JuceQuindelLib;

constexpr std::int32_t kFirstId = 9000;

// The view over the default parameter model, its 14 parameters declared.
class EqualiserView
{
public:
    explicit EqualiserView(float gain)
    {
        // Frequency, gain (Q) and enable of each band, all four enabled.
        const std::vector<float> values = {0.1f, gain, 1.0f, 0.35f, gain,  0.6f, 1.0f,
                                           0.6f, gain, 0.3f, 1.0f,  0.85f, gain, 1.0f};
        std::vector<std::int32_t> ids;
        auto& descriptors = *Quindel::CSingleton<BasicParametersDescriptors>::GetInstance();
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const std::int32_t id = kFirstId + static_cast<std::int32_t>(i);
            ParameterDescriptor descriptor;
            descriptor.mValue = values[i];
            descriptors.DeclareParameter(id, descriptor);
            ids.push_back(id);
        }
        mView = std::make_unique<ParamEQ>("eq", ParamEQAttribute{}, mBuilder.GetContext().mGenerator, ids);
        mView->setSize(1000, 300);
        mView->UpdateAfterChildrenLoading();
    }

    ParamEQ& View() { return *mView; }

private:
    DeclarativeUI::SmartComponent mRoot{"root"};
    BasicUIBuilder mBuilder{&mRoot};
    std::unique_ptr<ParamEQ> mView;
};

void Rebuild(benchmark::State& state, float gain)
{
    EqualiserView view(gain);
    for (auto _ : state)
    {
        view.View().OnParameterChanged(kFirstId);
        benchmark::DoNotOptimize(view.View().GetAreaPath().getBounds());
    }
    state.counters["flat"] = view.View().GetResponse().IsFlat() ? 1.0 : 0.0;
}

void BM_EqCurveFourBoostedBands(benchmark::State& state)
{
    Rebuild(state, 0.8f);
}
BENCHMARK(BM_EqCurveFourBoostedBands)->Unit(benchmark::kMicrosecond);

void BM_EqCurveFlat(benchmark::State& state)
{
    Rebuild(state, 0.5f);
}
BENCHMARK(BM_EqCurveFlat)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
