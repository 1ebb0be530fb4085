// The history of the group's documents in the customers' address books:
// which customers are asked about, the events of each kind of document,
// the payment after the document, and what a refusal or a failure leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/business/ORVUserAddressBook.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "tests/app/group/business/BookingTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

// Captures the events meant for a customer's address book and compares them with what a document
// should produce. RecordBookEvent is installed as the recorder, keeps each event as UTF-8 text and
// replies with the next scripted answer, while the recording dialogs reply to the question put to
// the user. The fixture fixes the date, the separators and three customers, and the tests then
// call FactureToAddressBook with variations of one invoice. The events and answers are shared by
// the tests, so they are emptied before each one.
struct RecordedBookEvent {
    std::string book, tiers, person, company, type, note;
    CPDate date;
    double amount;
};

std::vector<RecordedBookEvent> gRecordedBookEvents;
std::vector<bool> gBookAnswers;  // the next answers; none left: true

std::string BookUtf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

bool RecordBookEvent(ORVExternLink&, const unsigned char* bookName, const unsigned char* tiersName,
                     const unsigned char* personID, const unsigned char* companyID, CPDate date,
                     const unsigned char* type, const unsigned char* note, double amount)
{
    // The event is kept before the answer is looked up, so an event that is told to fail is still
    // counted.
    gRecordedBookEvents.push_back({BookUtf8(bookName), BookUtf8(tiersName), BookUtf8(personID), BookUtf8(companyID),
                                   BookUtf8(type), BookUtf8(note), date, amount});
    if (gBookAnswers.empty())
        return true;
    const bool answer = gBookAnswers.front();
    // Answers are used up from the front, one for each event, so {true, false} accepts the
    // document and fails the payment.
    gBookAnswers.erase(gBookAnswers.begin());
    return answer;
}

// The group in memory alone: no account and no container.
class FactureAddressBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        // A comma for the decimals and a space for the thousands, as the expected "1 200,00€"
        // needs whatever the settings of the machine.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        // Fixes today as 15 March 2026, far from the dates of the invoice, so an event dated today
        // cannot be taken for one dated like its document.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2026)));
        // This setter and the next return what they replace, and TearDown puts both back.
        mPreviousServices = ORVSetUserServices(&services);
        mPrevious = ORVSetAddressBookEventRecorderForTesting(&RecordBookEvent);
        gRecordedBookEvents.clear();
        gBookAnswers.clear();

        ORVExternLink link;
        // The directory is stored under 128, the number the first customer's link refers to.
        group->GetExternLinks().AddResource(128, PStr("Annuaire"), &link, sizeof link, nullptr);
        UserTiers linked;
        linked.externLinkID = 128;
        group->GetTiers().AddResource(7, PStr("Dupont"), &linked, sizeof linked, nullptr);
        linked.SetPersonExternID(group->GetExternIDs(), PStr("p-7"));
        linked.SetCompanyExternID(group->GetExternIDs(), PStr("c-7"));
        // The customer was stored before its person and company ids were set, so the record is
        // written again with them.
        group->GetTiers().SetResource(7, &linked, sizeof linked);
        // A customer that exists but names no directory.
        UserTiers unlinked;
        group->GetTiers().AddResource(8, PStr("Martin"), &unlinked, sizeof unlinked, nullptr);
        UserTiers lost;
        lost.externLinkID = 129;  // a directory the group no longer has
        group->GetTiers().AddResource(9, PStr("Durand"), &lost, sizeof lost, nullptr);
    }
    void TearDown() override
    {
        // The recorder and the services outlive the test, so they are put back here. The services
        // installed by SetUp are a member of the fixture and would otherwise be used after its
        // end.
        ORVSetAddressBookEventRecorderForTesting(mPrevious);
        ORVSetUserServices(mPreviousServices);
        // Without a value the fixed date is dropped, so later tests do not run on it.
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        group.reset();
    }

    // An invoice of 1200 due on 5 April 2024, 600 of it still to be paid.
    static Facture Invoice(short client = 7)
    {
        // The quote, the delivery note and the invoice each have their own number and their own
        // day, 1, 3 and 5 March, so an event built from the wrong field is noticed.
        Facture facture;
        facture.header.etat = kEtatFacture;
        facture.header.client = client;
        facture.header.date = CPGetDate(5, 3, 2024);
        facture.header.date_devis = CPGetDate(1, 3, 2024);
        facture.header.date_bl = CPGetDate(3, 3, 2024);
        facture.header.echeance = CPGetDate(5, 4, 2024);
        CPUtf8ToPString("F24030007", facture.header.numero);
        CPUtf8ToPString("D24030001", facture.header.no_devis);
        CPUtf8ToPString("B24030002", facture.header.no_bl);
        facture.header.total_ttc = 1200;
        facture.header.solde = 600;
        return facture;
    }

    static std::string Day(CPDate date)
    {
        unsigned char text[256];
        return BookUtf8(CPDateToStr(date, text));
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    // Declared after the dialogs it puts in place, so it ends before they are destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    BookingServices services;
    ORVUserServices* mPreviousServices = nullptr;
    ORVAddressBookEventRecorder mPrevious = nullptr;
};

