#pragma once
// What the account document asks of the subsystems built above it: its
// preferences dialog, the copy of lists and settings from another account,
// the detail windows over its operations, the folders of its PDF
// statements and the statements downloaded for it. Each of those subsystems installs its implementation at
// start-up; tests install doubles. Without one installed the account opens
// no dialog or window, copies nothing and has no statement folder.

#include <vector>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"

class CPFileSpec;
class ORVCompte;
struct ORVCopyCompteOptions;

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
};

// Installs `services` (not owned; null removes them) and returns the
// previous ones.
ORVCompteServices* ORVSetCompteServices(ORVCompteServices* services);
// The installed services, or null.
ORVCompteServices* ORVGetCompteServices();
