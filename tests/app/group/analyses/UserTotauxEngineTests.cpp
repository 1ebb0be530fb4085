// The group totals engine over the member accounts: families switched on
// by their loads, fed by the open members that take part in them, in the
// group's currency and by the group's names, and kept current by the
// accounts' and the group's messages.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// These are IDs in the members' own lists. Categories and third parties are numbered apart, so
// kLoyer and kClient can both be 1.
constexpr short kLoyer = 1;
constexpr short kCourses = 2;
constexpr short kClient = 1;

// Each test describes its members first, opens them through the world, switches families on with a
// Load call, then reads the engine's figures for March 2024.
class UserTotauxEngine : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The world is built on root, so the base class has to be set up before it.
        world = std::make_unique<EngineGroup>(root);
    }
    void TearDown() override
    {
        // The world goes before the base class is torn down, because it was built on that class's
        // folder.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    // A member whose lists hold "Loyer", "Courses" and the third party
    // "Martin".
    GroupMemberCompte& Member(const std::string& name)
    {
        // The account is added but not opened. Until a test calls world->Open with its name, its
        // operations count nowhere.
        GroupMemberCompte& compte = world->AddMember(name);
        FakeCompte::AddNamed(compte.GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(compte.GetCategories(), kCourses, "Courses");
        FakeCompte::AddNamed(compte.GetTiers(), kClient, "Martin");
        return compte;
    }
    ORVUserTotauxEngine& Engine() { return world->Engine(); }
    ORVUserPreferences& Group() { return *world->group; }
    // The group's ID of a category name.
    short GroupCategorie(const char* name) { return Group().GetCategories().GetResourceID(PStr(name)); }
    // The ID is the group's, not the account's, so callers go through GroupCategorie. The year is
    // fixed at 2024 to match the march date, and only the month can be changed.
    double Categorie(short groupID, unsigned short month = 3)
    {
        ExtMontantSet amounts;
        Engine().GetCategorieTotaux(groupID, month, 2024, &amounts);
        return double(amounts);
    }
    // Like Categorie, this takes the group's ID, here that of a third party.
    double Tiers(short groupID, unsigned short month = 3)
    {
        ExtMontantSet amounts;
        Engine().GetTiersTotaux(groupID, month, 2024, &amounts);
        return double(amounts);
    }

    const CPDate march = CPGetDate(15, 3, 2024);
    std::unique_ptr<EngineGroup> world;
    CPRecordingDialogs dialogs;
    // The scope holds a reference to dialogs, so it must be declared after it: members are built
    // in this order and destroyed in reverse. Both exist before SetUp runs, so progress shown
    // while the world is built is recorded too.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(UserTotauxEngine, LoadsWithNoOpenMemberSwitchFamiliesOnEmptyAndOpeningFillsThem)
{
    GroupMemberCompte& compte = Member("Courant");
    // Add puts the operation in the account without sending a message, unlike AddAndSend. Only a
    // walk of the account can bring it into the totals.
    compte.Add(MakeOperation(-50, kLoyer, 3, march));
    compte.Add(MakeOperation(-20, kCourses, 3, march));

    struct Load {
        const char* name;
        std::function<void(ORVUserTotauxEngine&)> load;
        TotauxModule module;
    };
    // Each family is paired with the module its load must switch on, even when there is no account
    // to read.
    const Load loads[] = {
        {"bilan", [](ORVUserTotauxEngine& e) { e.LoadBilan(); }, kTotauxCategories},
        {"budget", [](ORVUserTotauxEngine& e) { e.LoadBudget(); }, kTotauxPostes},
        {"filtres", [](ORVUserTotauxEngine& e) { e.LoadFiltres(); }, kTotauxFiltres},
        {"tresor", [](ORVUserTotauxEngine& e) { e.LoadTresor(); }, kTotauxTresor},
        {"tiers", [](ORVUserTotauxEngine& e) { e.LoadTiers(); }, kTotauxTiers},
        {"affaires", [](ORVUserTotauxEngine& e) { e.LoadAffaires(); }, kTotauxAffaires},
        {"titres", [](ORVUserTotauxEngine& e) { e.LoadTitres(CPPeriod(0, 0)); }, kTotauxTitres},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        load.load(Engine());
        EXPECT_TRUE(Engine().IsModuleLoaded(load.module));
    }
    // With no open member there is nothing to walk, so no progress may have been shown to the
    // user.
    for (const CPRecordingDialogs::Progress& progress : dialogs.progress)
        EXPECT_FALSE(progress.visible);
    EXPECT_TRUE(Engine().GetCategoriesTotaux().IsEmpty());

    // The counter is made after the loads, so it counts only what opening the account sends.
    TotoCounter toto(Engine());
    world->Open("Courant");
    // No load is called again here: opening the member is enough to fill the families that were
    // already on.
    EXPECT_EQ(Categorie(GroupCategorie("Loyer")), -50);
    EXPECT_EQ(Categorie(GroupCategorie("Courses")), -20);
    EXPECT_GE(toto.Count(kTotauxCategorieChanged), 2);  // per change, not silent

    // The engine now hears the account.
    compte.AddAndSend(MakeOperation(-5, kCourses, 3, march));
    // -20 from the walk and -5 from the message make -25. An account both walked and heard for the
    // same operation would give more.
    EXPECT_EQ(Categorie(GroupCategorie("Courses")), -25);
}

TEST_F(UserTotauxEngine, AnAccountInAnotherCurrencyBringsConvertedAmountsAndUnconvertedQuantities)
{
    world->AddDevise(2, "USD", 2);  // one dollar is two euros
    struct Case {
        const char* devise;  // the account's currency, "" for code 0
        double rate;
    };
    // Each pass uses a member with its own name and closes it at the end, so the amounts of one
    // currency don't add to the next. Code 0 and "EUR" must give the same figures, at a rate of 1.
    for (const Case& c : {Case{"USD", 2}, Case{"EUR", 1}, Case{"", 1}}) {
        SCOPED_TRACE(c.devise);
        const std::string name = std::string("Compte ") + c.devise;
        GroupMemberCompte& compte = Member(name);
        compte.devise = c.devise[0] ? world->Code(c.devise) : 0;
        // The first value is read back below as prevu and the third as pointe, each multiplied by
        // the rate.
        compte.reportValues = MontantSet(1, 2, 4.5);
        Titre titre;
        titre.initialQuantity = 10;
        titre.initialSolde = 100;
        titre.initialPAMP = 10;
        titre.coursAchat = 11;
        titre.coursVente = 12;
        compte.GetTitres().AddResource(1, PStr("Action"), &titre, sizeof titre, nullptr);
        Operation op = MakeOperation(-10.25, kLoyer, 3, march);
        op.montantTva = -1.5;
        compte.Add(op);
        Operation achat = MakeOperation(30, kCourses, 3, march, kOpPointee);  // a purchase
        // The purchase is a checked operation with a positive amount: it adds 30 to the security's
        // balance and 3 to the quantity held.
        achat.isATitre = true;
        achat.titre = 1;
        achat.quantity = 3;
        compte.Add(achat);

        world->Open(name);
        Engine().LoadBilan();
        Engine().LoadTresor();
        Engine().LoadTitres(CPPeriod(0, 0));

        // The balance sheet counts amounts net of VAT: -10.25 less -1.5 is -8.75, which gives
        // -17.5 at a rate of 2.
        EXPECT_DOUBLE_EQ(Categorie(GroupCategorie("Loyer")), (-10.25 + 1.5) * c.rate);
        MontantSet report;
        Engine().GetReportValues(&report);
        EXPECT_DOUBLE_EQ(report.prevu, 1 * c.rate);
        EXPECT_DOUBLE_EQ(report.pointe, 4.5 * c.rate);
        // ID 1 serves in each pass because the closing account takes its securities out of the
        // list before the next one opens.
        const TitreTotalItem* item = Engine().GetTitreTotalItem(1);
        ASSERT_NE(item, nullptr);
        EXPECT_DOUBLE_EQ(item->total.soldeInitial.pointe, 100 * c.rate);
        EXPECT_DOUBLE_EQ(item->total.quantite.pointe, 13);           // 10 held, 3 bought: never converted
        // The opening balance of 100 and the purchase of 30 are both money, so their sum is
        // converted: 260 at a rate of 2.
        EXPECT_DOUBLE_EQ(item->total.solde.pointe, (100 + 30) * c.rate);
        // Gain at the selling price, itself converted: 13 × 12 − 130.
        EXPECT_DOUBLE_EQ(item->total.plusValue.pointe, (13 * 12 - 130) * c.rate);
        double plusValue = 0, beginPAMP = 0, endPAMP = 0;
        float percent = 0;
        Engine().GetTitrePeriodFisc(CPPeriod(0, 0), 1, &plusValue, &percent, &beginPAMP, &endPAMP, true, true, true);
        // The opening average price is an amount per unit and follows the rate, 10 becoming 20 for
        // dollars.
        EXPECT_DOUBLE_EQ(beginPAMP, 10 * c.rate);
        // The security still reports the account's own currency code, although its totals are held
        // in the group's currency.
        EXPECT_EQ(Engine().GetTitreDeviseCode(1), compte.devise);
        // The account's records are left as they were.
        const double stored = compte.OperationAt(0).montant;
        // Conversion must work on copies. If a walk wrote converted amounts back into the account,
        // a second load would convert them twice.
        EXPECT_EQ(stored, -10.25);
        Titre kept;
        compte.GetTitres().GetResource(1, &kept, sizeof kept);
        const double price = kept.coursVente;
        EXPECT_EQ(price, 12);
        world->Close(compte);
    }
}

TEST_F(UserTotauxEngine, ARateChangeOrANewCurrencyNameRebuildsTheFamiliesAndABalanceChangeOnlyTheBalances)
{
    world->AddDevise(2, "USD", 2);
    GroupMemberCompte& compte = Member("Dollars");
    compte.devise = world->Code("USD");
    compte.reportValues = MontantSet(0, 0, 10);
    compte.Add(MakeOperation(-10, kLoyer, 3, march));
    world->Open("Dollars");
    Engine().LoadBilan();
    Engine().LoadTresor();
    const short loyer = GroupCategorie("Loyer");
    ASSERT_EQ(Categorie(loyer), -20);

    // Only the rate matters here. The resource keeps its ID and its name, so the account's code
    // still finds it.
    Devise devise;
    devise.taux = 3;
    Group().GetDevises().SetResource(2, devise);  // 'RSRC' 5
    // -10 at the new rate of 3. No load is called: the group's message about the changed currency
    // is enough to rebuild.
    EXPECT_EQ(Categorie(loyer), -30);
    MontantSet report;
    Engine().GetReportValues(&report);
    EXPECT_EQ(report.pointe, 30);

    // A new name: the account's code no longer names a currency of the
    // group, whose amounts then count as they are.
    TotoCounter toto(Engine());
    Group().GetDevises().SetResourceName(2, PStr("USX"));  // 'RSRC' 6
    // A rebuild sends one reset followed by one end of preload. More than one of either would mean
    // that a single rename rebuilt the families several times.
    EXPECT_EQ(toto.Count(kTotauxModulesReset), 1);
    EXPECT_EQ(toto.Count(kTotauxPreloadDone), 1);
    Group().GetDevises().SetResourceName(2, PStr("USD"));
    // The old name returns with the rate of 3 that was set above, so the amount is -30 again and
    // not the -20 of the start.
    ASSERT_EQ(Categorie(loyer), -30);

    // New opening balances: only they move.
    toto.Clear();
    compte.reportValues = MontantSet(0, 0, 5);
    ReportValuesChangeData change;
    compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteReportValuesChanged, &change);
    Engine().GetReportValues(&report);
    // The new balance of 5 at a rate of 3. The 10 counted before has to be replaced: adding to it
    // would give 45.
    EXPECT_EQ(report.pointe, 15);
    EXPECT_EQ(toto.Count(kTotauxModulesReset), 0);
    // One message for the balances and no reset: the categories keep their figures without the
    // operations being walked again.
    EXPECT_EQ(toto.Count(kTotauxTresorChanged), 1);
    EXPECT_EQ(Categorie(loyer), -30);

    // The account's own currency becomes the group's ('CPTE' 1): rebuilt,
    // and its next change counts as it is.
    compte.devise = 0;
    compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteDeviseChanged, nullptr);
    EXPECT_EQ(Categorie(loyer), -10);
    // The stored operation is copied before it is replaced, because the message must carry the
    // content that was counted as well as the new one.
    Operation before = compte.OperationAt(0);
    Operation after = before;
    after.montant = -12;
    // The account is changed before the message goes out, so a listener that reads the account
    // sees the same content as the message.
    compte.Replace(0, after);
    ORVCompteModuleOperation modified{before.header.dataID, &before, &after};
    compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &modified);
    // The old -10 leaves and -12 comes in. If the former rate were still used for messages, the
    // figure would be off by a multiple of 3.
    EXPECT_EQ(Categorie(loyer), -12);
}

