// The invoices window's undoable actions over a group whose store keeps its
// documents in memory and a member account that takes the bookings, the
// invoice dialog answered by scripted passes: what each action stores and
// books, what Undo and Redo bring back, and what the window keeps for the
// Undo command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesActions.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/app/group/business/BookingTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

namespace {

// The store as the group file keeps it: keys from 1 on, never given twice,
// each change announced to the group's listeners.
class ActionsStore : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    using MemoryGroup::GetFacture;

    // The document is in the map before the base class is told, so a listener that looks the new
    // key up finds it. The caller's own `facture` receives the key too, and the announcement works
    // on a local `at`, which leaves the caller's `position` out of it.
    void AddFacture(Facture& facture, unsigned int* position, bool) override
    {
        // Counted apart from the map's contents, so a deletion frees no key: after 1, 2 and 3,
        // deleting 3 still makes the next one 4. A document brought back by Undo or Redo can
        // therefore return under another key.
        const unsigned int key = ++lastKey;
        facture.header.header.dataID = key;
        invoices[key] = facture;
        if (position)
            *position = key;
        invoicesAdded.push_back(key);
        unsigned int at = key;
        ORVUserPreferences::AddFacture(facture, &at, false);
    }
    void ModifyFacture(unsigned int number, Facture& facture) override
    {
        // The old contents have to be read before the map entry is overwritten, because the
        // announcement carries both versions.
        Facture before;
        GetFacture(number, &before);
        invoices[number] = facture;
        invoicesModified.push_back(number);
        ORVUserPreferences::ModifyFacture(number, before, facture);
    }
    void DeleteFacture(unsigned int number) override
    {
        // An unknown key is ignored without an announcement, so deleting the same document twice
        // is harmless.
        if (invoices.count(number) == 0)
            return;
        // Announced before the erase, so listeners can still read the document while they are told
        // of its going.
        ORVUserPreferences::DeleteFacture(number);
        invoices.erase(number);
    }
    // Counts the whole map without looking at the deleted flag, since a deletion here takes the
    // entry out.
    unsigned GetNbOfFactures() const override { return static_cast<unsigned>(invoices.size()); }

    // The last key given, shared with the fixture's Store, so that documents set up by a test and
    // those added by an action draw on one sequence.
    unsigned int lastKey = 0;
    // The keys that went through AddFacture, in order. Documents placed by Store are not among
    // them, so a test finds here just what an action created.
    std::vector<unsigned int> invoicesAdded;
};

// Returns a copy of a record's field. The test macros take their arguments by reference, and this
// way they bind to a temporary instead of to the record's member.
template <class T>
T Of(T field)
{
    return field;
}

// The first byte is the length and the characters follow: 2, 'U', 'n' reads as "Un". The
// conversion to UTF-8 lets accented texts be compared with the literals of this file.
std::string Text(const unsigned char* pascal)
{
    return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]));
}

// One byte of the field holds the length, so the limit passed is N - 1: a field of 32 bytes takes
// 31 characters. The text is first converted in a buffer of 256 bytes, room for the longest Pascal
// string.
template <std::size_t N>
void SetText(unsigned char (&field)[N], const std::string& utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    CPStrCopy(text, field, static_cast<short>(N - 1));
}

// The reference serves as the designation too, so two lines made with the same arguments agree in
// both. The fields not set here keep the defaults of LigneFacture.
LigneFacture ArticleLine(short article, const char* reference, double quantity, double pu)
{
    LigneFacture line;
    line.article = article;
    SetText(line.reference, reference);
    SetText(line.libelle, reference);
    line.quantity = quantity;
    line.pu = pu;
    return line;
}

using Step = ScriptedHostFactory::Step;

// The cast is unchecked: a step may use this only while the host is showing the invoice dialog.
ORVFactureDialogClass& DialogOf(CPRecordingDialogHost& h)
{
    return *static_cast<ORVFactureDialogClass*>(h.GetCPDialog());
}

// The item number is captured by value, because the step runs later, when the dialog opens. The
// item must exist in that dialog, as its pointer is dereferenced unchecked.
Step ClickButton(short item)
{
    return [item](CPRecordingDialogHost& h) {
        h.SetActiveControl(nullptr);
        h.ButtonClick(*h.Item(item));
    };
}

// The user changes the document in the dialog, then confirms it.
Step ChangeThenOK(std::function<void(ORVFactureDialogClass&)> change)
{
    // The change is copied into the step, but whatever it captured by reference must still be
    // alive when the dialog runs. It is applied before the click because OK ends the editing.
    return [change](CPRecordingDialogHost& h) {
        change(DialogOf(h));
        h.SetActiveControl(nullptr);
        h.ButtonClick(*h.Item(kORVFactureOK));
    };
}

