#pragma once
// The record dialogs that the container and the documents below the
// editors open: one service, installed by the editors at start-up, behind
// the free functions. Tests install ORVRecordingRecordDialogs. Without a
// service every dialog is cancelled.

#include <cstdint>
#include <vector>

#include "app/application/ORVOpenEvent.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFileUtils.h"

class CPFileSpec;
class CPPlateformWindowOwnerSupervisor;
class CPPrintFormat;
class CPVariablesProvider;
class CPResourceSet;
class ORVCompteDocumentInterface;
class ORVCompteInterface;
class ORVCompteList;
class ORVSelectionMask;
class ORVUserDocumentInterface;
struct Affectation;
struct Categorie;
struct Chequier;
struct Devise;
struct CompteTarget;
struct LibelleTelematique;
struct Mode;
struct OpPredefinie;
struct OperationAuto;
struct Poste;
struct Simulation;
struct SousOpPredefinie;
struct TauxTVA;
struct RGBColor;
struct UserCompte;

// The mail form's data. A recipient: its number and its address text (a
// display name and the address in angle brackets, or the address alone).
struct ORVSendMailDestinataire {
    std::uint32_t index = 0;  // 1-based, in the caller's order
    unsigned char address[256] = {};
};
// A file attached to the mails of one recipient. (Kept in a std::vector: a
// CPArray_T moves its items as raw bytes, which a path does not survive.)
struct ORVSendMailEnclosure {
    std::uint32_t destinataire = 0;  // the recipient's index; 0 for every recipient
    CPFileSpec file;
};

// Called by the mail form when the user sends, with the form's values: the
// recipients in the order of the recipient strings, the message as a memory
// handle of Mac Roman text, `copyToSender` the box "Recevoir une copie des
// messages envoyés".
using ORVSendMailProc = void (*)(void* context, const unsigned char* from, const unsigned char* subject,
                                 CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                                 std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                                 bool authenticate, const unsigned char* login, const unsigned char* password,
                                 bool copyToSender);

// What the mail form opens with. Texts are length-prefixed; the pointers are
// the caller's, valid for the call only (a form that stays open copies them).
struct ORVSendMailForm {
    CPPlateformWindowOwnerSupervisor* supervisor = nullptr;
    const unsigned char* title = nullptr;
    const unsigned char* sender = nullptr;
    const unsigned char* subject = nullptr;
    const CPArray_T<unsigned char[256]>* recipientStrings = nullptr;
    Handle message = nullptr;  // null: empty
    CPVariablesProvider* variablesProvider = nullptr;
    const std::vector<ORVSendMailEnclosure>* enclosures = nullptr;
    bool options[4] = {};
    const CPFileSpec* templatesFolder = nullptr;
    const unsigned char* server = nullptr;
    bool authenticate = false;
    const unsigned char* login = nullptr;
    const unsigned char* password = nullptr;
    int port = 25;
    void* context = nullptr;
    ORVSendMailProc sendCallback = nullptr;
    const Point* windowPosition = nullptr;  // null: none saved
};

