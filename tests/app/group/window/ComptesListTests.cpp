// The group's accounts list: its rows in each classification, its commands
// over the selection, opening, closing and removing members, importing
// and exporting, and what its lines show and do.

#include "tests/app/group/window/ComptesTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "app/group/document/ORVComptePassword.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Gives the bytes a UTF-8 literal has once the program holds it as a Pascal string, so that
// accented dialog messages compare equal to what the dialogs recorded. The buffer fits the length
// byte and at most 255 characters.
std::string MacRoman(const char* utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    // The first byte is the length and the characters follow without a terminator, so the string
    // is built from text + 1 and that count.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ComptesRows : public ComptesFixture {};

// Rows() names a caption by its text, a member by its id and the last line as "total". Types 2 and
// 5 are given so that any sorting by type under order 0 would show in the result.
TEST_F(ComptesRows, AGroupWithoutMembersHasTheTotalLineAloneAndTheDefaultOrderKeepsTheGroupsOrder)
{
    Make();
    EXPECT_THAT(Rows(), ElementsAre("total"));
    // The views are built on the module, so they go before it. The members are then added with no
    // module alive, and the second Make has to find them in the group by itself.
    DropViews();
    module.reset();

    const short a = AddMember("Courant");
    const short b = AddMember("Livret", [](UserCompte& e) { e.type = 2; });
    const short c = AddMember("Caisse", [](UserCompte& e) { e.type = 5; });
    Make().SetSortOrder(0);
    EXPECT_THAT(Rows(), ElementsAre("Groupe", std::to_string(a), std::to_string(b), std::to_string(c), "total"));
}

TEST_F(ComptesRows, EachClassificationGathersItsCaptionsInItsOrder)
{
    // Only currencies 2 and 3 are added: currency 1 is already there and reads EUR in the
    // captions. The members are added in an order the sorted list must not keep, so that a list
    // left unsorted fails.
    AddDevise(2, "USD", 1.1);
    AddDevise(3, "CHF", 0.9);
    const short none = AddMember("Sans devise", [](UserCompte& e) { e.devise = 0; });
    const short chf = AddMember("Suisse", [](UserCompte& e) { e.devise = 3; });
    const short eur = AddMember("Euro", [](UserCompte& e) { e.devise = 1; });
    const short usd = AddMember("Dollar", [](UserCompte& e) { e.devise = 2; });
    ORVUserComptes& comptes = Make();

    // By currency: the currencies' order, an account without one last,
    // under the caption of currency 1 again after another currency.
    comptes.SetSortOrder(2);
    EXPECT_THAT(Rows(), ElementsAre("Comptes EUR", std::to_string(eur), "Comptes USD", std::to_string(usd),
                                    "Comptes CHF", std::to_string(chf), "Comptes EUR", std::to_string(none), "total"));
    // A stored 7: the default rows, nothing checked.
    comptes.SetSortOrder(7);
    EXPECT_THAT(Rows(), ElementsAre("Groupe", std::to_string(none), std::to_string(chf), std::to_string(eur),
                                    std::to_string(usd), "total"));
    // The command of an order is 2200 plus its number, so order 2 checks 2202. Order 7 must check
    // none of the five.
    for (unsigned long command = 2200; command <= 2204; ++command)
        EXPECT_FALSE(StateOf(command).checked) << command;
    // Returning to a known order brings its check mark back, which shows that order 7 left the
    // list in a usable state.
    comptes.SetSortOrder(2);
    EXPECT_TRUE(StateOf(2202).checked);
}

TEST_F(ComptesRows, OwnersAndBanksSortByPlainComparisonTheUnnamedLast)
{
    // A length byte of zero is the empty Pascal string, the unnamed owner of this test.
    const short nobody = AddMember("A", [](UserCompte& e) { e.ownerName[0] = 0; });
    const short lower = AddMember("B", [](UserCompte& e) { CPUtf8ToPString("martin", e.ownerName); });
    const short upper = AddMember("C", [](UserCompte& e) { CPUtf8ToPString("Martin", e.ownerName); });
    ORVUserComptes& comptes = Make();
    comptes.SetSortOrder(3);
    // "M" comes before "m" in a plain byte comparison, and the two spellings stay two owners with
    // a caption each. A comparison that ignored case would merge them or leave their order open.
    EXPECT_THAT(Rows(), ElementsAre("Comptes de Martin", std::to_string(upper), "Comptes de martin",
                                    std::to_string(lower), "Comptes sans nom de titulaire", std::to_string(nobody),
                                    "total"));
    // None of the three has a bank name, so one caption gathers them and they keep the group's
    // order.
    comptes.SetSortOrder(4);
    EXPECT_THAT(Rows(), ElementsAre("Comptes sans nom de banque", std::to_string(nobody), std::to_string(lower),
                                    std::to_string(upper), "total"));
}

TEST_F(ComptesRows, TypesSortByLiquidityAndUnknownTypesListAsCheque)
{
    const short savings = AddMember("Livret", [](UserCompte& e) { e.type = 2; });
    const short zero = AddMember("Zero", [](UserCompte& e) { e.type = 0; });
    const short cash = AddMember("Caisse", [](UserCompte& e) { e.type = 5; });
    const short nine = AddMember("Neuf", [](UserCompte& e) { e.type = 9; });
    Make().SetSortOrder(1);
    // Cash (5) comes before savings (2), so the rows do not follow the type numbers. Types 0 and 9
    // share the cheque caption and stay in the order they were added.
    EXPECT_THAT(Rows(), ElementsAre("Comptes chèque", std::to_string(zero), std::to_string(nine), "Caisses",
                                    std::to_string(cash), "Comptes d'épargne", std::to_string(savings), "total"));
}

TEST_F(ComptesRows, AnOpenAccountsBankChangeUnderTheTypeOrderUpdatesItsEntryWithoutARebuild)
{
    AddMember("Courant");
    // Prepare sets up the fake account that opening this file then yields, so it has to come
    // before Open.
    FakeMemberCompte& compte = Prepare("Courant");
    ORVUserComptes& comptes = Make();
    comptes.SetSortOrder(1);
    Open("Courant");
    int rebuilds = 0;
    // A rebuild is seen from outside by the preloaded message the list broadcasts, so counting
    // these messages counts the rebuilds.
    struct Counter : CPListener {
        int* count;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            if (message == kORVUserModuleMessage && code == kORVUserModulePreloaded)
                ++*count;
        }
    } counter;
    counter.count = &rebuilds;
    comptes.AddListener(&counter, true);
    CPUtf8ToPString("Banque du Nord", compte.banque.banque);
    // The data travels as an untyped pointer. The cast settles which base's address is sent, as an
    // object with several bases may have a different address for each.
    compte.broadcaster.BroadcastMessage('CPTE', 2, static_cast<ORVGroupCompteInterface*>(&compte));
    UserCompte entry;
    // Positions in the group count from 1, so this is the only member. Its entry must hold the new
    // bank name even though no row was rebuilt.
    group->GetCompteInfos(1, &entry);
    EXPECT_EQ(CPPStringToUtf8(entry.bankName), "Banque du Nord");
    EXPECT_EQ(rebuilds, 0);
    comptes.SetSortOrder(4);
    // Changing the order may itself announce a rebuild, so the count restarts here and covers the
    // next broadcast alone. Under order 4 the bank decides where a row stands, so updating the
    // entry is not enough.
    rebuilds = 0;
    compte.broadcaster.BroadcastMessage('CPTE', 2, static_cast<ORVGroupCompteInterface*>(&compte));
    EXPECT_EQ(rebuilds, 1) << "by bank, the same change rebuilds";
    // The listener is a local of this test while the module belongs to the fixture and lives
    // longer, so it must be taken off before it goes out of scope.
    comptes.RemoveListener(&counter);
}

