#pragma once
// The copy of an account into another, open one (save as, conversion into
// another currency, new history date): its preference records and settings,
// its reference lists,
// then its operations in date order (same dates in file order), each with
// its split lines, every amount converted into the target's currency.
//
// The walks are virtual: a file format reads its source's operations its
// own way. A failure of the copy is shown ("Problème rencontré lors de la
// copie du compte !", 351/31) and ends as the silent cancellation (the bare
// code 0); the target keeps what was already added and is not to be kept.

#include <cstdint>

#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"

class CPDialDialog;
class ORVCompte;

class ORVCompteCopyMaker {
public:
    ORVCompteCopyMaker(ORVCompte& source, CPDialDialog* progress);
    virtual ~ORVCompteCopyMaker();
    ORVCompteCopyMaker(const ORVCompteCopyMaker&) = delete;
    ORVCompteCopyMaker& operator=(const ORVCompteCopyMaker&) = delete;

    // `devise`: the target's currency (0 keeps the source's);
    // `historyDate`: kept for the layers that make a history area.
    virtual void Copy(ORVCompte& target, unsigned int devise, unsigned int historyDate);

    // The preference records, every one under its own id. They come before
    // the settings, which the copy may change (its currency).
    virtual void CopyPrefs();
    // The settings: type, currency, options and lock date.
    virtual void CopyInfos();
    // The reference lists, under the same ids.
    virtual void CopyResources();
    // The operations in date order, with their lines.
    virtual void CopyOperations();

    virtual bool GetFirstOperation(Operation* op, unsigned int* position);
    virtual bool GetNextOperation(Operation* op, unsigned int* position);
    virtual bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition);
    virtual bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition);
    virtual bool GetOperation(unsigned int position, Operation* op);
    virtual bool GetSousOperation(unsigned int linePosition, SousOperation* line);
    // Adds the operation to the target under its own number.
    virtual void AddOperation(Operation& op, unsigned int* position);

    // An amount of the source's currency in the copy's (unchanged when the
    // copy keeps the currency). Between currencies the euro replaced and the
    // euro, the fixed rates; any other pair has no known rate and is refused.
    double ConvertToDevise(double amount) const;

protected:
    ORVCompte& mSource;
    ORVCompte* mTarget = nullptr;
    CPDialDialog* mProgress;
    DeviseCode mDevise = 0;

private:
    void Progress(short value);
};
