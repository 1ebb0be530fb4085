/*
 * Runs the contact search from typed text to a confirmed entry reference. A search refills one
 * array of contacts, which the list reads by reference, and the loop copies the selected one into
 * a single slot that the panel reads through pointers. Both items therefore draw the dialog's live
 * data and have to be refreshed when it changes. The criterion picks the property searched, the
 * layout of the list and panel, and the wording of the result comment.
 */
#include "app/business/records/ORVFindAddressDialog.h"

#include <iterator>
#include <memory>

#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

namespace {

constexpr short kFindAddressDialogID = 1509;
constexpr short kCriteriaMenu = 69;
// "Une personne trouvée." ... "^1 premières personnes ou sociétés trouvées."
constexpr short kFoundList = 615;
// Serves both as the cap given to FindEntries and as the test for the "first ones found" wording
// in Search, so the two stay in step. Listing the whole book does not use it.
constexpr long kFoundLimit = 50;

constexpr unsigned short kTextFont = 3;
constexpr unsigned short kTextSize = 10;
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
constexpr unsigned short kTextMode = 1;
constexpr short kRowHeight = 12;
constexpr short kMargin = 5;
constexpr short kRowBaseline = 10;
constexpr short kPanelBaseline = 14;
constexpr short kPanelLineStep = 13;
constexpr short kWideColumn = 180;
constexpr short kTownColumn = 125;
constexpr short kPlaceColumn = 150;
constexpr short kRightColumn = 185;

// What each criterion searches, and its comment entries for one, fewer than
// the limit, and the limit found (0: no comment).
struct Criterion {
    CPAddressBookCode kind;
    CPAddressBookCode property;
    short one;
    short some;
    short first;
};
// The rows stand in the order of ORVFindAddressCriterion, since CriterionOf finds them by
// position. A new criterion needs its row at the matching place.
constexpr Criterion kCriteria[] = {
    {kABPersonsAndCompanies, kABCompanyName, 3, 6, 9},
    {kABPerson, kABLastName, 1, 4, 7},
    {kABPerson, kABFirstName, 1, 4, 7},
    {kABAll, kABZip, 0, 0, 0},
    {kABAll, kABCity, 0, 0, 0},
};

// Turns the pop-up's value, counted from 1, into a table row counted from 0: 4
// (kORVFindByCodePostal) gives kCriteria[3], the zip row. Values outside 1 to 5 give null, which
// Search has to test for.
const Criterion* CriterionOf(short criterion)
{
    if (criterion < 1 || criterion > static_cast<short>(std::size(kCriteria)))
        return nullptr;
    return &kCriteria[criterion - 1];
}

// The two texts with one space between them when both hold something.
void Join(const unsigned char* first, const unsigned char* second, unsigned char* out)
{
    // `out` must not be the same buffer as `second`, because this copy would overwrite it before
    // it is read.
    CPStrCopy(first, out);
    // Byte 0 is the length, so this tests for empty texts. "75001" and "Paris" give "75001 Paris",
    // while "75001" and an empty town give "75001" with no trailing space.
    if (first[0] != 0 && second[0] != 0)
        CPStrConcat(out, ' ');
    CPStrConcat(out, second, 255);
}

// `field` (of `size` bytes) gets the property, cut to its field.
void CopyProperty(bool found, const unsigned char* value, unsigned char* field, std::size_t size)
{
    // One byte of the field holds the length: the 10-byte `siret` takes at most 9 characters. When
    // the property was not found the field keeps its initial value, and whatever an earlier call
    // left in the shared buffer is not copied.
    if (found)
        CPStrCopy(value, field, static_cast<short>(size - 1));
}

// Builds the in-memory contact from one book entry. The reference is kept beside the texts because
// it is what the dialog finally returns; the texts only serve for display here.
ORVContactInfos ReadContact(CPAddressBookRef ref, CPAddressBookEntry& entry)
{
    ORVContactInfos contact;
    contact.entryRef = ref;
    FactureAddress& address = contact.address;
    unsigned char value[256] = {0};
    // `value` is reused for each property. It is passed as a pointer, so CopyProperty reads what
    // GetProperty has just written, whichever argument is evaluated first.
    CopyProperty(entry.GetProperty(kABCompanyName, value), value, address.societe, sizeof address.societe);
    CopyProperty(entry.GetProperty(kABFirstName, value), value, address.prenom, sizeof address.prenom);
    CopyProperty(entry.GetProperty(kABLastName, value), value, address.nom, sizeof address.nom);
    CopyProperty(entry.GetProperty(kABSIRET, value), value, contact.siret, sizeof contact.siret);
    std::unique_ptr<CPAddressBookAddress> postal;
    // Addresses count from 1 and just the first is used. An entry without one still becomes a
    // contact, with its postal fields left as constructed.
    if (entry.GetNbOfAddresses() >= 1 && entry.GetNthAddress(1, &postal) && postal) {
        CopyProperty(postal->GetProperty(kABStreet, value), value, address.adresse1, sizeof address.adresse1);
        CopyProperty(postal->GetProperty(kABStreet2, value), value, address.adresse2, sizeof address.adresse2);
        CopyProperty(postal->GetProperty(kABZip, value), value, address.cp, sizeof address.cp);
        CopyProperty(postal->GetProperty(kABCity, value), value, address.ville, sizeof address.ville);
        CopyProperty(postal->GetProperty(kABCountry, value), value, address.pays, sizeof address.pays);
    }
    return contact;
}

// Draws `text` fitted into `width` at (h, v), in bold or plain.
void DrawFitted(CPGraphicEnv* env, const unsigned char* text, short h, short v, short width, bool bold)
{
    // The fitting works on a copy, so the caller's text stays whole. The face is set before the
    // measuring because bold and plain text have different widths.
    unsigned char fitted[256];
    CPStrCopy(text, fitted);
    env->SetTextFace(bold ? kBold : kPlain);
    CPImplSizeOnWidthString(env, fitted, width, false, true);
    env->DrawLeftString(h, v, fitted);
}

// The contact's fixed-size fields unpacked into full 256-byte strings, so that the drawing code
// can test lengths and join texts without knowing each field's size. It keeps no link to the
// contact after construction.
struct ContactTexts {
    unsigned char societe[256];
    unsigned char nom[256];
    unsigned char prenom[256];
    unsigned char adresse1[256];
    unsigned char adresse2[256];
    unsigned char cp[256];
    unsigned char ville[256];
    unsigned char pays[256];
    unsigned char siret[256];

