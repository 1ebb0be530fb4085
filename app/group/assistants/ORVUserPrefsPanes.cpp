/*
 * Builds the panes of the group preferences and moves values between their fields and an
 * ORVUserPreferences object. Each editing pane creates its items in the constructor, fills them in
 * LoadData and writes them back in SaveData. The identity and backup panes work on a whole record,
 * read from the group at construction and set back in one call, while the group and lists panes
 * use one getter and setter per value. The password is the exception: its button changes the group
 * at once, without waiting for SaveData. Panes that belong to other subsystems come from a
 * replaceable factory, with an empty pane when it gives none.
 */
#include "app/group/assistants/ORVUserPrefsPanes.h"

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormContainerItems.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr long kPaneItemResizing = 12;

// A typed or stored password, wiped when it goes out of scope.
struct SecretText {
    // A string with its length in the first byte, so the zeroed buffer reads as empty and text[0]
    // == 0 means that nothing was typed.
    unsigned char text[256] = {0};
    ~SecretText() { std::fill(std::begin(text), std::end(text), 0); }
};

constexpr short kPasswordList = 378;
constexpr short kWrongPassword = 3;
constexpr short kCurrentPasswordPrompt = 4;
constexpr short kNewPasswordPrompt = 5;
constexpr short kConfirmPasswordPrompt = 6;
constexpr short kPasswordsDiffer = 7;
constexpr short kGroupMessages = 603;
constexpr short kWillBeProtected = 9;
constexpr short kWillNotBeProtected = 10;

// The identity's fields: label, where the label goes, the field's left and
// width, and how many characters the record field takes.
struct IdentityLine {
    const char* label;
    short labelLeft;
    short labelTop;
    short fieldLeft;
    short fieldWidth;
    // The same limit is given to the field when it is loaded and to the copy when it is saved, so
    // it must not exceed what the record member can hold.
    short characters;
};

// Lines 1 to 9, in the order of the item ids. The e-mail takes the
// record's 63 characters, so that a stored address is never cut by a save.
constexpr IdentityLine kIdentityLines[] = {
    {"Nom", kCPLeftMargin, kCPTopFirstLine, 120, 280, 31},
    {"Prénom", kCPLeftAfterPrevious, kCPTopSameLine, kCPLeftAfterPrevious, kCPWidthToRightMargin, 31},
    {"Nom commercial", kCPLeftMargin, kCPTopNextLine, 120, kCPWidthToItemsRight, 31},
    {"Adresse", kCPLeftMargin, kCPTopNextLine, 120, kCPWidthToItemsRight, 31},
    {"Complément", kCPLeftMargin, kCPTopNextLine, 120, kCPWidthToItemsRight, 31},
    {"CP", kCPLeftMargin, kCPTopNextLine, 120, 80, 31},
    {"Ville", kCPLeftAfterPrevious, kCPTopSameLine, kCPLeftAfterPrevious, 260, 31},
    {"Pays", kCPLeftAfterPrevious, kCPTopSameLine, kCPLeftAfterPrevious, kCPWidthToItemsRight, 31},
    {"Téléphone", kCPLeftMargin, kCPTopNextLine, 120, 250, 31},
    {"Fax", kCPLeftAfterPrevious, kCPTopSameLine, kCPLeftAfterPrevious, kCPWidthToItemsRight, 31},
    {"Email", kCPLeftMargin, kCPTopNextLine, 120, kCPWidthToItemsRight, 63},
    {"SIREN", kCPLeftMargin, kCPTopNextLine, 120, 90, 9},
    {"Etablissement", kCPLeftAfterPrevious, kCPTopSameLine, kCPLeftAfterPrevious, 60, 5},
    {"Code APE", kCPLeftMargin, kCPTopNextLine, 120, 60, 5},
};
// Ties the table to the item ids: the last id must equal the number of lines, 14. Since LoadData
// and SaveData index the table with id - 1, the first id must be 1. A new line therefore needs a
// new id here and a member at the same position in IdentityField.
static_assert(std::size(kIdentityLines) == kORVIdentityCodeAPE);

