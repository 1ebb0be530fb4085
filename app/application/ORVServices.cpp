// The installable services of the application layer and the globals that
// the container shares with the windows.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVCategorieDataStructure.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/persistence/CPDataStructure.h"

// Has external linkage, unlike the pointers below, so it can be read and changed directly, without
// a setter that hands back the old value.
ORVMainWindowInterface* gFrontMainWindow = nullptr;

namespace {

// Null means nothing is installed. These pointers do not own their objects: nothing here deletes
// them, so whoever installs a service keeps it alive until it has been replaced or removed. Access
// is not locked.
ORVAssistantService* gAssistants = nullptr;
ORVCategorieDataStructureMaker gCategorieStructureMaker = nullptr;
ORVRecordDialogs* gRecordDialogs = nullptr;

}  // namespace

// The cast gives null both when gUserPrefs is null and when the object it points to is not a user
// document, so callers have to test the result.
ORVUserDocumentInterface* ORVCurrentUserDocument()
{
    return dynamic_cast<ORVUserDocumentInterface*>(gUserPrefs);
}

// Null when there is no current user document; otherwise whatever the document answers.
CPCommandHandler* ORVCurrentGroupCommandHandler()
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->GetUserCommandHandler() : nullptr;
}

// Returns the service it replaces, so an installer can put that one back later. Installing A first
// returns null, installing B returns A, and passing null removes the service.
ORVAssistantService* ORVSetAssistantService(ORVAssistantService* service)
{
    ORVAssistantService* previous = gAssistants;
    gAssistants = service;
    return previous;
}

// The form functions below return nothing and do nothing without a service, so this is how a
// caller learns beforehand whether a form can appear.
bool ORVHasAssistantService()
{
    return gAssistants != nullptr;
}

void ORVDisplayNewCompteAssistantForm(ORVUserDocumentInterface& group)
{
    if (gAssistants)
        gAssistants->DisplayNewCompteAssistantForm(group);
}

void ORVDisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    if (gAssistants)
        gAssistants->DisplayNewComptesAssistantForm(supervisor);
}

void ORVDisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    if (gAssistants)
        gAssistants->DisplayNewGroupAssistantForm(supervisor);
}

void ORVDisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    if (gAssistants)
        gAssistants->DisplayImportComptesAssistantForm(supervisor);
}

// Swaps in the same way as the assistant service: the old maker comes back and null removes it.
ORVCategorieDataStructureMaker ORVSetCategorieDataStructureMaker(ORVCategorieDataStructureMaker maker)
{
    ORVCategorieDataStructureMaker previous = gCategorieStructureMaker;
    gCategorieStructureMaker = maker;
    return previous;
}

// The caller owns the result. It is null when no maker is installed, so it has to be tested before
// use.
std::unique_ptr<CPResourceStructure> ORVMakeCategorieDataStructure(CPResourceSet& categories)
{
    return gCategorieStructureMaker ? gCategorieStructureMaker(categories) : nullptr;
}

// One installed object answers all the record dialogs below, so replacing it replaces them
// together. The previous one is returned for restoring.
ORVRecordDialogs* ORVSetRecordDialogs(ORVRecordDialogs* dialogs)
{
    ORVRecordDialogs* previous = gRecordDialogs;
    gRecordDialogs = dialogs;
    return previous;
}

// Worth asking before a dialog where the difference matters: the functions below answer false
// without an installed object, just as they do when the dialog itself answers false.
bool ORVHasRecordDialogs()
{
    return gRecordDialogs != nullptr;
}

// Shows the pattern of the dialogs that follow. The && chain tests the installed object first,
// then the pointers the dialog requires, and only then makes the call, so a null among the tested
// ones gives false and opens nothing.
bool ORVChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                           bool exclude)
{
    return gRecordDialogs && chosen && gRecordDialogs->ChooseCompte(comptes, chosen, exclude);
}

bool ORVChooseComptesDialog(const CPFileSpecArray& all, CPFileSpecArray& chosen)
{
    // Cleared before the test, so a call with no dialogs installed leaves an empty list and not an
    // old choice. The two arrays must be different objects, or the list to choose from is emptied
    // as well.
    chosen.clear();
    return gRecordDialogs && gRecordDialogs->ChooseComptes(all, chosen);
}

bool ORVUserDeviseDialog(unsigned char* name, Devise* devise, bool thousands)
{
    return gRecordDialogs && name && devise && gRecordDialogs->EditDevise(name, devise, thousands);
}

bool ORVBudgetFormulaDialog(unsigned char* formula)
{
    return gRecordDialogs && formula && gRecordDialogs->EditBudgetFormula(formula);
}

