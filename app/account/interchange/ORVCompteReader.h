#pragma once
// A reader of an account that is not open: its currency, opening balance and
// sums, its operations and split lines in file order, and its reference
// lists. Each file format gives its own reader.

#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"

class CPResourceSet;

class ORVCompteReader {
public:
    virtual ~ORVCompteReader() = default;

    // The account's currency as stored (0: the group's reference currency).
    virtual DeviseCode GetDevise() = 0;
    virtual void GetReportValues(MontantSet* values) = 0;
    virtual void GetSumValues(MontantSet* values) = 0;

    // The operations that are not deleted, in file order; `position` is
    // the operation's place in the file.
    virtual bool GetFirstOperation(Operation* op, unsigned int* position) = 0;
    virtual bool GetNextOperation(Operation* op, unsigned int* position) = 0;
    // The split lines, not deleted, of the operation numbered `opNumber`.
    virtual bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;
    virtual bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;
    // The same, for the operation given (its record id).
    virtual bool GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);
    virtual bool GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition);

    virtual CPResourceSet& GetCategories() = 0;
    virtual CPResourceSet& GetAffectations() = 0;
    virtual CPResourceSet& GetModes() = 0;
    virtual CPResourceSet& GetTitres() = 0;
    virtual CPResourceSet& GetAffaires() = 0;
    virtual CPResourceSet& GetTiers() = 0;

    // The readers with names, by which another account matches records by
    // name rather than by id: each fills the names of the records the
    // operation or split line refers to (empty for none or a missing one),
    // each a length-prefixed text of up to 255 characters. At the end the
    // record is a new one's and every name is empty.
    // Operations: category, assignment, deal, third party, payment mode
    // and security.
    bool GetFirstOperation(Operation* op, unsigned char* categorie, unsigned char* affectation, unsigned char* affaire,
                           unsigned char* tiers, unsigned char* mode, unsigned char* titre, unsigned int* position);
    bool GetNextOperation(Operation* op, unsigned char* categorie, unsigned char* affectation, unsigned char* affaire,
                          unsigned char* tiers, unsigned char* mode, unsigned char* titre, unsigned int* position);
    // Split lines: category, assignment and deal.
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned char* categorie,
                               unsigned char* affectation, unsigned char* affaire, unsigned int* linePosition);
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned char* categorie,
                              unsigned char* affectation, unsigned char* affaire, unsigned int* linePosition);
    bool GetFirstSousOperation(Operation& op, SousOperation* line, unsigned char* categorie,
                               unsigned char* affectation, unsigned char* affaire, unsigned int* linePosition);
    bool GetNextSousOperation(Operation& op, SousOperation* line, unsigned char* categorie, unsigned char* affectation,
                              unsigned char* affaire, unsigned int* linePosition);

private:
    struct OperationNames;
    struct LineNames;
    bool NamedOperation(bool found, Operation* op, const OperationNames& names);
    bool NamedSousOperation(bool found, SousOperation* line, const LineNames& names);
};
