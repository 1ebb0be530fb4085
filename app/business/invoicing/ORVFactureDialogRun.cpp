// The modal run of the invoice dialog: every pass refreshes what the items
// allow and show, then reacts to the item hit; OK validates.

#include <cstring>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

// The list of texts that holds both the window titles and the refusal messages; the constants up
// to kRefusedCancel are positions in it.
constexpr short kRunTexts = 616;
constexpr short kTitleDevis = 1;
constexpr short kTitleBL = 2;
constexpr short kTitleFacture = 3;
constexpr short kTitleAvoir = 4;
constexpr short kRefusedPayment = 31;
constexpr short kRefusedDivision = 32;
constexpr short kRefusedCancel = 33;
// Unlike the constants above, these two are item numbers of the dialog: the range RefreshPass
// hides.
constexpr short kAssignmentFirst = 75;
constexpr short kDealLast = 80;

// The cast is not checked: the number must be that of an existing text item.
CPDialogTextItem& TextItem(CPDialog& dialog, short item)
{
    return *static_cast<CPDialogTextItem*>(dialog.GetDialogItem(item));
}

// The text fields of the edit row, where Return ends the line.
bool IsEditRowField(int item)
{
    // The article and VAT pop-ups are not listed, so OK arriving while one of them is active is
    // treated as a real confirmation.
    switch (item) {
        case kORVFactureLigneReference:
        case kORVFactureLigneDesignation:
        case kORVFactureLigneQuantite:
        case kORVFactureLignePU:
        case kORVFactureLigneRemise:
        case kORVFactureLigneMontant: return true;
        default: return false;
    }
}

}  // namespace