// The set's editor passes true for showItem2 and the overload taking only a kind passes false. A
// null record gives false.
bool ORVEmpruntPlacementDialog(PlacementEmprunt* record, bool showItem2)
{
    return gRecordDialogs && record && gRecordDialogs->EditEmpruntPlacement(record, showItem2);
}

// Only name and compte are sure to be non-null when EditUserCompte runs; group and groupFile are
// handed on untested.
bool ORVUserCompteDialog(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                         UserCompte* compte)
{
    return gRecordDialogs && name && compte && gRecordDialogs->EditUserCompte(group, name, groupFile, compte);
}

// posteID and familyID are required even when hasPoste or hasFamily is false, so a caller without
// a poste or family still passes a variable for each. The two sets and the position are handed on
// untested.
bool ORVCategorieDialog(unsigned char* name, Categorie* categorie, bool hasPoste, CPResourceSet* postes, short* posteID,
                        bool hasFamily, CPResourceSet* families, short* familyID, bool showSpecial, short decimals,
                        bool thousands, Point* position)
{
    return gRecordDialogs && name && categorie && posteID && familyID &&
           gRecordDialogs->EditCategorie(name, categorie, hasPoste, postes, posteID, hasFamily, families, familyID,
                                         showSpecial, decimals, thousands, position);
}

// position is not tested, so a null one does not prevent the call; EditAffectation receives it as
// it is.
bool ORVAffectationDialog(unsigned char* name, Affectation* affectation, short decimals, bool thousands,
                          Point* position)
{
    return gRecordDialogs && name && affectation &&
           gRecordDialogs->EditAffectation(name, affectation, decimals, thousands, position);
}

bool ORVUserPosteDialog(unsigned char* name, Poste* poste, Point* position)
{
    return gRecordDialogs && name && poste && gRecordDialogs->EditPoste(name, poste, position);
}

// Works like ORVCompteSelectionDialog but passes a group where that one passes a compte. Neither
// context pointer is tested; only the name and the mask must be present.
bool ORVUserSelectionDialog(ORVUserDocumentInterface* group, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                            bool flag2, bool flag3, bool flag4)
{
    return gRecordDialogs && name && mask &&
           gRecordDialogs->EditUserSelection(group, name, mask, flag1, flag2, flag3, flag4);
}

bool ORVCompteSelectionDialog(ORVCompteInterface* compte, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                              bool flag2, bool flag3, bool flag4)
{
    return gRecordDialogs && name && mask &&
           gRecordDialogs->EditCompteSelection(compte, name, mask, flag1, flag2, flag3, flag4);
}

// Runs the dialog on a temporary record of which only the type is set here. The record goes away
// on return, so whatever the user entered is dropped and the caller learns only the answer.
bool ORVEmpruntPlacementDialog(PlacementEmpruntType kind)
{
    PlacementEmprunt record;
    record.type = kind;
    // Passing an address selects the overload that takes a record, so this is not a recursive
    // call.
    return ORVEmpruntPlacementDialog(&record, false);
}

// hasEmprunt and emprunt must both be given, even when *hasEmprunt is false on entry. sousOps is a
// reference and needs no test.
bool ORVCompteOpAutomatiqueDialog(ORVCompteInterface* compte, unsigned char* name, OperationAuto* operation,
                                  CPArray_T<short>& sousOps, bool* hasEmprunt, PlacementEmprunt* emprunt)
{
    return gRecordDialogs && name && operation && hasEmprunt && emprunt &&
           gRecordDialogs->EditCompteOpAutomatique(compte, name, operation, sousOps, hasEmprunt, emprunt);
}

bool ORVCompteOpPredefinieDialog(ORVCompteInterface* compte, unsigned char* name, OpPredefinie* operation,
                                 CPArray_T<short>& sousOps)
{
    return gRecordDialogs && name && operation &&
           gRecordDialogs->EditCompteOpPredefinie(compte, name, operation, sousOps);
}

bool ORVCompteSousOpPredefinieDialog(ORVCompteInterface* compte, unsigned char* name, SousOpPredefinie* sousOp)
{
    return gRecordDialogs && name && sousOp && gRecordDialogs->EditCompteSousOpPredefinie(compte, name, sousOp);
}

// compte and position may arrive null in EditCompteMode, as they are not tested here.
bool ORVCompteModeDialog(ORVCompteInterface* compte, unsigned char* name, Mode* mode, short decimals, bool thousands,
                         Point* position)
{
    return gRecordDialogs && name && mode &&
           gRecordDialogs->EditCompteMode(compte, name, mode, decimals, thousands, position);
}

bool ORVCompteChequierDialog(unsigned char* name, Chequier* chequier)
{
    return gRecordDialogs && name && chequier && gRecordDialogs->EditCompteChequier(name, chequier);
}

