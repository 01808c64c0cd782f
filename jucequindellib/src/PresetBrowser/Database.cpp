/*
 * Loads the SQLite library at run time and runs SQL over one connection to the preset database
 * file. Construction finds the library, resolves its functions, opens the file, and deletes and
 * recreates it when the integrity check shows damage. If loading fails the object still exists,
 * and execute answers kNotLoaded. The queries go through execute, which takes the lock, retries
 * while the database is busy and reports failure by its return code, whereas a failed opening
 * throws DatabaseError.
 */
#include "PresetBrowser/Database.h"

#include "PresetBrowser/DatabaseError.h"
#include "PresetBrowser/DatabaseLog.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int32_t kSqliteError = 1;
constexpr std::int32_t kSqliteCorrupt = 11;
constexpr std::int32_t kSqliteNotADatabase = 26;
// Three retries after the first attempt make at most four, with 150 ms of sleep between them in
// total, on top of SQLite's own busy timeout.
constexpr int kBusyRetries = 3;
constexpr auto kBusyRetryDelay = std::chrono::milliseconds(50);
// Numbers the openings of all connections of the process.
std::atomic<std::uint32_t> sOpenings{0};

// The library keeps the engine's Windows file name on every platform.
const std::string kLibraryFileName = std::string("/sqlite.") + "dll";

// Uses the overload that does not throw; a path whose status cannot be read counts as absent.
bool EntryExists(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && status.type() != std::filesystem::file_type::not_found;
}

// Carries a row reader through SQLite and keeps its exceptions on this side:
// unwinding through SQLite's C frames would leave the statement and the
// connection's mutex behind.
struct GuardedCall
{
    RowCallback mCallback;
    void* mContext;
    bool mThrew = false;
};

// A non-zero return makes sqlite3_exec stop and report an abort. That ends the statement after an
// exception, and lets the callback stop it by its own return value too.
int GuardedRow(void* data, int columnCount, char** values, char** names)
{
    auto& call = *static_cast<GuardedCall*>(data);
    try
    {
        return call.mCallback(call.mContext, columnCount, values, names);
    }
    catch (...)
    {
        call.mThrew = true;
        return 1;
    }
}
} // namespace

Database::Database(const std::string& databasePath, std::int32_t busyTimeoutMs)
    : mDatabasePath(databasePath), mBusyTimeoutMs(busyTimeoutMs)
{
    if (!LoadSqlite())
        return;
    mSqlite.Resolve(mSharedSQLite);
    if (!mSqlite.IsComplete())
    {
        LogDatabase(CLog::kError, "Failed to load sqlite functions");
        return;
    }
    mFunctionsLoaded = true;
    openDatabase(mDatabasePath, mBusyTimeoutMs);
    // Asks IsDamaged and not IsCorrupted: the answer decides whether the user's file is deleted,
    // and a check that merely failed, for instance on a busy database, is no reason for that.
    if (IsDamaged(CheckIntegrity()))
        ReCreateDatabase();
}

Database::~Database()
{
    // Without the resolved functions there is nothing to call. After a failed reopening the
    // connection is null, which SQLite's close accepts as a no-op.
    if (mFunctionsLoaded)
        mSqlite.mClose(mConnection);
    mConnection = nullptr;
    // The function pointers lead into the library, so the connection is closed and the pointers
    // dropped before it is unloaded.
    mSqlite = SqliteFunctions();
    mSharedSQLite.Unload();
    mDatabasePath.clear();
}

// The first candidate that exists decides: if it fails to load, the later ones are not tried. The
// order is the Shared folder next to the database's folder, then the one reached from the
// resources folder, then the module's own folder.
bool Database::LoadSqlite()
{
    const std::string resPath = GetParentFolder(mDatabasePath) + "/../Shared" + kLibraryFileName;
    // An unset resources folder would make this path relative to the working
    // directory, so it is then no candidate.
    const std::string resourcesFolder = CSingleton<Resources>::GetInstance()->GetResourcesFolder();
    const std::string devPath =
        resourcesFolder.empty() ? std::string() : resourcesFolder + "../Shared" + kLibraryFileName;
    // Beside the running module, never the working directory: a library is
    // not taken from wherever the program was started.
    const std::string locPath = GetParentFolder(GetDyLibFullPath()) + kLibraryFileName;

    if (EntryExists(resPath))
        return LoadCandidate(resPath, "loadLibrarySuccess = mSharedSQLite.LoadLibrary(resPath.c_str(), false)",
                             __LINE__);
    if (!devPath.empty() && EntryExists(devPath))
        return LoadCandidate(devPath, "loadLibrarySuccess = mSharedSQLite.LoadLibrary(devPath.c_str(), false)",
                             __LINE__);
    if (EntryExists(locPath))
        return LoadCandidate(locPath, "loadLibrarySuccess = mSharedSQLite.LoadLibrary(locPath.c_str(), false)",
                             __LINE__);
    LogDatabase(CLog::kError, "Failed to find sqlite dynamic library", resPath, "  ; ", devPath);
    return false;
}

