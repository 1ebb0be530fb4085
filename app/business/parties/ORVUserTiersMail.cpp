/*
 * Sends a mail to each third party selected in a list, with the party's own values merged into
 * subject and message. DoSendEmail turns the selection into IDs and recipient strings and opens
 * the mail form; the form's answer comes back through sSendByEmail to SendByEmail, which merges
 * and sends one mail at a time. The two halves share mRecipients, whose order must match the
 * form's recipients, since a party is found again by position alone. The merging functions take a
 * variables provider, so they work for any source of values. Texts are length-prefixed strings,
 * converted to std::string for cutting and joining.
 */
#include "app/business/parties/ORVUserTiersMail.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVReglementEmails.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVModelsFolder.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/business/parties/ORVUserListeTiers.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPSendMail.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kTiersMailVariablesList = 642;
// Entries 11 to 14 are contiguous, and EvaluateVariable picks its case by the distance from this
// first one, so their order in the list is part of the code.
constexpr short kTiersMailFirstVariable = 11;  // NOM
constexpr short kTiersMailLastVariable = 14;   // EMAIL
// The group's templates of mails to third parties ("Emails tiers").
constexpr ModelsFolder kModelsEmailsTiers = static_cast<ModelsFolder>(24);
constexpr long kTiersMailTimeout = 30;  // seconds
// Kept only when there are no global preferences to give a port.
constexpr int kTiersMailDefaultPort = 25;

// The first byte is the length: 3 followed by "abc" gives "abc", and a zero length gives an empty
// string.
std::string TiersMailText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Writes a length byte and the text, cut to 255 bytes since the length byte can count no more;
// `out` needs 256 bytes and gets no closing zero.
void SetTiersMailText(const std::string& text, unsigned char* out)
{
    const std::size_t size = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(size);
    std::memcpy(out + 1, text.data(), size);
}

// Without the blanks before and after; line breaks are no part of a name.
std::string TiersMailTrimmed(const unsigned char* text)
{
    // Line breaks go first, so that blanks standing before a final break are trimmed too.
    const std::string plain = CPRemoveLineBreaks(TiersMailText(text));
    const auto first = plain.find_first_not_of(' ');
    // A text of blanks only ends here; substr would throw on a start of npos.
    if (first == std::string::npos)
        return std::string();
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}



}  // namespace

// The message with its variables replaced, as a new handle (null when it
// cannot be made). A "<" that no ">" follows opens no variable: the text
// from it on is kept as written, where the evaluator would drop it.
Handle ORVEvaluateMailMessage(Handle body, const CPVariablesProvider& provider)
{
    const long size = CPGetHandleSize(body);
    // `open` equal to `size` stands for "no unclosed <", which also covers an empty body.
    long open = size;
    // Walks back from the end to the last ">", and each "<" met replaces the one before, so the
    // leftmost is kept. In the 14 bytes of "<NOM> a < b <c", `open` goes from 12 to 8 and the walk
    // stops at 4: "<NOM> a " is evaluated and "< b <c" is kept.
    for (long at = size - 1; at >= 0; --at) {
        const char c = (*body)[at];
        if (c == '>')
            break;
        if (c == '<')
            open = at;
    }
    if (open == size)
        return CPEvaluateHandle(body, false, provider, '<', '>');
    // A copy of the first `open` bytes only, released on return; the merged text is a handle of
    // its own that goes to the caller.
    ORVMailHandle head(CPNewHandle(*body, open));
    if (!head.Get())
        return nullptr;
    Handle merged = CPEvaluateHandle(head.Get(), false, provider, '<', '>');
    if (merged)
        CPAddToHandle(merged, *body + open, size - open);
    return merged;
}

// The same for the subject, into `out` (256 bytes): an unclosed "<" and
// what follows stay as written, where the evaluator would close them.
void ORVEvaluateMailSubject(const unsigned char* subject, const CPVariablesProvider& provider, unsigned char* out)
{
    // Emptied before the test, so a null subject yields an empty string and not stale bytes.
    out[0] = 0;
    if (!subject)
        return;
    const std::string text = TiersMailText(subject);
    // The first "<" after the last ">".
    const auto close = text.rfind('>');
    // Finds forwards what the message's loop finds backwards. In "Bonjour <NOM> < 3" the last ">"
    // is at 12, so the search starts at 13 and finds 14.
    const auto open = text.find('<', close == std::string::npos ? 0 : close + 1);
    const bool unclosed = open != std::string::npos;
    SetTiersMailText(unclosed ? text.substr(0, open) : text, out);
    // Evaluated in place, with only the part before the unclosed "<" in `out`.
    CPEvaluateString(out, false, provider, '<', '>');
    // The rest is joined after the evaluation; when the values are long, the end of the joined
    // text is what the 255-byte limit cuts.
    if (unclosed)
        SetTiersMailText(TiersMailText(out) + text.substr(open), out);
}