class ORVRecordDialogs {
public:
    virtual ~ORVRecordDialogs() = default;
    // Lets the user pick one of the accounts, the one in *chosen left out of
    // the list when `exclude`; true with *chosen set when one was picked.
    virtual bool ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                              bool exclude) = 0;
    // Edits a currency: its code (the record's name) and its record, amounts
    // shown with digit grouping when `thousands`; true on OK with both
    // updated, false leaving both as they were.
    virtual bool EditDevise(unsigned char* name, Devise* devise, bool thousands) = 0;
    // The modal editor of a loan or placement, item 2 shown when `showItem2`;
    // true on OK with the record updated, false leaving it as it was.
    virtual bool EditEmpruntPlacement(PlacementEmprunt* record, bool showItem2) = 0;
    // Edits a member account of `group`: its name and its entry, the account
    // file located from `groupFile`; true on OK with both updated, false
    // leaving both as they were (cancelled, or no account file located).
    virtual bool EditUserCompte(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                                UserCompte* compte) = 0;
    // Edits a group category: its name, its record and, when `hasPoste`, the
    // budget item of `postes` it hangs under (*posteID, 0 for none); the
    // same for its family among `families` when `hasFamily` (a null set:
    // the group keeps no families). Amounts with `decimals` decimals and
    // digit grouping when `thousands`, opened at `position`. True on OK with
    // everything updated, false leaving it all as it was.
    virtual bool EditCategorie(unsigned char* name, Categorie* categorie, bool hasPoste, CPResourceSet* postes,
                               short* posteID, bool hasFamily, CPResourceSet* families, short* familyID,
                               bool showSpecial, short decimals, bool thousands, Point* position) = 0;
    // Edits an assignment: its name and record (the objective amount shown
    // with `decimals` and `thousands`); true on OK with both updated.
    virtual bool EditAffectation(unsigned char* name, Affectation* affectation, short decimals, bool thousands,
                                 Point* position) = 0;
    // Edits a budget item: its name and header; true on OK with both updated.
    virtual bool EditPoste(unsigned char* name, Poste* poste, Point* position) = 0;
    // The budget's formula dialog: the formula (at most 255 characters,
    // prefilled with `formula`), with buttons that insert a function,
    // "Réalisé()" or "Budgété()". True on OK with the typed formula; a
    // service without it cancels.
    virtual bool EditBudgetFormula(unsigned char* /*formula*/) { return false; }
    // The operation selection editor over a group's or an account's lists:
    // the name and the mask of a saved filter or selection, with the
    // editor's four display flags. True on OK with both updated; a service
    // without this editor cancels.
    virtual bool EditUserSelection(ORVUserDocumentInterface*, unsigned char*, ORVSelectionMask*, bool, bool, bool, bool)
    {
        return false;
    }
    virtual bool EditCompteSelection(ORVCompteInterface*, unsigned char*, ORVSelectionMask*, bool, bool, bool, bool)
    {
        return false;
    }
    // The editors of an account's records: each gets the name and the
    // record (and, for operations, the list of predefined split-line IDs;
    // for a scheduled operation, whether it has a loan and the loan), and
    // answers true on OK with them updated, false leaving them as they were.
    // A service without the editor cancels.
    virtual bool EditCompteOpAutomatique(ORVCompteInterface*, unsigned char*, OperationAuto*, CPArray_T<short>&, bool*,
                                         PlacementEmprunt*)
    {
        return false;
    }
    virtual bool EditCompteOpPredefinie(ORVCompteInterface*, unsigned char*, OpPredefinie*, CPArray_T<short>&)
    {
        return false;
    }
    virtual bool EditCompteSousOpPredefinie(ORVCompteInterface*, unsigned char*, SousOpPredefinie*) { return false; }
    virtual bool EditCompteMode(ORVCompteInterface*, unsigned char*, Mode*, short, bool, Point*) { return false; }
    virtual bool EditCompteChequier(unsigned char*, Chequier*) { return false; }
    // Lets the user pick one of the account's cheque books, opened on
    // *chequierID at *position (both read and written); `atEntry` names the
    // cancel button "À la saisie" instead of "Annuler". `key` and
    // `modifiers` carry the list's typing navigation. True with the chosen
    // id written; a service without this chooser cancels.
    virtual bool ChooseCompteChequier(ORVCompteInterface*, bool, short*, unsigned char*, short*, Point*)
    {
        return false;
    }
    virtual bool EditTauxTVA(unsigned char*, TauxTVA*, bool, short, bool, Point*) { return false; }
    // The chooser of the current group's colours, opened on *colorID at
    // `position`: true when one was chosen, *colorID, `color` and `name`
    // (256 bytes) then holding it. A service without it cancels.
    virtual bool ChooseColor(short* /*colorID*/, RGBColor* /*color*/, unsigned char* /*name*/, Point* /*position*/)
    {
        return false;
    }
    virtual bool EditCompteTitre(ORVCompteInterface*, unsigned char*, Titre*, bool) { return false; }
    virtual bool EditCompteSimulation(ORVCompteInterface*, unsigned char*, Simulation*) { return false; }
    virtual bool EditCompteTelLibelle(ORVCompteInterface*, unsigned char*, LibelleTelematique*) { return false; }
    // Lets the user pick the destination of a transfer among the account's
    // transfer targets and the other accounts, at *position; `flag` names
    // the cancel button "À la saisie". True on OK with *targetID the chosen
    // target: an account chosen that was no target becomes one, `name` and
    // `target` then holding its name and record. A service without this
    // chooser cancels.
    virtual bool ChooseCompteVirement(ORVCompteInterface*, bool, short*, unsigned char*, CompteTarget*, Point*)
    {
        return false;
    }
    // The events found due at an account's opening: the user may postpone,
    // skip or activate lines (their `postponed` and `deleted` flags). True
    // when validated; false leaves the events as they were.
    virtual bool EditCompteEvents(ORVCompteInterface*, CPArray_T<ORVOpenEvent>&) { return false; }
    // The operation editor of an account (see ORVCompteOperationDialog::
    // EditOperation for the arguments). True on OK with the operation
    // edited in place; a service without the editor cancels.
    virtual bool EditCompteOperation(ORVCompteInterface*, bool, bool, bool, short, unsigned int, Operation*, bool*,
                                     bool*, short*, ORVOperationTicket*, bool*, CPArray_T<ORVTVAMultipleItem>*,
                                     unsigned char*, short*)
    {
        return false;
    }
    // The split-line editor of an account (see ORVCompteSsOperationDialog::
    // EditSousOperation). True on OK with the line edited in place.
    virtual bool EditCompteSousOperation(ORVCompteInterface*, bool, bool, Operation&, short, SousOperation*)
    {
        return false;
    }
    // Register dialogs: settling, reconciling, transfers, applying -----------

    // What the settlement dialog shows and returns: the payment mode, the
    // reference (at most 7 characters; the operations' cheque number and the
    // payment file's reference), the amount paid and the down-payment choice
    // (both used for a single operation), the payment date, the payment file
    // (its kind: 1 credit transfers, 2 direct debits, 3 bills of exchange;
    // the direct-debit sequence, 1 first to 4 one-off; the file) and the
    // payment e-mails.
    struct ReglementChoices {
        short mode = 0;
        unsigned char reference[8] = {};
        double montant = 0;
        bool acompte = false;
        CPDate date = 0;
        bool makeFile = false;
        std::uint8_t fileKind = 0;
        std::uint8_t sequence = 1;
        CPFileSpec file;
        bool sendMails = false;
    };
    // The settlement of `count` operations totalling `total`, over the
    // register's selected `lines`. True on OK with the choices updated.
    virtual bool EditCompteReglement(ORVCompteInterface*, long, double, const CPArray_T<ListDataItem>&,
                                     ReglementChoices*)
    {
        return false;
    }
    // The reconciliation of `count` operations totalling `total`, the first
    // one's bank date given: true on OK with the amount reconciled and the
    // register's reconciliation settings (date, statement, hide option)
    // written into `prefs`.
    virtual bool EditComptePointage(ORVCompteInterface*, CPDate, double, long, double*, ORVCompteListPrefs*)
    {
        return false;
    }
    // A transfer's two choices: same sign (which excludes the link) and link.
    virtual bool EditCompteVirement(bool*, bool*) { return false; }
    // The values to apply to the selected lines, with their flags.
    virtual bool EditCompteApplyRecord(ORVCompteInterface*, ApplyRecord*) { return false; }

    // (end of settling dialogs)

    // Register dialogs: deposits and payment files ----------------------------

    // What the deposit dialog shows and returns: the deposit number (at most
    // 7 characters), the deposit operation's label, date and payment mode,
    // and the options: one deposit operation for the deposited operations,
    // the deposit number into their cheque numbers, each cheque number in
    // front of its label, the deposit document.
    struct RemiseChoices {
        NoCheque number = {};
        Libelle label = {};
        CPDate date = 0;
        short mode = 0;
        bool group = false;
        bool copyNoRemise = false;
        bool copyNoPiece = false;
        bool edit = false;
    };
    // The deposit of `count` operations totalling `total`. True on OK with
    // the choices updated.
    virtual bool EditCompteRemise(ORVCompteInterface*, long, double, RemiseChoices*) { return false; }

    // (end of deposit dialogs)

    // Register dialogs: grouping and instalments ------------------------------

    // The grouping of `count` operations totalling `total`: edits the group
    // operation's label (a 256-byte buffer holding at most 99 characters),
    // date and payment mode. True on OK with the three updated.
    virtual bool EditCompteGrouper(ORVCompteInterface*, long, double, unsigned char*, CPDate*, short*) { return false; }
    // An instalment plan: the first instalment's date, the step between two
    // instalments in time units, the unit and the number of instalments. OK
    // is enabled only for a date, a step of at least 1 and a number of at
    // least 2. True on OK with the four updated.
    virtual bool EditCompteEchelonnement(ORVCompteInterface*, CPDate*, short*, TimeUnit*, short*) { return false; }

    // (end of grouping dialogs)

    // Register dialogs: display, predefined and automatic, cheques, import ---

    // The register's print options in the page set-up, edited on a copy
    // of its settings: true on OK with them handed to the register. A
    // service without them cancels.
    virtual bool EditCompteListPrintOptions(ORVCompteList*, CPPrintFormat&) { return false; }

    // (end of display dialogs)

    // A multiple choice among the account files `all`, titled "Comptes",
    // one row per file name, every row chosen at first, opened at the
    // current group's list position. True on OK with the chosen files in
    // list order in `chosen` (emptied first). A service without this
    // chooser cancels.
    virtual bool ChooseComptes(const CPFileSpecArray&, CPFileSpecArray&) { return false; }
    // Opens the mail form, which stays open on its own and calls the form's
    // send callback when the user sends; true once opened. A service
    // without the form opens nothing.
    virtual bool DisplaySendMail(const ORVSendMailForm&) { return false; }
};