bool Database::LoadCandidate(const std::string& path, const char* expression, int line)
{
    const bool loadLibrarySuccess = mSharedSQLite.LoadLibrary(path.c_str(), false);
    CSingleton<CLog>::GetInstance()->Assert(loadLibrarySuccess, expression, line, GetSourceFileName(__FILE__),
                                            "database", "Failed to load sqlite dynamic library from ", path);
    return loadLibrarySuccess;
}

void Database::openDatabase(const std::string& path, std::int32_t busyTimeoutMs)
{
    if (!mFunctionsLoaded)
        return;
    LogDatabase(CLog::kNotice, "openDatabase");
    sqlite3* handle = nullptr;
    const std::int32_t code = mSqlite.mOpen(path.c_str(), &handle);
    if (code != 0)
    {
        // SQLite can hand out a handle even when opening fails. Its error text belongs to that
        // handle, so it is copied before the handle is closed.
        const std::string message = "Failed to open/create database : " + path + " : " + mSqlite.mErrorMessage(handle);
        mSqlite.mClose(handle);
        throw DatabaseError(code, message);
    }
    mConnection = handle;
    // Each successful opening gets a new number, which GetRowsVersion uses to tell connections
    // apart.
    mOpening = ++sOpenings;
    SetBusyTimeout(busyTimeoutMs);
    std::string journalMode;
    // The journal mode is stored in the file, so it is switched only when it differs. If it cannot
    // be read, nothing is changed.
    if (execute("PRAGMA journal_mode", ReadFirstColumnText, &journalMode) == 0 && journalMode != "wal" &&
        journalMode != "WAL")
        execute("PRAGMA journal_mode=WAL");
}

// Returns SQLite's code, 0 for success. An exception from the callback is not passed on: the
// caller sees only a non-zero code.
std::int32_t Database::execute(const std::string& sql, RowCallback callback, void* context)
{
    if (!mFunctionsLoaded)
        return kNotLoaded;
    const auto lock = Lock();
    LogDatabase(CLog::kNotice, "[execute] ", sql);

    // An attempt that throws keeps the code of the attempt before it; before
    // any attempt that is SQLite's generic error.
    std::int32_t code = kSqliteError;
    std::string message;
    bool threw = false;
    for (int attempt = 0; attempt <= kBusyRetries; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(kBusyRetryDelay);
        std::string attemptMessage;
        const std::int32_t result = RunOnce(sql, callback, context, threw, attemptMessage);
        // The code is left alone here. A throw in the first attempt returns 1, while a throw after
        // a busy attempt returns kBusy.
        if (threw)
            break;
        code = result;
        message = attemptMessage;
        if (code != kBusy)
            break;
    }
    if (threw)
    {
        LogDatabase(CLog::kNotice, "[execute] PREVIOUS CMD THROW");
        // An earlier attempt's message does not describe the exception, so the log falls back to
        // the unknown error text.
        message.clear();
    }
    if (code != 0)
        LogDatabase(CLog::kError, "[execute] query failed with error code ", code, " (",
                    message.empty() ? std::string("Unknown sqlite error") : message, "): ", sql);
    return code;
}

std::int32_t Database::RunOnce(const std::string& sql, RowCallback callback, void* context, bool& threw,
                               std::string& message)
{
    // Lives on the stack for the length of the call, which is enough because mExec reads all rows
    // before it returns.
    GuardedCall call{callback, context};
    char* error = nullptr;
    const std::int32_t code = mSqlite.mExec(mConnection, sql.c_str(), callback != nullptr ? &GuardedRow : nullptr,
                                            callback != nullptr ? &call : nullptr, &error);
    // SQLite allocates this text, so it is copied and then released with SQLite's own function.
    if (error != nullptr)
    {
        message = error;
        mSqlite.mFree(error);
    }
    threw = call.mThrew;
    return code;
}