ORVUserTiersMailVarProvider::ORVUserTiersMailVarProvider(ORVUserPreferences* group, const UserTiers* tiers)
    : CPVariablesProvider(nullptr, kTiersMailVariablesList, kTiersMailFirstVariable, kTiersMailLastVariable),
      mGroup(group), mTiers(tiers)
{
}

bool ORVUserTiersMailVarProvider::EvaluateVariable(const unsigned char* name, bool, unsigned char* value) const
{
    // With a null party this provider answers no variable, which is how the form's own provider
    // behaves.
    if (!mTiers || !name || !value)
        return false;
    for (short entry = kTiersMailFirstVariable; entry <= kTiersMailLastVariable; ++entry) {
        if (!CPVarCompare(name, kTiersMailVariablesList, entry))
            continue;
        // Entry 13, "NOM COMPLET", gives case 2; the default case can only be entry 14.
        switch (entry - kTiersMailFirstVariable) {
            case 0: CPStrCopy(mTiers->nom, value); break;
            case 1: CPStrCopy(mTiers->prenom, value); break;
            case 2: {
                std::string full = TiersMailText(mTiers->prenom);
                // The blank depends on the first name, so a party with a last name only gets no
                // leading blank.
                if (!full.empty())
                    full += ' ';
                SetTiersMailText(full + TiersMailText(mTiers->nom), value);
                break;
            }
            default: CPStrCopy(mTiers->email, value); break;
        }
        return true;
    }
    return false;
}

// Checks the whole selection before showing the form; nothing is sent from here.
void ORVUserListeTiers::DoSendEmail()
{
    CPArray_T<unsigned int> lines(5);
    GetUserSelection(lines);
    mRecipients.clear();
    for (unsigned int k = 1; k <= lines.GetNumItems(); ++k) {
        unsigned int index = 0;
        lines.GetArrayItem(k, &index);
        // A row that gives ID 0 is left out of mRecipients, and so of the recipients built from it
        // below, which keeps both lists in step.
        if (const short id = mShown->GetNthResource(static_cast<short>(index), true))
            mRecipients.push_back(id);
    }

    // Every party must have an address, or none is mailed.
    CPResourceSet& all = ORVUserStoreOf(*mGroup).GetTiers();
    CPArray_T<unsigned char[256]> recipients(5);
    for (const short id : mRecipients) {
        unsigned char name[256] = {0};
        all.GetResourceName(id, name);
        UserTiers tiers;
        all.ReadResource(id, &tiers, sizeof tiers);
        // The display name from its parts without their blanks, so that
        // nothing but blanks counts as nothing.
        UserTiers trimmed = tiers;
        // Only the copy is trimmed; the alert below shows the name as the set holds it.
        SetTiersMailText(TiersMailTrimmed(tiers.nom), trimmed.nom);
        SetTiersMailText(TiersMailTrimmed(tiers.prenom), trimmed.prenom);
        unsigned char trimmedName[256];
        SetTiersMailText(TiersMailTrimmed(name), trimmedName);
        unsigned char recipient[256];
        if (!MakeReglementRecipient(trimmedName, trimmed, recipient)) {
            unsigned char message[256];
            CPUtf8ToPString("Le tiers ^1 n'a pas d'email !", message);
            CPStrInsertVar(message, 1, name);
            CPMessageDialog(message);
            // Leaves at the first party refused, before the form opens; the next call clears
            // mRecipients anyway.
            return;
        }
        recipients.AddItem(recipient);
    }

    ORVUserAddress address;
    ORVUserDocumentOf(*mGroup).GetUserAddress(&address);
    unsigned char sender[256];
    SetTiersMailText(TiersMailTrimmed(address.email), sender);

    CPFileSpec templates;
    const bool hasTemplates = ORVGroupFoldersOf(*mGroup).GetModelsFolder(kModelsEmailsTiers, &templates, true);

    unsigned char server[256] = {0};
    unsigned char login[256] = {0};
    unsigned char password[256] = {0};
    int port = kTiersMailDefaultPort;
    bool authenticate = false;
    if (gGlobalPrefs)
        gGlobalPrefs->GetSMTPPreferences(server, &port, &authenticate, login, password);

    // Made once and kept by the list, with no party: it lets the form list the variables, while
    // the values come from a provider made for each mail.
    if (!mMailVariables)
        mMailVariables = std::make_unique<ORVUserTiersMailVarProvider>(mGroup, nullptr);
    unsigned char title[256];
    CPUtf8ToPString("Envoi d'emails", title);
    unsigned char subject[256] = {0};
    // `this` is passed as the callback's refcon, so the list must still exist when the form calls
    // sSendByEmail.
    ORVDisplaySendMailDialog(*this, title, sender, subject, recipients, nullptr, mMailVariables.get(), nullptr, true,
                             true, false, true, hasTemplates ? &templates : nullptr, server, authenticate, login,
                             password, port, this, &sSendByEmail, nullptr);
    // Overwrites the local password once the form has received it; the early return above comes
    // before it is read.
    std::fill(std::begin(password), std::end(password), 0);
}