// group->resolutions counts the times a member's file is looked up. Zero after an action means the
// list answered from what it kept; more than zero means it looked again.
TEST_F(ComptesRows, ARebuildKeepsTheResolvedFilesUntilTheMembersTheirFilesOrTheOpenAccountsChange)
{
    AddMember("Courant");
    const short livret = AddMember("Livret");
    Prepare("Courant");
    ORVUserComptes& comptes = Make();
    Open("Courant");
    ORVGroupCompteInterface* courant = Opened("Courant");
    ASSERT_NE(courant, nullptr);
    // This first question makes the list resolve its members, so that the count reset below starts
    // from a filled state.
    EXPECT_EQ(comptes.OpenedCompte(ids["Courant"]), courant);

    // Every classification in turn: nothing is looked up again.
    group->resolutions = 0;
    for (UserComptesSortOrder order = 0; order <= ORVUserComptes::kLastSortOrder; ++order)
        comptes.SetSortOrder(order);
    EXPECT_EQ(comptes.OpenedCompte(ids["Courant"]), courant);
    EXPECT_EQ(group->resolutions, 0);

    // The member pointed at an account open outside the group: seen at once.
    Write(folder / "Autre");
    FakeMemberCompte& autre = Prepare("Autre");
    CPFileSpec other(folder / "Autre");
    ASSERT_NE(group->OpenCompte(other, false, false), nullptr);
    // "Autre" is open but no member refers to it yet, so the member still has no open account.
    EXPECT_EQ(comptes.OpenedCompte(livret), nullptr);
    short position = 0;
    // Members are asked for by id but changed by position, so the id is turned into a position
    // first.
    group->GetCompteIndex(livret, &position);
    ASSERT_TRUE(group->SetNthCompte(position, other));
    EXPECT_EQ(comptes.OpenedCompte(livret), static_cast<ORVGroupCompteInterface*>(&autre));
    // The right answer alone could come from luck in what was kept; the count proves that a fresh
    // lookup was made.
    EXPECT_GT(group->resolutions, 0);

    // A member added whose account is open, then the first one closed.
    Write(folder / "Caisse");
    FakeMemberCompte& caisse = Prepare("Caisse");
    CPFileSpec cash(folder / "Caisse");
    ASSERT_NE(group->OpenCompte(cash, false, false), nullptr);
    // The account was opened before its member existed, so no opening message can link the two:
    // the change in the members has to drop what was kept.
    const short added = AddMember("Caisse");
    EXPECT_EQ(comptes.OpenedCompte(added), static_cast<ORVGroupCompteInterface*>(&caisse));
    // The question just above filled the kept state again, so another change of order must cost no
    // lookup.
    group->resolutions = 0;
    comptes.SetSortOrder(1);
    EXPECT_EQ(group->resolutions, 0);
    ASSERT_TRUE(courant->CloseFile());
    courant->Destroy();  // as the list closes an account
    EXPECT_EQ(comptes.OpenedCompte(ids["Courant"]), nullptr);
}

