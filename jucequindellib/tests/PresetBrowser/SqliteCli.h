#pragma once

#include <cstdio>
#include <string>

namespace Quindel::Testing
{
// Runs the sqlite3 command-line program on a database file with a script on
// its standard input; its standard output. The program is an independent
// reader of what the library wrote.
std::string RunSqliteCli(const std::string& databasePath, const std::string& script);

// A sqlite3 command-line process that runs a script and then keeps its
// connection (and whatever lock the script took) until destroyed.
class SqliteCliSession
{
public:
    SqliteCliSession(const std::string& databasePath, const std::string& script);
    ~SqliteCliSession();
    SqliteCliSession(const SqliteCliSession&) = delete;
    SqliteCliSession& operator=(const SqliteCliSession&) = delete;

    // Ends the session: the script's transaction is committed first.
    void Close();

private:
    FILE* mPipe = nullptr;
};
} // namespace Quindel::Testing