// The record field of each line, in the same order.
unsigned char* IdentityField(ORVUserAddress& address, unsigned int id)
{
    // The position must match kIdentityLines. The e-mail has id 11, so it uses kIdentityLines[10]
    // and the eleventh pointer here. The id is not checked, so callers must stay between
    // kORVIdentityLastName and kORVIdentityCodeAPE.
    unsigned char* const fields[] = {address.lastName, address.firstName, address.company, address.address1,
                                     address.address2, address.cp,        address.town,    address.country,
                                     address.phone,    address.fax,       address.email,   address.siren,
                                     address.etablissement, address.codeAPE};
    return fields[id - kORVIdentityLastName];
}

// Gives null when the item is not a text field, and passes on a null from GetItemByID, so callers
// test the result before using it.
CPFormViewTextField* TextFieldOf(CPFormView& form, unsigned int id)
{
    return dynamic_cast<CPFormViewTextField*>(form.GetItemByID(id));
}

// Set through ORVSetUserPrefsPaneFactory and not owned here: nothing in this code deletes it.
// While it is null, the factory sub-forms show empty panes.
ORVUserPrefsPaneFactory* gPaneFactory = nullptr;

}  // namespace

// Turns the UTF-8 literals of the labels, accents included, into the framework's strings. The
// buffer takes a length byte and up to 255 characters, so labels have to stay short.
CPString ORVUserPrefsText(const char* utf8)
{
    unsigned char text[256] = {0};
    CPUtf8ToPString(utf8, text);
    return CPString(text);
}

// Identity ------------------------------------------------------------------------------

ORVUserPrefsIdentityFormView::ORVUserPrefsIdentityFormView(ORVUserPreferences& group, CPWindow* window,
                                                           CPPane* parentPane, unsigned int paneID, long left,
                                                           long top, long width, long height, long resizing,
                                                           CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    // Counts in step with the table, so the order of the lines alone decides which id each field
    // gets.
    unsigned int id = kORVIdentityLastName;
    for (const IdentityLine& line : kIdentityLines) {
        // The company numbers stand half a line below the contact lines.
        if (id == kORVIdentitySiren)
            JumpNextLine(0.5);
        // The offset keeps the label's id apart from the field's, so that looking up a field by
        // its id does not find its label.
        new CPFormViewStaticText(this, this, ORVUserPrefsText(line.label), kORVIdentityLabelOffset + id, line.labelLeft,
                                 line.labelTop, kCPSizeDefault, kCPSizeDefault, kPaneItemResizing);
        // Created without text; LoadData fills it. Most positions are relative to the item made
        // just before, so the label has to come first.
        new CPFormViewTextField(this, this, nullptr, id, line.fieldLeft, kCPTopSameLine, line.fieldWidth,
                                kCPSizeDefault, kPaneItemResizing);
        ++id;
    }
    // Only the record is read here. The fields get their text when LoadData is called with an
    // address.
    group.GetUserAddress(&mData);
}

void ORVUserPrefsIdentityFormView::LoadData(ORVUserAddress& address)
{
    // Goes by id rather than by kept pointers, so the loop serves every line of the table and a
    // new line needs no code here.
    for (unsigned int id = kORVIdentityLastName; id <= kORVIdentityCodeAPE; ++id)
        if (CPFormViewTextField* field = TextFieldOf(*this, id))
            field->SetText(IdentityField(address, id), kIdentityLines[id - 1].characters, false);
}

void ORVUserPrefsIdentityFormView::SaveData(ORVUserAddress* address)
{
    for (unsigned int id = kORVIdentityLastName; id <= kORVIdentityCodeAPE; ++id)
        if (CPFormViewTextField* field = TextFieldOf(*this, id)) {
            unsigned char text[256] = {0};
            // The qualified call picks CPTextField's own GetText, which fills a buffer, whatever
            // the derived field class declares under that name.
            field->CPTextField::GetText(text, 255);
            // The limit of the line applies again here, whatever length the field returned: of 12
            // characters in the SIREN field, at most 9 reach the record. A field that is not found
            // leaves its member as it was.
            CPStrCopy(text, IdentityField(*address, id), kIdentityLines[id - 1].characters);
        }
    // The group gets the record once, after all the fields have been copied, rather than one
    // change per field.
    GetOwner().SetUserAddress(*address);
}

// Group ---------------------------------------------------------------------------------