TEST_F(ComptesRows, ADrawingShowsTheMembersAsResolvedAndAnAccountLeavesItsLineAsItStartsClosing)
{
    AddMember("Courant");
    const short livret = AddMember("Livret");
    Prepare("Courant");
    ORVUserComptes& comptes = Make();
    Open("Courant");
    ORVGroupCompteInterface* courant = Opened("Courant");
    ASSERT_NE(courant, nullptr);
    // Prepare counts rows from 1, so both loops below run up to and including this number. It is
    // taken before the drawing starts.
    const long rows = static_cast<long>(comptes.GetRows().GetNumItems());

    // A member's file changes while a drawing is under way: the lines drawn
    // read what was resolved; the next question outside the drawing looks
    // the members up again.
    Write(folder / "Autre");
    CPFileSpec other(folder / "Autre");
    short position = 0;
    group->GetCompteIndex(livret, &position);
    {
        // A drawing counts as under way until this object leaves its block. The lines prepared
        // inside must do with the files already resolved, even though the member's file has just
        // changed.
        CPPaintScope drawing;
        ASSERT_TRUE(group->SetNthCompte(position, other));
        // The count restarts after the change, so that only lookups caused by preparing lines are
        // counted.
        group->resolutions = 0;
        for (long row = 1; row <= rows; ++row)
            list->Prepare(row);
        EXPECT_EQ(group->resolutions, 0) << "no member is resolved while lines are drawn";
    }
    EXPECT_EQ(comptes.OpenedCompte(ids["Courant"]), courant);
    EXPECT_GT(group->resolutions, 0);
    // (The entry took its new file's name, which is looked at once more.)
    comptes.OpenedCompte(ids["Courant"]);

    // The container's word that the account starts closing is enough, even
    // when the group never passes it on: no member is looked up for it.
    container->RemoveListener(group.get());
    group->resolutions = 0;
    container->CompteBeingClosed(*courant);
    EXPECT_EQ(comptes.OpenedCompte(ids["Courant"]), nullptr);
    // The account object still exists here and is destroyed only after the loop, so a line that
    // merely tested the kept pointer would still show it open.
    for (long row = 1; row <= rows; ++row) {
        list->Prepare(row);
        EXPECT_FALSE(list->Prepared().open) << row;
    }
    EXPECT_EQ(group->resolutions, 0);
    courant->Destroy();
}

TEST_F(ComptesRows, AnOpenAccountsTypeChangeIsReadFromItsSenderNotFromTheNewType)
{
    AddMember("Courant");
    FakeMemberCompte& compte = Prepare("Courant");
    ORVUserComptes& comptes = Make();
    comptes.SetSortOrder(1);
    Open("Courant");
    // As the account says it: the data is the new type, one byte.
    compte.type = 5;
    ORVTypeOfCompte type = 5;
    // Code 18 carries the address of a single byte, whereas code 2 in the earlier test carries the
    // account. A handler treating this data as an account would read memory that is not one.
    compte.broadcaster.BroadcastMessage('CPTE', 18, &type);
    UserCompte entry;
    ASSERT_TRUE(group->GetCompteInfos(1, &entry));
    EXPECT_EQ(entry.type, 5);
}

class ComptesCommands : public ComptesFixture {};

