#include "app/group/interchange/ORVUserXMDExport.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVXMDNotes.h"
#include "app/application/ORVSmallNotes.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/interchange/ORVUserExportMember.h"
#include "app/group/interchange/ORVUserListStructures.h"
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
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace user_xmd {

constexpr unsigned int kXMDFileType = 'XMDF';
constexpr unsigned int kXMDFileCreator = 'ttxt';
constexpr short kCompteMessages = 351;
constexpr short kCompteNotFound = 32;  // "Impossible de trouver le compte ^1 !"
constexpr short kPosteNames = 383;     // "Nom", "Couleur"

// A length-prefixed name for the writers.
struct Key {
    unsigned char bytes[256];
    explicit Key(const char* text)
    {
        const std::size_t n = std::strlen(text);
        bytes[0] = static_cast<unsigned char>(n);
        std::memcpy(bytes + 1, text, n);
    }
    operator const unsigned char*() const { return bytes; }
};

// Writes buffered into another stream: the writers write line by line, and
// a file channel would take each line apart.
class BufferedOut : public CPStream {
public:
    explicit BufferedOut(CPStream& to) : mTo(to) { mBuffer.reserve(kChunk + 4096); }

    void SetMarker(int, CPStreamFrom) override { throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage); }
    unsigned int GetMarker() override { return mWritten; }
    void SetLength(unsigned int) override { throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage); }
    unsigned int GetLength() override { return mWritten; }
    void WriteData(const void* data, unsigned int* count) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        mBuffer.insert(mBuffer.end(), bytes, bytes + *count);
        mWritten += *count;
        if (mBuffer.size() >= kChunk)
            Flush();
    }
    void ReadData(void*, unsigned int* count) override { *count = 0; }
    void Flush()
    {
        if (!mBuffer.empty())
            mTo.WriteData(mBuffer.data(), static_cast<unsigned int>(mBuffer.size()));
        mBuffer.clear();
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    CPStream& mTo;
    std::vector<unsigned char> mBuffer;
    unsigned int mWritten = 0;
};

unsigned char* DateText(CPDate date, unsigned char* text)
{
    return date ? CPDateToStr(date, text) : CPStrClear(text);
}

// The group's value lines, each kind of value with its writer.
class Lines {
public:
    Lines(CPStream& stream, short depth, CPPlatform platform) : mStream(stream), mDepth(depth), mPlatform(platform)
    {
    }
    void Text(const char* key, const unsigned char* text)
    {
        CPXMD_ExportValue(mStream, mDepth, Key(key), text, mPlatform);
    }
    void Int(const char* key, int value) { CPXMD_ExportValue(mStream, mDepth, Key(key), value, mPlatform); }
    void Short(const char* key, short value) { CPXMD_ExportValue(mStream, mDepth, Key(key), value, mPlatform); }
    void Flag(const char* key, bool value) { CPXMD_ExportValue(mStream, mDepth, Key(key), value, mPlatform); }
    void Date(const char* key, CPDate date)
    {
        unsigned char text[256];
        Text(key, DateText(date, text));
    }
    void Number(const char* key, double value, short decimals)
    {
        CPXMD_ExportValue(mStream, mDepth, Key(key), value, decimals, mPlatform);
    }

private:
    CPStream& mStream;
    short mDepth;
    CPPlatform mPlatform;
};