// Runs before each wait and derives titles, visibility and enabling from the present contents of
// the fields. Handlers in Run therefore only change values. The order matters: a change of
// customer is handled before the state is read again for the payment rules.
void ORVFactureDialogClass::RefreshPass(bool isNew, EtatFacture givenEtat)
{
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    GetEtatAndAvancement(&etat, &devis);
    const short tab = tabItem.GetValue();
    const double balance = soldeItem.GetNum();
    const bool balanceZero = ORVFactureNearZero(balance);
    const bool negative = facture.header.total_ttc < 0;

    UpdateLibelle();
    ShowHideItem(kORVFactureHasLivraison, tab == 1 && etat == kEtatBonLivraison);

    unsigned char text[256];
    const bool numbered = numeroItem.GetText(text)[0] != 0;
    // The number of the document's own state is in the number field, the others in the header. For
    // an invoice, the quote button follows no_devis and the invoice button follows the field.
    SetItemEnable(kORVFactureDevisFile,
                  etat == kEtatDevis ? numbered : facture.header.no_devis[0] != 0);
    SetItemEnable(kORVFactureBLFile, etat == kEtatBonLivraison ? numbered : facture.header.no_bl[0] != 0);
    SetItemEnable(kORVFactureFactureFile, etat == kEtatFacture ? numbered : facture.header.numero[0] != 0);

    if (!ligneReferenceItem.GetModeAuto() || ligneReferenceItem.GetText(text)[0] == 0)
        ligneReferenceItem.SetModeAuto(true, false);

    // Previews the amount on a temporary line with the GetTotalHT that the subtotals use, so both
    // round alike. The document's line is not touched.
    if (editArticle != 0) {
        LigneFacture line;
        line.article = editArticle;
        line.quantity = quantiteItem.GetNum();
        line.pu = puItem.GetNum();
        line.remise = static_cast<double>(remiseItem.GetLong());
        line.ecoParticipation = ReadArticle(editArticle).ecoParticipation;
        ligneMontantItem.SetNum(line.GetTotalHT(ORVUserDocumentOf(prefs).GetDecimals()));
    }

    // The customer is compared with the one of the last pass rather than deduced from the item
    // hit, so a change made in any other way is noticed too.
    const short customer = clientItem.GetValue();
    if (customer != previousClient) {
        unsigned char nii[256];
        niiItem.GetText(nii);
        unsigned char old[256];
        CPStrCopy(client.nii, old, short(sizeof client.nii - 1));
        // Compared before ClientChanged runs, because client.nii is read again for the new
        // customer afterwards. Only a field still showing the old customer's value follows the
        // change; one typed by hand stays.
        const bool niiWasTheCustomers = CPStrEqual(nii, old, true, true);
        const short count = tiersSet->GetResourcesCount();
        // The second argument is true when the set has grown since tiersCount was last taken, at
        // the start of the run or at the previous change of customer.
        ClientChanged(customer, count > tiersCount);
        UpdateLibelle();
        previousClient = customer;
        tiersCount = count;
        if (niiWasTheCustomers) {
            CPStrCopy(client.nii, old, short(sizeof client.nii - 1));
            niiItem.SetText(clientID != 0 ? old : reinterpret_cast<const unsigned char*>(""));
        }
    }

    // Special lines and an empty edit row have editArticle at 0, so these fields show only for an
    // article on tab 2. The VAT pop-up also needs a document with VAT.
    const bool lineEdit = tab == 2 && editArticle != 0;
    ShowHideItem(kORVFactureLigneQuantite, lineEdit);
    ShowHideItem(kORVFactureLignePU, lineEdit);
    ShowHideItem(kORVFactureLigneTVA, lineEdit && HasTVA());
    ShowHideItem(kORVFactureLigneRemise, lineEdit);
    ShowHideItem(kORVFactureLigneMontant, lineEdit);

    // Hides the range only when the dialog has that many items, so that no missing item is
    // addressed.
    if (GetNbOfItems() >= kDealLast)
        ShowHideItems(kAssignmentFirst, kDealLast, false);

    // Read again because the change of customer above may have come in between; the rules below
    // need the state as it stands now.
    GetEtatAndAvancement(&etat, &devis);
    const bool q = etat == kEtatBonLivraison || (etat == kEtatDevis && devis == 2);
    const bool planned = facturesPrefs.createOpPrevuSiBL != 0;
    // An invoice may always be booked. With createOpPrevuSiBL set, so may a delivery note, and a
    // quote whose devis value is 2.
    const bool mayBook = etat == kEtatFacture || (planned && q);
    // A settled document has nothing left to book unless its total is negative. With a total of
    // -50 and a balance of 0 the operation can be created, but payEnabled below stays false.
    const bool createEnabled = mayBook && (!balanceZero || negative);
    createOpItem.Enable(createEnabled);
    const bool payEnabled = mayBook && !balanceZero && createOpItem.GetValue();
    addReglementItem.Enable(payEnabled);
    // Ticks the box for the user when the document becomes a delivery note during this run.
    // mTickedForBL limits this to once, so unticking it afterwards is respected on later passes.
    if (planned && givenEtat != kEtatBonLivraison && etat == kEtatBonLivraison && createEnabled &&
        !createOpItem.GetValue() && !mTickedForBL) {
        createOpItem.SetValue(true);
        mTickedForBL = true;
    }
    // Must come before radios is worked out: a payment cannot stay ticked without its operation,
    // and the two choices below are then disabled in the same pass.
    if (!createOpItem.GetValue())
        addReglementItem.SetValue(false);
    const bool radios = payEnabled && addReglementItem.GetValue();
    reglementSoldeItem.Enable(radios);
    reglementMontantItem.Enable(radios);

    // The label is required: OK stays disabled while it is empty.
    SetItemEnable(kORVFactureOK, libelleItem.GetText(text)[0] != 0);
    // A new document whose number is no longer automatic cannot be cancelled; Run refuses it as
    // well.
    SetItemEnable(kORVFactureCancel, !isNew || autoNumero);

    // Only a document that is neither quote nor delivery note can take the credit note title: an
    // invoice of -50 does, a quote of -50 keeps its own.
    short title = kTitleFacture;
    if (etat == kEtatDevis)
        title = kTitleDevis;
    else if (etat == kEtatBonLivraison)
        title = kTitleBL;
    else if (negative)
        title = kTitleAvoir;
    unsigned char number[256];
    unsigned char date[256];
    CPStrGet(kRunTexts, title, text);
    // Variable 1 of the title is the number and variable 2 the date, both taken from the fields,
    // so the title follows what is typed.
    CPStrInsertVar(text, 1, numeroItem.GetText(number));
    CPStrInsertVar(text, 2, CPDateToStr(dateItem.GetDate(false), date));
    SetTitle(text);
}

// Call it after EditToLigneFacture, since loading the next line overwrites the edit row. With
// three lines, row 1 moves to row 2, and row 2 moves to the empty edit row. Without a selection
// only the reference text is selected.
void ORVFactureDialogClass::MoveEditToNextLine()
{
    ligneReferenceItem.SelectAllText();
    if (selectedLine < 0)
        return;
    lignesItem.ClearSelection();
    const short last = static_cast<short>(facture.lignes.GetNumItems() - 1);
    if (selectedLine < last) {
        ++selectedLine;
        lignesItem.SelectOneRow(selectedLine);
    } else {
        // Past the last line the edit row is empty: what is typed next
        // makes a new line.
        selectedLine = -1;
    }
    LigneFactureToEdit();
}

