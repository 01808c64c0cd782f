#pragma once

#include "Log/CLog.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::Testing
{
namespace fs = std::filesystem;

// A fresh folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "quindel-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        fs::remove_all(mPath, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of a sub-folder, created.
    std::string Folder(const std::string& relative) const
    {
        const fs::path folder = mPath / relative;
        fs::create_directories(folder);
        return folder.string();
    }
    std::string Path() const { return mPath.string(); }

private:
    fs::path mPath;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// Collects the lines the logger writes while it is attached.
class LogRecorder : public CLog::Output
{
public:
    LogRecorder() { CSingleton<CLog>::GetInstance()->mOutput = this; }
    ~LogRecorder() { CSingleton<CLog>::GetInstance()->mOutput = nullptr; }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void Write(const std::string& line) override { mLines.push_back(line); }

    // The lines whose text holds every one of the texts.
    std::vector<std::string> Matching(std::initializer_list<std::string> texts) const
    {
        std::vector<std::string> found;
        for (const std::string& line : mLines)
        {
            bool all = true;
            for (const std::string& text : texts)
                all = all && line.find(text) != std::string::npos;
            if (all)
                found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> mLines;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Gives the logger the thresholds of a "log.conf" text, without a log file.
inline void SetLogThresholds(const TempFolder& folder, const std::string& confText)
{
    const std::string conf = folder.Path() + "/thresholds.conf";
    WriteFile(conf, confText);
    CSingleton<CLog>::GetInstance()->Configure(conf, "");
}
} // namespace Quindel::Testing
