#include "app/group/interchange/ORVUserXMDImport.h"

#include <cstdint>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVXMDReading.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVSmallNotes.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupRoom.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPBufferedReadStream.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace user_xmd_import {

constexpr short kGroupMessages = 425;
constexpr short kWrongContent = 69;  // "Le contenu ou la version de ce fichier ..."
constexpr short kImportFailed = 71;  // "Problème rencontré lors de l'import du groupe de comptes."
constexpr short kDialList = 353;
constexpr short kImportDial = 91;  // "Import du fichier de transfert..."
constexpr short kPasswordList = 378;
constexpr short kPasswordQuestion = 1;  // "Mot de passe pour ^1 :"
constexpr short kDeviseNames = 278;
constexpr short kFrancName = 2;    // "FRF"
constexpr short kPosteNames = 383;  // "Nom", "Couleur"
constexpr short kGroupEntry = 6;    // the group's entry of the documents column
constexpr short kHomeEntry = 1;
constexpr std::size_t kCompteNameLength = 32;
// The member record's properties the file may set: its eight flags. The
// name, file and account come from the account made.
constexpr short kFirstMemberFlag = 5;

using orv_xmd::Is;
using orv_xmd::Kind;
using orv_xmd::Load;
using orv_xmd::P;
using orv_xmd::Store;

// Settings ------------------------------------------------------------------------------
//
// The records the file's group values go to, each from its defaults: a key
// the file lacks leaves its field at the default.

struct Settings {
    unsigned char name[256] = {0};
    ORVUserComptesPrefs comptes;
    ORVUserAddress address;
    ORVUserBackupPrefs backup;
    ORVUserSendSoldesPrefs soldes;
    ORVUserEcheancierPrefs echeancier;
    ORVUserFacturesPrefs factures;
    ORVUserAchatsPrefs achats;
    ORVUserSiteMarchandPrefs shop;
    ORVUserAutoEntActivitePrefs activite;
};

struct Key {
    const char* key;
    Kind kind;
    void* (*field)(Settings&);
    unsigned int size = 0;
};

#define FIELD(expr) [](Settings& s) -> void* { return &(expr); }
#define TEXT(key, member) Key{key, Kind::kText, FIELD(s.member), sizeof(Settings{}.member)}

static_assert(sizeof(ORVSendSoldesMethod) == 1 && sizeof(UserComptesSortOrder) == 1);

