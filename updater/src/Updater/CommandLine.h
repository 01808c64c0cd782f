#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Quindel::Updater
{
// What the updater is told: the product to update, the server to ask, and the
// command line to start again once the update is installed.
struct CommandLine
{
    std::string mSku;
    // Empty: the default update server.
    std::string mServer;
    // Every argument after "--", the program first, each exactly as received.
    std::vector<std::string> mRelaunch;
    // No SKU, or "--product-sku" without its value.
    bool mUsageError = false;
};

// Reads the arguments that follow the program's own path:
// --product-sku SKU [--server SERVER] [-- PROGRAM [ARGUMENT ...]].
// Other arguments before "--" are skipped; later options replace earlier ones.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The two usage lines, each flushed.
void WriteUsage(std::ostream& out);
} // namespace Quindel::Updater