Database::IntegrityAnswer Database::CheckIntegrity()
{
    IntegrityAnswer answer;
    answer.mCode = execute("PRAGMA integrity_check", ReadFirstColumnText, &answer.mText);
    return answer;
}

// Stricter than IsDamaged: any failure to run the check counts as corrupted, a busy database
// included.
bool Database::IsCorrupted()
{
    const IntegrityAnswer answer = CheckIntegrity();
    return answer.mCode != 0 || answer.mText != "ok";
}

// A completed check is judged by its text. A failed one means damage only for the codes 11 and 26;
// a busy or generic error gives false.
bool Database::IsDamaged(const IntegrityAnswer& answer)
{
    if (answer.mCode == 0)
        return answer.mText != "ok";
    return answer.mCode == kSqliteCorrupt || answer.mCode == kSqliteNotADatabase;
}

// All stored data is lost. The connection is closed first, because Windows does not delete a file
// that is still open. The reopening can throw DatabaseError.
void Database::ReCreateDatabase()
{
    if (!mFunctionsLoaded)
        return;
    LogDatabase(CLog::kNotice, "ReCreateDatabase");
    Close();
    // The log files go with the file: a new file must never replay an old log.
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        // The log files are often absent, and a failed removal does not stop the reopening.
        std::error_code ignored;
        std::filesystem::remove(mDatabasePath + suffix, ignored);
    }
    openDatabase(mDatabasePath, mBusyTimeoutMs);
}

void Database::Close()
{
    if (mConnection != nullptr)
        mSqlite.mClose(mConnection);
    // Cleared so that a later close cannot release the same handle twice.
    mConnection = nullptr;
}

// On failure the text stays empty and atoi gives 0, which is also the version of a newly created
// SQLite file.
std::int32_t Database::GetUserVersion()
{
    std::string version;
    execute("PRAGMA user_version", ReadFirstColumnText, &version);
    return std::atoi(version.c_str());
}

void Database::SetUserVersion(std::int32_t version)
{
    execute("PRAGMA user_version = " + std::to_string(version));
}

// A passive checkpoint copies what it can without waiting, while a full one waits for writers and
// readers under the busy handler. The result is not reported.
void Database::Checkpoint(bool full)
{
    if (!mFunctionsLoaded)
        return;
    constexpr int kPassive = 0;
    constexpr int kFull = 1;
    const auto lock = Lock();
    mSqlite.mWalCheckpoint(mConnection, nullptr, full ? kFull : kPassive, nullptr, nullptr);
}

void Database::SetBusyTimeout(std::int32_t milliseconds)
{
    if (!mFunctionsLoaded)
        return;
    // Remembered so that ReCreateDatabase reopens with the latest timeout.
    mBusyTimeoutMs = milliseconds;
    mSqlite.mBusyTimeout(mConnection, milliseconds);
}

// Gives 0 when the query fails or has no row, so a caller cannot tell that from a stored 0.
std::uint32_t Database::QueryInt(const std::string& sql)
{
    std::uint32_t value = 0;
    execute(sql, ReadFirstColumnNumber, &value);
    return value;
}

// Two equal versions mean unchanged rows. data_version moves when another connection commits,
// total_changes when this one writes, and the opening number covers a reconnection, where both
// counters start afresh.
Database::RowsVersion Database::GetRowsVersion()
{
    // Held across both queries so that no other thread's statement falls between them. execute
    // takes the lock again inside, so it must be re-entrant.
    const auto lock = Lock();
    RowsVersion version;
    version.mOpening = mOpening;
    version.mDataVersion = QueryInt("PRAGMA data_version");
    version.mChanges = QueryInt("SELECT total_changes()");
    return version;
}

// Returns the code beside the text, so that an empty answer can be told from a failure, unlike
// with QueryInt.
std::int32_t Database::QueryString(const std::string& sql, std::string& out)
{
    return execute(sql, ReadFirstColumnText, &out);
}

std::int32_t Database::QueryMap(const std::string& sql, std::map<std::string, std::string>& map)
{
    return execute(sql, ReadNameValueMap, &map);
}

std::int32_t Database::QueryList(const std::string& sql, std::vector<std::string>& list)
{
    return execute(sql, ReadValueList, &list);
}
} // namespace Quindel::JuceQuindelLib