const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = {
        TEXT("NOM", name),
        {"COMPTES_DEVISE", Kind::kDevise, FIELD(s.comptes.devise)},
        {"COMPTES_SORTBY", Kind::kByte, FIELD(s.comptes.sortOrder)},
        TEXT("ADRESSE_SOCIETE", address.company),
        TEXT("ADRESSE_NOM", address.lastName),
        TEXT("ADRESSE_PRENOM", address.firstName),
        TEXT("ADRESSE_ADRESSE1", address.address1),
        TEXT("ADRESSE_ADRESSE2", address.address2),
        TEXT("ADRESSE_CP", address.cp),
        TEXT("ADRESSE_VILLE", address.town),
        TEXT("ADRESSE_PAYS", address.country),
        TEXT("ADRESSE_TEL", address.phone),
        TEXT("ADRESSE_FAX", address.fax),
        TEXT("ADRESSE_EMAIL", address.email),
        TEXT("ADRESSE_SIREN", address.siren),
        TEXT("ADRESSE_ETABLISSEMENT", address.etablissement),
        TEXT("ADRESSE_CODEAPE", address.codeAPE),
        {"BACKUP_ACTIF", Kind::kFlag, FIELD(s.backup.enabled)},
        {"BACKUP_DATE", Kind::kDate, FIELD(s.backup.nextDate)},
        {"BACKUP_INTERVAL", Kind::kLong, FIELD(s.backup.delay)},
        {"ENVOISOLDES_METHODE", Kind::kByte, FIELD(s.soldes.sendMethod)},
        TEXT("ENVOISOLDES_EMAIL_EMAIL", soldes.email),
        TEXT("ENVOISOLDES_EMAIL_SMTP", soldes.emailSMTP),
        {"ENVOISOLDES_EMAIL_AUTO", Kind::kFlag, FIELD(s.soldes.emailAuto)},
        {"ENVOISOLDES_EMAIL_DATE", Kind::kDate, FIELD(s.soldes.emailNextDate)},
        {"ENVOISOLDES_EMAIL_INTERVAL", Kind::kShort, FIELD(s.soldes.emailDelay)},
        TEXT("ENVOISOLDES_ADDRESS_ID", soldes.addressID),
        {"ENVOISOLDES_ADDRESS_AUTO", Kind::kFlag, FIELD(s.soldes.addressUpdateAuto)},
        TEXT("ENVOISOLDES_CAL_ID", soldes.taskID),
        {"ENVOISOLDES_CAL_AUTO", Kind::kFlag, FIELD(s.soldes.taskUpdateAuto)},
        TEXT("ENVOISOLDES_IPHONE_KEY", soldes.phoneKey),
        {"ENVOISOLDES_IPHONE_AUTO", Kind::kFlag, FIELD(s.soldes.phoneUpdateAuto)},
        {"ECHEANCIER_AUTO", Kind::kFlag, FIELD(s.echeancier.synchronize)},
        {"ACHATS_COMPTEUR_1", Kind::kLong, FIELD(s.achats.next1)},
        TEXT("ACHATS_FORMAT_1", achats.format1),
        {"ACHATS_COMPTEUR_2", Kind::kLong, FIELD(s.achats.next2)},
        TEXT("ACHATS_FORMAT_2", achats.format2),
        {"ACHATS_COMPTEUR_3", Kind::kLong, FIELD(s.achats.next3)},
        TEXT("ACHATS_FORMAT_3", achats.format3),
        {"DIVU", Kind::kFlag, FIELD(s.shop.divu)},
        TEXT("DIVU_WEBSITE", shop.divuWebSite),
        TEXT("DIVU_KEY", shop.divuKey),
        {"DIVU_INDEX", Kind::kLong, FIELD(s.shop.divuIndex)},
        {"DIVU_FACTURES", Kind::kFlag, FIELD(s.shop.divuFactures)},
        {"DIVU_CPT_PAYPAL", Kind::kShort, FIELD(s.shop.divuComptePaypal)},
        {"DIVU_CPT_OTHER", Kind::kShort, FIELD(s.shop.divuCompteOgone)},
        {"FACTURE_NO_DEVIS", Kind::kLong, FIELD(s.factures.nextNoDevis)},
        TEXT("FACTURE_FORMAT_DEVIS", factures.formatNoDevis),
        {"FACTURE_NO_BL", Kind::kLong, FIELD(s.factures.nextNoBL)},
        TEXT("FACTURE_FORMAT_BL", factures.formatNoBL),
        {"FACTURE_NO_FACTURE", Kind::kLong, FIELD(s.factures.nextNoFacture)},
        TEXT("FACTURE_FORMAT_FACTURE", factures.formatNoFacture),
        TEXT("FACTURE_LIBELLE1", factures.libelle1),
        TEXT("FACTURE_LIBELLE2", factures.libelle2),
        TEXT("FACTURE_LIBELLE3", factures.libelle3),
        TEXT("FACTURE_LIBELLE4", factures.libelle4),
        {"FACTURE_PREVU_SI_BL", Kind::kFlag, FIELD(s.factures.createOpPrevuSiBL)},
        {"AUTOENT_ACTIVITE_DATECREATION", Kind::kDate, FIELD(s.activite.dateCreation)},
        {"AUTOENT_ACTIVITE_COMMERCIALE", Kind::kLong, FIELD(s.activite.activiteCommerciale)},
        {"AUTOENT_ACTIVITE_PRESTATIONS_BIC", Kind::kLong, FIELD(s.activite.prestationServicesBIC)},
        {"AUTOENT_ACTIVITE_PRESTATIONS_BNC", Kind::kLong, FIELD(s.activite.prestationServicesBNC)},
        {"AUTOENT_ACTIVITE_LIBERALE", Kind::kLong, FIELD(s.activite.activiteLiberale)},
        {"AUTOENT_ACTIVITE_AUTRE", Kind::kLong, FIELD(s.activite.autre)},
        {"AUTOENT_FISCALITE_PARTS", Kind::kDecimal, FIELD(s.activite.nombrePart)},
        {"AUTOENT_FISCALITE_REVENU_REF", Kind::kDecimal, FIELD(s.activite.revenuReference)},
        {"AUTOENT_FISCALITE_PREL_LIBERATOIRE", Kind::kFlag, FIELD(s.activite.prelevementLiberatoire)},
        {"AUTOENT_TAXES_FORMATIONPRO", Kind::kLong, FIELD(s.activite.formationProfessionnelle)},
        {"AUTOENT_DECLARATION_PERIODICITE", Kind::kLongFlag, FIELD(s.activite.periodiciteDeclaration)},
    };
    return keys;
}

#undef TEXT
#undef FIELD

// One group value into its field; false for a date or a number that does
// not read (an empty date is none).
bool ReadSetting(const Key& key, Settings& settings, const unsigned char* value)
{
    return orv_xmd::ReadValue(key.kind, key.field(settings), key.size, value, orv_xmd::Dates::kRefuse);
}

// A member account made by the import: taken away again when a later one
// fails.
struct MadeCompte {
    ORVCompteDocumentInterface* compte = nullptr;
    short id = 0;
    CPFileSpec file;
};

