#pragma once
// The new account assistant of a group: an empty account, an empty account
// set up by the setup assistant right after, a copy of a model account, or
// an account that takes chosen lists and settings over from another one.
// The panels only collect the choices; once the assistant has gone, they
// are handed to ORVCallNewCompteAssistant, which makes the account.

#include "app/account/document/ORVCopyCompteOptions.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

#include <vector>

class ORVCompte;
class ORVUserDocumentInterface;

class ORVNewCompteAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kStep1Panel = 2;
    static constexpr short kEmptyPanel = 3;
    static constexpr short kSetupPanel = 4;
    static constexpr short kModelPanel = 5;
    static constexpr short kCopyChoicesPanel = 6;
    static constexpr short kCopyPlacePanel = 7;
    // The creation kinds.
    static constexpr short kEmpty = 1;
    static constexpr short kEmptyWithSetup = 2;
    static constexpr short kFromModel = 3;
    static constexpr short kFromCompte = 4;

    // Titled 423/1; the kind "with setup", the name "Compte chèque" in the
    // group file's folder, added to the group; starts, modal.
    ORVNewCompteAssistantForm(ORVUserDocumentInterface& group, CPPlateformWindowOwnerSupervisor& supervisor);

    // Copies the choices out, quits, then (finished) makes the account and
    // brings it to the front.
    void DoQuit(bool finished) override;
    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    ORVUserDocumentInterface& GetGroup() const { return *mGroup; }

    // The choices, kept while the assistant runs; the panels are rebuilt
    // from them.
    short mKind = kEmptyWithSetup;
    CPFileSpec mTarget;
    CPFileSpec mModel;
    ORVCopyCompteOptions mOptions;
    bool mAddToGroup = true;
    bool mSameFolder = true;

private:
    ORVUserDocumentInterface* mGroup;  // not owned
};

class ORVUserNewCompteAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserNewCompteAssistantWelcomePanel(ORVNewCompteAssistantForm* form);
};

// The kind of account, the model and the account to start from.
class ORVUserNewCompteAssistantNewStep1Panel : public CPAssistantFormPanel {
public:
    explicit ORVUserNewCompteAssistantNewStep1Panel(ORVNewCompteAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetKindButton(short kind) const { return mKinds[kind - 1]; }
    CPAssistantFormPopUp* GetModelPopUp() const { return mModelPopUp; }
    CPAssistantFormPopUp* GetComptePopUp() const { return mComptePopUp; }

private:
    void FillModels();
    void FillComptes();
    void ChooseOtherCompte();

    ORVNewCompteAssistantForm* mForm;  // not owned
    CPFileSpecArray mModels;           // parallel to the model pop-up
    CPFileSpecArray mComptes;          // parallel to the account pop-up
    short mLastCompteValue = 1;
    CPFileSpec mOtherCompte;
    bool mOtherChosen = false;
    short mOtherIndex = 1;
    CPAssistantFormRadioBtn* mKinds[4];  // items of the panel
    CPAssistantFormPopUp* mModelPopUp;
    CPAssistantFormPopUp* mComptePopUp;
};

// Where the new account file goes and whether it joins the group; the
// place panels of the four paths differ only by their footers.
class ORVUserNewCompteAssistantPlacePanel : public CPAssistantFormPanel {
public:
    ORVUserNewCompteAssistantPlacePanel(ORVNewCompteAssistantForm* form, const unsigned char* title,
                                        const unsigned char* footer, bool choicesOnSuiteOnly);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetSameFolderButton() const { return mSameFolder; }
    CPAssistantFormRadioBtn* GetOtherPlaceButton() const { return mOtherPlace; }
    CPAssistantFormEditText* GetNameField() const { return mName; }
    CPAssistantFormCheckBox* GetAddToGroupBox() const { return mAddToGroup; }

private:
    // The target from the typed name or the save panel; false when the
    // panel must stay.
    bool PlaceTarget();

    ORVNewCompteAssistantForm* mForm;  // not owned
    bool mChoicesOnSuiteOnly;
    CPAssistantFormRadioBtn* mSameFolder;  // items of the panel
    CPAssistantFormEditText* mName;
    CPAssistantFormRadioBtn* mOtherPlace;
    CPAssistantFormCheckBox* mAddToGroup;
};

class ORVUserNewCompteAssistantNewEmptyStep2Panel : public ORVUserNewCompteAssistantPlacePanel {
public:
    explicit ORVUserNewCompteAssistantNewEmptyStep2Panel(ORVNewCompteAssistantForm* form);
};

class ORVUserNewCompteAssistantNewSetupStep2Panel : public ORVUserNewCompteAssistantPlacePanel {
public:
    explicit ORVUserNewCompteAssistantNewSetupStep2Panel(ORVNewCompteAssistantForm* form);
};

class ORVUserNewCompteAssistantNewModelStep2Panel : public ORVUserNewCompteAssistantPlacePanel {
public:
    explicit ORVUserNewCompteAssistantNewModelStep2Panel(ORVNewCompteAssistantForm* form);
};

class ORVUserNewCompteAssistantNewCopyStep3Panel : public ORVUserNewCompteAssistantPlacePanel {
public:
    explicit ORVUserNewCompteAssistantNewCopyStep3Panel(ORVNewCompteAssistantForm* form);
};

// What is taken over from the source account.
class ORVUserNewCompteAssistantNewCopyStep2Panel : public CPAssistantFormPanel {
public:
    // The ten boxes, in the panel's order.
    enum Box { kCategories, kModes, kChequiers, kOpAutomatiques, kOpPredefinies, kLibelles, kSelections, kFilters,
               kPrefs, kReport, kBoxCount };

    explicit ORVUserNewCompteAssistantNewCopyStep2Panel(ORVNewCompteAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetBox(Box box) const { return mBoxes[box]; }

private:
    ORVNewCompteAssistantForm* mForm;  // not owned
    CPAssistantFormCheckBox* mBoxes[kBoxCount];  // items of the panel
};

// Opens the assistant on `group` (what the container's new account command
// reaches through ORVDisplayNewCompteAssistantForm); it deletes itself when
// it ends.
void ORVOpenNewCompteAssistant(ORVUserDocumentInterface& group);

// Makes the account the assistant's choices describe: `kind` 1 empty, 2
// empty then set up, 3 from the model file, 4 from the account the options
// name; kind 2 then opens the setup assistant on it
// (ORVDisplayCompteSetupAssistantForm). `*made` is the new account for kinds
// 1, 2 and 4 (null before and on failure). True when the account was made. A failure is reported: a model
// copy onto an existing name by "Un fichier portant le nom ^1 existe déjà !",
// anything else by the container's error report.
bool ORVCallNewCompteAssistant(short kind, CPFileSpec& target, CPFileSpec& model, ORVCopyCompteOptions& options,
                               bool addToGroup, ORVCompte** made);