TEST_F(UserTotauxEngine, NamesTheGroupLacksZeroAmountsAndNoThirdPartyCountAsTheyShould)
{
    // The member is opened while its lists match the group's, so the category added next is known
    // to the account only.
    GroupMemberCompte& compte = Member("Courant");
    world->Open("Courant");
    Engine().LoadBilan();
    Engine().LoadTiers();
    // Added to the account alone: the group only has "Loyer".
    FakeCompte::AddNamed(compte.GetCategories(), 7, "Loyers");

    TotoCounter toto(Engine());
    compte.AddAndSend(MakeOperation(-40, 7, 3, march));
    // An operation whose category name the group doesn't have is not lost: it counts under ID 0.
    EXPECT_EQ(Categorie(0), -40);
    // Names must match whole. "Loyers" begins with "Loyer", and a comparison that stopped at the
    // shorter name would put the -40 here.
    EXPECT_EQ(Categorie(GroupCategorie("Loyer")), 0);

    Operation nothing = MakeOperation(0.0, kLoyer, 3, march);
    // The third party is set so that both families could react. With an amount of 0, neither of
    // them may send a change.
    nothing.tiers = kClient;
    toto.Clear();
    compte.AddAndSend(nothing);
    EXPECT_EQ(toto.Count(kTotauxCategorieChanged), 0);
    EXPECT_EQ(toto.Count(kTotauxTiersChanged), 0);

    compte.AddAndSend(MakeOperation(-15, kCourses, 3, march));  // third party 0
    // Third party 0 means none, and such operations make no item. This differs from categories,
    // where ID 0 collects amounts.
    EXPECT_TRUE(Engine().GetTiersTotaux().IsEmpty());
    Operation martin = MakeOperation(-8, kCourses, 3, march);
    martin.tiers = kClient;
    compte.AddAndSend(martin);
    EXPECT_EQ(Tiers(Group().GetTiers().GetResourceID(PStr("Martin"))), -8);
}