// Runs the window's commands for real, over a store in memory and one member account. A test
// stores its documents, calls Start, selects lines, queues a script for each dialog it expects and
// then sends the command. The outcome is read from `store`, from `banque->operations` and from
// UndoOffered. A document stored after Start appears in the list once Preload has been called,
// since Store announces nothing.
class FacturesActions : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The fixture's group gives way to one whose store takes documents.
        gUserPrefs = nullptr;
        // The container goes before the group because it is built on the group's address, as the
        // rebuilding below shows, and must not outlive it.
        container.reset();
        group.reset();
        auto made = std::make_unique<ActionsStore>(storeStorage);
        // The typed pointer is taken before ownership moves to the base fixture's `group`, through
        // which `invoicesAdded` and `lastKey` could not be reached.
        store = made.get();
        group = std::move(made);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());

        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        // Replaces any clock set by the `environment` member, which is built before SetUp runs.
        // The day is thirteen days after the date that Header gives its documents.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2026)) + 10 * 3600);
        // These setters return what was in force before, which is kept for TearDown. The dialog
        // host factory is instead read through its getter first, then replaced.
        mPreviousServices = ORVSetUserServices(&services);
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);

        Write(root / "Banque.cpt", "account");
        CPFileSpec file(root / "Banque.cpt");
        // The id under which the group knows the account. It is what BookIn selects in the dialog
        // and what a booked document carries in `header.compte`.
        banqueID = group->AddCompte(file, 0);
        banque = Open(std::make_unique<MemoryCompte>("Banque", file));
    }
    void TearDown() override
    {
        // The view goes first: its destructor calls SetListView on the module, which must still
        // exist. Both go before the base class's TearDown, as the module works on the group.
        view.reset();
        module.reset();
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        ORVSetUserServices(mPreviousServices);
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
        CompteFixture::TearDown();
    }

    // A document in the store, as the group file holds it.
    unsigned int Store(FactureHeader header, std::vector<LigneFacture> lines = {})
    {
        Facture facture;
        facture.header = header;
        for (const LigneFacture& line : lines)
            facture.lignes.AddItem(line);
        // Written straight into the map, past AddFacture: no listener hears of it and
        // `invoicesAdded` stays empty. The totals in the header are kept as given and are not
        // worked out from the lines, so a test has to make the two agree where it matters.
        const unsigned int key = ++store->lastKey;
        facture.header.header.dataID = key;
        store->invoices[key] = facture;
        return key;
    }
    // An unpaid document: the balance equals the total, and the amounts before and after tax are
    // the same. The three dates are filled alike, so the document is dated whatever its kind.
    static FactureHeader Header(EtatFacture etat, const char* libelle, double total)
    {
        FactureHeader header;
        header.etat = etat;
        SetText(header.libelle, libelle);
        header.date = header.date_devis = header.date_bl = CPGetDate(2, 3, 2026);
        header.total_ht = header.total_ttc = header.solde = total;
        return header;
    }
    // The window's module over the store, its list following its lines.
    ORVUserFactures& Start()
    {
        // The view is attached before IUserFactures, so it is already there while the module sets
        // itself up. Before a second Start, reset `view` and then `module`: assigning over
        // `module` alone would destroy it while the old view still refers to it.
        module = std::make_unique<ORVUserFactures>(*group, true);
        view = std::make_unique<FacturesListView>(*module);
        module->IUserFactures(nullptr);
        return *module;
    }
    // The documents selected alone, by key.
    void Select(std::vector<unsigned int> keys)
    {
        // Earlier selections are dropped first, so the result is exactly `keys`. An empty list
        // leaves nothing selected.
        view->SelectAllLines(false);
        for (unsigned int key : keys) {
            unsigned int line = 0;
            // A key that is not listed, a hidden document for instance, fails here. The assertion
            // leaves this helper only, and the test itself goes on.
            ASSERT_TRUE(module->FindFacture(key, &line)) << key;
            view->SelectLine(static_cast<long>(line) - 1, true);
        }
    }
    std::vector<unsigned int> SelectedKeys()
    {
        // Rows from the view start at 0 and the module's items at 1, hence the row + 1 below. The
        // result is sorted by key, so the expected keys must be written in rising order, whatever
        // the order on screen.
        std::vector<unsigned int> keys;
        for (long row : view->Selected()) {
            FacturesDataItem item;
            module->GetListItem(row + 1, &item);
            keys.push_back(Of(item.facture));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<unsigned int> Listed()
    {
        // Tells which documents are listed, not in which order: the keys are sorted before they
        // are returned.
        std::vector<unsigned int> keys;
        for (unsigned int n = 1; n <= module->GetLines().GetNumItems(); ++n) {
            FacturesDataItem item;
            module->GetListItem(n, &item);
            keys.push_back(Of(item.facture));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Whether the Undo command is offered, and under which text.
    bool UndoOffered(std::string* text = nullptr)
    {
        // One command serves both ways: after an undo it offers the redo, so a true result may
        // mean either and the text tells which. Without a last action `text` is left as it was,
        // which is why the tests assert the result before they read a string used earlier.
        bool enabled = false, checked = false;
        EXPECT_TRUE(module->GetCommandState(kCPUndoCommand, &enabled, &checked));
        CPActionHandler& handler = module->GetActionHandler();
        if (text && handler.GetLastAction()) {
            unsigned char name[256] = {0};
            if (handler.CanUndo())
                handler.GetLastAction()->GetUndoText(name);
            else
                handler.GetLastAction()->GetRedoText(name);
            *text = Text(name);
        }
        return enabled;
    }
    // Queues the steps of one dialog. Dialogs take the scripts in the order queued, so they have
    // to be there before the command that opens them.
    void Script(std::vector<Step> steps) { factory.scripts.push_back(std::move(steps)); }
    // "Créer l'opération" ticked, in account `compte`.
    static void BookIn(ORVFactureDialogClass& d, short compte)
    {
        static_cast<CPDialogCheckBox*>(d.GetDialogItem(kORVFactureCreateOp))->SetValue(true);
        static_cast<CPResourceSetPopUpItem*>(d.GetDialogItem(kORVFactureCompte))->SetValue(compte);
    }
    std::vector<std::string> Questions() const
    {
        // The messages add up over the whole test, as nothing here clears them, so a later count
        // includes the earlier questions.
        std::vector<std::string> asked;
        for (const auto& shown : dialogs.shown)
            asked.push_back(MacRomanToUtf8(shown.message));
        return asked;
    }

    // The module windows, the keys held.
    PeriodTableEnvironment environment;
    CPMemoryResourceStorage storeStorage;
    ActionsStore* store = nullptr;  // the fixture's group
    BookingServices services;
    ScriptedHostFactory factory;
    MemoryCompte* banque = nullptr;  // owned by the container
    short banqueID = 0;
    // Declared before `view`, so that even without TearDown the view, destroyed first, would still
    // find its module.
    std::unique_ptr<ORVUserFactures> module;
    std::unique_ptr<FacturesListView> view;

private:
    // What was in force before SetUp, put back by TearDown so that later tests in the same process
    // don't inherit this fixture's services and dialogs.
    ORVUserServices* mPreviousServices = nullptr;
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory = nullptr;
};

// Creating (6100) and editing (6101) must not merely leave no undo of their own but also drop one
// that is pending. The test therefore first leaves something to undo, then something to redo,
// since a plain "nothing offered" would also hold in a fresh window.
TEST_F(FacturesActions, ANewOrEditedDocumentIsStoredAndBookedButNeverOfferedToUndo)
{
    const unsigned int devis = Store(Header(kEtatDevis, "Devis", 50));
    Start();
    // Something to undo first: a hidden document.
    Select({devis});
    // Hides the selected quote. It stays out of the list from here on, which is why the list holds
    // the new document alone after the creation.
    module->DoCommand(6115);
    ASSERT_TRUE(UndoOffered());

    // The line is added to the dialog's array directly, so UpdateTotal has to be called by hand
    // for the total to follow it: 2 at 60 make 120.
    Script({ChangeThenOK([this](ORVFactureDialogClass& d) {
        d.GetLignes().AddItem(ArticleLine(1, "A", 2, 60));
        d.UpdateTotal();
        static_cast<CPDialogTextItem*>(d.GetDialogItem(kORVFactureLibelle))->SetText(PStr("Travaux"));
        BookIn(d, banqueID);
    })});
    EXPECT_TRUE(module->ExecuteCommand(6100));
    ASSERT_EQ(store->invoicesAdded.size(), 1u);
    const unsigned int added = store->invoicesAdded[0];
    const Facture& stored = store->invoices[added];
    EXPECT_EQ(Text(stored.header.libelle), "Travaux");
    EXPECT_EQ(Of(stored.header.compte), banqueID) << "stored as the booking left it";
    ASSERT_EQ(banque->operations.size(), 1u);
    // The link between the two records: the invoice carries the data id of the operation made in
    // the account. The id is cast to a signed value so that both sides compare with the same type.
    EXPECT_EQ(Of(stored.header.operation), Of(std::int32_t(banque->operations[0].second.header.dataID)));
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{added}));
    EXPECT_FALSE(UndoOffered()) << "not even the hiding kept before";

    // Edited: changed, stored, and still nothing to undo.
    Select({added});
    module->DoCommand(6115);
    // Undone, the hiding becomes something to redo, and the edit that follows must drop that as
    // well.
    module->GetActionHandler().UndoLastAction();
    ASSERT_TRUE(UndoOffered()) << "the hiding can be redone";
    Select({added});
    Script({ChangeThenOK([](ORVFactureDialogClass& d) {
        static_cast<CPDialogTextItem*>(d.GetDialogItem(kORVFactureLibelle))->SetText(PStr("Travaux faits"));
    })});
    EXPECT_TRUE(module->ExecuteCommand(6101));
    EXPECT_EQ(Text(store->invoices[added].header.libelle), "Travaux faits");
    EXPECT_EQ(banque->operations.size(), 1u) << "the booking stays";
    EXPECT_FALSE(UndoOffered());
}

// Three dialogs are scripted for three selected documents, and the second cancels. What was
// confirmed before the cancel stays stored, and the documents after it are left alone.
TEST_F(FacturesActions, EditingStopsAtTheFirstCancelledDialog)
{
    const unsigned int a = Store(Header(kEtatFacture, "Un", 10));
    const unsigned int b = Store(Header(kEtatFacture, "Deux", 20));
    const unsigned int c = Store(Header(kEtatFacture, "Trois", 30));
    Start();
    Select({a, b, c});
    std::vector<std::string> offered;
    // Makes a step that notes the designation shown on opening and then replaces it. `offered` is
    // captured by reference and outlives the command that runs the steps.
    const auto rename = [&offered](const char* to) {
        return ChangeThenOK([&offered, to](ORVFactureDialogClass& d) {
            offered.push_back(Text(d.GetWorkingFacture().header.libelle));
            static_cast<CPDialogTextItem*>(d.GetDialogItem(kORVFactureLibelle))->SetText(PStr(to));
        });
    };
    Script({rename("Un bis")});
    Script({[&offered](CPRecordingDialogHost& h) {
        offered.push_back(Text(DialogOf(h).GetWorkingFacture().header.libelle));
        h.SetActiveControl(nullptr);
        h.ButtonClick(*h.Item(kORVFactureCancel));
    }});
    // Never played when all goes well. Were the editing to go on after the cancel, this script
    // would add "Trois" to `offered` and rename the third document.
    Script({rename("Trois bis")});
    module->DoCommand(6101);
    EXPECT_EQ(offered, (std::vector<std::string>{"Un", "Deux"})) << "the third is never offered";
    EXPECT_EQ(Text(store->invoices[a].header.libelle), "Un bis");
    EXPECT_EQ(Text(store->invoices[b].header.libelle), "Deux");
    EXPECT_EQ(Text(store->invoices[c].header.libelle), "Trois");
    EXPECT_FALSE(UndoOffered());
}

// Calls MakeCopy on its own, without store or dialog. The fields are given telling values
// beforehand, so that one left uncleared shows up.
TEST_F(FacturesActions, ADuplicateStartsAsANewUnbookedDocument)
{
    FactureHeader h = Header(kEtatDevis, "Cuisine", 1200);
    h.etatDevis = 3;  // refused
    SetText(h.no_devis, "D-12");
    SetText(h.no_bl, "BL-3");
    SetText(h.numero, "F-7");
    h.solde = 200;
    h.soldee = true;
    h.compte = 4;
    h.operation = 88;
    h.note = 5;
    h.pj = 6;
    h.relances = 2;
    h.relance1 = h.relance2 = h.relance3 = CPGetDate(1, 2, 2026);
    h.client = 9;
    h.echeance = CPGetDate(1, 4, 2026);
    Facture facture;
    facture.header = h;
    facture.header.header.dataID = 12;
    ORVUserFacturesDuplicateAction::MakeCopy(facture);
    const FactureHeader& copy = facture.header;
    EXPECT_EQ(Of(copy.etat), kEtatDevis);
    EXPECT_EQ(Of(copy.etatDevis), 1) << "a refused quote's copy is in progress";
    EXPECT_EQ(Of(copy.header.dataID), 0u);
    EXPECT_EQ(Text(copy.no_devis) + Text(copy.no_bl) + Text(copy.numero), "");
    EXPECT_EQ(Of(copy.date) + Of(copy.date_devis) + Of(copy.date_bl), 0u);
    // The copy owes its full total again: of 1200, only 200 was left to pay on the original.
    EXPECT_DOUBLE_EQ(Of(copy.solde), 1200);
    EXPECT_FALSE(Of(copy.soldee));
    EXPECT_EQ(Of(copy.compte) + Of(copy.operation) + Of(copy.note) + Of(copy.pj), 0);
    EXPECT_EQ(Of(copy.relance1) + Of(copy.relance2) + Of(copy.relance3), 0u);
    // Only the reminder dates are cleared. The count, the client and the due date pass to the
    // copy, so whoever adds a field to the record has to decide on which side it belongs.
    EXPECT_EQ(Of(copy.relances), 2) << "the reminder count stays";
    EXPECT_EQ(Of(copy.client), 9);
    EXPECT_EQ(Of(copy.echeance), CPGetDate(1, 4, 2026));

    // An accepted quote stays accepted.
    facture.header.etatDevis = 2;
    // Run again on the same document, which is by now a copy itself: the quote's state alone is
    // set anew, and 2 is kept where 3 became 1.
    ORVUserFacturesDuplicateAction::MakeCopy(facture);
    EXPECT_EQ(Of(facture.header.etatDevis), 2);
}

// One dialog opens per selected document. Cancelling the second must keep the first copy and make
// an undo that covers just that one.
TEST_F(FacturesActions, DuplicatingTwoAndCancellingTheSecondStoresOneCopyThatUndoRemoves)
{
    const unsigned int a = Store(Header(kEtatDevis, "Un", 10));
    const unsigned int b = Store(Header(kEtatDevis, "Deux", 20));
    Start();
    Select({a, b});
    Script({ChangeThenOK([](ORVFactureDialogClass& d) {
        static_cast<CPDialogTextItem*>(d.GetDialogItem(kORVFactureLibelle))->SetText(PStr("Un bis"));
    })});
    Script({ClickButton(kORVFactureCancel)});
    module->DoCommand(6102);
    ASSERT_EQ(store->invoicesAdded.size(), 1u);
    const unsigned int copy = store->invoicesAdded[0];
    EXPECT_EQ(Text(store->invoices[copy].header.libelle), "Un bis");
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{a, b, copy}));
    std::string undo;
    ASSERT_TRUE(UndoOffered(&undo));
    EXPECT_EQ(undo, "Annuler Dupliquer");

    module->DoCommand(kCPUndoCommand);
    EXPECT_EQ(store->invoices.count(copy), 0u);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{a, b}));
    // The selection goes back to what it was before the command, so the same command could be
    // given again at once.
    EXPECT_EQ(SelectedKeys(), (std::vector<unsigned int>{a, b})) << "the two originals selected again";

    // Redone, the copy comes back once, as it was stored.
    ASSERT_TRUE(UndoOffered(&undo));
    EXPECT_EQ(undo, "Refaire Dupliquer");
    module->DoCommand(kCPUndoCommand);
    ASSERT_EQ(store->invoices.size(), 3u);
    // Looked up as the highest key instead of under `copy`, because the store gives no key twice
    // and the copy may come back under a new one.
    EXPECT_EQ(Text(store->invoices.rbegin()->second.header.libelle), "Un bis");
}

