#pragma once
// The copy of an account into another, open one (save as, conversion into
// another currency, new history date): its preference records and settings,
// its reference lists, then its operations by calendar day (the same day in
// source order), each followed by its split lines, every amount converted
// into the target's currency.
//
// The walks are virtual: a file format reads its source's operations its
// own way. A failure of the copy is shown once ("Problème rencontré lors de
// la copie du compte !", 351/31, with its code when it has one) and ends as
// the silent cancellation (the bare code 0); the target keeps what was
// already added and is not to be kept.

#include <cstdint>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"

class CPDialDialog;
class ORVCompte;

// One operation or split line of the source, by position: the data pass
// keeps these, not the records.
struct CompteCopyDataItem {
    CPDate date = 0;                  // the operation's (a split line's: its operation's)
    std::uint32_t opPosition = 0;
    std::uint32_t linePosition = 0;  // 0: the operation's own item

    // Earlier calendar day first (the time of day does not count), then the
    // smaller operation position, then the smaller split-line position: an
    // operation comes right before its own split lines.
    static int CompareItems(const CompteCopyDataItem& a, const CompteCopyDataItem& b);
};

class ORVCompteCopyMaker {
public:
    ORVCompteCopyMaker(ORVCompte& source, CPDialDialog* progress);
    virtual ~ORVCompteCopyMaker();
    ORVCompteCopyMaker(const ORVCompteCopyMaker&) = delete;
    ORVCompteCopyMaker& operator=(const ORVCompteCopyMaker&) = delete;

    // `devise`: the target's currency (0 keeps the source's);
    // `historyDate`: kept for the layers that make a history area.
    virtual void Copy(ORVCompte& target, unsigned int devise, unsigned int historyDate);

    // The settings: currency and report link, type, carried-forward
    // values, address, bank, deposits, defaults, flags and the download,
    // handheld and accounting settings.
    virtual void CopyInfos();
    // The settings of the views and modules (the register's and the
    // balance sheets' as they show them when open), then the register's
    // columns when the source has them. They come before the account's
    // settings, which the copy may change (its currency).
    virtual void CopyPrefs();
    // The reference lists and the other sets, whole under the same ids,
    // with the user's order of each; a conversion then converts what they
    // hold.
    virtual void CopyResources();
    // MakeDataArray, then CopyDataArray.
    virtual void CopyData();
    // The target's reconciled carried-forward value less the initial
    // balances of its securities.
    virtual void SetUpReportValues();

    // First pass: one item per operation and split line of the source.
    virtual void MakeDataArray();
    virtual bool GetFirstOperation(Operation* op, unsigned int* position);
    virtual bool GetNextOperation(Operation* op, unsigned int* position);
    virtual void AddDataOperation(unsigned int date, unsigned int position);
    virtual bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition);
    virtual bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition);
    virtual bool GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);
    virtual bool GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);
    virtual void AddDataSousOperation(unsigned int date, unsigned int opPosition, unsigned int linePosition);

    // Second pass: the items sorted, each record re-read by position,
    // converted and added, inside one bulk change of the target.
    virtual void CopyDataArray();
    virtual bool GetOperation(unsigned int position, Operation* op);
    // Adds the operation to the target under its own number.
    virtual void AddOperation(Operation& op, unsigned int* position);
    virtual bool GetSousOperation(unsigned int linePosition, SousOperation* line);
    virtual void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition);

    // An amount of the source's currency in the copy's (unchanged when the
    // copy keeps the currency), through the group's reference currency,
    // each step rounded to the group's decimals. Without a group, between
    // the euro and the currencies it replaced only; any other pair is
    // refused.
    virtual double ConvertToDevise(double amount) const;

    const std::vector<CompteCopyDataItem>& GetDataArray() const { return mData; }

protected:
    // The register's settings and groups, and the balance sheets', as the
    // source shows them.
    void CopyShownPrefs();

    ORVCompte& mSource;
    ORVCompte* mTarget = nullptr;
    CPDialDialog* mProgress;
    DeviseCode mDevise = 0;
    // The source's currency; the group's reference one when it has none.
    DeviseCode mSourceDevise = 0;

private:
    // A conversion's changes to the copied lists: objectives, security
    // values and amount formulas.
    void ConvertResources();
    void Progress(short value);
    void NextCursor();
    // Whether the copy converts amounts.
    bool Converts() const;
    // A conversion gives a record without an origin the source's currency
    // and its amount before conversion; a record that has one keeps it, as
    // does every record of a plain copy.
    template <class Record>
    void SetOrigin(Record& record) const;

    std::vector<CompteCopyDataItem> mData;
};