TEST_F(UserTotauxEngine, ASplitOperationCountsWholeThenEachLineMovesItsPartAndRemovalRestoresAll)
{
    GroupMemberCompte& compte = Member("Courant");
    compte.Add(MakeOperation(-100, kLoyer, 3, march));
    world->Open("Courant");
    Engine().LoadBilan();
    const short loyer = GroupCategorie("Loyer");
    const short courses = GroupCategorie("Courses");
    // The figures before the split are kept, to be compared once it has been removed.
    const double loyerBefore = Categorie(loyer);
    const ExtMontantSet totalBefore = Engine().GetCategoriesTotal();

    Operation split = MakeOperation(-60, kLoyer, 3, march);
    // The whole -60 counts under "Loyer" first. The -25 line then moves its part to "Courses",
    // while the -10 line moves from "Loyer" to "Loyer" and changes nothing.
    compte.AddAndSend(split, {MakeLine(split, -25, kCourses), MakeLine(split, -10, kLoyer)});
    // -100 - 60 + 25 = -135.
    EXPECT_EQ(Categorie(loyer), loyerBefore - 60 + 25);
    EXPECT_EQ(Categorie(courses), -25);

    // The split operation was added last, so it is the one removed. Its lines must be undone with
    // it, or "Courses" would keep -25.
    compte.RemoveAndSend(compte.Count() - 1);
    EXPECT_EQ(Categorie(loyer), loyerBefore);
    EXPECT_EQ(Categorie(courses), 0);
    EXPECT_EQ(double(Engine().GetCategoriesTotal()), double(totalBefore));
}

