// A group with three member accounts, made the same way at every run and
// through the documents' own operations (split lines, cheque books,
// transfers and scheduled transfers, schedules applied at opening,
// predefined split lines, reference-list changes, notes and enclosures,
// every settings record, invoices), then saved and closed: every file the
// save leaves in the folder, data forks and resource forks alike, must hold
// byte for byte what the reference files in tests/fixtures/saved-bytes hold.
// The clock, the time zone, the locale, the transfer keys and the group's
// mark are fixed, and the folder's path is padded to one length and
// replaced by one fixed text before comparing, so that the bytes do not
// depend on the day, the machine or where the test runs.
//
// A normal run never writes the reference files. They are made anew, on a
// tree whose saves are known good and only when a change of the saved bytes
// is intended, by
//   ORV_SAVED_BYTES_WRITE=1 ORV_FIXTURES=$PWD/tests/fixtures build/test/app_files_tests --gtest_filter='SavedBytes.*'
// which replaces the folder's files and skips the comparison; commit them
// with the change that explains the new bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/application/ORVOpenEvent.h"
#include "app/application/ORVSmallNotes.h"
#include "app/files/ORV3Compte.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPText.h"
#include "system/Calendar.h"
#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/app/files/UserInvoiceTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

namespace savedbytes {

// Every path the documents see starts with the folder's, always this long.
constexpr std::size_t kFolderPathLength = 180;
// What the folder's path is written as before comparing.
std::string FixedFolderText()
{
    std::string text = "/saved-bytes/";
    text.resize(kFolderPathLength, 'f');
    return text;
}

// The folder of the reference files, in the fixtures' folder of the tree.
std::filesystem::path ReferenceFolder()
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    return std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "saved-bytes";
}

// Every file under `folder`, by its path inside it.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), folder).generic_string()] =
            std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

// Empty when `actual` and `expected` are the same bytes, else where they
// part.
std::string FirstDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual)
{
    const auto [at, was] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (at == actual.end() && was == expected.end())
        return "";
    if (at == actual.end() || was == expected.end())
        return std::to_string(actual.size()) + " bytes, were " + std::to_string(expected.size()) +
               " (they part at byte " + std::to_string(at - actual.begin()) + ")";
    char text[80];
    std::snprintf(text, sizeof text, "byte %zu is 0x%02x, was 0x%02x", std::size_t(at - actual.begin()), *at, *was);
    return text;
}

// A deterministic sequence of small numbers (the same on every platform).
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : mState(seed) {}
    // 0 to `count` - 1.
    int Next(int count)
    {
        mState = mState * 1103515245u + 12345u;
        return int((mState >> 8) % std::uint32_t(count));
    }

private:
    std::uint32_t mState;
};

CPDate Day(int year, int month, int day)
{
    return CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(year));
}

// A container of the account file class that lets the test make accounts.
class SavingContainer : public ORV6Container {
public:
    explicit SavingContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    using ORV6Container::MakeCompte;

    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    CPPlateformWindowOwnerSupervisor supervisor;
};

void MakeText(CPText& text, const std::string& chars, const std::string& style = "")
{
    text.Clear();
    text.mText = CPDataToHandle(std::vector<unsigned char>(chars.begin(), chars.end()));
    if (!style.empty())
        text.mStyle = CPDataToHandle(std::vector<unsigned char>(style.begin(), style.end()));
}

