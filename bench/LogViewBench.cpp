// The log view: one line written on the message thread with 1,000 and
// 100,000 lines already shown, and the resident memory that the shown lines
// take (growth of the resident set, per line and in all), against a bare
// JUCE document appended the same lines.
#include "PeakMemory.h"

#include "GuiBenchMain.h"

#include "widgets/text/LoggerOutputView.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace
{
using Quindel::JuceQuindelLib::LoggerOutputView;

// The resident growth of the first fill of each size: later runs of the same
// benchmark reuse the memory the first one gave back.
double FirstFill(const std::string& benchmark, int shown, double filled)
{
    static std::map<std::pair<std::string, int>, double> first;
    return first.try_emplace({benchmark, shown}, filled).first->second;
}

void ReportMemory(benchmark::State& state, const std::string& benchmark, int shown, double filled)
{
    const double megabytes = FirstFill(benchmark, shown, filled);
    state.counters["document_MiB"] = megabytes;
    state.counters["bytes_per_line"] = megabytes * 1024.0 * 1024.0 / shown;
}

// A line as the logger formats it.
std::string LogLine(int index)
{
    return "[LOG] 123456 | 4711  | preset          | warning | save preset to file : Lead value " +
           std::to_string(index) + "\n";
}

void WriteWithLinesShown(benchmark::State& state)
{
    const int shown = static_cast<int>(state.range(0));
    const double before = Quindel::Bench::ResidentMegabytes();
    auto view = std::make_unique<LoggerOutputView>("log");
    view->setSize(800, 600);
    {
        // One write of all the lines: each insertion costs JUCE's editor a
        // pass over every line, so line by line the filling takes minutes.
        std::string lines;
        for (int line = 0; line < shown; ++line)
            lines += LogLine(line);
        view->Write(lines);
    }
    const double filled = Quindel::Bench::ResidentMegabytes() - before;
    int next = shown;
    for (auto _ : state)
        view->Write(LogLine(next++));
    ReportMemory(state, "view", shown, filled);
    view.reset();
}
BENCHMARK(WriteWithLinesShown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same lines appended to a bare document with no editor on it, which
// keeps its undo history as JUCE does by default: what the view adds.
void BareDocumentAppend(benchmark::State& state)
{
    const int shown = static_cast<int>(state.range(0));
    const double before = Quindel::Bench::ResidentMegabytes();
    auto document = std::make_unique<juce::CodeDocument>();
    for (int line = 0; line < shown; ++line)
        document->insertText(document->getNumCharacters(), juce::String(LogLine(line)));
    const double filled = Quindel::Bench::ResidentMegabytes() - before;
    int next = shown;
    for (auto _ : state)
        document->insertText(document->getNumCharacters(), juce::String(LogLine(next++)));
    ReportMemory(state, "bare", shown, filled);
}
BENCHMARK(BareDocumentAppend)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return Quindel::Bench::RunGuiBenchmarks(argc, argv);
}