TEST_F(UserTotauxEngine, AClosingMemberLeavesTheFamiliesItFedRebuiltFromTheOthers)
{
    GroupMemberCompte& a = Member("A");
    GroupMemberCompte& b = Member("B");
    a.Add(MakeOperation(-10, kLoyer, 3, march));
    b.Add(MakeOperation(-7, kLoyer, 3, march));
    world->Open("A");
    world->Open("B");
    Engine().LoadBilan();
    const short loyer = GroupCategorie("Loyer");
    // -10 from A and -7 from B, added under the group's single "Loyer".
    ASSERT_EQ(Categorie(loyer), -17);

    TotoCounter toto(Engine());
    world->Close(a);
    EXPECT_EQ(Categorie(loyer), -7);
    // The family is rebuilt once, from the accounts that stay open.
    EXPECT_EQ(toto.Count(kTotauxModulesReset), 1);
    // Its messages no longer reach the engine; the other's do.
    b.AddAndSend(MakeOperation(-3, kLoyer, 3, march));
    EXPECT_EQ(Categorie(loyer), -10);
}

TEST_F(UserTotauxEngine, JoiningTheBudgetWhileItIsOffWalksTheAccountAndRegistersOnce)
{
    GroupMemberCompte& compte = Member("Courant");
    compte.Add(MakeOperation(-10, kLoyer, 3, march));
    // The account leaves the budget before it opens, so the first Check below is a real change.
    world->Check("Courant", 8, false);
    world->Open("Courant");  // every family off: nothing walked, nothing heard

    TotoCounter toto(Engine());
    world->Check("Courant", 8, true);
    world->Check("Courant", 8, false);
    world->Check("Courant", 8, true);
    // Joining walks the account and sends one message each time; leaving sends none. Two joins
    // therefore give 2.
    EXPECT_EQ(toto.Count(kTotauxCompteLoaded), 2);
    // The account takes part in the budget, but no LoadBudget was called, so the walk must leave
    // the family empty.
    EXPECT_TRUE(Engine().GetPostesTotaux().IsEmpty());
    EXPECT_TRUE(compte.broadcaster.IsListening(&Engine()));
    // Registered once: one change, one message.
    Engine().LoadBilan();
    toto.Clear();
    compte.AddAndSend(MakeOperation(-5, kLoyer, 3, march));
    // Joining twice must not register the engine twice: the same change would be heard and counted
    // two times.
    EXPECT_EQ(toto.Count(kTotauxCategorieChanged), 1);
}

