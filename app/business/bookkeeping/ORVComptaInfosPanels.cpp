/*
 * Builds the accounting-settings step of several assistants and moves its values between the
 * form's items and an ORVExportComptableInfos. One base constructor lays out the shared rows from
 * a constant layout and fills the fields from the settings; derived constructors append their own
 * rows after it. Events go through HandleItemEvent, which judges the date just left, sets the
 * forward button's state and, on a forward press with both dates set, copies the fields into the
 * settings. StoreMore ends that copy, before the base class handles the event.
 */
#include "app/business/bookkeeping/ORVComptaInfosPanels.h"

#include "app/records/ORVComptaRecords.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"

namespace {

// The framework's validation messages: "La date est incorrecte."
constexpr short kValidationStrings = 260;
constexpr short kDateIncorrect = 3;
// "Banque", the account's bank row.
constexpr short kCompteBanqueLabel = 21;
// "Virements internes", the group's internal-transfers row.
constexpr short kVirementsTexts = 746, kVirementsLabel = 9;

// The values are positional, in the order of ORVComptaInfosLayout's fields: list, title, comment,
// comment height, eleven text entries, then the seven placements from row1Offset to row15Offset.
// The text entries need not be consecutive: here entry 23 stands eighth, so it labels row 13, just
// before the journalOD field.
constexpr ORVComptaInfosLayout kExportLayout = {646, 8, 9, 36, {10, 12, 13, 14, 15, 16, 17, 23, 18, 19, 20},
                                                20,  50, 30, 20, 60, 40, 20};
constexpr ORVComptaInfosLayout kJournauxLayout = {647, 2, 3, 18, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                                  25,  90, 70, 25, 50, 50, 25};
constexpr ORVComptaInfosLayout kGrandLivreLayout = {648, 2, 3, 18, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                                    20,  90, 70, 15, 50, 50, 15};
// Differs from the general ledger's layout only in its string list and in a comment height of 36
// instead of 18.
constexpr ORVComptaInfosLayout kBalanceLayout = {649, 2, 3, 36, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                                 20,  90, 70, 15, 50, 50, 15};

// The user's leaving a date field is judged by the panel, on the event of
// the item the user goes to; the field's own end-of-editing alert would
// tell the same a second time.
class PeriodDateField : public CPAssistantFormDateEditText {
public:
    using CPAssistantFormDateEditText::CPAssistantFormDateEditText;

    void HandleEndEditing(unsigned char* text) override
    {
        // The qualified call skips the date field's own override and its alert. The event is sent
        // only for a valid date, and the message IsValid may fill is dropped here because
        // CheckLeftDate asks for it again and shows it.
        CPTextField::HandleEndEditing(text);
        unsigned char message[256] = {0};
        if (IsValid(message))
            SendEvent(kCPFormEventEndEditing);
    }
};

// A field's text, cut to what a length-prefixed text holds.
unsigned char* FieldText(CPAssistantFormEditText& field, unsigned char* text)
{
    // The zero length byte leaves an empty text should GetText write nothing. The caller's buffer
    // needs 256 bytes: the length byte and up to 255 characters.
    text[0] = 0;
    field.GetText(text, 255);
    return text;
}

}  // namespace

