#pragma once

#include <cstdint>
#include <mutex>

namespace Quindel::JuceQuindelLib
{
class Database;

// "BEGIN" at construction; "ROLLBACK" at destruction unless committed. Holds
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

    // Executes "COMMIT" and releases the lock; the transaction counts as
    // committed whatever it returns.
    std::int32_t Commit();

private:
    Database& mDatabase;
    std::unique_lock<std::recursive_mutex> mLock;
    bool mCommitted = false;
};
} // namespace Quindel::JuceQuindelLib