// The stream positions the checking pass found: where each account of a
// "COMPTES" section begins (just after its opening line) and where each
// "COMPTES" section ends.
struct Plan {
    std::vector<unsigned int> comptes;
    std::map<unsigned int, unsigned int> comptesEnds;  // from just after the opening
};

// One pass over the "GROUPE" section. Checking, every line the applying
// pass reads is read and refused when it would not be taken, and nothing
// is stored; applying stores.
// Whether every byte of a settings line's name is one that some key has
// (a NUL or a lower-case letter never is): a name that cannot be a key is
// damage, not a key of a later version.
bool IsKeyName(const unsigned char* name)
{
    static const std::array<bool, 256> bytes = [] {
        std::array<bool, 256> known{};
        for (const Key& key : Keys())
            for (const char* c = key.key; *c; ++c)
                known[static_cast<unsigned char>(*c)] = true;
        for (const char* c = "MOTDEPASSE"; *c; ++c)
            known[static_cast<unsigned char>(*c)] = true;
        return known;
    }();
    for (unsigned int i = 1; i <= name[0]; ++i)
        if (!bytes[name[i]])
            return false;
    return name[0] != 0;
}

// The file's closing "XMD" line, which its writer puts after the group.
bool ReadsFooter(CPStream& stream, CPPlatform platform)
{
    unsigned char name[256] = {0};
    unsigned char value[256] = {0};
    bool isSection = false, isEnd = false;
    return CPXMD_ImportLine(stream, platform, name, &isSection, &isEnd, value, nullptr) && isSection && isEnd &&
           Is(name, "XMD");
}

class GroupReader : private orv_xmd::LineReader {
public:
    GroupReader(CPStream& stream, CPPlatform platform, ORVUserPreferences& group, const ORVUserBusinessSets& sets,
                bool apply, CPDialDialog* dial)
        : LineReader(stream, platform, dial),
          mGroup(group),
          mSets(sets),
          mApply(apply),
          mFactureStructure(&group.AsUserDocument()),
          mLigneStructure(&group.AsUserDocument())
    {
    }

    // Checking, the list of that code is stored all the same.
    void StoreList(unsigned int code) { mStoredList = code; }
    // Checking, each record the applying pass would add to the group's
    // lists, its members and its budget items is noted there.
    void Measure(ORVGroupAdditions& additions) { mAdditions = &additions; }
    // The file ended right after the invoices, where the group's last
    // section always stands: no closing line is owed.
    bool EndedAfterInvoices() const { return mEndedAfterInvoices; }

    // The whole section, from its opening line. The plan is filled when
    // checking and followed when applying.
    bool Read(Plan& plan)
    {
        mPlan = &plan;
        if (!Next() || !IsOpening("GROUPE"))
            return false;
        // The section must close: a file cut between two of its sections
        // would lose the rest of the group without a word. The invoices
        // are the last section the writer always puts, so a file that ends
        // right after them (and their closing line) has the whole group.
        bool afterInvoices = false;
        while (!AtEnd()) {
            if (!Next())
                return false;
            if (mIsSection && mIsEnd && afterInvoices && Is(mName, "FACTURES"))
                continue;
            afterInvoices = false;
            if (!mIsSection) {
                if (!IsKeyName(mName))
                    return false;
                if (Is(mName, "MOTDEPASSE")) {
                    if (mApply)
                        AskPassword();
                } else if (const Key* key = orv_xmd::FindKey(Keys(), mName)) {
                    if (!ReadSetting(*key, mSettings, mValue))
                        return false;
                }
                continue;
            }
            if (mIsEnd) {
                if (Is(mName, "GROUPE"))
                    return true;
                continue;
            }
            if (const unsigned int code = ListCode(mName)) {
                if (!ReadList(code))
                    return false;
            } else if (Is(mName, "PBDG")) {
                if (!ReadBudget())
                    return false;
            } else if (Is(mName, "FACTURES")) {
                if (!ReadFactures())
                    return false;
                afterInvoices = true;
            } else if (Is(mName, "COMPTES")) {
                if (!ReadComptes())
                    return false;
            }
        }
        mEndedAfterInvoices = afterInvoices;
        return afterInvoices;
    }

    // The accounts of the plan, made and filled; false, every one of them
    // taken away again, when one fails.
    bool MakeComptes(const Plan& plan, std::map<short, short>& ids)
    {
        std::vector<MadeCompte> made;
        bool done = true;
        try {
            for (unsigned int start : plan.comptes) {
                mStream.SetMarker(static_cast<int>(start), kCPFromStart);
                if (!MakeCompte(made, ids)) {
                    done = false;
                    break;
                }
            }
        } catch (...) {
            Discard(made);
            throw;
        }
        if (!done)
            Discard(made);
        return done;
    }