ORVUserPrefsGroupeFormView::ORVUserPrefsGroupeFormView(ORVUserPreferences& group, CPWindow* window,
                                                       CPPane* parentPane, unsigned int paneID, long left, long top,
                                                       long width, long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm), mGroup(group)
{
    // The items below are given both the form and a box: the form receives their events, the box
    // arranges them.
    mNumbers = new CPFormViewBox(this, this, ORVUserPrefsText("Nombres"), kORVGroupeNumbersBox, 20, kCPTopFirstLine, 710,
                                 kCPSizeDefault, kPaneItemResizing);
    mThousands = new CPFormViewCheckBox(this, mNumbers, ORVUserPrefsText("Séparateur de milliers"), false, kORVGroupeThousands,
                                        kCPLeftMargin, kCPTopFirstLine, 400, kCPSizeDefault, kPaneItemResizing);
    // Each label takes the id just below its field's, so the ids of these fields must leave that
    // number free.
    struct NumberLine {
        const char* label;
        unsigned int id;
        int maximum;
    } const lines[] = {{"Nombre de décimales par défaut", kORVGroupeDecimals, 4},
                       {"Nombre de décimales pour les montants d'analyse", kORVGroupeResultsDecimals, 4},
                       {"Nombre de décimales pour les quantités de titres", kORVGroupeTitresQtyDecimals, 5}};
    CPFormViewMinMaxLongField* fields[3] = {};
    int n = 0;
    for (const NumberLine& line : lines) {
        new CPFormViewStaticText(this, mNumbers, ORVUserPrefsText(line.label), line.id - 1, kCPLeftMargin, kCPTopNextLine,
                                 kCPSizeDefault, kCPSizeDefault, kPaneItemResizing);
        fields[n++] = new CPFormViewMinMaxLongField(this, mNumbers, 0, 0, line.maximum, line.id, 350, kCPTopSameLine,
                                                    30, kCPSizeDefault, kPaneItemResizing);
    }
    // Depends on the order of the lines above: moving one there without changing these assignments
    // would tie a member to the wrong setting.
    mDecimals = fields[0];
    mResultsDecimals = fields[1];
    mTitresQtyDecimals = fields[2];
    // Done once the box has all its items, and before the next box is made, because that one is
    // placed below this one.
    mNumbers->AdjustHeight(true);

    mOpening = new CPFormViewBox(this, this, ORVUserPrefsText("Ouverture"), kORVGroupeOpeningBox, 20, kCPTopBelowPrevious, 710,
                                 kCPSizeDefault, kPaneItemResizing);
    mPassword = new CPFormViewButton(this, mOpening, kCPPushButton, ORVUserPrefsText("Mot de passe"), kORVGroupePassword,
                                     kCPLeftMargin, kCPTopFirstLine, 140, kCPSizeDefault, kPaneItemResizing);
    mOpening->AdjustHeight(true);
}

// Reads the group afresh at each call, so the fields show its present values rather than those at
// construction.
void ORVUserPrefsGroupeFormView::LoadData()
{
    mThousands->SetValue(mGroup.GetThousands());
    mDecimals->SetLong(mGroup.GetDecimals());
    mResultsDecimals->SetLong(mGroup.GetResultsDecimals());
    mTitresQtyDecimals->SetLong(mGroup.GetTitresQtyDecimals());
}

void ORVUserPrefsGroupeFormView::SaveData()
{
    mGroup.SetThousands(mThousands->IsTicked());
    // The fields are made for 0 to 4, or 0 to 5 for the securities quantities, so the value fits a
    // short.
    mGroup.SetDecimals(static_cast<short>(mDecimals->GetLong()));
    mGroup.SetResultsDecimals(static_cast<short>(mResultsDecimals->GetLong()));
    mGroup.SetTitresQtyDecimals(static_cast<short>(mTitresQtyDecimals->GetLong()));
}

void ORVUserPrefsGroupeFormView::LoadDefault()
{
    // A newly constructed preferences object supplies the defaults. Only the fields change; the
    // group keeps its values until SaveData, and the password is not affected.
    const ORVProUserPrefs defaults;
    mThousands->SetValue(defaults.display.milliers);
    mDecimals->SetLong(defaults.display.decimales);
    mResultsDecimals->SetLong(defaults.display.resultDecimals);
    mTitresQtyDecimals->SetLong(defaults.display.titresQtyDecimals);
}

void ORVUserPrefsGroupeFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // The new password goes straight to the group. The event then continues to the base class like
    // the others.
    if (event == kCPFormEventButtonClicked && item == mPassword)
        ChangePassword();
    CPFormView::HandleItemEvent(form, item, event);
}

