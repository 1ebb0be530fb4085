// The account exchange file: the account's settings, its eighteen lists,
// its note pages and its operations with their split lines and notes, as
// tagged text (the lists, note pages and operations are written by the
// exchange file's writer over the store, ORVXmdExport). The settings' keys
// are one table, which the writer and the reader share. The reader reads a
// section twice: first to check it whole, without touching the account,
// then to apply it; a damaged file changes nothing.

#include "app/account/document/ORVExchangeFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteListStructures.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVXMDNotes.h"
#include "app/account/document/ORVXMDReading.h"
#include "app/account/document/ORVXmdExport.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPBufferedReadStream.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"

namespace compte_xmd {

// "Impossible d'importer ce fichier !" of the framework's error list.
constexpr short kCannotImportFile = 20;
constexpr short kMessagesList = 430;
constexpr short kWrongContent = 49;  // "Le contenu ou la version de ce fichier ..."
constexpr short kDialList = 353;
constexpr short kImportDial = 91;  // "Import du fichier de transfert..."
constexpr short kDialDelay = 0;
constexpr short kPasswordList = 378;
constexpr short kPasswordQuestion = 1;  // "Mot de passe pour ^1 :"

constexpr unsigned int kXMDFileType = 'XMDF';
constexpr unsigned int kXMDFileCreator = 'ttxt';
// An account numbers its operations from 1 to 65,535: a file that would
// take it past that many could only be read in part.
constexpr unsigned long kMostOperations = 65535;

using orv_xmd::Is;
using orv_xmd::Kind;
using orv_xmd::Load;
using orv_xmd::P;
using orv_xmd::Store;

// A length-prefixed name for the writers.
struct Name {
    unsigned char bytes[256];
    explicit Name(const char* text) { P(text, bytes); }
    operator const unsigned char*() const { return bytes; }
};

// The decimals amounts are written with: the group's, 2 without one.
short Decimals(const ORVCompteContext& context)
{
    ORVUserPreferences* group = context.Group();
    return group ? ORVUserDocumentOf(*group).GetDecimals() : 2;
}

// Settings ------------------------------------------------------------------------------
//
// What the file says of the account beside its lists and operations, in
// the records the account keeps. The reader starts from new records, so
// that a key the file lacks gives the record's default.

struct Settings {
    unsigned char name[256] = {0};
    unsigned int type = 0;
    bool hasPassword = false;
    bool passwordAsked = false;  // "MOTDEPASSE" "YES" was read
    bool hasDevise = false;
    DeviseCode devise = 0;
    MontantSet reports;
    ORVUserAddress address;
    ORVCompteBanqueInfos bank;
    RemiseInfos remise;
    ORVCompteDefaultValues defaults;
    Boolean saisieRapide = ORVCompteListPrefs{}.saisieRapide;
    Boolean dateParDefautPassee = ORVCompteListPrefs{}.dateParDefautPassee;
    Boolean controleDatePointage = ORVCompteListPrefs{}.controleDatePointage;
    ORVComptePointagePrefs pointage;
    ORVCompteEcheancierPrefs echeancier;
    bool hasTVA = false, hasTitres = false, generateOpAuto = false, hasNoPiece = false;
    bool hasTVASet = false, hasTitresSet = false, generateOpAutoSet = false, hasNoPieceSet = false;
    CPDate lockDate = 0;
    ORVImportComptableInfos importCompta;
    ORVExportComptableInfos exportCompta;
};

// What a key's value does beside being read into its field by its kind.
enum class Role : unsigned char {
    kValue,        // nothing more
    kType,         // the account's type, read as a number of its own
    kPassword,     // "YES": the password is asked
    kDevise,       // the account has a currency of its own
    kThreshold,    // an amount whose flag says whether it is there
    kAccountFlag,  // "YES" alone is true, taken at once
};

struct Key {
    const char* key;
    Kind kind;
    std::function<void*(Settings&)> field;
    unsigned int size = 0;
    std::function<Boolean*(Settings&)> flag = nullptr;  // kThreshold: its enabled flag
    Role role = Role::kValue;
};

#define FIELD(expr) [](Settings& s) -> void* { return &(expr); }

const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        auto text = [&](const char* key, std::function<void*(Settings&)> f, unsigned int size) {
            k.push_back({key, Kind::kText, std::move(f), size});
        };
        text("NOM", FIELD(s.name), sizeof(Settings::name));
        k.push_back({"TYPE", Kind::kLong, FIELD(s.type), 0, nullptr, Role::kType});
        k.push_back({"MOTDEPASSE", Kind::kFlag, FIELD(s.hasPassword), 0, nullptr, Role::kPassword});
        k.push_back({"DEVISE", Kind::kDevise, FIELD(s.devise), 0, nullptr, Role::kDevise});
        k.push_back({"REPORT_PREVU", Kind::kDecimal, FIELD(s.reports.prevu)});
        k.push_back({"REPORT_ENGAGE", Kind::kDecimal, FIELD(s.reports.engage)});
        k.push_back({"REPORT_POINTE", Kind::kDecimal, FIELD(s.reports.pointe)});
        text("ADRESSE_SOCIETE", FIELD(s.address.company), sizeof(Str31));
        text("ADRESSE_NOM", FIELD(s.address.lastName), sizeof(Str31));
        text("ADRESSE_PRENOM", FIELD(s.address.firstName), sizeof(Str31));
        text("ADRESSE_ADRESSE1", FIELD(s.address.address1), sizeof(Str31));
        text("ADRESSE_ADRESSE2", FIELD(s.address.address2), sizeof(Str31));
        text("ADRESSE_CP", FIELD(s.address.cp), sizeof(Str31));
        text("ADRESSE_VILLE", FIELD(s.address.town), sizeof(Str31));
        text("ADRESSE_PAYS", FIELD(s.address.country), sizeof(Str31));
        text("ADRESSE_TEL", FIELD(s.address.phone), sizeof(Str31));
        text("ADRESSE_FAX", FIELD(s.address.fax), sizeof(Str31));
        text("ADRESSE_EMAIL", FIELD(s.address.email), sizeof(Str63));
        text("BANQUE_NOM", FIELD(s.bank.banque), sizeof(CPBanqueName));
        text("BANQUE_BIC", FIELD(s.bank.bic), sizeof(CPBanqueBIC));
        text("BANQUE_NOCOMPTE_IBAN", FIELD(s.bank.prefixIBAN), sizeof(CPBanquePrefixIBAN));
        text("BANQUE_NOCOMPTE_ETAB", FIELD(s.bank.etablissement), sizeof(CPBanqueEtablissement));
        text("BANQUE_NOCOMPTE_GUICHET", FIELD(s.bank.guichet), sizeof(CPBanqueGuichet));
        text("BANQUE_NOCOMPTE_NO", FIELD(s.bank.numeroCompte), sizeof(CPBanqueNumeroCompte));
        text("BANQUE_NOCOMPTE_CLE", FIELD(s.bank.cleRIB), sizeof(CPBanqueCleRIB));
        text("BANQUE_NO_EMETTEUR", FIELD(s.bank.noEmetteur), sizeof(CPBanqueNumeroEmetteur));
        text("BANQUE_ADDRESSE", FIELD(s.bank.adresse), sizeof(Adresse));
        text("BANQUE_CP", FIELD(s.bank.cp), sizeof(CodePostal));
        text("BANQUE_VILLE", FIELD(s.bank.ville), sizeof(Ville));
        text("BANQUE_HORAIRES", FIELD(s.bank.horaires), sizeof(Horaires));
        static const char* const contactKeys[3][3] = {
            {"BANQUE_CONTACT1_FONCTION", "BANQUE_CONTACT1_NOM", "BANQUE_CONTACT1_TEL"},
            {"BANQUE_CONTACT2_FONCTION", "BANQUE_CONTACT2_NOM", "BANQUE_CONTACT2_TEL"},
            {"BANQUE_CONTACT3_FONCTION", "BANQUE_CONTACT3_NOM", "BANQUE_CONTACT3_TEL"},
        };
        for (int c = 0; c < 3; ++c) {
            text(
                contactKeys[c][0], [c](Settings& s) -> void* { return s.bank.contacts[c].Function; },
                sizeof(ORVCompteBanqueContact{}.Function));
            text(
                contactKeys[c][1], [c](Settings& s) -> void* { return s.bank.contacts[c].Name; },
                sizeof(ORVCompteBanqueContact{}.Name));
            text(
                contactKeys[c][2], [c](Settings& s) -> void* { return s.bank.contacts[c].Phone; },
                sizeof(ORVCompteBanqueContact{}.Phone));
        }
        text("REMISE_NO", FIELD(s.remise.no), sizeof(NoCheque));
        k.push_back({"REMISE_GROUPER", Kind::kFlag, FIELD(s.remise.group)});
        k.push_back({"REMISE_COPIERNOREMISE", Kind::kFlag, FIELD(s.remise.copyNoRemise)});
        k.push_back({"REMISE_COPIERNOPIECE", Kind::kFlag, FIELD(s.remise.copyNoPiece)});
        k.push_back({"REMISE_EDITER", Kind::kFlag, FIELD(s.remise.edit)});
        k.push_back({"VALEURSPARDEFAUT_DEBCRED", Kind::kByte, FIELD(s.defaults.debCred)});
        k.push_back({"VALEURSPARDEFAUT_STATUT", Kind::kByte, FIELD(s.defaults.status)});
        k.push_back({"VALEURSPARDEFAUT_MODE", Kind::kShort, FIELD(s.defaults.mode)});
        k.push_back({"VALEURSPARDEFAUT_CATEGORIE", Kind::kShort, FIELD(s.defaults.categorie)});
        k.push_back({"VALEURSPARDEFAUT_AFFECTATION", Kind::kShort, FIELD(s.defaults.affectation)});
        k.push_back({"VALEURSPARDEFAUT_MOIS", Kind::kShort, FIELD(s.defaults.mois)});
        k.push_back({"VALEURSPARDEFAUT_TVADEP", Kind::kShort, FIELD(s.defaults.tvaDep)});
        k.push_back({"VALEURSPARDEFAUT_TVAREC", Kind::kShort, FIELD(s.defaults.tvaRec)});
        k.push_back({"LISTE_SAISIERAPIDE", Kind::kFlag, FIELD(s.saisieRapide)});
        k.push_back({"LISTE_DATESAISIEANTERIEURE", Kind::kFlag, FIELD(s.dateParDefautPassee)});
        k.push_back({"LISTE_DATEPOINTAGE", Kind::kFlag, FIELD(s.controleDatePointage)});
        k.push_back({"INTERNET_TYPE", Kind::kByte, FIELD(s.pointage.type)});
        text("INTERNET_URL", FIELD(s.pointage.url), sizeof(Str255));
        text("INTERNET_LOGIN", FIELD(s.pointage.login), sizeof(Str255));
        k.push_back({"ECHEANCIER_SEUILOPPOS", Kind::kDecimal, FIELD(s.echeancier.seuilOpPositif), 0,
                     [](Settings& s) { return &s.echeancier.hasSeuilOpPositif; }, Role::kThreshold});
        k.push_back({"ECHEANCIER_SEUILOPNEG", Kind::kDecimal, FIELD(s.echeancier.seuilOpNegatif), 0,
                     [](Settings& s) { return &s.echeancier.hasSeuilOpNegatif; }, Role::kThreshold});
        k.push_back({"ECHEANCIER_SEUILSOLDEPOS", Kind::kDecimal, FIELD(s.echeancier.seuilSoldePositif), 0,
                     [](Settings& s) { return &s.echeancier.hasSeuilSoldePositif; }, Role::kThreshold});
        k.push_back({"ECHEANCIER_SEUILSOLDENEG", Kind::kDecimal, FIELD(s.echeancier.seuilSoldeNegatif), 0,
                     [](Settings& s) { return &s.echeancier.hasSeuilSoldeNegatif; }, Role::kThreshold});
        k.push_back({"TVA", Kind::kFlag, FIELD(s.hasTVA), 0, nullptr, Role::kAccountFlag});
        k.push_back({"TITRES", Kind::kFlag, FIELD(s.hasTitres), 0, nullptr, Role::kAccountFlag});
        k.push_back({"GENERER_AUTO", Kind::kFlag, FIELD(s.generateOpAuto), 0, nullptr, Role::kAccountFlag});
        k.push_back({"NOPIECE", Kind::kFlag, FIELD(s.hasNoPiece), 0, nullptr, Role::kAccountFlag});
        k.push_back({"DATE_VERROUILLAGE", Kind::kDate, FIELD(s.lockDate)});
        k.push_back({"IMPORTCOMPTE_FORMATPLAN", Kind::kByte, FIELD(s.importCompta.formatPlan)});
        k.push_back({"IMPORTCOMPTE_EXISTING", Kind::kFlag, FIELD(s.importCompta.importExistingComptes)});
        k.push_back({"IMPORTCOMPTE_CREATETVA", Kind::kFlag, FIELD(s.importCompta.createTva)});
        k.push_back({"IMPORTCOMPTE_FORMATECRITURES", Kind::kByte, FIELD(s.importCompta.formatEcritures)});
        text("IMPORTCOMPTE_COMPTEBANQUE", FIELD(s.importCompta.compteBanque.numero), sizeof(CPComptaCompte{}.numero));
        k.push_back({"EXPORTCOMPTE_FORMATECRITURES", Kind::kByte, FIELD(s.exportCompta.formatEcritures)});
        k.push_back({"EXPORTCOMPTE_EXPORTSELECTION", Kind::kFlag, FIELD(s.exportCompta.exportSelection)});
        k.push_back({"EXPORTCOMPTE_EXPORTFROM", Kind::kDate, FIELD(s.exportCompta.exportFrom)});
        k.push_back({"EXPORTCOMPTE_EXPORTUPTO", Kind::kDate, FIELD(s.exportCompta.exportUpto)});
        k.push_back({"EXPORTCOMPTE_EXPORTACHATVENTE", Kind::kFlag, FIELD(s.exportCompta.exportAchatVente)});
        k.push_back({"EXPORTCOMPTE_EXPORTBANQUE", Kind::kFlag, FIELD(s.exportCompta.exportBanque)});
        text("EXPORTCOMPTE_JOURNALACHAT", FIELD(s.exportCompta.journalAchat), sizeof(CPComptaJournal));
        text("EXPORTCOMPTE_JOURNALVENTE", FIELD(s.exportCompta.journalVente), sizeof(CPComptaJournal));
        text("EXPORTCOMPTE_JOURNALOD", FIELD(s.exportCompta.journalOD), sizeof(CPComptaJournal));
        const unsigned int number = sizeof(CPComptaCompte{}.numero);
        text("EXPORTCOMPTE_COMPTECLIENTS", FIELD(s.exportCompta.compteClient.numero), number);
        text("EXPORTCOMPTE_COMPTEFOURNISSEURS", FIELD(s.exportCompta.compteFournisseur.numero), number);
        text("EXPORTCOMPTE_COMPTEBANQUE", FIELD(s.exportCompta.compteBanque.numero), number);
        text("EXPORTCOMPTE_COMPTECHARGES", FIELD(s.exportCompta.compteCharges.numero), number);
        text("EXPORTCOMPTE_COMPTEPRODUITS", FIELD(s.exportCompta.compteProduits.numero), number);
        text("EXPORTCOMPTE_COMPTEPTVADED", FIELD(s.exportCompta.compteTvaDeductible.numero), number);
        text("EXPORTCOMPTE_COMPTEPTVAREC", FIELD(s.exportCompta.compteTvaRecuperee.numero), number);
        return k;
    }();
    return keys;
}