TEST_F(FactureAddressBook, ACustomerWithoutDirectoryOrNoEventAsksNothing)
{
    // Four ways of having no directory: customers 0 and 5 have no record here, 8 has no link, and
    // 9 is linked to 129, which the group does not hold.
    for (const short client : {0, 5, 8, 9}) {
        Facture facture = Invoice(client);
        // The flags ask in turn for the document's event, for the payment's event, and for the
        // wording of a settled invoice. The last argument is the amount paid.
        EXPECT_FALSE(group->FactureToAddressBook(facture, true, true, false, 600)) << client;
    }
    Facture facture = Invoice();
    // This customer does have a directory, but neither event is asked for, so there is nothing to
    // put the question about.
    EXPECT_FALSE(group->FactureToAddressBook(facture, false, false, false, 600));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(gRecordedBookEvents.empty());
}

TEST_F(FactureAddressBook, APaymentAloneIsOneEventOfTodayForMinusThePayment)
{
    dialogs.answers = {true};
    Facture facture = Invoice();
    ASSERT_TRUE(group->FactureToAddressBook(facture, false, true, false, 600));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The dialog receives the message in Mac Roman, so it is converted before it is compared with
    // the UTF-8 text.
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[0].message),
              "Voulez-vous mettre à jour l'historique de Dupont dans Annuaire ?");
    ASSERT_EQ(gRecordedBookEvents.size(), 1u);
    const RecordedBookEvent& event = gRecordedBookEvents[0];
    EXPECT_EQ(event.type, "ORV Tessaro - Règlement");
    // The two amounts have different sources: the payment is the argument of the call, and the
    // balance is the one in the invoice's header. Both are 600 here.
    EXPECT_EQ(event.note, "Réglement de 600,00€ de la facture no F24030007, solde : 600,00€.");
    // Without a document event, the payment takes the date of the fixed clock and not that of the
    // invoice.
    EXPECT_EQ(CPCompareDates(event.date, CPGetDate(15, 3, 2026), false), 0) << Day(event.date);
    EXPECT_EQ(event.amount, -600);
    EXPECT_EQ(event.book, "Annuaire");
    EXPECT_EQ(event.tiers, "Dupont");
    EXPECT_EQ(event.person, "p-7");
    EXPECT_EQ(event.company, "c-7");
}