    explicit ContactTexts(const ORVContactInfos& contact)
    {
        const FactureAddress& a = contact.address;
        ORVReadTextField(a.societe, societe);
        ORVReadTextField(a.nom, nom);
        ORVReadTextField(a.prenom, prenom);
        ORVReadTextField(a.adresse1, adresse1);
        ORVReadTextField(a.adresse2, adresse2);
        ORVReadTextField(a.cp, cp);
        ORVReadTextField(a.ville, ville);
        ORVReadTextField(a.pays, pays);
        ORVReadTextField(contact.siret, siret);
    }
};

}  // namespace

// The list ---------------------------------------------------------------------

ORVFindAddressListItem::ORVFindAddressListItem(CPDialog* dialog, short item, ORVUserInterface& group,
                                               CPArray_T<ORVContactInfos>& contacts, bool focus)
    : CPDialogListItem(dialog, item, 0, kRowHeight, false, false, true, focus), mGroup(group), mContacts(contacts)
{
    SetCellHeight(kRowHeight);
    SetSelectionMode(1);
}

ORVFindAddressListItem::~ORVFindAddressListItem() = default;

// Changes the columns and the emphasis but does not reorder the rows, which stay in the order the
// book returned them.
void ORVFindAddressListItem::SetSortOrder(short criterion)
{
    mSortOrder = criterion;
    Refresh();
}

