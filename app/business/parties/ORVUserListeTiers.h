#pragma once
// The group's lists of third parties: one editable line per party, columns
// from the party's description, the group list editor's add, modify,
// duplicate, rename and delete carried into the member accounts, and per
// line the party's e-mail, web site, phones, detail and account statement.
// One list over every party, and one over each kind; the kind lists see
// the group's parties of their kind only, as a live view of the group's
// set. A party added from any list starts as a customer.

#include <functional>
#include <memory>
#include <vector>

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"

class ORVUserPreferences;
class ORVUserTiersMailVarProvider;
struct ORVSendMailDestinataire;
struct ORVSendMailEnclosure;

enum : unsigned long {
    kORVUserTiersExtraitCommand = 2163,
};

class ORVUserListeTiers : public ORVTiersDataStructure,
                          public ORVUserTiersHandler,
                          public ORVUserDataViewerResourceHandlerProvider,
                          public ORVUserDataViewer {
public:
    // Over `shown` (the group's parties or a kind view of them), which must
    // outlive the list; the ids and the window title (an entry of string
    // list 360) are the concrete list's.
    ORVUserListeTiers(ORVUserListsGroup& group, CPResourceSet_T<UserTiers>& shown, short windowID, short prefsID,
                      short columnsID, short titleEntry);
    ~ORVUserListeTiers() override;

    // The list as its own provider and description, lines that may be
    // dragged, and the window titled "<group> (Liste des …)".
    void IDataViewer(CPWindow* window) override;
    // A fresh layout shows the identifier (sharing the free width, never
    // under 150) and the contact columns; the colour column is 80 wide.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    // The kind by its name (1 to 5) and the colour by its name (a colour
    // the group has); any other value as its number.
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    // Asks the new name; a name another party holds asks to merge them
    // first; then whether to rename in every member account too. False,
    // changing nothing, for a cancel, an empty or the same name, or a merge
    // refused.
    bool RenameLine(unsigned long long ref) override;
    // The party's name; nothing written when the shown parties have no
    // such id.
    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    // The member's party of the old name takes the new one; when the member
    // has a party of the new name already, the old one's operations and
    // split lines move to it.
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    // The party's operations in the business members, offering first to
    // open those that are closed.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;

    // The actions on one line (a data index). The account statement is the
    // customers' and suppliers' displays' own: nothing here.
    virtual void DoOpenExtraitCompte(unsigned int index) {}
    // One mail to each selected party (ORVUserTiersMail.cpp): keeps their
    // ids and opens the mail form on their recipient texts; a party without
    // an address is named and no form opens.
    virtual void DoSendEmail();
    // The form's callback (`refcon` the list) and what it calls: one mail a
    // recipient, its variables replaced from its party, with the files meant
    // for it or for all, a copy to the sender when asked; then the count.
    static void sSendByEmail(void* refcon, const unsigned char* sender, const unsigned char* subject,
                             CPArray_T<ORVSendMailDestinataire>& recipients, Handle body,
                             std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                             bool authentication, const unsigned char* login, const unsigned char* password,
                             bool copy);
    void SendByEmail(const unsigned char* sender, const unsigned char* subject,
                     CPArray_T<ORVSendMailDestinataire>& recipients, Handle body,
                     std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                     bool authentication, const unsigned char* login, const unsigned char* password, bool copy);
    // "mailto:" and the address, encoded as one address.
    virtual void DoSendEmailWithMailer(unsigned int index);
    // "tel:" and the fixed or the mobile number.
    virtual void DoSendPhoneCall(unsigned int index, bool mobile);
    // The web site; "http://" put in front unless it starts with "http:"
    // or "https:"; a "file:" address is not opened.
    virtual void DoOpenWebBrowser(unsigned int index);

    // 603 to 607 and 2163 while a line is highlighted; handled, doing
    // nothing, without one.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // The messages of the shown parties go to the provider, those of the
    // provider to the viewer.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    CPResourceSet_T<UserTiers>& GetShownTiers() const { return *mShown; }
    ORVUserPreferences& GetGroup() const { return *mGroup; }
    // The colour id of the party on that data index; 0 for none.
    short GetColorID(unsigned int index) const;
    const std::vector<short>& GetRecipients() const { return mRecipients; }

private:
    // The party of that data index into `tiers`; false when there is none.
    bool ReadTiers(unsigned int index, UserTiers* tiers) const;
    // The data index of the first highlighted line; 0 for none.
    unsigned int FirstSelected();

    CPResourceSet_T<UserTiers>* mShown;  // not owned
    ORVUserPreferences* mGroup;          // not owned
    short mTitleEntry;
    std::vector<short> mRecipients;
    // The form's list of variables; made with the first form.
    std::unique_ptr<ORVUserTiersMailVarProvider> mMailVariables;
};

// A member account's copy of a group entry (party or deal) given the group's
// new name: merged by `merge(oldID, newID)` into the member's namesake when
// it has one, else renamed; nothing when the member has no copy.
void ORVRenameMemberEntry(CPResourceSet& entries, const unsigned char* oldName, const unsigned char* newName,
                          const std::function<void(short, short)>& merge);

// The group's every party.
class ORVUserListeAllTiers : public ORVUserListeTiers {
public:
    explicit ORVUserListeAllTiers(ORVUserListsGroup& group);
};

// The parties of one kind: the view first, then the list over it.
class ORVUserListeKindTiers : public ORVUserSubTiersResourceSet, public ORVUserListeTiers {
public:
    ORVUserListeKindTiers(ORVUserListsGroup& group, TypeOfTiers kind, short windowID, short prefsID, short columnsID,
                          short titleEntry);

    // The group's set keeps the view's membership current; the rest is
    // the list's.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

class ORVUserListeClients : public ORVUserListeKindTiers {
public:
    explicit ORVUserListeClients(ORVUserListsGroup& group);
};
class ORVUserListeFournisseurs : public ORVUserListeKindTiers {
public:
    explicit ORVUserListeFournisseurs(ORVUserListsGroup& group);
};
class ORVUserListeEmployes : public ORVUserListeKindTiers {
public:
    explicit ORVUserListeEmployes(ORVUserListsGroup& group);
};
class ORVUserListeAssocies : public ORVUserListeKindTiers {
public:
    explicit ORVUserListeAssocies(ORVUserListsGroup& group);
};
class ORVUserListeAutresTiers : public ORVUserListeKindTiers {
public:
    explicit ORVUserListeAutresTiers(ORVUserListsGroup& group);
};

// The lines of the lists of third parties: the colour column shows a
// swatch of the party's colour before its name on screen; an identifier
// cut to its column ends with an ellipsis.
class ORVUserTiersListView : public ORVUserListView {
public:
    // The viewer is an ORVUserListeTiers; the group must outlive the view.
    ORVUserTiersListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                         unsigned int id, long left, long top, long width, long height, long resizing,
                         CPListHeader* header);

    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};