// The operation editor of one account, opened at `position` (the group's
// saved dialog position; null for the default place).
class ORVCompteOperationDialog {
public:
    ORVCompteOperationDialog(ORVUserDocumentInterface* preferences, ORVCompteInterface* compte, bool flag,
                             Point* position)
        : mPreferences(preferences), mCompte(compte), mFlag(flag), mPosition(position)
    {
    }

    // Edits `op` in place; true when the user confirmed.
    // - `isNew`, `duplicate` choose the title ("Nouvelle opération",
    //   "Duplication d'opération", "Modification d'opération");
    // - `predefinedOperation` (non-zero) is applied at once;
    // - `again` (in: the editor may offer to create the split lines of a
    //   chosen predefined operation; out: the editor was ended by its
    //   split-line button or by applying a predefined operation whose split
    //   lines the user accepted);
    // - `splitRequest` (out): ended by the split-line button, the lines to
    //   be entered by hand;
    // - `predefinedList` (out): the predefined operation whose split lines
    //   the user accepted to create, else unchanged;
    // - `ticket`, `ticketFlag`, `vatList` and `text` are working data the
    //   caller keeps across the openings for one operation;
    // - `move` (may be null) receives -1 or +1 when the user confirmed with
    //   the previous or next button.
    bool EditOperation(bool isNew, bool duplicate, bool flag, short predefinedOperation, unsigned int opPosition,
                       Operation* op, bool* again, bool* splitRequest, short* predefinedList,
                       ORVOperationTicket* ticket, bool* ticketFlag, CPArray_T<ORVTVAMultipleItem>* vatList,
                       unsigned char* text, short* move);

