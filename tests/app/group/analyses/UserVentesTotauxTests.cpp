// The group's sales totals: the lines of its invoices by article and by
// customer, month by month, loaded from the invoice store and kept current
// by the invoice messages; read by month and by range.

#include <gtest/gtest.h>

#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_ventes_totaux_testing {

// Article and customer ids are separate spaces: kVis and kDupont are both 1, so an id means
// something only together with the family it is read from.
constexpr short kVis = 1;
constexpr short kPlanche = 2;
constexpr short kDupont = 1;

struct Line {
    short article;
    double quantity;
    double pu;
    // A percentage taken off the line: 2 at 100 with remise 25 counts as 150, and 100 brings the
    // amount to 0 while the quantity still counts.
    double remise = 0;
};

// The same date goes into all three header dates, so a test does not depend on which one the
// engine reads. The budget month is passed apart from the date because the two may differ, as with
// a December date in budget month 1.
Facture MakeFacture(EtatFacture etat, short client, CPDate date, unsigned short mois, const std::vector<Line>& lines)
{
    Facture facture;
    facture.header.etat = etat;
    facture.header.client = client;
    facture.header.date = date;
    facture.header.date_devis = date;
    facture.header.date_bl = date;
    facture.header.mois = mois;
    for (const Line& l : lines) {
        LigneFacture line;
        line.article = l.article;
        line.quantity = l.quantity;
        line.pu = l.pu;
        line.remise = l.remise;
        facture.lignes.AddItem(line);
    }
    return facture;
}

// Counts the engine's sales messages.
struct VentesCounter : CPListener {
    // The cast of data holds only for this message and code pair, so both are checked first. The
    // change is copied, since the sender's record need not outlive the broadcast.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVTotauxMessage && code == kTotauxVentesChanged)
            changes.push_back(*static_cast<VentesItemChange*>(data));
    }
    std::vector<VentesItemChange> changes;
};

class UserVentesTotaux : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // Built on the folder that the base fixture prepares, so it comes after the base SetUp.
        world = std::make_unique<EngineGroup>(root);
        Article article;
        world->group->GetArticles().AddResource(kVis, PStr("Vis"), &article, sizeof article, nullptr);
        world->group->GetArticles().AddResource(kPlanche, PStr("Planche"), &article, sizeof article, nullptr);
        UserTiers client;
        client.type = kTiersClient;
        world->group->GetTiers().AddResource(kDupont, PStr("Dupont"), &client, sizeof client, nullptr);
        world->Engine().AddListener(&counter, true);
    }
    void TearDown() override
    {
        // The group goes first, while its folder and the listening counter still exist. Left to
        // the destructors, counter would die before world, because it is declared after it.
        world.reset();
        TemporaryFolderTest::TearDown();
    }
    ORVUserTotauxEngine& Engine() { return world->Engine(); }
    // The article's (amount, quantity) of a month.
    std::pair<double, double> ByArticle(short id, unsigned short month, unsigned short year)
    {
        // Starting from -1 makes an expected 0 meaningful: the engine must have written it, as an
        // untouched output would still read -1.
        double amount = -1, quantity = -1;
        Engine().GetVentesParArticlesTotaux(id, month, year, &amount, &quantity);
        return {amount, quantity};
    }
    std::pair<double, double> ByClient(short id, unsigned short month, unsigned short year)
    {
        double amount = -1, quantity = -1;
        Engine().GetVentesParClientsTotaux(id, month, year, &amount, &quantity);
        return {amount, quantity};
    }
    // Broadcasts an invoice change without writing to the store, so totals that move afterwards
    // come from the invoices in the message. For a modification, facture is the old state and
    // newFacture the new one; additions and deletions pass only the first. The record lives on the
    // stack, valid just for the broadcast.
    void Send(unsigned int code, Facture* facture, Facture* newFacture = nullptr)
    {
        ORVUserFactureChange change{1, facture, newFacture};
        world->group->BroadcastMessage(kORVUserMessage, code, &change);
    }

    std::unique_ptr<EngineGroup> world;
    VentesCounter counter;
    const CPDate mars = CPGetDate(15, 3, 2026);
};