TEST_F(ComptesCommands, TheSelectionDecidesWhatIsEnabled)
{
    AddMember("Courant");
    AddMember("Livret");
    Make().SetSortOrder(0);  // caption, 2 accounts, total
    // Select counts rows from 1, so this takes both accounts. Command 2001 wants a single account,
    // while 2007 accepts several.
    Select({2, 3});
    EXPECT_FALSE(StateOf(2001).enabled) << "two accounts";
    EXPECT_TRUE(StateOf(2007).enabled);
    // The total line is no account to work on, yet 2005 stays enabled because on that line it
    // applies to every member.
    Select({4});
    EXPECT_FALSE(StateOf(2001).enabled) << "the total line alone";
    EXPECT_FALSE(StateOf(2007).enabled);
    EXPECT_TRUE(StateOf(2005).enabled);
    Select({1, 2});
    EXPECT_TRUE(StateOf(2007).enabled) << "a caption and an account";
    Select({2});
    EXPECT_TRUE(StateOf(2001).enabled);
    EXPECT_TRUE(StateOf(2003).enabled);
    // This local hides the fixture's list view of the same name for the rest of the test.
    const State list = StateOf(2028);
    EXPECT_TRUE(list.answered && list.enabled && list.checked);
    EXPECT_FALSE(StateOf(2025).enabled) << "no exchange service to send the balances";
}

TEST_F(ComptesCommands, OpeningTheTotalLineOpensEveryMemberAndClosingACaptionClosesOnlyItsAccounts)
{
    AddMember("Courant", [](UserCompte& e) { e.type = 1; });
    AddMember("Livret", [](UserCompte& e) { e.type = 2; });
    AddMember("PEL", [](UserCompte& e) { e.type = 2; });
    // All three fakes are set up beforehand, as a single command opens the three files.
    for (const char* name : {"Courant", "Livret", "PEL"})
        Prepare(name);
    ORVUserComptes& comptes = Make();
    comptes.SetSortOrder(1);  // cheque, Courant, savings, Livret, PEL, total
    ASSERT_EQ(Rows().size(), 6u);
    Select({6});
    comptes.DoCommand(2005);
    for (const char* name : {"Courant", "Livret", "PEL"})
        EXPECT_NE(Opened(name), nullptr) << name;

    // Row 3 is the savings caption and stands for the rows under it, 4 and 5. Courant in row 2
    // must stay open.
    Select({3});
    comptes.DoCommand(2006);
    EXPECT_NE(Opened("Courant"), nullptr);
    EXPECT_EQ(Opened("Livret"), nullptr);
    EXPECT_EQ(Opened("PEL"), nullptr);
    // The total line does not work both ways: it opened every member above, but Courant, the one
    // still open, survives the closing command.
    Select({6});
    comptes.DoCommand(2006);
    EXPECT_NE(Opened("Courant"), nullptr) << "the total line closes nothing";
}

TEST_F(ComptesCommands, RemovingAnInvoiceLinkedAccountAsksAndNoKeepsItButGoesOn)
{
    const short linked = AddMember("Facturé");
    AddMember("Libre");
    Facture facture;
    // The invoice names the account by its id, and this link is what brings up the second
    // question.
    facture.header.compte = linked;
    group->invoices[1] = facture;
    ORVUserComptes& comptes = Make();
    comptes.SetSortOrder(0);
    Select({2, 3});
    // Answers are used in the order the dialogs appear. The first question comes once for the
    // whole selection, the second only for the linked account, so two answers serve two accounts.
    dialogs.answers = {true, false};  // the references only: yes; the invoices' links: no
    comptes.DoCommand(2007);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message,
              MacRoman("Vous n'allez pas supprimer les comptes eux-mêmes, mais les références à ces comptes."));
    EXPECT_EQ(dialogs.shown[1].message,
              MacRoman("Les liens entre les factures et ce compte vont être supprimés, continuer ?"));
    // Refusing the second question spares only the account it was about: "Libre", which comes
    // after it, is still removed.
    EXPECT_THAT(Rows(), ElementsAre("Groupe", std::to_string(linked), "total"));
}

TEST_F(ComptesCommands, ExportsFollowTheModifierKeys)
{
    RecordingExchange exchange;
    // The service is a global pointer to a local object, so the former one is put back at the end.
    // Left in place, it would point at a dead object in later tests.
    ORVUserExchangeService* before = ORVSetUserExchangeService(&exchange);
    ORVUserComptes& comptes = Make();
    keys->keys = 0x0800;
    dialogs.answers = {false, false};
    comptes.DoCommand(501);
    // The command is the same as before; only the keys held when it runs choose the other export.
    keys->keys = 0x0800 | 0x0200;
    comptes.DoCommand(501);
    EXPECT_THAT(exchange.calls, ElementsAre("ExportXMD 00", "ExportXML"));
    keys->keys = 0;
    comptes.DoCommand(2025);
    EXPECT_EQ(exchange.calls.back(), "SendSoldes");
    ORVSetUserExchangeService(before);
}

