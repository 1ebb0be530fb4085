/*
 * Turns the rows of a standard list into text, colours and small pictures, keeps the selection
 * across a new sort, and runs the corner menu for columns, font, size and layouts. FillLine loads
 * one line's records into members; GetLineString and SetLineStyle call it for the line they are
 * given, while DrawLineItem relies on the line filled last. The list view listens to its owner, to
 * the application container and to the open group, whose separators and line settings it follows.
 * The corner view changes nothing itself: it passes choices to the owner and the header. The owner
 * must outlive both views.
 */
#include "app/displays/ORVStdListView.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/persistence/CPResourceSet.h"

#include <cmath>
#include <cstring>

namespace {

constexpr short kORVStdRemainderStrings = 442;
constexpr short kORVStdMenuStrings = 276;
constexpr short kORVStdCornerHelps = 403;
constexpr short kORVStdCornerHelp = 41;

// Meant for short texts, as the length has to fit in the single byte in front; the callers here
// pass at most one character.
unsigned char* ORVStdSetText(unsigned char* text, const char* value)
{
    const std::size_t n = std::strlen(value);
    text[0] = static_cast<unsigned char>(n);
    std::memcpy(text + 1, value, n);
    return text;
}

// A length-prefixed field of a record into `text`.
unsigned char* ORVStdCopyField(const unsigned char* field, std::size_t capacity, unsigned char* text)
{
    // The capacity includes the length byte: a 32-byte field yields at most 31 characters, even if
    // its count says 200, so a damaged record does not cause a read past the field.
    const std::size_t n = field[0] < capacity ? field[0] : capacity - 1;
    text[0] = static_cast<unsigned char>(n);
    std::memcpy(text + 1, field + 1, n);
    return text;
}

// The codes are single bytes in Mac Roman, not UTF-8. A status other than these three gives an
// empty text.
const char* ORVStdStatusText(OpStatus status)
{
    switch (status) {
        case kOpPrevue: return "?";
        case kOpEngagee: return "\xA5";  // the bullet
        case kOpPointee: return "\xC3";  // the check mark
        default: return "";
    }
}

// Guards the VAT percentage against dividing by almost nothing. Either sign counts: -0.00005 is
// near zero, 0.01 is not.
bool ORVStdNearZero(double value)
{
    return std::fabs(value) < 0.0001;
}

}  // namespace

// List view --------------------------------------------------------------------------------------

ORVStdListView::ORVStdListView(ORVStdListOwner& owner, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                               long left, long top, long width, long height, long resizing, ORVStdListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header), mOwner(&owner)
{
    mOwner->SetListView(this);
    // The container tells when a group opens or closes. It may be null, in which case the view
    // follows just the group that is open now, if any.
    if (gContainer)
        gContainer->AddListener(this, false);
    ListenToGroup();
    mOwner->AddListener(this, false);
    SetDrawFocusRing(false);
}

ORVStdListView::~ORVStdListView()
{
    mOwner->RemoveListener(this);
    // mGroup is set to null when the group closes, so a non-null pointer here is still a
    // broadcaster to detach from.
    if (mGroup)
        mGroup->RemoveListener(this);
    if (gContainer)
        gContainer->RemoveListener(this);
    if (mOwner->GetListView() == this)
        mOwner->SetListView(nullptr);
}

// Attaches the list to the open group and copies its present settings, since the messages report
// later changes alone. The caller must keep the returned broadcaster in order to detach from it.
// With no group open the result is null and the list's settings are left as they are.
CPBroadcaster* ORVFollowGroupLook(CPListWithHeaderView& list, bool notify)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    CPBroadcaster* broadcaster = group ? group->GetUserBroadcaster() : nullptr;
    if (broadcaster)
        broadcaster->AddListener(&list, notify);
    if (group) {
        list.SetColumnsSep(group->GetColumnsSep());
        list.SetLinesSep(group->GetLinesSep());
        list.SetLinesListing(group->GetLinesListing());
    }
    return broadcaster;
}

