#include "PresetBrowser/DatabaseTransaction.h"

#include "PresetBrowser/Database.h"

namespace Quindel::JuceQuindelLib
{
DatabaseTransaction::DatabaseTransaction(Database& database) : mDatabase(database), mLock(database.Lock())
{
    mDatabase.execute("BEGIN");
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