// The lines left in the dialog become a new document, the part, and the stored document keeps the
// rest. The cases check how the total, the balance and the settled mark come out on both sides.
TEST_F(FacturesActions, DividingSharesTheLinesAndWhatWasAlreadyPaid)
{
    struct Case {
        const char* what;
        EtatFacture etat;
        double total, solde;
        bool soldee;
        // The lines of the divided document: quantities of 100.00 (A) and
        // of one unit (B, priced by `bPrice`).
        double aQuantity, bPrice;
        // The part the user keeps in the dialog: A's quantity (0: no A)
        // and whether B goes with it.
        double partA;
        bool partB;
        double dividedTotal, dividedSolde;
        bool dividedSoldee;
        double partTotal, partSolde;
        bool partSoldee;
    };
    // In the first case 600 of the 1000 is paid. The lines are A, 6 at 100, and B at 400, and the
    // user keeps B alone. The divided document falls to 600, which the payment covers, so its
    // balance is 0 and it is settled; the part of 400 is wholly unpaid. The credit note has the
    // same split with negative amounts and nothing left to pay on either side.
    const Case cases[] = {
        {"an invoice, a part of whole lines", kEtatFacture, 1000, 400, false, 6, 400, 0, true, 600, 0, true, 400, 400,
         false},
        {"a delivery note, a part over what is left to pay", kEtatBonLivraison, 1000, 400, false, 10, 0, 7, false,
         300, 0, true, 700, 100, false},
        {"a settled credit note", kEtatFacture, -1000, 0, true, -6, -400, 0, true, -600, 0, true, -400, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LigneFacture> lines{ArticleLine(1, "A", c.aQuantity, 100)};
        // A price of 0 means that the document has no line B.
        if (c.bPrice != 0)
            lines.push_back(ArticleLine(2, "B", 1, c.bPrice));
        FactureHeader h = Header(c.etat, "Chantier", c.total);
        // Both numbers are filled whatever the kind, so that the check on `numero` below can tell
        // an invoice's part, which keeps it, from a delivery note's, which loses it.
        SetText(h.numero, "F-1");
        SetText(h.no_bl, "BL-1");
        h.solde = c.solde;
        h.soldee = c.soldee;
        const unsigned int divided = Store(h, lines);
        Start();
        Select({divided});
        Script({ChangeThenOK([&c](ORVFactureDialogClass& d) {
            CPArray_T<LigneFacture>& kept = d.GetLignes();
            // The dialog's lines are replaced outright. The quantity given for A is what goes to
            // the part, not what stays: 7 out of 10 leaves 3 in the divided document.
            kept.Clear();
            if (c.partA != 0)
                kept.AddItem(ArticleLine(1, "A", c.partA, 100));
            if (c.partB)
                kept.AddItem(ArticleLine(2, "B", 1, c.bPrice));
            d.UpdateTotal();
        })});
        EXPECT_TRUE(module->ExecuteCommand(6133));
        ASSERT_EQ(store->invoicesAdded.size(), 1u);
        const Facture& d = store->invoices[divided];
        const Facture& p = store->invoices[store->invoicesAdded[0]];
        EXPECT_DOUBLE_EQ(Of(d.header.total_ttc), c.dividedTotal);
        EXPECT_DOUBLE_EQ(Of(d.header.solde), c.dividedSolde);
        EXPECT_EQ(Of(d.header.soldee) != 0, c.dividedSoldee);
        EXPECT_DOUBLE_EQ(Of(p.header.total_ttc), c.partTotal);
        EXPECT_DOUBLE_EQ(Of(p.header.solde), c.partSolde);
        EXPECT_EQ(Of(p.header.soldee) != 0, c.partSoldee);
        EXPECT_EQ(Text(p.header.numero), c.etat == kEtatFacture ? "F-1" : "") << "the part keeps its own kind's number";
        EXPECT_TRUE(UndoOffered());
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(dialogs.shown.empty()) << Questions().front();
        // Makes ready for the next round's Start: the view before its module, then an emptied
        // store. `invoicesAdded` must be cleared too, as each round expects exactly one addition.
        // The key counter runs on, so keys differ from round to round.
        view.reset();
        module.reset();
        store->invoices.clear();
        store->invoicesAdded.clear();
    }
}

// RemoveLines is called directly on two documents made in memory, so the matching of lines is
// tested apart from the dialog and the totals.
TEST_F(FacturesActions, APartsLinesLeaveTheMatchingLinesOfTheDividedDocument)
{
    // Writes each line left as its reference and whole quantity, "A3" for 3 of A. The fraction is
    // cut off, so the cases keep to whole quantities.
    const auto quantities = [](const Facture& facture) {
        std::vector<std::string> kept;
        for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i) {
            LigneFacture line;
            facture.lignes.GetArrayItem(i, &line);
            kept.push_back(Text(line.reference) + std::to_string(int(line.quantity)));
        }
        return kept;
    };
    struct Case {
        const char* what;
        std::vector<LigneFacture> divided, part;
        std::vector<std::string> kept;
    };
    // In the first case the part takes 2 of the 5 A, leaving "A3", and B, which the part doesn't
    // name, keeps its 2. In the second the part lists the same lines in another order, and that
    // order changes what is left.
    const Case cases[] = {
        {"a quantity taken from a line",
         {ArticleLine(1, "A", 5, 10), ArticleLine(2, "B", 2, 10)},
         {ArticleLine(1, "A", 2, 10)},
         {"A3", "B2"}},
        {"a run ends with the divided lines: the part's next line is not looked at",
         {ArticleLine(1, "A", 1, 10), ArticleLine(2, "B", 1, 10)},
         {ArticleLine(2, "B", 1, 10), ArticleLine(1, "A", 1, 10)},
         {"A1"}},
        {"a designation written otherwise is another line",
         {ArticleLine(1, "A", 5, 10)},
         {ArticleLine(1, "a", 5, 10)},
         {"A5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Facture divided, part;
        for (const LigneFacture& line : c.divided)
            divided.lignes.AddItem(line);
        for (const LigneFacture& line : c.part)
            part.lignes.AddItem(line);
        ORVUserFacturesDivideAction::RemoveLines(divided, part);
        EXPECT_EQ(quantities(divided), c.kept);
    }
}

// With Option held, command 6115 hides the documents that are not selected. Undo then selects the
// ones it brings back, not the two selected before the command.
TEST_F(FacturesActions, HidingTheRestThenUndoingShowsAndSelectsTheHiddenOnes)
{
    std::vector<unsigned int> keys;
    for (const char* name : {"Un", "Deux", "Trois", "Quatre", "Cinq"})
        keys.push_back(Store(Header(kEtatFacture, name, 10)));
    Start();
    Select({keys[1], keys[3]});
    environment.feedback->keys = 0x0800;  // Option
    module->DoCommand(6115);
    // Released at once, so that the commands that follow run without the modifier.
    environment.feedback->keys = 0;
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{keys[1], keys[3]}));
    std::string undo;
    ASSERT_TRUE(UndoOffered(&undo));
    EXPECT_EQ(undo, "Annuler Masquer le reste");
    EXPECT_EQ(store->invoices.size(), 5u) << "the store is not touched";

    module->DoCommand(kCPUndoCommand);
    // `keys` can be compared as it stands: Store hands out rising keys and Listed sorts.
    EXPECT_EQ(Listed(), keys);
    EXPECT_EQ(SelectedKeys(), (std::vector<unsigned int>{keys[0], keys[2], keys[4]}));
    module->DoCommand(kCPUndoCommand);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{keys[1], keys[3]})) << "redone";
}

