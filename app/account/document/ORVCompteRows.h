#pragma once
// Rows of records of one description under one set of columns, each
// column's property found once: the form the account's text writers take
// for writing many rows.

#include <vector>

class CPDataStructure;
class CPFormattedStream;
class CPImExStructure;

class ORVCompteRows {
public:
    // Neither is kept but the description, which must outlive the rows.
    ORVCompteRows(const CPDataStructure& structure, const CPImExStructure& columns);
    // One field per column, the last ending the record (no column: nothing
    // written); answers whether a column is the split-line count.
    bool Write(void* record, CPFormattedStream& stream) const;
    bool HasSousOpsNbr() const { return mHasSousOpsNbr; }

private:
    struct Column {
        unsigned char name[256] = {0};
        short property = 0;
        bool found = false;  // else the name is written as it stands
    };
    const CPDataStructure* mStructure;
    std::vector<Column> mColumns;
    bool mHasSousOpsNbr = false;
};