// Draws one row in three steps: a white background, the contact's texts, then the base class's
// drawing with the selection state. A row outside the array gets no text, so a redraw while rows
// and contacts differ in number reads nothing out of range.
void ORVFindAddressListItem::DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected)
{
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    env->ClearGraphicMode();
    env->SetTextStyle(kTextFont, kTextSize, kPlain, kTextMode);
    if (row >= 0 && row < static_cast<std::int64_t>(mContacts.GetNumItems())) {
        ORVContactInfos contact;
        // Rows count from 0 and array items from 1, so row 0 reads item 1.
        mContacts.GetArrayItem(static_cast<unsigned int>(row + 1), &contact);
        const ContactTexts t(contact);
        unsigned char name[256];
        // The last name leads only when it is the criterion; the other four put the first name in
        // front.
        if (mSortOrder == kORVFindByNom)
            Join(t.nom, t.prenom, name);
        else
            Join(t.prenom, t.nom, name);
        // `h` moves on by a column width inside the calls below. With rect.left at 0 the three
        // columns start at 5, 185 and 365.
        short h = static_cast<short>(rect.left + kMargin);
        const short v = static_cast<short>(rect.top + kRowBaseline);
        if (mSortOrder == kORVFindByNom || mSortOrder == kORVFindByPrenom) {
            DrawFitted(env, name, h, v, kWideColumn, true);
            DrawFitted(env, t.societe, h += kWideColumn, v, kWideColumn, false);
            DrawFitted(env, t.ville, h += kWideColumn, v, kTownColumn, false);
        } else {
            // Bold marks the column that was searched. The company is bold for its own criterion,
            // and the place further down for the zip code or the town.
            DrawFitted(env, t.societe, h, v, kWideColumn, mSortOrder == kORVFindBySociete);
            DrawFitted(env, name, h += kWideColumn, v, kWideColumn, false);
            unsigned char place[256];
            // The searched part comes first: "75001 Paris" by zip code, "Paris (75001)" otherwise.
            // The space before the bracket is added only when there is a town, so the text does
            // not start with a blank.
            if (mSortOrder == kORVFindByCodePostal) {
                Join(t.cp, t.ville, place);
            } else {
                CPStrCopy(t.ville, place);
                if (t.ville[0] != 0)
                    CPStrConcat(place, ' ');
                CPStrConcat(place, '(');
                CPStrConcat(place, t.cp, 255);
                CPStrConcat(place, ')');
            }
            DrawFitted(env, place, h += kWideColumn, v, kPlaceColumn,
                       mSortOrder == kORVFindByCodePostal || mSortOrder == kORVFindByVille);
        }
    }
    CPDialogListItem::DrawLine(env, row, rect, selected);
    env->ClearGraphicMode();
}

// The contact chosen -------------------------------------------------------------

ORVFindAddressDisplayItem::ORVFindAddressDisplayItem(CPDialog* dialog, short item, ORVUserInterface& group,
                                                     const ORVContactInfos* contact, const bool* chosen)
    : CPDialogCustomItem(dialog, item, true), mGroup(group), mContact(contact), mChosen(chosen)
{
}

ORVFindAddressDisplayItem::~ORVFindAddressDisplayItem() = default;

void ORVFindAddressDisplayItem::SetComment(const unsigned char* comment)
{
    CPStrCopy(comment, mComment, 255);
    Refresh();
}

void ORVFindAddressDisplayItem::SetSortOrder(short criterion)
{
    mSortOrder = criterion;
    Refresh();
}