// The current password first when there is one; a new one confirmed sets
// it, an empty one removes it after a warning. A cancelled question changes
// nothing, so that one slip never leaves the group unprotected.
void ORVUserPrefsGroupeFormView::ChangePassword()
{
    SecretText stored;
    // Filled together with the stored password and handed to the check, which needs it to compare
    // the typed text with the stored form.
    CPCryptStringVersion version{};
    if (mGroup.GetStoredPassword(stored.text, &version)) {
        // Declared inside the block so that the typed current password is wiped before the new one
        // is asked for.
        SecretText current;
        if (!CPAskPasswordDialog(kPasswordList, kCurrentPasswordPrompt, current.text))
            return;
        // A wrong answer ends the whole exchange; there is no second try without pressing the
        // button again.
        if (!ORVVerifyComptePassword(current.text, stored.text, version)) {
            CPAlertDialog(kPasswordList, kWrongPassword);
            return;
        }
    }
    SecretText fresh;
    if (!CPAskPasswordDialog(kPasswordList, kNewPasswordPrompt, fresh.text))
        return;
    // An empty answer that was confirmed is a request to remove the protection, whereas a
    // cancelled dialog has already returned above. No second entry is asked for in this case.
    if (fresh.text[0] == 0) {
        CPAlertDialog(kGroupMessages, kWillNotBeProtected);
        mGroup.SetPassword(false, fresh.text);
        return;
    }
    SecretText confirmation;
    if (!CPAskPasswordDialog(kPasswordList, kConfirmPasswordPrompt, confirmation.text))
        return;
    // Compared as the opening check compares: case and accents ignored.
    if (CPStrEqual(fresh.text, confirmation.text, false, false)) {
        CPMessageDialog(kGroupMessages, kWillBeProtected);
        // It is the first entry that is set, not the confirmation, which may differ from it in
        // case or accents.
        mGroup.SetPassword(true, fresh.text);
    } else {
        // The group is left as it was, with its former password if it had one.
        CPAlertDialog(kPasswordList, kPasswordsDiffer);
    }
}

// Lists ---------------------------------------------------------------------------------

ORVUserPrefsListsFormView::ORVUserPrefsListsFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                                     unsigned int paneID, long left, long top, long width, long height,
                                                     long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm), mGroup(group)
{
    // The ticks given at construction are only starting values, replaced when LoadData or
    // LoadDefault runs.
    mColumnsSep = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Séparateur de colonnes"), true, kORVListsColumnsSep,
                                         kCPLeftMargin, kCPTopFirstLine, 200, kCPSizeDefault, kPaneItemResizing);
    mLinesSep = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Séparateur de lignes"), true, kORVListsLinesSep,
                                       kCPLeftAfterPrevious, kCPTopSameLine, 200, kCPSizeDefault, kPaneItemResizing);
    mListing = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Effet listing"), true, kORVListsListing,
                                      kCPLeftAfterPrevious, kCPTopSameLine, 200, kCPSizeDefault, kPaneItemResizing);
}

void ORVUserPrefsListsFormView::LoadData()
{
    mColumnsSep->SetValue(mGroup.GetColumnsSep());
    mLinesSep->SetValue(mGroup.GetLinesSep());
    mListing->SetValue(mGroup.GetLinesListing());
}

void ORVUserPrefsListsFormView::SaveData()
{
    // Each box has its own setter, so this pane leaves the other display preferences of the group
    // alone.
    mGroup.SetColumnsSep(mColumnsSep->IsTicked());
    mGroup.SetLinesSep(mLinesSep->IsTicked());
    mGroup.SetLinesListing(mListing->IsTicked());
}

void ORVUserPrefsListsFormView::LoadDefault()
{
    // Same approach as in the group pane: the boxes take the defaults, and nothing reaches the
    // group before SaveData.
    const ORVProUserPrefs defaults;
    mColumnsSep->SetValue(defaults.display.columnsSep);
    mLinesSep->SetValue(defaults.display.linesSep);
    mListing->SetValue(defaults.display.linesListing);
}

// Backup --------------------------------------------------------------------------------