template <class T>
T Load(const void* field)
{
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void WriteGroupLines(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                     bool compatible)
{
    Lines lines(stream, depth, platform);
    unsigned char text[256];
    lines.Text("NOM", group.GetName(text));
    CPCryptStringVersion version{};
    unsigned char stored[256] = {0};
    lines.Flag("MOTDEPASSE", group.GetStoredPassword(stored, &version) && stored[0] != 0);

    ORVUserComptesPrefs comptes;
    group.GetPrefs(&comptes);
    ORVUserXMDDeviseText(Load<DeviseCode>(&comptes.devise), text);
    lines.Text("COMPTES_DEVISE", text);
    lines.Int("COMPTES_SORTBY", static_cast<int>(comptes.sortOrder));

    ORVUserAddress address;
    group.GetUserAddress(&address);
    lines.Text("ADRESSE_SOCIETE", address.company);
    lines.Text("ADRESSE_NOM", address.lastName);
    lines.Text("ADRESSE_PRENOM", address.firstName);
    lines.Text("ADRESSE_ADRESSE1", address.address1);
    lines.Text("ADRESSE_ADRESSE2", address.address2);
    lines.Text("ADRESSE_CP", address.cp);
    lines.Text("ADRESSE_VILLE", address.town);
    lines.Text("ADRESSE_PAYS", address.country);
    lines.Text("ADRESSE_TEL", address.phone);
    lines.Text("ADRESSE_FAX", address.fax);
    lines.Text("ADRESSE_EMAIL", address.email);
    if (!compatible) {
        lines.Text("ADRESSE_SIREN", address.siren);
        lines.Text("ADRESSE_ETABLISSEMENT", address.etablissement);
        lines.Text("ADRESSE_CODEAPE", address.codeAPE);
    }

    ORVUserBackupPrefs backup;
    group.GetPrefs(&backup);
    lines.Flag("BACKUP_ACTIF", backup.enabled != 0);
    lines.Date("BACKUP_DATE", Load<CPDate>(&backup.nextDate));
    lines.Int("BACKUP_INTERVAL", static_cast<int>(Load<std::uint32_t>(&backup.delay)));

    const ORVUserSendSoldesPrefs& soldes = group.GetBlocks().sendSoldes;
    lines.Int("ENVOISOLDES_METHODE", static_cast<int>(static_cast<unsigned char>(soldes.sendMethod)));
    lines.Text("ENVOISOLDES_EMAIL_EMAIL", soldes.email);
    lines.Text("ENVOISOLDES_EMAIL_SMTP", soldes.emailSMTP);
    lines.Flag("ENVOISOLDES_EMAIL_AUTO", soldes.emailAuto != 0);
    lines.Date("ENVOISOLDES_EMAIL_DATE", Load<CPDate>(&soldes.emailNextDate));
    lines.Short("ENVOISOLDES_EMAIL_INTERVAL", Load<short>(&soldes.emailDelay));
    lines.Text("ENVOISOLDES_ADDRESS_ID", soldes.addressID);
    lines.Flag("ENVOISOLDES_ADDRESS_AUTO", soldes.addressUpdateAuto != 0);
    lines.Text("ENVOISOLDES_CAL_ID", soldes.taskID);
    lines.Flag("ENVOISOLDES_CAL_AUTO", soldes.taskUpdateAuto != 0);
    if (!compatible) {
        lines.Text("ENVOISOLDES_IPHONE_KEY", soldes.phoneKey);
        lines.Flag("ENVOISOLDES_IPHONE_AUTO", soldes.phoneUpdateAuto != 0);
    }

    ORVUserEcheancierPrefs echeancier;
    group.GetPrefs(&echeancier);
    lines.Flag("ECHEANCIER_AUTO", echeancier.synchronize != 0);

    ORVUserAchatsPrefs achats;
    group.GetPrefs(&achats);
    lines.Int("ACHATS_COMPTEUR_1", Load<std::int32_t>(&achats.next1));
    lines.Text("ACHATS_FORMAT_1", achats.format1);
    lines.Int("ACHATS_COMPTEUR_2", Load<std::int32_t>(&achats.next2));
    lines.Text("ACHATS_FORMAT_2", achats.format2);
    lines.Int("ACHATS_COMPTEUR_3", Load<std::int32_t>(&achats.next3));
    lines.Text("ACHATS_FORMAT_3", achats.format3);

    ORVUserFacturesPrefs factures;
    group.GetPrefs(&factures);
    lines.Int("FACTURE_NO_DEVIS", Load<std::int32_t>(&factures.nextNoDevis));
    lines.Text("FACTURE_FORMAT_DEVIS", factures.formatNoDevis);
    lines.Int("FACTURE_NO_BL", Load<std::int32_t>(&factures.nextNoBL));
    lines.Text("FACTURE_FORMAT_BL", factures.formatNoBL);
    lines.Int("FACTURE_NO_FACTURE", Load<std::int32_t>(&factures.nextNoFacture));
    lines.Text("FACTURE_FORMAT_FACTURE", factures.formatNoFacture);
    lines.Text("FACTURE_LIBELLE1", factures.libelle1);
    lines.Text("FACTURE_LIBELLE2", factures.libelle2);
    lines.Text("FACTURE_LIBELLE3", factures.libelle3);
    lines.Text("FACTURE_LIBELLE4", factures.libelle4);
    lines.Flag("FACTURE_PREVU_SI_BL", factures.createOpPrevuSiBL != 0);

    ORVUserSiteMarchandPrefs shop;
    group.GetPrefs(&shop);
    lines.Flag("DIVU", shop.divu != 0);
    lines.Text("DIVU_WEBSITE", shop.divuWebSite);
    // The shop's key lives in the keyring, never in a file: the line keeps
    // its place, empty.
    lines.Text("DIVU_KEY", CPStrClear(text));
    lines.Int("DIVU_INDEX", Load<std::int32_t>(&shop.divuIndex));
    lines.Flag("DIVU_FACTURES", shop.divuFactures != 0);
    lines.Short("DIVU_CPT_PAYPAL", Load<short>(&shop.divuComptePaypal));
    lines.Short("DIVU_CPT_OTHER", Load<short>(&shop.divuCompteOgone));

    ORVUserAutoEntActivitePrefs activite;
    group.GetPrefs(&activite);
    lines.Date("AUTOENT_ACTIVITE_DATECREATION", Load<CPDate>(&activite.dateCreation));
    lines.Int("AUTOENT_ACTIVITE_COMMERCIALE", Load<std::int32_t>(&activite.activiteCommerciale));
    lines.Int("AUTOENT_ACTIVITE_PRESTATIONS_BIC", Load<std::int32_t>(&activite.prestationServicesBIC));
    lines.Int("AUTOENT_ACTIVITE_PRESTATIONS_BNC", Load<std::int32_t>(&activite.prestationServicesBNC));
    lines.Int("AUTOENT_ACTIVITE_LIBERALE", Load<std::int32_t>(&activite.activiteLiberale));
    lines.Int("AUTOENT_ACTIVITE_AUTRE", Load<std::int32_t>(&activite.autre));
    lines.Number("AUTOENT_FISCALITE_PARTS", Load<double>(&activite.nombrePart), 2);
    lines.Number("AUTOENT_FISCALITE_REVENU_REF", Load<double>(&activite.revenuReference), 2);
    lines.Flag("AUTOENT_FISCALITE_PREL_LIBERATOIRE", activite.prelevementLiberatoire != 0);
    lines.Int("AUTOENT_TAXES_FORMATIONPRO", Load<std::int32_t>(&activite.formationProfessionnelle));
    lines.Flag("AUTOENT_DECLARATION_PERIODICITE", Load<std::int32_t>(&activite.periodiciteDeclaration) != 0);
}

// The pieces of a group note; none when there is none or it cannot be read.
std::vector<std::string> GroupNotePieces(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t first,
                                         std::uint32_t second)
{
    ORVUserServices* services = ORVGetUserServices();
    if (!services)
        return {};
    CPText text;
    ORVSmallNoteInfos infos;
    if (!services->GetNote(group, kind, first, second, text, infos))
        return {};
    return ORVXMDNotePieces(text.mText);
}

void WriteBudget(ORVUserPreferences& group, CPStream& stream, short* depth, CPPlatform platform)
{
    ORVUserPostesSet& postes = group.GetPostes();
    const short count = postes.GetResourcesCount();
    const short decimals = group.GetDecimals();
    unsigned char nameKey[256], colorKey[256];
    CPStrGet(kPosteNames, 1, nameKey);
    CPStrGet(kPosteNames, 2, colorKey);
    CPXMD_ExportList(stream, depth, Key("PBDG"), static_cast<unsigned int>(count), platform);
    for (short n = 1; n <= count; ++n) {
        const short id = postes.GetNthResource(n, true);
        Poste poste;
        CPArray_T<BudgetItem> items;
        postes.GetResource(id, &poste, items);
        unsigned char name[256] = {0};
        postes.GetResourceName(id, name);
        CPXMD_ExportSection(stream, depth, Key("POSTE"), platform);
        CPXMD_ExportValue(stream, *depth, Key("ID"), id, platform);
        CPXMD_ExportSection(stream, depth, Key("DATA"), platform);
        CPXMD_ExportValue(stream, *depth, nameKey, name, platform);
        CPXMD_ExportValue(stream, *depth, colorKey, Load<short>(&poste.colorID), platform);
        CPXMD_ExportUnSection(stream, depth, Key("DATA"), platform);
        CPXMD_ExportList(stream, depth, Key("BUDGET"), items.GetNumItems(), platform);
        for (unsigned int i = 1, last = items.GetNumItems(); i <= last; ++i) {
            BudgetItem item;
            items.GetArrayItem(i, &item);
            const auto month = Load<unsigned short>(&item.month);
            const auto year = Load<unsigned short>(&item.year);
            CPXMD_ExportSection(stream, depth, Key("DATA"), platform);
            CPXMD_ExportValue(stream, *depth, Key("MOIS"), month, platform);
            CPXMD_ExportValue(stream, *depth, Key("ANNEE"), year, platform);
            CPXMD_ExportValue(stream, *depth, Key("MONTANT"), Load<double>(&item.montant), decimals, platform);
            std::vector<std::string> pieces;
            PosteExtraItem extra(month, year);
            if (group.GetBudgetExtra(id, month, year, &extra) && extra.note != 0)
                pieces = GroupNotePieces(group, kORVNoteBudget, static_cast<std::uint16_t>(id),
                                         std::uint32_t(year) * 128 + month);
            ORVXMDExportNote(stream, depth, pieces, platform);
            CPXMD_ExportUnSection(stream, depth, Key("DATA"), platform);
        }
        CPXMD_ExportUnList(stream, depth, Key("BUDGET"), platform);
        CPXMD_ExportUnSection(stream, depth, Key("POSTE"), platform);
    }
    CPXMD_ExportUnList(stream, depth, Key("PBDG"), platform);
}

void WriteLists(ORVUserPreferences& group, CPStream& stream, short* depth, CPPlatform platform,
                const ORVUserBusinessSets& sets)
{
    for (unsigned int type : kORVUserXMDListTypes) {
        const std::unique_ptr<CPResourceStructure> structure = ORVMakeUserListStructure(group, type, sets);
        if (structure) {
            CPXMD_ExportResourceSet(stream, depth, type, *structure, platform);
            continue;
        }
        // A list the group does not keep is written empty.
        const unsigned char name[5] = {4, static_cast<unsigned char>(type >> 24),
                                       static_cast<unsigned char>(type >> 16), static_cast<unsigned char>(type >> 8),
                                       static_cast<unsigned char>(type)};
        CPXMD_ExportList(stream, depth, name, 0, platform);
        CPXMD_ExportUnList(stream, depth, name, platform);
    }
}

void WriteFactures(ORVUserPreferences& group, CPStream& stream, short* depth, CPPlatform platform)
{
    std::vector<unsigned int> positions;
    FactureHeader header;
    unsigned int position = 0;
    for (bool more = group.GetFirstFacture(&header, &position); more; more = group.GetNextFacture(&header, &position))
        positions.push_back(position);
    CPXMD_ExportList(stream, depth, Key("FACTURES"), static_cast<unsigned int>(positions.size()), platform);
    for (unsigned int at : positions)
        ORVExportFactureXMD(group, stream, *depth, platform, at, header);
    CPXMD_ExportUnList(stream, depth, Key("FACTURES"), platform);
}

void WriteComptes(ORVUserPreferences& group, CPStream& stream, short* depth, CPPlatform platform,
                  ORVUserXMDMissing* missing)
{
    ORVUserComptesSet& set = group.GetComptes();
    const short count = group.GetNbOfComptes();
    // The count comes first: the members whose file cannot be found are
    // known before anything is written.
    std::vector<short> written;
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* open = nullptr;
        CPFileSpec file;
        short id = 0;
        if (!group.GetNthCompte(n, &id))
            continue;
        if ((group.GetNthCompte(n, &open, false) && open) || group.GetNthCompte(n, &file, false)) {
            written.push_back(n);
        } else if (missing) {
            unsigned char name[256] = {0};
            set.GetResourceName(id, name);
            missing->names.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
        }
    }
    ORVUserCompteDataStructure structure(&set);
    CPXMD_ExportList(stream, depth, Key("COMPTES"), static_cast<unsigned int>(written.size()), platform);
    for (short n : written) {
        ORVUserExportMember member(group, n);
        member.Export([&] {
            ORVCompte* compte = member.Compte();
            short id = 0;
            if (!compte || !group.GetNthCompte(n, &id))
                throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
            unsigned char name[256] = {0};
            set.GetResourceName(id, name);
            CPXMD_ExportSection(stream, depth, Key("COMPTE"), platform);
            CPXMD_ExportValue(stream, *depth, Key("ID"), id, platform);
            CPXMD_ExportValue(stream, *depth, Key("NAME"), name, platform);
            CPXMD_ExportData(stream, depth, &id, structure, platform);
            compte->ExportXMD(stream, *depth, platform, false);
            CPXMD_ExportUnSection(stream, depth, Key("COMPTE"), platform);
        });
    }
    CPXMD_ExportUnList(stream, depth, Key("COMPTES"), platform);
}

}  // namespace user_xmd

