#pragma once
// What an account file class fills for the account document: the account's
// identity, its record sets and storages, its stored settings and the store
// of its operations and split lines. The document and the roles it hands
// its work to read and write the account only through this contract; the
// document's own bookkeeping (sums, running totals, messages) stays with it.
//
// A stored operation or split line is designated by its position, which the
// storage gives; its number is its header's data id (a split line carries
// its operation's number).

#include <vector>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPCryptUtils.h"

class CPFileSpec;
class CPResourceSet;
class CPResourceStorage;
class ORVComptePreferencesSet;
class ORVPageSetupSet;
class ORVPlacementEmpruntSet;
class ORVSmallNotesInfosSet;
class ORVWindowPosSet;
struct MontantSet;
struct Operation;
struct ResourceWrite;
struct SousOperation;

class ORVCompteStore {
public:
    virtual ~ORVCompteStore() = default;

    // The account's name (length-prefixed, 256 bytes) and file, and whether
    // another file is the account's.
    virtual void GetName(unsigned char* name) const = 0;
    virtual void GetFileSpec(CPFileSpec* out) const = 0;
    virtual bool IsTheSameCompte(const CPFileSpec& spec) const = 0;

    // Record sets ---------------------------------------------------------------

    virtual CPResourceSet& GetCategories() const = 0;    // 'CATE'
    virtual CPResourceSet& GetModes() const = 0;         // 'MODE'
    virtual CPResourceSet& GetTVAs() const = 0;          // 'TVA '
    virtual CPResourceSet& GetTargets() const = 0;       // 'DEST', transfer targets
    virtual CPResourceSet& GetTiers() const = 0;         // third parties
    virtual CPResourceSet& GetAffaires() const = 0;      // deals
    virtual CPResourceSet& GetAffectations() const = 0;  // 'AFFE'
    virtual CPResourceSet& GetTitres() const = 0;        // 'TITR', securities
    virtual CPResourceStorage& GetResourceStorage() const = 0;
    // The order set ('HIER') the ordered sets keep their order in.
    virtual CPResourceSet& GetResourcesIndexes() const = 0;
    virtual ORVPlacementEmpruntSet& GetPlacementsEmprunts() = 0;  // 'PLEM'
    // The views' window places and page setups.
    virtual ORVWindowPosSet& GetWindowPos() const = 0;
    virtual ORVPageSetupSet& GetPageSetup() const = 0;
    virtual ORVComptePreferencesSet& GetPreferences() const = 0;
    virtual CPResourceSet& GetChequiers() const = 0;  // 'CHQS'
    virtual CPResourceSet& GetOpAutomatiques() const = 0;
    virtual CPResourceSet& GetOpAutoGenerates() const = 0;
    virtual CPResourceSet& GetOpAutoSousOps() const = 0;
    virtual CPResourceSet& GetOpPredefinies() const = 0;
    virtual CPResourceSet& GetOpPredSousOps() const = 0;
    virtual CPResourceSet& GetSousOpPredefinies() const = 0;
    virtual CPResourceSet& GetDico() const = 0;
    virtual CPResourceSet& GetLibelles() const = 0;
    virtual CPResourceSet& GetFilters() const = 0;
    virtual CPResourceSet& GetFiltersSets() const = 0;
    virtual CPResourceSet& GetSelections() const = 0;
    virtual CPResourceSet& GetVirementEvts() const = 0;
    virtual CPResourceSet& GetSimulations() const = 0;
    virtual CPResourceSet& GetListColumns() const = 0;
    virtual CPResourceSet& GetSmallNotesText() const = 0;
    virtual CPResourceSet& GetSmallNotesStyle() const = 0;
    virtual ORVSmallNotesInfosSet& GetSmallNotesInfos() const = 0;
    // Free notes by number: 'TEXT' (the characters) and 'styl' (style runs).
    virtual CPResourceSet& GetCompteNotesText() const = 0;
    virtual CPResourceSet& GetCompteNotesStyle() const = 0;
    // Where alias records are kept and their format version.
    virtual int GetAliasVersion() const = 0;
    virtual CPResourceStorage& GetAliasHandler() const = 0;
    // The file that alias records are made relative to; false when none.
    virtual bool GetAliasRelativeFileSpec(CPFileSpec* out) const = 0;
    // The records the account writes later into its resource storage, each
    // as its writer will write it: its closing's (its settings, its lists'
    // orders) and its views' endings' (ORVCompteRoom.h keeps room for them).
    // None here.
    virtual void AddLaterRecords(std::vector<ResourceWrite>&) {}

    // Stored settings -------------------------------------------------------------

    // The password's stored form and its version: a salted hash of the
    // folded text, or the scramble of an older file; false without a
    // password (ORVAccountPassword.h).
    virtual bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const = 0;
    // Stores the salted hash of `typed` (none when `hasPassword` is false).
    virtual void SetPassword(bool hasPassword, const unsigned char* typed) = 0;
    virtual bool HasTVA() const = 0;
    virtual void SetHasTVA(bool hasTVA) = 0;
    virtual bool HasNoPiece() const = 0;
    virtual void SetHasNoPiece(bool hasNoPiece) = 0;
    virtual bool HasTitres() const = 0;
    // The account's kind and currency; the account document answers 1 and
    // the group's reference currency for a file class that keeps neither.
    virtual ORVTypeOfCompte GetType() const = 0;
    virtual DeviseCode GetCompteDevise() const = 0;
    // An amount of the account's currency in euros, through the group's
    // reference currency.
    virtual double MontantToEuro(double amount) const = 0;
    // The opening balances and the sums of the operations by status.
    virtual void GetReportValues(MontantSet* values) = 0;
    virtual void GetSumsValues(MontantSet* values) = 0;
    virtual void SetSumsValues(MontantSet& values) = 0;

    // Operations and split lines ----------------------------------------------------

    virtual unsigned int GetNbOfOperations() const = 0;
    // Reads: false when no live record is there.
    virtual bool GetOperation(unsigned int position, Operation* op) = 0;
    // The walk of the live operations, in storage order.
    virtual bool GetFirstOperation(Operation* op, unsigned int* position) = 0;
    virtual bool GetNextOperation(Operation* op, unsigned int* position) = 0;
    // The `index`-th (1-based) live operation.
    virtual bool GetNthOperation(unsigned int index, Operation* op, unsigned int* position) = 0;
    // Stores the operation again at the position its record gives.
    virtual bool ModifyOperation(const Operation& operation) = 0;
    virtual bool GetSousOperation(unsigned int linePosition, SousOperation* line) = 0;
    // The walk of the live split lines of the operation numbered `opNumber`,
    // in file order.
    virtual bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;
    virtual bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) = 0;
};
