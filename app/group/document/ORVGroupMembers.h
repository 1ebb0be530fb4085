#pragma once
// The group's member accounts ('CPTE'): finding, resolving, opening, adding
// and removing them, their take-part flags and currency, the summary cached
// when one closes and the reconciliation of an opened account's lists with
// the group's.
//
// A member is addressed by its 1-based position in the display order of
// 'CPTE' or by its entry's ID (the member ID). Positions outside 1 to the
// count answer false, 0 or null. A member's file is resolved through its
// alias relative to the group file; with `ask` the user is asked to locate
// a file that cannot be found. Nothing here opens an account unless its
// name says so.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/persistence/CPFileUtils.h"

class CPFileSpec;
class CPResourceSet;
class Facture;
class ORVCompteDocumentInterface;
class ORVCompteInterface;
class ORVGroupCompteInterface;
class ORVGroupContext;
class ORVGroupCurrencies;
class ORVUserStore;
struct UserCompte;
using DeviseCode = std::uint32_t;

// Which group module or feature a member-account question is about; it
// selects the take-part flag of the member's entry that decides.
using ModuleGlobal = unsigned char;

// The data of 'USER' 9: a member's take-part flag for a module changed.
struct ORVUserModuleChecked {
    short position;  // the member's position
    ModuleGlobal kind;
    bool on;
};

class ORVGroupMembers {
public:
    // What the members ask their group document. The alias calls, the
    // count and the record check are the document's own, which its file
    // class or a test may override.
    struct Answers {
        // The number of members as the document counts them.
        std::function<short()> count;
        // Sends the group's 'USER' message `code`.
        std::function<void(unsigned int code, void* data)> broadcast;
        std::function<bool(CPFileSpec* relativeTo, CPFileSpec& file, short* id)> makeAlias;
        std::function<bool(short id)> aliasIsPresent;
        std::function<bool(short id, CPFileSpec* relativeTo, CPFileSpec& file)> updateAlias;
        std::function<bool(short id)> deleteAlias;
        std::function<bool(short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes, short typeCount,
                           CPFileSpec* relativeTo, CPFileSpec* out)>
            resolveAlias;
        // Where choice lists open.
        std::function<Point()> enumerationPos;
        // Replaces a stored invoice (and tells it).
        std::function<void(unsigned int number, Facture& facture)> modifyFacture;
        // Makes a record an account brings fit for the group's list.
        std::function<void(unsigned int type, void* record, unsigned int size)> checkResource;
        // Whether a name is kept out of the group while a rename runs.
        std::function<bool(unsigned int type, const unsigned char* name)> isHeldOutOfCheck;
    };

    // None of `store`, `currencies` and `context` is owned; the accounts
    // open and are found through the context's application object.
    ORVGroupMembers(ORVUserStore& store, ORVGroupCurrencies& currencies, ORVGroupContext& context, Answers answers);
    ~ORVGroupMembers();
    ORVGroupMembers(const ORVGroupMembers&) = delete;
    ORVGroupMembers& operator=(const ORVGroupMembers&) = delete;