#undef FIELD

Settings SettingsOf(ORVCompte& compte)
{
    Settings s;
    compte.GetName(s.name);
    s.type = compte.GetType() ? compte.GetType() : 1;
    s.hasPassword = compte.HasPassword();
    s.devise = compte.GetCompteDevise();
    compte.GetReportValues(&s.reports);
    compte.GetUserAddress(&s.address);
    compte.GetBanqueInfos(&s.bank);
    compte.GetRemiseInfos(&s.remise);
    compte.GetDefaultValues(&s.defaults);
    ORVCompteListPrefs list;
    compte.GetPrefs(&list);
    s.saisieRapide = list.saisieRapide;
    s.dateParDefautPassee = list.dateParDefautPassee;
    s.controleDatePointage = list.controleDatePointage;
    compte.GetPrefs(&s.pointage);
    compte.GetPrefs(&s.echeancier);
    s.hasTVA = compte.HasTVA();
    s.hasTitres = compte.HasTitres();
    s.generateOpAuto = compte.GetGenerateOpAuto();
    s.hasNoPiece = compte.HasNoPiece();
    s.lockDate = compte.GetLockDate();
    compte.GetPrefs(&s.importCompta);
    compte.GetPrefs(&s.exportCompta);
    return s;
}

unsigned char* DateText(CPDate date, unsigned char* text)
{
    return date ? CPDateToStr(date, text) : CPStrClear(text);
}

