/*
 * Brackets statements in one transaction under the connection's lock, which the constructor takes
 * before it sends BEGIN.
 */
#include "PresetBrowser/DatabaseTransaction.h"

#include "PresetBrowser/Database.h"

namespace Quindel::JuceQuindelLib
{
DatabaseTransaction::DatabaseTransaction(Database& database, Kind kind) : mDatabase(database), mLock(database.Lock())
{
    mBeginResult = mDatabase.execute(kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

DatabaseTransaction::~DatabaseTransaction()
{
    // Members are destroyed after this body, so ROLLBACK still runs under mLock.
    if (!mCommitted && IsBegun())
        mDatabase.execute("ROLLBACK");
}

std::int32_t DatabaseTransaction::Commit()
{
    mCommitted = true;
    const std::int32_t result = IsBegun() ? mDatabase.execute("COMMIT") : mBeginResult;
    mLock.unlock();
    return result;
}
} // namespace Quindel::JuceQuindelLib
