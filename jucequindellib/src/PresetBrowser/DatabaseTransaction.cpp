#include "PresetBrowser/DatabaseTransaction.h"

#include "PresetBrowser/Database.h"

namespace Quindel::JuceQuindelLib
{
DatabaseTransaction::DatabaseTransaction(Database& database, Kind kind) : mDatabase(database), mLock(database.Lock())
{
    mDatabase.execute(kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

DatabaseTransaction::~DatabaseTransaction()
{
    if (!mCommitted)
        mDatabase.execute("ROLLBACK");
}

std::int32_t DatabaseTransaction::Commit()
{
    mCommitted = true;
    const std::int32_t result = mDatabase.execute("COMMIT");
    mLock.unlock();
    return result;
}
} // namespace Quindel::JuceQuindelLib
