#include "app/account/actions/ORVReglementEmails.h"
#include "app/account/actions/ORVPaymentRules.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVModelsFolder.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPSendMail.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The group's templates of payment e-mails.
constexpr ModelsFolder kModelsEmailsReglement = static_cast<ModelsFolder>(22);
constexpr long kMailTimeout = 30;  // seconds
constexpr int kDefaultSMTPPort = 25;
// The messages that the checks share with the payment files.
constexpr short kMessagesList = kPaymentMessagesList;
constexpr short kNoTiersMessage = kPaymentNoTiers;
constexpr short kUnknownTiersMessage = kPaymentUnknownTiers;

std::string CharactersOf(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A length-prefixed copy; false, `out` empty, when the text has more than
// 255 characters.
bool ToPString(std::string_view text, unsigned char* out)
{
    out[0] = 0;
    if (text.size() > 255)
        return false;
    out[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), out + 1);
    return true;
}

// Without CR and LF, then without surrounding blanks.
std::string Cleaned(const unsigned char* text)
{
    std::string out = CPRemoveLineBreaks(CharactersOf(text));
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// A display name as a mail header takes it: quoted, with its quotes and
// backslashes escaped, when it holds one of the specials of RFC 5322.
std::string QuotedDisplayName(const std::string& name)
{
    constexpr std::string_view kSpecials = "()<>[]:;@\\,.\"";
    if (name.find_first_of(kSpecials) == std::string::npos)
        return name;
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The stored operation of an operation line; false when it is gone.
bool ReadLineOperation(ORVCompte& compte, const ListDataItem& item, Operation* op)
{
    const OpRefnum position = item.data.op.op;
    return position != 0 && ORVCompteStoreOf(compte).GetOperation(position, op) && !op->header.deleted;
}

// The account's record of the third party `id` and its name; false when
// the account's list has none.
bool ReadTiers(ORVCompte& compte, short id, UserTiers* tiers, unsigned char* name)
{
    CPResourceSet& set = ORVCompteStoreOf(compte).GetTiers();
    if (id == 0 || !set.ResourceExists(id))
        return false;
    name[0] = 0;
    set.GetResourceName(id, name);
    return set.ReadResource(id, tiers, sizeof(UserTiers));
}

unsigned char* Message(short index, const unsigned char* value, unsigned char* out)
{
    CPStrGet(kMessagesList, index, out);
    CPStrInsertVar(out, 1, value);
    return out;
}

// The first failure of the check, or true.
bool CheckEmailLines(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, unsigned char* message)
{
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        Operation op;
        if (item.type != kListOperation || !ReadLineOperation(compte, item, &op))
            continue;
        if (op.tiers == 0) {
            Message(kNoTiersMessage, op.libelle, message);
            return false;
        }
        UserTiers tiers;
        unsigned char name[256];
        if (!ReadTiers(compte, op.tiers, &tiers, name)) {
            Message(kUnknownTiersMessage, op.libelle, message);
            return false;
        }
        if (Cleaned(tiers.email).empty()) {
            CPUtf8ToPString("Le tiers '^1' n'a pas d'email !", message);
            CPStrInsertVar(message, 1, name);
            return false;
        }
    }
    return true;
}

unsigned int OperationLinesCount(const CPArray_T<ListDataItem>& lines)
{
    unsigned int count = 0;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        count += item.type == kListOperation;
    }
    return count;
}

bool IsVariableNameChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '%';
}

// Handles owned for one mail.
class OwnedHandle {
public:
    explicit OwnedHandle(Handle h) : mHandle(h) {}
    ~OwnedHandle() { CPDisposeHandle(mHandle); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    Handle Get() const { return mHandle; }

private:
    Handle mHandle;
};

}  // namespace

bool CheckForEmails(ORVCompteList& list, const CPArray_T<ListDataItem>& lines, bool alert)
{
    unsigned char message[256];
    if (CheckEmailLines(list.GetCompte(), lines, message))
        return true;
    if (alert)
        CPAlertDialog(message);
    return false;
}