// The balances sending (2025) and the web shop's download (2031) are
// offered only by a service that has them, not by every exchange service.
TEST_F(ComptesCommands, TheBalancesSendingAndTheWebShopAreEnabledOnlyWhenTheServiceHasThem)
{
    RecordingExchange exchange;
    ORVUserExchangeService* before = ORVSetUserExchangeService(&exchange);
    ORVUserComptes& comptes = Make();
    for (bool sends : {true, false}) {
        exchange.sends = sends;
        for (unsigned long command : {2025ul, 2031ul}) {
            // The flag starts as the opposite of the expected value, so the check passes only if
            // GetCommandState really writes it. With sends true it starts false and must come back
            // true.
            bool enabled = !sends;
            bool marked = false;
            EXPECT_TRUE(comptes.GetCommandState(command, &enabled, &marked)) << command;
            EXPECT_EQ(enabled, sends) << command;
        }
    }
    // Without any service the command is disabled too, which has to be handled without a service
    // to ask.
    ORVSetUserExchangeService(nullptr);
    bool enabled = true;
    bool marked = false;
    comptes.GetCommandState(2025, &enabled, &marked);
    EXPECT_FALSE(enabled);
    ORVSetUserExchangeService(before);
}

TEST_F(ComptesCommands, ImportingAQIFFileOffersTheOthersOfItsFolder)
{
    const std::filesystem::path qif = folder / "qif";
    std::filesystem::create_directories(qif);
    // The upper-case "c.QIF" checks that the extension is matched whatever its case, and
    // "notes.txt" that other files are left out.
    for (const char* name : {"a.qif", "b.qif", "c.QIF", "notes.txt"})
        Write(qif / name);
    ORVUserComptes& comptes = Make();
    // The command runs twice before the answers are replaced, so the same file is queued twice.
    panels.answers = {CPFileSpec(qif / "a.qif"), CPFileSpec(qif / "a.qif")};
    // The first yes creates the account, the second takes the other QIF files of the folder along.
    dialogs.answers = {true, true};
    comptes.DoCommand(500);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, MacRoman("Créer un nouveau compte et importer le fichier QIF ?"));
    ASSERT_EQ(group->qifImports.size(), 1u);
    std::vector<std::string> names = group->qifImports[0];
    // The names are sorted so that the test does not rely on the order in which the folder's files
    // are listed.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("a.qif", "b.qif", "c.QIF"));

    // With a no to the second question the import still takes place, for the chosen file alone.
    dialogs.answers = {true, false};
    comptes.DoCommand(500);
    EXPECT_THAT(group->qifImports.back(), ElementsAre("a.qif"));

    // A file no import takes.
    panels.answers = {CPFileSpec(qif / "notes.txt")};
    dialogs.shown.clear();
    comptes.DoCommand(500);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, MacRoman("Impossible d'importer ce fichier !"));
}

// A text file goes to the group's text import, which says itself why it
// made no account, or was told no: nothing is said after it.
TEST_F(ComptesCommands, ATextFileTheTextImportMakesNoAccountOfIsNotCalledUnimportable)
{
    Write(folder / "releve.txt");
    RecordingExchange exchange;
    ORVUserExchangeService* before = ORVSetUserExchangeService(&exchange);
    ORVUserComptes& comptes = Make();
    // The service reports success, then failure. Both must leave the dialogs empty, so a false
    // answer is not to be taken for a file of an unknown kind.
    for (bool made : {true, false}) {
        exchange.answer = made;
        panels.answers = {CPFileSpec(folder / "releve.txt")};
        dialogs.shown.clear();
        comptes.DoCommand(500);
        EXPECT_EQ(exchange.calls.back(), "ImportTEXTFile releve.txt") << made;
        EXPECT_EQ(dialogs.shown.size(), 0u) << made;
    }
    ORVSetUserExchangeService(before);
}

class ComptesLines : public ComptesFixture {};

TEST_F(ComptesLines, AClosedAccountWithAnotherPasswordHidesItsAmountsAndThoseOfItsSums)
{
    unsigned char stored[256];
    ASSERT_TRUE(ORVHashComptePassword(PStr("secret"), 1000, stored));
    AddMember("Privé", [&](UserCompte& e) {
        e.hasPassword = 1;
        CPStrCopy(stored, e.password);
        // The three amounts give columns 4, 5 and 6: 30 alone, 20 + 30 = 50 and 10 + 20 + 30 = 60.
        // With Courant's 1 + 2 + 3 = 6 the total line reaches 66.
        e.sums = MontantSet(10, 20, 30);
    });
    AddMember("Courant", [](UserCompte& e) { e.sums = MontantSet(1, 2, 3); });
    Make().SetSortOrder(0);  // caption, Privé, Courant, total
    EXPECT_EQ(Cell(2, 6), "");
    EXPECT_EQ(Cell(3, 6), Amount(6));
    // Prepared() describes the line prepared last, here row 3 through the Cell call just above.
    // Another Cell in between would change what is tested.
    EXPECT_TRUE(list->Prepared().locked == false);
    list->Prepare(2);
    EXPECT_TRUE(list->Prepared().locked);
    list->Prepare(1);
    EXPECT_TRUE(list->Prepared().locked) << "the caption line sums it";
    list->Prepare(4);
    EXPECT_TRUE(list->Prepared().locked) << "so does the total line";
    EXPECT_EQ(Cell(4, 1), "Solde global");
    EXPECT_EQ(Cell(4, 2), "");

    // The hash was made from "secret", so the capitals given here also show that case does not
    // count in a password.
    group->SetLastPassword(PStr("SECRET"));
    EXPECT_EQ(Cell(2, 6), Amount(60)) << "the group's last password opens it";
    EXPECT_EQ(Cell(2, 4), Amount(30));
    EXPECT_EQ(Cell(2, 5), Amount(50));
    EXPECT_EQ(Cell(4, 6), Amount(66));
}