class SavedBytes : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        // The zone first: the days below are the zone's.
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(CPDateToUnixSeconds(Day(2024, 6, 15) + 10 * 3600));
        mPreviousKeys = ORVCompte::sSetVirementKeySource([this] { return 0x5A000000u + ++mKeys; });
        mPreviousMarks = ORV3UserPreferences::sSetMarkSource([] { return 0x4D61726Bu; });

        const std::string base = root.string() + "/";
        ASSERT_LT(base.size(), kFolderPathLength) << "the temporary folder's path is too long for the check";
        folder = root / std::string(kFolderPathLength - base.size(), 'p');
        std::filesystem::create_directories(folder / "app");
        container = std::make_unique<SavingContainer>(CPFileSpec(folder / "app" / "orvalis"));
        // Transfers find their open target account through the container.
        gContainer = container.get();
    }
    void TearDown() override
    {
        comptes.clear();
        group.reset();
        container.reset();
        ORVCompte::sSetVirementKeySource(std::move(mPreviousKeys));
        ORV3UserPreferences::sSetMarkSource(std::move(mPreviousMarks));
        SetCalendarLocaleForTesting("");
        SetTimeZoneForTesting("");
        SetClockForTesting(std::nullopt);
        ContainerFixture::TearDown();
    }

    // The group and its lists: categories in families, third parties, a
    // second currency, invoices.
    void MakeGroup()
    {
        CPFileSpec spec(folder / "Groupe.grp");
        group = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, spec,
                                                      ORVUserPreferences::ProgramContext());
        group->IUserPreferences(true, false, false, false, true);
        group->SetDecimals(2);

        Devise dollar;
        dollar.taux = 0.92;
        group->GetDevises().AddResource(group->GetDevises().GetUniqueID(), PStr("USD"), dollar, nullptr);

        const char* const families[] = {"Maison", "Maison", "Transport", "Loisirs", "Travail"};
        const char* const names[] = {"Loyer", "\x90lectricit\x8E", "Carburant", "Cin\x8Ema", "Salaire"};
        for (int n = 0; n < 5; ++n) {
            Categorie record;
            record.type = n == 4 ? kCategorieRecette : kCategorieDepense;
            record.objectif = 100.0 * (n + 1);
            const short id = group->GetCategories().GetUniqueID();
            group->GetCategories().AddResource(id, PStr(names[n]), &record, sizeof record, nullptr);
            groupCategories.push_back(id);
            ASSERT_TRUE(group->SetCategorieFamily(PStr(names[n]), PStr(families[n]), true));
        }
        const char* const parties[] = {"Boulangerie Martin", "Garage Dubois", "Soci\x8Et\x8E Petit"};
        for (int n = 0; n < 3; ++n) {
            UserTiers tiers;
            tiers.type = n == 2 ? kTiersClient : kTiersFournisseur;
            tiers.remise = short(n * 5);
            SetPascal(tiers.nom, parties[n]);
            const short id = group->GetTiers().GetUniqueID();
            group->GetTiers().AddResource(id, PStr(parties[n]), &tiers, sizeof tiers, nullptr);
            groupTiers.push_back(id);
        }
        unsigned int position = 0;
        Facture devis = MakeFacture(3, true, true, "Devis", Day(2024, 5, 2));
        group->AddFacture(devis, &position, false);
        Facture facture = MakeFacture(2, false, false, "Facture", Day(2024, 5, 20));
        group->AddFacture(facture, &position, false);
    }

    // A new member account of the group.
    ORV3Compte& MakeCompte(const std::string& name)
    {
        CPFileSpec spec(folder / (name + ".cpt"));
        std::unique_ptr<ORV3Compte> compte = container->MakeCompte(spec, 0, false);
        compte->ICompte(true, false, false, true);
        EXPECT_NE(0, group->AddCompte(spec, 0));
        comptes.push_back(std::move(compte));
        return *comptes.back();
    }

    // The account's own lists: payment modes (cheque, deferred card,
    // transfer), cheque books, VAT rates, assignments, deals, securities and
    // predefined split lines; the group's third parties and categories
    // taken in.
    void MakeLists(ORV3Compte& compte)
    {
        Chequier book;
        SetPascal(book.prefix, "A");
        book.first = 1000;
        book.number = 25;
        compte.GetChequiers().AddResource(1, PStr("Carnet A"), &book, sizeof book, nullptr);
        SetPascal(book.prefix, "B");
        book.first = 5000;
        compte.GetChequiers().AddResource(2, PStr("Carnet B"), &book, sizeof book, nullptr);

        Mode cheque;
        cheque.type = kModeCheque;
        cheque.askForChequier = 0;
        cheque.chequierID = 1;
        compte.GetModes().AddResource(101, PStr("Ch\x8Fque"), &cheque, sizeof cheque, nullptr);
        Mode card;
        card.type = kModeCarteCredit;
        card.debitModeType.Enabled = 1;
        card.debitModeType.ModeType = kModeTypeDiffered;
        card.debitModeType.Types.Differed = {5, 25};
        compte.GetModes().AddResource(102, PStr("Carte de cr\x8E" "dit"), &card, sizeof card, nullptr);
        Mode transfer;
        transfer.type = kModeVirement;
        transfer.debitModeType.Enabled = 1;
        transfer.debitModeType.ModeType = kModeTypeDelta;
        transfer.debitModeType.Types.Delta = {2};
        compte.GetModes().AddResource(103, PStr("Virement"), &transfer, sizeof transfer, nullptr);

        TauxTVA normal;
        normal.taux = 20.0;
        compte.GetTVAs().AddResource(201, PStr("Normal"), &normal, sizeof normal, nullptr);
        TauxTVA reduced;
        reduced.taux = 5.5;
        compte.GetTVAs().AddResource(202, PStr("R\x8E" "duit"), &reduced, sizeof reduced, nullptr);

        CPResourceSet& affectations = compte.GetAffectations();
        affectations.AddResource(301, PStr("Maison"), nullptr, 0, nullptr);
        affectations.AddResource(302, PStr("Bureau"), nullptr, 0, nullptr);

        Titre titre;
        SetPascal(titre.codeISIN, "FR0000120271");
        titre.initialQuantity = 10;
        compte.GetTitres().AddResource(401, PStr("Valeur A"), &titre, sizeof titre, nullptr);
        double buy = 101.5, sell = 99.25;
        EXPECT_TRUE(compte.SecurityQuotes().UpdateTitreRate(PStr("FR0000120271"), Day(2024, 6, 14), buy, sell));

        for (short id : groupTiers)
            tiers.push_back(compte.UserToCompteTiers(*group, id, nullptr, true, true));
        for (short id : groupCategories)
            categories.push_back(compte.UserToCompteCategorie(*group, id, nullptr, true, true));

        SousOpPredefinie part;
        SetPascal(part.libelle, "Part ^Compte");
        part.debCred = kMontantDebit;
        part.askForMontant = 0;
        SetPascal(part.montant, "12,50");
        part.opCategorie = 0;
        part.categorie = categories[1];
        compte.GetSousOpPredefinies().AddResource(501, PStr("Part fixe"), &part, sizeof part, nullptr);
        SetPascal(part.montant, "3*4");
        part.tva = 201;
        part.opTva = 0;
        compte.GetSousOpPredefinies().AddResource(502, PStr("Part calcul\x8E" "e"), &part, sizeof part, nullptr);
    }

    // `count` operations of every kind, dated from January to June.
    void MakeOperations(ORV3Compte& compte, std::uint32_t seed, int count)
    {
        Sequence random(seed);
        ORVStackCompteLoad bulk(compte);
        for (int n = 0; n < count; ++n) {
            Operation op;
            op.header.dataID = 0;
            const int month = 1 + n * 6 / count;
            op.date = Day(2024, month, 1 + random.Next(28));
            op.mois = static_cast<CPMonth>(month);
            op.status = static_cast<OpStatus>(random.Next(3));
            op.categorie = categories[std::size_t(random.Next(int(categories.size())))];
            op.tiers = tiers[std::size_t(random.Next(int(tiers.size())))];
            op.affectation = random.Next(2) ? 301 : 302;
            op.montant = -(100 + random.Next(20000)) / 100.0;
            SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n + 1));
            const int kind = random.Next(6);
            if (kind == 0) {  // a cheque of the mode's book
                op.mode = 101;
                short book = 0;
                Point where{0, 0};
                ASSERT_TRUE(compte.ChequeBooks().GetNextNoCheque(op.mode, &book, op.noCheque, &where));
                ASSERT_TRUE(compte.ChequeBooks().MarkNoCheque(book, op.noCheque, false));
            } else if (kind == 1) {  // a card payment, pointed on its debit day
                op.mode = 102;
                unsigned int pointing = 0;
                compte.PointingDates().DateToDatePointe(op.date, op.mode, kMontantDebit, &pointing);
                if (op.status == kOpPointee)
                    op.datePointe = pointing;
            } else if (kind == 2) {  // with VAT
                op.tva = random.Next(2) ? 201 : 202;
                op.montantTva = compte.CalculateTVA(op.montant, op.tva, false);
            } else if (kind == 3) {
                op.montant = (1000 + random.Next(300000)) / 100.0;
                op.categorie = categories.back();
            }
            if (op.status == kOpPointee && op.datePointe == 0)
                op.datePointe = op.date + 3 * 86400;
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
            positions.push_back(position);
            if (kind == 4) {  // split by hand
                for (int l = 0; l < 2 + random.Next(3); ++l) {
                    SousOperation line;
                    line.montant = -(100 + random.Next(5000)) / 100.0;
                    line.categorie = categories[std::size_t(random.Next(int(categories.size())))];
                    line.mois = op.mois;
                    SetPascal(line.libelle, "Ligne " + std::to_string(l + 1));
                    unsigned int linePosition = 0;
                    compte.AddSousOperation(position, line, &linePosition);
                    if (l == 0)
                        firstLines.push_back({position, linePosition});
                }
            } else if (kind == 5) {  // split by the predefined lines
                CPArray_T<short> ids;
                ids.AddItem(501);
                ids.AddItem(502);
                EXPECT_TRUE(compte.PredefinedSplitLines().CreateListOfSousOps(position, ids));
            }
        }
    }

    // Changes after the fact: a changed and a deleted operation, and the
    // reference lists' renames, moves and removals.
    void Rework(ORV3Compte& compte)
    {
        Operation op;
        ASSERT_TRUE(compte.GetOperation(positions[positions.size() - 3], &op));
        SetPascal(op.libelle, "Op\x8Eration corrig\x8E" "e");
        op.status = kOpEngagee;
        op.montant -= 1.25;
        compte.ModifyOperation(positions[positions.size() - 3], op);
        compte.DeleteOperation(positions[positions.size() - 2]);

        compte.RenameCategorie(categories[2], PStr("Essence"));
        compte.ChangeTiers(tiers[1], tiers[0]);
        compte.RenameTiers(tiers[2], PStr("Soci\x8Et\x8E Petit et fils"));
        compte.ChangeAffectation(302, 301);
        compte.RenameChequier(2, PStr("Carnet de r\x8Eserve"));
        compte.TauxTVAToBeDeleted(202);
        short made = compte.CompteToUserCategorie(*group, categories[0], true, true);
        EXPECT_NE(0, made);
    }

    // A settings record of the account, read, changed by `change` and set.
    template <class Prefs, class Change>
    static void Adjust(ORV3Compte& compte, Change change)
    {
        Prefs prefs;
        compte.GetPrefs(&prefs);
        change(prefs);
        compte.SetPrefs(prefs);
    }

    // Every settings record of an account, each moved off its defaults.
    void MakeSettings(ORV3Compte& compte, int n)
    {
        Adjust<ORVCompteListPrefs>(compte, [&](auto& list) {
            list.classement1 = static_cast<Classement>(2 + n);
            list.showTotaux = 1;
            list.printSize = short(10 + n);
        });
        CPEncodableArray_T<ORVCompteListGroupPref> groups{5};
        ORVCompteListGroupPref pref;
        pref.classement = 8;
        pref.extended = 0;
        pref.data.status = kOpPrevue;
        groups.AddItem(pref);
        compte.SetPrefs(groups);
        for (TypeOfBilan type = 0; type < 4; ++type) {
            ORVCompteBilanPrefs bilan;
            compte.GetPrefs(type, &bilan);
            bilan.displayMode = short(2 + type);
            bilan.showCumul = 0;
            compte.SetPrefs(type, bilan);
        }
        Adjust<ORVCompteAffectationsPrefs>(compte, [&](auto& affectations) { affectations.displayMode = 3; });
        Adjust<ORVCompteBilanCroisePrefs>(compte, [&](auto& croise) { croise.showObjectifs = 1; });
        Adjust<ORVCompteFiltresPrefs>(compte, [&](auto& filtres) { filtres.setID = 7; });
        Adjust<ORVCompteTresorPrefs>(compte, [&](auto& tresor) {
            tresor.vertZoom = 75;
            tresor.showSimulation = 1;
        });
        Adjust<ORVCompteTitresPrefs>(compte, [&](auto& titres) { titres.showFisc = 1; });
        Adjust<ORVCompteInternetPrefs>(compte, [&](auto& internet) {
            internet.solde = 1234.56;
            internet.date = Day(2024, 6, 1);
        });
        Adjust<ORVCompteNotesPrefs>(compte, [&](auto& notes) { notes.defaultNote = 1001; });
        Adjust<ORVCompteEcheancierPrefs>(compte, [&](auto& echeancier) {
            echeancier.seuilOpNegatif = 150.0;
            echeancier.hasSeuilSoldePositif = 0;
        });

        Adjust<ORVComptePointagePrefs>(compte, [&](auto& pointage) {
            pointage.type = 2;
            SetPascal(pointage.url, "https://banque.example/releves");
            SetPascal(pointage.login, "client" + std::to_string(n));
        });
        Adjust<ORVComptePalmPrefs>(compte, [&](auto& palm) {
            palm.enabled = 1;
            palm.linkID = 40 + n;
        });
        Adjust<ORVExportComptableInfos>(compte, [&](auto& exportInfos) {
            exportInfos.exportFrom = Day(2024, 1, 1);
            exportInfos.exportUpto = Day(2024, 12, 31);
        });
        Adjust<ORVImportComptableInfos>(compte, [&](auto& importInfos) { importInfos.createTva = 1; });

        ORVCompteBanqueInfos banque;
        compte.GetBanqueInfos(&banque);
        SetPascal(banque.banque, "Banque du Centre");
        SetPascal(banque.ville, "Clermont-Ferrand");
        SetPascal(banque.contacts[0].Name, "M. Conseiller");
        compte.SetBanqueInfos(banque);
        ORVUserAddress address;
        compte.GetUserAddress(&address);
        SetPascal(address.lastName, "Durand");
        SetPascal(address.town, "Riom");
        compte.SetUserAddress(address);
        ORVCompteDefaultValues defaults;
        compte.GetDefaultValues(&defaults);
        defaults.mode = 101;
        defaults.status = kOpPrevue;
        defaults.tvaDep = 201;
        compte.SetDefaultValues(defaults);
        RemiseInfos remise;
        compte.GetRemiseInfos(&remise);
        SetPascal(remise.no, "R" + std::to_string(n));
        remise.edit = 1;
        compte.SetRemiseInfos(remise);
        compte.SetHasNoPiece(n == 0);
        compte.SetReportValues(MontantSet(10.0 * n, 250.0 + n, 1000.5));
    }

    // Scheduled operations: one split by predefined lines, one made ahead
    // and waiting for confirmation, and (from the first account) a
    // scheduled transfer mirrored in the target account; then the events
    // due today applied. A predefined operation with its split lines.
    void MakeSchedules(ORV3Compte& compte, short targetId)
    {
        OperationAuto rent(601);
        rent.next = Day(2024, 4, 5);
        SetPascal(rent.libelle, "Loyer ^Compte");
        SetPascal(rent.montant, "650");
        rent.categorie = categories[0];
        rent.mode = 103;
        compte.GetOpAutomatiques().AddResource(601, PStr("Loyer"), &rent, sizeof rent, nullptr);
        CPArray_T<short> parts;
        parts.AddItem(501);
        compte.OpeningEvents().SetOpAutoSousOpsArray(601, PStr("Loyer"), parts);

        OperationAuto salary(602);
        salary.next = Day(2024, 6, 28);
        salary.debCred = kMontantCredit;
        SetPascal(salary.libelle, "Salaire");
        SetPascal(salary.montant, "2100+150");
        salary.createBefore = 1;
        salary.before = 3;
        salary.beforeUnit = kUnitWeek;
        salary.categorie = categories.back();
        compte.GetOpAutomatiques().AddResource(602, PStr("Salaire"), &salary, sizeof salary, nullptr);

        if (targetId != 0) {
            OperationAuto saving(603);
            saving.next = Day(2024, 5, 10);
            saving.hasNbrLimit = 1;
            saving.numberLimit = 12;
            SetPascal(saving.libelle, "\x90pargne mensuelle");
            SetPascal(saving.montant, "75");
            saving.virement = targetId;
            OperationAuto after = saving;
            EXPECT_TRUE(compte.HandleOperationAutomatiqueVirement(saving.libelle, nullptr, &after, false, true));
            compte.GetOpAutomatiques().AddResource(603, PStr("\x90pargne"), &after, sizeof after, nullptr);
        }

        CPArray_T<ORVOpenEvent> events;
        compte.DueEvents().BuildOpenEventsArray(Day(2024, 6, 15), events);
        EXPECT_GT(events.GetNumItems(), 0u);
        compte.DueEvents().ApplyOpenEventsArray(events);

        OpPredefinie model(701);
        SetPascal(model.libelle, "Courses");
        model.askForMontant = 0;
        SetPascal(model.montant, "80");
        model.categorie = categories[1];
        compte.GetOpPredefinies().AddResource(701, PStr("Courses"), &model, sizeof model, nullptr);
        CPArray_T<short> modelParts;
        modelParts.AddItem(502);
        modelParts.AddItem(501);
        compte.OpeningEvents().SetOpPredSousOpsArray(701, PStr("Courses"), modelParts);
    }

    // A transfer from `source` to the target `targetId`, kept in step in
    // the target account as the register does.
    void MakeTransfer(ORV3Compte& source, short targetId, double amount, CPDate date)
    {
        Operation op;
        op.header.dataID = 0;
        op.date = date;
        op.mois = static_cast<CPMonth>(CPGetMonth(date));
        op.montant = amount;
        op.mode = 103;
        op.virementId = targetId;
        SetPascal(op.libelle, "Virement \x8E" "pargne");
        unsigned int position = 0;
        source.AddOperation(op, &position, false);
        Operation stored;
        ASSERT_TRUE(source.GetOperation(position, &stored));
        ASSERT_TRUE(source.HandleOperationVirement(position, &stored, true, false, false, true));
        source.ModifyOperation(position, stored);
    }

    // The free notes, the notes of an operation and of a split line, and an
    // enclosure.
    void MakeNotes(ORV3Compte& compte)
    {
        CPText text;
        MakeText(text, "Relev\x8Es \x88 classer.\rAppeler la banque.", "styles");
        compte.SetNote(1000, PStr("\x80 faire"), text);
        MakeText(text, "Code guichet chang\x8E en mars.");
        compte.SetNote(1001, PStr("Banque"), text);

        ORVSmallNoteInfos infos;
        infos.color = 3;
        MakeText(text, "Rembours\x8E par l'assurance");
        EXPECT_TRUE(compte.SetNote(kORVNoteOperation, positions[2], 0, text, infos));
        if (!firstLines.empty()) {
            MakeText(text, "Part du voisin", "runs");
            EXPECT_TRUE(compte.SetNote(kORVNoteSousOperation, firstLines[0].first, firstLines[0].second, text, infos));
        }

        const std::filesystem::path receipt = folder / "Facture garage.pdf";
        std::ofstream(receipt, std::ios::binary) << "%PDF-1.4 re\xE7u";
        CPFileSpec file(receipt);
        compte.SetEnclosure(positions[3], file);
    }

    // The group and its three accounts made, filled, saved and closed.
    void MakeAndSave()
    {
        MakeGroup();
        ORV3Compte& courant = MakeCompte("Courant");
        ORV3Compte& epargne = MakeCompte("Epargne");
        ORV3Compte& carte = MakeCompte("Carte");

        CPFileSpec epargneFile(folder / "Epargne.cpt");
        short target = 0;
        CompteTarget record;
        ASSERT_TRUE(courant.AddCompteTarget(epargneFile, PStr("\x90pargne"), &target, &record));

        const int counts[] = {60, 25, 40};
        ORV3Compte* all[] = {&courant, &epargne, &carte};
        for (int n = 0; n < 3; ++n) {
            ORV3Compte& compte = *all[n];
            categories.clear();
            tiers.clear();
            positions.clear();
            firstLines.clear();
            MakeLists(compte);
            MakeOperations(compte, 17u + std::uint32_t(n), counts[n]);
            if (n == 0) {
                MakeTransfer(courant, target, -300.0, Day(2024, 3, 2));
                MakeTransfer(courant, target, -125.5, Day(2024, 5, 3));
            }
            Rework(compte);
            MakeSettings(compte, n);
            MakeSchedules(compte, n == 0 ? target : 0);
            MakeNotes(compte);
        }
        epargne.SetCompteDevise(group->DeviseNameToCode(PStr("USD")));
        carte.SetType(3);
        carte.SetLockDate(Day(2024, 2, 29));

        ASSERT_NO_FATAL_FAILURE(CloseAll());
        container.reset();
    }

    // The group and its accounts opened again, as the user opens them.
    void Reopen()
    {
        container = std::make_unique<SavingContainer>(CPFileSpec(folder / "app" / "orvalis"));
        gContainer = container.get();
        CPFileSpec groupFile(folder / "Groupe.grp");
        group = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, groupFile,
                                                      ORVUserPreferences::ProgramContext());
        group->IUserPreferences(false, false, false, false, true);
        for (const char* name : {"Courant", "Epargne", "Carte"}) {
            CPFileSpec file(folder / (std::string(name) + ".cpt"));
            comptes.push_back(container->MakeCompte(file, 0, false));
            comptes.back()->ICompte(false, false, true, false);
        }
    }
    void CloseAll()
    {
        for (auto& compte : comptes)
            ASSERT_TRUE(compte->CloseFile());
        comptes.clear();
        ASSERT_TRUE(group->CloseFile());
        group.reset();
    }

    // Every file in the folder (its sub-folders too), by its path inside
    // it, with the folder's path written as the fixed text.
    std::map<std::string, std::vector<std::uint8_t>> SavedFiles() const
    {
        const std::string folderText = folder.string();
        const std::string fixed = FixedFolderText();
        auto files = FilesIn(folder);
        for (auto& [name, bytes] : files)
            for (auto at = bytes.begin();
                 (at = std::search(at, bytes.end(), folderText.begin(), folderText.end())) != bytes.end();)
                at = std::copy(fixed.begin(), fixed.end(), at);
        return files;
    }

    std::filesystem::path folder;
    MemoryGlobalPreferences globals;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<SavingContainer> container;
    std::unique_ptr<ORV3UserPreferences> group;
    std::vector<std::unique_ptr<ORV3Compte>> comptes;
    std::vector<short> groupCategories, groupTiers;
    // Of the account being filled.
    std::vector<short> categories, tiers;
    std::vector<unsigned int> positions;
    std::vector<std::pair<unsigned int, unsigned int>> firstLines;

