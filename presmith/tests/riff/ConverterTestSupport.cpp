#include "ConverterTestSupport.h"

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace RiffTest
{
ConverterRoots::ConverterRoots()
{
    static int counter = 0;
    mBase =
        fs::temp_directory_path() / ("riff_converter_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(mBase);
    mSource = mBase / "source";
    mDestination = mBase / "destination";
    mTemp = mBase / "temp";
    fs::create_directories(mSource);
    fs::create_directories(mDestination);
    fs::create_directories(mTemp);
    setenv("QUINDEL_FOLDER_TEMP", mTemp.c_str(), 1);
}

ConverterRoots::~ConverterRoots()
{
    unsetenv("QUINDEL_FOLDER_TEMP");
    fs::remove_all(mBase);
}

std::string ConverterRoots::OldPreset(const std::string& oldProduct, const std::string& bank,
                                      const std::string& file) const
{
    return (mSource / oldProduct / "Preset Library" / "User" / bank / file).string();
}

std::string ConverterRoots::InstallNewProduct(const std::string& newProduct) const
{
    fs::create_directories(mDestination / newProduct);
    return (mDestination / newProduct).string();
}

std::string ConverterRoots::SavedPreset(const std::string& newProduct, const std::string& pack,
                                        const std::string& name) const
{
    return (mDestination / newProduct / "User" / pack / name).string();
}

std::vector<std::string> ConverterRoots::SavedFiles() const
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mDestination))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    return files;
}

OutputCapture::OutputCapture() : mSaved(std::cout.rdbuf(mStdout.rdbuf()))
{
    Quindel::CSingleton<Quindel::CLog>::GetInstance()->mOutput = this;
}

OutputCapture::~OutputCapture()
{
    Quindel::CSingleton<Quindel::CLog>::GetInstance()->mOutput = nullptr;
    std::cout.rdbuf(mSaved);
}
} // namespace RiffTest