TEST_F(FactureAddressBook, EachKindOfDocumentHasItsTitleSentenceDateAndAmount)
{
    // Each row holds the document's state, the two flags, and the event expected for the document
    // itself. Only the invoice rows carry an amount. The quote states its total in the note but
    // counts for 0, and the delivery note mentions no amount. The note of an invoice grows with
    // the flags: the due date alone, then the part payment and the balance, or just the word for
    // settled.
    const struct {
        EtatFacture etat;
        bool payment, settled;
        const char* type;
        const char* note;
        CPDate date;
        double amount;
    } cases[] = {
        {kEtatDevis, false, false, "ORV Tessaro - Devis", "Devis no D24030001 d'un montant de 1 200,00€.",
         CPGetDate(1, 3, 2024), 0},
        {kEtatBonLivraison, false, false, "ORV Tessaro - BL", "Bon de livraison no B24030002.", CPGetDate(3, 3, 2024),
         0},
        {kEtatFacture, false, false, "ORV Tessaro - Facture",
         "Facture no F24030007 d'un montant de 1 200,00€, échéance au 05/04/24.", CPGetDate(5, 3, 2024), 1200},
        {kEtatFacture, true, false, "ORV Tessaro - Facture",
         "Facture no F24030007 d'un montant de 1 200,00€, échéance au 05/04/24, acompte de 600,00€, solde de "
         "600,00€.",
         CPGetDate(5, 3, 2024), 1200},
        {kEtatFacture, true, true, "ORV Tessaro - Facture",
         "Facture no F24030007 d'un montant de 1 200,00€, échéance au 05/04/24, réglée.", CPGetDate(5, 3, 2024), 1200},
    };
    group->SetThousands(true);  // amounts follow the group's number format
    for (const auto& c : cases) {
        gRecordedBookEvents.clear();
        // Each case puts one question, so the answer is supplied again in each pass.
        dialogs.answers = {true};
        Facture facture = Invoice();
        facture.header.etat = c.etat;
        ASSERT_TRUE(group->FactureToAddressBook(facture, true, c.payment, c.settled, 600)) << c.note;
        // One question covers both events: with a payment there are two, the document first.
        ASSERT_EQ(gRecordedBookEvents.size(), c.payment ? 2u : 1u) << c.note;
        EXPECT_EQ(gRecordedBookEvents[0].type, c.type);
        EXPECT_EQ(gRecordedBookEvents[0].note, c.note);
        EXPECT_EQ(CPCompareDates(gRecordedBookEvents[0].date, c.date, false), 0) << Day(gRecordedBookEvents[0].date);
        EXPECT_EQ(gRecordedBookEvents[0].amount, c.amount);
        if (c.payment) {
            // The payment follows, on the document's date.
            EXPECT_EQ(gRecordedBookEvents[1].note,
                      c.settled ? "Réglement du solde de la facture no F24030007 de 600,00€."
                                : "Réglement de 600,00€ de la facture no F24030007, solde : 600,00€.");
            EXPECT_EQ(CPCompareDates(gRecordedBookEvents[1].date, c.date, false), 0);
            // The invoice counts for 1200 and its payment for -600, so the two events add up to
            // the 600 still to be paid.
            EXPECT_EQ(gRecordedBookEvents[1].amount, -600);
        }
    }
}

TEST_F(FactureAddressBook, AFailedDocumentEventOrADeclinedQuestionRecordsNoPayment)
{
    dialogs.answers = {true};
    // The first event to arrive is the document's, so this makes it fail and the payment must not
    // follow.
    gBookAnswers = {false};
    Facture facture = Invoice();
    EXPECT_FALSE(group->FactureToAddressBook(facture, true, true, false, 600));
    ASSERT_EQ(gRecordedBookEvents.size(), 1u) << "the payment is not tried";
    EXPECT_EQ(gRecordedBookEvents[0].type, "ORV Tessaro - Facture");

    gRecordedBookEvents.clear();
    // The document is accepted and the payment fails. The call reports a failure although the
    // first event has been recorded, and nothing takes that event back.
    gBookAnswers = {true, false};
    dialogs.answers = {true};
    EXPECT_FALSE(group->FactureToAddressBook(facture, true, true, false, 600)) << "a failed payment event";
    EXPECT_EQ(gRecordedBookEvents.size(), 2u);

    gRecordedBookEvents.clear();
    // A refused question ends the call before the recorder is reached, with the same false result
    // as a failed event.
    dialogs.answers = {false};
    EXPECT_FALSE(group->FactureToAddressBook(facture, true, true, false, 600));
    EXPECT_TRUE(gRecordedBookEvents.empty());
}

}  // namespace
