#pragma once
// The concrete application container: it makes the global preferences and
// decides by a file's type which document opens it ('CPT3' an account,
// 'SOC3' and the older 'USR3' an account group).
//
// The group file class opens groups. The account file class is not
// concrete yet: every operation that would need it makes the checks that
// come before (group open, account already open, file held elsewhere, file
// type) and then refuses with a message that says so; nothing is created,
// replaced or deleted, and nothing answers success.

#include "app/files/ORVCocoaContainer.h"

class ORV6Container : public ORVCocoaContainer {
public:
    ORV6Container() = default;
    // The base closes the open accounts and the current group and deletes
    // the global preferences.
    ~ORV6Container() override = default;

    using ORVContainer::CreateCompte;
    using ORVContainer::CreateCompteFile;
    using ORVContainer::OpenDocument;

    std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() override;
    void DoWelcome() override {}

    // A file held by another application: the 351/19 alert, none. Another
    // type than a group's: none, quietly. A 'SOC3' file, or no file yet
    // (`created` true), gives the group document, which the caller
    // initialises; a 'USR3' file only after yes to 603/7 naming the file.
    std::unique_ptr<ORVUserDocumentInterface> OpenUserPreferences(CPFileSpec* spec, bool* created) override;

    // The open-account command: the chooser, then OpenCompte.
    bool OpenDocument() override;
    // A document handed over by the system: an account is opened, a group
    // made current (true whatever that gave); false for another type or a
    // file whose type cannot be read.
    bool OpenDocument(CPFileSpec& spec) override;

    // Opens the last group first when none is open. An account already
    // open for the file comes forward and is given back with false; the
    // 351/6 alert without a group; the 351/20 alert for a file held
    // elsewhere; false quietly for a missing file or another type than
    // 'CPT3'. Each failure is reported in a dialog.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override;
    bool OpenCompte(CPFileSpec& spec, bool show, bool flag);
    // The 351/6 alert without a group; otherwise reported in a dialog. An
    // existing file at `spec` is left as it is.
    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate) override;
    // The same without the group check; its failures are plain alerts.
    bool CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate) override;

protected:
    // For tests: the program's folders beside `applicationFile`.
    explicit ORV6Container(const CPFileSpec& applicationFile) : ORVCocoaContainer(applicationFile) {}
};