private:
    std::function<std::uint32_t()> mPreviousKeys;
    std::function<std::uint32_t()> mPreviousMarks;
    std::uint32_t mKeys = 0;
};

TEST_F(SavedBytes, AGroupAndItsAccountsSaveTheBytesTheyAlwaysSaved)
{
    ASSERT_NO_FATAL_FAILURE(MakeAndSave());

    const auto files = SavedFiles();
    ASSERT_GE(files.size(), 8u) << "the group and the accounts, each with its resource fork";
    const std::filesystem::path reference = ReferenceFolder();
    if (std::getenv("ORV_SAVED_BYTES_WRITE")) {
        std::filesystem::remove_all(reference);
        for (const auto& [name, bytes] : files) {
            const std::filesystem::path path = reference / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good()) << "could not write " << path;
        }
        GTEST_SKIP() << "the reference files were written anew in " << reference;
    }

    ASSERT_TRUE(std::filesystem::is_directory(reference))
        << reference << " is missing; see the top of this file for how it is made";
    const auto expected = FilesIn(reference);
    for (const auto& [name, bytes] : expected) {
        const auto found = files.find(name);
        if (found == files.end())
            ADD_FAILURE() << name << " was not written";
        else
            EXPECT_EQ("", FirstDifference(bytes, found->second)) << name << " holds other bytes than before";
    }
    for (const auto& [name, bytes] : files)
        EXPECT_TRUE(expected.count(name)) << name << " was written, and never was before";
}

