#pragma once
// The modal editor of one business document of the group (a quote, a
// delivery note or an invoice; an invoice whose total including tax is
// negative is a credit note), on dialog 1504 and its four tabs. It edits a
// working copy of the document: the document-state pop-up swaps the date,
// number and address the items show, a number is only proposed while the
// document is edited and reserved when it is read back, the label follows
// the kind and the customer until the user types one, and the payment terms
// give the due date.
//
// On the "Articles" tab an edit row above the lines list writes every
// change at once into the selected line of the working document; a line is
// an article line or a special one (a comment, the start of a subtotal, a
// subtotal, a total). ORVFactureDialog runs the dialog modally.

#include <memory>

#include "app/business/invoicing/ORVFactureDialogItems.h"
#include "app/group/business/ORVBusinessSubResourceSets.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/drawing/CPPrint.h"

class ORVUserPreferences;
struct ORVFactureDialogAction;

// The items of description 1504 the dialog handles.
enum ORVFactureDialogItem : short {
    kORVFactureOK = 1,
    kORVFactureCancel = 2,
    kORVFactureEtat = 3,
    kORVFactureDate = 5,
    kORVFactureNumero = 7,
    kORVFactureClient = 9,
    kORVFactureLibelle = 12,
    kORVFactureReference = 14,
    kORVFactureTabs = 15,
    kORVFactureAddressTitle = 16,
    kORVFactureSociete = 18,  // the shown address, 18 to 32 two apart
    kORVFacturePrenom = 20,
    kORVFactureNom = 22,
    kORVFactureAdresse1 = 24,
    kORVFactureAdresse2 = 26,
    kORVFactureCP = 28,
    kORVFactureVille = 30,
    kORVFacturePays = 32,
    kORVFactureHasLivraison = 33,
    kORVFactureClientTabEnd = 34,
    kORVFactureLigneReference = 35,
    kORVFactureLigneDesignation = 36,
    kORVFactureLigneArticle = 37,
    kORVFactureLigneQuantite = 38,
    kORVFactureLignePU = 39,
    kORVFactureLigneTVA = 40,
    kORVFactureLigneRemise = 41,
    kORVFactureLigneMontant = 42,
    kORVFactureLignesHeader = 43,
    kORVFactureLignes = 44,
    kORVFactureTotaux = 45,
    kORVFactureArticlesTabEnd = 46,
    kORVFactureDevisFile = 47,
    kORVFactureBLFile = 48,
    kORVFactureFactureFile = 49,
    kORVFactureLibelle1 = 50,  // caption and comment, 50 to 57 in pairs
    kORVFactureCommentaire1 = 51,
    kORVFactureNII = 59,
    kORVFactureExtrasTabEnd = 60,
    kORVFactureModalite = 61,
    kORVFactureEcheance = 63,
    kORVFactureSolde = 65,
    kORVFactureRelances = 67,
    kORVFactureDatesRelances = 69,
    kORVFactureCreateOp = 70,
    kORVFactureCompte = 71,
    kORVFactureMois = 73,
    kORVFactureAddReglement = 81,
    kORVFactureMode = 83,
    kORVFactureReglementSolde = 85,
    kORVFactureReglementMontant = 86,
    kORVFactureMontant = 87,
    kORVFactureReglementTabEnd = 88,
};

// The document-state pop-up's entries: three quote states, the delivery
// note and the invoice (4 and 6 are separators).
enum : short {
    kORVFactureEntryDevisEnCours = 1,
    kORVFactureEntryDevisAccepte = 2,
    kORVFactureEntryDevisRefuse = 3,
    kORVFactureEntryBL = 5,
    kORVFactureEntryFacture = 7,
};

class ORVFactureDialogClass : public CPDialog {
public:
    // Builds the dialog and every wrapper, not shown yet; `point` (not
    // owned) is where record dialogs opened from the customer combo appear.
    ORVFactureDialogClass(ORVUserPreferences& prefs, Point* point);
    ~ORVFactureDialogClass() override;

    // Fills the items from a record; `isNew` for a document never stored.
    void SetFacture(Facture& facture, bool isNew);
    // Reads the items into the working record, reserving the proposed
    // number of the kind chosen, and copies it into `out` when given;
    // `keepEditing` when the dialog goes on. A failed reservation throws
    // and leaves the items as they were, nothing reserved.
    void GetFacture(Facture* out, bool isNew, bool keepEditing);
    // The booking and the payment asked for.
    void GetAction(ORVFactureDialogAction* action);