// The files are asked about one at a time until the user says yes, and from then on the remaining
// ones go without a question. Undo and Redo deal with the documents alone.
TEST_F(FacturesActions, DeletingAsksOnceForTheFilesUntilYesAndUndoBringsBackOnlyTheDocuments)
{
    ORVUserDocuments documents(*group);
    CPFileSpec folder;
    ASSERT_TRUE(documents.GetDevisFolder(&folder));
    std::vector<unsigned int> keys;
    std::vector<std::filesystem::path> files;
    for (const char* number : {"D-1", "D-2", "D-3"}) {
        FactureHeader h = Header(kEtatDevis, number, 10);
        SetText(h.no_devis, number);
        keys.push_back(Store(h));
        // The file has to carry the quote's number and lie in the quotes folder for the deletion
        // to find it.
        files.push_back(folder.GetPath() / (std::string(number) + ".pdf"));
        std::ofstream(files.back()) << "pdf";
    }
    Start();
    Select(keys);
    // Three answers serve three documents: the first confirms the deletion, the second spares the
    // first file, and the third deletes the second file and, unasked, the third.
    dialogs.answers = {true, false, true};  // delete the documents; not the first file; yes
    module->DoCommand(15);
    EXPECT_TRUE(store->invoices.empty());
    EXPECT_TRUE(std::filesystem::exists(files[0]));
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    EXPECT_FALSE(std::filesystem::exists(files[2]));
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Supprimer les factures, BL ou devis sélectionnés ?",
                                                      "Supprimer les documents (fichiers) associés ?",
                                                      "Supprimer les documents (fichiers) associés ?"}));

    module->DoCommand(kCPUndoCommand);
    ASSERT_EQ(store->invoices.size(), 3u);
    std::vector<std::string> back;
    // Compared by quote number, since the documents come back under keys that the store chooses
    // anew.
    for (const auto& [key, facture] : store->invoices)
        back.push_back(Text(facture.header.no_devis));
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, (std::vector<std::string>{"D-1", "D-2", "D-3"}));
    EXPECT_FALSE(std::filesystem::exists(files[1])) << "the files stay deleted";

    // The file is written again so that a redo which deleted files would be noticed; without it
    // the check below would have nothing to look for.
    std::ofstream(files[1]) << "pdf";
    module->DoCommand(kCPUndoCommand);
    EXPECT_TRUE(store->invoices.empty());
    // The count covers the whole test, so three still means the questions of the first deletion
    // and none since.
    EXPECT_EQ(dialogs.shown.size(), 3u) << "redone without a question";
    EXPECT_TRUE(std::filesystem::exists(files[1])) << "nor a file deleted";

    // Answering no to the first question deletes nothing.
    const unsigned int kept = Store(Header(kEtatFacture, "Reste", 5));
    // Store tells no listener, so the lines have to be rebuilt before the new document can be
    // selected.
    module->Preload();
    Select({kept});
    dialogs.answers = {false};
    module->DoCommand(15);
    EXPECT_EQ(store->invoices.count(kept), 1u);
}