ORVUserPrefsBackupFormView::ORVUserPrefsBackupFormView(ORVUserPreferences& group, CPWindow* window,
                                                       CPPane* parentPane, unsigned int paneID, long left, long top,
                                                       long width, long height, long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    mEnabled = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Activer la sauvegarde automatique"), false, kORVBackupEnabled,
                                      kCPLeftMargin, kCPTopFirstLine, 400, kCPSizeDefault, kPaneItemResizing);
    // One sentence: "Prochaine sauvegarde le" date "puis tous les" n "jours".
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Prochaine sauvegarde le"), kORVBackupNextDate - 1, kCPLeftMargin,
                             kCPTopNextLine, 150, kCPSizeDefault, kPaneItemResizing);
    // Shows the current date until LoadData puts in the stored one. The labels around this field
    // and the delay take neighbouring ids, so those numbers must stay free.
    mNextDate = new CPFormViewDateField(this, this, CPGetDate(), kORVBackupNextDate, kCPLeftAfterPrevious,
                                        kCPTopSameLine, 70, kCPSizeDefault, kPaneItemResizing);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("puis tous les"), kORVBackupDelay - 1, kCPLeftAfterPrevious,
                             kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, kPaneItemResizing);
    // Starts at 1 and accepts 1 to 90 days, so the delay has no value for "never"; turning the
    // backup off is the job of the check box.
    mDelay = new CPFormViewMinMaxLongField(this, this, 1, 1, 90, kORVBackupDelay, kCPLeftAfterPrevious,
                                           kCPTopSameLine, 30, kCPSizeDefault, kPaneItemResizing);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("jours"), kORVBackupDelay + 1, kCPLeftAfterPrevious, kCPTopSameLine,
                             kCPSizeDefault, kCPSizeDefault, kPaneItemResizing);
    group.GetPrefs(&mData);
}

void ORVUserPrefsBackupFormView::LoadData(ORVUserBackupPrefs& prefs)
{
    // Any value other than 0 counts as on, but SaveData writes only 0 or 1, so a stored 2 comes
    // back as 1.
    mEnabled->SetValue(prefs.enabled != 0);
    mNextDate->SetDate(prefs.nextDate);
    mDelay->SetLong(static_cast<long>(prefs.delay));
}

void ORVUserPrefsBackupFormView::SaveData(ORVUserBackupPrefs* prefs)
{
    prefs->enabled = mEnabled->IsTicked() ? 1 : 0;
    prefs->nextDate = mNextDate->GetDate();
    // The lower bound of 1 on the field keeps a negative number from turning into a huge unsigned
    // delay.
    prefs->delay = static_cast<std::uint32_t>(mDelay->GetLong());
    GetOwner().SetPrefs(*prefs);
}

// Panes of other subsystems -------------------------------------------------------------

ORVUserPrefsEmptyFormView::ORVUserPrefsEmptyFormView(ORVUserPreferences&, CPWindow* window, CPPane* parentPane,
                                                     unsigned int paneID, long left, long top, long width, long height,
                                                     long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
}

// Returns the factory that was in place, so a caller can install its own for a while and then put
// the former one back. Null is accepted and means no factory. The caller must keep the factory
// alive as long as it is installed.
ORVUserPrefsPaneFactory* ORVSetUserPrefsPaneFactory(ORVUserPrefsPaneFactory* factory)
{
    ORVUserPrefsPaneFactory* previous = gPaneFactory;
    gPaneFactory = factory;
    return previous;
}

// Holds one pane chosen by paneID, made during construction. A factory installed later therefore
// has no effect on sub-forms that already exist.
ORVUserPrefsFactorySubForm::ORVUserPrefsFactorySubForm(short paneID, ORVUserPreferences& group, CPFormView* form,
                                                       CPFormViewItemsArranger* arranger, unsigned int id, long left,
                                                       long top, long width, long height, long resizing)
    : CPFormViewPaneSubForm_T(form, arranger, id, left, top, width, height, resizing)
{
    // The form may be null, in which case the pane is made without a window.
    CPWindow* window = form ? form->GetWindow() : nullptr;
    std::unique_ptr<CPFormView> pane;
    if (gPaneFactory)
        pane = gPaneFactory->MakePane(paneID, group, window, this, 1, 0, 0, -1, -1, 12, form);
    // Covers both a missing factory and one that returns null for this paneID, so Hold gets a pane
    // in either case. The arguments match those given to the factory, which puts the empty pane in
    // the same place.
    if (!pane)
        pane = std::make_unique<ORVUserPrefsEmptyFormView>(group, window, this, 1, 0, 0, -1, -1, 12, form);
    // Ownership passes to the sub-form here; the local pointer is null afterwards.
    Hold(std::move(pane));
}