TEST_F(ComptesLines, CopiesHoldTheLinesAsTheScreenShowsThemTheLockedAmountsEmpty)
{
    unsigned char stored[256];
    ASSERT_TRUE(ORVHashComptePassword(PStr("secret"), 1000, stored));
    AddMember("Courant", [](UserCompte& e) { e.sums = MontantSet(1, 2, 3); });
    AddMember("Privé", [&](UserCompte& e) {
        e.hasPassword = 1;
        CPStrCopy(stored, e.password);
    });
    Make().SetSortOrder(0);
    CPListHeader& header = module->GetHeader();
    // Only columns 1 and 6 stay visible, so each copied line is a name, a tab and one amount. The
    // loop goes by position, the choice by id, as the two need not agree.
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        const CPListHeaderColumnID id = header.ColumnToId(position);
        header.ShowColumn(position, id == 1 || id == 6);
    }
    // A line drawn last must not leak into the lines written.
    list->BeforeDrawingLine(4);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, false);
    // The lines count from 0 here, whereas Prepare and Cell count from 1: 0 is the caption and 3
    // the total line. Both end in an empty amount because they sum the locked account.
    list->SelectionToTabCrStream({0, 1, 2, 3}, text);
    EXPECT_EQ(CPHandleToUtf8(static_cast<Handle>(bytes)),
              "Groupe\t\r\nCourant\t" + Amount(6) + "\r\nPrivé\t\r\nSolde global\t\r\n");
}

TEST_F(ComptesLines, AnOpenAccountInAnotherCurrencyIsConvertedThenRoundedBeforeItIsSummed)
{
    AddDevise(2, "USD", 3);
    AddMember("Dollars", [](UserCompte& e) { e.devise = 2; });
    AddMember("Euros");
    FakeMemberCompte& dollars = Prepare("Dollars");
    // Currency and amounts are set on the open account and not on the group's entry, so the line
    // has to take them from the account while it is open.
    dollars.devise = Code("USD");
    dollars.sums = MontantSet(0, 0, 10.01);
    Make().SetSortOrder(0);
    Open("Dollars");
    ASSERT_NE(Opened("Dollars"), nullptr);
    const double shown = CPArrondi(group->DeviseToMontant(Code("USD"), 10.01), group->GetDecimals(), false);
    // This guards the test itself: if the conversion changed nothing, the checks below would pass
    // without any conversion.
    EXPECT_NE(shown, 10.01);
    EXPECT_EQ(Cell(2, 4), Amount(shown));
    EXPECT_EQ(Cell(2, 2), "USD");
    list->Prepare(4);
    // The total has to add the rounded figure the line shows. Summing the unrounded conversion
    // could give a total that differs from its own lines.
    EXPECT_DOUBLE_EQ(list->Prepared().soldes.pointe, shown);
}

TEST_F(ComptesLines, ADoubleClickInTheBudgetColumnTogglesTheInclusionAndElsewhereOpens)
{
    AddMember("Courant", [](UserCompte& e) { e.budget = 1; });
    Prepare("Courant");
    Make().SetSortOrder(0);
    EXPECT_EQ(Cell(2, 12), "\xE2\x88\x9A");
    list->ClickInLineItem(1, 12, Point{0, 0}, true, 0);
    UserCompte entry;
    group->GetCompteInfos(1, &entry);
    EXPECT_EQ(entry.budget, 0);
    EXPECT_EQ(Cell(2, 12), " ");
    EXPECT_EQ(Opened("Courant"), nullptr);
    // Select counts from 1 and the click from 0, so both mean Courant's row.
    Select({2});
    list->ClickInLineItem(1, 6, Point{0, 0}, true, 0);
    EXPECT_NE(Opened("Courant"), nullptr);
}