void WriteSettings(CPStream& stream, short depth, Settings& s, short decimals, CPPlatform platform)
{
    for (const Key& key : Keys()) {
        const Name name(key.key);
        void* field = key.field(s);
        unsigned char text[256];
        switch (key.role) {
            case Role::kType: CPXMD_ExportValue(stream, depth, name, static_cast<int>(s.type), platform); continue;
            case Role::kPassword:
            case Role::kAccountFlag:
                CPXMD_ExportValue(stream, depth, name, *static_cast<bool*>(field), platform);
                continue;
            case Role::kDevise:
                // No currency of its own and none in the group: no code.
                text[0] = s.devise ? 4 : 0;
                // The code's first letter is its lowest byte, as the group
                // keeps its currencies.
                for (int i = 0; i < 4; ++i)
                    text[1 + i] = static_cast<unsigned char>(s.devise >> (8 * i));
                CPXMD_ExportValue(stream, depth, name, text, platform);
                continue;
            case Role::kThreshold:
                if (*key.flag(s))
                    CPXMD_ExportValue(stream, depth, name, Load<double>(field), decimals, platform);
                continue;
            case Role::kValue: break;
        }
        switch (key.kind) {
            case Kind::kText: {
                const auto* value = static_cast<const unsigned char*>(field);
                CPStrCopy(value, text, static_cast<short>(key.size - 1));
                CPXMD_ExportValue(stream, depth, name, text, platform);
                break;
            }
            case Kind::kFlag:
                CPXMD_ExportValue(stream, depth, name, *static_cast<Boolean*>(field) != 0, platform);
                break;
            case Kind::kDecimal: CPXMD_ExportValue(stream, depth, name, Load<double>(field), decimals, platform); break;
            case Kind::kByte:
                CPXMD_ExportValue(stream, depth, name, static_cast<int>(*static_cast<unsigned char*>(field)), platform);
                break;
            case Kind::kShort: CPXMD_ExportValue(stream, depth, name, Load<short>(field), platform); break;
            case Kind::kDate:
                CPXMD_ExportValue(stream, depth, name, DateText(Load<CPDate>(field), text), platform);
                break;
            case Kind::kLongFlag:
            case Kind::kLong:
            case Kind::kDevise: break;  // no plain value of the account reads so
        }
    }
}