    // Item 3 to and from a (kind, quote state) pair.
    void SetEtatAndAvancement(EtatFacture etat, EtatDevis devis);
    void GetEtatAndAvancement(EtatFacture* etat, EtatDevis* devis);
    // Makes the items show the document of another kind or another
    // delivery-address flag; kind 0 flushes the items into the working
    // record and shows nothing.
    void StateAndLivraisonChanged(EtatFacture etat, EtatDevis devis, bool livraison);

    // The automatic label of the kind and the customer, into `out` (256
    // bytes), which is answered.
    unsigned char* GetLibelleAuto(unsigned char* out);
    // Replaces item 12 by a new automatic label unless the user typed one.
    bool UpdateLibelle();

    void SetModaliteReglement(ModaliteReglement modalite);
    ModaliteReglement GetModaliteReglement();
    // Item 63 from the terms and the document's base date.
    void UpdateEcheance();

    // Makes the chosen customer current; `justCreated` when the group's
    // third parties have just grown (a customer made from the combo).
    void ClientChanged(short clientID, bool justCreated);
    // On confirmation, offers to carry the document's changes back into the
    // customer record.
    void UpdateClient();
    // The billing address the current customer's card gives a document.
    FactureAddress ClientBilling();

    bool HasTVA() const;

    // Lines ------------------------------------------------------------------
    // The edit row from an article proposed by completion (the reference
    // text is the completion's) or chosen in item 37 (reference included).
    void SetReference(short article);
    void SetDesignation(short article, bool);
    void ClearEdit();
    // The edit row for a special line of `kind` (1 comment to 4 total);
    // `setLabel` presets the kind's label.
    void SetSpecialItem(short kind, bool setLabel);
    // The edit row into the selected line (a line appended when none is
    // selected; the line deleted when reference and designation are both
    // empty), then the totals.
    void EditToLigneFacture();
    // The selected line into the edit row (emptied without a selection).
    void LigneFactureToEdit();
    static bool IsSpecialItem(const unsigned char* reference);
    static short GetSpecialItem(const unsigned char* reference);
    // The reference code of kinds 1 to 4 into `out`; false for any other.
    static bool GetSpecialItemRef(short kind, unsigned char* out);
    // The amount shown by subtotal or total line `index` (1-based).
    double CalculateSpecialItemTotal(const CPArray_T<LigneFacture>& lines, unsigned int index) const;
    // The document's totals again, the balance moved by the change of the
    // total including tax, list and panel redrawn.
    void UpdateTotal();
    void AddLine();
    void InsertLine();
    void RemoveLine();

    // The modal run; see ORVFactureDialog.
    bool Run(Facture* record, bool isNew, CPPrintFormat* format, ORVFactureDialogAction* action, bool dividing,
             double unpaid);

    // What the drawn items and the running loop read.
    ORVUserPreferences& GetPrefs() const { return prefs; }
    const Facture& GetWorkingFacture() const { return facture; }
    const short* GetColumns() const { return columns; }
    bool IsAutoNumero() const { return autoNumero; }
    long GetReservedNo() const { return reservedNo; }
    short GetClientID() const { return clientID; }
    void SetLastLibelleAuto(const unsigned char* text);
    CPArray_T<LigneFacture>& GetLignes() { return facture.lignes; }
    ORVArticlesSubResourceSet& GetArticlesSet() { return articlesSet; }
    short GetEditArticle() const { return editArticle; }
    short GetSelectedLine() const { return selectedLine; }

private:
    void FillFromArticle(short article, bool withReference);
    Article ReadArticle(short article);
    // One pass's refresh of the items and the reactions to a hit.
    void RefreshPass(bool isNew, EtatFacture givenEtat);
    void DateLeft();
    void MoveEditToNextLine();
    void LinePopUpChanged(short before);
    bool Validate(bool isNew, bool dividing, double unpaid);
    void ShowAddress(const FactureAddress& address);
    void ReadAddress(FactureAddress* address);
    // The number of kind `etat` for `date`, reserved or only proposed, into
    // `number` (13 bytes); the counter used goes to `counter`.
    void NextNumber(EtatFacture etat, CPDate date, bool take, long* counter, unsigned char* number);
    void ShowKind(EtatFacture etat);
    void StoreKind(EtatFacture etat);
    void ReserveNumber(EtatFacture etat);
    void ComputeTotals();
    bool ReadClient(short id, UserTiers* tiers);