    // The settings read, into the group; the member IDs the file's became.
    void ApplySettings(const std::map<short, short>& ids)
    {
        Settings& s = mSettings;
        mGroup.SetUserAddress(s.address);
        mGroup.SetPrefs(s.backup);
        mGroup.SetPrefs(s.soldes);
        mGroup.SetPrefs(s.echeancier);
        mGroup.SetPrefs(s.achats);
        mGroup.SetPrefs(s.factures);
        // The file never holds the shop's key (it lives in the keyring): an
        // empty one leaves the group's as it is.
        if (s.shop.divuKey[0] == 0) {
            ORVUserSiteMarchandPrefs current;
            mGroup.GetPrefs(&current);
            CPStrCopy(current.divuKey, s.shop.divuKey);
        }
        for (CPResID* member : {&s.shop.divuComptePaypal, &s.shop.divuCompteOgone}) {
            const auto found = ids.find(Load<CPResID>(member));
            if (found != ids.end())
                Store<CPResID>(member, found->second);
        }
        try {
            mGroup.SetPrefs(s.shop);
        } catch (const CPException& refused) {
            // A key the keyring refuses is told; the shop's other settings
            // and the rest of the import stand.
            CPAlertDialog(refused.GetErrorStr());
        }
        // Stored as it is: no question, the categories and articles are not
        // fitted to the activities.
        mGroup.GetBlocks().autoEntActivite = s.activite;
        mGroup.SetPrefs(s.comptes);
        if (ORVUserModule* list = mGroup.GetUserComptes()) {
            list->SetSortOrder(s.comptes.sortOrder);
            list->SetDeviseCode(Load<DeviseCode>(&s.comptes.devise));
        }
    }

    // One "FACTURE" section (its opening is the next line).
    bool ReadFacture(Facture* facture, bool* hasNote, CPText& note)
    {
        if (!NextOpening("FACTURE"))
            return false;
        unsigned int linesIndex = 0;
        unsigned char linesName[256];
        mFactureStructure.FindPropertyIndex(P("Nombre lignes", linesName), &linesIndex);
        unsigned char announced[256] = {0};
        if (!ReadData(mFactureStructure, mApply ? facture : nullptr, 1, static_cast<short>(linesIndex), announced))
            return false;
        long lines = 0;
        if (!NextOpening("LIGNES") || !NextCount(&lines))
            return false;
        if (mApply) {
            if (static_cast<long>(facture->lignes.GetNumItems()) != lines)
                return false;
        } else {
            const long count = CPStringToLong(announced);
            if (count < 0 || count > 32767 || count != lines)
                return false;
        }
        for (long n = 1; n <= lines; ++n) {
            LigneFacture line;
            if (!NextOpening("LIGNE") || !ReadData(mLigneStructure, mApply ? &line : nullptr, 1, 0, nullptr) ||
                !NextClosing("LIGNE"))
                return false;
            if (mApply)
                facture->lignes.SetArrayItem(static_cast<unsigned int>(n), line);
        }
        if (!NextClosing("LIGNES"))
            return false;
        bool any = false;
        if (!ReadNote(mApply ? &note : nullptr, &any) || !NextClosing("FACTURE"))
            return false;
        if (any && hasNote)
            *hasNote = true;
        return true;
    }

private:
    // The list code a section name is, 0 for none.
    static unsigned int ListCode(const unsigned char* name)
    {
        const unsigned int code = orv_xmd::SectionCode(name);
        if (code == 'CPTE')
            return code;
        for (unsigned int type : kORVUserXMDListTypes)
            if (type == code)
                return code;
        return 0;
    }

    // A "DATA" section. Checking, only the values are checked (and the text
    // of property `capture` kept in `captured`); applying, the properties
    // from `first` on are stored in `record`.
    bool ReadData(const CPDataStructure& structure, void* record, short first, short capture,
                  unsigned char* captured)
    {
        return ReadDataValues([&] {
            unsigned int index = 0;
            if (!structure.FindPropertyIndex(mName, &index))
                return true;
            if (!CPXMD_PropertyTextReadable(structure, static_cast<short>(index), mValue))
                return false;
            if (captured && capture != 0 && static_cast<short>(index) == capture)
                CPStrCopy(mValue, captured);
            if (mApply && record && static_cast<short>(index) >= first)
                CPXMD_SetPropertyText(structure, record, static_cast<short>(index), mValue);
            return true;
        });
    }

    // A "DATA" section passed over: its lines must read.
    bool SkipData()
    {
        return ReadDataValues([] { return true; });
    }

