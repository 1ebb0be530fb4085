#pragma once
// The account's operations as rows of a formatted text stream (tab and
// return separated): one field per column of an import/export description,
// the last ending the record (no column: nothing written). A column named as
// a property gives the record's text of it; another name is written as it
// stands, an empty one as an empty field. The export of a file writes all
// the operation properties and a header record through a temporary file
// beside it, so a failure leaves the old file as it was and is thrown
// (CPException) with its code; choosing the file is the caller's.

class CPFileSpec;
class CPFormattedStream;
class CPImExStructure;
class ORVCompteInterface;
class ORVCompteStore;
struct Operation;
struct SousOperation;

class ORVTextExport {
public:
    // Neither is owned; `records` is the account as its records see it
    // (the descriptions turn its list ids into names).
    ORVTextExport(ORVCompteStore& store, ORVCompteInterface& records) : mStore(store), mRecords(records) {}
    ORVTextExport(const ORVTextExport&) = delete;
    ORVTextExport& operator=(const ORVTextExport&) = delete;

    // One row. WriteOperation answers whether a column is the split-line
    // count. The complement is what the operation's split lines leave of
    // it.
    bool WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream);
    void WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream);
    void WriteOpComplement(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream);
    // The header record of an export, when the mapping asks for it: each
    // column's name, a name the operation record knows written as it names
    // it, an empty one empty.
    void WriteColumnNames(const CPImExStructure& mapping, CPFormattedStream& stream);
    // Writes every operation, in storage order, as one record of `stream`
    // (after the header record); the split lines of an operation follow it
    // when the mapping holds the split-line count. A progress dial shows
    // the operations and lines written.
    void ExportAsText(const CPImExStructure& mapping, CPFormattedStream& stream);
    // The export of a file: every operation property, under a header
    // record, as a text file ('TEXT', 'ttxt') that replaces `file` whole.
    void ExportToFile(const CPFileSpec& file);

private:
    ORVCompteStore& mStore;
    ORVCompteInterface& mRecords;
};
