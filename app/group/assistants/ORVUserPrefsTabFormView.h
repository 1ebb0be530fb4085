#pragma once
// The group settings: one tab form of nine panes, shown in a main window
// (the group's settings display, with "Enregistrer" and "Par défaut") or as
// a modal dialog the group document opens ("OK", "Annuler", "Par défaut"),
// which remembers the pane shown at "OK" in the group's pane id. A pane id
// is the entry of the pane's name in string list 604. The flat form shows
// the same panes one box under the other.

#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserReports.h"
#include "framework/core/CPLifeControler.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormViewWithData.h"

#include <array>

class ORVUserPreferences;

inline constexpr short kORVUserPrefsTabCount = 9;

// The pane id of tab 1 to 9 (0 outside), and the tab of a pane id (0 for
// an id without a tab).
short ORVUserPrefsPaneOfTab(short tab);
short ORVUserPrefsTabOfPane(short pane);

class ORVUserPrefsTabFormView : public CPFormView {
public:
    // The tab control (item 1) and its nine panes, tab n holding the
    // sub-form item of id n, fitted to the tallest.
    ORVUserPrefsTabFormView(ORVUserPreferences& group, bool adjustToPanel, CPWindow* window, CPPane* parentPane,
                            unsigned int paneID, long left, long top, long width, long height, long resizing,
                            CPFormView* parentForm);

    // Selects the tab of `pane`; an id without a tab leaves the selection.
    // `data` is not read.
    void SetPaneID(short pane, void* data);
    // The selected tab's pane id; 1 when the tab control answers no tab.
    short GetPaneID();

    // A tab change while editing focuses the tab's pane and, in the window
    // variant, fits the tab control to it; then the form's own handling.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // Fits the tab control's height to the sub-form item and answers the
    // change of height.
    virtual short AdjustSizeToPanel(CPFormViewSubForm* subForm);

    ORVUserPreferences& GetGroup() const { return mGroup; }
    CPFormViewTab* GetTab() const { return mTab; }
    // The sub-form item of tab 1 to 9; null outside.
    CPFormViewSubForm* GetTabSubForm(short tab) const;

private:
    ORVUserPreferences& mGroup;
    bool mAdjustToPanel;
    CPFormViewTab* mTab;
    std::array<CPFormViewSubForm*, kORVUserPrefsTabCount> mPanes{};  // by tab
};

// The settings display's form: "Enregistrer" (802, the default button) and
// "Par défaut" (804) under the tab control, sent to the form itself; the
// tab control follows the pane shown and the buttons follow it.
class ORVUserPrefsTabForWindowFormView : public ORVUserPrefsTabFormView {
public:
    ORVUserPrefsTabForWindowFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                     unsigned int paneID, long left, long top, long width, long height, long resizing,
                                     CPFormView* parentForm);

    // Moves the buttons by the change, redraws and answers 0.
    short AdjustSizeToPanel(CPFormViewSubForm* subForm) override;

private:
    CPFormViewButton* mSave;
    CPFormViewButton* mDefault;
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
class ORVUserPrefsTabDialog
    : public CPFormViewDialogWithDataOwner_T<ORVUserPreferences, ORVUserPrefsTabForDialogFormView>,
      public CPLifeDependant {
public:
    // Builds, shows and runs the dialog; `data` is not read.
    ORVUserPrefsTabDialog(ORVUserPreferences& group, short* pane, void* data);

    void DoOK() override;

private:
    short* mPane;  // the group's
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