    // The number of members as the document counts them.
    short Count() const { return mAnswers.count(); }
    bool GetNthCompte(short position, short* id);
    bool GetCompteIndex(short id, short* position);
    // The member's file; a file found under another name than the entry's
    // gives the entry that name unless another entry has it. With `ask`, a
    // file that cannot be found is asked for once a session, as
    // OpenAllComptes asks for it.
    bool GetNthCompte(short position, CPFileSpec* file, bool ask);
    // The open account of the member (one not being closed); never opens it.
    bool GetNthCompte(short position, ORVGroupCompteInterface** compte, bool ask);
    bool GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask);
    bool GetCompte(short id, ORVGroupCompteInterface** compte, bool ask);
    // The open member account of that file; `compte` untouched otherwise.
    bool GetCompte(CPFileSpec& file, ORVGroupCompteInterface** compte, bool ask);
    // The first member whose file resolves without asking to that account
    // (or that file).
    bool GetCompteIndex(ORVGroupCompteInterface& compte, short* position);
    bool GetCompteIndex(CPFileSpec& file, short* position);
    bool GetCompteID(ORVGroupCompteInterface& compte, short* id);
    // False for an account that is not one of the group's documents.
    bool GetCompteID(ORVCompteDocumentInterface& compte, short* id);
    // The files that resolve, in position order (`files` emptied first).
    short GetComptes(CPFileSpecArray& files, bool ask);
    // The open member accounts (`comptes` emptied first).
    short GetOpenComptes(CPObjectArray_T<ORVGroupCompteInterface>& comptes);
    bool GetCompteInfos(short position, UserCompte* out);
    bool SetCompteInfos(short position, const UserCompte& compte);

    // Take-part flags. Kinds 1, 2, 10, 18, 19 and 20 count every member,
    // 22 and those above 25 none; kind 0 asks for the seven analysis flags
    // and cannot be set. An account that is not a member answers false.
    bool ModuleIsChecked(short position, ModuleGlobal kind);
    bool ModuleIsChecked(ORVGroupCompteInterface& compte, ModuleGlobal kind);
    // Sets the kind's flag; when it changed, stores the entry and
    // broadcasts 'USER' 9 (ORVUserModuleChecked). Answers whether it changed.
    bool CheckModule(short position, ModuleGlobal kind, bool on);
    bool CheckModule(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool on);
    short GetNbOfComptes(ModuleGlobal kind);
    // The position of the n-th member (n from 1) taking part in the kind.
    bool GetNthCompte(short n, ModuleGlobal kind, short* position);
    bool AllComptesOpen(ModuleGlobal kind);
    // Opens, in order, every member taking part in the kind that is not
    // open, together through the container (OpenComptes): each failure is
    // reported and the next member opened, the questions come in the
    // members' order. One answer holds for the group's session: a member
    // that could not be opened (a damaged file the user would not have
    // repaired, a file held elsewhere), or whose file the user was asked
    // for in vain, is tried (and its failure told) once; its file is tried
    // again only once it, its forks or its lock have changed. Opening the
    // member in any other way, or opening the group again, forgets the
    // failure.
    void OpenAllComptes(ModuleGlobal kind, bool show);
    // The same without showing the accounts, for figures computed again
    // after each change.
    void OpenAllComptesSkippingFailures(ModuleGlobal kind);
    // A file that failed to open by its own name (the command line, the
    // open panel), the failure told: OpenAllComptes passes over it, as over
    // a member it failed to open itself, until the file changes.
    void NoteFileNotOpened(const CPFileSpec& file);

    // The choice list of the members' file names (an empty row for a member
    // whose file cannot be found); the chosen member's ID.
    bool ChooseCompte(const unsigned char* title, short* id);
    // The open panel over account files.
    bool ChooseNewCompte(CPFileSpec* file);
    // Adds the file as a member under `id` (a new ID for 0) named after the
    // file and broadcasts 'USER' 5; 0, adding nothing, when its alias
    // cannot be made.
    short AddCompte(CPFileSpec& file, short id);
    // Removes the member and its alias and broadcasts 'USER' 6 with its ID;
    // with `detachInvoices` the invoices paid into it first lose their
    // account and operation.
    void RemoveCompte(short position, bool detachInvoices);
    // Points the member at another file, then sends 'USER' 26; false when
    // no alias could be made.
    bool SetNthCompte(short position, CPFileSpec& file);
    // The member's account, brought to the front when open, else opened
    // (asking where its file is when it cannot be found, whatever was
    // answered before: the user asked for this one); null when none.
    ORVGroupCompteInterface* OpenCompte(short position, bool show, bool flag);
    ORVGroupCompteInterface* OpenCompte(CPFileSpec& file, bool show, bool flag);

    // The member's currency: an ID of 'DEVI' (1 the reference currency).
    short GetCompteDeviseID(short position);
    short GetCompteDeviseID(ORVGroupCompteInterface& compte);
    void SetCompteDeviseID(ORVGroupCompteInterface& compte, short id);
    DeviseCode GetCompteDeviseCode(short position);
    DeviseCode GetCompteDeviseCode(ORVGroupCompteInterface& compte);
    // Code 0 stores ID 1; a code the group lacks becomes a new currency at
    // rate 1, base 1.
    void SetCompteDeviseCode(ORVGroupCompteInterface& compte, DeviseCode code);
    void CheckDevise(ORVGroupCompteInterface& compte);

    // Caches the loaded account's summary in the entry at `position`, and
    // its schedule in 'CEVT' when the entry takes part in the schedule (or
    // removes its 'CEVT' record). The password goes in its stored form.
    void SaveCompteInfos(ORVGroupCompteInterface& compte, short position);
    // The currency, then each shared list of the account against the
    // group's: entries the group lacks by name are added to the group,
    // entries without a name leave the account.
    void CheckCompte(ORVGroupCompteInterface& compte);
    void CheckResources(unsigned int type, CPResourceSet& groupSet, CPResourceSet& accountSet, void* record,
                        unsigned int size);
    // Removes the entries without a name from `set`.
    void CheckResources(unsigned int type, CPResourceSet& set);

private:
    // Tells of the names a check left the member's own for want of room in
    // the group's file (ORVGroupRoom.h).
    void TellLeftOut(ORVGroupCompteInterface& compte);
    // Points the member's alias at the file of its account just opened
    // (after 'USER' 7, which already tells the lists to look again), and
    // forgets any failure to open it.
    void RememberOpenedFile(const UserCompte& entry, ORVGroupCompteInterface& compte);
    // OpenAllComptes, remembering the failures and passing over those
    // remembered.
    void OpenMembers(ModuleGlobal kind, bool show);
    // A member file that failed to open, as it was then.
    struct UnopenedMember {
        std::string path;  // UTF-8
        std::vector<std::int64_t> state;
    };

    ORVUserStore& mStore;
    ORVGroupCurrencies& mCurrencies;
    ORVGroupContext& mContext;
    Answers mAnswers;
    // The members OpenAllComptes leaves alone: files that failed to open,
    // and the aliases of members whose file was not found.
    std::vector<UnopenedMember> mUnopenedMembers;
    std::vector<short> mUnlocatedMembers;
    // The names of the sets a member's check could not copy them all into:
    // how many it copied, out of how many, and whether all were payees.
    struct LeftOut {
        std::size_t kept = 0;
        std::size_t all = 0;
        bool onlyPayees = true;
    };
    LeftOut mLeftOut;
    bool mLeftOutTold = false;
    // The same-name lookups of the group's lists, kept from one member's
    // check to the next while the members open together; null otherwise.
    class KeptLookups;
    std::unique_ptr<KeptLookups> mKeptLookups;
};
