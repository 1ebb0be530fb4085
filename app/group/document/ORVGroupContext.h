#pragma once
// What a group document and its roles reach beyond the group's store: the
// application object, the front main window, the current group and the
// services the layers above install. The maker of a group (the container,
// a test) gives one to the document, which hands it by reference to the
// roles that need it; the program's (ORVUserPreferences::ProgramContext)
// is the only place of the group document that reads the program's
// globals. Every answer is the one of the moment it is asked: services may
// be installed and windows come and go while a group stays open. A context
// outlives every group made with it.

class ORVContainer;
class ORVMainWindowInterface;
class ORVUserCommandServices;
class ORVUserDocumentInterface;
class ORVUserServices;

class ORVGroupContext {
public:
    virtual ~ORVGroupContext() = default;

    // The application object; null outside the program (tools, tests).
    virtual ORVContainer* Container() const = 0;
    // The main window in front, null when none: the accounts close through
    // it when there is one.
    virtual ORVMainWindowInterface* FrontMainWindow() const = 0;
    // The current group as the documents' common interface; null when none.
    virtual ORVUserDocumentInterface* CurrentGroup() const = 0;
    // What the layers above installed for the group's notes, copies,
    // bookkeeping and totals, and for its windows, assistants and details;
    // null when nothing is installed.
    virtual ORVUserServices* Services() const = 0;
    virtual ORVUserCommandServices* CommandServices() const = 0;
};