// The quote is selected along with the invoice to show that it is passed over: one operation of
// 250 is made, not two, and not one of 350. Undo clears the account and the operation in the
// invoice but takes nothing out of the account.
TEST_F(FacturesActions, BookingTakesOnlyTheInvoicesAndItsUndoLeavesTheOperation)
{
    const unsigned int devis = Store(Header(kEtatDevis, "Devis", 100));
    const unsigned int facture = Store(Header(kEtatFacture, "Facture", 250));
    Start();
    Select({devis, facture});
    // The answer to the choice of account, counted from 0, so this takes the first one listed. A
    // value of -1, used below, cancels the choice.
    dialogs.picks = {0};
    module->DoCommand(6135);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[0].message), "Indiquez le compte");
    ASSERT_EQ(banque->operations.size(), 1u);
    EXPECT_DOUBLE_EQ(banque->operations[0].second.montant, 250);
    EXPECT_EQ(Of(store->invoices[facture].header.compte), banqueID);
    EXPECT_EQ(Of(store->invoices[devis].header.compte), 0);
    std::string undo;
    ASSERT_TRUE(UndoOffered(&undo));
    EXPECT_EQ(undo, "Annuler Générer l'opération");

    module->DoCommand(kCPUndoCommand);
    EXPECT_EQ(Of(store->invoices[facture].header.compte), 0);
    EXPECT_EQ(Of(store->invoices[facture].header.operation), 0);
    EXPECT_EQ(banque->operations.size(), 1u) << "the operation stays in the account";

    // A cancelled account choice books nothing and keeps nothing.
    Select({facture});
    dialogs.picks = {-1};
    module->DoCommand(6135);
    EXPECT_EQ(banque->operations.size(), 1u);
    // Not even the booking undone above is still offered for redoing.
    EXPECT_FALSE(UndoOffered());
}