TEST_F(UserVentesTotaux, InvoicesInTheStoreLoadByArticleAndCustomerInvoicesOnly)
{
    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 10, 2.5}, {kPlanche, 2, 100, 25}});
    world->group->invoices[2] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 4, 2.5}});
    // The quantity of 1000 on the quote and on the delivery note would stand out in the totals if
    // either were counted.
    world->group->invoices[3] = MakeFacture(kEtatDevis, kDupont, mars, 3, {{kVis, 1000, 1}});
    world->group->invoices[4] = MakeFacture(kEtatBonLivraison, kDupont, mars, 3, {{kVis, 1000, 1}});
    // Budget month 1 of a date in December belongs to the next year.
    world->group->invoices[5] = MakeFacture(kEtatFacture, 0, CPGetDate(20, 12, 2026), 1, {{0, 3, 7}});

    // Has to come before the first ByArticle, because that read loads the family.
    EXPECT_FALSE(Engine().IsVentesLoaded());
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(35.0, 14.0)) << "a read loads the family first";
    EXPECT_TRUE(Engine().IsVentesLoaded());
    EXPECT_EQ(ByArticle(kPlanche, 3, 2026), std::make_pair(150.0, 2.0));
    // Both invoices add up under the customer: 25 + 150 + 10 = 185, and 10 + 2 + 4 = 16 pieces.
    EXPECT_EQ(ByClient(kDupont, 3, 2026), std::make_pair(185.0, 16.0));
    // Id 0, a line without article or an invoice without customer, is totalled like another id: 3
    // x 7 = 21.
    EXPECT_EQ(ByArticle(0, 1, 2027), std::make_pair(21.0, 3.0));
    EXPECT_EQ(ByClient(0, 1, 2027), std::make_pair(21.0, 3.0));
    EXPECT_EQ(ByArticle(kVis, 4, 2026), std::make_pair(0.0, 0.0));
    // One item per id and month: kVis and kPlanche in 3/2026 and id 0 in 1/2027. The read of the
    // empty April just above has added none.
    EXPECT_EQ(Engine().GetVentesParArticles().GetNumItems(), 3u);
    EXPECT_EQ(Engine().GetVentesParClients().GetNumItems(), 2u);
    EXPECT_TRUE(counter.changes.empty()) << "a load is silent item by item";
}

TEST_F(UserVentesTotaux, LinesOfZeroNegativeOrFullyDiscountedQuantities)
{
    // Loaded up front, since invoice messages are ignored until the family is on.
    Engine().LoadVentes();
    Facture facture = MakeFacture(kEtatFacture, kDupont, mars, 3,
                                  {{kVis, 0, 0}, {kVis, 0, 5}, {kPlanche, 3, 10, 100}, {kPlanche, -1, 4}});
    Send(kORVUserFactureAdded, &facture);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(0.0, 0.0));
    // The fully discounted line gives amount 0 and quantity 3, the return gives -4 and -1, hence
    // -4 and 2.
    EXPECT_EQ(ByArticle(kPlanche, 3, 2026), std::make_pair(-4.0, 2.0));
    EXPECT_EQ(Engine().GetVentesParArticles().GetNumItems(), 1u) << "no item for the empty lines";
    // An assertion that stops the test, because the next lines index into changes.
    ASSERT_EQ(counter.changes.size(), 4u) << "two lines, by article and by customer";
    // The article change is sent before the customer one: the id is 2, where kDupont would give 1.
    EXPECT_EQ(counter.changes[0].id, kPlanche);
    EXPECT_EQ(counter.changes[0].month, 3);
    EXPECT_EQ(counter.changes[0].year, 2026);
}