    bool ReadList(unsigned int code)
    {
        std::unique_ptr<CPResourceStructure> structure;
        if (code == 'CPTE')
            structure = std::make_unique<ORVUserCompteDataStructure>(&mGroup.GetComptes());
        else
            structure = ORVMakeUserListStructure(mGroup, code, mSets);
        const unsigned char name[5] = {4, static_cast<unsigned char>(code >> 24),
                                       static_cast<unsigned char>(code >> 16), static_cast<unsigned char>(code >> 8),
                                       static_cast<unsigned char>(code)};
        if ((mApply || code == mStoredList) && structure) {
            bool atEnd = false;
            if (!CPXMD_ImportResourceSet(mStream, *structure, mPlatform, &atEnd))
                return false;
        } else if (structure && mAdditions) {
            if (!MeasureRecords(*structure))
                return false;
        } else if (!ReadRecords(
                       [&] { return structure ? ReadData(*structure, nullptr, 1, 0, nullptr) : SkipData(); })) {
            return false;
        }
        return Next() && IsClosing(name);
    }

    // A list's records checked, each the set lacks noted as the set would
    // store it: named by its first property, of the set's record size.
    bool MeasureRecords(const CPResourceStructure& structure)
    {
        CPResourceSet& set = *structure.GetResourceSet();
        unsigned int size = set.GetResourceSize();
        if (size == kCPVariableSize)
            size = 0;
        size = std::max({size, set.GetDefaultSize(), 1u});
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long n = 0; n < count; ++n) {
            short id = 0;
            unsigned char recordName[256] = {0};
            if (!NextOpening("RESOURCE") || !NextID(&id, false) || !ReadData(structure, nullptr, 1, 1, recordName) ||
                !NextClosing("RESOURCE"))
                return false;
            mAdditions->Note(set, id, recordName, size);
        }
        return true;
    }

    // A "NOTE" list: its lines decoded and appended to `text` (when given);
    // `*any` tells whether it had lines.
    bool ReadNote(CPText* text, bool* any)
    {
        long count = 0;
        const bool read = ReadNotePieces(&count, [&](const unsigned char* piece) {
            if (!text)
                return;
            const std::string decoded = ORVUserXMDImport::DecodeNoteLine(piece);
            if (!text->mText)
                text->mText = CPNewHandle();
            CPAddToHandle(text->mText, decoded.data(), static_cast<long>(decoded.size()));
        });
        *any = count > 0;
        return read;
    }

    void StoreNote(std::uint32_t kind, std::uint32_t first, std::uint32_t second, CPText& text)
    {
        if (!text.mText)
            text.mText = CPNewHandle();
        ORVSmallNoteInfos infos;
        mGroup.SetNote(kind, first, second, text, infos);
    }

    bool ReadBudget()
    {
        unsigned char nameKey[256], colorKey[256];
        CPStrGet(kPosteNames, 1, nameKey);
        CPStrGet(kPosteNames, 2, colorKey);
        ORVUserPostesSet& postes = mGroup.GetPostes();
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long item = 0; item < count; ++item) {
            short id = 0;
            if (!NextOpening("POSTE") || !NextID(&id, true) || !NextOpening("DATA") || !NextValue(nameKey))
                return false;
            unsigned char name[256];
            CPStrCopy(mValue, name);
            if (!NextValue(colorKey))
                return false;
            Poste poste;
            Store<CPResID>(&poste.colorID, static_cast<CPResID>(CPStringToLong(mValue)));
            if (!NextClosing("DATA") || !NextOpening("BUDGET"))
                return false;
            CPArray_T<BudgetItem> values;
            if (mApply && !postes.ResourceExists(id))
                postes.AddResource(id, name, poste, values, nullptr);
            long months = 0;
            if (!NextCount(&months))
                return false;
            for (long m = 0; m < months; ++m) {
                if (!NextOpening("DATA") || !NextValue("MOIS"))
                    return false;
                const auto month = static_cast<unsigned short>(CPStringToLong(mValue));
                if (!NextValue("ANNEE"))
                    return false;
                const auto year = static_cast<unsigned short>(CPStringToLong(mValue));
                if (!NextValue("MONTANT"))
                    return false;
                double amount = 0;
                unsigned char copy[256];
                CPStrCopy(mValue, copy);
                if (!CPFileStrToNum(copy, &amount, CPFileDecimalSign::either, kCPFileBlankGrouping))
                    return false;
                BudgetItem value(month, year);
                value.montant = amount;
                if (mApply)
                    values.AddItem(value, nullptr);
                CPText note;
                bool any = false;
                if (!ReadNote(mApply ? &note : nullptr, &any) || !NextClosing("DATA"))
                    return false;
                if (mApply && any)
                    StoreNote(kORVNoteBudget, static_cast<std::uint16_t>(id), std::uint32_t(year) * 128 + month, note);
            }
            if (!NextClosing("BUDGET") || !NextClosing("POSTE"))
                return false;
            if (mApply)
                postes.SetResource(id, poste, values);
            else if (mAdditions)
                // The item's record: the budget item, the count of its
                // months and each month's value.
                mAdditions->Note(postes, id, name,
                                 sizeof(Poste) + sizeof(std::int16_t) + std::size_t(months) * sizeof(BudgetItem));
        }
        return NextClosing("PBDG");
    }

    bool ReadFactures()
    {
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long n = 0; n < count; ++n) {
            Facture facture(&mGroup.AsUserDocument());
            bool hasNote = false;
            CPText note;
            if (!ReadFacture(&facture, &hasNote, note))
                return false;
            if (!mApply)
                continue;
            unsigned int position = 0;
            mGroup.AddFacture(facture, &position, false);
            if (hasNote)
                StoreNote(kORVNoteFacture, position, 0, note);
        }
        return true;
    }

    // Checking: each account's member lines and body, whose sections must
    // close in order; its place goes to the plan. Applying: the accounts
    // are made already, the section is passed over.
    bool ReadComptes()
    {
        const unsigned int opened = mStream.GetMarker();
        if (mApply) {
            const auto end = mPlan->comptesEnds.find(opened);
            if (end == mPlan->comptesEnds.end())
                return false;
            mStream.SetMarker(static_cast<int>(end->second), kCPFromStart);
            return true;
        }
        long count = 0;
        if (!NextCount(&count))
            return false;
        ORVUserCompteDataStructure structure(&mGroup.GetComptes());
        for (long n = 0; n < count; ++n) {
            if (!NextOpening("COMPTE"))
                return false;
            mPlan->comptes.push_back(mStream.GetMarker());
            short id = 0;
            if (!NextID(&id, false) || !NextValue("NAME"))
                return false;
            // The member's record, under a new ID when the group gives that
            // one to a member already, named as the account it makes.
            if (mAdditions) {
                unsigned char memberName[256];
                CPStrCopy(mValue, memberName);
                if (memberName[0] > kCompteNameLength)
                    memberName[0] = static_cast<unsigned char>(kCompteNameLength);
                unsigned char fileName[256];
                CPUtf8ToPString(MemberFileName(memberName), fileName);
                short position = 0;
                mAdditions->Note(mGroup.GetComptes(), mGroup.GetCompteIndex(id, &position) ? 0 : id, fileName,
                                 MemberRecordSize());
            }
            if (!ReadData(structure, nullptr, 1, 0, nullptr))
                return false;
            if (!NextOpening("COMPTE"))
                return false;
            for (long depth = 1; depth > 0;) {
                if (!Next())
                    return false;
                if (mIsSection)
                    depth += mIsEnd ? -1 : 1;
            }
            if (!IsClosing("COMPTE") || !NextClosing("COMPTE"))
                return false;
        }
        mPlan->comptesEnds[opened] = mStream.GetMarker();
        return true;
    }

    // The file name, as the member's record names it, of the account the
    // file's `name` makes (its length cut already).
    std::string MemberFileName(const unsigned char* name) const
    {
        CPFileSpec file;
        mGroup.GetFileSpec(&file);
        CPFileSpec folder;
        if (file.IsEmpty() || !CPGetDirectory(file, &folder))
            return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
        return ORVUserXMDImport::FreeCompteFileName(folder, name);
    }
    static std::size_t MemberRecordSize() { return sizeof(UserCompte); }

    // One account of the plan (the stream just after its opening line).
    bool MakeCompte(std::vector<MadeCompte>& made, std::map<short, short>& ids)
    {
        short fileID = 0;
        if (!NextID(&fileID, false) || !NextValue("NAME"))
            return false;
        unsigned char name[256];
        CPStrCopy(mValue, name);
        if (name[0] > kCompteNameLength)
            name[0] = static_cast<unsigned char>(kCompteNameLength);
        CPFileSpec target;
        mGroup.GetFileSpec(&target);
        CPFileSpec folder;
        if (target.IsEmpty() || !CPGetDirectory(target, &folder) ||
            !CPSetFileName(&target, ORVUserXMDImport::FreeCompteFileName(folder, name)))
            return false;
        ORVCompteDocumentInterface* created = nullptr;
        // The container tells its own failures.
        if (!gContainer || !gContainer->CreateCompteFile(target, &created, true) || !created)
            return false;
        made.push_back({created, 0, target});
        // An ID the group gives another member already: the account takes a
        // new one, and the file's references to it follow.
        short position = 0;
        const short wanted = mGroup.GetCompteIndex(fileID, &position) ? 0 : fileID;
        const short id = mGroup.AddCompte(target, wanted);
        if (id == 0)
            return false;
        made.back().id = id;
        ids[fileID] = id;
        short record = id;
        ORVUserCompteDataStructure structure(&mGroup.GetComptes());
        if (!ReadData(structure, &record, kFirstMemberFlag, 0, nullptr))
            return false;
        auto* compte = ORVCompteOf(created);
        if (!compte || !compte->ImportXMD(mStream, mPlatform, false))
            return false;
        if (gContainer)
            gContainer->SelectMainWindowsDocumentItem(kGroupEntry);
        // An account that cannot write its closing now stays among the
        // container's hidden accounts, which close with the others.
        if (created->CloseFile()) {
            created->Destroy();
            made.back().compte = nullptr;
        }
        return NextClosing("COMPTE");
    }

    void Discard(std::vector<MadeCompte>& made)
    {
        for (auto each = made.rbegin(); each != made.rend(); ++each) {
            try {
                if (each->compte)
                    each->compte->Destroy();
                short position = 0;
                if (each->id != 0 && mGroup.GetCompteIndex(each->id, &position))
                    mGroup.RemoveCompte(position, false);
                CPDeleteFile(each->file);
            } catch (...) {
            }
        }
        made.clear();
    }

    void AskPassword()
    {
        unsigned char value[256];
        CPStrCopy(mValue, value);
        unsigned char yes[256];
        if (!CPStrEqual(value, P("YES", yes), false, false))
            return;
        unsigned char prompt[256], password[256] = {0};
        CPStrGet(kPasswordList, kPasswordQuestion, prompt);
        CPStrInsertVar(prompt, 1, mSettings.name);
        if (CPAskPasswordDialog(prompt, password) && password[0] != 0)
            mGroup.SetPassword(true, password);
    }

    ORVUserPreferences& mGroup;
    const ORVUserBusinessSets& mSets;
    bool mApply;
    unsigned int mStoredList = 0;
    bool mEndedAfterInvoices = false;
    Plan* mPlan = nullptr;
    ORVGroupAdditions* mAdditions = nullptr;
    const ORVFactureDataStructure mFactureStructure;
    const ORVLigneFactureDataStructure mLigneStructure;
    Settings mSettings;
};

