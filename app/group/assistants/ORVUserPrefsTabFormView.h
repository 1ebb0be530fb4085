#pragma once
// The group settings: one tab form of nine panes, shown in a main window
// (the group's settings display, with "Enregistrer" and "Par défaut") or as
// a modal dialog the group document opens ("OK", "Annuler", "Par défaut"),
// which remembers the pane shown at "OK" in the group's pane id. A pane id
// is the entry of the pane's name in string list 604. The flat form shows
// the same panes one box under the other.

#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserReports.h"
#include "framework/forms/CPFormViewTabForm.h"

class ORVUserPreferences;

inline constexpr short kORVUserPrefsTabCount = 9;

// The pane id of tab 1 to 9 (0 outside), and the tab of a pane id (0 for
// an id without a tab).
short ORVUserPrefsPaneOfTab(short tab);
short ORVUserPrefsTabOfPane(short pane);

class ORVUserPrefsTabFormView : public CPFormViewTabForm {
public:
    // The tab control (item 1) and its nine panes, tab n holding the
    // sub-form item of id n, fitted to the tallest; 1 is the pane id
    // answered when the tab control answers no tab.
    ORVUserPrefsTabFormView(ORVUserPreferences& group, bool adjustToPanel, CPWindow* window, CPPane* parentPane,
                            unsigned int paneID, long left, long top, long width, long height, long resizing,
                            CPFormView* parentForm);

    ORVUserPreferences& GetGroup() const { return mGroup; }

private:
    ORVUserPreferences& mGroup;
};

// The settings display's form: "Enregistrer" (802, the default button) and
// "Par défaut" (804) under the tab control, sent to the form itself; the
// tab control follows the pane shown and the buttons follow it.
class ORVUserPrefsTabForWindowFormView : public ORVUserPrefsTabFormView {
public:
    ORVUserPrefsTabForWindowFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                     unsigned int paneID, long left, long top, long width, long height, long resizing,
                                     CPFormView* parentForm);
};

// The dialog's form: "OK" (800), "Annuler" (801) and "Par défaut" (804),
// sent to `handler`.
class ORVUserPrefsTabForDialogFormView : public ORVUserPrefsTabFormView {
public:
    ORVUserPrefsTabForDialogFormView(ORVUserPreferences& group, CPCommandHandler* handler, CPWindow* window,
                                     CPPane* parentPane, unsigned int paneID, long left, long top, long width,
                                     long height, long resizing, CPFormView* parentForm);
};

// The modal dialog "Préférences de " and the group's name, centred, opened
// on the remembered pane (the first tab for an id without one); "OK" stores
// the pane shown into it before saving; "Annuler" leaves it. It deletes
// itself when it closes, and goes with the group if the group closes first.
class ORVUserPrefsTabDialog : public CPFormViewTabDialog_T<ORVUserPreferences, ORVUserPrefsTabForDialogFormView> {
public:
    // Builds, shows and runs the dialog; `data` is not read.
    ORVUserPrefsTabDialog(ORVUserPreferences& group, short* pane, void* data);
};

// The nine panes in boxes, one under the other; no command shows it.
class ORVUserPrefsFlatFormView : public CPFormView {
public:
    ORVUserPrefsFlatFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                             long left, long top, long width, long height, long resizing, CPFormView* parentForm);
};

// The settings dialog service the program installs for the group document.
class ORVUserPrefsDialogOpener : public ORVUserPrefsDialogService {
public:
    void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) override;
};

ORVUserPrefsDialogService& ORVTheUserPrefsDialogService();