void ORVUserXMDDeviseText(unsigned int code, unsigned char* text)
{
    text[0] = 4;
    for (int i = 0; i < 4; ++i)
        text[1 + i] = static_cast<unsigned char>(code >> (8 * (3 - i)));
}

void ORVExportFactureXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                         unsigned int position, FactureHeader&)
{
    Facture facture(&group.AsUserDocument());
    if (!group.GetFacture(position, &facture))
        throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
    ORVExportFactureXMD(group, stream, depth, platform, position, facture);
}

void ORVExportFactureXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                         unsigned int position, Facture& facture)
{
    using user_xmd::Key;
    const ORVFactureDataStructure structure(&group.AsUserDocument());
    const ORVLigneFactureDataStructure lineStructure(&group.AsUserDocument());
    CPXMD_ExportSection(stream, &depth, Key("FACTURE"), platform);
    CPXMD_ExportData(stream, &depth, &facture, structure, platform);
    CPXMD_ExportList(stream, &depth, Key("LIGNES"), facture.lignes.GetNumItems(), platform);
    for (unsigned int n = 1, count = facture.lignes.GetNumItems(); n <= count; ++n) {
        LigneFacture line;
        facture.lignes.GetArrayItem(n, &line);
        CPXMD_ExportSection(stream, &depth, Key("LIGNE"), platform);
        CPXMD_ExportData(stream, &depth, &line, lineStructure, platform);
        CPXMD_ExportUnSection(stream, &depth, Key("LIGNE"), platform);
    }
    CPXMD_ExportUnList(stream, &depth, Key("LIGNES"), platform);
    std::vector<std::string> pieces;
    if (user_xmd::Load<CPResID>(&facture.header.note) != 0)
        pieces = user_xmd::GroupNotePieces(group, kORVNoteFacture, position, 0);
    ORVXMDExportNote(stream, &depth, pieces, platform);
    CPXMD_ExportUnSection(stream, &depth, Key("FACTURE"), platform);
}

