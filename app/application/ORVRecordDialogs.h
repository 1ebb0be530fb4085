#pragma once
// The record dialogs that the container and the documents below the
// editors open: one service, installed by the editors at start-up, behind
// the free functions. Tests install ORVRecordingRecordDialogs. Without a
// service every dialog is cancelled.

#include "framework/core/CPCollections.h"

class ORVCompteDocumentInterface;

class ORVRecordDialogs {
public:
    virtual ~ORVRecordDialogs() = default;
    // Lets the user pick one of the accounts, the one in *chosen preselected
    // when `preselect`; true with *chosen set when one was picked.
    virtual bool ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                              bool preselect) = 0;
};

// Installs `dialogs` (not owned; null removes it) and returns the previous one.
ORVRecordDialogs* ORVSetRecordDialogs(ORVRecordDialogs* dialogs);

bool ORVChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                           bool preselect);