// Draws the panel from the dialog's current choice, read through the pointers at drawing time.
// Nothing here notices a change of choice, so Run has to call Refresh.
void ORVFindAddressDisplayItem::Draw(CPGraphicEnv* env, Rect rect)
{
    if (!IsVisible())
        return;
    env->Draw3DSubPlacardBackground(rect, true);
    env->ClearGraphicMode();
    env->SetTextStyle(kTextFont, kTextSize, kPlain, kTextMode);
    const short left = static_cast<short>(rect.left + kMargin);
    short v = static_cast<short>(rect.top + kPanelBaseline);
    if (!*mChosen) {
        env->SetTextFace(kBold);
        env->DrawLeftString(left, v, mComment);
        return;
    }
    const ContactTexts t(*mContact);
    unsigned char name[256];
    if (mSortOrder == kORVFindByPrenom)
        Join(t.prenom, t.nom, name);
    else
        Join(t.nom, t.prenom, name);
    if (mSortOrder == kORVFindByNom || mSortOrder == kORVFindByPrenom) {
        // An empty name takes no line, and the company moves up to the first baseline. With
        // rect.top at 0 the baselines are 14, 27 and 40.
        if (name[0] != 0) {
            DrawFitted(env, name, left, v, kWideColumn, true);
            v = static_cast<short>(v + kPanelLineStep);
        }
        // The company's line is counted even when it is empty, so the SIRET keeps its place under
        // it.
        DrawFitted(env, t.societe, left, v, kWideColumn, false);
        v = static_cast<short>(v + kPanelLineStep);
        if (t.siret[0] != 0)
            DrawFitted(env, t.siret, left, v, kWideColumn, false);
    } else {
        DrawFitted(env, t.societe, left, v, kWideColumn, true);
        v = static_cast<short>(v + kPanelLineStep);
        if (name[0] != 0)
            DrawFitted(env, name, left, v, kWideColumn, false);
    }

    // The address column starts again at the top, to the right of the names. It takes the width
    // that remains: a panel 500 wide leaves 315.
    const short right = static_cast<short>(rect.left + kRightColumn);
    const short width = static_cast<short>(rect.right - rect.left - kRightColumn);
    v = static_cast<short>(rect.top + kPanelBaseline);
    // Empty street lines are skipped without moving `v`, so the town line closes up under the last
    // line drawn.
    for (const unsigned char* line : {t.adresse1, t.adresse2}) {
        if (line[0] != 0) {
            DrawFitted(env, line, right, v, width, false);
            v = static_cast<short>(v + kPanelLineStep);
        }
    }
    unsigned char place[256];
    unsigned char town[256];
    // Joined in two steps through `town`, giving for example "75001 Paris France". Each missing
    // part drops out together with its space.
    Join(t.cp, t.ville, town);
    Join(town, t.pays, place);
    if (place[0] != 0)
        DrawFitted(env, place, right, v, width, false);
}

// The dialog ---------------------------------------------------------------------

namespace {

// Owns the contacts, the choice and the dialog items for one search session. The member order
// matters: the list and the panel receive the addresses of mContacts, mChosen and mHasChosen, and
// the items are built on mDialog, so these are declared first and destroyed last.
class FindAddressDialog {
public:
    FindAddressDialog(const unsigned char* title, ORVUserInterface& group, CPAddressBook& book)
        : mBook(book),
          mDialog(kFindAddressDialogID, nullptr, title, kORVFindAddressOK, kORVFindAddressCancel, 0, 0, 0),
          mCriterion(&mDialog, kORVFindAddressCriterion, kCriteriaMenu, kORVFindBySociete),
          mText(&mDialog, kORVFindAddressText, reinterpret_cast<const unsigned char*>(""), true),
          mList(&mDialog, kORVFindAddressList, group, mContacts, false),
          mDisplay(&mDialog, kORVFindAddressContact, group, &mChosen, &mHasChosen)
    {
        mDialog.Show();
    }

