#pragma once
// Descriptions of payment modes (Mode) and cheque books (Chequier).
//
// An account's mode names its cheque book and its transfer destination:
// "Chéquier" and "Virement" read "À la saisie" when the mode asks for one
// at entry, else the name of the record its ID names (or nothing). Writing
// either clears the flag and the ID first, then sets the flag for the exact
// text "À la saisie", or the ID of the record of that name; a name the set
// does not hold leaves both cleared. The group's modes have neither, nor a
// card: those properties read empty and writes to "Chéquier" and
// "Virement" clear them.
//
// "Débit" and "Crédit" are one number each: 0 when the side is disabled,
// its kind plus 1 otherwise.

#include "app/properties/ORVResourceDataStructure.h"

class ORVModeDataStructure : public ORVResourceDataStructure {
public:
    // `chequiers` are the account's cheque books, `targets` its transfer
    // destinations.
    ORVModeDataStructure(CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* targets);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;

private:
    CPResourceSet* mChequiers;  // not owned
    CPResourceSet* mTargets;    // not owned
};

class ORVUserModeDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVUserModeDataStructure(CPResourceSet* modes);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;
};

// "N° du suivant" is the number of the next cheque, first + next - 1; the
// record keeps `next` as its 1-based place in the book, so the number
// follows a new first number.
class ORVChequierDataStructure : public ORVResourceDataStructure {
public:
    explicit ORVChequierDataStructure(CPResourceSet* chequiers);

protected:
    void GetComputedProperty(short id, const unsigned char* record, short index, void* value) const override;
    bool SetComputedProperty(short id, unsigned char* record, short index, const void* value) const override;
};