// Closed again with no change, the group and its accounts rewrite no
// resource fork and sync nothing: each account writes only its end block's
// dates, in place. An order moved in one account is written into that
// account's fork alone, and reads back.
TEST_F(SavedBytes, AClosingWithoutChangeRewritesNoForkAndAMovedOrderIsWrittenAlone)
{
    ASSERT_NO_FATAL_FAILURE(MakeAndSave());
    // The first opening takes the accounts' lists into the group's.
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(CloseAll());
    const auto saved = SavedFiles();

    ASSERT_NO_FATAL_FAILURE(Reopen());
    {
        FileFaultsScope counting;
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        EXPECT_EQ(0, counting.Renames());
        EXPECT_EQ(0, counting.Syncs());
        EXPECT_EQ(3, counting.Writes()) << "the accounts' end blocks";
    }
    EXPECT_EQ(saved, SavedFiles());

    ASSERT_NO_FATAL_FAILURE(Reopen());
    CPResourceSet& modes = comptes[0]->GetModes();
    const std::vector<short> moved = {modes.GetNthResource(2, true), modes.GetNthResource(3, true),
                                      modes.GetNthResource(1, true)};
    modes.MoveResourceTo(1, 3);
    {
        FileFaultsScope counting;
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        EXPECT_EQ(1, counting.Renames());
    }
    auto files = SavedFiles();
    EXPECT_NE(saved.at("Courant.cpt.rsrc"), files.at("Courant.cpt.rsrc"));
    files["Courant.cpt.rsrc"] = saved.at("Courant.cpt.rsrc");
    EXPECT_EQ(saved, files);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    CPResourceSet& reopened = comptes[0]->GetModes();
    EXPECT_EQ(moved, (std::vector<short>{reopened.GetNthResource(1, true), reopened.GetNthResource(2, true),
                                         reopened.GetNthResource(3, true)}));
}

}  // namespace savedbytes
