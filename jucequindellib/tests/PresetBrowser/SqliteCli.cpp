/*
 * Runs the sqlite3 command line on a database file, so that tests can look at it or hold it from
 * another process. One function runs a script to its end and returns what was printed; the session
 * class keeps the process and its connection open until it is closed. Both start the program
 * through the shell.
 */
#include "SqliteCli.h"

#include "TestSupport/FileBytes.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace Quindel::Testing
{
namespace
{
// Quotes a path for the shell, so spaces are kept. The path itself must hold no apostrophe, as
// that would end the quoted text.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}
} // namespace

std::string RunSqliteCli(const std::string& databasePath, const std::string& script)
{
    const std::string scriptPath = databasePath + ".cli-script";
    WriteFile(scriptPath, script);
    // Errors are sent to the same output, so a caller sees a failed statement as text in the
    // result, not as an exception.
    const std::string command =
        std::string(QUINDEL_SQLITE_CLI) + " -batch " + Quoted(databasePath) + " < " + Quoted(scriptPath) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    std::filesystem::remove(scriptPath);
    return output;
}

SqliteCliSession::SqliteCliSession(const std::string& databasePath, const std::string& script)
{
    const std::string marker = databasePath + ".cli-ready";
    // A marker left by an earlier session would end the wait below before this script has run.
    std::filesystem::remove(marker);
    const std::string command = std::string(QUINDEL_SQLITE_CLI) + " -batch " + Quoted(databasePath) + " > /dev/null";
    // The pipe is the program's input. While it stays open the program waits for more, keeping any
    // transaction the script began.
    mPipe = ::popen(command.c_str(), "w");
    if (mPipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    // The marker is written after the script ran; switching the output back
    // closes it, so its text is complete once it is seen.
    const std::string text = script + "\n.output " + marker + "\n.print ready\n.output stdout\n";
    std::fwrite(text.data(), 1, text.size(), mPipe);
    // Without the flush the script could stay in this process's buffer, and the loop would wait
    // for a marker that never comes.
    std::fflush(mPipe);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(marker) != "ready\n")
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the sqlite3 session did not get ready");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SqliteCliSession::~SqliteCliSession()
{
    Close();
}

void SqliteCliSession::Close()
{
    // The pipe is null after the first close, so the destructor may follow an explicit Close.
    if (mPipe == nullptr)
        return;
    // The commit ends the transaction a script left open; pclose then waits for the program to
    // exit, so its locks are gone on return.
    const std::string text = "COMMIT;\n.quit\n";
    std::fwrite(text.data(), 1, text.size(), mPipe);
    ::pclose(mPipe);
    mPipe = nullptr;
}
} // namespace Quindel::Testing