// Takes the pop-up's position from before the action and does nothing if it is unchanged. The
// qualified GetValue gives the position of the entry, whereas articleItem.GetValue() further down
// gives the article.
void ORVFactureDialogClass::LinePopUpChanged(short before)
{
    const short after = articleItem.CPDialogPopUpItem::GetValue();
    if (after == before || after <= 0)
        return;
    if (articleItem.IsLineManipulationItem()) {
        switch (articleItem.GetLineManipulationItem()) {
            case 1: AddLine(); break;
            case 2: InsertLine(); break;
            case 3: RemoveLine(); break;
            default: break;
        }
        // Loads the line the command left selected, or an empty row after a removal. This also
        // sets the pop-up again, so it does not stay on the command.
        LigneFactureToEdit();
        return;
    }
    if (articleItem.IsSpecialItem()) {
        unsigned char text[256];
        // The preset label is used only when no designation has been typed. The edit row is stored
        // at once, then the label is selected so that typing replaces it.
        SetSpecialItem(articleItem.GetSpecialItem(), designationItem.GetText(text)[0] == 0);
        EditToLigneFacture();
        designationItem.SelectAllText();
        return;
    }
    SetDesignation(articleItem.GetValue(), true);
    EditToLigneFacture();
}

// Decides whether OK may end the dialog; false keeps it open. The null record means the caller's
// document is not written yet: Run does that once every check has passed. The checks on the total
// read facture.header, so GetFacture comes first.
bool ORVFactureDialogClass::Validate(bool isNew, bool dividing, double unpaid)
{
    try {
        GetFacture(nullptr, isNew, true);
    } catch (...) {
        // No number could be reserved: nothing was taken, the dialog stays.
        CPBeep();
        return false;
    }
    // When an invoice is divided, the new part may not exceed what is unpaid: with 100 unpaid, a
    // total of 120 is refused. The tolerance lets rounding differences through.
    if (dividing && facture.header.etat == kEtatFacture && facture.header.total_ttc > unpaid + kFactureAmountTolerance) {
        CPAlertDialog(kRunTexts, kRefusedDivision);
        return false;
    }
    if (addReglementItem.GetValue()) {
        const double balance = soldeItem.GetNum();
        const double amount = montantItem.GetNum();
        // The payment may not go beyond the balance, on either side of zero. For a balance of 100,
        // 120 is refused; for -50, -60 is refused and -40 passes. After a refusal the field
        // proposes the balance.
        if ((balance >= 0 && amount > balance + kFactureAmountTolerance) || (balance < 0 && amount < balance - kFactureAmountTolerance)) {
            CPAlertDialog(kRunTexts, kRefusedPayment);
            montantItem.SetNum(balance);
            montantItem.SelectAllText();
            return false;
        }
    }
    return true;
}

