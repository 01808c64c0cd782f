#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
class Database;

// "BEGIN" at construction; "ROLLBACK" at destruction unless committed.
class DatabaseTransaction
{
public:
    explicit DatabaseTransaction(Database& database);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    // Executes "COMMIT"; the transaction counts as committed whatever it returns.
    std::int32_t Commit();

private:
    Database& mDatabase;
    bool mCommitted = false;
};
} // namespace Quindel::JuceQuindelLib
