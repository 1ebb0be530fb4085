#pragma once
// The form in which the user composes e-mails before the program sends
// them: sender, subject, recipients, message, variables to insert,
// enclosures, message templates and the outgoing server's settings. It
// sends nothing itself: "Envoyer" closes it and hands the composed mail to
// the opener's callback. It works on its own copy of the mail
// (ORVSendMailDialogData), made with new, and deletes itself when it ends.
//
// ORVSendMailSetupDialog is the small form of the outgoing server's
// settings, opened by "Réglages".

#include <string>
#include <vector>

#include "app/application/ORVRecordDialogs.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPSimpleFormViewDialog.h"
#include "framework/persistence/CPFileUtils.h"

// A mail being composed. Copies hold their own body; the SMTP password is
// wiped whenever a record goes, so it lives only while the forms run.
struct ORVSendMailDialogData {
    ORVSendMailDialogData() = default;
    ORVSendMailDialogData(const ORVSendMailDialogData& other);
    ORVSendMailDialogData& operator=(const ORVSendMailDialogData& other);
    ~ORVSendMailDialogData();

    // The body becomes a copy of those bytes (Mac Roman).
    void SetBody(const std::string& bytes);
    std::string GetBody() const;

    unsigned char subject[256] = {};
    unsigned char sender[256] = {};
    CPArray_T<ORVSendMailDestinataire> destinataires{5};
    Handle body = nullptr;  // owned; null for none
    // Kept in a std::vector: a CPArray_T moves raw bytes, which a path does
    // not survive.
    std::vector<ORVSendMailEnclosure> enclosures;
    bool hasCopyOption = true;
    bool copyToSender = true;
    bool hasModels = false;
    CPFileSpec modelsFolder;
    unsigned char smtpServer[256] = {};
    bool smtpHasAuthentification = false;
    unsigned char smtpLogin[256] = {};
    unsigned char smtpPassword[256] = {};
    int smtpPort = 25;
};

// The settings form's answer on OK: the reference it was given, then the
// server, port, authentication flag, login and password.
using ORVSMTPSetupProc = void (*)(void* reference, const unsigned char* server, int port, bool authentication,
                                  const unsigned char* login, const unsigned char* password);

class ORVSendMailDialog : public CPSimpleFormViewDialog_T<ORVSendMailDialogData> {
public:
    // Builds the mail from what the opener prepared, fits and centres the
    // window and begins the edition, modal.
    explicit ORVSendMailDialog(const ORVSendMailForm& form);

    void LoadData(const ORVSendMailDialogData& data) override;
    void SaveData(ORVSendMailDialogData& data) override;
    using CPSimpleFormViewDialog_T<ORVSendMailDialogData>::LoadData;
    using CPSimpleFormViewDialog_T<ORVSendMailDialogData>::SaveData;
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // "Envoyer" follows the subject alone.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    // Saves the form into a record of its own, deletes the form, then hands
    // the record to the callback.
    void DoOK() override;

    // Lists the enclosures of the recipient at that position (1-based),
    // choosing `file` when it is listed (null: none).
    void LoadEnclosures(unsigned int position, const CPFileSpec* file);

    // The templates (files of the templates folder).
    void LoadModels(const CPFileSpec& folder);
    void LoadModel(unsigned int n);
    void LoadModel(const CPFileSpec& file);
    void SaveModel(const CPFileSpec& file);
    void DeleteModel(const CPFileSpec& file);

    // The settings form's callback: the reference is the composition form.
    static void sSetSMTPSetup(void* reference, const unsigned char* server, int port, bool authentication,
                              const unsigned char* login, const unsigned char* password);
    // Into the record, then into the global preferences (the password into
    // the keyring); a failure to store them is shown.
    void SetSMTPSetup(const unsigned char* server, int port, bool authentication, const unsigned char* login,
                      const unsigned char* password);

    // The items, for the program's windows and the tests; null when not
    // built.
    struct Items {
        CPFormViewTextField* sender = nullptr;
        CPFormViewTextField* subject = nullptr;
        CPFormViewStaticText* recipientCaption = nullptr;
        CPFormViewTextField* recipient = nullptr;
        CPFormViewPopUpButton* recipients = nullptr;
        CPFormViewButton* editRecipient = nullptr;
        CPFormViewEditField* message = nullptr;
        CPFormViewPopUpButton* variables = nullptr;
        CPFormViewPopUpButton* enclosures = nullptr;
        CPFormViewButton* editEnclosure = nullptr;
        CPFormViewButton* openEnclosure = nullptr;
        CPFormViewButton* removeEnclosure = nullptr;
        CPFormViewPopUpButton* models = nullptr;
        CPFormViewButton* addModel = nullptr;
        CPFormViewButton* removeModel = nullptr;
        CPFormViewCheckBox* copy = nullptr;
        CPFormViewButton* send = nullptr;
        CPFormViewButton* cancel = nullptr;
        CPFormViewButton* settings = nullptr;
    };
    const Items& GetItems() const { return mItems; }
    const std::vector<CPFileSpec>& GetModels() const { return mModels; }
    std::string GetCurrentModelName() const;

private:
    enum class Target { none, subject, message };

    void BuildItems(const ORVSendMailForm& form);
    void UpdateStates();
    unsigned int CurrentRecipient();
    // The enclosure behind entry n of the list; null when none.
    ORVSendMailEnclosure* ListedEnclosure(short n);
    void AddEnclosure();
    void EditEnclosure();
    void RemoveEnclosure();
    void EditRecipient();
    void InsertVariable();
    void AskAndSaveModel();
    void AskAndDeleteModel();
    bool MessageIsEmpty();

    void* mReference;
    ORVSendMailProc mCallback;
    CPVariablesProvider* mProvider;  // not owned; may be null
    std::vector<CPFileSpec> mModels;
    unsigned char mCurrentModel[256] = {};
    Target mTarget = Target::none;
    std::vector<std::size_t> mListed;  // the listed enclosures, as positions in the record's list
    Items mItems;
};

class ORVSendMailSetupDialog : public CPSimpleFormViewDialog_T<ORVSendMailDialogData> {
public:
    // Builds the form on a copy of the record, fits and centres the window
    // and begins the edition, modal. It deletes itself when it closes.
    ORVSendMailSetupDialog(CPPlateformWindowOwnerSupervisor& supervisor, const ORVSendMailDialogData& data,
                           void* reference, ORVSMTPSetupProc callback);

    void LoadData(const ORVSendMailDialogData& data) override;
    void SaveData(ORVSendMailDialogData& data) override;
    using CPSimpleFormViewDialog_T<ORVSendMailDialogData>::LoadData;
    using CPSimpleFormViewDialog_T<ORVSendMailDialogData>::SaveData;
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // "OK" needs a server and a port of 1 to 65535.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    void DoOK() override;

    struct Items {
        CPFormViewTextField* server = nullptr;
        CPFormViewLongField* port = nullptr;
        CPFormViewCheckBox* defaultPort = nullptr;
        CPFormViewCheckBox* authentication = nullptr;
        CPFormViewStaticText* loginCaption = nullptr;
        CPFormViewTextField* login = nullptr;
        CPFormViewSecureTextField* password = nullptr;
        CPFormViewButton* ok = nullptr;
        CPFormViewButton* cancel = nullptr;
    };
    const Items& GetItems() const { return mItems; }

private:
    void UpdateStates();
    bool CanAccept();

    void* mReference;
    ORVSMTPSetupProc mCallback;
    Items mItems;
};