void ORVExportUserXMD(ORVUserPreferences& group, CPStream& stream, short depth, CPPlatform platform,
                      bool withComptes, bool compatible, const ORVUserBusinessSets& sets,
                      ORVUserXMDMissing* missing)
{
    using user_xmd::Key;
    CPXMD_ExportSection(stream, &depth, Key("GROUPE"), platform);
    user_xmd::WriteGroupLines(group, stream, depth, platform, compatible);
    user_xmd::WriteBudget(group, stream, &depth, platform);
    user_xmd::WriteLists(group, stream, &depth, platform, sets);
    user_xmd::WriteFactures(group, stream, &depth, platform);
    if (withComptes)
        user_xmd::WriteComptes(group, stream, &depth, platform, missing);
    CPXMD_ExportUnSection(stream, &depth, Key("GROUPE"), platform);
}

bool ORVExportUserXMD(ORVUserPreferences& group, bool withComptes, bool compatible, const ORVUserBusinessSets& sets)
{
    unsigned char name[256];
    group.GetName(name);
    CPStrConcat(name, user_xmd::Key(".xmd"), 255);
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(nullptr, name, nullptr, user_xmd::kXMDFileType, &file, &replace, nullptr))
        return false;
    ORVUserXMDMissing missing;
    ORVCompte::WriteFile(file, user_xmd::kXMDFileCreator, user_xmd::kXMDFileType, [&](CPStream& output) {
        user_xmd::BufferedOut out(output);
        CPXMD_ExportHeader(out, user_xmd::Key("ORV3"), user_xmd::Key("GROUPE"), user_xmd::Key("2"), kCPMacPlatform);
        ORVExportUserXMD(group, out, 1, kCPMacPlatform, withComptes, compatible, sets, &missing);
        CPXMD_ExportFooter(out, kCPMacPlatform);
        out.Flush();
    });
    for (const std::string& member : missing.names) {
        unsigned char text[256], memberName[256];
        CPStrGet(user_xmd::kCompteMessages, user_xmd::kCompteNotFound, text);
        const std::size_t n = member.size() < 255 ? member.size() : 255;
        memberName[0] = static_cast<unsigned char>(n);
        std::memcpy(memberName + 1, member.data(), n);
        CPStrInsertVar(text, 1, memberName);
        CPAlertDialog(text);
    }
    return true;
}
