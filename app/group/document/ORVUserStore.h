#pragma once
// What a group file class fills for the group document: the group's
// identity, its storages and record sets, its stored password and its
// invoice store. The document and the roles it hands its work to read and
// write the group's file only through this contract. The header record
// (display settings, counters) is the document's own member, which the file
// class reads and writes; the securities list and the totals engine are the
// document's too.

#include <vector>

class CPFileSpec;
class CPResourceSet;
class CPResourceStorage;
template <class T>
class CPResourceSet_T;
class Facture;
struct FactureHeader;
struct ORVExternID;
class ORVDialogPosSet;
class ORVModuleDisplayPrefsSet;
class ORVPageSetupSet;
class ORVSmallNotesInfosSet;
class ORVTablePrefsSet;
class ORVWindowPosSet;
class ORVUserResIndexesSet;
class ORVUserPreferencesSet;
class ORVUserColorsSet;
class ORVUserComptesSet;
class ORVUserComptesEventsSet;
class ORVUserDevisesSet;
class ORVUserCategoriesSet;
class ORVUserAffectationsSet;
class ORVUserModesSet;
class ORVUserPostesSet;
class ORVUserPostesExtraSet;
class ORVUserFiltersSet;
class ORVUserFiltersSetsSet;
class ORVUserDicoSet;
class ORVUserOpSelectionsSet;
class ORVUserColumnsSet;
class ORVUserListColumnsSet;
struct ResourceWrite;
typedef unsigned char CPCryptStringVersion;  // as framework/core/CPCryptUtils.h

class ORVUserStore {
public:
    virtual ~ORVUserStore() = default;

    // The group's name (length-prefixed, 256 bytes; answered) and file.
    virtual unsigned char* GetName(unsigned char* name) const = 0;
    virtual void GetFileSpec(CPFileSpec* out) const = 0;
    // The closing's writes, made before the group is deleted; false, when
    // the group cannot close now, keeps it open. Nothing to write here.
    virtual bool CloseFile() { return true; }
    // Each QIF file into a new account of the group; an XMD exchange file
    // into the group. Both report their own failures.
    virtual void ImportQIFFiles(std::vector<CPFileSpec>& files) = 0;
    virtual void ImportXMD(CPFileSpec& file) = 0;

    // Storages and record sets, from the opening to the closing ---------------

    virtual CPResourceStorage& GetResourceStorage() const = 0;
    // The order set: every ordered set asks for it while it is built.
    virtual ORVUserResIndexesSet& GetResourcesIndexes() const = 0;
    virtual ORVUserPreferencesSet& GetPreferences() const = 0;  // 'PREF'
    virtual ORVUserColorsSet& GetColors() const = 0;
    virtual ORVUserComptesSet& GetComptes() const = 0;  // 'CPTE', the members
    virtual ORVUserComptesEventsSet& GetComptesEvents() const = 0;
    virtual ORVUserDevisesSet& GetDevises() const = 0;  // 'DEVI'
    virtual ORVUserCategoriesSet& GetCategories() const = 0;
    virtual ORVUserAffectationsSet& GetAffectations() const = 0;
    virtual ORVUserModesSet& GetModes() const = 0;
    virtual ORVUserPostesSet& GetPostes() const = 0;
    virtual ORVUserPostesExtraSet& GetPostesExtra() const = 0;
    virtual ORVUserFiltersSet& GetFilters() const = 0;
    virtual ORVUserFiltersSetsSet& GetFiltersSets() const = 0;
    virtual ORVUserDicoSet& GetDico() const = 0;
    virtual ORVUserOpSelectionsSet& GetOpSelections() const = 0;
    virtual ORVUserColumnsSet& GetUserColumns() const = 0;
    virtual ORVUserListColumnsSet& GetListColumns() const = 0;
    virtual ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const = 0;
    // The table displays' settings ('CALC').
    virtual ORVTablePrefsSet& GetTablePrefs() const = 0;
    // Where the group's modules keep their window positions and print
    // formats, and the group's dialog positions.
    virtual ORVWindowPosSet& GetWindowPos() const = 0;
    virtual ORVDialogPosSet& GetDialogPos() const = 0;
    virtual ORVPageSetupSet& GetPageSetup() const = 0;
    // The sticky notes of the invoices and budget cells: a note's text
    // ('NotT'), style runs ('NotS') and window record ('NotI') under one id,
    // which the note's owner keeps.
    virtual CPResourceSet& GetSmallNotesText() const = 0;
    virtual CPResourceSet& GetSmallNotesStyle() const = 0;
    virtual ORVSmallNotesInfosSet& GetSmallNotesInfos() const = 0;
    // The business lists: VAT rates ('TVA '), VAT returns ('DTVA', of
    // DeclarationTVA records), third parties ('CLFO'), deals ('AFFA'),
    // articles, the category families (a tree whose sub-records are the
    // categories), the invoice selections ('FSEL') and columns ('FCOL'),
    // the external links ('EXTL', of ORVExternLink records) and the third
    // parties' outside identifiers ('EXID').
    virtual CPResourceSet& GetTVAs() const = 0;
    virtual CPResourceSet& GetDeclarationsTVA() const = 0;
    virtual CPResourceSet& GetTiers() const = 0;
    virtual CPResourceSet& GetAffaires() const = 0;
    virtual CPResourceSet& GetArticles() const = 0;
    virtual CPResourceSet& GetCatFamilies() const = 0;
    virtual CPResourceSet& GetFacSelections() const = 0;
    virtual CPResourceSet& GetFacturesColumns() const = 0;
    virtual CPResourceSet& GetExternLinks() const = 0;
    virtual CPResourceSet_T<ORVExternID>& GetExternIDs() const = 0;
    // The records the group writes later into its resource storage, each
    // as its writer will write it: its closing's (its lists' orders) and
    // its modules' endings' (ORVGroupRoom.h keeps room for them). None here.
    virtual void AddLaterRecords(std::vector<ResourceWrite>&) {}

    // Where alias records are kept, their format version, and the file they
    // are made relative to.
    virtual int GetAliasVersion() const = 0;
    virtual CPResourceStorage& GetAliasHandler() const = 0;
    virtual CPFileSpec* GetAliasRelativeFileSpec() = 0;

    // The stored password ---------------------------------------------------------

    // Whether the group file has a password; when it has, its stored form
    // (a marked salted hash, or an older file's scramble) and that form's
    // version. A clear password is never handed out.
    virtual bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const = 0;
    // Stores the salted hash of `password` (folded), or no password when
    // `on` is false or the text empty, and writes it at once.
    virtual void SetPassword(bool on, unsigned char* password) = 0;
    // Takes a stored form as GetStoredPassword gives it (none when `on` is
    // false or `stored` empty), unchanged, and writes it at once: a copy of
    // a group carries its password without ever seeing it clear.
    virtual void SetStoredPassword(bool on, const unsigned char* stored, CPCryptStringVersion version) = 0;

    // The invoice store -------------------------------------------------------------

    // A whole invoice by its position.
    virtual bool GetFacture(unsigned int position, Facture* out) = 0;
    // The walk of the invoice headers in store order, each with its
    // position; false after the last (and when the store holds none).
    virtual bool GetFirstFacture(FactureHeader* out, unsigned* position) = 0;
    virtual bool GetNextFacture(FactureHeader* out, unsigned* position) = 0;
};
