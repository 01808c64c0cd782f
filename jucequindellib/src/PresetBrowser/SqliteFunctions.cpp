/*
 * Binds SQLite's C functions at run time from a loaded library, by their exported names. Resolve
 * comes first, then IsComplete tells whether the set can be used.
 */
#include "PresetBrowser/SqliteFunctions.h"

namespace Quindel::JuceQuindelLib
{
void SqliteFunctions::Resolve(const Platform::DynamicLibrary& library)
{
    mClose = library.GetFunction<int(sqlite3*)>("sqlite3_close");
    mOpen = library.GetFunction<int(const char*, sqlite3**)>("sqlite3_open");
    mBusyTimeout = library.GetFunction<int(sqlite3*, int)>("sqlite3_busy_timeout");
    mExec = library.GetFunction<int(sqlite3*, const char*, SqliteRowCallback, void*, char**)>("sqlite3_exec");
    mFree = library.GetFunction<void(void*)>("sqlite3_free");
    mWalCheckpoint = library.GetFunction<int(sqlite3*, const char*, int, int*, int*)>("sqlite3_wal_checkpoint_v2");
    mErrorMessage = library.GetFunction<const char*(sqlite3*)>("sqlite3_errmsg");
}

// Has to hold before the members are called: calling an empty std::function throws
// std::bad_function_call.
bool SqliteFunctions::IsComplete() const
{
    return mClose && mOpen && mBusyTimeout && mExec && mFree && mWalCheckpoint && mErrorMessage;
}
} // namespace Quindel::JuceQuindelLib
