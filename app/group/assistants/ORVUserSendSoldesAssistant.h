#pragma once
// The send-balances assistant: the method, what it needs (the mail address
// and server, the phone key), one sending, then the method's automatic
// option. It works on a copy of the group's settings and writes it back
// when it finishes; Quitter keeps nothing but a phone key just obtained.
//
// Steps: 1 the method; 3 the mail, 4 its result; 5 the contacts card's
// result; 6 the calendar task's result; 7 the phone's sending, 8 the code
// to type on the phone. There is no step 2.

#include "app/records/ORVUserViewPrefs.h"
#include "framework/forms/CPAssistantForm.h"

class ORVUserPreferences;

class ORVUserSendSoldesAssistantForm : public CPAssistantForm {
public:
    static constexpr short kMainPanel = 1;
    static constexpr short kEmailPanel = 3;
    static constexpr short kEmailDonePanel = 4;
    static constexpr short kAddressBookDonePanel = 5;
    static constexpr short kCalendarDonePanel = 6;
    static constexpr short kPhoneSendPanel = 7;
    static constexpr short kPhoneReceivePanel = 8;

    // Titled 429/1; reads the group's settings and starts, modal.
    explicit ORVUserSendSoldesAssistantForm(ORVUserPreferences& group);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // Finished, the working copy goes back into the group.
    void DoQuit(bool finished) override;

    ORVUserPreferences& GetGroup() const { return *mGroup; }

    ORVUserSendSoldesPrefs prefs;  // the working copy
    bool sendFailed = false;       // the last sending of a step failed

private:
    ORVUserPreferences* mGroup;  // not owned
};

// The method: its four radio buttons, the phone's first.
class ORVUserSendSoldesMainPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserSendSoldesMainPanel(ORVUserSendSoldesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetPhone() const { return mPhone; }
    CPAssistantFormRadioBtn* GetEmail() const { return mEmail; }
    CPAssistantFormRadioBtn* GetAddressBook() const { return mAddressBook; }
    CPAssistantFormRadioBtn* GetCalendar() const { return mCalendar; }

private:
    ORVUserSendSoldesAssistantForm* mForm;  // not owned
    CPAssistantFormRadioBtn* mPhone;        // items of the panel
    CPAssistantFormRadioBtn* mEmail;
    CPAssistantFormRadioBtn* mAddressBook;
    CPAssistantFormRadioBtn* mCalendar;
};

// The mail's address and server; Suite sends, and is allowed only while
// both hold a character.
class ORVUserSendSoldesEmailPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserSendSoldesEmailPanel(ORVUserSendSoldesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormEditText* GetEmail() const { return mEmail; }
    CPAssistantFormEditText* GetServer() const { return mServer; }

private:
    void UpdateNext();

    ORVUserSendSoldesAssistantForm* mForm;  // not owned
    CPAssistantFormEditText* mEmail;        // items of the panel
    CPAssistantFormEditText* mServer;
};

// The mail's result and its schedule.
class ORVUserSendSoldesEmailDonePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserSendSoldesEmailDonePanel(ORVUserSendSoldesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetAuto() const { return mAuto; }
    CPAssistantFormDateEditText* GetNextDate() const { return mNextDate; }
    CPAssistantFormLongEditText* GetDelay() const { return mDelay; }

private:
    ORVUserSendSoldesAssistantForm* mForm;  // not owned
    CPAssistantFormCheckBox* mAuto;         // items of the panel
    CPAssistantFormDateEditText* mNextDate;
    CPAssistantFormLongEditText* mDelay;
};

// The result of the contacts card or of the calendar task, with its
// automatic option.
class ORVUserSendSoldesAutoDonePanel : public CPAssistantFormPanel {
public:
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    CPAssistantFormCheckBox* GetAuto() const { return mAuto; }

protected:
    // Texts of list 429: the titles and comments of success and failure,
    // the note above the box and the box.
    struct Texts {
        short title, failedTitle, comment, failedComment, note, box;
    };
    ORVUserSendSoldesAutoDonePanel(ORVUserSendSoldesAssistantForm* form, const Texts& texts, Boolean& flag);

private:
    CPAssistantFormCheckBox* mAuto;  // an item of the panel
    Boolean* mFlag;                  // in the form's working copy
};

class ORVUserSendSoldesAddressBookDonePanel : public ORVUserSendSoldesAutoDonePanel {
public:
    explicit ORVUserSendSoldesAddressBookDonePanel(ORVUserSendSoldesAssistantForm* form);
};

class ORVUserSendSoldesCalendarDonePanel : public ORVUserSendSoldesAutoDonePanel {
public:
    explicit ORVUserSendSoldesCalendarDonePanel(ORVUserSendSoldesAssistantForm* form);
};

// The phone application: its store page, then Suite gets a key when one is
// needed and sends.
class ORVUserSendSoldesiPhoneSendPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserSendSoldesiPhoneSendPanel(ORVUserSendSoldesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetStoreButton() const { return mStore; }

private:
    ORVUserSendSoldesAssistantForm* mForm;  // not owned
    CPAssistantFormButton* mStore;          // an item of the panel
};

// The key to type on the phone and the automatic sending.
class ORVUserSendSoldesiPhoneReceivePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserSendSoldesiPhoneReceivePanel(ORVUserSendSoldesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormStaticText* GetKey() const { return mKey; }
    CPAssistantFormCheckBox* GetAuto() const { return mAuto; }

private:
    ORVUserSendSoldesAssistantForm* mForm;  // not owned
    CPAssistantFormStaticText* mKey;        // items of the panel
    CPAssistantFormCheckBox* mAuto;
};

// Opens the assistant over the group; it deletes itself when it ends.
void DisplayUserSendSoldesAssistant(ORVUserPreferences& group);
