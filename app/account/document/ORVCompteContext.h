#pragma once
// What an account and its roles reach beyond the account's store: the
// group the account lives in, the application object and the services the
// layers above install. Whoever makes an account hands it one (the
// program's answers from its globals, a test's what the test gives); the
// account answers it (ORVCompte::Context()) and hands it by reference to
// the roles that need it, so the account document reads no global of the
// program. Every answer is the one of the moment it is asked: a group may
// be opened or closed, and the application object made or gone, while an
// account stays open, and the account follows the current group. One
// context serves every account and outlives each, so work that outlives
// its account (a rebuild that closes and reopens it) may keep it.

class ORVCompteServices;
class ORVContainer;
class ORVUserDocumentInterface;
class ORVUserInterface;
class ORVUserPreferences;

class ORVCompteContext {
public:
    virtual ~ORVCompteContext() = default;

    // The current group: as a group document of the program (null when none
    // is open or the group is not one), as the interface the account's
    // display settings come from, and as the documents' common interface
    // (null when none).
    virtual ORVUserPreferences* Group() const = 0;
    virtual ORVUserInterface* GroupSettings() const = 0;
    virtual ORVUserDocumentInterface* GroupDocument() const = 0;
    // The application object; null outside the program (tools, tests).
    virtual ORVContainer* Container() const = 0;
    // What the layers above installed for the account's dialogs, windows
    // and copies; null when nothing is installed.
    virtual ORVCompteServices* Services() const = 0;
};