// Returns true when the message is dealt with, so the caller knows whether to pass it on to its
// base class. The group pointer is a reference because opening or closing a group replaces it in
// the caller.
bool ORVGroupLookMessage(CPListWithHeaderView& list, CPBroadcaster*& group, bool notify, CPBroadcaster* from,
                         unsigned int message, unsigned int code, void* data)
{
    if (message == kORVUserMessage && group && from == group && data) {
        // Only these three carry a flag; the group's other messages carry
        // other records (the group itself when it closes).
        const bool* on = static_cast<const bool*>(data);
        switch (code) {
            case kORVUserColumnsSepChanged: list.SetColumnsSep(*on); return true;
            case kORVUserLinesSepChanged: list.SetLinesSep(*on); return true;
            case kORVUserLinesListingChanged: list.SetLinesListing(*on); return true;
            default: return false;
        }
    }
    if (message == kORVContainerMessage && gContainer && from == gContainer) {
        if (code == kORVUserPrefsOpened) {
            // Detaches from the former group first, so the list does not remain a listener of two
            // groups, or twice of the same one.
            if (group)
                group->RemoveListener(&list);
            group = ORVFollowGroupLook(list, notify);
            list.SetDrawingMode(true);
            return true;
        }
        if (code == kORVUserPrefsClosed) {
            // The pointer is dropped here without a RemoveListener call, and drawing is switched
            // off until a group opens again. A later destructor call then finds null and skips the
            // broadcaster.
            group = nullptr;
            list.SetDrawingMode(false);
            return true;
        }
    }
    return false;
}

void ORVStdListView::ListenToGroup()
{
    mGroup = ORVFollowGroupLook(*this, false);
}

CPListHeader* ORVStdListView::GetHeader()
{
    return mOwner->GetHeader();
}

CPListHeaderView* ORVStdListView::GetHeaderView()
{
    return mOwner->GetHeaderView();
}

void ORVStdListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from == mOwner && message == kORVStdListMessage &&
        (code == kORVStdListSortChanged || code == kORVStdListFontChanged)) {
        Refresh();
        return;
    }
    // Runs after the owner's own messages and may replace mGroup; whatever it does not handle goes
    // to the base class.
    if (ORVGroupLookMessage(*this, mGroup, false, from, message, code, data))
        return;
    CPListWithHeaderView::ListenTo(from, message, code, data);
}

// Fills just the outputs that the line's type has: a split line leaves unfolded untouched, and an
// operation leaves splitReference untouched. The caller must look at the type before using them.
// On failure some outputs may already be written.
bool ORVStdListView::GetLineData(long line, ListDataType* type, ORVCompteDocumentInterface** account,
                                 Operation* operation, unsigned int* operationReference, SousOperation* splitLine,
                                 unsigned int* splitReference, bool* unfolded)
{
    ORVStdListData item;
    if (!GetLineData(line, &item) || !item.account)
        return false;
    *type = item.type;
    *account = item.account;
    switch (item.type) {
        case kORVStdListOperation:
            *operationReference = item.operation;
            *unfolded = item.unfolded;
            return item.account->GetOperation(item.operation, operation);
        case kORVStdListSousOperation:
            *operationReference = item.operation;
            *splitReference = item.sousOperation;
            // A split line needs its operation as well, because SetLineStyle takes the status and
            // the mode from the operation.
            return item.account->GetOperation(item.operation, operation) &&
                   item.account->GetSousOperation(item.sousOperation, splitLine);
        case kORVStdListRemainder:
            *operationReference = item.operation;
            return item.account->GetOperation(item.operation, operation);
        default: return false;
    }
}

void ORVStdListView::GetUserSelection(CPArray_T<ORVStdListData>& items)
{
    items.Clear();
    std::vector<long> rows;
    GetSelection(rows);
    for (long row : rows) {
        ORVStdListData item;
        if (GetLineData(row + 1, &item))
            items.AddItem(item);
    }
}

void ORVStdListView::SetUserSelection(CPArray_T<ORVStdListData>& items)
{
    std::vector<long> rows;
    for (unsigned int n = 1; n <= items.GetNumItems(); ++n) {
        ORVStdListData item;
        items.GetArrayItem(n, &item);
        long line = 0;
        // An item that is no longer in the list drops out of the selection; the others are
        // selected at the rows where they are now.
        if (SearchDataLine(item, &line))
            rows.push_back(line - 1);
    }
    SetSelection(rows);
}

bool ORVStdListView::FillLine(long line)
{
    // Both records are cleared first, so an operation line does not keep the split data of the
    // line before it. On failure mAccount becomes null, which is what DrawLineItem tests before it
    // uses the members.
    mOperation = Operation();
    mSplitLine = SousOperation();
    if (!GetLineData(line, &mType, &mAccount, &mOperation, &mOperationRef, &mSplitLine, &mSplitRef, &mUnfolded)) {
        mAccount = nullptr;
        return false;
    }
    return true;
}

