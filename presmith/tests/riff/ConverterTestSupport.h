#pragma once

#include "Log/CLog.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace RiffTest
{
// Fresh source and destination roots (and a private temporary folder) for
// one test, removed at the end.
class ConverterRoots
{
public:
    ConverterRoots();
    ~ConverterRoots();

    std::wstring Source() const { return mSource.wstring(); }
    std::wstring Destination() const { return mDestination.wstring(); }
    // <source>/<old product>/"Preset Library/User"/<bank>/<file>
    std::string OldPreset(const std::string& oldProduct, const std::string& bank, const std::string& file) const;
    // Creates <destination>/<new product> and returns it.
    std::string InstallNewProduct(const std::string& newProduct) const;
    // <destination>/<new product>/User/<pack>/<name>
    std::string SavedPreset(const std::string& newProduct, const std::string& pack, const std::string& name) const;
    // Every regular file below the destination root.
    std::vector<std::string> SavedFiles() const;
    const std::filesystem::path& TempFolder() const { return mTemp; }

private:
    std::filesystem::path mBase;
    std::filesystem::path mSource;
    std::filesystem::path mDestination;
    std::filesystem::path mTemp;
};

// Collects the logger's lines and standard output for the lifetime.
class OutputCapture : public Quindel::CLog::Output
{
public:
    OutputCapture();
    ~OutputCapture();
    void Write(const std::string& line) override { mLog += line; }

    const std::string& Log() const { return mLog; }
    std::string Stdout() const { return mStdout.str(); }

private:
    std::string mLog;
    std::ostringstream mStdout;
    std::streambuf* mSaved;
};
} // namespace RiffTest
