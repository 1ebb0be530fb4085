#pragma once
// What the records ask of an account: its name, the default values of its
// new operations and the reference lists that turn an id into a name. The
// account document implements it; the records never own what it answers.

class CPResourceSet;
struct ORVCompteDefaultValues;

class ORVCompteInterface {
public:

    // The account's name, length-prefixed, into a 256-byte buffer.
    virtual void GetName(unsigned char* name) const = 0;
    // The account's values for new operations, or the record's defaults
    // when the account keeps none.
    virtual void GetDefaultValues(ORVCompteDefaultValues* values) const = 0;

    virtual CPResourceSet& GetCategories() const = 0;    // 'CATE'
    virtual CPResourceSet& GetModes() const = 0;         // 'MODE'
    virtual CPResourceSet& GetTVAs() const = 0;          // 'TVA '
    virtual CPResourceSet& GetTargets() const = 0;       // 'DEST', transfer targets
    virtual CPResourceSet& GetTiers() const = 0;         // third parties
    virtual CPResourceSet& GetAffaires() const = 0;      // deals
    virtual CPResourceSet& GetAffectations() const = 0;  // 'AFFE'
    virtual CPResourceSet& GetTitres() const = 0;        // 'TITR', securities

protected:
    // An account may hand this out as an object of its own: nothing
    // deletes an account through it.
    virtual ~ORVCompteInterface() = default;
};
