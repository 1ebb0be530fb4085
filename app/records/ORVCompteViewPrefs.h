#pragma once
// The state of an account's views (register, balance sheet, filters,
// portfolio, treasury, notes, online statements, schedule thresholds) and
// its online-statement access, each a numbered record of the account's
// preferences set ('PREF'); the labels remembered for online statements
// (set 'LIBM'); and the table of the account's preference ids, which the
// account reads and writes in its order. Stored layouts are exact; see
// ORVRecordLayout.h for the conversions every record follows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVTotalsViewLayout.h"
#include "framework/core/CPCryptUtils.h"

// Values read by the views and the online-statement access; stored only.
using ListTotauxViewMode = unsigned char;       // mode of the register's totals panel
enum : ListTotauxViewMode {
    kTotauxByStatus = 0,   // reconciled, committed, planned and their total
    kTotauxBySign = 1,     // expenses, receipts and their total
    kTotauxByTva = 2,      // without VAT, VAT, with VAT
};
using ListClickMode = unsigned char;            // effect of a click in a register line
using PointageTelematiqueType = unsigned char;  // kind of online access

// Budget month of a remembered label: 1 to 12 that month, or one of these.
using LibMinitelMonth = short;
enum : LibMinitelMonth { kLibMoisSuivant = 0, kLibMoisOperation = -1, kLibMoisPrecedent = -2 };

inline constexpr int kNbrOfAccountUpdateParams = 5;

#pragma pack(push, 1)

// The register (1000).
struct ORVCompteListPrefs {
    static constexpr CPResID kPrefsID = 1000;
    static constexpr std::string_view kPrefsName = "Liste";