    ORVUserDocumentInterface* GetPreferences() const { return mPreferences; }
    ORVCompteInterface* GetCompte() const { return mCompte; }
    bool GetFlag() const { return mFlag; }
    Point* GetPosition() const { return mPosition; }

private:
    ORVUserDocumentInterface* mPreferences;  // not owned
    ORVCompteInterface* mCompte;             // not owned
    bool mFlag;
    Point* mPosition;  // not owned
};

// The split-line editor of one account, opened at `position`.
class ORVCompteSsOperationDialog {
public:
    ORVCompteSsOperationDialog(ORVUserDocumentInterface* preferences, ORVCompteInterface* compte, Point* position)
        : mPreferences(preferences), mCompte(compte), mPosition(position)
    {
    }

    // Edits `line`, a split line of `op`, in place; true when the user
    // confirmed. `isNew` and `duplicate` choose the title; a non-zero
    // `predefinedSousOp` is applied at once.
    bool EditSousOperation(bool isNew, bool duplicate, Operation& op, short predefinedSousOp, SousOperation* line);

    ORVUserDocumentInterface* GetPreferences() const { return mPreferences; }
    ORVCompteInterface* GetCompte() const { return mCompte; }
    Point* GetPosition() const { return mPosition; }

private:
    ORVUserDocumentInterface* mPreferences;  // not owned
    ORVCompteInterface* mCompte;             // not owned
    Point* mPosition;                        // not owned
};

// The register's dialogs (each section: its declarations) -------------------

// (settling dialogs)
bool ORVCompteListReglementDialog(ORVCompteInterface* compte, long count, double total,
                                  const CPArray_T<ListDataItem>& lines, ORVRecordDialogs::ReglementChoices* choices);
bool ORVCompteListPointageDialog(ORVCompteInterface* compte, CPDate date, double total, long count, double* amount,
                                 ORVCompteListPrefs* prefs);
// Checking the first box clears and disables the second.
bool ORVCompteVirementDialog(bool* sameSign, bool* keepLink);
bool ORVCompteListApplyDialog(ORVCompteInterface* compte, ApplyRecord* record);

// (deposit dialogs)
// The deposit number (a NoCheque) and the label (a Libelle) are edited in
// place, cut to their fields.
bool ORVCompteListRemiseDialog(ORVCompteInterface* compte, long count, double total, unsigned char* number, bool* group,
                               unsigned char* label, CPDate* date, short* mode, bool* copyNoRemise, bool* copyNoPiece,
                               bool* edit);

// (grouping dialogs)
bool ORVCompteListGrouperDialog(ORVCompteInterface* compte, long count, double total, unsigned char* label,
                                CPDate* date, short* mode);
