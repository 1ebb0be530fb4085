#pragma once
// The record dialogs this folder builds, as the record-dialog service the
// program installs at start-up: the editors not built here cancel.

#include "app/application/ORVRecordDialogs.h"

class ORVEditorDialogs : public ORVRecordDialogs {
public:
    // The loan calculator, amounts as the current group writes them.
    bool EditEmpruntPlacement(PlacementEmprunt* record, bool showCancel) override;

    // The editors of the group's reference records and of an account's
    // cheque books, securities and payment modes, over the current group
    // (ORVEditorReferenceEntries.cpp); without an open group they cancel.
    bool EditDevise(unsigned char* name, Devise* devise, bool thousands) override;
    bool EditUserCompte(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                        UserCompte* compte) override;
    bool EditCategorie(unsigned char* name, Categorie* categorie, bool hasPoste, CPResourceSet* postes, short* posteID,
                       bool hasFamily, CPResourceSet* families, short* familyID, bool showSpecial, short decimals,
                       bool thousands, Point* position) override;
    bool EditAffectation(unsigned char* name, Affectation* affectation, short decimals, bool thousands,
                         Point* position) override;
    bool EditPoste(unsigned char* name, Poste* poste, Point* position) override;
    bool EditBudgetFormula(unsigned char* formula) override;
    bool EditCompteMode(ORVCompteInterface* compte, unsigned char* name, Mode* mode, short decimals, bool thousands,
                        Point* position) override;
    bool EditCompteChequier(unsigned char* name, Chequier* chequier) override;
    bool ChooseCompteChequier(ORVCompteInterface* compte, bool atEntry, short* chequierID, unsigned char* key,
                              short* modifiers, Point* position) override;
    bool EditCompteTitre(ORVCompteInterface* compte, unsigned char* name, Titre* titre, bool quoteUpdate) override;
    // The VAT rate editor (ORVRunTauxTVADialog, app/business/records).
    bool EditTauxTVA(unsigned char* name, TauxTVA* taux, bool selectNoCompte, short decimals, bool thousands,
                     Point* position) override;
    // The chooser of the current group's colours (ORVUserChooseColorDialog).
    bool ChooseColor(short* colorID, RGBColor* color, unsigned char* name, Point* position) override;
    // (end of reference-record editors)

    // The operation editor over the current group, at the group's saved
    // operation-dialog position. False for an account that is not an
    // account document or without an open group.
    bool EditCompteOperation(ORVCompteInterface* compte, bool isNew, bool duplicate, bool statementMode,
                             short predefined, unsigned int index, Operation* op, bool* again, bool* splitRequest,
                             short* predefinedList, ORVOperationTicket* ticket, bool* ticketFlag,
                             CPArray_T<ORVTVAMultipleItem>* vatList, unsigned char* amountText, short* step) override;
    // The split-line editor, under the same conditions, at the group's
    // saved split-line dialog position.
    bool EditCompteSousOperation(ORVCompteInterface* compte, bool isNew, bool duplicate, Operation& op,
                                 short predefined, SousOperation* line) override;

    // The register's dialogs, under the same conditions.
    bool EditComptePointage(ORVCompteInterface* compte, CPDate date, double total, long count, double* amount,
                            ORVCompteListPrefs* prefs) override;
    bool EditCompteRemise(ORVCompteInterface* compte, long count, double total, RemiseChoices* choices) override;
    bool EditCompteGrouper(ORVCompteInterface* compte, long count, double total, unsigned char* label, CPDate* date,
                           short* mode) override;
    bool EditCompteApplyRecord(ORVCompteInterface* compte, ApplyRecord* record) override;
    bool EditCompteReglement(ORVCompteInterface* compte, long count, double total, const CPArray_T<ListDataItem>& lines,
                             ReglementChoices* choices) override;

    // The events found at an account's opening, the account choosers, the
    // transfer dialogs and the selection editors (ORVEditorCompteEntries.cpp).
    bool EditCompteEvents(ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events) override;
    bool ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                      bool exclude) override;
    bool ChooseComptes(const CPFileSpecArray& all, CPFileSpecArray& chosen) override;
    bool EditCompteVirement(bool* sameSign, bool* keepLink) override;
    bool ChooseCompteVirement(ORVCompteInterface* compte, bool atEntry, short* targetID, unsigned char* name,
                              CompteTarget* target, Point* position) override;
    bool EditUserSelection(ORVUserDocumentInterface* group, unsigned char* name, ORVSelectionMask* mask, bool named,
                           bool listModes, bool splitLines, bool forceSplitLines) override;
    bool EditCompteSelection(ORVCompteInterface* compte, unsigned char* name, ORVSelectionMask* mask, bool named,
                             bool listModes, bool splitLines, bool forceSplitLines) override;
    // The editors of an account's schedules, templates, bank-label rules
    // and simulation lines, and the instalment plan, under the same
    // conditions.
    bool EditCompteOpAutomatique(ORVCompteInterface* compte, unsigned char* name, OperationAuto* record,
                                 CPArray_T<short>& sousOps, bool* hasEmprunt, PlacementEmprunt* emprunt) override;
    bool EditCompteOpPredefinie(ORVCompteInterface* compte, unsigned char* name, OpPredefinie* record,
                                CPArray_T<short>& sousOps) override;
    bool EditCompteSousOpPredefinie(ORVCompteInterface* compte, unsigned char* name, SousOpPredefinie* record) override;
    bool EditCompteTelLibelle(ORVCompteInterface* compte, unsigned char* name, LibelleTelematique* record) override;
    bool EditCompteSimulation(ORVCompteInterface* compte, unsigned char* name, Simulation* record) override;
    bool EditCompteEchelonnement(ORVCompteInterface* compte, CPDate* firstDate, short* step, TimeUnit* unit,
                                 short* count) override;

    // The mail form and the register's print options
    // (ORVSendMailDialog.cpp, ORVCompteListPrintDialog.cpp).
    bool DisplaySendMail(const ORVSendMailForm& form) override;
    bool EditCompteListPrintOptions(ORVCompteList* list, CPPrintFormat& format) override;
};

// The service the program installs (one for the process).
ORVEditorDialogs& ORVGetEditorDialogs();
