/*
 * Drives a small assistant on one open account, through a form that hands out its panels by
 * number. Choosing a panel's own button starts the work: the currency panel opens the account's
 * preferences, the import panel asks for a file and passes it to the installed service. The
 * opening balances, the account's link and the success message are touched only after the service
 * has returned without throwing. A shared pointer joins the two sides, so the service has to be
 * installed before the user presses the import button, not before the form is built.
 */
#include "app/files/ORV3CompteImportAssistant.h"

#include "app/files/ORV3Compte.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"

namespace {

// Null until a service is installed. It is looked up again at each import, so replacing it while a
// panel is shown takes effect at the next one.
ORVCompteImportService* gImportService = nullptr;

// The list that the numbers below index; they have to follow its order.
constexpr short kTexts = 446;
constexpr short kAssistantTitle = 20;
constexpr short kDeviseTitle = 21;
constexpr short kDeviseComment = 22;
constexpr short kDeviseButton = 23;
constexpr short kDeviseInvitation = 24;
constexpr short kEarlierYearUnlinking = 28;
constexpr short kEarlierYear = 29;
constexpr short kLaterYear = 30;
constexpr short kImportTitle = 31;  // also the import button's
constexpr short kImportComment = 32;
constexpr short kImported = 33;
constexpr short kImportFailed = 34;

constexpr short kCommentHeight = 36;
// Both radio buttons carry this one group number, which ties them together as a single choice.
constexpr short kYearGroup = 1;
constexpr short kDevisePrefsPane = 2;
constexpr unsigned int kCompteFileType = 'CPT3';

// The three amounts of `a` less those of `b`.
MontantSet Difference(const MontantSet& a, const MontantSet& b)
{
    // MontantSet takes its amounts in the order prevu, engage, pointe; swapping two here would mix
    // the balances without any error.
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

MontantSet Sum(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

}  // namespace

ORVCompteImportService* ORVSetCompteImportService(ORVCompteImportService* service)
{
    // Handing back the former service lets a caller put it back when its own is done.
    ORVCompteImportService* previous = gImportService;
    gImportService = service;
    return previous;
}

ORVCompteImportService* ORVGetCompteImportService()
{
    return gImportService;
}

// The form ------------------------------------------------------------------------------------

ORV3CompteImportAssistantForm::ORV3CompteImportAssistantForm(ORV3Compte& compte, bool update,
                                                             CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kTexts, kAssistantTitle)), mCompte(&compte), mUpdate(update)
{
    // The account, the mode and the first panel are all set before Start. Virtual calls made while
    // this constructor runs reach this class's overrides, not those of a class derived from it.
    mFirstPanelID = update ? kDevisePanel : kImportPanel;
    Start(true);
}

CPFormView* ORV3CompteImportAssistantForm::GetPanel(short id)
{
    // Each request builds a new panel, so a panel keeps nothing for a later one; whatever must
    // last belongs in the account. An unknown number gives null.
    switch (id) {
        case kDevisePanel: return new ORV3CompteImporAssistantImportDevisePanel(*mCompte, this);
        case kImportPanel: return new ORV3CompteImporAssistantImportImportPanel(*mCompte, this);
        default: return nullptr;
    }
}

bool ORV3CompteImportAssistantForm::GetNextPanel(short& id)
{
    // Answering true with -1 marks the end, so the update assistant stops after panel 1 instead of
    // going on to panel 2.
    if (mUpdate && id == kDevisePanel) {
        id = -1;
        return true;
    }
    return false;
}

bool ORV3CompteImportAssistantForm::GetPreviousPanel(short& id)
{
    // The result decides, not id: for the import assistant, panel 2 gives false even though id has
    // become 1.
    if (id != kImportPanel)
        return false;
    id = kDevisePanel;
    return mUpdate;
}

// The currency panel ---------------------------------------------------------------------------

ORV3CompteImporAssistantImportDevisePanel::ORV3CompteImporAssistantImportDevisePanel(
    ORV3Compte& compte, ORV3CompteImportAssistantForm* form)
    : CPAssistantFormPanel(form, kCommentHeight), mCompte(&compte), mForm(form)
{
    SetTitle(CPString(kTexts, kDeviseTitle));
    SetComment(CPString(kTexts, kDeviseComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kTexts, kDeviseInvitation));
    // Kept in a member because HandleItemEvent recognises the button by its number.
    mDeviseButton = new CPAssistantFormButton(this, 7, 0, 200, 10, 10, 20, CPString(kTexts, kDeviseButton));
}

void ORV3CompteImporAssistantImportDevisePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    // The currency button by its own number: the navigation buttons keep
    // theirs, so going on never opens the preferences.
    if (item && item->GetID() == mDeviseButton->GetID()) {
        // The pane is chosen before the preferences open, so that they can open on it.
        mCompte->SetDefaultPrefsPane(kDevisePrefsPane);
        short context = 1;
        mCompte->EditParametres(&context);
    }
    // The base class gets every event, the button's own included, once the preferences call has
    // returned.
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The import panel -----------------------------------------------------------------------------

ORV3CompteImporAssistantImportImportPanel::ORV3CompteImporAssistantImportImportPanel(
    ORV3Compte& compte, ORV3CompteImportAssistantForm* form)
    : CPAssistantFormPanel(form, kCommentHeight), mCompte(&compte), mForm(form)
{
    SetTitle(CPString(kTexts, kImportTitle));
    SetComment(CPString(kTexts, kImportComment));
    CPFileSpec linked;
    // A securities account starts with the later year chosen and the earlier one disabled; any
    // other starts with the earlier year chosen. One flag and its negation set both buttons, so
    // exactly one starts selected.
    const bool titres = compte.HasTitres();
    // Only the result matters here: when the account has a link, the earlier year's label is the
    // variant kept for that case.
    const short earlierText = compte.GetReportLink(&linked) ? kEarlierYearUnlinking : kEarlierYear;
    mEarlierYear =
        new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kTexts, earlierText), kYearGroup, !titres);
    mEarlierYear->SetEnabled(!titres);
    mLaterYear =
        new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 0, 20, CPString(kTexts, kLaterYear), kYearGroup, titres);
    mImportButton = new CPAssistantFormButton(this, 7, 0, 200, 10, 10, 20, CPString(kTexts, kImportTitle));
}

void ORV3CompteImporAssistantImportImportPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    if (item && item->GetID() == mImportButton->GetID())
        ImportCompte();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void ORV3CompteImporAssistantImportImportPanel::ImportCompte()
{
    CPFileSpec linkedFile;
    // Read before the import and kept until its end, so the decision to change the link rests on
    // the state the user started from.
    const bool linked = mCompte->GetReportLink(&linkedFile);

    ORVCompteList* list = mCompte->GetCompteList();
    if (!list)
        return;
    CPFileSpec start;
    // The dialog starts from the account's own file and offers one file type.
    mCompte->GetFileSpec(&start);
    unsigned int types[] = {kCompteFileType};
    CPFileSpec chosen;
    if (!CPStandardOpenFile(nullptr, &start, types, 1, false, nullptr, &chosen, mForm->GetWindow()))
        return;

    ORVCompteImportService* service = ORVGetCompteImportService();
    // Tested after the dialog, so without a service the user still chooses a file before seeing
    // the alert.
    if (!service) {
        CPAlertDialog(kTexts, kImportFailed);
        return;
    }
    try {
        MontantSet before;
        MontantSet reports;
        // Both sets must be read before the import: afterwards the old totals can no longer be
        // told from the imported amounts.
        mCompte->GetTotauxValues(&before);
        mCompte->GetReportValues(&reports);
        service->DoUserImport(*list, chosen, false);
        // A later year's operations leave the opening balances alone.
        if (mEarlierYear->GetValue() != 0) {
            // The earlier year's operations now count in the totals: the
            // opening balances give them back, so the closing balances stay.
            MontantSet after;
            mCompte->GetTotauxValues(&after);
            // With an opening balance of 50 and totals going from 100 to 130, the new opening
            // balance is 50 + (100 - 130) = 20: it drops by the 30 that the totals gained. The
            // same is done for each of the three amounts.
            mCompte->SetReportValues(Sum(reports, Difference(before, after)));
        }
    } catch (const CPException& failure) {
        // Error 0 ends the import without a dialog. Each handler returns, so a failed or cancelled
        // import changes no link and announces no success.
        if (failure.GetError() != 0)
            CPErrorDialog(failure.GetError(), failure.GetErrorStr());
        return;
    } catch (short code) {
        // A bare 0 is a cancellation, as everywhere.
        if (code != 0)
            CPAlertDialog(kTexts, kImportFailed);
        return;
    } catch (...) {
        // Stops any other exception here, before it can leave the event handler.
        CPAlertDialog(kTexts, kImportFailed);
        return;
    }

    // Reached only when the import and any balance correction went through.
    if (linked)
        mCompte->SetReportLink(false, linkedFile);
    CPMessageDialog(kTexts, kImported);
}

// Entry points ---------------------------------------------------------------------------------

void DisplayORV3CompteUpdateAssistant(ORV3Compte& compte)
{
    // It starts itself and deletes itself when it ends.
    new ORV3CompteImportAssistantForm(compte, true, compte.GetWindowOwnerSupervisor());
}

void DisplayORV3CompteImportAssistant(ORV3Compte& compte)
{
    // The pointer is dropped because the form deletes itself; false makes the import panel the
    // first one.
    new ORV3CompteImportAssistantForm(compte, false, compte.GetWindowOwnerSupervisor());
}