void ORVStdListView::BeforeDrawingLine(long line)
{
    // The number formats are read again for each line, so a changed preference shows at the next
    // redraw. With no group open the last values stay in use.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        mDecimals = group->GetDecimals();
        mQuantityDecimals = group->GetTitresQtyDecimals();
        mThousands = group->GetThousands();
    }
    // The result can be ignored, because a null mAccount records the failure.
    FillLine(line);
}

void ORVStdListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    // Printed lines are moved down by 2. HiliteLine makes the same shift, and the two must stay
    // equal or the highlight would sit beside its text.
    if (IsPrinting())
        CPOffsetRect(rect, 0, 2);
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

void ORVStdListView::HiliteLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting())
        CPOffsetRect(rect, 0, 2);
    CPListWithHeaderView::HiliteLine(env, line, rect, highlighted);
}

unsigned char* ORVStdListView::FormatAmount(double amount, unsigned char* text) const
{
    return MacNumToStr(amount, text, mDecimals, mThousands);
}

unsigned char* ORVStdListView::ReferenceName(CPResourceSet& set, short id, unsigned char* text) const
{
    text[0] = 0;
    // An id of 0 means no reference. An id whose entry no longer exists also gives an empty text.
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
    return text;
}

// Columns that do not apply to a type stay empty: date, cheque number or status appear on the
// operation line and not on its split lines or remainder. The text is emptied first, so an
// unreadable line or an unknown column gives an empty cell.
void ORVStdListView::GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text)
{
    text[0] = 0;
    if (!FillLine(line))
        return;
    ORVCompteDocumentInterface& account = *mAccount;
    const Operation& op = mOperation;
    const SousOperation& split = mSplitLine;
    const bool isOp = mType == kORVStdListOperation;
    const bool isSplit = mType == kORVStdListSousOperation;
    // What the split lines have not used up: an operation of 100 with split lines totalling 70
    // leaves 30. The amount, expense and receipt columns all work from the amount chosen below.
    const double remainder = op.montant - op.montantSousOp;
    const double amount = isOp ? op.montant : (isSplit ? split.montant : remainder);
    switch (columnId) {
        case kORVStdColFold:
            // An operation without split lines has nothing to unfold and gets no mark.
            if (isOp && op.sousOpsNbr > 0)
                ORVStdSetText(text, mUnfolded ? "-" : "+");
            break;
        case kOperationFieldDate:
            if (isOp)
                CPDateToStr(op.date, text);
            break;
        case kOperationFieldDatePointe:
            if (isOp)
                CPDateToStr(op.GetDatePointe(), text);
            break;
        case kOperationFieldNote:
            if (isOp && op.note != 0)
                ORVStdSetText(text, "N");
            break;
        case kOperationFieldPieceJointe:
            if (isOp && op.pj != 0)
                ORVStdSetText(text, "P");
            break;
        case kOperationFieldNoCheque:
            if (isOp)
                ORVStdCopyField(op.noCheque, sizeof op.noCheque, text);
            break;
        case kOperationFieldLibelle:
            if (isOp)
                ORVStdCopyField(op.libelle, sizeof op.libelle, text);
            else if (isSplit)
                ORVStdCopyField(split.libelle, sizeof split.libelle, text);
            else
                CPStrGet(kORVStdRemainderStrings, 1, text);
            break;
        case kOperationFieldCategorie:
            // A remainder line shows the operation's category, as it has no record of its own. The
            // month, third party, project and allocation columns follow the same rule.
            ReferenceName(account.GetCategories(), isSplit ? split.categorie : op.categorie, text);
            break;
        case kOperationFieldMode:
            if (isOp)
                ReferenceName(account.GetModes(), op.mode, text);
            break;
        case kOperationFieldMois: CPGetMonthName(isSplit ? split.mois : op.mois, text); break;
        case kOperationFieldTva:
            // The remainder has no VAT of its own, and the operation's would be misleading there,
            // so the VAT columns leave it empty.
            if (!(mType == kORVStdListRemainder))
                ReferenceName(account.GetTVAs(), isSplit ? split.tva : op.tva, text);
            break;
        case kOperationFieldMontantTva:
            if (isOp || isSplit)
                FormatAmount(isOp ? op.montantTva : split.montantTva, text);
            break;
        case kOperationFieldMontantHT:
            // The amount without tax: 120 with 20 of VAT gives 100.
            if (isOp || isSplit)
                FormatAmount(isOp ? op.montant - op.montantTva : split.montant - split.montantTva, text);
            break;
        case kOperationFieldReleve:
            if (isOp)
                ORVStdCopyField(op.releve, sizeof op.releve, text);
            break;
        case kOperationFieldVirement:
            if (isOp)
                ReferenceName(account.GetTargets(), op.virementId, text);
            break;
        case kOperationFieldCreation:
            if (isOp)
                CPDateToStr(op.header.creation, text);
            break;
        case kOperationFieldModification:
            if (isOp)
                CPDateToStr(op.header.modification, text);
            break;
        case kOperationFieldQuantity:
            if (isOp) {
                MacNumToStr(op.isATitre ? double(op.quantity) : 0.0, text, mQuantityDecimals, mThousands);
                // Drops trailing zeros, then a separator left at the end: 12.500 becomes 12.5 and
                // 12.000 becomes 12. Without decimals this must not run, or 100 would shrink to 1.
                if (mQuantityDecimals > 0) {
                    while (text[0] > 0 && text[text[0]] == '0')
                        --text[0];
                    if (text[0] > 0 && (text[text[0]] == ',' || text[text[0]] == '.'))
                        --text[0];
                }
            }
            break;
        case kOperationFieldMontant: FormatAmount(amount, text); break;
        case kOperationFieldDepense:
            // Each amount lands in one of the two columns: -25 shows as 25 under expenses and
            // leaves receipts empty. Zero counts as a receipt.
            if (amount < 0)
                FormatAmount(-amount, text);
            break;
        case kOperationFieldRecette:
            if (amount >= 0)
                FormatAmount(amount, text);
            break;
        case kOperationFieldStatus:
            if (isOp)
                ORVStdSetText(text, ORVStdStatusText(op.status));
            break;
        case kOperationFieldTiers:
            ReferenceName(account.GetTiers(), isSplit ? split.tiers : op.tiers, text);
            break;
        case kOperationFieldAffaire:
            ReferenceName(account.GetAffaires(), isSplit ? split.affaire : op.affaire, text);
            break;
        case kOperationFieldPourcentageTva:
            if (isOp || isSplit) {
                // The rate is worked out from the amounts: 20 of VAT in 120 leaves a base of 100
                // and gives 20. If the VAT or the base is near zero the cell stays empty, which
                // also avoids the division by zero.
                const double vat = isOp ? op.montantTva : split.montantTva;
                const double base = (isOp ? op.montant : split.montant) - vat;
                if (!ORVStdNearZero(vat) && !ORVStdNearZero(base))
                    MacNumToStr(100.0 * vat / base, text, 2, false);
            }
            break;
        case kOperationFieldAffectation:
            ReferenceName(account.GetAffectations(), isSplit ? split.affectation : op.affectation, text);
            break;
        case kOperationFieldNoPiece:
            if (isOp)
                ORVStdCopyField(op.noPiece, sizeof op.noPiece, text);
            break;
        default: break;
    }
}