bool MakeReglementRecipient(const unsigned char* name, const UserTiers& tiers, unsigned char* out)
{
    out[0] = 0;
    const std::string address = Cleaned(tiers.email);
    if (address.empty())
        return false;
    const std::string nom = CPRemoveLineBreaks(CharactersOf(tiers.nom));
    const std::string prenom = CPRemoveLineBreaks(CharactersOf(tiers.prenom));
    std::string display;
    if (!prenom.empty() && !nom.empty())
        display = prenom + " " + nom;
    else if (!nom.empty())
        display = nom;
    else
        display = CPRemoveLineBreaks(CharactersOf(name));
    if (!display.empty() && ToPString(QuotedDisplayName(display) + " <" + address + ">", out))
        return true;
    return ToPString(address, out);
}

bool DisplaySendReglementsEmailsDialog(ORVCompteList& list, const CPArray_T<ListDataItem>& lines)
{
    ORVCompte& compte = list.GetCompte();
    CPArray_T<ListDataItem> copy{5};
    CPArray_T<unsigned char[256]> recipients{5};
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        if (item.type == kListOperation) {
            Operation op;
            if (!ReadLineOperation(compte, item, &op))
                continue;  // nothing to tell about an operation that is gone
            UserTiers tiers;
            unsigned char name[256];
            unsigned char recipient[256];
            if (op.tiers == 0 || !ReadTiers(compte, op.tiers, &tiers, name) ||
                !MakeReglementRecipient(name, tiers, recipient))
                return false;
            recipients.AddItem(recipient);
        }
        copy.AddItem(item);
    }
    list.SetReglementLines(copy);

    ORVUserAddress address;
    if (gUserPrefs)
        gUserPrefs->GetUserAddress(&address);
    unsigned char sender[256];
    ToPString(Cleaned(address.email), sender);

    CPFileSpec templates;
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    const bool hasTemplates = group && group->GetModelsFolder(kModelsEmailsReglement, &templates, true);

    unsigned char server[256] = {0};
    unsigned char login[256] = {0};
    unsigned char password[256] = {0};
    int port = kDefaultSMTPPort;
    bool authenticate = false;
    if (gGlobalPrefs)
        gGlobalPrefs->GetSMTPPreferences(server, &port, &authenticate, login, password);

    unsigned char title[256];
    CPUtf8ToPString("Envoi d'emails d'avis de règlements", title);
    unsigned char subject[256] = {0};
    const bool opened =
        ORVDisplaySendMailDialog(ORVCompteWindowOwnerOf(compte), title, sender, subject, recipients, nullptr, nullptr,
                                 nullptr, true, true, true, true, hasTemplates ? &templates : nullptr, server,
                                 authenticate, login, password, port, &list, &sSendReglementEmails, nullptr);
    std::fill(std::begin(password), std::end(password), 0);
    return opened;
}

void sSendReglementEmails(void* context, const unsigned char* from, const unsigned char* subject,
                          CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                          std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                          bool authenticate, const unsigned char* login, const unsigned char* password,
                          bool copyToSender)
{
    if (!context)
        return;
    SendReglementEmails(*static_cast<ORVCompteList*>(context), from, subject, recipients, message, enclosures, server,
                        port, authenticate, login, password, copyToSender);
}