// Only chequierID is required. key, modifiers and position are handed on untested, so a null in
// one of them does not stop the call.
bool ORVCompteChooseChequierDialog(ORVCompteInterface* compte, bool atEntry, short* chequierID, unsigned char* key,
                                   short* modifiers, Point* position)
{
    return gRecordDialogs && chequierID &&
           gRecordDialogs->ChooseCompteChequier(compte, atEntry, chequierID, key, modifiers, position);
}

bool ORVTauxTVADialog(unsigned char* name, TauxTVA* taux, bool flag, short decimals, bool thousands, Point* position)
{
    return gRecordDialogs && name && taux &&
           gRecordDialogs->EditTauxTVA(name, taux, flag, decimals, thousands, position);
}

// Only colorID is required; color, name and position go through as given.
bool ORVChooseColorDialog(short* colorID, RGBColor* color, unsigned char* name, Point* position)
{
    return gRecordDialogs && colorID && gRecordDialogs->ChooseColor(colorID, color, name, position);
}

bool ORVCompteTitreDialog(ORVCompteInterface* compte, unsigned char* name, Titre* titre, bool flag)
{
    return gRecordDialogs && name && titre && gRecordDialogs->EditCompteTitre(compte, name, titre, flag);
}

bool ORVCompteSimulationDialog(ORVCompteInterface* compte, unsigned char* name, Simulation* simulation)
{
    return gRecordDialogs && name && simulation && gRecordDialogs->EditCompteSimulation(compte, name, simulation);
}

bool ORVCompteTelLibelleDialog(ORVCompteInterface* compte, unsigned char* name, LibelleTelematique* libelle)
{
    return gRecordDialogs && name && libelle && gRecordDialogs->EditCompteTelLibelle(compte, name, libelle);
}

// The id, the name and the target are all required, so a caller interested in one of them still
// supplies the other two. compte and position are untested.
bool ORVCompteChooseVirementDialog(ORVCompteInterface* compte, bool flag, short* targetID, unsigned char* name,
                                   CompteTarget* target, Point* position)
{
    return gRecordDialogs && targetID && name && target &&
           gRecordDialogs->ChooseCompteVirement(compte, flag, targetID, name, target, position);
}

// The list is a reference, so the installed object is the only thing to test.
bool ORVCompteEventsDialog(ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events)
{
    return gRecordDialogs && gRecordDialogs->EditCompteEvents(compte, events);
}

// The register's dialogs (each section: its definitions) --------------------

// (settling dialogs)
bool ORVCompteListReglementDialog(ORVCompteInterface* compte, long count, double total,
                                  const CPArray_T<ListDataItem>& lines, ORVRecordDialogs::ReglementChoices* choices)
{
    // choices is the only argument through which an answer can come back; count and total are
    // passed by value and the lines are const.
    return gRecordDialogs && choices && gRecordDialogs->EditCompteReglement(compte, count, total, lines, choices);
}

bool ORVCompteListPointageDialog(ORVCompteInterface* compte, CPDate date, double total, long count, double* amount,
                                 ORVCompteListPrefs* prefs)
{
    // amount and prefs are both required; compte is passed on untested.
    return gRecordDialogs && amount && prefs &&
           gRecordDialogs->EditComptePointage(compte, date, total, count, amount, prefs);
}

bool ORVCompteVirementDialog(bool* sameSign, bool* keepLink)
{
    return gRecordDialogs && sameSign && keepLink && gRecordDialogs->EditCompteVirement(sameSign, keepLink);
}

bool ORVCompteListApplyDialog(ORVCompteInterface* compte, ApplyRecord* record)
{
    return gRecordDialogs && record && gRecordDialogs->EditCompteApplyRecord(compte, record);
}

// (deposit dialogs)
bool ORVCompteListRemiseDialog(ORVCompteInterface* compte, long count, double total, unsigned char* number, bool* group,
                               unsigned char* label, CPDate* date, short* mode, bool* copyNoRemise, bool* copyNoPiece,
                               bool* edit)
{
    // Tested as a block before anything else, because the values are read through these pointers
    // below, ahead of the dialog call.
    if (!gRecordDialogs || !number || !group || !label || !date || !mode || !copyNoRemise || !copyNoPiece || !edit)
        return false;
    // The dialog works on this copy, not on the caller's variables, which makes the change all or
    // nothing.
    ORVRecordDialogs::RemiseChoices choices;
    // The limit is the array's size less one byte; an array of 256 bytes would give 255.
    CPStrCopy(number, choices.number, static_cast<short>(sizeof choices.number - 1));
    CPStrCopy(label, choices.label, static_cast<short>(sizeof choices.label - 1));
    choices.date = *date;
    choices.mode = *mode;
    choices.group = *group;
    choices.copyNoRemise = *copyNoRemise;
    choices.copyNoPiece = *copyNoPiece;
    choices.edit = *edit;
    // Leaves before the copying back, so after a false answer the caller's eight values are as
    // they were.
    if (!gRecordDialogs->EditCompteRemise(compte, count, total, &choices))
        return false;
    // The limit comes from the array in choices, since the size of the caller's buffer is not
    // known here. The caller's number and label buffers must therefore be at least as large as
    // those arrays.
    CPStrCopy(choices.number, number, static_cast<short>(sizeof choices.number - 1));
    CPStrCopy(choices.label, label, static_cast<short>(sizeof choices.label - 1));
    *date = choices.date;
    *mode = choices.mode;
    *group = choices.group;
    *copyNoRemise = choices.copyNoRemise;
    *copyNoPiece = choices.copyNoPiece;
    *edit = choices.edit;
    return true;
}