// Stores one value line of the account's keys; false for a value the
// reader cannot take (a number or date that does not read).
bool ReadSetting(const Key& key, Settings& s, const unsigned char* value)
{
    void* field = key.field(s);
    switch (key.role) {
        case Role::kType: s.type = static_cast<unsigned char>(CPStringToLong(value)); return true;
        case Role::kPassword: s.passwordAsked = Is(value, "YES"); return true;
        case Role::kAccountFlag: {
            *static_cast<bool*>(field) = Is(value, "YES");
            if (field == &s.hasTVA)
                s.hasTVASet = true;
            else if (field == &s.hasTitres)
                s.hasTitresSet = true;
            else if (field == &s.generateOpAuto)
                s.generateOpAutoSet = true;
            else
                s.hasNoPieceSet = true;
            return true;
        }
        case Role::kValue:
        case Role::kDevise:
        case Role::kThreshold: break;
    }
    // A date that does not read leaves the default.
    if (!orv_xmd::ReadValue(key.kind, field, key.size, value, orv_xmd::Dates::kKeep))
        return false;
    if (key.role == Role::kDevise)
        s.hasDevise = true;
    else if (key.role == Role::kThreshold)
        *key.flag(s) = 1;
    return true;
}

// Lists ------------------------------------------------------------------------------------

// The eighteen lists' descriptions over the account's sets, in file order.
class CompteLists {
public:
    explicit CompteLists(ORVCompteStore& store)
    {
        for (unsigned int type : ORVXmdExport::ListTypes())
            mEntries.push_back({type, ORVMakeCompteListStructure(store, type)});
    }

    struct Entry {
        unsigned int type;
        std::unique_ptr<CPResourceStructure> structure;
    };
    const std::vector<Entry>& Entries() const { return mEntries; }

    // The list a section name is the code of.
    const CPResourceStructure* Find(const unsigned char* name) const
    {
        const unsigned int code = orv_xmd::SectionCode(name);
        if (code == 0)
            return nullptr;
        for (const Entry& entry : mEntries)
            if (entry.type == code)
                return entry.structure.get();
        return nullptr;
    }

private:
    std::vector<Entry> mEntries;
};

}  // namespace compte_xmd

