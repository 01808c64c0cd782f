#pragma once

#include <functional>

namespace Quindel::Bench
{
// Runs the registered benchmarks inside JUCE's window set-up. `release` frees
// what the benchmarks kept alive; it and the look-and-feel and image-cache
// singletons go before JUCE does.
int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& release = {});
} // namespace Quindel::Bench
