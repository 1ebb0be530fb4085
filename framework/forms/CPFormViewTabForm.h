#pragma once
// A settings form of one tab view whose tabs each hold one pane (a sub-form
// item of the tab's id), known by pane ids: the selected tab is set and
// read by pane id, a change of tab focuses its pane and, when the form
// follows its panes (in a main window), fits the tab view to the pane, the
// form's buttons moving with it. The buttons are those of a settings
// window ("Enregistrer", "Par défaut", sent to the form) or of a settings
// dialog ("OK", "Annuler", "Par défaut", sent to the dialog).
//
// CPFormViewTabDialog_T is the modal dialog of such a form over an owner:
// it opens on the owner's remembered pane id and writes the pane shown back
// into it at "OK" only; it goes with the owner when the owner goes first.

#include "framework/core/CPLifeControler.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormViewWithData.h"

#include <vector>

class CPFormViewTabForm : public CPFormView {
public:
    // The pane id of tabs 1 to n in order; `defaultPane` is what GetPaneID
    // answers when the tab view reports no tab of the table. The tab view
    // (item 1, at the margin on the first line, 750 by 100) is made here;
    // the subclass adds the panes (AddTabPane), then fits the tab view.
    CPFormViewTabForm(std::vector<short> paneOfTab, short defaultPane, bool adjustToPanel, CPWindow* window,
                      CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
                      long resizing, CPFormView* parentForm);

    // Selects the tab of `pane`; an id without a tab leaves the selection.
    // `data` is not read.
    void SetPaneID(short pane, void* data);
    short GetPaneID();
    // The pane id of tab 1 to n (0 outside), and the tab of a pane id (0
    // for an id without one).
    short PaneOfTab(short tab) const;
    short TabOfPane(short pane) const;

    // A tab change while editing focuses the tab's pane and, when the form
    // follows its panes, fits the tab view to it; then the form's own
    // handling.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // Fits the tab view's height to the sub-form item and answers the
    // change of height; with the window's buttons, they move by as much,
    // the form is redrawn and the answer is 0.
    virtual short AdjustSizeToPanel(CPFormViewSubForm* subForm);

    CPFormViewTab* GetTab() const { return mTab; }
    // The sub-form item of tab 1 to n; null outside.
    CPFormViewSubForm* GetTabSubForm(short tab) const;

protected:
    // The pane of tab `tab` (made with the tab view as its arranger and the
    // tab as its id) and its title.
    void AddTabPane(short tab, CPFormViewSubForm* pane, const unsigned char* title);
    // "Enregistrer" (802, the default button) and "Par défaut" (804), sent
    // to the form, right-aligned under the tab view.
    void AddWindowButtons();
    // "OK" (800, the default button), "Annuler" (801, the escape button)
    // and "Par défaut" (804), sent to `handler`.
    void AddDialogButtons(CPCommandHandler* handler);

private:
    std::vector<short> mPaneOfTab;
    short mDefaultPane;
    bool mAdjustToPanel;
    CPFormViewTab* mTab;
    std::vector<CPFormViewSubForm*> mPanes;  // by tab
    CPFormViewButton* mSave = nullptr;
    CPFormViewButton* mDefault = nullptr;
};

template <class Owner, class Form>
class CPFormViewTabDialog_T : public CPFormViewDialogWithDataOwner_T<Owner, Form>, public CPLifeDependant {
public:
    // Builds, shows and runs the dialog; `data` goes to SetPaneID.
    CPFormViewTabDialog_T(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, Owner& owner,
                          CPLifeControler& life, short* pane, void* data)
        : CPFormViewDialogWithDataOwner_T<Owner, Form>(supervisor, title, nullptr, owner),
          CPLifeDependant(life),
          mPane(pane)
    {
        if (mPane)
            this->GetForm()->SetPaneID(*mPane, data);
        if (CPWindow* window = this->GetWindow())
            window->Center();
        this->BeginEdition();
    }

    // The pane shown becomes the remembered one, then the changed panes
    // are saved.
    void DoOK() override
    {
        if (mPane && this->GetForm())
            *mPane = this->GetForm()->GetPaneID();
        CPFormViewDialogWithDataOwner_T<Owner, Form>::DoOK();
    }

private:
    short* mPane;  // the owner's
};
