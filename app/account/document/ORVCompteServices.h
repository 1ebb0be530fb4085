#pragma once
// What the account document asks of the subsystems built above it: its
// preferences dialog, the copy of lists and settings from another account,
// the detail windows over its operations, the folders of its PDF
// statements and the statements downloaded for it. Each of those subsystems installs its implementation at
// start-up; tests install doubles. Without one installed the account opens
// no dialog or window, copies nothing and has no statement folder. The
// account's detail windows go over the mask's selection, a saved selection
// or a bank statement (none when it does not exist).

#include <vector>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"

class CPFileSpec;
class ORVCompte;
struct ORVCopyCompteOptions;
struct ORVReleveInternetCompte;

class ORVCompteServices {
public:
    virtual ~ORVCompteServices() = default;

    // The account's preferences dialog, opened on `*pane`, which the dialog
    // keeps up to date; `context` is handed to it. The account keeps no
    // reference to the dialog.
    virtual void EditComptePrefs(ORVCompte& compte, short* pane, void* context) = 0;

    // Lists and settings copied into `target` from the account file of the
    // options, or from the open account `source`.
    virtual bool CopyFromCompte(ORVCompte& target, ORVCopyCompteOptions& options) = 0;
    virtual bool CopyFromCompte(ORVCompte& target, ORVCompte& source, ORVCopyCompteOptions& options) = 0;

    // A detail window over the account's operations of every status, both
    // directions, that meet `selection` (read with `encoding`), titled
    // `title`; and one over the operations of one bank statement.
    virtual void OpenSelectionDetail(ORVCompte& compte, Handle selection, const CPDataEncoding& encoding,
                                     const unsigned char* title) = 0;
    virtual void OpenReleveDetail(ORVCompte& compte, const unsigned char* statement) = 0;

    // The folder of the PDF statements of the account file (made when
    // `create`), and the file of one statement in it.
    virtual bool GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) = 0;
    virtual bool GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* name, CPFileSpec* file) = 0;

    // The statements waiting in the group's folder of downloaded statements
    // for the account file: its main statements, and those of its card
    // named `cardName` (none for an empty name); sorted by name. `files` is
    // emptied first.
    virtual void GetRelevesInternetFiles(const CPFileSpec& compteFile, std::vector<CPFileSpec>& files) = 0;
    virtual void GetReleveCarteFiles(const CPFileSpec& compteFile, const unsigned char* cardName,
                                     std::vector<CPFileSpec>& files) = 0;
    // The bank balance waiting in that folder for the account file; the
    // file is deleted once read when `remove`. False when there is none or
    // it does not read.
    virtual bool GetReleveInternetSolde(const CPFileSpec& compteFile, CPDate* date, double* amount, bool remove) = 0;

    // Filing statements downloaded from the bank's site. Without an
    // implementation of its own a service chooses nothing and has no folder.
    //
    // The group's member accounts to pick one from (with `withCards`, one
    // more row per card with statements of its own), the account file's row
    // first chosen; false when cancelled.
    virtual bool ChooseReleveInternetCompte(const CPFileSpec& compteFile, bool withCards,
                                            ORVReleveInternetCompte* target);
    // The same list, several rows chosen; the targets in list order.
    virtual bool ChooseReleveInternetComptes(const CPFileSpec& compteFile, bool withCards,
                                             std::vector<ORVReleveInternetCompte>& targets);
    // One member account for a PDF statement.
    virtual bool ChooseRelevePDFCompte(const CPFileSpec& compteFile, CPFileSpec* target);
    // The account file's folder of downloaded statements (made when `create`).
    virtual bool GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create);
    // In that folder, `name` replaced by the first free numbered name of a
    // main statement (resp. of the card's statements) with its extension.
    virtual bool GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name, CPFileSpec* file);
    virtual bool GetReleveCarteFileSpec(const CPFileSpec& compteFile, const unsigned char* cardName,
                                        unsigned char* name, CPFileSpec* file);
    // The bank balance of that date left for the account file's
    // reconciliation; true when written.
    virtual bool SetReleveInternetSolde(const CPFileSpec& compteFile, CPDate date, double balance);
};

// Installs `services` (not owned; null removes them) and returns the
// previous ones.
ORVCompteServices* ORVSetCompteServices(ORVCompteServices* services);
// The installed services, or null.
ORVCompteServices* ORVGetCompteServices();