// Writing -----------------------------------------------------------------------------------

ORVExchangeFile::ORVExchangeFile(ORVCompte& account, ORVXmdExport& writer) : mAccount(account), mWriter(writer) {}

void ORVExchangeFile::Export(bool version2)
{
    unsigned char name[256];
    mAccount.GetName(name);
    unsigned char extension[8];
    CPStrConcat(name, compte_xmd::P(".xmd", extension));
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(nullptr, name, nullptr, compte_xmd::kXMDFileType, &file, &replace, nullptr))
        return;
    // The text is made in memory and written in one piece: the writers
    // write line by line, and a file channel would take each line apart.
    CPHandleStream text(true, true);
    unsigned char creator[8], type[16], version[4];
    CPXMD_ExportHeader(text, compte_xmd::P("ORV3", creator), compte_xmd::P("COMPTE", type),
                       compte_xmd::P(version2 ? "2" : "3", version), kCPMacPlatform);
    mAccount.ExportXMD(text, 1, kCPMacPlatform, version2);
    CPXMD_ExportFooter(text, kCPMacPlatform);
    ORVCompte::WriteFile(file, compte_xmd::kXMDFileCreator, compte_xmd::kXMDFileType,
                         [&](CPStream& stream) { stream.WriteData(static_cast<Handle>(text)); });
}

void ORVExchangeFile::Export(CPStream& stream, short depth, CPPlatform platform, bool version2)
{
    CPXMD_ExportSection(stream, &depth, compte_xmd::Name("COMPTE"), platform);
    compte_xmd::Settings settings = compte_xmd::SettingsOf(mAccount);
    compte_xmd::WriteSettings(stream, depth, settings, compte_xmd::Decimals(mAccount.Context()), platform);

    mWriter.WriteLists(stream, &depth, platform);
    mWriter.WriteNotePages(stream, &depth, platform);
    mWriter.WriteOperations(stream, &depth, platform, version2);
    CPXMD_ExportUnSection(stream, &depth, compte_xmd::Name("COMPTE"), platform);
}

// Reading ---------------------------------------------------------------------------------

namespace compte_xmd {

// What a section brings to the account's resource file, gathered by the
// checking pass: the records its lists and note pages write under their
// IDs, the names its operations give that no list of the file brings (the
// applying pass makes a record of each), and its operations' sticky notes.
// Asked once the section is read whether it all fits the account with what
// the account writes later; a name clashing with another is made unique by
// a number the size of which is counted at its most.
class SectionRoom {
public:
    explicit SectionRoom(ORVCompte& compte) : mCompte(compte), mReferences(compte) {}

    void ListRecord(CPResourceSet& set, short id, const unsigned char* name)
    {
        mListRecords.push_back({&set, id, std::string(reinterpret_cast<const char*>(name + 1), name[0])});
    }
    void Reference(CPResourceSet& set, const unsigned char* name)
    {
        if (name[0] != 0)
            mReferenceNames.push_back({&set, 0, std::string(reinterpret_cast<const char*>(name + 1), name[0])});
    }
    void NotePage(short id, const unsigned char* title, std::size_t textBytes)
    {
        CPResourceSet& texts = mCompte.GetCompteNotesText();
        mWrites.push_back(ResourceWrite{texts.GetType(), id, NameBytes(title[0]), textBytes});
    }
    // The label's first 16 characters name the note's text and its window.
    void StickyNote(const unsigned char* label, std::size_t textBytes)
    {
        const std::size_t name = NameBytes(std::min<std::size_t>(label[0], kNoteNameLength));
        CPResourceSet& texts = mCompte.GetSmallNotesText();
        CPResourceSet& infos = mCompte.GetSmallNotesInfos();
        mAdditions.push_back(ResourceAddition{texts.GetType(), 1, name, textBytes});
        mAdditions.push_back(ResourceAddition{infos.GetType(), 1, name, infos.GetDefaultSize()});
    }

    // Whether the section fits; told when it does not.
    bool Fits()
    {
        std::size_t count = 0;
        std::size_t bytes = 0;
        std::map<CPResourceSet*, std::unordered_set<std::string>> named;
        for (const Named& record : mListRecords) {
            CPResourceSet& set = *record.set;
            std::unordered_set<std::string>& names = named[&set];
            unsigned char text[256];
            PText(record.name, text);
            // A record the file does not name keeps the set's name for a new
            // one, made unique.
            if (text[0] == 0)
                set.GetNewResourceName(text);
            const bool clashes = record.name.empty() || !names.insert(record.name).second ||
                                 (set.ResourceExists(text) && set.GetResourceID(text) != record.id);
            const std::size_t name =
                std::min<std::size_t>(NameBytes(text[0]) + (clashes ? kUniqueNumberBytes : 0), 256);
            mWrites.push_back(ResourceWrite{set.GetType(), record.id, name, set.GetDefaultSize()});
            if (!set.ResourceExists(record.id)) {
                ++count;
                bytes += name;
            }
        }
        for (const Named& reference : mReferenceNames)
            if (named[reference.set].count(reference.name) == 0)
                mReferences.Note(*reference.set, reference.name, reference.set->GetDefaultSize());
        std::vector<ResourceAddition> additions = mReferences.Additions();
        additions.insert(additions.end(), mAdditions.begin(), mAdditions.end());
        if (ORVCompteRoomFits(ORVCompteStoreOf(mCompte), additions, mWrites))
            return true;
        ORVTellNamesDoNotFit(count + mReferences.Count(), bytes + mReferences.NameBytes());
        return false;
    }

private:
    // A number after a name made unique (" 32767").
    static constexpr std::size_t kUniqueNumberBytes = 6;
    static constexpr std::size_t kNoteNameLength = 16;