// A list's records as they stand, to be put back: the records added since
// taken away, the others given their name and data again.
class SetCopy {
public:
    explicit SetCopy(CPResourceSet& set) : mSet(set)
    {
        for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
            Item item;
            item.id = set.GetNthResource(n, false);
            set.GetResourceName(item.id, item.name);
            item.data.resize(set.GetResourceSize(item.id));
            if (!item.data.empty())
                set.GetResource(item.id, item.data.data(), static_cast<unsigned int>(item.data.size()));
            mItems.push_back(std::move(item));
        }
    }
    void Restore()
    {
        std::map<short, const Item*> kept;
        for (const Item& item : mItems)
            kept[item.id] = &item;
        for (short n = mSet.GetResourcesCount(); n >= 1; --n) {
            const short id = mSet.GetNthResource(n, false);
            if (kept.find(id) == kept.end())
                mSet.RemoveResource(id);
        }
        for (Item& item : mItems) {
            if (!mSet.ResourceExists(item.id)) {
                mSet.AddResource(item.id, item.name, item.data.data(), static_cast<unsigned int>(item.data.size()),
                                 nullptr);
                continue;
            }
            mSet.SetResourceName(item.id, item.name);
            mSet.SetResource(item.id, item.data.data(), static_cast<unsigned int>(item.data.size()));
        }
    }

