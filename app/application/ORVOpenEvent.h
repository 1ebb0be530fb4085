#pragma once
// What an account finds due when it opens (or looks ahead to a date): an
// occurrence of a scheduled operation, a transfer left by another account,
// the update of security quotes or a handheld synchronisation. The account
// collects, sorts, shows and applies these events; each is a plain value,
// never stored.

#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPResourceStorage.h"

using OpenEventKind = unsigned char;
enum : OpenEventKind {
    kOpenEventScheduled = 0,  // an occurrence of a scheduled operation
    kOpenEventTransfer = 1,   // a transfer event from another account
    kOpenEventQuotes = 2,     // the update of the security quotes, dated today
    kOpenEventHandheld = 3,   // a handheld synchronisation
};

using OpenEventAction = unsigned char;
enum : OpenEventAction {
    kOpenEventCreatePlanned = 0,    // create the scheduled operation as planned
    kOpenEventCreateCommitted = 1,  // create it as committed
    kOpenEventCommitGenerated = 2,  // a generated operation goes from planned to committed
    kOpenEventCreateTransfer = 3,   // create the transfer operation
    kOpenEventModifyTransfer = 4,   // modify it
    kOpenEventCommitTransfer = 5,   // it goes from planned to committed
    kOpenEventDeleteTransfer = 6,   // delete it
};

class ORVOpenEvent {
public:
    // Every field 0 or empty.
    ORVOpenEvent() = default;
    // Kind and action set, the rest 0 or empty.
    ORVOpenEvent(OpenEventKind eventKind, OpenEventAction eventAction) : kind(eventKind), action(eventAction) {}

    // The event's line in the events dialog (string list 375): the kind's
    // text for quotes and handheld events, the action's text otherwise,
    // with the label in place of "^1". An action outside the table gives
    // an empty text.
    unsigned char* GetLineText(unsigned char* out) const;
    // "Activé", "Supprimé" or "Reporté" (deleted before postponed).
    unsigned char* GetStateText(unsigned char* out) const;

    OpenEventKind kind = kOpenEventScheduled;
    OpenEventAction action = kOpenEventCreatePlanned;
    bool follows = false;    // a later occurrence of the operation of the event before it
    bool deleted = false;    // the user deleted it: not applied
    bool postponed = false;  // the user postponed it: not applied now
    CPDate date = 0;         // occurrence or transfer date, or today
    CPString label;          // the scheduled operation's or transfer's label, or the handheld's text
    OpStatus status = 0;     // status of the operation the event creates
    CPResID sourceID = 0;    // the scheduled operation or transfer event it comes from
    CPString secondText;     // carried with the event; the account's collection leaves it empty
};

// The action a transfer event asks for, from the first letter of its stored
// text: "A" create, "M" modify, "C" commit, "D" delete. False, *action
// untouched, for any other letter.
bool ORVTransferEventAction(unsigned char letter, OpenEventAction* action);
