#pragma once
// The concrete container: it makes the global preferences and decides by a
// file's type which document opens it ('CPT3' an account, 'SOC3' and the
// older 'USR3' an account group), asks what must be asked and turns the
// documents' failures into messages.
//
// A new account file never destroys anything first: it is built under a
// temporary name beside the target, closed, and only then put in the
// target's place (with its resource fork); the account given back is opened
// on the final file (when that last opening fails, it is reported and the
// complete new file stays). A target that is an open document (an account
// here, the current group, or a file another process holds) is refused and
// stays as it is.

#include "app/files/ORVCocoaContainer.h"
#include "app/records/ORVRecordLayout.h"

#include <memory>
#include <vector>

class ORV3Compte;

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
    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec* spec, bool* created) override;

    // The open-account command: the chooser, then OpenCompte.
    bool OpenDocument() override;
    // A document handed over by the system: an account is opened, a group
    // made current (true whatever that gave); false for another type or a
    // file whose type cannot be read.
    bool OpenDocument(CPFileSpec& spec) override;
    // Whether OpenDocument takes the file for a group ('SOC3' or 'USR3');
    // false for a file whose type cannot be read.
    static bool IsGroupFile(CPFileSpec& spec);

    // Opens the last group first when none is open. An account already
    // open for the file comes forward and is given back with false; one
    // whose opening here is under way (asked for again from inside it: a
    // question of that opening, a display computing meanwhile) gives false
    // and nothing, quietly, since its lock is this program's own; the
    // 351/6 alert without a group; the 351/20 alert for a file held
    // elsewhere; false quietly for a missing file or another type than
    // 'CPT3'. Otherwise the account is opened (it joins the open accounts)
    // and, with `show`, brought to the front. Each failure is reported in a
    // dialog and the half-opened account destroyed.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override;
    bool OpenCompte(CPFileSpec& spec, bool show, bool flag);
    // The accounts of `specs` opened together (ORVComptesOpening): each
    // one that OpenCompte would open straight away is built here, read on a
    // worker and finished here in the files' order, where its failure is
    // reported and its half-opened account destroyed; the others (an open
    // account, no group, a file held elsewhere, missing, of another type or
    // given twice) go through OpenCompte at their turn.
    std::vector<ORVCompteDocumentInterface*> OpenComptes(std::vector<CPFileSpec>& specs, bool show) override;
    // The 351/6 alert without a group; otherwise a new account file at
    // `spec`, which replaces a closed file there, given back open. Failures
    // are reported in a dialog; they leave no partial file and an older
    // file as it was.
    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate) override;
    // The same without the group check, for an account that writes no
    // totals image when it closes; its failures of code 1 are plain alerts.
    bool CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate) override;
    // The account file with the copies of its header and of a cut tail
    // that it keeps beside it.
    bool DeleteCompteFile(CPFileSpec& spec) override;

protected:
    // For tests: the program's folders beside `applicationFile`.
    explicit ORV6Container(const CPFileSpec& applicationFile) : ORVCocoaContainer(applicationFile) {}

    // The account object over `spec`, nothing opened yet, with the repairs
    // off: an account of the account file class. Tests give one of a class
    // derived from it.
    virtual std::unique_ptr<ORV3Compte> MakeCompte(CPFileSpec& spec, DeviseCode currencyOfOrigin, bool noTotalsImage);
    // After OpenCompte or OpenComptes opened an account; nothing here.
    virtual void CompteOpenedHere() {}

private:
    class OpeningHere;

    // CreateCompte and CreateCompteFile after their own checks; throws.
    ORVCompteDocumentInterface* BuildCompteFile(CPFileSpec& spec, bool noGroupUpdate, bool noTotalsImage);
    // Whether an account over that file is being opened here.
    bool IsBeingOpened(const CPFileSpec& spec) const;

    // The accounts made and not yet open, from their making to the end of
    // their opening (not owned).
    std::vector<const ORV3Compte*> mOpening;
};