private:
    struct Item {
        short id = 0;
        unsigned char name[256] = {0};
        std::vector<unsigned char> data;
    };
    CPResourceSet& mSet;
    std::vector<Item> mItems;
};

// The group's "FRF" currency, which the import takes away.
void RemoveFranc(ORVUserPreferences& group)
{
    CPResourceSet& devises = group.GetDevises();
    unsigned char franc[256];
    CPStrGet(kDeviseNames, kFrancName, franc);
    for (short n = devises.GetResourcesCount(); n >= 1; --n) {
        const short id = devises.GetNthResource(n, false);
        unsigned char name[256] = {0};
        devises.GetResourceName(id, name);
        if (CPStrEqual(name, franc, true, true)) {
            devises.RemoveResource(id);
            return;
        }
    }
}

}  // namespace user_xmd_import

ORVUserXMDImport::ORVUserXMDImport(ORVUserPreferences& group, const ORVUserBusinessSets& sets)
    : mGroup(group), mSets(sets)
{
}

bool ORVUserXMDImport::ImportXMD(CPFileSpec& file)
{
    using namespace user_xmd_import;
    // The file is read a window at a time: the section is read twice, line
    // by line, and a file channel would be asked for every line, while a
    // group with its accounts may be far too long to be held whole.
    CPFileStream fileStream(file);
    fileStream.Open(kCPReadAccess);
    std::optional<CPBufferedReadStream> buffered;
    if (!CPReadImportWindows(buffered, fileStream, file))
        return false;
    CPBufferedReadStream& stream = *buffered;
    unsigned char creator[256] = {0}, type[256] = {0}, version[256] = {0};
    CPPlatform platform = kCPMacPlatform;
    unsigned int date = 0;
    bool read = CPXMD_ImportHeader(stream, creator, type, version, &platform, &date);
    if (read && (!Is(type, "GROUPE") || !Is(version, "2"))) {
        CPAlertDialog(kGroupMessages, kWrongContent);
        return false;
    }
    mRefusedForRoom = false;
    read = read && ImportXMD(stream, platform, true);
    if (!read) {
        // A file refused for the group's room has been told so.
        if (!mRefusedForRoom)
            CPAlertDialog(kGroupMessages, kImportFailed);
        return false;
    }
    return true;
}