// The order of creation is the row order by which ORVComptaInfosLayout numbers its texts, so an
// item inserted here shifts the meaning of the later entries. The settings are kept by pointer and
// must outlive the panel.
ORVComptaInfosPanel::ORVComptaInfosPanel(CPAssistantForm* assistant, ORVExportComptableInfos* infos,
                                         const ORVComptaInfosLayout& layout)
    : CPAssistantFormPanel(assistant, layout.commentHeight), mInfos(infos)
{
    const short list = layout.list;
    SetTitle(CPString(list, layout.title));
    SetComment(CPString(list, layout.comment));
    const short* texts = layout.texts;
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, layout.row1Offset, 17, CPString(list, texts[0]));
    new CPAssistantFormStaticText(this, 3, 10, layout.row2Width, 10, 10, 17, CPString(list, texts[1]));
    mFrom = new PeriodDateField(this, 14, 0, 70, 12, 1, 22, infos->exportFrom, false, true);
    new CPAssistantFormStaticText(this, 14, 20, layout.row4Width, 12, 0, 17, CPString(list, texts[2]));
    mUpto = new PeriodDateField(this, 14, 0, 70, 12, 1, 22, infos->exportUpto, false, false);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, layout.row6Offset, 17, CPString(list, texts[3]));
    new CPAssistantFormStaticText(this, 3, 10, 50, 10, 10, 17, CPString(list, texts[4]));
    mJournalAchat = new CPAssistantFormEditText(this, 14, 0, 30, 12, 1, 22, infos->journalAchat, false);
    new CPAssistantFormStaticText(this, 14, 15, 50, 12, 0, 17, CPString(list, texts[5]));
    mJournalVente = new CPAssistantFormEditText(this, 14, 0, 30, 12, 1, 22, infos->journalVente, false);
    new CPAssistantFormStaticText(this, 14, 15, layout.row11Width, 12, 0, 17, CPString(list, texts[6]));
    mJournalANBanque = new CPAssistantFormEditText(this, 14, 0, 30, 12, 1, 22, infos->journalANBanque, false);
    new CPAssistantFormStaticText(this, 14, 15, layout.row13Width, 12, 0, 17, CPString(list, texts[7]));
    mJournalOD = new CPAssistantFormEditText(this, 14, 0, 30, 12, 1, 22, infos->journalOD, false);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, layout.row15Offset, 17, CPString(list, texts[8]));
    new CPAssistantFormStaticText(this, 3, 10, 80, 10, 10, 17, CPString(list, texts[9]));
    mClient = new CPAssistantFormEditText(this, 14, 0, 80, 12, 1, 22, infos->compteClient.numero, false);
    new CPAssistantFormStaticText(this, 14, 20, 100, 12, 1, 17, CPString(list, texts[10]));
    mFournisseur = new CPAssistantFormEditText(this, 14, 5, 80, 12, 1, 22, infos->compteFournisseur.numero, false);
}

bool ORVComptaInfosPanel::CheckLeftDate(CPAssistantFormDateEditText* field)
{
    unsigned char message[256] = {0};
    if (field->IsValid(message)) {
        // Writing the parsed date back replaces what the user typed by the field's standard form.
        field->SetDate(field->GetDate());
        return true;
    }
    field->SelectAllText();
    CPAlertDialog(message);
    return false;
}

void ORVComptaInfosPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // The field the user has just left, the first date before the second.
    bool refused = false;
    // A date is checked only when the event concerns another item than the previous one did. Going
    // from the first date to the second gives item == mUpto and mLastItem == mFrom, so only mFrom
    // is checked; further events in mUpto check nothing.
    if (item != mFrom && mLastItem == mFrom)
        refused = !CheckLeftDate(mFrom);
    else if (item != mUpto && mLastItem == mUpto)
        refused = !CheckLeftDate(mUpto);

    const CPDate from = mFrom->GetDate();
    const CPDate upto = mUpto->GetDate();
    SetButtonState(kCPAssistantNextItem, from != 0 && upto != 0);
    // Recorded even after a refusal and before the early return below, so that one departure from
    // a field raises one alert and not another at the next event.
    mLastItem = item;

    if (item && item->GetID() == kCPAssistantNextItem) {
        // A period with an empty or unreadable end would export every day
        // since 1904: the panel stays, and says which date is wrong.
        if (from == 0 || upto == 0) {
            // With both dates missing, the first is the one selected. When the forward press
            // itself made the user leave an unreadable date, CheckLeftDate has already alerted,
            // and `refused` prevents a second alert.
            CPAssistantFormDateEditText* wrong = from == 0 ? mFrom : mUpto;
            if (!refused) {
                wrong->SelectAllText();
                CPAlertDialog(kValidationStrings, kDateIncorrect);
            }
            // The buttons follow the dates; no step is taken.
            CPAssistantFormPanel::HandleItemEvent(form, nullptr, event);
            return;
        }
        // One buffer serves all six fields, so each text must be stored before the next FieldText
        // call overwrites it.
        unsigned char text[256];
        // These two choices are fixed by the panel and replace whatever the settings held.
        mInfos->whichComptes = 1;
        mInfos->exportSelection = 0;
        mInfos->exportFrom = from;
        mInfos->exportUpto = upto;
        CPComptaSetText(mInfos->journalAchat, FieldText(*mJournalAchat, text));
        CPComptaSetText(mInfos->journalVente, FieldText(*mJournalVente, text));
        CPComptaSetText(mInfos->journalANBanque, FieldText(*mJournalANBanque, text));
        CPComptaSetText(mInfos->journalOD, FieldText(*mJournalOD, text));
        mInfos->compteClient.SetNumero(FieldText(*mClient, text));
        mInfos->compteFournisseur.SetNumero(FieldText(*mFournisseur, text));
        // Runs before the base class handles the forward press, so the settings are complete by
        // the time the assistant acts on it.
        StoreMore();
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Adds two rows below the shared nineteen. `virements` is read here without a test, so it must not
// be null, and it must outlive the panel because StoreMore writes to it.
ORVUserExportEcrituresComptablesInfosPanel::ORVUserExportEcrituresComptablesInfosPanel(
    ORVUserPreferences* preferences, CPAssistantForm* assistant, ORVExportComptableInfos* infos,
    CPComptaCompte* virements)
    : ORVComptaInfosPanel(assistant, infos, kExportLayout), mPreferences(preferences), mVirements(virements)
{
    new CPAssistantFormStaticText(this, 3, 10, 120, 10, 10, 17, CPString(kVirementsTexts, kVirementsLabel));
    mVirementsField = new CPAssistantFormEditText(this, 14, 0, 80, 12, 1, 22, virements->numero, false);
}

void ORVUserExportEcrituresComptablesInfosPanel::StoreMore()
{
    // The number goes to the separate transfers account, not into mInfos, which has been filled by
    // the time this runs.
    unsigned char text[256];
    mVirements->SetNumero(FieldText(*mVirementsField, text));
}

// This panel and the two after it add no row and keep the empty StoreMore; only their layouts set
// them apart.
ORVUserJournauxComptablesInfosPanel::ORVUserJournauxComptablesInfosPanel(ORVUserPreferences* preferences,
                                                                         CPAssistantForm* assistant,
                                                                         ORVExportComptableInfos* infos)
    : ORVComptaInfosPanel(assistant, infos, kJournauxLayout), mPreferences(preferences)
{
}

ORVUserGrandLivreInfosPanel::ORVUserGrandLivreInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                                         ORVExportComptableInfos* infos)
    : ORVComptaInfosPanel(assistant, infos, kGrandLivreLayout), mPreferences(preferences)
{
}

ORVUserBalanceInfosPanel::ORVUserBalanceInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                                   ORVExportComptableInfos* infos)
    : ORVComptaInfosPanel(assistant, infos, kBalanceLayout), mPreferences(preferences)
{
}

ORVCompteExportEcrituresComptablesInfosPanel::ORVCompteExportEcrituresComptablesInfosPanel(
    ORVCompte* compte, ORVCompteList* compteList, CPAssistantForm* assistant, ORVExportComptableInfos* infos,
    CPComptaCompte* virements)
    : ORVComptaInfosPanel(assistant, infos, kExportLayout),
      mCompte(compte),
      mCompteList(compteList),
      mVirements(virements)
{
    // The bank label comes from the same string list as the shared export texts, while the
    // transfers label has a list of its own.
    new CPAssistantFormStaticText(this, 3, 10, 80, 10, 10, 17, CPString(kExportLayout.list, kCompteBanqueLabel));
    mBanque = new CPAssistantFormEditText(this, 14, 0, 80, 12, 1, 22, infos->compteBanque.numero, false);
    // Without a transfers account no row is made and mVirementsField keeps its null initial value,
    // which StoreMore relies on.
    if (virements) {
        new CPAssistantFormStaticText(this, 14, 20, 120, 12, 1, 17, CPString(kVirementsTexts, kVirementsLabel));
        mVirementsField = new CPAssistantFormEditText(this, 14, 5, 80, 12, 1, 22, virements->numero, false);
    }
}

void ORVCompteExportEcrituresComptablesInfosPanel::StoreMore()
{
    unsigned char text[256];
    mInfos->compteBanque.SetNumero(FieldText(*mBanque, text));
    // The field exists exactly when the constructor received a non-null `virements`, so testing it
    // also covers the pointer used below.
    if (mVirementsField)
        mVirements->SetNumero(FieldText(*mVirementsField, text));
}