// Looks at the store's log of modifications as well as at the Undo command: a document without a
// note or a file must not even be written back unchanged.
TEST_F(FacturesActions, RemovingANoteOrAFileFromDocumentsWithoutOneChangesNothing)
{
    const unsigned int a = Store(Header(kEtatFacture, "Un", 10));
    const unsigned int b = Store(Header(kEtatDevis, "Deux", 20));
    Start();
    Select({a, b});
    // Emptied just before the two commands, so that whatever it holds afterwards comes from them.
    store->invoicesModified.clear();
    module->DoCommand(6157);
    module->DoCommand(6154);
    EXPECT_TRUE(store->invoicesModified.empty());
    EXPECT_EQ(store->invoices.size(), 2u);
    EXPECT_FALSE(UndoOffered());
}

// Asks for the state of the commands with no, one and two documents selected and runs none of
// them, so the same two documents serve every round.
TEST_F(FacturesActions, TheCommandsOnDocumentsNeedASelectionAndDividingExactlyOneLine)
{
    const unsigned int a = Store(Header(kEtatFacture, "Un", 10));
    const unsigned int b = Store(Header(kEtatFacture, "Deux", 20));
    Start();
    // Also checks that the module answers for the command at all; an unknown one would otherwise
    // look merely disabled.
    const auto enabled = [this](unsigned long command) {
        bool on = false, checked = false;
        EXPECT_TRUE(module->GetCommandState(command, &on, &checked)) << command;
        return on;
    };
    const unsigned long onSelection[] = {15, 6101, 6102, 6115, 6135, 6151, 6152, 6153, 6154, 6155, 6156, 6157};
    for (const auto& [keys, expected] : std::vector<std::pair<std::vector<unsigned int>, bool>>{
             {{}, false}, {{a}, true}, {{a, b}, true}}) {
        SCOPED_TRACE(keys.size());
        Select(keys);
        for (unsigned long command : onSelection)
            EXPECT_EQ(enabled(command), expected) << command;
        EXPECT_TRUE(enabled(6100));
        // Dividing is on with one document and off with none or two, unlike the commands in the
        // table, which stay on with two.
        EXPECT_EQ(enabled(6133), keys.size() == 1);
    }
}

}  // namespace