TEST_F(UserTotauxEngine, LeavingTheBalanceSheetRebuildsItWithoutTheAccountWhichStillFeedsTheFilters)
{
    GroupMemberCompte& a = Member("A");
    GroupMemberCompte& b = Member("B");
    a.Add(MakeOperation(-10, kLoyer, 3, march));
    b.Add(MakeOperation(-7, kLoyer, 3, march));
    // A mask with no criteria set selects every operation, so the filter starts level with the
    // balance sheet at -17.
    ORVSelectionMask all;
    Group().GetFilters().AddResource(1, PStr("Tout"), all, nullptr);
    world->Open("A");
    world->Open("B");
    Engine().LoadBilan();
    Engine().LoadFiltres();
    const short loyer = GroupCategorie("Loyer");
    ASSERT_EQ(Categorie(loyer), -17);
    ExtMontantSet filtre;
    Engine().GetFiltreMonthTotaux(1, 3, 2024, &filtre);
    ASSERT_EQ(double(filtre), -17);

    // Only the balance sheet loses A. The engine must go on listening to it, because the filters
    // still need its changes.
    world->Check("A", 5, false);
    EXPECT_EQ(Categorie(loyer), -7);

    a.AddAndSend(MakeOperation(-4, kLoyer, 3, march));
    Engine().GetFiltreMonthTotaux(1, 3, 2024, &filtre);
    // -17 and A's new -4 make -21, while the balance sheet stays at B's -7.
    EXPECT_EQ(double(filtre), -21);
    EXPECT_EQ(Categorie(loyer), -7);
}

