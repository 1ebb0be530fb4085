#pragma once
// The exchange-rate updater: brings the rates of the group's currencies up
// to date from the rate script the maker's web service names, and, when
// asked, adds the currencies the group lacks. The update assistant (options,
// then the provider's conditions) comes before the run, the result
// assistant (done or error) after it.
//
// Nothing runs that the user did not configure: without a web-service
// address, or with a script the runner may not fetch or run, the result
// assistant says the rates file could not be reached. A script's own error
// row ends on the error panel too, with its message.

#include "framework/dialogs/CPDialogOwner.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

class CPWebView;
class ORVUserDevisesAssistantForm;
class ORVUserPreferences;

// The parameters and result of one update, in memory only.
struct ORVUserDevisesUpdateParams {
    bool importAll = false;  // add the currencies the group lacks
    bool makeLog = false;    // write a connection log into logFile
    CPFileSpec logFile;
    bool showList = false;  // show the group's currency list afterwards
    bool failed = false;
    unsigned char message[256] = {0};  // why it failed
};

class ORVUserDevisesUpdater : public CPDialogOwner_T<ORVUserDevisesUpdateParams> {
public:
    // Owner ids of its two assistants.
    static constexpr long kUpdateAssistant = 1;
    static constexpr long kResultAssistant = 2;

    // With `deleteWhenClosed`, the updater deletes itself once its result
    // assistant has ended.
    ORVUserDevisesUpdater(ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor,
                          bool deleteWhenClosed);
    // An assistant still open (the result one is not modal) ends without
    // telling it: whoever owns the updater may let it go at any time.
    ~ORVUserDevisesUpdater() override;

    // Remembers the view the script may show its pages in (none allowed)
    // and opens the update assistant.
    void DisplayUpdateAssistant(CPWebView* view);
    // The update assistant ended with ok: the update runs. The result
    // assistant ended: the currency list is shown when asked, then the
    // updater goes when it deletes itself.
    void DialogClosed(long id, ORVUserDevisesUpdateParams& params, bool ok) override;
    // Runs the update and opens the result assistant with its outcome.
    void UpdateDevises(ORVUserDevisesUpdateParams& params);
    // The entry the script runner calls for each rate; `context` is the
    // updater.
    static bool sCallBack(long context, unsigned char* code, unsigned char* name, unsigned int date, double rate);
    // Writes one rate into the group's currency of that code, or adds the
    // currency when asked. False: the script goes on.
    bool CallBack(unsigned char* code, unsigned char* name, unsigned int date, double rate);
    // Does nothing: the result assistant opens from UpdateDevises.
    void DisplayResultAssistant(ORVUserDevisesUpdateParams& params);

    const ORVUserDevisesUpdateParams& GetLastParams() const { return mParams; }
    // The assistant on screen, null when none is.
    ORVUserDevisesAssistantForm* GetOpenAssistant() const { return mOpenAssistant; }

private:
    friend class ORVUserDevisesAssistantForm;

    ORVUserPreferences* mGroup;  // not owned
    ORVUserDevisesAssistantForm* mOpenAssistant = nullptr;  // it deletes itself
    CPPlateformWindowOwnerSupervisor& mSupervisor;
    bool mDeleteWhenClosed;
    CPWebView* mWebView = nullptr;  // not owned
    ORVUserDevisesUpdateParams mParams;
};

// Starts an updater that deletes itself when done, on the update assistant
// without a web view: the group's rate-update command.
void ORVStartUserDevisesUpdater(ORVUserPreferences& group);

// What both assistants are: titled "Assistant de mise à jour des devises",
// owned, and telling their owner how they ended once they are gone.
class ORVUserDevisesAssistantForm : public CPAssistantForm, public CPDialogOwned_T<ORVUserDevisesUpdateParams> {
public:
    ORVUserDevisesAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVUserDevisesUpdateParams>& owner,
                                long id, CPPlateformWindowOwnerSupervisor& supervisor);
    ~ORVUserDevisesAssistantForm() override;
    void DoQuit(bool ok) override;
    // Its updater goes: the assistant ends and tells no one.
    void OwnerGone();

protected:
    ORVUserPreferences* mGroup;  // not owned

private:
    ORVUserDevisesUpdater* mUpdater = nullptr;  // the owner, when an updater
    bool mOwnerGone = false;
};

// The update assistant: the options, then the provider's conditions; Suite
// on the conditions ends it with ok and the owner runs the update.
class ORVUserDevisesUpdateAssistantForm : public ORVUserDevisesAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kUpdatePanel = 2;

    // Starts itself, modal.
    ORVUserDevisesUpdateAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVUserDevisesUpdateParams>& owner,
                                      long id, CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
};

class ORVUserDevisesUpdateAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserDevisesUpdateAssistantWelcomePanel(ORVUserDevisesUpdateAssistantForm* form);
    // The import box gives importAll; ticking the log box asks for the log
    // file, and the box stays ticked only when one was chosen.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetImportAllBox() const { return mImportAll; }
    CPAssistantFormCheckBox* GetMakeLogBox() const { return mMakeLog; }

private:
    ORVUserDevisesUpdateAssistantForm* mForm;  // not owned
    CPAssistantFormCheckBox* mImportAll;       // items of the panel
    CPAssistantFormCheckBox* mMakeLog;
};

class ORVUserDevisesUpdateAssistantUpdatePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserDevisesUpdateAssistantUpdatePanel(ORVUserDevisesUpdateAssistantForm* form);
};

// The result assistant: one panel, done or error; Suite (either) asks for
// the currency list.
class ORVUserDevisesUpdateParamsAssistantForm : public ORVUserDevisesAssistantForm {
public:
    static constexpr short kResultPanel = 1;

    // Starts from a copy of `params`; centred and shown, not modal.
    ORVUserDevisesUpdateParamsAssistantForm(ORVUserPreferences* group,
                                            CPDialogOwner_T<ORVUserDevisesUpdateParams>& owner, long id,
                                            ORVUserDevisesUpdateParams& params,
                                            CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
};

// Both result panels: Suite sets showList.
class ORVUserDevisesUpdateAssistantResultPanel : public CPAssistantFormPanel {
public:
    ORVUserDevisesUpdateAssistantResultPanel(ORVUserDevisesUpdateParamsAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    ORVUserDevisesUpdateParamsAssistantForm* mForm;  // not owned
};

class ORVUserDevisesUpdateAssistantDonePanel : public ORVUserDevisesUpdateAssistantResultPanel {
public:
    explicit ORVUserDevisesUpdateAssistantDonePanel(ORVUserDevisesUpdateParamsAssistantForm* form);
};

class ORVUserDevisesUpdateAssistantErrorPanel : public ORVUserDevisesUpdateAssistantResultPanel {
public:
    explicit ORVUserDevisesUpdateAssistantErrorPanel(ORVUserDevisesUpdateParamsAssistantForm* form);
};