    ORVUserPreferences& prefs;
    ORVUserFacturesPrefs facturesPrefs;
    Facture facture;
    CPResourceSet_T<UserTiers>* tiersSet;  // the group's, not owned
    short clientID = 0;
    UserTiers client;
    ORVVenteTauxTVASubResourceSet tvaSet;
    ORVUserClientsSet clientsSet;
    ORVArticlesSubResourceSet articlesSet;
    bool autoNumero = false;
    long reservedNo = 0;
    NumeroFacture autoNumeroText = {};
    FactureAddress initFacturation;
    bool initHasLivraison = false;
    FactureAddress initLivraison;
    EtatFacture curEtat = 0;
    EtatDevis curEtatDevis = 0;
    bool curHasLivraison = false;
    double lastTotalTTC = 0;
    short selectedLine = -1;
    short editArticle = 0;
    Libelle lastLibelleAuto = {};
    // Of the running loop: the customer shown at the last pass, the number
    // of third parties then, and the hit before the current one.
    short previousClient = 0;
    short tiersCount = 0;
    short previousHit = -1;
    // "Créer l'opération" ticked once for a document turned into a
    // delivery note.
    bool mTickedForBL = false;
    // Where the month and payment-mode choosers open.
    Point enumerationPos;

    // Wrappers, in item order; they end in the reverse order.
    CPDialogPopUpItem etatItem;
    CPDialogDateTextItem dateItem;
    CPDialogTextItem numeroItem;
    CPResourceSetComboItem clientItem;
    CPDialogTextItem libelleItem;
    CPDialogTextItem referenceItem;
    CPDialogTabItem tabItem;
    CPDialogStaticTextItem addressTitleItem;
    std::unique_ptr<CPDialogTextItem> addressItems[8];
    CPDialogCheckBox livraisonItem;
    CPDialogInvisibleItem clientTabEnd;
    ORVFactureReferenceItem ligneReferenceItem;
    CPDialogTextItem designationItem;
    ORVFactureDesignationPopUpItem articleItem;
    CPDialogNumTextItem quantiteItem;
    CPDialogNumTextItem puItem;
    ORVFactureTauxTVAPopUpItem tvaItem;
    CPDialogLongTextItem remiseItem;
    ORVFactureMontantTextItem ligneMontantItem;
    ORVFactureHeaderItem headerItem;
    ORVFactureLignesListItem lignesItem;
    ORVFactureTotauxItem totauxItem;
    CPDialogInvisibleItem articlesTabEnd;
    std::unique_ptr<CPDialogStaticTextItem> commentLabels[4];
    std::unique_ptr<CPDialogTextItem> commentItems[4];
    CPDialogTextItem niiItem;
    CPDialogInvisibleItem extrasTabEnd;
    CPDialogPopUpItem modaliteItem;
    CPDialogDateTextItem echeanceItem;
    CPDialogNumTextItem soldeItem;
    CPDialogMinMaxLongTextItem relancesItem;
    CPDialogStaticTextItem datesRelancesItem;
    CPDialogCheckBox createOpItem;
    CPResourceSetPopUpItem compteItem;
    CPMonthsComboItem moisItem;
    CPDialogCheckBox addReglementItem;
    CPResourceSetComboItem modeItem;
    CPDialogRadioButton reglementSoldeItem;
    CPDialogRadioButton reglementMontantItem;
    CPDialogNumTextItem montantItem;
    CPDialogInvisibleItem reglementTabEnd;

    // Left edges of the lines' columns: reference, designation, quantity,
    // unit price, discount, amount, VAT rate (0 without VAT).
    short columns[7] = {};
};

// Runs the dialog on `facture` (written back, with `action`, on OK only):
// `isNew` for a document never stored, `format` for the document files that
// buttons 47 to 49 make, `dividing` with the `unpaid` balance of the invoice
// being divided that the part may not exceed. True when confirmed.
bool ORVFactureDialog(ORVUserPreferences& prefs, Facture* facture, bool isNew, CPPrintFormat format,
                      ORVFactureDialogAction* action, bool dividing, double unpaid);
