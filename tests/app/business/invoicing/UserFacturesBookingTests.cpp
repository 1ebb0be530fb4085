// The invoices module booking its documents and their payments into the
// group's member accounts, and renaming the document files whose numbers
// changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "system/MacRoman.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/business/BookingTestSupport.h"

namespace {

// Returns a copy, so gtest's macros, which take their arguments by reference, bind to a temporary
// instead of to the record's own field. That matters for a field a reference may not bind to, such
// as a member of a packed record.
template <class T>
T Field(T value)
{
    return value;
}

// Gives each test a group with two open accounts, two payment modes and one customer, plus an
// invoices module working on that group. The module is driven through HandleFactureAction alone,
// and results are read from the in-memory accounts, the recorded dialogs and the files under root.
class FacturesBooking : public CompteFixture {
protected:
    // The base fixture must run first, because the group used below comes from it. The module is
    // made last, once the modes, the customer and both accounts are in place.
    void SetUp() override
    {
        CompteFixture::SetUp();
        mPrevious = ORVSetUserServices(&services);
        Mode mode;
        // The numbers matter: Invoice() refers to mode 4 and customer 7, and the whole-payment
        // test switches to mode 5 and then looks for the name "Carte".
        group->GetModes().AddResource(4, PStr("Virement"), &mode, sizeof mode, nullptr);
        group->GetModes().AddResource(5, PStr("Carte"), &mode, sizeof mode, nullptr);
        UserTiers client;
        group->GetTiers().AddResource(7, PStr("Dupont"), &client, sizeof client, nullptr);
        banque = OpenMember("Banque.cpt", &banqueID);
        caisse = OpenMember("Caisse.cpt", &caisseID);
        module = std::make_unique<ORVUserFactures>(*group, false);
    }
    // Takes things down in the reverse order of SetUp. The module goes first because it was built
    // on *group, then the earlier services are put back before the base fixture ends.
    void TearDown() override
    {
        module.reset();
        ORVSetUserServices(mPrevious);
        CompteFixture::TearDown();
    }

    // Creates the account, registers its file with the group and then opens it. The group's number
    // for the member comes back through id, where 0 counts as a failure. The returned pointer is a
    // borrowed one, since ownership goes to Open.
    MemoryCompte* OpenMember(const std::string& fileName, short* id)
    {
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        *id = group->AddCompte(file, 0);
        EXPECT_NE(*id, 0);
        return Open(std::move(made));
    }

    // An invoice of `total` paid by transfer, booked nowhere yet.
    static Facture Invoice(double total)
    {
        Facture facture;
        facture.header.header.dataID = 31;
        facture.header.etat = kEtatFacture;
        facture.header.date = CPGetDate(5, 3, 2024);
        CPUtf8ToPString("F1", facture.header.numero);
        CPUtf8ToPString("Travaux", facture.header.libelle);
        facture.header.client = 7;
        facture.header.mode = 4;
        // Net, gross and balance are all equal, so there is no tax and nothing has been paid yet.
        // Tests that change the total have to move the balance with it.
        facture.header.total_ht = facture.header.total_ttc = facture.header.solde = total;
        return facture;
    }
    // What the dialog asks: book into `compte`, planned.
    static ORVFactureDialogAction Booking(const Facture& before, short compte)
    {
        // The record is built from the document as it stands now and serves as the "before" side
        // of the comparison. Callers therefore make it first and edit the invoice afterwards.
        ORVFactureDialogAction record(before);
        record.bookOperation = true;
        record.compte = compte;
        record.opPrevu = true;
        return record;
    }
    // The invoice booked by a planned operation in the bank.
    Facture Booked(double total)
    {
        Facture facture = Invoice(total);
        ORVFactureDialogAction record = Booking(facture, banqueID);
        // The account may already hold operations, as when a test books a second invoice, so the
        // check is for one more and not for a fixed count.
        const std::size_t before = banque->operations.size();
        // In these tests the last argument is true for a document handled for the first time and
        // false for an edit of one already handled.
        module->HandleFactureAction(record, facture, true);
        EXPECT_EQ(banque->operations.size(), before + 1);
        EXPECT_EQ(Field(facture.header.compte), banqueID);
        EXPECT_EQ(Field(banque->operations.back().second.status), kOpPrevue);
        // This is the link later edits depend on: the invoice keeps the account's number and the
        // dataID of its operation there.
        EXPECT_EQ(Field(facture.header.operation), Field(banque->operations.back().second.header.dataID));
        return facture;
    }
    // Lists the amounts in the order the account stores its operations, so expected vectors check
    // the order as well as the values.
    static std::vector<double> Amounts(const MemoryCompte& compte)
    {
        std::vector<double> amounts;
        for (const auto& [position, op] : compte.operations)
            amounts.push_back(op.montant);
        return amounts;
    }
    static std::vector<int> Statuses(const MemoryCompte& compte)
    {
        std::vector<int> statuses;
        for (const auto& [position, op] : compte.operations)
            statuses.push_back(Field(op.status));
        return statuses;
    }
    // The recorded messages are in MacRoman and are converted to UTF-8 to compare with the
    // accented literals in this source. The list grows through a test until dialogs.shown is
    // cleared.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }

