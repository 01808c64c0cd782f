#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include <filesystem>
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
    Quindel::Testing::TempFolder mBase;
    std::filesystem::path mSource;
    std::filesystem::path mDestination;
    std::filesystem::path mTemp;
    Quindel::Testing::ScopedEnvironment mTempFolderSetting;
};

// Collects the logger's lines and standard output for the lifetime.
class OutputCapture
{
public:
    // Every logged line, one after another.
    std::string Log() const;
    std::string Stdout() const { return mStdout.Text(); }

private:
    Quindel::Testing::LogCapture mLog;
    Quindel::Testing::CoutCapture mStdout;
};
} // namespace RiffTest
