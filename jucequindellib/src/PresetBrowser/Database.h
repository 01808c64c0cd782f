#pragma once

#include "PresetBrowser/RowReaders.h"
#include "PresetBrowser/SqliteFunctions.h"
#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One connection to one preset database file through an SQLite library loaded
// at run time. Without a library every statement answers kNotLoaded and
// nothing else happens. A worker thread and the message thread may share the
// connection: SQLite transactions belong to the connection, so whoever runs a
// transaction holds the connection's lock for all of it (DatabaseTransaction
// does), and every statement takes the same lock.
class Database
{
public:
    // The result of every statement while the library is not loaded.
    static constexpr std::int32_t kNotLoaded = 57005;
    static constexpr std::int32_t kBusy = 5;

    // Finds and loads the library, opens the file and recreates it when it is
    // corrupt. A missing or broken library is logged; a file that cannot be
    // opened throws DatabaseError.
    Database(const std::string& databasePath, std::int32_t busyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens or creates the file, sets the busy timeout and the WAL journal.
    void openDatabase(const std::string& path, std::int32_t busyTimeoutMs);

    // Runs the statements of sql, retrying a busy file three times 50 ms
    // apart; returns SQLite's result code and logs a failure once.
    std::int32_t execute(const std::string& sql, RowCallback callback = nullptr, void* context = nullptr);

    // True unless the integrity check ran and answered exactly "ok".
    bool IsCorrupted();
    // Closes, deletes the file with its "-wal" and "-shm" companions, reopens.
    void ReCreateDatabase();

    std::int32_t GetUserVersion();
    void SetUserVersion(std::int32_t version);
    void Checkpoint(bool full);
    void SetBusyTimeout(std::int32_t milliseconds);

    std::uint32_t QueryInt(const std::string& sql);
    std::int32_t QueryString(const std::string& sql, std::string& out);
    std::int32_t QueryMap(const std::string& sql, std::map<std::string, std::string>& map);
    std::int32_t QueryList(const std::string& sql, std::vector<std::string>& list);

    // Moves whenever the rows may have changed: a change made through this
    // connection, a commit of another connection, a reopening (each opening
    // of any connection in the process has a number of its own). Readers
    // that keep answers compare it instead of asking again.
    struct RowsVersion
    {
        std::uint32_t mOpening = 0;
        std::uint32_t mDataVersion = 0;
        std::uint32_t mChanges = 0;

        bool operator==(const RowsVersion& other) const
        {
            return mOpening == other.mOpening && mDataVersion == other.mDataVersion && mChanges == other.mChanges;
        }
        bool operator!=(const RowsVersion& other) const { return !(*this == other); }
    };
    RowsVersion GetRowsVersion();

    bool AreFunctionsLoaded() const { return mFunctionsLoaded; }

    // Keeps the other threads' statements out until released (recursive).
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(mMutex); }

private:
    struct IntegrityAnswer
    {
        std::int32_t mCode = 0;
        std::string mText;
    };

    // Loads the first existing candidate library; false when none loaded.
    bool LoadSqlite();
    bool LoadCandidate(const std::string& path, const char* expression, int line);
    IntegrityAnswer CheckIntegrity();
    // Damage that only a new file mends; a busy or locked file is not damaged.
    static bool IsDamaged(const IntegrityAnswer& answer);
    std::int32_t RunOnce(const std::string& sql, RowCallback callback, void* context, bool& threw,
                         std::string& message);
    void Close();

    Platform::DynamicLibrary mSharedSQLite;
    SqliteFunctions mSqlite;
    sqlite3* mConnection = nullptr;
    std::string mDatabasePath;
    std::int32_t mBusyTimeoutMs;
    bool mFunctionsLoaded = false;
    std::uint32_t mOpening = 0;
    std::recursive_mutex mMutex;
};
} // namespace Quindel::JuceQuindelLib
