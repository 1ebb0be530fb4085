#pragma once
// The column models of the reconciliation module's two lists, owned by the
// module and kept in the account's preferences: the account's operations
// waiting for reconciliation (record 10002) and the downloaded lines
// (record 10003). Each is read when made and written back by the module's
// ending (SaveColumns); its destructor writes nothing.

#include "app/displays/ORVStdList.h"
#include "framework/lists/CPListHeader.h"

class ORVCompte;
class ORVCompteTel;
struct ResourceWrite;

// Column ids of the downloaded-lines list.
enum : CPListHeaderColumnID {
    kORVInternetColDate = 1,
    kORVInternetColNumber = 2,
    kORVInternetColLabel = 3,
    kORVInternetColMontant = 4,
    kORVInternetColDepense = 5,
    kORVInternetColRecette = 6,
    kORVInternetColEmpty = 7,
};

// The operations list: the standard set with a wide label column and the
// fold column never shown.
class ORVInternetOpHeader : public ORVStdListHeader {
public:
    static constexpr short kLayoutRecord = 10002;

    ORVInternetOpHeader(ORVCompte& compte, ORVCompteTel& module);
    ~ORVInternetOpHeader() override;
    // Writes the columns to the account's preferences; a failure reaches
    // the caller.
    void SaveColumns();
    // The record SaveColumns writes now.
    ResourceWrite ColumnsRecord();

    void CheckColumns() override;
    // Every titled column has its help here, the security and voucher number
    // columns too.
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;

private:
    ORVCompte* mCompte;  // not owned
};

// The downloaded-lines list: date, number, label, amount, expense, receipt
// and an empty column; the expense and receipt columns shown exactly when
// the amount column is hidden.
class ORVInternetDataHeader : public CPListHeader {
public:
    static constexpr short kLayoutRecord = 10003;

    ORVInternetDataHeader(ORVCompte& compte, ORVCompteTel& module);
    ~ORVInternetDataHeader() override;
    // Writes the columns to the account's preferences; a failure reaches
    // the caller.
    void SaveColumns();
    // The record SaveColumns writes now.
    ResourceWrite ColumnsRecord();

    // Reads the stored columns, then brings them to the current set.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    // The module's downloaded-lines list; null while the display is not built.
    CPListView* GetList() override;
    void CheckColumns() override;
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    // The module's sort keys.
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    using CPListHeader::SetSortColumn;
    // Stores the keys in the module and sorts its shown lines; the lines
    // selected stay selected.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    // The operation sort key of a column id of the standard list; false
    // for the ids without one.
    virtual bool ColumnIdToClassement(CPListHeaderColumnID id, Classement* key);

private:
    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
};
