#pragma once
// Mail to third parties: the variables of a party in the subject and the
// message of the mails that the lists of third parties send (<NOM>,
// <PRENOM>, <NOM COMPLET>, <EMAIL>; the names of string list 642, entries
// 11 to 14, case counting).

#include <cstdint>
#include <vector>

#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/languages/CPVariables.h"
#include "app/records/ORVUserTiers.h"

class ORVUserPreferences;

class ORVUserTiersMailVarProvider : public CPVariablesProvider {
public:
    // `tiers` (the caller's, which must outlive the provider) gives the
    // values; without one the provider only lists the variables.
    ORVUserTiersMailVarProvider(ORVUserPreferences* group, const UserTiers* tiers);

    // The party's field for one of the four names, "NOM COMPLET" being the
    // first name, a blank when there is one, and the last name; false for
    // any other name, and for every name without a party.
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

private:
    ORVUserPreferences* mGroup;  // not owned
    const UserTiers* mTiers;     // not owned
};

// The message of one mail with its variables ("<" and ">") replaced, as a
// new handle of the caller's (null when it cannot be made), and the same
// for a subject into `out` (256 bytes). A "<" that no ">" follows opens no
// variable: the text from it on stays as written.
Handle ORVEvaluateMailMessage(Handle message, const CPVariablesProvider& provider);
void ORVEvaluateMailSubject(const unsigned char* subject, const CPVariablesProvider& provider, unsigned char* out);

// The files of one recipient of the form: its own and those for everyone.
std::vector<CPFileSpec> ORVMailEnclosuresOf(const std::vector<ORVSendMailEnclosure>& enclosures,
                                            std::uint32_t recipient);
// The alert that ends a sending: "Aucun mail envoyé.", "Mail envoyé." or
// "^1 mails envoyés.".
void ORVAlertMailsSent(unsigned int sent);

// A handle owned for one mail.
class ORVMailHandle {
public:
    explicit ORVMailHandle(Handle h) : mHandle(h) {}
    ~ORVMailHandle() { CPDisposeHandle(mHandle); }
    ORVMailHandle(const ORVMailHandle&) = delete;
    ORVMailHandle& operator=(const ORVMailHandle&) = delete;
    Handle Get() const { return mHandle; }

private:
    Handle mHandle;
};
