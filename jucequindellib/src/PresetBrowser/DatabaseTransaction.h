#pragma once

#include <cstdint>
#include <mutex>

namespace Quindel::JuceQuindelLib
{
class Database;

// "BEGIN" at construction; "ROLLBACK" at destruction unless committed or
// never begun. Holds
// the connection's lock from "BEGIN" to its end, so that no other thread's
// statement lands inside the transaction or ends it.
class DatabaseTransaction
{
public:
    // Deferred: "BEGIN". Immediate: "BEGIN IMMEDIATE" takes the file's write
    // lock at once, so that a transaction that reads before it writes cannot
    // fail half way because another process wrote in between.
    enum class Kind
    {
        Deferred,
        Immediate
    };

    explicit DatabaseTransaction(Database& database, Kind kind = Kind::Deferred);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    // SQLite's answer to "BEGIN": not 0 when it failed (for an immediate one
    // typically kBusy, another connection holding the file's write lock);
    // the statements that follow then run outside any transaction.
    std::int32_t GetBeginResult() const { return mBeginResult; }
    bool IsBegun() const { return mBeginResult == 0; }

    // Executes "COMMIT" (the failed "BEGIN"'s answer when never begun) and
    // releases the lock; the transaction counts as committed whatever it
    // returns.
    std::int32_t Commit();

private:
    Database& mDatabase;
    std::unique_lock<std::recursive_mutex> mLock;
    std::int32_t mBeginResult = 0;
    bool mCommitted = false;
};
} // namespace Quindel::JuceQuindelLib
