#pragma once
// The account's preferences: one tab form of six panes (account, bank,
// identity, list defaults, internet statements, schedule alerts), shown in
// a main window (with "Enregistrer" and "Par défaut") or as the modal
// dialog the account opens ("OK", "Annuler", "Par défaut"), which remembers
// the pane shown at "OK" in the account's pane id. The flat form shows the
// same panes one box under the other. A pane id is 2 account, 3 bank,
// 1 identity, 13 list defaults, 14 internet, 18 schedule.

#include "app/account/document/ORVCompteServices.h"
#include "framework/forms/CPFormViewTabForm.h"

class ORVCompte;

inline constexpr short kORVComptePrefsTabCount = 6;

// The pane id of tab 1 to 6 (0 outside), and the tab of a pane id (0 for
// an id without a tab).
short ORVComptePrefsPaneOfTab(short tab);
short ORVComptePrefsTabOfPane(short pane);

class ORVComptePrefsTabFormView : public CPFormViewTabForm {
public:
    // The tab view (item 1) and its six panes, tab n holding the sub-form
    // item of id n, fitted to the tallest; 2 is the pane id answered when
    // the tab view answers no tab.
    ORVComptePrefsTabFormView(ORVCompte& account, bool adjustToPanel, CPWindow* window, CPPane* parentPane,
                              unsigned int paneID, long left, long top, long width, long height, long resizing,
                              CPFormView* parentForm);
};

// The preferences display's form: "Enregistrer" (802, the default button)
// and "Par défaut" (804), sent to the form itself; the tab view follows the
// pane shown, from the first one, and the buttons follow it.
class ORVComptePrefsTabForWindowFormView : public ORVComptePrefsTabFormView {
public:
    ORVComptePrefsTabForWindowFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                       long left, long top, long width, long height, long resizing,
                                       CPFormView* parentForm);
};

// The dialog's form: "OK" (800), "Annuler" (801) and "Par défaut" (804),
// sent to `handler`; one size for every tab.
class ORVComptePrefsTabForDialogFormView : public ORVComptePrefsTabFormView {
public:
    ORVComptePrefsTabForDialogFormView(ORVCompte& account, CPCommandHandler* handler, CPWindow* window,
                                       CPPane* parentPane, unsigned int paneID, long left, long top, long width,
                                       long height, long resizing, CPFormView* parentForm);
};

// The modal dialog "Préférences de " and the account's name, centred,
// opened on the remembered pane (the first tab for an id without one); "OK"
// stores the pane shown into it, then saves the changed panes; "Annuler"
// saves nothing. It deletes itself when it closes, and goes with the
// account if the account closes first.
class ORVComptePrefsTabFormDialog : public CPFormViewTabDialog_T<ORVCompte, ORVComptePrefsTabForDialogFormView> {
public:
    // Builds, shows and runs the dialog; `data` goes to SetPaneID.
    ORVComptePrefsTabFormDialog(ORVCompte& account, short* pane, void* data);
};

// The six panes in boxes, one under the other; no command shows it.
class ORVComptePrefsFlatFormView : public CPFormView {
public:
    ORVComptePrefsFlatFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                               long left, long top, long width, long height, long resizing, CPFormView* parentForm);
};

// Opens the account's preferences dialog, as the account's services do.
void ORVOpenComptePrefsDialog(ORVCompte& account, short* pane, void* data);
