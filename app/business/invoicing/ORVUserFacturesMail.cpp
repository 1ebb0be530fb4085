// Documents sent by mail to their customers from the invoices window: the
// mail form opens on one recipient a selected document, each with its
// document's file; when the user sends, one mail goes to each, its subject
// and message filled from its own document.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/account/actions/ORVReglementEmails.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVModelsFolder.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/business/invoicing/ORVUserFactureMailVarProvider.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/parties/ORVUserTiersMail.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPSendMail.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// The group's templates of mails that send documents.
constexpr ModelsFolder kModelsEmailsDocuments = static_cast<ModelsFolder>(23);
// The whole number of seconds handed to CPSendMail for a customer's mail and again for its copy to
// the sender.
constexpr long kFacturesMailTimeout = 30;  // seconds
constexpr int kFacturesMailDefaultPort = 25;

// Each message names its document by kind: "^1" is the number of that kind.
struct FacturesMailMessages {
    const char* noClient;
    const char* noFile;
};
// Chooses the wording by the document's state, and a state that is neither quote nor delivery note
// falls to the invoice wording. The reference stays good after the call because the texts are
// static.
const FacturesMailMessages& FacturesMailMessagesOf(EtatFacture etat)
{
    static const FacturesMailMessages kDevis{"Le devis ^1 n'a pas de client associé et donc pas d'email !",
                                             "Le devis ^1 n'a pas de document associé !"};
    static const FacturesMailMessages kBL{"Le bon de livraison ^1 n'a pas de client associé et donc pas d'email !",
                                          "Le bon de livraison ^1 n'a pas de document associé !"};
    static const FacturesMailMessages kFacture{"La facture ^1 n'a pas de client associé et donc pas d'email !",
                                               "La facture ^1 n'a pas de document associé !"};
    return etat == kEtatDevis ? kDevis : etat == kEtatBonLivraison ? kBL : kFacture;
}

void FacturesMailMessage(const char* text, const unsigned char* value)
{
    // Pascal strings hold their length in byte 0 and up to 255 characters after it, hence the 256
    // bytes. With number "12", "Le devis ^1 n'a pas..." is shown as "Le devis 12 n'a pas...".
    unsigned char message[256];
    CPUtf8ToPString(text, message);
    CPStrInsertVar(message, 1, value);
    CPMessageDialog(message);
}

// The address without any space: what the customer's card holds, typed
// with blanks or not.
void FacturesMailAddress(const unsigned char* email, unsigned char* out)
{
    std::string address;
    for (unsigned int i = 1; i <= email[0]; ++i)
        if (email[i] != ' ')
            address += static_cast<char>(email[i]);
    out[0] = static_cast<unsigned char>(std::min<std::size_t>(address.size(), 255));
    std::copy_n(address.begin(), out[0], out + 1);
}


}  // namespace

// Collects recipients, mMailed and files in step, one entry for each accepted document in
// selection order, then opens the form. SendByEmail later relies on that order to find the
// document of a recipient. A document without a customer, an address or a file abandons the whole
// send: mMailed is emptied, a message names the cause and the form does not open.
void ORVUserFactures::DoUserSendByEmail()
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserDocuments documents(group);
    CPResourceSet& tiersSet = group.GetTiers();
    mMailed.clear();
    CPArray_T<unsigned char[256]> recipients(5);
    std::vector<ORVSendMailEnclosure> files;

    for (const FacturesDataItem& item : GetSelectedFactures(nullptr)) {
        FactureHeader header;
        // A document the store cannot give is passed over before anything is added, so the three
        // lists stay in step.
        if (!group.GetFacture(item.facture, &header))
            continue;
        unsigned char number[256] = {0};
        header.GetNumero(number);
        const FacturesMailMessages& messages = FacturesMailMessagesOf(header.etat);
        // Covers both a document with no customer and one whose customer is no longer in the
        // group's set.
        if (header.client == 0 || !tiersSet.ResourceExists(header.client)) {
            mMailed.clear();
            FacturesMailMessage(messages.noClient, number);
            return;
        }
        unsigned char name[256] = {0};
        tiersSet.GetResourceName(header.client, name);
        UserTiers tiers;
        tiersSet.ReadResource(header.client, &tiers, sizeof tiers);
        FacturesMailAddress(tiers.email, tiers.email);
        unsigned char recipient[256];
        // The recipient is built from the customer's name and the address already stripped of
        // spaces; a refusal is reported with the customer's name, not the document's number.
        if (!MakeReglementRecipient(name, tiers, recipient)) {
            mMailed.clear();
            FacturesMailMessage("Le client ^1 n'a pas d'email !", name);
            return;
        }
        // These two additions belong together: recipient n in the one-based array is mMailed[n -
        // 1].
        recipients.AddItem(recipient);
        mMailed.push_back(item);

        ORVSendMailEnclosure file;
        // The file is looked up by number among the documents of the same kind. A state other than
        // these three has no file, so it stops the send with the invoice wording.
        const bool found = header.etat == kEtatDevis          ? documents.HasDevis(number, &file.file)
                           : header.etat == kEtatBonLivraison ? documents.HasBonDeLivraison(number, &file.file)
                           : header.etat == kEtatFacture      ? documents.HasFacture(number, &file.file)
                                                              : false;
        if (!found) {
            mMailed.clear();
            FacturesMailMessage(messages.noFile, number);
            return;
        }
        // Taken after the push_back, so it is the one-based number of the recipient just added:
        // the third accepted document gives 3. SendByEmail selects the attachments with it.
        file.destinataire = static_cast<std::uint32_t>(mMailed.size());
        files.push_back(file);
    }

    ORVUserAddress address;
    group.GetUserAddress(&address);
    unsigned char sender[256];
    FacturesMailAddress(address.email, sender);
    CPFileSpec templates;
    const bool hasTemplates = group.GetModelsFolder(kModelsEmailsDocuments, &templates, true);
    // Without global preferences the form opens with an empty server and login, port 25 and no
    // authentication.
    unsigned char server[256] = {0};
    unsigned char login[256] = {0};
    unsigned char password[256] = {0};
    int port = kFacturesMailDefaultPort;
    bool authenticate = false;
    if (gGlobalPrefs)
        gGlobalPrefs->GetSMTPPreferences(server, &port, &authenticate, login, password);

    unsigned char title[256];
    CPUtf8ToPString("Envoi de documents par email", title);
    unsigned char subject[256] = {0};
    // `this` is handed over as the refcon that sSendByEmail turns back into the module. The form
    // also receives &files and &mMailVariables, and a null templates folder when the group has
    // none.
    ORVDisplaySendMailDialog(*this, title, sender, subject, recipients, nullptr, &mMailVariables, &files, true,
                             true, false, true, hasTemplates ? &templates : nullptr, server, authenticate, login,
                             password, port, this, &sSendByEmail, nullptr);
    std::fill(std::begin(password), std::end(password), 0);
}