// For a line of 0 or less, or one that cannot be read, no colour is chosen and just the font is
// set.
void ORVStdListView::SetLineStyle(CPGraphicEnv* env, long line)
{
    Classement primary = kClassementDate, secondary = kClassementDate;
    bool primaryAscending = true, secondaryAscending = true;
    mOwner->GetClassement(&primary, &primaryAscending, &secondary, &secondaryAscending);
    env->ClearDrawingMode();
    unsigned char face = 0;
    if (line > 0 && FillLine(line)) {
        const Operation& op = mOperation;
        const bool isSplit = mType == kORVStdListSousOperation;
        const double amount = mType == kORVStdListOperation
                                  ? op.montant
                                  : (isSplit ? mSplitLine.montant : op.montant - op.montantSousOp);
        const short categorie = isSplit ? mSplitLine.categorie : op.categorie;
        RGBColor color{0, 0, 0};
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        // Leaves the colour black when no group is open, since the colours are the group's.
        auto groupColor = [&](short index) {
            if (group)
                group->GetColor(index, &color, nullptr);
        };
        switch (mOwner->GetColorMode()) {
            case kORVStdListOneColor: groupColor(0); break;
            // The sign is that of the line itself, so a split line can differ in colour from its
            // operation. Zero is coloured like a receipt.
            case kORVStdListColorBySign: groupColor(amount >= 0 ? 2 : 1); break;
            // The status colours start at index 3; DrawLineItem uses the same sum for the status
            // oval, so both must change together.
            case kORVStdListColorByStatus: groupColor(static_cast<short>(3 + op.status)); break;
            case kORVStdListColorByCategorie:
                // A line without a category, or with one that no longer exists, stays black. Split
                // lines use their own category, whereas the mode below is the operation's for all
                // line types.
                if (CPResourceSet& set = mAccount->GetCategories(); categorie != 0 && set.ResourceExists(categorie)) {
                    Categorie record;
                    set.GetResource(categorie, &record, sizeof record);
                    groupColor(record.colorID);
                }
                break;
            case kORVStdListColorByMode:
                if (CPResourceSet& set = mAccount->GetModes(); op.mode != 0 && set.ResourceExists(op.mode)) {
                    Mode record;
                    set.GetResource(op.mode, &record, sizeof record);
                    groupColor(record.colorID);
                }
                break;
            default: break;
        }
        // In dark mode the chosen colour is not applied, whatever the colour mode.
        if (!env->IsDarkMode())
            env->SetForeColor(color);
        // While the list is sorted first by this date, operations that have none are set apart by
        // their own face. Split lines and remainders keep the plain one.
        if (mType == kORVStdListOperation && primary == kClassementDatePointe && op.datePointe == 0)
            face = 2;
    }
    env->SetTextStyle(mOwner->GetTextFont(IsPrinting()), mOwner->GetTextSize(IsPrinting()), face, 1);
}

