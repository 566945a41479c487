#pragma once

namespace store {

class Database;

/// Begins a transaction on construction; rolls it back on destruction unless committed.
class Transaction {
public:
    /// Begins the transaction; throws DbError.
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Rolls back when commit() was not reached; never throws.
    ~Transaction();

    /// Commits; throws DbError (the transaction then still rolls back on destruction).
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace store