TEST_F(UserTotauxEngine, ANewFilterIsFilledFromTheMembersThatTakePartInTheFilters)
{
    GroupMemberCompte& a = Member("A");
    GroupMemberCompte& b = Member("B");
    a.Add(MakeOperation(-10, kLoyer, 3, march));
    b.Add(MakeOperation(-7, kLoyer, 3, march));
    // B is left out of the filters before it opens; its -7 must not appear in the new filter.
    world->Check("B", 6, false);
    world->Open("A");
    world->Open("B");
    // The group has no filter yet: the family is switched on empty, and the filter added next is
    // what UpdateFilterItems has to fill.
    Engine().LoadFiltres();

    ORVSelectionMask all;
    Group().GetFilters().AddResource(1, PStr("Tout"), all, nullptr);
    Engine().UpdateFilterItems();
    ExtMontantSet filtre;
    Engine().GetFiltreMonthTotaux(1, 3, 2024, &filtre);
    EXPECT_EQ(double(filtre), -10);
    ASSERT_FALSE(dialogs.progress.empty());
    // The progress must reach 100 and then close, even though one of the two open members is
    // skipped.
    EXPECT_EQ(dialogs.progress.back().values.back(), 100);
    EXPECT_TRUE(dialogs.progress.back().closed);
    // Walked once: a second refresh adds nothing.
    Engine().UpdateFilterItems();
    Engine().GetFiltreMonthTotaux(1, 3, 2024, &filtre);
    EXPECT_EQ(double(filtre), -10);
}

TEST_F(UserTotauxEngine, AFilterSelectsByTheGroupsNamesInEachMemberAndFollowsItsChanges)
{
    GroupMemberCompte& a = Member("A");
    // B numbers the same categories the other way round.
    GroupMemberCompte& b = world->AddMember("B");
    FakeCompte::AddNamed(b.GetCategories(), 1, "Courses");
    FakeCompte::AddNamed(b.GetCategories(), 2, "Loyer");
    a.Add(MakeOperation(-10, kLoyer, 3, march));
    a.Add(MakeOperation(-3, kCourses, 3, march));
    b.Add(MakeOperation(-7, 2, 3, march));
    b.Add(MakeOperation(-1, 1, 3, march));
    world->Open("A");
    world->Open("B");
    auto filtre = [&] {
        ExtMontantSet amounts;
        Engine().GetFiltreMonthTotaux(1, 3, 2024, &amounts);
        return double(amounts);
    };
    auto mask = [&](const char* categorie) {
        ORVSelectionMask m;
        // The mask holds the group's IDs. The engine has to translate them for each member:
        // "Loyer" is 1 in A and 2 in B.
        m.categories.SetIds({GroupCategorie(categorie)});
        return m;
    };
    const ORVSelectionMask loyer = mask("Loyer");
    Group().GetFilters().AddResource(1, PStr("Loyer"), loyer, nullptr);
    Engine().LoadFiltres();
    EXPECT_EQ(filtre(), -17);

    // The changes the members send count where the filter selects them.
    a.AddAndSend(MakeOperation(-4, kCourses, 3, march));
    b.AddAndSend(MakeOperation(-2, 2, 3, march));
    // A's -4 is for "Courses" and is ignored. B's ID 2 is "Loyer", so its -2 counts: -17 - 2 =
    // -19.
    EXPECT_EQ(filtre(), -19);
    a.RemoveAndSend(0);
    // A's first operation was the -10, so -19 returns to -9.
    EXPECT_EQ(filtre(), -9);

    // The filter changed: its new criteria count, for the changes too.
    const ORVSelectionMask courses = mask("Courses");
    Group().GetFilters().SetResource(1, &courses, sizeof courses);
    // For "Courses", A holds -3 and -4 and B holds -1, which makes -8.
    EXPECT_EQ(filtre(), -8);
    b.AddAndSend(MakeOperation(-5, 2, 3, march));
    b.AddAndSend(MakeOperation(-6, 1, 3, march));
    // B's -5 is now "Loyer" and ignored; its -6 is "Courses", so -8 becomes -14. IDs translated
    // for the former criteria would pick the wrong one.
    EXPECT_EQ(filtre(), -14);
}