// A static function, since the form takes a plain function pointer. The refcon must be the
// ORVUserFactures given by DoUserSendByEmail; a null one sends nothing.
void ORVUserFactures::sSendByEmail(void* refcon, const unsigned char* sender, const unsigned char* subject,
                                   CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                                   std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server,
                                   int port, bool authentication, const unsigned char* login,
                                   const unsigned char* password, bool copyToSender)
{
    if (refcon)
        static_cast<ORVUserFactures*>(refcon)->SendByEmail(sender, subject, recipients, message, enclosures, server,
                                                           port, authentication, login, password, copyToSender);
}

// Sends the mails one at a time. A document that cannot be read or a mail that fails is skipped
// without stopping the others, and the closing alert gives the number that left, 0 when the counts
// did not match.
void ORVUserFactures::SendByEmail(const unsigned char* sender, const unsigned char* subject,
                                  CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                                  std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server,
                                  int port, bool authentication, const unsigned char* login,
                                  const unsigned char* password, bool copyToSender)
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned int sent = 0;
    // Recipients added or removed in the form no longer match the
    // documents: nothing leaves.
    if (recipients.GetNumItems() == mMailed.size()) {
        // A null message is replaced by an empty handle, so the evaluation below still has a text
        // to work on; the handle is made only in that case.
        ORVMailHandle empty(message ? nullptr : CPNewHandle(0L));
        for (unsigned int n = 1; n <= recipients.GetNumItems(); ++n) {
            const FacturesDataItem& item = mMailed[n - 1];
            ORVSendMailDestinataire recipient;
            recipients.GetArrayItem(n, &recipient);
            // The header is read again rather than kept from DoUserSendByEmail: the document or
            // its customer may have changed or gone while the form was open.
            FactureHeader header;
            if (item.kind != kFacturesDocument || !group.GetFacture(item.facture, &header))
                continue;
            if (header.client == 0 || !group.GetTiers().ResourceExists(header.client))
                continue;
            // Bound to this document's header, so the same subject and message give a different
            // text for each recipient. It points to `header`, which must outlive it.
            const ORVUserFactureMailVarProvider provider(&group, &header);
            unsigned char mailSubject[256];
            ORVEvaluateMailSubject(subject, provider, mailSubject);
            ORVMailHandle body(ORVEvaluateMailMessage(message ? message : empty.Get(), provider));
            if (!body.Get())
                continue;
            // Selected by the recipient's own index, matched against the `destinataire` numbers
            // set when the form was prepared, so a customer gets the files of that number and not
            // those of the others.
            const std::vector<CPFileSpec> attachments = ORVMailEnclosuresOf(enclosures, recipient.index);
            const std::vector<CPFileSpec>* files = attachments.empty() ? nullptr : &attachments;
            if (!CPSendMail(sender, recipient.address, mailSubject, body.Get(), server, authentication, login,
                            password, port, files, kFacturesMailTimeout))
                continue;
            // Counted before the copy, whose result is not looked at: three recipients with one
            // failure give 2, whether or not copies were asked for. A failed mail has no copy
            // either.
            ++sent;
            if (copyToSender)
                CPSendMail(sender, sender, mailSubject, body.Get(), server, authentication, login, password, port,
                           files, kFacturesMailTimeout);
        }
    }

    ORVAlertMailsSent(sent);
}
