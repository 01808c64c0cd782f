#include "PresetBrowser/DatabaseTransaction.h"

#include "PresetBrowser/Database.h"

namespace Quindel::JuceQuindelLib
{
DatabaseTransaction::DatabaseTransaction(Database& database) : mDatabase(database)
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
    return mDatabase.execute("COMMIT");
}
} // namespace Quindel::JuceQuindelLib
