// The business dashboard's invoice counts of the group: invoices, unpaid
// and overdue invoices in the invoice's month, quotes and converted quotes
// in the quote's month, kept current by the invoice messages.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_tdb_totaux_testing {

CPDate gToday = 0;
CPDate Today()
{
    return gToday;
}

// The five counts and five amounts of an item, to compare at once.
struct Counts {
    std::int64_t factures, devis, convertis, impayes, retards;
    double facturesAmount, devisAmount, convertisAmount, impayesAmount, retardsAmount;
    bool operator==(const Counts&) const = default;
};
Counts CountsOf(const TdBTotalItem& item)
{
    return {item.factures,       item.devis,       item.devisConvertis,       item.impayes,       item.retards,
            item.facturesAmount, item.devisAmount, item.devisConvertisAmount, item.impayesAmount, item.retardsAmount};
}
void PrintTo(const Counts& c, std::ostream* os)
{
    *os << c.factures << "/" << c.facturesAmount << " devis " << c.devis << "/" << c.devisAmount << " convertis "
        << c.convertis << "/" << c.convertisAmount << " impayes " << c.impayes << "/" << c.impayesAmount
        << " retards " << c.retards << "/" << c.retardsAmount;
}

struct TdBCounter : CPListener {
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVTotauxMessage && code == kTotauxTdBChanged)
            ++changes;
    }
    int changes = 0;
};

class UserTdBTotaux : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        gToday = CPGetDate(1, 6, 2026);
        Engine().SetDateSource(&Today);
        Engine().AddListener(&counter, true);
    }
    void TearDown() override
    {
        world.reset();
        TemporaryFolderTest::TearDown();
    }
    ORVUserTotauxEngine& Engine() { return world->Engine(); }
    Counts Month(unsigned short month, unsigned short year)
    {
        TdBTotalItem item;
        Engine().GetTdBTotaux(month, year, &item);
        EXPECT_EQ(item.month, month);
        EXPECT_EQ(item.year, year);
        return CountsOf(item);
    }
    void Send(unsigned int code, Facture* facture, Facture* newFacture = nullptr)
    {
        ORVUserFactureChange change{1, facture, newFacture};
        world->group->BroadcastMessage(kORVUserMessage, code, &change);
    }
    static Facture Document(EtatFacture etat, CPDate date, double total, double solde, CPDate echeance)
    {
        Facture facture;
        facture.header.etat = etat;
        facture.header.date = date;
        facture.header.total_ht = total;
        facture.header.solde = solde;
        facture.header.soldee = solde == 0;
        facture.header.echeance = echeance;
        return facture;
    }

    std::unique_ptr<EngineGroup> world;
    TdBCounter counter;
    const Counts none{};
};

TEST_F(UserTdBTotaux, AQuoteMadeAnInvoiceMovesBetweenItsMonths)
{
    Engine().LoadTdB();
    // A quote of February.
    Facture devis = Document(kEtatDevis, 0, 100, 100, CPGetDate(30, 6, 2026));
    std::memcpy(devis.header.no_devis, "\x04" "D-01", 5);
    devis.header.date_devis = CPGetDate(10, 2, 2026);
    Send(kORVUserFactureAdded, &devis);
    EXPECT_EQ(Month(2, 2026), (Counts{0, 1, 0, 0, 0, 0, 100, 0, 0, 0}));
    EXPECT_EQ(counter.changes, 1);

    // Made an invoice in April, unpaid, not due yet.
    Facture facture = devis;
    facture.header.etat = kEtatFacture;
    facture.header.date = CPGetDate(3, 4, 2026);
    Send(kORVUserFactureModified, &devis, &facture);
    EXPECT_EQ(Month(2, 2026), (Counts{0, 1, 1, 0, 0, 0, 100, 100, 0, 0}));
    EXPECT_EQ(Month(4, 2026), (Counts{1, 0, 0, 1, 0, 100, 0, 0, 100, 0}));

    // The same content again changes no figure.
    Facture same = facture;
    Send(kORVUserFactureModified, &facture, &same);
    EXPECT_EQ(Month(2, 2026), (Counts{0, 1, 1, 0, 0, 0, 100, 100, 0, 0}));
    EXPECT_EQ(Month(4, 2026), (Counts{1, 0, 0, 1, 0, 100, 0, 0, 100, 0}));

    Send(kORVUserFactureDeleted, &same);
    EXPECT_EQ(Month(2, 2026), none);
    EXPECT_EQ(Month(4, 2026), none);
}