    DeviseCode devise = 0;  // display currency
    Classement classement1 = kClassementDatePointe;
    Classement classement2 = kClassementDate;
    Boolean rupture1 = 0;  // break on the first key
    Boolean rupture2 = 0;
    ColorMode colorMode = kColorEtat;
    Boolean showSoldes = 1;  // running balance
    short soldesMode = 5;    // kind of running balance
    Boolean showTotaux = 0;  // totals panel
    ListTotauxViewMode showMode = 0;
    short printFont = 3;
    short printSize = 9;
    Boolean printTotaux = 1;
    Boolean pointageRemoveOp = 0;  // as PointageInfos::removeOp
    Boolean pointageKeepDate = 0;  // as PointageInfos::keepDate
    unsigned char pad1 = 0;
    CPDate pointageDate = 0;  // reconciliation in progress
    Releve pointageReleve = {};
    RemiseInfos remiseInfos;  // cheque deposits
    ListClickMode clickMode = 0;
    Boolean saisieRapide = 1;  // quick entry
    Boolean controleDatePointage = 0;
    Boolean displayGroups = 1;  // group titles
    Boolean ascendant1 = 1;
    Boolean ascendant2 = 1;
    Boolean dateParDefautPassee = 1;  // default date of new operations
    unsigned char pad2 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The balance sheet (1001; the group's 1008 for all its balance sheets):
// targets in the view flag.
struct ORVCompteBilanPrefs : ORVTotalsViewLayout {};

// The filters view (1009; the group's 1013): averages in the view flag.
struct ORVCompteFiltresPrefs : ORVTotalsViewLayout {
    CPResID setID = 0;  // the set of filters shown

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The portfolio (1011; the group's 1017).
struct ORVCompteTitresPrefs {
    DeviseCode devise = 0;
    Boolean showPrevu = 1;
    Boolean showEngage = 1;
    Boolean showPointe = 1;
    Boolean showFisc = 0;    // tax data
    Boolean autoUpdate = 0;  // update quotes automatically
    unsigned char pad1 = 0;
    CPResID autoFileRefID = 0;  // quote script of the update
    PeriodRec period;           // the current calendar year

    ORVCompteTitresPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The treasury forecast (1005; the group's 1016).
struct ORVCompteTresorPrefs {
    DeviseCode devise = 0;
    Boolean showPrevu = 1;
    Boolean showEngage = 1;
    Boolean showPointe = 1;
    unsigned char pad1 = 0;
    short horizZoom = 1;
    short vertZoom = 50;
    PeriodRec period;  // the current calendar year
    Boolean showGrid = 0;
    Boolean showSimulation = 0;
    short simuOffset = 200;
    CPDate simuDate = 0;

    ORVCompteTresorPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The notes (1002): the note shown first.
struct ORVCompteNotesPrefs {
    static constexpr CPResID kPrefsID = 1002;
    static constexpr std::string_view kPrefsName = "Notes";

    CPResID defaultNote = 1000;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The statements view; kept in memory while the account is open, not stored.
struct ORVCompteRelevesPrefs {
    DeviseCode devise = 0;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// The online-statement view (1006).
struct ORVCompteInternetPrefs {
    static constexpr CPResID kPrefsID = 1006;
    static constexpr std::string_view kPrefsName = "Internet";

    Montant solde = 0;  // balance given by the last statement
    CPDate date = 0;    // date of that balance
    Boolean showPrevu = 1;
    Boolean defaultActionPointer = 1;  // a matched line is reconciled by default
    Boolean deleteAfterDater = 0;      // a line goes once it has dated its operation
    unsigned char pad1 = 0;
    // Payment mode of the deferred card outstanding. Stored files hold it
    // moved like a date (see Encode), so it is converted the same way.
    CPResID encoursMode = 0;
    CPDate importDate = 0;  // last import; stored as held in memory
    Boolean askImportSolde = 1;
    Boolean deleteImportFile = 0;
    CPResID scriptAliasId = 0;  // download script
    short dividerPos = 0;
    Classement classement1 = kClassementDatePointe;
    Classement classement2 = kClassementDatePointe;
    ColorMode colorMode = kColorEtat;
    Boolean ascendant1 = 1;
    Boolean ascendant2 = 1;
    Boolean americanDates = 0;  // statement dates are month first

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Thresholds that put the account's events into the group schedule (1044).
struct ORVCompteEcheancierPrefs {
    static constexpr CPResID kPrefsID = 1044;
    static constexpr std::string_view kPrefsName =
        "Ech\x8E"
        "ancier";  // Mac Roman

    Boolean hasSeuilOpPositif = 1;
    unsigned char pad1 = 0;
    Montant seuilOpPositif = 20.0;  // receipts above it
    Boolean hasSeuilOpNegatif = 1;
    unsigned char pad2 = 0;
    Montant seuilOpNegatif = 20.0;  // expenses larger than it (a magnitude)
    Boolean hasSeuilSoldePositif = 1;
    unsigned char pad3 = 0;
    Montant seuilSoldePositif = 1500.0;  // the balance rising above it
    Boolean hasSeuilSoldeNegatif = 1;
    unsigned char pad4 = 0;
    Montant seuilSoldeNegatif = 0;  // the balance falling below it

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Access to the bank's online statements (904).
struct ORVComptePointagePrefs {
    static constexpr CPResID kPrefsID = 904;
    static constexpr short kPrefsNameList = 430, kPrefsNameIndex = 34;  // "Internet"

    PointageTelematiqueType type = 0;
    unsigned char pad1 = 0;
    Str255 url = {};     // string list 420 entry 22
    Str255 script = {};  // download script
    // How many of params are in use; only those are converted, never more
    // than the five that exist.
    short paramsNbr = kNbrOfAccountUpdateParams;
    Str255 params[kNbrOfAccountUpdateParams] = {};
    Str255 login = {};  // user name at the bank
    // The form of password; the online access alone scrambles and reads
    // the password. Encoding converts password like any text.
    CPCryptStringVersion crypt = kCPCryptScrambled;
    unsigned char pad2 = 0;
    Str255 password = {};

    ORVComptePointagePrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Synchronisation with a handheld (905); only copying an account uses it.
struct ORVComptePalmPrefs {
    static constexpr CPResID kPrefsID = 905;
    static constexpr short kPrefsNameList = 430, kPrefsNameIndex = 35;  // "PalmOS"

    Boolean enabled = 0;
    unsigned char pad1 = 0;
    std::int32_t linkID = 0;  // id of the link on the handheld
    CPDate lastUpdate = 0;
    Str255 userName = {};        // handheld user
    Boolean exportEnBanque = 1;  // send the bank balance
    Boolean exportReel = 1;      // the real balance
    Boolean exportFinal = 1;     // the final balance
    unsigned char pad2 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Defined by the stored layouts but never stored.
struct ORVCompteSynchroMobilePrefs {
    Boolean synchronized = 0;
    Boolean opAdded = 0;
    Boolean opModified = 0;
    Boolean opDeleted = 0;
    Boolean sousOpAdded = 0;
    Boolean sousOpModified = 0;
    Boolean sousOpDeleted = 0;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// A label remembered for online statements (set 'LIBM'): a downloaded line
// whose label matches takes these values when it becomes an operation.
struct LibelleTelematique {
    Str255 libelle = {};  // the operation's label; empty keeps the downloaded one
    CPResID mode = 0;
    LibMinitelMonth mois = kLibMoisOperation;
    CPResID categorie = 0;
    Boolean pointe = 1;  // reconcile the operation
    unsigned char pad1 = 0;
    CPResID tva = 0;  // VAT rate
    CPResID tiers = 0;
    CPResID affaire = 0;
    CPResID affectation = 0;

    // The budget month of an operation of month `operationMonth` (1 to 12):
    // the month before it, after it (December and January wrap), its own,
    // or the month the record names. A value none of these (a damaged
    // record) gives the operation's own month.
    CPMonth GetBudgetMonth(CPMonth operationMonth) const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(ORVCompteListPrefs) == 52);
static_assert(offsetof(ORVCompteListPrefs, soldesMode) == 10);
static_assert(offsetof(ORVCompteListPrefs, printFont) == 14);
static_assert(offsetof(ORVCompteListPrefs, pointageDate) == 22);
static_assert(offsetof(ORVCompteListPrefs, pointageReleve) == 26);
static_assert(offsetof(ORVCompteListPrefs, remiseInfos) == 32);
static_assert(offsetof(ORVCompteListPrefs, clickMode) == 44);
static_assert(offsetof(ORVCompteListPrefs, dateParDefautPassee) == 50);

static_assert(sizeof(ORVCompteBilanPrefs) == 20);
static_assert(sizeof(ORVCompteFiltresPrefs) == 22);

static_assert(sizeof(ORVCompteTitresPrefs) == 20);
static_assert(offsetof(ORVCompteTitresPrefs, autoFileRefID) == 10);
static_assert(offsetof(ORVCompteTitresPrefs, period) == 12);

static_assert(sizeof(ORVCompteTresorPrefs) == 28);
static_assert(offsetof(ORVCompteTresorPrefs, horizZoom) == 8);
static_assert(offsetof(ORVCompteTresorPrefs, period) == 12);
static_assert(offsetof(ORVCompteTresorPrefs, simuOffset) == 22);
static_assert(offsetof(ORVCompteTresorPrefs, simuDate) == 24);

static_assert(sizeof(ORVCompteNotesPrefs) == 2);
static_assert(sizeof(ORVCompteRelevesPrefs) == 4);

static_assert(sizeof(ORVCompteInternetPrefs) == 34);
static_assert(offsetof(ORVCompteInternetPrefs, date) == 8);
static_assert(offsetof(ORVCompteInternetPrefs, encoursMode) == 16);
static_assert(offsetof(ORVCompteInternetPrefs, importDate) == 18);
static_assert(offsetof(ORVCompteInternetPrefs, scriptAliasId) == 24);
static_assert(offsetof(ORVCompteInternetPrefs, classement1) == 28);
static_assert(offsetof(ORVCompteInternetPrefs, americanDates) == 33);

static_assert(sizeof(ORVCompteEcheancierPrefs) == 40);
static_assert(offsetof(ORVCompteEcheancierPrefs, seuilOpPositif) == 2);
static_assert(offsetof(ORVCompteEcheancierPrefs, seuilOpNegatif) == 12);
static_assert(offsetof(ORVCompteEcheancierPrefs, seuilSoldePositif) == 22);
static_assert(offsetof(ORVCompteEcheancierPrefs, seuilSoldeNegatif) == 32);

static_assert(sizeof(ORVComptePointagePrefs) == 2310);
static_assert(offsetof(ORVComptePointagePrefs, url) == 2);
static_assert(offsetof(ORVComptePointagePrefs, script) == 258);
static_assert(offsetof(ORVComptePointagePrefs, paramsNbr) == 514);
static_assert(offsetof(ORVComptePointagePrefs, params) == 516);
static_assert(offsetof(ORVComptePointagePrefs, login) == 1796);
static_assert(offsetof(ORVComptePointagePrefs, crypt) == 2052);
static_assert(offsetof(ORVComptePointagePrefs, password) == 2054);

static_assert(sizeof(ORVComptePalmPrefs) == 270);
static_assert(offsetof(ORVComptePalmPrefs, linkID) == 2);
static_assert(offsetof(ORVComptePalmPrefs, lastUpdate) == 6);
static_assert(offsetof(ORVComptePalmPrefs, userName) == 10);
static_assert(offsetof(ORVComptePalmPrefs, exportEnBanque) == 266);

static_assert(sizeof(ORVCompteSynchroMobilePrefs) == 7);

static_assert(sizeof(LibelleTelematique) == 272);
static_assert(offsetof(LibelleTelematique, mode) == 256);
static_assert(offsetof(LibelleTelematique, mois) == 258);
static_assert(offsetof(LibelleTelematique, pointe) == 262);
static_assert(offsetof(LibelleTelematique, tva) == 264);
static_assert(offsetof(LibelleTelematique, affectation) == 270);

// The preference ids of a document ------------------------------------------

// How the preferences set converts the bytes of a record it stores or reads,
// by id. A buffer shorter than the record (a record stored by an older
// version) converts only the fields that lie wholly in it.
struct ORVPrefsRecordType {
    std::uint32_t size;  // the record's full size
    void (*encode)(void* bytes, std::size_t size, const CPDataEncoding& to);
    void (*decode)(void* bytes, std::size_t size, const CPDataEncoding& from);
};

template <class Record>
void ORVEncodePrefsBytes(void* bytes, std::size_t size, const CPDataEncoding& to)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record;
    const std::size_t n = std::min(size, sizeof(Record));
    std::memcpy(static_cast<void*>(&record), bytes, n);
    record.Encode(to);
    std::memcpy(bytes, static_cast<const void*>(&record), n);
}

template <class Record>
void ORVDecodePrefsBytes(void* bytes, std::size_t size, const CPDataEncoding& from)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record;
    const std::size_t n = std::min(size, sizeof(Record));
    std::memcpy(static_cast<void*>(&record), bytes, n);
    record.Decode(from);
    std::memcpy(bytes, static_cast<const void*>(&record), n);
}

template <class Record>
inline constexpr ORVPrefsRecordType kORVPrefsRecord{sizeof(Record), &ORVEncodePrefsBytes<Record>,
                                                    &ORVDecodePrefsBytes<Record>};

// One preference record of a document: its id, its resource name, its
// stored size and its record. An array that its owner encodes itself has
// size 0 and no record type: its bytes pass unconverted.
struct ORVPrefsEntry {
    CPResID id;
    std::string_view name;  // Mac Roman; empty when the name is a list entry
    short nameList;         // the string list that holds the name, 0 for a literal
    short nameIndex;
    std::uint32_t size;
    const ORVPrefsRecordType* record;

    // The resource name as a length-prefixed text.
    unsigned char* GetName(unsigned char* out) const;
};

using ORVPrefsTable = std::span<const ORVPrefsEntry>;

// The entry of a record that carries its own id and name (kPrefsID with
// kPrefsName, or with kPrefsNameList and kPrefsNameIndex).
template <class Record>
constexpr ORVPrefsEntry ORVPrefsEntryOf()
{
    if constexpr (requires { Record::kPrefsName; })
        return {Record::kPrefsID, Record::kPrefsName, 0, 0, sizeof(Record), &kORVPrefsRecord<Record>};
    else
        return {Record::kPrefsID,        {}, Record::kPrefsNameList, Record::kPrefsNameIndex, sizeof(Record),
                &kORVPrefsRecord<Record>};
}

// The entry of a record kept under more than one id.
template <class Record>
constexpr ORVPrefsEntry ORVPrefsEntryOf(CPResID id, std::string_view name)
{
    return {id, name, 0, 0, sizeof(Record), &kORVPrefsRecord<Record>};
}

// The entry of `id`, or null.
const ORVPrefsEntry* ORVFindPrefsEntry(ORVPrefsTable table, CPResID id);

// The account's preference ids, in the order it reads and writes them
// (records 902 to 905 are read and written on their own, when asked).
ORVPrefsTable ORVComptePrefsTable();