    struct Named {
        CPResourceSet* set;
        short id;
        std::string name;
    };
    static std::size_t NameBytes(std::size_t length) { return length == 0 ? 0 : 1 + length; }
    static unsigned char* PText(const std::string& text, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
        std::memcpy(out + 1, text.data(), out[0]);
        return out;
    }

    ORVCompte& mCompte;
    std::vector<Named> mListRecords;
    std::vector<Named> mReferenceNames;
    std::vector<ResourceWrite> mWrites;
    std::vector<ResourceAddition> mAdditions;
    ORVNewNames mReferences;
};

// One pass over an account section. The checking pass reads every line the
// applying pass will read and refuses what it would not take, touching
// nothing; the applying pass then stores.
class SectionReader : private orv_xmd::LineReader {
public:
    // Checking, what the section brings to the account's resources goes to
    // `room`; applying, there is none.
    SectionReader(CPStream& stream, CPPlatform platform, ORVCompte& compte, const CompteLists& lists, SectionRoom* room,
                  CPDialDialog& dial)
        : LineReader(stream, platform, &dial),
          mCompte(compte),
          mLists(lists),
          mApply(room == nullptr),
          mRoom(room),
          mOpStructure(compte.AsCompteInterface()),
          mLineStructure(compte.AsCompteInterface())
    {
    }

    // The checking pass refused the section and told why itself.
    bool RefusedAndTold() const { return mRefusedAndTold; }

    bool Read()
    {
        if (!Next() || !IsOpening("COMPTE"))
            return false;
        while (Next()) {
            if (!mIsSection) {
                if (const Key* key = orv_xmd::FindKey(Keys(), mName)) {
                    if (!ReadSetting(*key, mSettings, mValue))
                        return false;
                    if (mApply)
                        ApplyAtOnce(*key);
                }
                continue;
            }
            if (mIsEnd) {
                if (Is(mName, "COMPTE")) {
                    if (mApply)
                        ApplySettings();
                    return true;
                }
                continue;
            }
            if (const CPResourceStructure* structure = mLists.Find(mName)) {
                unsigned char code[256];
                CPStrCopy(mName, code);
                if (!ReadList(*structure) || !Next() || !IsClosing(code))
                    return false;
            } else if (Is(mName, "NOTES")) {
                if (!ReadNotePages())
                    return false;
            } else if (Is(mName, "OPERATIONS")) {
                if (!ReadOperations())
                    return false;
            }
        }
        return false;
    }

private:
    // A "DATA" section. Checking, only the values are checked, dates and
    // the label are kept in `record` when it is given, and the names of
    // `references` (the operations' and split lines' records) go to the
    // room; applying, the values are stored in `record`. `second` is the
    // property a repeated name goes to (the cheque number of an older
    // file's second "No pièce"), 0 for none.
    bool ReadData(const CPDataStructure& structure, void* record, short second,
                  const ORVRecordDataStructure* references = nullptr)
    {
        int piecesSeen = 0;
        return ReadDataValues([&] {
            unsigned int found = 0;
            if (!IndexOf(structure, mName, &found))
                return true;
            short index = static_cast<short>(found);
            if (second != 0 && index == kPieceProperty && piecesSeen++ > 0)
                index = second;
            if (!CPXMD_PropertyTextReadable(structure, index, mValue))
                return false;
            if (!mApply && references)
                if (CPResourceSet* set = references->GetReferenceSet(index))
                    mRoom->Reference(*set, mValue);
            if (!record)
                return true;
            unsigned int identifier = 0, type = 0, size = 0;
            int offset = 0;
            structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
            if (mApply || type == kCPDateProperty || identifier == kLabelProperty)
                CPXMD_SetPropertyText(structure, record, index, mValue);
            return true;
        });
    }

    // A list record's name (its first property), checking.
    bool ReadListData(const CPResourceStructure& structure, unsigned char* name)
    {
        name[0] = 0;
        return ReadDataValues([&] {
            unsigned int found = 0;
            if (!IndexOf(structure, mName, &found))
                return true;
            if (!CPXMD_PropertyTextReadable(structure, static_cast<short>(found), mValue))
                return false;
            if (found == 1)
                CPStrCopy(mValue, name);
            return true;
        });
    }

    // FindPropertyIndex, from the names read once per description: an
    // import looks up every value line of every operation.
    bool IndexOf(const CPDataStructure& structure, const unsigned char* name, unsigned int* index)
    {
        if (&structure != mNamesOf) {
            mNamesOf = &structure;
            auto& names = mNames[&structure];
            if (names.empty()) {
                for (short i = 1; i <= structure.GetNbOfProperties(); ++i) {
                    unsigned char property[256];
                    structure.GetPropertyName(i, property);
                    names.emplace(std::string(reinterpret_cast<const char*>(property + 1), property[0]), i);
                }
            }
            mCurrentNames = &names;
        }
        const auto found = mCurrentNames->find(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
        if (found == mCurrentNames->end())
            return false;
        *index = static_cast<unsigned int>(found->second);
        return true;
    }

    bool ReadList(const CPResourceStructure& structure)
    {
        if (mApply) {
            bool atEnd = false;
            return CPXMD_ImportResourceSet(mStream, structure, mPlatform, &atEnd);
        }
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long n = 0; n < count; ++n) {
            short id = 0;
            unsigned char name[256];
            if (!NextOpening("RESOURCE") || !NextID(&id, false) || !ReadListData(structure, name) ||
                !NextClosing("RESOURCE"))
                return false;
            mRoom->ListRecord(*structure.GetResourceSet(), id, name);
        }
        return true;
    }