// A static function because the form takes a plain callback; `refcon` is the list given by
// DoSendEmail, and a null one sends nothing.
void ORVUserListeTiers::sSendByEmail(void* refcon, const unsigned char* sender, const unsigned char* subject,
                                     CPArray_T<ORVSendMailDestinataire>& recipients, Handle body,
                                     std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server,
                                     int port, bool authentication, const unsigned char* login,
                                     const unsigned char* password, bool copy)
{
    if (refcon)
        static_cast<ORVUserListeTiers*>(refcon)->SendByEmail(sender, subject, recipients, body, enclosures, server,
                                                             port, authentication, login, password, copy);
}

void ORVUserListeTiers::SendByEmail(const unsigned char* sender, const unsigned char* subject,
                                    CPArray_T<ORVSendMailDestinataire>& recipients, Handle body,
                                    std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server,
                                    int port, bool authentication, const unsigned char* login,
                                    const unsigned char* password, bool copy)
{
    unsigned int sent = 0;
    // A recipient removed or added in the form leaves nothing to match the
    // parties with: no mail leaves.
    if (recipients.GetNumItems() == mRecipients.size()) {
        CPResourceSet& all = ORVUserStoreOf(*mGroup).GetTiers();
        // Made only when the form gives no message, so that such a mail goes out with an empty
        // body.
        ORVMailHandle empty(body ? nullptr : CPNewHandle(0L));
        for (unsigned int n = 1; n <= recipients.GetNumItems(); ++n) {
            // The array counts from 1 and the vector from 0.
            const short id = mRecipients[n - 1];
            ORVSendMailDestinataire recipient;
            recipients.GetArrayItem(n, &recipient);
            // The party may have been removed while the form was open; it alone is skipped.
            if (id == 0 || !all.ResourceExists(id))
                continue;
            UserTiers tiers;
            all.ReadResource(id, &tiers, sizeof tiers);
            // Points to the `tiers` of this turn of the loop, so neither outlives the mail.
            const ORVUserTiersMailVarProvider provider(mGroup, &tiers);

            ORVMailHandle message(ORVEvaluateMailMessage(body ? body : empty.Get(), provider));
            if (!message.Get())
                continue;
            // Chosen by the recipient's own index in the form, not by `n`.
            const std::vector<CPFileSpec> attachments = ORVMailEnclosuresOf(enclosures, recipient.index);
            const std::vector<CPFileSpec>* files = attachments.empty() ? nullptr : &attachments;
            unsigned char mailSubject[256];
            ORVEvaluateMailSubject(subject, provider, mailSubject);

            // A failed mail is not counted, gets no copy and does not stop the following ones.
            if (!CPSendMail(sender, recipient.address, mailSubject, message.Get(), server, authentication, login,
                            password, port, files, kTiersMailTimeout))
                continue;
            ++sent;
            // One copy per mail sent, its result ignored: with three parties and one failure, two
            // copies leave and `sent` is 2.
            if (copy)
                CPSendMail(sender, sender, mailSubject, message.Get(), server, authentication, login, password, port,
                           files, kTiersMailTimeout);
        }
    }

    // Reached in every case; a recipient count that differs from mRecipients reports 0.
    ORVAlertMailsSent(sent);
}

std::vector<CPFileSpec> ORVMailEnclosuresOf(const std::vector<ORVSendMailEnclosure>& enclosures,
                                            std::uint32_t recipient)
{
    std::vector<CPFileSpec> files;
    // Number 0 marks a file for everyone: with files for 0, 2 and 1, recipient 2 gets the first
    // two, in the form's order.
    for (const ORVSendMailEnclosure& enclosure : enclosures)
        if (enclosure.destinataire == 0 || enclosure.destinataire == recipient)
            files.push_back(enclosure.file);
    return files;
}

void ORVAlertMailsSent(unsigned int sent)
{
    unsigned char text[256];
    if (sent == 0) {
        CPUtf8ToPString("Aucun mail envoyé.", text);
    } else if (sent == 1) {
        CPUtf8ToPString("Mail envoyé.", text);
    } else {
        // The count replaces "^1", so 3 gives "3 mails envoyés.".
        CPUtf8ToPString("^1 mails envoyés.", text);
        unsigned char count[256];
        CPLongToString(static_cast<std::int32_t>(sent), count);
        CPStrInsertVar(text, 1, count);
    }
    CPAlertDialog(text);
}