void SendReglementEmails(ORVCompteList& list, const unsigned char* from, const unsigned char* subject,
                         CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                         std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                         bool authenticate, const unsigned char* login, const unsigned char* password,
                         bool copyToSender)
{
    ORVCompte& compte = list.GetCompte();
    const CPArray_T<ListDataItem>& lines = list.GetReglementLines();
    unsigned int sent = 0;
    if (recipients.GetNumItems() == OperationLinesCount(lines)) {
        unsigned int recipientIndex = 0;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem item;
            lines.GetArrayItem(index, &item);
            if (item.type != kListOperation)
                continue;
            ORVSendMailDestinataire recipient;
            recipients.GetArrayItem(++recipientIndex, &recipient);

            ORVReglementEmailContext context;
            context.list = &list;
            if (!ReadLineOperation(compte, item, &context.operation))
                continue;
            unsigned char name[256];
            if (context.operation.tiers == 0 || !ReadTiers(compte, context.operation.tiers, &context.tiers, name))
                continue;
            context.operationId = context.operation.header.dataID;

            OwnedHandle merged(message ? CPNewHandle(message) : CPNewHandle(0L));
            ReplaceReglementEmailVariables(merged.Get(), context);
            std::vector<CPFileSpec> attachments;
            for (const ORVSendMailEnclosure& enclosure : enclosures)
                if (enclosure.destinataire == 0 || enclosure.destinataire == recipient.index)
                    attachments.push_back(enclosure.file);
            const std::vector<CPFileSpec>* files = attachments.empty() ? nullptr : &attachments;
            if (CPSendMail(from, recipient.address, subject, merged.Get(), server, authenticate, login, password, port,
                           files, kMailTimeout))
                ++sent;
            if (copyToSender)
                CPSendMail(from, from, subject, merged.Get(), server, authenticate, login, password, port, files,
                           kMailTimeout);
        }
    }

    unsigned char text[256];
    if (sent == 0) {
        CPUtf8ToPString("Aucun mail envoyé.", text);
    } else if (sent == 1) {
        CPUtf8ToPString("Mail envoyé.", text);
    } else {
        CPUtf8ToPString("^1 mails envoyés.", text);
        unsigned char count[256];
        ToPString(std::to_string(sent), count);
        CPStrInsertVar(text, 1, count);
    }
    CPAlertDialog(text);
}

bool sSendReglementEmailVariables(unsigned char* name, unsigned char* value, void* context, unsigned long)
{
    auto* mail = static_cast<ORVReglementEmailContext*>(context);
    if (!mail || !mail->list)
        return false;
    return SendReglementEmailVariables(*mail->list, mail->operationId, mail->operation, mail->tiers, name, value);
}

bool SendReglementEmailVariables(ORVCompteList& list, std::uint32_t, const Operation& operation, const UserTiers& tiers,
                                 const unsigned char* name, unsigned char* value)
{
    auto is = [name](const char* variable) {
        unsigned char text[256];
        return CPStrEqual(name, CPUtf8ToPString(variable, text), false);
    };
    if (is("NOFACTURE")) {
        CPStrCopy(operation.noPiece, value);
    } else if (is("MONTANT")) {
        ORVCompte& compte = list.GetCompte();
        MacNumToStr(operation.montant, value, ORVCompteDecimalsOf(compte), ORVCompteThousandsOf(compte));
    } else if (is("NOM")) {
        CPStrCopy(tiers.nom, value);
    } else if (is("PRENOM")) {
        CPStrCopy(tiers.prenom, value);
    } else if (is("NOM_COMPLET")) {
        std::string full = CharactersOf(tiers.prenom);
        if (!full.empty())
            full += ' ';
        full += CharactersOf(tiers.nom);
        ToPString(full, value);
    } else {
        return false;
    }
    return true;
}

void ReplaceReglementEmailVariables(Handle message, ORVReglementEmailContext& context)
{
    const long size = CPGetHandleSize(message);
    if (size <= 0)
        return;
    const std::string text(*message, static_cast<std::size_t>(size));
    std::string merged;
    merged.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string::npos) {
            merged.append(text, at, std::string::npos);
            break;
        }
        merged.append(text, at, open - at);
        std::size_t end = open + 1;
        while (end < text.size() && end - open - 1 < 255 && IsVariableNameChar(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == open + 1 || end >= text.size() || text[end] != '>') {
            merged += '<';  // not a variable: the text stays
            at = open + 1;
            continue;
        }
        unsigned char name[256];
        ToPString(std::string_view(text).substr(open + 1, end - open - 1), name);
        unsigned char value[256];
        value[0] = 0;
        if (sSendReglementEmailVariables(name, value, &context, 0))
            merged += Cleaned(value);
        at = end + 1;
    }
    CPSetHandleSize(message, static_cast<long>(merged.size()));
    std::copy(merged.begin(), merged.end(), *message);
}