    // A "NOTE" list: its pieces joined into `text` (when given), its bytes
    // counted in `bytes` (when given).
    bool ReadPieces(Handle* text, std::size_t* bytes = nullptr)
    {
        long count = 0;
        return ReadNotePieces(&count, [&](const unsigned char* piece) {
            if (bytes)
                *bytes += piece[0];
            if (!text)
                return;
            if (!*text)
                *text = CPNewHandle();
            CPAddToHandle(*text, piece + 1, piece[0]);
        });
    }

    bool ReadNotePages()
    {
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long page = 0; page < count; ++page) {
            short id = 0;
            if (!NextOpening("RESOURCE") || !NextID(&id, false))
                return false;
            unsigned char title[256];
            if (!NextValue("NAME"))
                return false;
            CPStrCopy(mValue, title);
            CPText text;
            std::size_t bytes = 0;
            if (!ReadPieces(mApply ? &text.mText : nullptr, &bytes) || !NextClosing("RESOURCE"))
                return false;
            if (mApply) {
                if (!text.mText)
                    text.mText = CPNewHandle();
                mCompte.SetNote(id, title, text);
            } else {
                mRoom->NotePage(id, title, bytes);
            }
        }
        return true;
    }

    // `label` is the label of the operation or split line the note is of.
    bool ReadNote(std::uint32_t kind, unsigned int opPosition, unsigned int linePosition, const unsigned char* label)
    {
        CPText text;
        std::size_t bytes = 0;
        if (!ReadPieces(mApply ? &text.mText : nullptr, &bytes))
            return false;
        if (mApply && text.mText && CPGetHandleSize(text.mText) > 0) {
            ORVSmallNoteInfos infos;
            mCompte.SetNote(kind, opPosition, linePosition, text, infos);
        } else if (!mApply && bytes > 0) {
            mRoom->StickyNote(label, bytes);
        }
        return true;
    }

    bool ReadOperations()
    {
        const ORVOpDataStructure& opStructure = mOpStructure;
        const ORVSousOpDataStructure& lineStructure = mLineStructure;
        long count = 0;
        if (!NextCount(&count))
            return false;
        if (!mApply) {
            mOperationsRead += static_cast<unsigned long>(count);
            if (mCompte.GetNbOfOperations() + mOperationsRead > kMostOperations)
                return false;
        }
        for (long n = 0; n < count; ++n) {
            Operation op;
            if (!NextOpening("OPERATION") || !ReadData(opStructure, &op, kChequeProperty, &opStructure))
                return false;
            unsigned int position = 0;
            if (mApply) {
                op.sousOpsNbr = 0;
                mCompte.AddOperation(op, &position, false);
            } else if (!mCompte.CanAddOperation(op)) {
                return false;
            }
            if (!ReadNote(kORVNoteOperation, position, 0, op.libelle))
                return false;
            long lines = 0;
            if (!NextOpening("SOUSOPS") || !NextCount(&lines))
                return false;
            if (!mApply && !ORVSplitLinesFit(static_cast<std::size_t>(lines))) {
                mRefusedAndTold = true;
                return false;
            }
            for (long l = 0; l < lines; ++l) {
                SousOperation line(op);
                if (!NextOpening("SOUSOP") || !ReadData(lineStructure, &line, 0, &lineStructure))
                    return false;
                unsigned int linePosition = 0;
                if (mApply)
                    mCompte.AddSousOperation(position, line, &linePosition);
                if (!ReadNote(kORVNoteSousOperation, position, linePosition, line.libelle) || !NextClosing("SOUSOP"))
                    return false;
            }
            if (!NextClosing("SOUSOPS") || !NextClosing("OPERATION"))
                return false;
        }
        return NextClosing("OPERATIONS");
    }

    // "TVA", "TITRES", "GENERER_AUTO" and "NOPIECE" take effect at once, and
    // the password is asked when it is met.
    void ApplyAtOnce(const Key& key)
    {
        void* field = key.field(mSettings);
        if (key.role == Role::kPassword && mSettings.passwordAsked) {
            unsigned char prompt[256], password[256] = {0};
            CPStrGet(kPasswordList, kPasswordQuestion, prompt);
            CPStrInsertVar(prompt, 1, mSettings.name);
            if (CPAskPasswordDialog(prompt, password) && password[0] != 0)
                mCompte.SetPassword(true, password);
            return;
        }
        if (key.role != Role::kAccountFlag)
            return;
        const bool value = *static_cast<bool*>(field);
        if (field == &mSettings.hasTVA)
            mCompte.SetHasTVA(value);
        else if (field == &mSettings.hasTitres)
            mCompte.SetHasTitres(value, true);
        else if (field == &mSettings.generateOpAuto)
            mCompte.SetGenerateOpAuto(value);
        else
            mCompte.SetHasNoPiece(value);
    }