// Works from the members, not from the line argument, so the line being drawn must be the one
// filled last.
void ORVStdListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                  CPListHeaderStyle style, bool highlighted)
{
    if (mType == kORVStdListOperation && mAccount) {
        Rect cell = rect;
        // Centres a cell as wide as the line is high: for a column from 100 to 140 and a height of
        // 16, the left edge is 120 - 8 = 112. The right edge is not moved.
        cell.left = static_cast<short>((rect.left + rect.right) / 2 - (rect.bottom - rect.top) / 2);
        if (columnId == kOperationFieldNote || columnId == kOperationFieldPieceJointe) {
            const bool has = columnId == kOperationFieldNote ? mOperation.note != 0 : mOperation.pj != 0;
            if (has) {
                // The names are length-prefixed: \x16 is 22 and \x14 is 20, the numbers of
                // characters that follow. Renaming a picture means changing its count too.
                const char* name =
                    columnId == kOperationFieldNote ? "\x16" "smallpicture_note.tiff" : "\x14" "smallpicture_pj.tiff";
                env->DrawPicture(reinterpret_cast<const unsigned char*>(name), cell);
            }
            // Leaves even when there is no picture, so these cells stay blank on an operation line
            // and the base class draws nothing in them.
            return;
        }
        // On paper the status is left to the base class, without the coloured oval and picture.
        if (columnId == kOperationFieldStatus && !IsPrinting()) {
            RGBColor color{0, 0, 0};
            if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
                group->GetColor(static_cast<short>(3 + mOperation.status), &color, nullptr);
            env->SetForeColor(color);
            Rect oval = cell;
            CPInsetRect(oval, 1, 1);
            env->PaintOval(oval);
            // Any status other than the first two gets the third picture, drawn over the oval.
            const char* name = mOperation.status == kOpPrevue    ? "\x17" "smallpicture_prevu.tiff"
                               : mOperation.status == kOpEngagee ? "\x18" "smallpicture_engage.tiff"
                                                                 : "\x18" "smallpicture_pointe.tiff";
            env->DrawPicture(reinterpret_cast<const unsigned char*>(name), cell);
            return;
        }
    }
    CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted);
}

// Corner view ------------------------------------------------------------------------------------

ORVStdListDisplayView::ORVStdListDisplayView(ORVStdListOwner& owner, ORVStdListView* list, CPPaneContainer* window,
                                             CPPane* parent, unsigned int paneId, long left, long top, long width,
                                             long height, long resizing)
    : CPListWithHeaderDisplayView(list, window, parent, paneId, left, top, width, height, resizing), mOwner(&owner)
{
    mOwner->SetCornerView(this);
}