// Loops until OK is validated, which returns true, or until the dialog is cancelled or ended,
// which returns false. The record and the action are filled only on the true path; the work until
// then is done on the dialog's own document.
bool ORVFactureDialogClass::Run(Facture* record, bool isNew, CPPrintFormat* format, ORVFactureDialogAction* action,
                                bool dividing, double unpaid)
{
    // No item has been hit yet, so the checks for leaving the date fields cannot fire on the first
    // action.
    previousHit = -1;
    tiersCount = tiersSet->GetResourcesCount();
    mTickedForBL = false;
    // Kept because the state can change during the run; RefreshPass needs the one the document
    // came with.
    const EtatFacture givenEtat = record->header.etat;
    SetFacture(*record, isNew);
    unsigned char text[256];
    GetLibelleAuto(text);
    // Shortens the text by lowering its length byte: 120 characters become the first 99.
    if (text[0] > 99)
        text[0] = 99;
    SetLastLibelleAuto(text);
    // Only a new document without a label receives the automatic one and opens on the first tab;
    // the others open on their lines.
    if (isNew && record->header.libelle[0] == 0) {
        libelleItem.SetText(lastLibelleAuto);
        tabItem.SetValue(1);
    } else {
        tabItem.SetValue(2);
    }
    Show();
    // Read after SetFacture has filled the fields, so the first pass does not take the document's
    // own customer for a change.
    previousClient = clientItem.GetValue();

    for (;;) {
        RefreshPass(isNew, givenEtat);
        // Kept from before the wait, so that the number's handler can tell a real edit from a mere
        // visit to the field.
        unsigned char numberAtStart[256];
        numeroItem.GetText(numberAtStart);
        const short hit = WaitForAction();
        CPDialogHost* host = GetCocoaDialogController();
        if (hit == -1)
            continue;
        // The date is processed when another item is hit, not while it is still being typed. The
        // due date below works the same way.
        if (previousHit == kORVFactureDate && hit != kORVFactureDate)
            DateLeft();
        if (previousHit == kORVFactureEcheance && hit != kORVFactureEcheance)
            SetModaliteReglement(1);
        previousHit = hit;

        // Return or Enter in a field of the edit row ends the line and moves
        // the edit to the next one: the document is confirmed by OK alone,
        // never by a key meant for its line. The line is written first: an
        // article the field completed was shown without a change of the
        // user's, which alone writes it. A click on OK takes the focus from
        // the field first, so OK with the field still active is the key.
        if (hit == kORVFactureOK && host != nullptr && host->ActiveControl() != nullptr &&
            IsEditRowField(host->ActiveControl()->Index())) {
            EditToLigneFacture();
            MoveEditToNextLine();
            continue;
        }

        switch (hit) {
            case kORVFactureOK:
                // Validate runs only if the default action accepts OK. A break here leaves the
                // switch alone, and the loop goes on with another pass.
                if (!HandleDefaultAction(hit) || !Validate(isNew, dividing, unpaid))
                    break;
                // Now the caller's record is filled, before the customer and the action that go
                // with it.
                GetFacture(record, isNew, false);
                UpdateClient();
                GetAction(action);
                return true;
            case kORVFactureCancel:
                // A run the program ended under the dialog ends it whatever
                // the numbering: every later pass would end the same way.
                if (isNew && !autoNumero && !PassAborted()) {
                    CPAlertDialog(kRunTexts, kRefusedCancel);
                    break;
                }
                if (HandleDefaultAction(hit))
                    return false;
                break;
            case kORVFactureEtat: {
                HandleDefaultAction(hit);
                EtatFacture etat = 0;
                EtatDevis devis = 0;
                GetEtatAndAvancement(&etat, &devis);
                StateAndLivraisonChanged(etat, devis, livraisonItem.GetValue());
                UpdateEcheance();
                break;
            }
            case kORVFactureNumero: {
                HandleDefaultAction(hit);
                unsigned char now[256];
                // This can only turn automatic numbering off: once another number has been typed,
                // typing the old one back does not restore it.
                autoNumero = autoNumero && CPStrEqual(numeroItem.GetText(now), numberAtStart, true, true);
                break;
            }
            case kORVFactureTabs: {
                HandleDefaultAction(hit);
                // The text field to select on each tab, in tab order: tab 2 goes to the line's
                // reference. The range test keeps the index within the table.
                const short firsts[4] = {kORVFactureSociete, kORVFactureLigneReference, kORVFactureCommentaire1,
                                         kORVFactureEcheance};
                const short tab = tabItem.GetValue();
                if (tab >= 1 && tab <= 4)
                    TextItem(*this, firsts[tab - 1]).SelectAllText();
                break;
            }
            case kORVFactureHasLivraison: {
                HandleDefaultAction(hit);
                EtatFacture etat = 0;
                EtatDevis devis = 0;
                GetEtatAndAvancement(&etat, &devis);
                StateAndLivraisonChanged(etat, devis, livraisonItem.GetValue());
                break;
            }
            case kORVFactureLigneReference:
            case kORVFactureLigneDesignation:
            case kORVFactureLigneQuantite:
            case kORVFactureLignePU:
            case kORVFactureLigneTVA:
            case kORVFactureLigneRemise:
            case kORVFactureLigneMontant:
                // Each change in the edit row goes straight into the document, so there is no
                // separate step to apply it and the totals follow at once.
                HandleDefaultAction(hit);
                EditToLigneFacture();
                break;
            case kORVFactureLigneArticle: {
                // Must be read before the default action, which may move the pop-up to the new
                // choice.
                const short before = articleItem.CPDialogPopUpItem::GetValue();
                HandleDefaultAction(hit);
                LinePopUpChanged(before);
                break;
            }
            case kORVFactureLignes: {
                HandleDefaultAction(hit);
                std::int64_t row = -1;
                // Losing the selection empties the edit row, so the next input starts a new line.
                // A click on the row already being edited does not reload it.
                if (!lignesItem.GetFirstSelectedRow(&row)) {
                    ClearEdit();
                    selectedLine = -1;
                } else if (row != selectedLine) {
                    selectedLine = static_cast<short>(row);
                    LigneFactureToEdit();
                }
                break;
            }
            case kORVFactureDevisFile:
            case kORVFactureBLFile:
            case kORVFactureFactureFile:
                try {
                    // Brings the working document up to date before it is opened, since the
                    // numbers and the contents passed below are taken from it.
                    GetFacture(nullptr, isNew, true);
                    ORVUserDocuments documents(prefs);
                    FactureHeader& header = facture.header;
                    bool opened = false;
                    if (hit == kORVFactureDevisFile)
                        opened = documents.OpenDevis(header.no_devis, false, true, format, &facture);
                    else if (hit == kORVFactureBLFile)
                        opened = documents.OpenBonDeLivraison(header.no_bl, false, true, format, &facture);
                    else
                        opened = documents.OpenFacture(header.numero, false, true, format, &facture);
                    // The user hears why no document came (a cancelled
                    // choice says nothing); the dialog goes on either way.
                    if (!opened && !documents.GetFailure().empty()) {
                        unsigned char text[256];
                        CPAlertDialog(CPUtf8ToPString(documents.GetFailure(), text));
                    }
                } catch (...) {
                    // The document file is the user's to retry; the dialog
                    // stays as it was once the reason is told.
                    CPReportCurrentException();
                }
                break;
            case kORVFactureModalite:
                HandleDefaultAction(hit);
                UpdateEcheance();
                break;
            case kORVFactureCreateOp:
                HandleDefaultAction(hit);
                // Ticking the box proposes the month of the document's date; without a date the
                // month is left alone.
                if (createOpItem.GetValue() && dateItem.GetDate(false) != 0)
                    moisItem.SetValue(static_cast<short>(CPGetMonth(dateItem.GetDate(false))));
                break;
            case kORVFactureAddReglement:
                HandleDefaultAction(hit);
                if (addReglementItem.GetValue()) {
                    // With the whole balance chosen, the amount is refreshed from it, as the
                    // balance may have moved since the last time. Otherwise the amount already
                    // entered is kept and only selected.
                    if (reglementSoldeItem.GetValue())
                        montantItem.SetNum(soldeItem.GetNum());
                    montantItem.SelectAllText();
                }
                break;
            case kORVFactureReglementSolde:
                HandleDefaultAction(hit);
                if (reglementSoldeItem.GetValue()) {
                    montantItem.SetNum(soldeItem.GetNum());
                    montantItem.SelectAllText();
                }
                break;
            case kORVFactureReglementMontant:
                HandleDefaultAction(hit);
                if (reglementMontantItem.GetValue())
                    montantItem.SelectAllText();
                break;
            case kORVFactureMontant: {
                HandleDefaultAction(hit);
                const double amount = montantItem.GetNum();
                // A typed amount sets the two choices itself: with a balance of 100, 100 selects
                // the whole balance and 60 the free amount. An amount near zero leaves them as
                // they are.
                if (!ORVFactureNearZero(amount)) {
                    const bool whole = amount == soldeItem.GetNum();
                    reglementSoldeItem.SetValue(whole);
                    reglementMontantItem.SetValue(!whole);
                }
                break;
            }
            default:
                // Items without a case of their own end here; if their default action ends the
                // dialog, it counts as a cancel.
                if (HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

// Returns Run's answer; on false, facture and action are not filled. The format is a local copy
// that outlives the run, so its address can be passed. placed is declared after dialog and is
// therefore destroyed before the dialog it points to.
bool ORVFactureDialog(ORVUserPreferences& prefs, Facture* facture, bool isNew, CPPrintFormat format,
                      ORVFactureDialogAction* action, bool dividing, double unpaid)
{
    Point point = ORVUserDocumentOf(prefs).GetEnumerationPos();
    ORVFactureDialogClass dialog(prefs, &point);
    CPStackDialogPos placed(&dialog, ORVUserDocumentOf(prefs).GetOperationDialogPos());
    return dialog.Run(facture, isNew, &format, action, dividing, unpaid);
}
