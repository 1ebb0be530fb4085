#pragma once
// Payment notices by e-mail: after the selected operations are settled, one
// mail to each operation's third party, written once as a template with
// variables between "<" and ">" and completed per operation. They work on
// the register and its copy of the lines; only operation lines (kind 1)
// send notices, and the third party is always the account's record.
//
// Recipient n goes with the n-th operation line of the copy, whatever other
// lines stand between them. Line breaks are taken out of names, addresses
// and the subject, and a display name holding specials is quoted, so that
// no text can add a mail header.

#include <cstdint>
#include <vector>

#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"

class ORVCompteList;

// Whether every operation line of `lines` names an operation whose third
// party is in the account's list with an e-mail address. At the first
// failure: an alert saying which when `alert`, and false. Lines whose
// operation is no longer stored are passed over.
bool CheckForEmails(ORVCompteList& list, const CPArray_T<ListDataItem>& lines, bool alert);

// The recipient string of a third party: its display name ("prenom nom",
// else "nom", else `name`, the record's name in the list) and its address
// in angle brackets, or the address alone when there is no display name or
// when the whole would not fit 255 characters. False, `out` empty, when the
// trimmed address is empty.
bool MakeReglementRecipient(const unsigned char* name, const UserTiers& tiers, unsigned char* out);

// Keeps a copy of `lines` in the register (operation lines whose operation
// is no longer stored left out), makes one recipient string per operation
// line and opens the mail form with the group's address as sender, the
// group's templates of payment e-mails and the mail settings. True once the
// form is open; false, silently and without opening it, at the first
// operation without a third party of the account's list with an address.
bool DisplaySendReglementsEmailsDialog(ORVCompteList& list, const CPArray_T<ListDataItem>& lines);

// The form's send callback: `context` is the register.
void sSendReglementEmails(void* context, const unsigned char* from, const unsigned char* subject,
                          CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                          std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                          bool authenticate, const unsigned char* login, const unsigned char* password,
                          bool copyToSender);

// One mail per operation line of the register's copy whose operation has a
// third party of the account's list: the subject as typed, the message with
// its variables replaced, the enclosures of that recipient; with
// `copyToSender` the same mail again to `from`, not counted. Nothing is
// sent when the recipients are not as many as the operation lines. Ends
// with one alert giving the number of mails sent.
void SendReglementEmails(ORVCompteList& list, const unsigned char* from, const unsigned char* subject,
                         CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                         std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                         bool authenticate, const unsigned char* login, const unsigned char* password,
                         bool copyToSender);

// What the variables of one mail are taken from.
struct ORVReglementEmailContext {
    ORVCompteList* list = nullptr;
    std::uint32_t operationId = 0;
    Operation operation;
    UserTiers tiers;
};

// The variable callback: `context` is an ORVReglementEmailContext.
bool sSendReglementEmailVariables(unsigned char* name, unsigned char* value, void* context, unsigned long kind);

// The value of a variable, its name compared without regard to case or
// accents: NOFACTURE (the operation's piece number), MONTANT (its signed
// amount with the group's decimals and grouping, in the locale's
// separators), NOM, PRENOM and NOM_COMPLET of the third party. False for
// any other name.
bool SendReglementEmailVariables(ORVCompteList& list, std::uint32_t operationId, const Operation& operation,
                                 const UserTiers& tiers, const unsigned char* name, unsigned char* value);

// Replaces in the message each variable, "<" then a name of letters,
// digits, "_" or "%" then ">", by its value whole (an unknown one by
// nothing): the message grows or shrinks as needed, so a long amount or
// name is never cut.
void ReplaceReglementEmailVariables(Handle message, ORVReglementEmailContext& context);