    // Each pass reads the selection again, updates the panel and the OK button to match, then
    // waits for one action. `*ref` is written only on a confirmed choice.
    bool Run(CPAddressBookRef* ref)
    {
        std::int64_t lastRow = -1;
        bool lastHas = false;
        for (;;) {
            std::int64_t row = -1;
            mHasChosen = false;
            // The row is checked against the array as well, because a search replaces the contacts
            // under the list.
            if (mContacts.GetNumItems() > 0 && mList.GetFirstSelectedRow(&row) && row >= 0 &&
                row < static_cast<std::int64_t>(mContacts.GetNumItems())) {
                mContacts.GetArrayItem(static_cast<unsigned int>(row + 1), &mChosen);
                mHasChosen = true;
            }
            // Redraws the panel only when the choice appears, disappears or moves to another row.
            // New search results need no test here, since Search refreshes the panel itself.
            if (mHasChosen != lastHas || (mHasChosen && row != lastRow))
                mDisplay.Refresh();
            lastHas = mHasChosen;
            lastRow = row;
            mDialog.SetButtonState(kORVFindAddressOK, mHasChosen);

            const short hit = mDialog.WaitForAction();
            if (hit <= 0)
                continue;
            switch (hit) {
                case kORVFindAddressText: {
                    unsigned char text[256];
                    mDialog.SetButtonState(kORVFindAddressSearch, mText.GetText(text)[0] != 0);
                    break;
                }
                case kORVFindAddressSearch: Search(); break;
                // The answer is ignored, so an action in the list does not end the dialog; the
                // next pass picks up the new selection.
                case kORVFindAddressList: mDialog.HandleDefaultAction(hit); break;
                case kORVFindAddressOK:
                    // The choice is tested again here although the button follows it, as mChosen
                    // means nothing while mHasChosen is false.
                    if (mHasChosen && mDialog.IsValidDialog()) {
                        *ref = mChosen.entryRef;
                        return true;
                    }
                    break;
                default:
                    // A true answer for one of the remaining items ends the dialog without a
                    // choice, leaving `*ref` untouched.
                    if (mDialog.HandleDefaultAction(hit))
                        return false;
                    break;
            }
        }
    }

private:
    // Replaces the contacts with the entries found, then brings the list, the panel and the
    // comment into line with them. The array is emptied first, so a failed search shows an empty
    // list instead of the previous results.
    void Search()
    {
        unsigned char text[256];
        mText.GetText(text);
        mContacts.Clear();
        const short criterion = mCriterion.GetValue();
        const Criterion* by = CriterionOf(criterion);
        std::unique_ptr<CPAddressBookSelection> selection;
        bool found = false;
        if (text[0] == 0)
            found = mBook.GetAllEntries(kABAll, &selection, 0);
        else if (by)
            found = mBook.FindEntries(by->kind, by->property, kABBeginsWith, text, &selection, kFoundLimit);
        if (found && selection) {
            const long count = selection->GetNbOfEntries();
            for (long n = 1; n <= count; ++n) {
                CPAddressBookRef ref = 0;
                std::unique_ptr<CPAddressBookEntry> entry;
                // An entry that cannot be read is skipped. The rows and the count shown therefore
                // follow mContacts, not the size of the selection.
                if (selection->GetNthEntry(n, &ref, &entry) && entry)
                    mContacts.AddItem(ReadContact(ref, *entry));
            }
        }
        selection.reset();

        mList.StartLoading();
        mList.RemoveRows();
        // One row for each contact, which keeps the rule that row r shows item r + 1.
        mList.AddRows(mContacts.GetNumItems());
        mList.EndLoading();
        mList.SetSortOrder(criterion);
        mDisplay.SetSortOrder(criterion);

        unsigned char comment[256] = {0};
        // The comment stays empty for a listing of the whole book and for the zip code and town
        // criteria, whose entries are 0.
        if (text[0] != 0 && by && by->one != 0) {
            const long count = mContacts.GetNumItems();
            // By company, 1 contact takes entry 3, 12 take entry 6 and 50 take entry 9. No contact
            // at all also takes `some`, with 0 as the number.
            const short entry = count == 1 ? by->one : count < kFoundLimit ? by->some : by->first;
            unsigned char number[256];
            CPStrGet(kFoundList, entry, comment);
            CPStrInsertVar(comment, 1, CPLongToString(static_cast<int>(count), number));
        }
        // Set even when empty, so the comment of an earlier search does not remain.
        mDisplay.SetComment(comment);
        // With the whole text selected, the next typing replaces it.
        mText.SelectAllText();
    }

    CPAddressBook& mBook;
    CPArray_T<ORVContactInfos> mContacts{5};
    ORVContactInfos mChosen;
    bool mHasChosen = false;
    CPDialog mDialog;
    CPDialogPopUpItem mCriterion;
    CPDialogTextItem mText;
    ORVFindAddressListItem mList;
    ORVFindAddressDisplayItem mDisplay;
};

}  // namespace

bool ORVFindAddressDialog(const unsigned char* title, ORVUserInterface& group, CPAddressBook& book,
                          CPAddressBookRef* ref, Point* /*position*/)
{
    // Tested before the dialog is built, because the constructor already shows it.
    if (!ref)
        return false;
    FindAddressDialog dialog(title, group, book);
    return dialog.Run(ref);
}