TEST_F(ComptesLines, AnOldLayoutGetsTheNewColumnsAfterTheRetiredOneWhichHides)
{
    {
        struct OldHeader : CPListHeader {
            CPListView* GetList() override { return nullptr; }
        } old;
        // This stands for a layout saved with four columns only, the retired 7 between 4 and 6, so
        // that columns placed after 7 can be told from columns put at the end.
        for (CPListHeaderColumnID id : {1, 4, 7, 6})
            old.AddColumn(id, true, 60, 10, 500, PStr("x"), 16);
        unsigned char name[256];
        // It is stored under the id the real header uses, so Make finds it as the group's own
        // layout.
        old.SaveLayout(group->GetPreferences(), ORVUserComptesHeader::kLayoutID, CPUtf8ToPString("old", name));
    }
    Make();
    ORVUserComptesHeader& header = module->GetHeader();
    const unsigned int seven = header.IdToColumn(7);
    ASSERT_NE(seven, 0u);
    EXPECT_EQ(header.IdToColumn(16), seven + 1);
    EXPECT_EQ(header.IdToColumn(19), seven + 2);
    EXPECT_FALSE(header.ColumnIsVisible(seven));
    std::vector<CPListHeaderColumnID> listed;
    // The corner menu leaves out column 1 as well as the retired 7, so neither can be shown or
    // hidden from there.
    for (unsigned int position : corner->MenuColumns())
        listed.push_back(header.ColumnToId(position));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 1), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 7), 0);
    EXPECT_EQ(listed.size(), 17u) << "every other column";
}

TEST_F(ComptesLines, TheTextSizeSetsTheLineHeightAndTheLayoutKeepsIt)
{
    ORVUserComptes& comptes = Make();
    comptes.SetTextSize(18);
    EXPECT_EQ(list->GetLineHeight(), 23);
    // The views go first, then the module ends and is destroyed. The 18 read after the second Make
    // can therefore come only from what the group kept.
    DropViews();
    module->Ending();
    module.reset();
    Make();
    EXPECT_EQ(module->GetTextSize(), 18);
}

// Menus pick the item a test sets beforehand (1-based; 0 dismisses).
class PickingHosts : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    // The choice is read when the menu's host is made, so a test must set it before the click that
    // shows the menu.
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override
    {
        std::unique_ptr<CPMenuHost> host = CPRecordingHostFactory::MakeMenuHost(menu);
        // The cast relies on the base factory making recording hosts for menus.
        static_cast<CPRecordingMenuHost*>(host.get())->ChooseOnDisplay(choice);
        return host;
    }
    int choice = 0;
};

// The corner menu ends with the group's saved column layouts: choosing one
// lays the columns out as it holds them, "Présentation d'origine" brings
// the declared columns back.
TEST_F(ComptesLines, TheCornerMenuAppliesTheGroupsSavedLayoutsAndTheOriginalOne)
{
    // Outlives the views it hosts, which the fixture ends.
    static PickingHosts hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    Make();
    ORVUserComptesHeader& header = module->GetHeader();
    const unsigned int banque = header.IdToColumn(4);
    ASSERT_NE(banque, 0u);
    // The column has to be visible at the start, or hiding it would prove nothing.
    ASSERT_TRUE(header.ColumnIsVisible(banque));
    // The column is hidden only while the layout is saved, then shown again, so the saved layout
    // differs from the screen and applying it has a visible effect.
    header.ShowColumn(banque, false);
    header.SaveLayout(group->GetUserColumns(), 128, PStr("Sans banque"));
    header.ShowColumn(banque, true);

    // The column items, the separator, "Police" and "Taille"; then the
    // layout part: a separator, "Présentation d'origine", a separator, the
    // set's name and its layouts.
    const int sizesItem = static_cast<int>(corner->MenuColumns().size()) + 3;
    hosts.choice = sizesItem + 5;
    EXPECT_TRUE(corner->ClickInside(nullptr, Point{}, 0, 1, 0));
    // The position is looked up again from the id, as laying the columns out may move them.
    EXPECT_FALSE(header.ColumnIsVisible(header.IdToColumn(4))) << "the saved layout";

    hosts.choice = sizesItem + 2;
    EXPECT_TRUE(corner->ClickInside(nullptr, Point{}, 0, 1, 0));
    EXPECT_TRUE(header.ColumnIsVisible(header.IdToColumn(4))) << "the declared columns";
    CPSetHostFactory(previous);
}

// The accounts list over a drag that the test reads.
class DraggingList : public ORVUserComptesListView {
public:
    using ORVUserComptesListView::AddDragData;
    using ORVUserComptesListView::ORVUserComptesListView;
    // Takes the place of the real drag and never looks at it, which lets the test pass null for
    // it. Only the text is kept, copied by its size as no terminator is promised.
    void AddDragData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data, bool) override
    {
        if (type == 'TEXT')
            texts.emplace_back(static_cast<const char*>(data), size);
    }
    std::vector<std::string> texts;
};