    void ApplySettings()
    {
        Settings& s = mSettings;
        // A type or currency that stays is not set again: each change makes
        // the windows rebuild the account's displays.
        const auto type = static_cast<ORVTypeOfCompte>(s.type ? s.type : 1);
        if (type != mCompte.GetType())
            mCompte.SetType(type);
        const DeviseCode devise = s.hasDevise ? s.devise : mCompte.ORVCompte::GetCompteDevise();
        if (devise != mCompte.GetCompteDevise())
            mCompte.SetCompteDevise(devise);
        mCompte.SetReportValues(s.reports);
        mCompte.SetUserAddress(s.address);
        mCompte.SetBanqueInfos(s.bank);
        mCompte.SetDefaultValues(s.defaults);
        mCompte.SetRemiseInfos(s.remise);
        mCompte.SetPrefs(s.pointage);
        mCompte.SetPrefs(s.echeancier);
        ORVCompteListPrefs list;
        mCompte.GetPrefs(&list);
        list.saisieRapide = s.saisieRapide;
        list.dateParDefautPassee = s.dateParDefautPassee;
        list.controleDatePointage = s.controleDatePointage;
        mCompte.SetPrefs(list);
        if (s.lockDate != 0)
            mCompte.SetLockDate(s.lockDate);
        mCompte.SetPrefs(s.importCompta);
        mCompte.SetPrefs(s.exportCompta);
    }

    // "No pièce" and "No chèque" of the operation description: an older
    // file names both "No pièce", the second being the cheque number.
    static constexpr short kPieceProperty = 4;
    static constexpr short kChequeProperty = 11;
    // The label of the operation and split line descriptions.
    static constexpr unsigned int kLabelProperty = 'libl';

    ORVCompte& mCompte;
    const CompteLists& mLists;
    bool mApply;
    SectionRoom* mRoom;  // not owned; checking only
    bool mRefusedAndTold = false;
    // Operations of the section's lists so far (checking).
    unsigned long mOperationsRead = 0;
    // The descriptions of operations and split lines, made once: their
    // property names are kept by address.
    const ORVOpDataStructure mOpStructure;
    const ORVSousOpDataStructure mLineStructure;
    Settings mSettings;
    // Property names of each description met, looked up without a copy of
    // the name read.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Names = std::unordered_map<std::string, short, NameHash, std::equal_to<>>;
    std::map<const CPDataStructure*, Names> mNames;
    const CPDataStructure* mNamesOf = nullptr;
    const Names* mCurrentNames = nullptr;
};

}  // namespace compte_xmd

bool ORVExchangeFile::Import(CPStream& stream, CPPlatform platform)
{
    CPDialDialog dial(compte_xmd::kDialList, compte_xmd::kImportDial, 0, compte_xmd::kDialDelay);
    const unsigned int start = stream.GetMarker();
    const compte_xmd::CompteLists lists(mAccount);
    // The check fills the first half of the bar, the reading proper the
    // second.
    dial.SetLimits(0, 50);
    {
        // A section the check refused with its own words, or whose names do
        // not fit the account, ends the import as a cancellation: it is told.
        compte_xmd::SectionRoom room(mAccount);
        compte_xmd::SectionReader check(stream, platform, mAccount, lists, &room, dial);
        if (!check.Read()) {
            if (check.RefusedAndTold())
                throw CPException(0);
            return false;
        }
        if (!room.Fits())
            throw CPException(0);
    }
    stream.SetMarker(static_cast<int>(start), kCPFromStart);
    dial.SetLimits(50, 100);
    // Applied as one bulk change of the account: the lists' records and the
    // operations reach the files in one write each.
    compte_xmd::SectionReader apply(stream, platform, mAccount, lists, nullptr, dial);
    bool read = false;
    ORVInCompteBulk(mAccount, [&] { read = apply.Read(); });
    return read;
}

bool ORVExchangeFile::Import(CPFileSpec& file)
{
    // The file is read a window at a time: the section is read twice, line
    // by line, and a file channel would be asked for every line, while the
    // file may be far too long to be held whole.
    std::optional<CPFileStream> fileStream;
    std::optional<CPBufferedReadStream> buffered;
    try {
        fileStream.emplace(file);
        fileStream->Open(kCPReadAccess);
        if (!CPReadImportWindows(buffered, *fileStream, file))
            return false;
    } catch (const CPException&) {
        CPAlertDialog(kCPFrameworkErrorList, compte_xmd::kCannotImportFile);
        return false;
    }
    CPBufferedReadStream& stream = *buffered;
    unsigned char creator[256] = {0}, type[256] = {0}, version[256] = {0};
    CPPlatform platform = kCPMacPlatform;
    unsigned int date = 0;
    if (!CPXMD_ImportHeader(stream, creator, type, version, &platform, &date))
        return false;
    if (!compte_xmd::Is(type, "COMPTE") || !(compte_xmd::Is(version, "3") || compte_xmd::Is(version, "2"))) {
        CPAlertDialog(compte_xmd::kMessagesList, compte_xmd::kWrongContent);
        return false;
    }
    if (!mAccount.ImportXMD(stream, platform, compte_xmd::Is(version, "2"))) {
        CPAlertDialog(kCPFrameworkErrorList, compte_xmd::kCannotImportFile);
        return false;
    }
    CPXMD_ImportFooter(stream, platform);
    return true;
}
