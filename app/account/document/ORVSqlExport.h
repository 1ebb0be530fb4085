#pragma once
// The SQL export of one account: the definitions of the SQL tables of its
// eighteen lists (no rows), one drop and one create statement each, CR line
// ends. The file form asks for a file (named as the account, ".txt"),
// replaces it only once whole and answers false when cancelled.

class CPStream;
class ORVCompteStore;

class ORVSqlExport {
public:
    // The store is not owned.
    explicit ORVSqlExport(ORVCompteStore& store) : mStore(store) {}
    ORVSqlExport(const ORVSqlExport&) = delete;
    ORVSqlExport& operator=(const ORVSqlExport&) = delete;

    // Writes every table into `stream`; `flag` changes nothing. Always true.
    bool ExportSQL(CPStream& stream, bool flag);
    // Asks for the file and writes every table into it (a text file, 'TEXT',
    // 'ttxt'); false when the user cancels. A failure is thrown and leaves
    // an existing file as it was.
    bool ExportSQLFile(bool flag);

private:
    ORVCompteStore& mStore;
};