// A dragged account row carries its file's name as text, a caption line or
// the total line the caption it shows.
TEST_F(ComptesLines, ADraggedLineCarriesItsFileNameOrItsCaptionAsText)
{
    AddMember("Courant.cpt");
    AddMember("Livret.cpt");
    Make().SetSortOrder(0);
    corner.reset();
    // The new list is built before the assignment destroys the old one, so for a moment the module
    // has two.
    list = std::make_unique<DraggingList>(*module, module->GetWindow(), root.get(), 1, 0, 0, -1, -1, 48,
                                          &module->GetHeader());
    auto& dragging = static_cast<DraggingList&>(*list);
    ASSERT_EQ(Rows().size(), 4u) << "the caption, two accounts and the total line";
    for (long line = 0; line < 4; ++line)
        dragging.FillDragData(nullptr, nullptr, line);
    EXPECT_EQ(dragging.texts, (std::vector<std::string>{"Groupe", "Courant.cpt", "Livret.cpt", "Solde global"}));
}

// The views of a window of the module's own: each is the module's while it
// lives; the column titles take the module's font, at 12 points at the
// most, and print above the list; the placard's menu lists the settings
// panes by name and opens the settings on the one chosen.
TEST_F(ComptesLines, TheOwnWindowsViewsServeTheModuleWhileTheyLive)
{
    static PickingHosts hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    ORVUserComptes& comptes = Make();
    CPWindow* window = comptes.GetWindow();
    {
        // The three views live in this block only, so that their destructors run while the module
        // is still there to be asked about them.
        ORVUserComptesTopView top(comptes, window, root.get(), 3, 0, 0, -1, 40, 16);
        ORVUserComptesHeaderView titles(comptes, window, root.get(), 4, 0, 40, -1, 17, 16);
        ORVUserComptesBottomView placard(comptes, window, root.get(), 5, 0, 380, -1, 16, 12, true);
        EXPECT_EQ(comptes.GetTopView(), &top);
        EXPECT_EQ(comptes.GetHeaderView(), &titles);
        EXPECT_EQ(comptes.GetBottomView(), &placard);
        EXPECT_EQ(titles.GetListView(), list.get());

        // A size above 12 is needed to see the limit: the list takes 18 while the titles stay at
        // 12.
        comptes.SetTextSize(18);
        CPRecordingGraphicEnv env;
        titles.SetColumnStyle(&env, 1, 1, PStr("Compte"), 0, 0, true);
        EXPECT_EQ(env.GetTextFont(), comptes.GetTextFont());
        EXPECT_EQ(env.GetTextSize(), 12);
        EXPECT_EQ(env.GetTextFace(), 0);

        ORVUserComptesPrintInfos infos;
        const Rect page{0, 0, 800, 600};
        comptes.UpdatePrintInfos(page, &infos);
        // 17 is the height given to the titles view above, so the printed band follows the view
        // and not the text size.
        EXPECT_EQ(infos.columns.bottom - infos.columns.top, 17) << "as high as the titles";
        // The list starts one point higher than the titles end, so the two overlap by that point.
        EXPECT_EQ(infos.list.top, infos.columns.bottom - 1);

        const std::vector<short> panes = ORVUserComptesBottomView::PanesByName();
        ASSERT_EQ(panes.size(), 22u);
        std::vector<std::string> names;
        for (short pane : panes) {
            unsigned char name[256];
            // The names are compared by keys that ignore case and accents, so that an accented
            // capital sorts with its plain letter.
            names.push_back(CPStrSortKey(CPStrGet(604, pane, name), CPStrStrength::IgnoreCaseAndDiacritics));
        }
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        hosts.choice = 2;
        // A Point gives the vertical place first, so 90 is the horizontal one, outside the menu,
        // and 20 in the later click is inside. The refused click must leave the settings pane at
        // 0.
        EXPECT_FALSE(placard.ClickInside(nullptr, Point{8, 90}, 0, 1, 0)) << "beyond the menu's 80 points";
        EXPECT_EQ(group->GetDefaultPrefsPane(), 0);
        EXPECT_TRUE(placard.ClickInside(nullptr, Point{8, 20}, 0, 1, 0));
        // Menu items count from 1 and the vector from 0, so choice 2 is panes[1].
        EXPECT_EQ(group->GetDefaultPrefsPane(), panes[1]);

        unsigned char help[256] = {0};
        EXPECT_TRUE(placard.GetHelp(Point{8, 20}, help, nullptr));
        // rfind from position 0 can match only at the start, so this checks how the help text
        // begins.
        EXPECT_EQ(CPPStringToUtf8(help).rfind("Le menu local Pr", 0), 0u) << CPPStringToUtf8(help);
    }
    // Each view has withdrawn from the module as it was destroyed; a pointer left behind would
    // lead to a dead view.
    EXPECT_EQ(comptes.GetTopView(), nullptr);
    EXPECT_EQ(comptes.GetHeaderView(), nullptr);
    EXPECT_EQ(comptes.GetBottomView(), nullptr);
    CPSetHostFactory(previous);
}

}  // namespace