ORVStdListDisplayView::~ORVStdListDisplayView()
{
    // Clears the entry if it is still this view, so that a corner view registered later keeps its
    // place.
    if (mOwner->GetCornerView() == this)
        mOwner->SetCornerView(nullptr);
}

void ORVStdListDisplayView::DrawContents(CPGraphicEnv* env, Rect frame, Rect update)
{
    CPListWithHeaderDisplayView::DrawContents(env, frame, update);
}

bool ORVStdListDisplayView::GetHelp(Point, unsigned char* text, Rect* rect)
{
    CPStrGet(kORVStdCornerHelps, kORVStdCornerHelp, text);
    if (rect)
        GetFrame(rect);
    return true;
}

bool ORVStdListDisplayView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    ORVStdListHeader* header = mOwner->GetHeader();
    if (!header)
        return false;
    CPMenu menu(false);
    std::vector<unsigned int> positions;
    unsigned char caption[256];
    for (unsigned int p = 1; p <= header->GetNbOfColumns(); ++p) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        caption[0] = 0;
        if (!header->GetColumn(p, &id, &visible, caption))
            continue;
        // Columns without a title, such as the fold column, would give blank menu items and are
        // left out.
        if (id > 0 && caption[0] > 0) {
            menu.AddItem(caption, true, visible, false);
            // Menu items and column positions drift apart once a column is skipped. If the fold
            // column stands at 1 and column 2 has a title, item 1 stands for column 2, so
            // positions[0] is 2.
            positions.push_back(p);
        }
    }
    // Both submenus take the present font and size before they are attached to the menu.
    mFonts.SetTextFont(mOwner->GetTextFont(false));
    mSizes.SetTextSize(mOwner->GetTextSize(false));
    // HandleMenuChoice counts on this layout. With n columns, the separator is item n + 1, the
    // fonts n + 2 and the sizes n + 3, and the layout items begin at n + 4. An item added here
    // changes the arithmetic there.
    menu.AddSeparator(false);
    unsigned char title[256];
    menu.AddSubMenuItem(CPStrGet(kORVStdMenuStrings, 4, title), true, mFonts);
    menu.AddSubMenuItem(CPStrGet(kORVStdMenuStrings, 5, title), true, mSizes);
    SetupHeaderMenuManager(&menu, mOwner->GetGlobalColumns(), mOwner->GetLocalColumns());
    // The vertical coordinate comes first: the menu opens at the bottom of the corner, under the
    // mouse's horizontal position.
    const Point at{static_cast<short>(GetHeight() - 1), where.h};
    short menuTag = 0, subItem = 0;
    const short item = menu.ChooseItem(1, *this, at, &menuTag, &subItem);
    HandleMenuChoice(item, menuTag, subItem, positions);
    return false;
}

void ORVStdListDisplayView::HandleMenuChoice(short item, short menuTag, short subItem,
                                             const std::vector<unsigned int>& positions)
{
    ORVStdListHeader* header = mOwner->GetHeader();
    // An item of 0 or less means that nothing was chosen.
    if (item <= 0 || !header)
        return;
    const auto n = static_cast<short>(positions.size());
    if (item <= n) {
        const unsigned int position = positions[static_cast<std::size_t>(item - 1)];
        // Goes through ShowStdColumn so that the amount column and the expense and receipt pair
        // keep their opposite visibilities.
        header->ShowStdColumn(position, !header->ColumnIsVisible(position));
        return;
    }
    if (item <= n + 3) {
        // The tag tells which submenu the choice came from, and subItem is the entry within it.
        // The owner's setters then update the header and announce the change.
        if (menuTag == kCPTextFontsMenuID) {
            unsigned char name[256] = {0};
            mOwner->SetTextFont(mFonts.GetTextFont(subItem, name));
        } else if (menuTag == kCPTextSizesMenuID) {
            mOwner->SetTextSize(mSizes.GetTextSize(subItem));
        }
        return;
    }
    bool reset = false;
    Point position{0, 0};
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        position = group->GetEnumerationPos();
    // The layout items are numbered from 1 again: with 20 columns, item 24 becomes 24 - 20 - 3 =
    // 1.
    if (HandleHeaderMenuChoice(*header, mOwner->GetGlobalColumns(), mOwner->GetLocalColumns(),
                               static_cast<short>(item - n - 3), nullptr, &reset, &position)) {
        if (reset)
            header->ClearColumns();
        else
            header->CheckColumns();
    }
}
