#pragma once

#include "platform/DynamicLibrary.h"

#include <functional>

// SQLite's connection handle; only pointers to it cross this layer.
struct sqlite3;

namespace Quindel::JuceQuindelLib
{
// A row callback in SQLite's form: (context, column count, values, names).
using SqliteRowCallback = int (*)(void*, int, char**, char**);

// The seven SQLite entry points the preset database uses, with SQLite's own
// signatures, resolved from one loaded library. Each connection holds its own
// set, so no connection calls into a library that another one unloaded.
struct SqliteFunctions
{
    // Resolves every entry point from the library, in a fixed order; an
    // entry the library lacks stays empty.
    void Resolve(const Platform::DynamicLibrary& library);
    // True when all seven were resolved.
    bool IsComplete() const;

    std::function<int(sqlite3*)> mClose;
    std::function<int(const char*, sqlite3**)> mOpen;
    std::function<int(sqlite3*, int)> mBusyTimeout;
    std::function<int(sqlite3*, const char*, SqliteRowCallback, void*, char**)> mExec;
    std::function<void(void*)> mFree;
    std::function<int(sqlite3*, const char*, int, int*, int*)> mWalCheckpoint;
    std::function<const char*(sqlite3*)> mErrorMessage;
};
} // namespace Quindel::JuceQuindelLib