TEST_F(UserTdBTotaux, OverdueFiguresAreJudgedAtTheLoadDate)
{
    // Due on 15 June: not overdue on 1 June, when the dashboard loads.
    world->group->invoices[1] = Document(kEtatFacture, CPGetDate(20, 5, 2026), 80, 50, CPGetDate(15, 6, 2026));
    world->group->invoices[2] = Document(kEtatFacture, CPGetDate(21, 5, 2026), 70, 30, CPGetDate(31, 5, 2026));
    world->group->invoices[3] = Document(kEtatFacture, CPGetDate(22, 5, 2026), 10, 0, CPGetDate(1, 1, 2026));
    const Counts loaded{3, 0, 0, 2, 1, 160, 0, 0, 80, 30};
    EXPECT_EQ(Month(5, 2026), loaded) << "a first read loads the dashboard";
    EXPECT_EQ(counter.changes, 0) << "a load is silent item by item";

    // Deleted after its due date passed: the figures return to those
    // before it, the overdue ones included.
    gToday = CPGetDate(1, 7, 2026);
    Facture first = world->group->invoices[1];
    Send(kORVUserFactureDeleted, &first);
    EXPECT_EQ(Month(5, 2026), (Counts{2, 0, 0, 1, 1, 80, 0, 0, 30, 30}));

    // A new load takes the new date.
    Send(kORVUserFactureAdded, &first);
    Engine().LoadTdB();
    EXPECT_EQ(Month(5, 2026), (Counts{3, 0, 0, 2, 2, 160, 0, 0, 80, 80}));
}

TEST_F(UserTdBTotaux, RangesAndTheOtherFamilyStayApart)
{
    world->group->invoices[1] = Document(kEtatFacture, CPGetDate(20, 5, 2026), 80, 0, 0);
    LigneFacture line;
    line.article = 0;
    line.quantity = 2;
    line.pu = 40;
    world->group->invoices[1].lignes.AddItem(line);
    world->group->invoices[1].header.mois = 5;
    world->group->invoices[2] = Document(kEtatFacture, CPGetDate(2, 1, 2027), 20, 0, 0);

    Engine().LoadVentes();
    double amount = 0, quantity = 0;
    Engine().GetVentesParArticlesTotaux(0, 5, 2026, &amount, &quantity);
    ASSERT_EQ(amount, 80.0);
    Engine().LoadTdB();
    Engine().GetVentesParArticlesTotaux(0, 5, 2026, &amount, &quantity);
    EXPECT_EQ(amount, 80.0) << "opening the dashboard leaves the sales";
    Engine().LoadVentes();
    EXPECT_EQ(Month(5, 2026).factures, 1) << "opening the sales leaves the dashboard";

    CPArray_T<TdBTotalItem> out;
    TdBTotalItem total(9, 9);
    Engine().TdBTotauxToArray(1, 2026, 1, 2027, out, &total);
    ASSERT_EQ(out.GetNumItems(), 13u);
    EXPECT_EQ(total.month, 0);
    EXPECT_EQ(total.year, 0);
    EXPECT_EQ(CountsOf(total), (Counts{2, 0, 0, 0, 0, 100, 0, 0, 0, 0}));
    TdBTotalItem may;
    out.GetArrayItem(5, &may);
    EXPECT_EQ(may.month, 5);
    EXPECT_EQ(may.factures, 1);

    // Thirteen months where nothing happened: thirteen empty items.
    Engine().TdBTotauxToArray(1, 2030, 1, 2031, out, &total);
    ASSERT_EQ(out.GetNumItems(), 13u);
    EXPECT_EQ(CountsOf(total), none);
}

}  // namespace user_tdb_totaux_testing