    // SetUp installs the address of this object, so it has to stay alive until TearDown has
    // restored the previous services.
    BookingServices services;
    MemoryCompte* banque = nullptr;  // owned by the container
    MemoryCompte* caisse = nullptr;
    short banqueID = 0;
    short caisseID = 0;
    // Held by pointer so that TearDown can destroy it while the group still exists.
    std::unique_ptr<ORVUserFactures> module;

private:
    // What ORVSetUserServices returned in SetUp, kept so that one test's services do not leak into
    // the next.
    ORVUserServices* mPrevious = nullptr;
};

TEST_F(FacturesBooking, AnInvoiceEditedWithoutChangeOpensNoAccountAndLeavesItsOperation)
{
    // Booked in a member that is not open: reaching it would open it.
    Write(root / "Autre.cpt", "account");
    CPFileSpec other(root / "Autre.cpt");
    const short otherID = group->AddCompte(other, 0);
    Facture facture = Invoice(120);
    // Set before the record is made, so old and new account agree. Nothing creates an operation
    // 55: a search for it would have to open the account and would show up in the checks below.
    facture.header.compte = otherID;
    facture.header.operation = 55;
    ORVFactureDialogAction record = Booking(facture, otherID);
    // The label alone changes after the record was taken. Total, account and kind stay the same,
    // so the booking must be left alone.
    CPStrCopy(PStr("Travaux faits"), facture.header.libelle);
    module->HandleFactureAction(record, facture, false);
    EXPECT_TRUE(container->opened.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Field(facture.header.compte), otherID);
    EXPECT_EQ(Field(facture.header.operation), 55);

    // The same in an open account: the operation is not written.
    Facture booked = Booked(120);
    // Counted after Booked, because the booking itself writes to the account.
    const long writes = banque->writes;
    ORVFactureDialogAction again = Booking(booked, banqueID);
    module->HandleFactureAction(again, booked, false);
    EXPECT_EQ(banque->writes, writes);
    EXPECT_EQ(Statuses(*banque), std::vector<int>{kOpPrevue});
}

TEST_F(FacturesBooking, AChangeOfTotalAccountOrKindBooksTheDocumentAfresh)
{
    struct Case {
        const char* what;
        double total;   // the new total
        bool toCaisse;  // moved to the other account
        bool fromBL;    // was a delivery note, now an invoice
        bool kept;      // the first operation stays
    };
    // The two amounts bracket the tolerance: a difference of 0.00005 keeps the operation, while
    // 0.01 replaces it.
    const Case cases[] = {
        {"a change within the tolerance", 100.00005, false, false, true},
        {"a cent more", 100.01, false, false, false},
        {"another account", 100, true, false, false},
        {"a delivery note invoiced", 100, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both accounts start empty for each case, so operations[0] is sure to be the operation of
        // this case.
        banque->operations.clear();
        caisse->operations.clear();
        Facture facture = Booked(100);
        const auto first = facture.header.operation;
        ORVFactureDialogAction record = Booking(facture, c.toCaisse ? caisseID : banqueID);
        // The record was made from an invoice, so its old kind has to be overwritten to look like
        // a delivery note that has just been invoiced.
        if (c.fromBL)
            record.oldEtat = kEtatBonLivraison;
        facture.header.total_ht = facture.header.total_ttc = facture.header.solde = c.total;
        module->HandleFactureAction(record, facture, false);
        MemoryCompte& target = c.toCaisse ? *caisse : *banque;
        ASSERT_EQ(target.operations.size(), 1u);
        // A different dataID proves that the operation was replaced and not edited in place.
        EXPECT_EQ(target.operations[0].second.header.dataID == std::uint32_t(first), c.kept);
        // A kept operation still says 100, not 100.00005: within the tolerance the amount is not
        // rewritten.
        EXPECT_DOUBLE_EQ(target.operations[0].second.montant, c.kept ? 100 : c.total);
        EXPECT_EQ(Field(facture.header.operation), Field(target.operations[0].second.header.dataID));
        EXPECT_EQ(Field(facture.header.compte), c.toCaisse ? caisseID : banqueID);
        if (c.toCaisse) {
            // Moving the booking must also remove the old operation, or the invoice would count in
            // both accounts.
            EXPECT_TRUE(banque->operations.empty());
        }
    }
}

TEST_F(FacturesBooking, AWholePaymentCommitsThePlannedOperationUnlessItIsReconciled)
{
    Facture facture = Booked(100);
    const auto first = facture.header.operation;
    ORVFactureDialogAction record = Booking(facture, banqueID);
    // payBalance settles whatever is still owed, so no reglementAmount is given.
    record.addReglement = record.payBalance = true;
    facture.header.mode = 5;
    module->HandleFactureAction(record, facture, false);
    ASSERT_EQ(banque->operations.size(), 1u);
    const Operation& op = banque->operations[0].second;
    // Same dataID as before: the planned operation itself becomes the committed one, and no second
    // operation is added.
    EXPECT_EQ(Field(op.header.dataID), std::uint32_t(first));
    EXPECT_EQ(Field(op.status), kOpEngagee);
    unsigned char name[256] = {0};
    // The mode is looked up in the account's own list and compared by name, not by the group's
    // number 5.
    EXPECT_EQ(Bytes(banque->GetModes().GetResourceName(op.mode, name)), "Carte");
    EXPECT_EQ(Field(facture.header.solde), 0);
    EXPECT_TRUE(facture.header.soldee);
    EXPECT_EQ(Field(facture.header.operation), first);

    // Reconciled: the bank's record stays and the invoice is not paid.
    Facture pointed = Booked(80);
    // The paid operation of the first half is still in the account, so the new one is at the back
    // and the final count is 2.
    Operation& stored = banque->operations.back().second;
    stored.status = kOpPointee;
    ORVFactureDialogAction pay = Booking(pointed, banqueID);
    pay.addReglement = pay.payBalance = true;
    module->HandleFactureAction(pay, pointed, false);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Impossible de modifier ou de supprimer l'opération, elle est pointée !"});
    EXPECT_FALSE(pointed.header.soldee);
    EXPECT_EQ(Field(pointed.header.solde), 80);
    EXPECT_EQ(Field(banque->operations.back().second.status), kOpPointee);
    EXPECT_EQ(banque->operations.size(), 2u);
}

TEST_F(FacturesBooking, APartPaymentStandsAloneAndTheRestIsBookedAgainUnlessNothingIsLeft)
{
    Facture facture = Booked(100);
    ORVFactureDialogAction record = Booking(facture, banqueID);
    record.addReglement = true;
    // Paying 30 of 100 replaces the planned 100 by a committed 30 followed by a planned 70. The
    // invoice then points to the 70, the part still to come.
    record.reglementAmount = 30;
    module->HandleFactureAction(record, facture, false);
    EXPECT_EQ(Amounts(*banque), (std::vector<double>{30, 70}));
    EXPECT_EQ(Statuses(*banque), (std::vector<int>{kOpEngagee, kOpPrevue}));
    EXPECT_EQ(Field(facture.header.operation), Field(banque->operations[1].second.header.dataID));
    EXPECT_DOUBLE_EQ(facture.header.solde, 70);
    EXPECT_FALSE(facture.header.soldee);

    // A payment that leaves less than the tolerance settles the invoice.
    banque->operations.clear();
    Facture almost = Invoice(100);
    ORVFactureDialogAction nearly = Booking(almost, banqueID);
    nearly.addReglement = true;
    nearly.reglementAmount = 99.99995;
    module->HandleFactureAction(nearly, almost, true);
    // The payment is stored as entered, not rounded up to 100. The 0.00005 left over is under the
    // tolerance, so no remainder is booked and the invoice points to no operation.
    EXPECT_EQ(Amounts(*banque), std::vector<double>{99.99995});
    EXPECT_TRUE(almost.header.soldee);
    EXPECT_EQ(Field(almost.header.operation), 0);

    // The record says it was paid before: no second payment.
    banque->operations.clear();
    Facture paid = Invoice(100);
    // Set before the record is made, so the record too sees a paid invoice. That is what stops the
    // payment asked for below.
    paid.header.soldee = true;
    ORVFactureDialogAction again(paid);
    again.compte = banqueID;
    again.addReglement = again.payBalance = true;
    module->HandleFactureAction(again, paid, false);
    EXPECT_TRUE(banque->operations.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FacturesBooking, TheAccountsThatCannotBeReachedAreNamedAndTheDocumentIsBookedAfresh)
{
    // The booked operation is gone from the account: forgotten, booked again.
    Facture facture = Booked(100);
    banque->operations.clear();
    ORVFactureDialogAction record = Booking(facture, banqueID);
    // Without a changed total the module would leave the booking alone, as the first test shows,
    // and would not notice that the operation is gone.
    facture.header.total_ttc = facture.header.solde = 90;
    module->HandleFactureAction(record, facture, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Impossible de trouver l'opération sur laquelle est comptabilisée la facture !"});
    EXPECT_EQ(Amounts(*banque), std::vector<double>{90});
    EXPECT_EQ(Field(facture.header.operation), Field(banque->operations[0].second.header.dataID));

    // An account the group does not know.
    dialogs.shown.clear();
    Facture lost = Invoice(50);
    ORVFactureDialogAction nowhere = Booking(lost, 99);
    module->HandleFactureAction(nowhere, lost, true);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Impossible d'ouvrir le compte où doit être créée l'opération !"});
    // Both links stay 0, so the invoice does not claim a booking that was never made.
    EXPECT_EQ(Field(lost.header.operation), 0);
    EXPECT_EQ(Field(lost.header.compte), 0);
}

TEST_F(FacturesBooking, ALockedAccountRefusesTheBookingAndTheDocumentKeepsWhatWasDone)
{
    Facture facture = Booked(100);
    const auto first = facture.header.operation;
    // Locked after the first booking and up to a date later than the invoice's, so the replacement
    // is refused and not the original.
    banque->SetLockDate(CPGetDate(1, 1, 2025));
    ORVFactureDialogAction record = Booking(facture, banqueID);
    record.addReglement = true;
    record.reglementAmount = 30;
    EXPECT_THROW(module->HandleFactureAction(record, facture, false), CPException);
    // The exception leaves the invoice as it was: same operation, balance still 100 and not 70,
    // and no payment added to the account.
    EXPECT_EQ(Field(facture.header.operation), first);
    EXPECT_EQ(Field(facture.header.solde), 100);
    EXPECT_EQ(banque->operations.size(), 1u);
}

TEST_F(FacturesBooking, ChangedNumbersRenameTheirFilesAndAClearedOneIsDeletedOnlyOnYes)
{
    namespace fs = std::filesystem;
    const fs::path documents = root / "Documents";
    for (const char* folder : {"Devis", "Bons de livraison", "Factures"})
        fs::create_directories(documents / folder);
    Write(documents / "Devis" / "D1.pdf", "quote");
    Write(documents / "Bons de livraison" / "BL1.pdf", "note");
    Write(documents / "Factures" / "F1.pdf", "invoice");

    Facture facture = Invoice(0);
    CPUtf8ToPString("D1", facture.header.no_devis);
    CPUtf8ToPString("BL1", facture.header.no_bl);
    // Remembers D1, BL1 and F1 as the old numbers. The invoice is edited after this, and the
    // differences decide what happens to the files.
    ORVFactureDialogAction record(facture);
    // A duplicate: its numbers are new, the quote number is cleared.
    facture.header.no_devis[0] = 0;
    CPUtf8ToPString("BL2", facture.header.no_bl);
    // The scripted answer is No, so the quote's file survives. The changed delivery note number
    // renames its file without a question, and the unchanged F1 is left alone.
    dialogs.answers = {false};
    module->HandleFactureAction(record, facture, true);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Supprimer le document du devis ?"});
    EXPECT_TRUE(fs::exists(documents / "Devis" / "D1.pdf"));
    EXPECT_TRUE(fs::exists(documents / "Bons de livraison" / "BL2.pdf"));
    EXPECT_FALSE(fs::exists(documents / "Bons de livraison" / "BL1.pdf"));
    EXPECT_TRUE(fs::exists(documents / "Factures" / "F1.pdf"));

    dialogs.shown.clear();
    dialogs.answers = {true};
    // The same record is used again, so it still gives BL1 as the old number although that file
    // has already become BL2.pdf. The single expected message shows that the absent file raises no
    // dialog.
    module->HandleFactureAction(record, facture, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Supprimer le document du devis ?"});
    EXPECT_FALSE(fs::exists(documents / "Devis" / "D1.pdf"));
}

}  // namespace