TEST_F(UserVentesTotaux, ChangesOfAnInvoiceMoveOnlyWhatTheyTouch)
{
    Engine().LoadVentes();
    Facture devis = MakeFacture(kEtatDevis, kDupont, mars, 3, {{kVis, 10, 2}});
    Send(kORVUserFactureAdded, &devis);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(0.0, 0.0)) << "a quote has no sales";

    Facture facture = devis;
    facture.header.etat = kEtatFacture;
    // The old state is taken out and the new one put in. The quote weighs nothing, so the whole 20
    // and 10 arrive here.
    Send(kORVUserFactureModified, &devis, &facture);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(20.0, 10.0));

    Facture same = facture;
    // Identical states cancel out: the totals stay at 20 and 10 rather than doubling.
    Send(kORVUserFactureModified, &facture, &same);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(20.0, 10.0));
    EXPECT_EQ(ByClient(kDupont, 3, 2026), std::make_pair(20.0, 10.0));

    Facture other = facture;
    other.lignes.Clear();
    LigneFacture line;
    line.article = kPlanche;
    line.quantity = 1;
    line.pu = 8;
    other.lignes.AddItem(line);
    // The old line leaves kVis (-20, -10) and the new one enters kPlanche (+8, +1), within a
    // single message.
    Send(kORVUserFactureModified, &facture, &other);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(0.0, 0.0));
    EXPECT_EQ(ByArticle(kPlanche, 3, 2026), std::make_pair(8.0, 1.0));

    // A deletion takes out the invoice it is handed, so this must be the last state the engine
    // counted.
    Send(kORVUserFactureDeleted, &other);
    EXPECT_EQ(ByArticle(kPlanche, 3, 2026), std::make_pair(0.0, 0.0));
    EXPECT_EQ(ByClient(kDupont, 3, 2026), std::make_pair(0.0, 0.0));
}

TEST_F(UserVentesTotaux, InvoiceMessagesChangeNothingWhileTheFamilyIsOff)
{
    Facture facture = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 1, 2}});
    Send(kORVUserFactureAdded, &facture);
    // Asked directly, because reading through ByArticle would itself load the family.
    EXPECT_FALSE(Engine().IsVentesLoaded());
    EXPECT_EQ(Engine().GetVentesParArticles().GetNumItems(), 0u);
    EXPECT_TRUE(counter.changes.empty());
}

TEST_F(UserVentesTotaux, RangesHoldOneItemAMonth)
{
    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, CPGetDate(5, 11, 2025), 11, {{kVis, 1, 3}});
    world->group->invoices[2] = MakeFacture(kEtatFacture, kDupont, CPGetDate(5, 2, 2026), 2, {{kVis, 2, 3}});
    // Another article and another year beside the range.
    world->group->invoices[3] = MakeFacture(kEtatFacture, kDupont, CPGetDate(5, 1, 2026), 1, {{kPlanche, 1, 50}});
    world->group->invoices[4] = MakeFacture(kEtatFacture, kDupont, CPGetDate(5, 6, 2027), 6, {{kVis, 1, 50}});

    CPArray_T<VentesTotalItem> out;
    double amount = -1, quantity = -1;
    Engine().VentesParArticlesTotauxToArray(kVis, 10, 2025, 10, 2026, out, &amount, &quantity);
    // Both ends are included: October to December 2025 is 3 months, January to October 2026 is 10.
    ASSERT_EQ(out.GetNumItems(), 13u);
    EXPECT_EQ(amount, 9.0);
    EXPECT_EQ(quantity, 3.0);
    unsigned short month = 10, year = 2025;
    // Array items are numbered from 1. They come in calendar order, and month and year walk along
    // with them.
    for (unsigned int i = 1; i <= out.GetNumItems(); ++i) {
        VentesTotalItem item;
        out.GetArrayItem(i, &item);
        EXPECT_EQ(item.month, month);
        EXPECT_EQ(item.year, year);
        // Months without sales still carry the id that was asked for, with amount 0.
        EXPECT_EQ(item.id, kVis);
        const double expected = (month == 11 && year == 2025) ? 3.0 : (month == 2 && year == 2026) ? 6.0 : 0.0;
        EXPECT_EQ(item.amount, expected) << month << "/" << year;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }

    // No sales at all for that customer id: thirteen zero items.
    Engine().VentesParClientsTotauxToArray(7, 1, 2026, 1, 2027, out, &amount, &quantity);
    // The array already held 13 items from the earlier call; a count of 13 again shows that its
    // content is replaced, not appended to.
    ASSERT_EQ(out.GetNumItems(), 13u);
    EXPECT_EQ(amount, 0.0);
    EXPECT_EQ(quantity, 0.0);
    // A first month after the last: nothing.
    Engine().VentesParArticlesTotauxToArray(kVis, 5, 2026, 4, 2026, out, &amount, &quantity);
    EXPECT_EQ(out.GetNumItems(), 0u);
}