bool ORVCompteEchelonnementDialog(ORVCompteInterface* compte, CPDate* firstDate, short* step, TimeUnit* unit,
                                  short* count);

// (display dialogs)
// The register's page set-up options (see EditCompteListPrintOptions).
bool ORVCompteListPrintDialog(ORVCompteList* list, CPPrintFormat& format);

// Installs `dialogs` (not owned; null removes it) and returns the previous one.
ORVRecordDialogs* ORVSetRecordDialogs(ORVRecordDialogs* dialogs);
// Whether dialogs are installed: the commands that open one are disabled
// without them.
bool ORVHasRecordDialogs();

bool ORVChooseComptesDialog(const CPFileSpecArray& all, CPFileSpecArray& chosen);
bool ORVChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                           bool exclude);
bool ORVUserDeviseDialog(unsigned char* name, Devise* devise, bool thousands);
bool ORVBudgetFormulaDialog(unsigned char* formula);
bool ORVEmpruntPlacementDialog(PlacementEmprunt* record, bool showItem2);
bool ORVUserCompteDialog(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                         UserCompte* compte);
bool ORVCategorieDialog(unsigned char* name, Categorie* categorie, bool hasPoste, CPResourceSet* postes, short* posteID,
                        bool hasFamily, CPResourceSet* families, short* familyID, bool showSpecial, short decimals,
                        bool thousands, Point* position);
bool ORVAffectationDialog(unsigned char* name, Affectation* affectation, short decimals, bool thousands,
                          Point* position);
bool ORVUserPosteDialog(unsigned char* name, Poste* poste, Point* position);
bool ORVUserSelectionDialog(ORVUserDocumentInterface* group, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                            bool flag2, bool flag3, bool flag4);
bool ORVCompteSelectionDialog(ORVCompteInterface* compte, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                              bool flag2, bool flag3, bool flag4);
bool ORVCompteOpAutomatiqueDialog(ORVCompteInterface* compte, unsigned char* name, OperationAuto* operation,
                                  CPArray_T<short>& sousOps, bool* hasEmprunt, PlacementEmprunt* emprunt);
bool ORVCompteOpPredefinieDialog(ORVCompteInterface* compte, unsigned char* name, OpPredefinie* operation,
                                 CPArray_T<short>& sousOps);
bool ORVCompteSousOpPredefinieDialog(ORVCompteInterface* compte, unsigned char* name, SousOpPredefinie* sousOp);
bool ORVCompteModeDialog(ORVCompteInterface* compte, unsigned char* name, Mode* mode, short decimals, bool thousands,
                         Point* position);
bool ORVCompteChequierDialog(unsigned char* name, Chequier* chequier);
bool ORVCompteChooseChequierDialog(ORVCompteInterface* compte, bool atEntry, short* chequierID, unsigned char* key,
                                   short* modifiers, Point* position);
bool ORVTauxTVADialog(unsigned char* name, TauxTVA* taux, bool flag, short decimals, bool thousands, Point* position);
// The group's colour chooser of the record dialogs (see ChooseColor).
bool ORVChooseColorDialog(short* colorID, RGBColor* color, unsigned char* name, Point* position);
bool ORVCompteTitreDialog(ORVCompteInterface* compte, unsigned char* name, Titre* titre, bool flag);
bool ORVCompteSimulationDialog(ORVCompteInterface* compte, unsigned char* name, Simulation* simulation);
bool ORVCompteTelLibelleDialog(ORVCompteInterface* compte, unsigned char* name, LibelleTelematique* libelle);
bool ORVCompteChooseVirementDialog(ORVCompteInterface* compte, bool flag, short* targetID, unsigned char* name,
                                   CompteTarget* target, Point* position);
bool ORVCompteEventsDialog(ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events);
// The same editor on a new record of that kind, with its defaults.
bool ORVEmpruntPlacementDialog(PlacementEmpruntType kind);
// The mail form (see ORVSendMailForm); true once opened.
bool ORVDisplaySendMailDialog(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                              const unsigned char* sender, const unsigned char* subject,
                              const CPArray_T<unsigned char[256]>& recipientStrings, Handle message,
                              CPVariablesProvider* variablesProvider,
                              const std::vector<ORVSendMailEnclosure>* enclosures, bool option1, bool option2,
                              bool option3, bool option4, const CPFileSpec* templatesFolder,
                              const unsigned char* server, bool authenticate, const unsigned char* login,
                              const unsigned char* password, int port, void* context, ORVSendMailProc sendCallback,
                              const Point* windowPosition);