TEST_F(UserTotauxEngine, OpeningAMemberWhileSecuritiesAreOnCountsItsMovementsOnce)
{
    GroupMemberCompte& a = Member("A");
    GroupMemberCompte& b = Member("B");
    for (GroupMemberCompte* compte : {&a, &b}) {
        Titre titre;
        titre.coursVente = 10;
        // Both members hold a security of the same name and ID. They stay two items in the group,
        // each with its own quantity.
        compte->GetTitres().AddResource(1, PStr("Action"), &titre, sizeof titre, nullptr);
        Operation achat = MakeOperation(20, kCourses, 3, march, kOpPointee);
        achat.isATitre = true;
        achat.titre = 1;
        achat.quantity = 2;
        compte->Add(achat);
    }
    world->Open("A");
    Engine().LoadTitres(CPPeriod(0, 0));
    world->Open("B");
    // The securities list holds A's then B's; a later rebuild walks both
    // without dropping the first one's movements.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass checks the state left by opening B, the second the one left by the reload
        // at the end of the first pass.
        SCOPED_TRACE(pass);
        for (short id : {1, 2}) {
            const TitreTotalItem* item = Engine().GetTitreTotalItem(id);
            ASSERT_NE(item, nullptr);
            EXPECT_DOUBLE_EQ(item->total.quantite.pointe, 2);
        }
        // 2 from each member. Counting B's movements both when it opens and in a walk of the
        // family would give 6.
        EXPECT_DOUBLE_EQ(Engine().GetTitresSummary().total.quantite.pointe, 4);
        Engine().LoadTitres(CPPeriod(0, 0));
    }
}

// The dashboard's step of each change, recorded: (category, amount).
class TdBMoves : public ORVUserTotauxEngine {
public:
    // The dashboard is marked as loaded without loading anything, so moves stays empty until a
    // change is applied.
    explicit TdBMoves(ORVUserPreferences& group) : ORVUserTotauxEngine(group) { SetTdBLoaded(true); }
    std::vector<std::pair<short, double>> moves;

protected:
    // The override replaces the engine's own step, so the amounts are recorded as they are passed
    // and no dashboard total changes.
    void AddToTdBTotaux(ORVTotauxCompteInterface&, OpStatus, short categorie, short, CPDate, unsigned short, bool,
                        double amount, bool) override
    {
        moves.emplace_back(categorie, amount);
    }
};