// (grouping dialogs)
bool ORVCompteListGrouperDialog(ORVCompteInterface* compte, long count, double total, unsigned char* label,
                                CPDate* date, short* mode)
{
    // Unlike the deposit dialog above, no working copy is made: the caller's label, date and mode
    // go straight to the dialog, so this function does not restore them after a false answer.
    return gRecordDialogs && label && date && mode &&
           gRecordDialogs->EditCompteGrouper(compte, count, total, label, date, mode);
}

bool ORVCompteEchelonnementDialog(ORVCompteInterface* compte, CPDate* firstDate, short* step, TimeUnit* unit,
                                  short* count)
{
    // The caller's four variables are passed directly here as well, and a null in any of them
    // gives false.
    return gRecordDialogs && firstDate && step && unit && count &&
           gRecordDialogs->EditCompteEchelonnement(compte, firstDate, step, unit, count);
}

// (display dialogs)

bool ORVCompteOperationDialog::EditOperation(bool isNew, bool duplicate, bool flag, short predefinedOperation,
                                             unsigned int opPosition, Operation* op, bool* again, bool* splitRequest,
                                             short* predefinedList, ORVOperationTicket* ticket, bool* ticketFlag,
                                             CPArray_T<ORVTVAMultipleItem>* vatList, unsigned char* text, short* move)
{
    // The four tested pointers are required. ticket, ticketFlag, vatList, text and move are handed
    // on untested. The compte comes from the dialog object itself, not from the call.
    return gRecordDialogs && op && again && splitRequest && predefinedList &&
           gRecordDialogs->EditCompteOperation(mCompte, isNew, duplicate, flag, predefinedOperation, opPosition, op,
                                               again, splitRequest, predefinedList, ticket, ticketFlag, vatList, text,
                                               move);
}

// Only line can be null and is tested; op is a reference. As above, the compte is the object's
// own.
bool ORVCompteSsOperationDialog::EditSousOperation(bool isNew, bool duplicate, Operation& op, short predefinedSousOp,
                                                   SousOperation* line)
{
    return gRecordDialogs && line &&
           gRecordDialogs->EditCompteSousOperation(mCompte, isNew, duplicate, op, predefinedSousOp, line);
}

bool ORVCompteListPrintDialog(ORVCompteList* list, CPPrintFormat& format)
{
    return gRecordDialogs && list && gRecordDialogs->EditCompteListPrintOptions(list, format);
}

bool ORVDisplaySendMailDialog(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                              const unsigned char* sender, const unsigned char* subject,
                              const CPArray_T<unsigned char[256]>& recipientStrings, Handle message,
                              CPVariablesProvider* variablesProvider,
                              const std::vector<ORVSendMailEnclosure>* enclosures, bool option1, bool option2,
                              bool option3, bool option4, const CPFileSpec* templatesFolder,
                              const unsigned char* server, bool authenticate, const unsigned char* login,
                              const unsigned char* password, int port, void* context, ORVSendMailProc sendCallback,
                              const Point* windowPosition)
{
    // The callback is required up front, so no mail window opens without one. The other pointers
    // are not tested.
    if (!gRecordDialogs || !sendCallback)
        return false;
    // Gathers the long argument list into one object. The form is local and ends with this call,
    // so a window that stays open longer has to copy what it still needs from it.
    ORVSendMailForm form;
    form.supervisor = &supervisor;
    form.title = title;
    form.sender = sender;
    form.subject = subject;
    form.recipientStrings = &recipientStrings;
    form.message = message;
    form.variablesProvider = variablesProvider;
    form.enclosures = enclosures;
    // The parameters count from 1 and the array from 0, so option3 goes to options[2].
    form.options[0] = option1;
    form.options[1] = option2;
    form.options[2] = option3;
    form.options[3] = option4;
    form.templatesFolder = templatesFolder;
    form.server = server;
    form.authenticate = authenticate;
    form.login = login;
    form.password = password;
    form.port = port;
    form.context = context;
    form.sendCallback = sendCallback;
    form.windowPosition = windowPosition;
    return gRecordDialogs->DisplaySendMail(form);
}
