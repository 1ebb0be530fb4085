#include "app/group/business/ORVUserAddressBook.h"

#include "app/business/parties/ORVProTiersAddressBook.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kFactureBookList = 606;
constexpr short kUpdateHistoryQuestion = 34;
constexpr short kFactureSentence = 37;
constexpr short kFactureSettledSentence = 38;
constexpr short kFacturePartSentence = 39;
constexpr short kBonLivraisonSentence = 40;
constexpr short kDevisSentence = 41;
constexpr short kPaymentPartSentence = 42;
constexpr short kPaymentSettledSentence = 43;

bool RecordThroughLink(ORVExternLink& link, const unsigned char* bookName, const unsigned char* tiersName,
                       const unsigned char* personID, const unsigned char* companyID, CPDate date,
                       const unsigned char* type, const unsigned char* note, double amount)
{
    return ORVProAddEventToTiersInAddressBook(link, bookName, tiersName, personID, companyID, date, type, note,
                                              amount);
}

ORVAddressBookEventRecorder gEventRecorder = &RecordThroughLink;

// One event of the history: its kind's title, its sentence, date and amount.
struct BookEvent {
    unsigned char title[256] = {0};
    unsigned char sentence[256] = {0};
    CPDate date = 0;
    double amount = 0;
};

// The sentence of `entry` with its five placeholders filled.
void FillSentence(ORVUserInterface& group, const Facture& facture, short entry, const unsigned char* numero,
                  double payment, unsigned char* sentence)
{
    CPStrGet(kFactureBookList, entry, sentence);
    if (!sentence[0])
        return;
    const long decimals = group.GetDecimals();
    const bool thousands = group.GetThousands();
    unsigned char text[256];
    CPStrInsertVar(sentence, 1, numero);
    CPStrInsertVar(sentence, 2, MacNumToStr(facture.header.total_ttc, text, decimals, thousands));
    CPStrInsertVar(sentence, 3, CPDateToStr(facture.header.echeance, text));
    CPStrInsertVar(sentence, 4, MacNumToStr(payment, text, decimals, thousands));
    CPStrInsertVar(sentence, 5, MacNumToStr(facture.header.solde, text, decimals, thousands));
}

}  // namespace

ORVAddressBookEventRecorder ORVSetAddressBookEventRecorderForTesting(ORVAddressBookEventRecorder recorder)
{
    const ORVAddressBookEventRecorder previous = gEventRecorder;
    gEventRecorder = recorder ? recorder : &RecordThroughLink;
    return previous;
}

bool ORVFactureToAddressBook(ORVUserInterface& group, Facture& facture, bool document, bool payment,
                             bool settled, double amount)
{
    unsigned char numero[256];
    facture.GetNumero(numero);
    const short client = facture.header.client;
    CPResourceSet& tiersSet = group.GetTiers();
    if (client == 0 || !tiersSet.ResourceExists(client))
        return false;
    if (!document && !payment)
        return false;

    BookEvent documentEvent;
    if (document) {
        short entry = 0;
        switch (facture.header.etat) {
        case kEtatDevis:
            CPStrCopy(CPString("ORV Tessaro - Devis"), documentEvent.title);
            entry = kDevisSentence;
            documentEvent.date = facture.header.date_devis;
            break;
        case kEtatBonLivraison:
            CPStrCopy(CPString("ORV Tessaro - BL"), documentEvent.title);
            entry = kBonLivraisonSentence;
            documentEvent.date = facture.header.date_bl;
            break;
        case kEtatFacture:
            CPStrCopy(CPString("ORV Tessaro - Facture"), documentEvent.title);
            entry = payment ? (settled ? kFactureSettledSentence : kFacturePartSentence) : kFactureSentence;
            documentEvent.date = facture.header.date;
            documentEvent.amount = facture.header.total_ttc;
            break;
        default:
            break;
        }
        if (entry)
            FillSentence(group, facture, entry, numero, amount, documentEvent.sentence);
    }

    BookEvent paymentEvent;
    if (payment) {
        CPUtf8ToPString("ORV Tessaro - Règlement", paymentEvent.title);
        paymentEvent.date = documentEvent.date ? documentEvent.date : CPGetDate();
        FillSentence(group, facture, settled ? kPaymentSettledSentence : kPaymentPartSentence, numero, amount,
                     paymentEvent.sentence);
        paymentEvent.amount = -amount;
    }

    UserTiers tiers;
    tiersSet.GetResource(client, &tiers, sizeof tiers);
    unsigned char tiersName[256];
    tiersSet.GetResourceName(client, tiersName);
    CPResourceSet& links = group.GetExternLinks();
    if (tiers.externLinkID == 0 || !links.ResourceExists(tiers.externLinkID))
        return false;
    ORVExternLink link;
    links.GetResource(tiers.externLinkID, &link, sizeof link);
    unsigned char linkName[256];
    links.GetResourceName(tiers.externLinkID, linkName);

    unsigned char question[256];
    CPStrGet(kFactureBookList, kUpdateHistoryQuestion, question);
    CPStrInsertVar(question, 1, tiersName);
    CPStrInsertVar(question, 2, linkName);
    if (!CPYesOrNotDialog(question))
        return false;

    unsigned char personID[256] = {0};
    unsigned char companyID[256] = {0};
    if (!tiers.GetPersonExternID(group.GetExternIDs(), personID))
        personID[0] = 0;
    if (!tiers.GetCompanyExternID(group.GetExternIDs(), companyID))
        companyID[0] = 0;

    if (document && documentEvent.sentence[0] &&
        !gEventRecorder(link, linkName, tiersName, personID, companyID, documentEvent.date, documentEvent.title,
                        documentEvent.sentence, documentEvent.amount))
        return false;
    if (payment && paymentEvent.sentence[0] &&
        !gEventRecorder(link, linkName, tiersName, personID, companyID, paymentEvent.date, paymentEvent.title,
                        paymentEvent.sentence, paymentEvent.amount))
        return false;
    return true;
}