TEST_F(UserTotauxEngine, TheDashboardStepMovesNetAmountsAndOnlyWhatSplitLinesLeaveOfAChange)
{
    GroupMemberCompte& compte = Member("Courant");
    TdBMoves engine(Group());
    // Code 0 means the group's own currency, so the amounts below reach the step unconverted.
    engine.SetCompteDevise(0);
    Operation op = MakeOperation(-100, kLoyer, 3, march);
    op.montantTva = -10;
    // These are the sums already taken by the operation's split lines: -60 with -6 of VAT, so -54
    // net. The copy made below keeps them.
    op.montantSousOp = -60;
    op.montantTvaSousOp = -6;
    Operation changed = op;
    changed.montant = -120;
    changed.montantTva = -12;
    changed.categorie = kCourses;
    SousOperation line = MakeLine(op, -30, kCourses);
    line.montantTva = -3;

    using Moves = std::vector<std::pair<short, double>>;
    struct Case {
        const char* change;
        std::function<void()> apply;
        Moves expected;
    };
    // The net amount is -100 + 10 = -90, and adding or removing moves it whole. Modifying moves
    // only what the lines leave: -90 + 54 = -36 is taken from "Loyer", and -108 + 54 = -54 goes to
    // "Courses". A line is worth -30 + 3 = -27, moved between the operation's category and its
    // own. In the last case the dashboard flag alone is off.
    const Case cases[] = {
        {"operation added", [&] { engine.AddOperation(compte, op, false, false, false, false, false, false, false, true,
                                                      false, false); },
         {{kLoyer, -90}}},
        {"operation modified", [&] { engine.ModifyOperation(compte, op, changed, false, false, false, false, false,
                                                            false, false, true); },
         {{kLoyer, 36}, {kCourses, -54}}},
        {"operation removed", [&] { engine.RemoveOperation(compte, op, false, false, false, false, false, false,
                                                           false, true); },
         {{kLoyer, 90}}},
        {"line added", [&] { engine.AddSousOperation(compte, op, line, false, false, false, false, false, true,
                                                     false, false); },
         {{kLoyer, 27}, {kCourses, -27}}},
        {"line removed", [&] { engine.RemoveSousOperation(compte, op, line, false, false, false, false, false,
                                                          true); },
         {{kLoyer, -27}, {kCourses, 27}}},
        {"dashboard not asked", [&] { engine.AddOperation(compte, op, false, false, false, false, false, false, false,
                                                          false, false, false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine.moves.clear();
        c.apply();
        // The order counts too: the category that loses the amount comes before the one that
        // receives it.
        EXPECT_EQ(engine.moves, c.expected);
    }
}

TEST_F(UserTotauxEngine, AFailingMemberLeavesNoHalfBuiltFamilyAndClosesTheProgress)
{
    GroupMemberCompte& a = Member("A");
    GroupMemberCompte& b = Member("B");
    a.Add(MakeOperation(-10, kLoyer, 3, march));
    b.Add(MakeOperation(-7, kLoyer, 3, march));
    b.Add(MakeOperation(-1, kLoyer, 3, march));
    world->Open("A");
    world->Open("B");
    // B holds two operations so that the failure can come in the middle of its walk, with some
    // amounts already read.
    b.FailAfter(1);
    EXPECT_THROW(Engine().LoadBilan(), std::runtime_error);
    // The exception reaches the caller, but A's -10 must not stay behind as if it were the group's
    // total.
    EXPECT_TRUE(Engine().GetCategoriesTotaux().IsEmpty());
    ASSERT_FALSE(dialogs.progress.empty());
    // The progress has to close on the way out of the exception, or it would stay on screen.
    EXPECT_TRUE(dialogs.progress.back().closed);
}

TEST_F(UserTotauxEngine, QuittingStopsPreloadsAndAnOpenNonMemberChangesNothing)
{
    GroupMemberCompte& compte = Member("Courant");
    compte.Add(MakeOperation(-10, kLoyer, 3, march));
    world->Open("Courant");
    Engine().LoadBilan();
    const short loyer = GroupCategorie("Loyer");

    // An account of the container that is no member of the group.
    GroupMemberCompte stranger("Autre", CPFileSpec(root / "Autre"));
    // The stranger's category has a name the group knows, so a name that isn't found can't be what
    // keeps the amount out.
    FakeCompte::AddNamed(stranger.GetCategories(), kLoyer, "Loyer");
    Operation op = MakeOperation(-99, kLoyer, 3, march);
    ORVCompteModuleOperation change{1, &op, nullptr};
    // The engine was never registered with this account, so the message is handed to it directly.
    // Counting it would give -109.
    Engine().ListenTo(&stranger.broadcaster, kORVCompteMessage, kORVCompteOperationAdded, &change);
    EXPECT_EQ(Categorie(loyer), -10);

    world->container->Quitting();
    // The counter is made after Quitting, so it hears only what the preload below sends.
    TotoCounter toto(Engine());
    Engine().PreloadModule(kTotauxCategories);
    // The balance sheet was loaded and its member is still open, so quitting is the only reason
    // for the preload not to run.
    EXPECT_EQ(toto.Count(kTotauxPreloadDone), 0);
}

}  // namespace