bool ORVUserXMDImport::ImportXMD(CPStream& stream, CPPlatform platform, bool withFooter)
{
    using namespace user_xmd_import;
    CPDialDialog dial(kDialList, kImportDial, 0, 0);
    const unsigned int start = stream.GetMarker();
    if (start >= stream.GetLength())
        return false;
    Plan plan;
    dial.SetLimits(0, 50);
    {
        // What the file adds to the group's lists, members and budget
        // items, whose records name each other: all of it fits the group's
        // file with what the group writes later, or nothing is imported.
        ORVGroupAdditions additions;
        GroupReader check(stream, platform, mGroup, mSets, false, &dial);
        check.Measure(additions);
        if (!check.Read(plan))
            return false;
        if (withFooter && !check.EndedAfterInvoices() && !ReadsFooter(stream, platform))
            return false;
        ORVUserStore& store = ORVUserStoreOf(mGroup);
        if (!additions.Fit(store)) {
            ORVTellGroupRecordsDoNotFit(store, additions.Count(), additions.NameBytes());
            mRefusedForRoom = true;
            return false;
        }
    }
    dial.SetLimits(50, 100);
    // The file's currencies first: an account made takes its currency from
    // the group's list, and adds it there when it is missing. Should an
    // account fail, the list is put back as it was.
    SetCopy devises(mGroup.GetDevises());
    std::map<short, short> ids;
    try {
        Plan passed;
        stream.SetMarker(static_cast<int>(start), kCPFromStart);
        GroupReader currencies(stream, platform, mGroup, mSets, false, nullptr);
        currencies.StoreList('DEVI');
        GroupReader apply(stream, platform, mGroup, mSets, true, &dial);
        if (!currencies.Read(passed) || !apply.MakeComptes(plan, ids)) {
            devises.Restore();
            return false;
        }
    } catch (...) {
        devises.Restore();
        throw;
    }
    GroupReader apply(stream, platform, mGroup, mSets, true, &dial);
    RemoveFranc(mGroup);
    stream.SetMarker(static_cast<int>(start), kCPFromStart);
    if (!apply.Read(plan))
        return false;
    apply.ApplySettings(ids);
    if (gContainer)
        gContainer->SelectMainWindowsDocumentItem(kHomeEntry);
    return true;
}

bool ORVUserXMDImport::ImportXMD(CPStream& stream, CPPlatform platform, Facture* facture, bool* hasNote,
                                 CPText& note)
{
    using namespace user_xmd_import;
    GroupReader reader(stream, platform, mGroup, mSets, true, nullptr);
    return reader.ReadFacture(facture, hasNote, note);
}

std::string ORVUserXMDImport::DecodeNoteLine(const unsigned char* line)
{
    std::string text(reinterpret_cast<const char*>(line + 1), line[0]);
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [escape, character] :
         {std::pair<std::string, char>{"<cr>", '\r'}, {"<lf>", '\n'}, {"<tab>", '\t'}}) {
        for (std::size_t at = 0; at + escape.size() <= text.size();) {
            bool same = true;
            for (std::size_t i = 0; i < escape.size() && same; ++i)
                same = lower(text[at + i]) == escape[i];
            // The character put in cannot begin another escape.
            if (same)
                text.replace(at, escape.size(), 1, character);
            ++at;
        }
    }
    return text;
}

std::string ORVUserXMDImport::FreeCompteFileName(const CPFileSpec& folder, const unsigned char* name)
{
    std::string base(reinterpret_cast<const char*>(name + 1), name[0]);
    for (char& c : base)
        if (c == '/' || c == '\0')
            c = '-';
    for (char& c : base) {
        if (c != '.')
            break;
        c = '_';
    }
    if (base.empty())
        base = "Compte";
    if (base.size() > user_xmd_import::kCompteNameLength)
        base.resize(user_xmd_import::kCompteNameLength);
    const auto taken = [&](const std::string& macName) {
        unsigned char text[256];
        user_xmd_import::P(macName.c_str(), text);
        const CPFileSpec file(folder.GetPath() / CPPStringToUtf8(text));
        return CPIsFile(file) || CPIsFolder(file);
    };
    std::string chosen = base;
    for (int n = 2; taken(chosen); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        const std::size_t room = user_xmd_import::kCompteNameLength - suffix.size();
        chosen = base.substr(0, std::min(base.size(), room)) + suffix;
    }
    unsigned char text[256];
    user_xmd_import::P(chosen.c_str(), text);
    return CPPStringToUtf8(text);
}
