/*
 * Lays out the folder tree that converter tests read from and write to, and joins captured log
 * lines into one text. The path methods only build strings, except InstallNewProduct, which also
 * creates its folder.
 */
#include "ConverterTestSupport.h"

namespace fs = std::filesystem;

namespace RiffTest
{
// Initialization follows declaration order: mBase must exist before the three folders, and mTemp
// before the setting that publishes its path.
ConverterRoots::ConverterRoots()
    : mSource(std::filesystem::path(mBase.Folder("source"))),
      mDestination(std::filesystem::path(mBase.Folder("destination"))),
      mTemp(std::filesystem::path(mBase.Folder("temp"))), mTempFolderSetting("QUINDEL_FOLDER_TEMP", mTemp.string())
{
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
    // Directory iteration has no defined order, so compare the result as a set or sort it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mDestination))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    return files;
}

std::string OutputCapture::Log() const
{
    std::string text;
    // No separator is added between lines.
    for (const std::string& line : mLog.mLines)
        text += line;
    return text;
}
} // namespace RiffTest