namespace user_tdb_totaux_testing {

TEST_F(UserTdBTotaux, OperationsCountUnderTheKindsOfTheGroupsRecords)
{
    constexpr short kEpargne = 4;
    constexpr short kPaul = 6;
    GroupMemberCompte& compte = world->AddMember("Courant");
    FakeCompte::AddNamed(compte.GetCategories(), kEpargne, "Epargne");
    FakeCompte::AddNamed(compte.GetTiers(), kPaul, "Paul");
    // The group holds them under other IDs, as savings and an employee.
    Categorie savings;
    savings.type = kCategorieEpargne;
    world->group->GetCategories().AddResource(2, PStr("Epargne"), &savings, sizeof savings, nullptr);
    UserTiers employee;
    employee.type = kTiersEmploye;
    world->group->GetTiers().AddResource(9, PStr("Paul"), &employee, sizeof employee, nullptr);

    Engine().LoadTdB();
    Engine().SetCompteDevise(0);
    const CPDate march = CPGetDate(15, 3, 2026);
    Operation op = MakeOperation(-100, kEpargne, 3, march);
    op.tiers = kPaul;
    Engine().AddOperation(compte, op, false, false, false, false, false, false, false, true, false, false);
    TdBTotalItem item;
    Engine().GetTdBTotaux(3, 2026, &item);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(double(item.sums[k]), (k == 2 || k == 3 || k == 8) ? -100.0 : 0.0) << "sum " << k;
    EXPECT_EQ(counter.changes, 1);

    // An amount of 0 makes no item.
    Operation zero = MakeOperation(0, kEpargne, 5, CPGetDate(15, 5, 2026));
    Engine().AddOperation(compte, zero, false, false, false, false, false, false, false, true, false, false);
    EXPECT_EQ(Engine().GetTdB().GetNumItems(), 1u);

    // The group's records given other kinds: the next operations count
    // under them.
    Categorie receipts;
    receipts.type = kCategorieRecette;
    world->group->GetCategories().SetResource(2, &receipts, sizeof receipts);
    UserTiers supplier;
    supplier.type = kTiersFournisseur;
    world->group->GetTiers().SetResource(9, &supplier, sizeof supplier);
    Engine().AddOperation(compte, op, false, false, false, false, false, false, false, true, false, false);
    Engine().GetTdBTotaux(3, 2026, &item);
    EXPECT_EQ(double(item.sums[1]), -100.0);
    EXPECT_EQ(double(item.sums[2]), -100.0);
    EXPECT_EQ(double(item.sums[5]), -100.0);
    EXPECT_EQ(double(item.sums[8]), -200.0);
}

// What the dashboard is refilled on: a business account that closes takes
// its operations out, the invoices being counted again from the store; and
// the business flag of an open account, set or cleared, brings its
// operations in or takes them out at once.
TEST_F(UserTdBTotaux, AClosingOrFlaggedBusinessAccountRefillsTheDashboard)
{
    constexpr short kVentes = 3;
    constexpr short kDurand = 4;
    constexpr ModuleGlobal kBusinessFlag = 12;
    world->group->invoices[1] = Document(kEtatFacture, CPGetDate(10, 3, 2026), 100, 100, CPGetDate(1, 4, 2026));
    UserTiers client;
    world->group->GetTiers().AddResource(1, PStr("Durand"), &client, sizeof client, nullptr);
    GroupMemberCompte& pro = world->AddMember("Pro");
    FakeCompte::AddNamed(pro.GetCategories(), kVentes, "Ventes");
    FakeCompte::AddNamed(pro.GetTiers(), kDurand, "Durand");
    GroupMemberCompte& perso = world->AddMember("Perso");
    FakeCompte::AddNamed(perso.GetCategories(), kVentes, "Ventes");
    FakeCompte::AddNamed(perso.GetTiers(), kDurand, "Durand");
    world->Open("Pro");
    world->Open("Perso");
    // Members are business accounts unless told otherwise.
    world->Check("Perso", kBusinessFlag, false);
    Engine().LoadTdB();
    Engine().LoadTiers();
    const CPDate march = CPGetDate(15, 3, 2026);
    Operation sale = MakeOperation(250, kVentes, 3, march);
    sale.tiers = kDurand;
    pro.AddAndSend(sale);
    sale.montant = 40;
    perso.AddAndSend(sale);
    const auto anyCategory = [&] {
        TdBTotalItem item;
        Engine().GetTdBTotaux(3, 2026, &item);
        EXPECT_EQ(double(item.sums[8]), double(item.sums[3])) << "the third parties' sum";
        EXPECT_EQ(double(Engine().GetTiersTotal()), double(item.sums[3])) << "the totals by third party";
        return double(item.sums[3]);
    };
    EXPECT_EQ(anyCategory(), 250.0) << "only the business account counts";
    EXPECT_EQ(Month(3, 2026).factures, 1);

    // The personal account becomes a business account, then stops being
    // one: its operation comes in, then goes, and changes after that leave
    // the dashboard alone.
    world->Check("Perso", kBusinessFlag, true);
    EXPECT_EQ(anyCategory(), 290.0);
    world->Check("Perso", kBusinessFlag, false);
    EXPECT_EQ(anyCategory(), 250.0);
    perso.RemoveAndSend(0);
    EXPECT_EQ(anyCategory(), 250.0);
    EXPECT_EQ(Month(3, 2026).factures, 1) << "the invoices are counted again, once";

    // The store changed behind the engine: the refill of a closing account
    // reads it again, without the account.
    world->group->invoices[2] = Document(kEtatFacture, CPGetDate(20, 3, 2026), 50, 0, 0);
    EXPECT_EQ(Month(3, 2026).factures, 1);
    world->Close(pro);
    EXPECT_EQ(anyCategory(), 0.0);
    EXPECT_EQ(Month(3, 2026), (Counts{2, 0, 0, 1, 1, 150, 0, 0, 100, 100}));
}

}  // namespace user_tdb_totaux_testing
