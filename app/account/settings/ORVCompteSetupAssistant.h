#pragma once
// The setup assistant of one account: a welcome panel and seven steps (the
// preferences, the carried-forward amount, third parties, chequebooks,
// payment modes, the cheque mode's chequebook, the end). It keeps nothing
// of its own: each button acts on the account at once, and quitting undoes
// nothing.

#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

class CPResourceSet;
class ORVCompte;

class ORVCompteSetupAssistantForm : public CPAssistantForm {
public:
    static constexpr short kPanelCount = 8;
    static constexpr short kStepCount = 7;

    // Titled 435/19, the account its window's supervisor; starts, modal.
    explicit ORVCompteSetupAssistantForm(ORVCompte& compte);

    void DoQuit(bool finished) override;
    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

private:
    ORVCompte& mCompte;  // not owned; outlives the assistant
};

// What every panel of the setup assistant has: its account, and for the
// numbered steps a heading holding the step number and count.
class ORVComptesSetupAssistantPanel : public CPAssistantFormPanel {
public:
    // `step` and `count` 0 for the welcome panel, which has no number.
    ORVComptesSetupAssistantPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short commentHeight,
                                  short step, short count);

protected:
    // The heading of string `list`/`index`, "^1" the step and "^2" the count.
    void SetStepTitle(short list, short index);
    bool Is(CPFormViewItem* item, CPFormViewItem* mine) const { return item && item == mine; }

    ORVCompte& mCompte;  // not owned
    short mStep;
    short mCount;
};

class ORVComptesSetupAssistantWelcomePanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantWelcomePanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form);
};

class ORVComptesSetupAssistantPreferencesPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantPreferencesPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                             short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetPreferencesButton() const { return mPreferences; }

private:
    CPAssistantFormButton* mPreferences;  // an item of the panel
};

class ORVComptesSetupAssistantReportPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantReportPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                        short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetZeroButton() const { return mZero; }
    CPAssistantFormButton* GetEnterButton() const { return mEnter; }
    CPAssistantFormButton* GetDefineButton() const { return mDefine; }

private:
    // The reconciled carried-forward amount that makes the reconciled
    // balance the amount the user gives.
    void DefineFromStatement();

    CPAssistantFormStaticText* mTexts[3];  // items of the panel
    CPAssistantFormButton* mZero;
    CPAssistantFormButton* mEnter;
    CPAssistantFormButton* mDefine;
};

class ORVComptesSetupAssistantTiersPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantTiersPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                       short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetShowButton() const { return mShow; }
    CPAssistantFormButton* GetAddButton() const { return mAdd; }

private:
    CPAssistantFormButton* mShow;  // items of the panel
    CPAssistantFormButton* mAdd;
};

class ORVComptesSetupAssistantChequiersPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantChequiersPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                           short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetAddButton() const { return mAdd; }

private:
    CPAssistantFormStaticText* mTexts[5];  // items of the panel
    CPAssistantFormButton* mAdd;
};

class ORVComptesSetupAssistantModesPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantModesPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                       short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetImportButton() const { return mImport; }
    CPAssistantFormRadioBtn* GetGroupButton() const { return mGroupModes; }
    CPAssistantFormList* GetSetsList() const { return mSets; }
    CPAssistantFormButton* GetShowButton() const { return mShow; }
    CPAssistantFormButton* GetAddButton() const { return mAdd; }

private:
    void FillSets();
    void AddModes();

    CPAssistantFormRadioBtn* mImport;  // items of the panel
    CPAssistantFormList* mSets;
    CPAssistantFormRadioBtn* mGroupModes;
    CPAssistantFormButton* mShow;
    CPAssistantFormButton* mAdd;
    CPFileSpecArray mFiles;  // one a row of the list
};

class ORVComptesSetupAssistantChequeLinkPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantChequeLinkPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                            short count);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormList* GetModesList() const { return mModesList; }
    CPAssistantFormList* GetChequiersList() const { return mChequiersList; }
    CPAssistantFormButton* GetLinkButton() const { return mLink; }
    CPAssistantFormButton* GetAtEntryButton() const { return mAtEntry; }

private:
    void Link(bool atEntry);

    CPResourceSet& mChequiers;  // the account's
    CPResourceSet& mModes;
    CPAssistantFormList* mModesList;  // items of the panel
    CPAssistantFormList* mChequiersList;
    CPAssistantFormButton* mLink;
    CPAssistantFormButton* mAtEntry;
};

class ORVComptesSetupAssistantFinishedPanel : public ORVComptesSetupAssistantPanel {
public:
    ORVComptesSetupAssistantFinishedPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step,
                                          short count);
};

// Opens the assistant on `compte` (what the account's command and the new
// account assistant reach through ORVDisplayCompteSetupAssistantForm); it
// deletes itself when it ends.
void ORVOpenCompteSetupAssistant(ORVCompte& compte);
