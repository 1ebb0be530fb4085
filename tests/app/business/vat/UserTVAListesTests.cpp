// The group's lists of VAT rates and returns over member accounts in
// memory: their fresh columns, the rates' renaming carried into a member
// (merged into the member's rate of the new name), their removal from the
// members that do not use them, the returns kept in the group, and the
// detail a rate's line asks the group's detail service for.

#include "app/business/vat/ORVUserTVAListes.h"
#include "app/business/vat/ORVUserTauxTVAFilters.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "system/MacRoman.h"
#include "tests/app/business/vat/VatTestSupport.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vat_testing;

namespace {

// Looks at the group's lists from both ends: what a list shows or asks for, and what its renaming
// and deletion leave in the member accounts. The helpers read rates and operations back from the
// account itself, not through the list under test.
class UserTVAListes : public VatFixture {
protected:
    static std::string Text(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }
    // The columns a fresh layout shows, by title, "Nom" with its width.
    template <class Liste>
    static std::vector<std::string> FreshColumns(Liste& liste, short* nameWidth)
    {
        std::vector<std::string> shown;
        // Tries a fixed range of column ids. GetHeader returns false for an id without a column,
        // which is skipped, so one loop serves both lists. Id 1 is the name column, and nameWidth
        // is left untouched if that column is absent.
        for (unsigned short id = 1; id <= 18; ++id) {
            // Declared inside the loop so that nothing from the previous column is left over when
            // GetHeader is called again.
            bool always = false, visible = false;
            short width = 0, min = 0, max = 0, before = 0;
            unsigned short style = 0;
            unsigned char title[256] = {};
            if (!liste.GetHeader(id, &always, &visible, &width, &min, &max, title, &style, &before))
                continue;
            if (visible || always)
                shown.push_back(Text(title));
            if (id == 1)
                *nameWidth = width;
        }
        return shown;
    }
    // Finds the member entry that the group holds for an account, matching them by file. The
    // account must belong to the group, because the result is dereferenced.
    ORVUserListsCompte& Member(MemoryCompte& compte)
    {
        CPFileSpec file;
        compte.GetFileSpec(&file);
        ORVUserListsCompte* member = ORVGetUserListsAccess(*group).GetCompte(file);
        EXPECT_NE(member, nullptr);
        return *member;
    }
    static std::string RateName(MemoryCompte& compte, short id)
    {
        // A removed rate gives a fixed text in place of a name, so a test can compare its absence
        // like any other value.
        if (!compte.GetTVAs().ResourceExists(id))
            return "(none)";
        unsigned char name[256];
        return Text(compte.GetTVAs().GetResourceName(id, name));
    }
    static short StoredTva(MemoryCompte& compte, unsigned int position)
    {
        // Reads the stored operation afresh, so the rate returned is what the account holds after
        // the change and not a copy the test made earlier.
        Operation op;
        EXPECT_TRUE(compte.GetOperation(position, &op));
        return op.tva;
    }
    static Operation RateOp(double montant, short tva)
    {
        Operation op = MakeOp(montant);
        op.tva = tva;
        return op;
    }
    static SousOperation RateSplit(double montant, short tva)
    {
        SousOperation line = MakeSousOp(montant, 0);
        line.tva = tva;
        return line;
    }
};

TEST_F(UserTVAListes, AFreshLayoutShowsTheNameAndTheRateOrTheNameYearAndPeriod)
{
    ORVUserListsAccess& access = ORVGetUserListsAccess(*group);
    ORVUserTauxTVAListe taux(access);
    ORVUserDeclarationsTVAListe declarations(access);
    EXPECT_EQ(taux.GetColumnsID(), 10036);
    EXPECT_EQ(declarations.GetColumnsID(), 10042);
    short width = 0;
    EXPECT_EQ(FreshColumns(taux, &width), (std::vector<std::string>{"Nom", "Taux"}));
    EXPECT_EQ(width, 250);
    // Cleared so that the second list has to supply its own width; otherwise the 250 left by the
    // first would satisfy the check.
    width = 0;
    EXPECT_EQ(FreshColumns(declarations, &width), (std::vector<std::string>{"Nom", "Année", "Période"}));
    EXPECT_EQ(width, 250);
    EXPECT_TRUE(taux.IsShared());
    EXPECT_FALSE(declarations.IsShared());
}

TEST_F(UserTVAListes, RenamingARateToAnotherOfTheMemberMovesItsLinesThereAndKeepsTheOldOne)
{
    ORVUserTauxTVAListe liste(ORVGetUserListsAccess(*group));
    // The ids are taken before the renaming, since the checks below follow the rates by id while
    // their names are what changes.
    const short vente = RateID(*euros, kVente20);
    const short achat = RateID(*euros, kAchat20);
    // The operation and its first part use the rate to be renamed, and the second part already
    // uses the target. After the merge both parts must have the target's id, and neither may be
    // lost.
    const unsigned int first = AddOp(*euros, RateOp(100, vente), {RateSplit(30, vente), RateSplit(20, achat)});
    const unsigned int second = AddOp(*euros, RateOp(50, vente));

    // "Achat 20" already exists in this account, so this can't be a simple change of name: the
    // operations and split parts are moved to the existing rate.
    liste.DoRenameInCompte(0, PStr("Vente 20").bytes, PStr("Achat 20").bytes, Member(*euros));
    EXPECT_EQ(StoredTva(*euros, first), achat);
    EXPECT_EQ(StoredTva(*euros, second), achat);
    ASSERT_EQ(euros->sousOperations[first].size(), 2u);
    EXPECT_EQ(euros->sousOperations[first][0].tva, achat);
    EXPECT_EQ(euros->sousOperations[first][1].tva, achat);
    EXPECT_EQ(RateName(*euros, vente), "Vente 20") << "the old rate keeps its name";

    // A plain renaming; a member without the old name, or the same name,
    // changes nothing.
    const short export_ = RateID(*euros, kExport);
    liste.DoRenameInCompte(0, PStr("Export").bytes, PStr("Export hors CE").bytes, Member(*euros));
    EXPECT_EQ(RateName(*euros, export_), "Export hors CE");
    liste.DoRenameInCompte(0, PStr("Inconnu").bytes, PStr("Autre").bytes, Member(*euros));
    liste.DoRenameInCompte(0, PStr("Export hors CE").bytes, PStr("Export hors CE").bytes, Member(*euros));
    EXPECT_EQ(RateName(*euros, export_), "Export hors CE");
}

TEST_F(UserTVAListes, ARateLeavesOnlyTheMembersThatDoNotUseItAndTheReturnsNeverReachThem)
{
    ORVUserListsAccess& access = ORVGetUserListsAccess(*group);
    ORVUserTauxTVAListe liste(access);
    // The euro account now uses the rate and the dollar account doesn't, so the same deletion must
    // end differently in the two.
    Store(*euros, RateOp(100, RateID(*euros, kExport)));
    liste.DoDeleteFromCompte(PStr("Export").bytes, Member(*euros));
    liste.DoDeleteFromCompte(PStr("Export").bytes, Member(*dollars));
    EXPECT_EQ(RateName(*euros, RateID(*euros, kExport)), "Export") << "still used";
    EXPECT_EQ(RateName(*dollars, RateID(*dollars, kExport)), "(none)");

    ORVUserDeclarationsTVAListe declarations(access);
    // "Vente 20" is a real rate of the member. If the list of returns acted on members at all, the
    // two calls below would remove or rename it, and the count or the name would show it.
    const short count = euros->GetTVAs().GetResourcesCount();
    declarations.DoDeleteFromCompte(PStr("Vente 20").bytes, Member(*euros));
    declarations.DoRenameInCompte(0, PStr("Vente 20").bytes, PStr("V").bytes, Member(*euros));
    EXPECT_EQ(euros->GetTVAs().GetResourcesCount(), count);
    EXPECT_EQ(RateName(*euros, RateID(*euros, kVente20)), "Vente 20");
    // The buffer starts as the Pascal string "abc", so a length of 0 afterwards proves that the
    // call cleared it. The list of rates behaves otherwise for an unknown id: it leaves the buffer
    // alone.
    unsigned char name[256] = {3, 'a', 'b', 'c'};
    declarations.GetDataRefAsString(1, name);
    EXPECT_EQ(name[0], 0);
}

TEST_F(UserTVAListes, ARatesLineOpensItsDetailOverEveryStatusAndDateWithARunningBalance)
{
    ORVRecordingUserCommandServices services;
    // While the scope lasts, requests to open a detail are recorded in services.details, so the
    // test can read what was asked for.
    ORVRecordingUserCommandServices::Scope scope{services};
    ORVUserTauxTVAListe liste(ORVGetUserListsAccess(*group));
    CPResourceSet& set = group->GetTVAs();
    // The id of the third line. The list's two calls speak of it differently: GetDataRefAsString
    // takes the id, while DoOpenDetail takes the line number 3 and has to find the id itself.
    const short third = set.GetNthResource(3, true);
    unsigned char name[256] = {};
    liste.GetDataRefAsString(static_cast<unsigned long long>(third), name);
    EXPECT_EQ(Text(name), "Prestation 20");
    // Shortens the buffer to the one-character string "x", a content that the call for an unknown
    // id can be seen to preserve.
    name[0] = 1;
    name[1] = 'x';
    liste.GetDataRefAsString(30000, name);
    EXPECT_EQ(Text(name), "x") << "no such rate: the buffer as it was";

    liste.DoOpenDetail(3);
    ASSERT_EQ(services.details.size(), 1u);
    const ORVUserDetailFilterInfos& infos = services.details[0];
    EXPECT_EQ(infos.kind, ORVUserDetailKind::TauxTVA);
    EXPECT_EQ(infos.itemID, third);
    EXPECT_FALSE(infos.horsTaxe);
    EXPECT_EQ(infos.statusMask, kORVStatusAll);
    EXPECT_EQ(infos.montantKind, kMontantBoth);
    EXPECT_EQ(infos.tvaFilter, kTvaFilterTTC);
    EXPECT_TRUE(infos.showSolde);

    // That filter lists the rate's operations of every status and date at
    // their full amounts (their VAT inside them).
    AddOp(*euros, Line(*euros, kPrestation20, 120, 20, CPGetDate(10, 1, 2020), kOpPrevue));
    // One operation is planned in 2020 and the other reconciled in 2026, in two accounts, so a
    // limit on status or date would drop at least one of them. The sale stored next has another
    // rate and must stay out.
    AddOp(*dollars, Line(*dollars, kPrestation20, 60, 10, CPGetDate(10, 1, 2026), kOpPointee, CPGetDate(1, 2, 2026)));
    AddOp(*euros, Line(*euros, kVente20, 240, 40, CPGetDate(10, 1, 2024)));
    // Built from the recorded request, to check that what the list asks for gives the right lines.
    // The id is the group's, and the operations found use the members' own rates.
    auto detail = OpenOwned(new ORVUserTauxTVADetailFilter(*group, infos.horsTaxe, infos.statusMask, kMontantBoth,
                                                           kTvaFilterTTC, third));
    // Full amounts, not bases: 120 gives 12000 where the base would give 10000. The 60 of the
    // dollar account is listed as 6000, without conversion, and comes first after sorting.
    EXPECT_EQ(Sorted(LinesOf(*detail)), (Shown{{kORVDetailOperation, 6000}, {kORVDetailOperation, 12000}}));
}

}  // namespace
