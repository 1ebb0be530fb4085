// The group's totals by assignment over member accounts in memory: the
// members that take part in the balance sheet only, in the group's
// currency, by the group's names, kept current by the accounts' and the
// group's messages.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/group/analyses/ORVUserAffectationsTotaux.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_totalizer_testing {

constexpr short kChantier = 1;  // the members' assignments
constexpr short kBureau = 2;
// The flag that the tests switch through world->Check to take a member in or out of the totals;
// another flag, such as 8, must leave them alone.
constexpr ModuleGlobal kBilanKind = 5;

// The totalizer is not built in SetUp but by the first call of Totaux, so a test can prepare its
// accounts and flags first. What is stored by then comes in through the first walk; what comes
// later has to arrive by a message or a reload.
class UserTotalizer : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
    }
    void TearDown() override
    {
        // The totalizer was built on the group inside world, so it goes before world, and world
        // goes before the folder it was given as root.
        totaux.reset();
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    // The member is not opened yet: the caller still has to call Open. Ids 1 and 2 are the
    // account's own, and the group may number the same names differently, so GroupID looks them up
    // by name.
    GroupMemberCompte& Member(const std::string& name)
    {
        GroupMemberCompte& compte = world->AddMember(name);
        FakeCompte::AddNamed(compte.GetAffectations(), kChantier, "Chantier");
        FakeCompte::AddNamed(compte.GetAffectations(), kBureau, "Bureau");
        return compte;
    }
    static Operation Assigned(double montant, short affectation, OpStatus status = kOpEngagee)
    {
        Operation op = MakeOperation(montant, 0, 3, CPGetDate(15, 3, 2024), status);
        op.affectation = affectation;
        return op;
    }
    ORVUserAffectationsTotaux& Totaux()
    {
        if (!totaux)
            totaux = std::make_unique<ORVUserAffectationsTotaux>(*world->group);
        return *totaux;
    }
    short GroupID(const char* name) { return world->group->GetAffectations().GetResourceID(PStr(name)); }
    double March(const char* name)
    {
        ExtMontantSet amounts;
        Totaux().GetTotaux(GroupID(name), 3, 2024, &amounts);
        return double(amounts);
    }
    // Id 0 gathers the operations without assignment and those whose assignment has no namesake in
    // the group.
    double None()
    {
        ExtMontantSet amounts;
        Totaux().GetTotaux(0, 3, 2024, &amounts);
        return double(amounts);
    }

    std::unique_ptr<EngineGroup> world;
    std::unique_ptr<ORVUserAffectationsTotaux> totaux;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(UserTotalizer, AMemberInAnotherCurrencyBringsConvertedOperationsAndSplitLines)
{
    world->AddDevise(2, "USD", 2);  // one dollar is two euros
    struct Case {
        const char* devise;  // "" for code 0
        double rate;
    };
    for (const Case& c : {Case{"USD", 2}, Case{"EUR", 1}, Case{"", 1}}) {
        SCOPED_TRACE(c.devise);
        // Without the old totalizer, the March call after Open builds a new one, so each currency
        // goes through the first walk as well as through the messages.
        totaux.reset();
        const std::string name = std::string("Compte ") + c.devise;
        GroupMemberCompte& compte = Member(name);
        compte.devise = c.devise[0] ? world->Code(c.devise) : 0;
        Operation split = Assigned(-30, kChantier);
        compte.Add(split, {MakeLine(split, -10, 0), MakeLine(split, -20, 0)});
        world->Open(name);
        const double before = March("Chantier");
        world->Check(name, kBilanKind, false);
        const double without = March("Chantier");
        world->Check(name, kBilanKind, true);
        // The members of earlier passes are unchecked by now, so the difference is this account
        // alone: -60 for the dollar account, -30 for the others.
        EXPECT_DOUBLE_EQ(before - without, -30 * c.rate);

        // A change is converted old and new with the present currency.
        Operation changed = compte.OperationAt(0);
        Operation after = changed;
        after.montant = -40;
        // -30 is the sum of the two split lines, so 10 of the new expense lie outside them; the
        // total must still show the whole -40.
        after.montantSousOp = -30;
        compte.Replace(0, after);
        ORVCompteModuleOperation change{changed.header.dataID, &changed, &after};
        // The account already holds the new operation when this goes out, so the old one has to
        // come from the message. For the dollar account, -60 is taken out and -80 put in.
        compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        EXPECT_DOUBLE_EQ(March("Chantier") - without, -40 * c.rate);
        world->Check(name, kBilanKind, false);
    }
}

TEST_F(UserTotalizer, OnlyMembersOfTheBalanceSheetAreWalkedAndFollowedAsTheyJoinAndLeave)
{
    GroupMemberCompte& courant = Member("Courant");
    GroupMemberCompte& livret = Member("Livret");
    courant.Add(Assigned(-50, kChantier));
    livret.Add(Assigned(-7, kChantier));
    world->Open("Courant");
    world->Open("Livret");
    world->Check("Livret", kBilanKind, false);
    EXPECT_DOUBLE_EQ(March("Chantier"), -50);

    TotoCounter toto(Totaux());
    // Not followed: its change is not heard.
    livret.AddAndSend(Assigned(-100, kChantier));
    EXPECT_DOUBLE_EQ(March("Chantier"), -50);
    // Joining adds it at once, with one 'TOTO' 20.
    world->Check("Livret", kBilanKind, true);
    // -50 - 7 - 100: joining reads the account as it stands, with the operation that went unheard.
    EXPECT_DOUBLE_EQ(March("Chantier"), -157);
    EXPECT_EQ(toto.Count(kTotalizerCompteChanged), 1);
    livret.AddAndSend(Assigned(-3, kChantier));
    EXPECT_DOUBLE_EQ(March("Chantier"), -160);
    // Another module's flag changes nothing.
    world->Check("Livret", 8, false);
    EXPECT_DOUBLE_EQ(March("Chantier"), -160);
    // Leaving takes it out and it is heard no more.
    world->Check("Livret", kBilanKind, false);
    EXPECT_DOUBLE_EQ(March("Chantier"), -50);
    // One for joining and one for leaving; the single operation and flag 8 in between add none.
    EXPECT_EQ(toto.Count(kTotalizerCompteChanged), 2);
    livret.AddAndSend(Assigned(-1, kChantier));
    EXPECT_DOUBLE_EQ(March("Chantier"), -50);

    // An account's currency change rebuilds every member's totals.
    courant.Add(Assigned(-5, kBureau));  // stored, not announced
    toto.Clear();
    courant.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteDeviseChanged, nullptr);
    EXPECT_DOUBLE_EQ(March("Bureau"), -5);
    EXPECT_EQ(toto.Count(kTotalizerPreloadDone), 1);
    // Two reloads in a row count each operation once.
    Totaux().Reload();
    Totaux().Reload();
    courant.AddAndSend(Assigned(-1, kChantier));
    // -50 - 1. A reload that kept the old totals would give -101, and one that listened to the
    // account twice would give -52.
    EXPECT_DOUBLE_EQ(March("Chantier"), -51);
}

TEST_F(UserTotalizer, AnAssignmentTheGroupLacksCountsUnderNoneAndAClosingMemberLeaves)
{
    GroupMemberCompte& courant = Member("Courant");
    FakeCompte::AddNamed(courant.GetAffectations(), 3, "Perso");
    courant.Add(Assigned(-50, kChantier));
    courant.Add(Assigned(-8, 3));
    courant.Add(Assigned(-2, 0));
    world->Open("Courant");
    // The account keeps its entry 3 while the group loses the name, so the -8 joins the -2 without
    // assignment under id 0.
    world->group->GetAffectations().RemoveResource(GroupID("Perso"));
    Totaux().Reload();
    EXPECT_DOUBLE_EQ(March("Chantier"), -50);
    EXPECT_DOUBLE_EQ(None(), -10);

    TotoCounter toto(Totaux());
    world->Close(courant);
    EXPECT_DOUBLE_EQ(March("Chantier"), 0);
    EXPECT_EQ(toto.Count(kTotalizerCompteChanged), 1);
}

}  // namespace user_totalizer_testing