TEST_F(UserVentesTotaux, RemovingAnArticleDropsItsSalesOnly)
{
    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 1, 3}, {kPlanche, 1, 5}});
    Engine().LoadVentes();
    // Removing the resource is enough to make the loaded engine drop the article's items; no
    // invoice message is sent.
    world->group->GetArticles().RemoveResource(kVis);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(0.0, 0.0));
    EXPECT_EQ(ByArticle(kPlanche, 3, 2026), std::make_pair(5.0, 1.0));
    EXPECT_EQ(ByClient(kDupont, 3, 2026), std::make_pair(8.0, 2.0)) << "the customer keeps the lines";

    // A customer that goes loses its sales, as do totals near zero.
    Facture avoir = MakeFacture(kEtatFacture, kDupont, mars, 4, {{kPlanche, 1, 0.00005}});
    Send(kORVUserFactureAdded, &avoir);
    // The tiny April total gets its own item when it arrives, beside the one for March. It goes
    // only with the customer's removal below, although its quantity is 1.
    ASSERT_EQ(Engine().GetVentesParArticles().GetNumItems(), 2u);
    world->group->GetTiers().RemoveResource(kDupont);
    EXPECT_EQ(Engine().GetVentesParClients().GetNumItems(), 0u);
    EXPECT_EQ(Engine().GetVentesParArticles().GetNumItems(), 1u) << "the near-zero month is dropped";
}

// The sales come from the invoices alone, yet a member account that
// closes, business account or not, and a new currency rate refill them from
// the store.
TEST_F(UserVentesTotaux, AClosingMemberOrANewRateRefillsTheSalesFromTheStore)
{
    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 10, 2}});
    GroupMemberCompte& compte = world->AddMember("Courant");
    world->Open("Courant");
    Engine().LoadVentes();
    ASSERT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(20.0, 10.0));

    // Changed in the store without a message: only a refill shows it.
    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 4, 2}});
    // Once loaded, a read answers from the totals in memory and does not go back to the store.
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(20.0, 10.0));
    world->Close(compte);
    // 4 x 2 = 8: the refill starts from nothing instead of adding to the earlier 20.
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(8.0, 4.0));
    EXPECT_EQ(ByClient(kDupont, 3, 2026), std::make_pair(8.0, 4.0));

    world->group->invoices[1] = MakeFacture(kEtatFacture, kDupont, mars, 3, {{kVis, 3, 2}});
    world->AddDevise(2, "USD", 2);
    Devise dollar;
    dollar.taux = 3;
    // The new rate triggers the refill but does not enter the amounts: 3 x 2 gives 6.
    world->group->GetDevises().SetResource(2, dollar);
    EXPECT_EQ(ByArticle(kVis, 3, 2026), std::make_pair(6.0, 3.0));
    EXPECT_EQ(Engine().GetVentesParArticles().GetNumItems(), 1u);
}

}  // namespace user_ventes_totaux_testing
