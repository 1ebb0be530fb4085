/*
 * Shows an account's register as a list, turning each operation, split, remainder or group line
 * into text, colours and pictures, and working out the running balances. A line's records are
 * first read into members that the style, text and drawing methods share, so these must always
 * belong to the line at hand. Balances are held in arrays parallel to the lines, built in one
 * pass, then shifted and extended as lines change. When printing, the line height and range come
 * from the page record set beforehand. The corner button offers the menu of columns, fonts and
 * sizes.
 */
#include "app/account/register/ORVCompteListView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationFields.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListHeaderMenu.h"

namespace {

constexpr RGBColor kGroupLineColor{0x5000, 0x5D00, 0x6D00};
constexpr unsigned char kBoldFace = 1;
constexpr unsigned char kItalicFace = 2;
constexpr unsigned char kCondenseFace = 32;
// The smallest size a month name is drawn in to fit its cell.
constexpr unsigned short kSmallestMonthSize = 8;
constexpr short kPrintedLineShift = 2;
constexpr short kSplitIndent = 15;
constexpr short kRoundedCorner = 5;
constexpr short kHelpStrings = 403;
constexpr short kCornerHelp = 41;
constexpr short kMenuStrings = 276;
constexpr short kFontsItem = 4;  // "Police"
constexpr short kSizesItem = 5;  // "Taille"
// Below this a VAT or net amount counts as zero, and no percentage is shown.
constexpr double kVatTolerance = 0.0001;
// The lines are this much taller than the register's text size.
constexpr short kTextLineMargin = 5;
// The colours of the group's list for the statuses, by status.
constexpr short kStatusColors[] = {3, 4, 5};
// Mac Roman: "?", "•" and "√".
constexpr unsigned char kStatusMarks[] = {'?', 0xA5, 0xC3};

// The first byte of each name is its length: 0x16 is 22, the characters of
// "smallpicture_note.tiff". A renamed picture needs a new length, and a name starting with a
// hexadecimal digit would be swallowed by the escape before it.
constexpr unsigned char kNoteSmallPicture[] = "\x16smallpicture_note.tiff";
constexpr unsigned char kPieceJointeSmallPicture[] = "\x14smallpicture_pj.tiff";
// Indexed by status, so the order must follow the status values. The longest names have 24
// characters, which with the length byte and the closing zero fill the 26 bytes.
constexpr unsigned char kStatusPictures[3][26] = {
    "\x17smallpicture_prevu.tiff",
    "\x18smallpicture_engage.tiff",
    "\x18smallpicture_pointe.tiff",
};
constexpr unsigned char kGroupDarkLeft[] = "\x1Dlist_group_bkg_dark_left.tiff";
constexpr unsigned char kGroupLightLeft[] = "\x1Elist_group_bkg_light_left.tiff";
constexpr unsigned char kGroupDarkCenter[] = "\x1Flist_group_bkg_dark_center.tiff";
constexpr unsigned char kGroupLightCenter[] = "\x20list_group_bkg_light_center.tiff";
constexpr unsigned char kGroupDarkRight[] = "\x1Elist_group_bkg_dark_right.tiff";
constexpr unsigned char kGroupLightRight[] = "\x1Flist_group_bkg_light_right.tiff";
constexpr unsigned char kGroupOpen[] = "\x1Flist_group_disclosure_open.tiff";
constexpr unsigned char kGroupClosed[] = "\x21list_group_disclosure_closed.tiff";

// The current group's user document; null when no group is open.
ORVUserDocumentInterface* CurrentGroup()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? &ORVUserDocumentOf(*group) : nullptr;
}

// Makes a length-prefixed string from a C string. The length must fit in one byte.
void SetText(unsigned char* text, const char* value)
{
    const std::size_t length = std::strlen(value);
    text[0] = static_cast<unsigned char>(length);
    std::memcpy(text + 1, value, length);
}

// The name of record `id` of `set`; empty for 0 or an id the set lacks.
void ReferenceName(CPResourceSet& set, CPResID id, unsigned char* text)
{
    // With no such record the text is not written at all, so it is empty only if the caller
    // emptied it.
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
}

// The colour whose index a record of `set` names; none for a record id of
// 0 or missing.
template <class Record>
bool RecordColor(CPResourceSet& set, CPResID id, ORVUserDocumentInterface& group, RGBColor* color)
{
    // The record is read only for an id other than 0. It gives just an index, which the group then
    // turns into a colour.
    Record record;
    if (id == 0 || !set.ReadResource(id, &record, sizeof record))
        return false;
    return group.GetColor(record.colorID, color, nullptr);
}

}  // namespace

// Construction -------------------------------------------------------------------------

ORVCompteListView::ORVCompteListView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                                     unsigned int paneId, long left, long top, long width, long height, long resizing,
                                     CPListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header),
      mCompte(&compte),
      mList(&list)
{
    // The view serves the register in two roles, as the list on screen and as the one that prints
    // pages. The destructor clears both links.
    mList->SetListView(this);
    mList->SetPageView(this);
    // Listening to the container tells the view when a group opens later; one already open is
    // joined just below.
    if (gContainer)
        gContainer->AddListener(this, true);
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        if (CPBroadcaster* broadcaster = group->GetUserBroadcaster())
            broadcaster->AddListener(this, true);
    mList->AddListener(this, true);
    // Changes of the lines then arrive in ListenTo as array messages.
    DependUpon(&mList->GetLines());
    SetDragItemsGrouped(true);
    SetDragIfSelected(true);
    // The group's display settings are read once here. Later changes come as messages.
    if (ORVUserDocumentInterface* group = CurrentGroup()) {
        SetColumnsSep(group->GetColumnsSep());
        SetLinesSep(group->GetLinesSep());
        SetLinesListing(group->GetLinesListing());
    }
    SetDrawFocusRing(false);
    // A text size of 12 gives lines of 17.
    SetLineHeight(short(mList->GetTextSize(false) + kTextLineMargin));
}

ORVCompteListView::~ORVCompteListView()
{
    // Cleared only if the register still points to this view. If another has taken the place, its
    // link must stay.
    if (mList->GetListView() == this)
        mList->SetListView(nullptr);
    if (mList->GetPageView() == this)
        mList->SetPageView(nullptr);
}

void ORVCompteListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Any change of the lines, of their order or of an operation makes the
    // balances stale, built again when next asked, unless the list tells
    // how its lines changed.
    if (((message == kCPArrayMessage || message == kORVCompteModuleMessage) && !KeepSoldesThroughEdits()) ||
        (message == kORVCompteListMessage && code == kORVCompteListClassementChanged))
        mSoldes.clear();
    // Forgets which line the members hold, so that the next text asked for reads its records
    // again. It is done for every message, before any of the returns below.
    mLine = 0;
    if ((message == kORVModuleMessage && code == kORVModuleDeviseChanged) ||
        (message == kORVCompteListMessage &&
         (code == kORVCompteListClassementChanged || code == kORVCompteListDisplayChanged))) {
        // The currency, the sort and the display settings can change what every line shows, so the
        // whole list is redrawn.
        Refresh();
        return;
    }
    if (message == kORVUserMessage && data &&
        (code == kORVUserColumnsSepChanged || code == kORVUserLinesSepChanged || code == kORVUserLinesListingChanged)) {
        // The data of these three messages points to a Boolean, the new setting. The test above
        // keeps a null pointer from being read.
        const bool on = *static_cast<const Boolean*>(data) != 0;
        if (code == kORVUserColumnsSepChanged)
            SetColumnsSep(on);
        else if (code == kORVUserLinesSepChanged)
            SetLinesSep(on);
        else
            SetLinesListing(on);
        return;
    }
    if (message == kORVContainerMessage && code == kORVUserPrefsOpened) {
        // A group opened after the view was built is joined here. Without this its changes of
        // separators and stripes would go unheard.
        if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
            if (CPBroadcaster* broadcaster = group->GetUserBroadcaster())
                broadcaster->AddListener(this, true);
        return;
    }
    // These messages end here. The base class receives only the others, such as the changes of the
    // lines.
    if (message == kORVUserMessage || message == kORVContainerMessage || message == kORVModuleMessage ||
        message == kORVCompteListMessage)
        return;
    CPListWithHeaderView::ListenTo(from, message, code, data);
}

CPListHeader* ORVCompteListView::GetHeader()
{
    return &mList->GetHeader();
}

CPListHeaderView* ORVCompteListView::GetHeaderView()
{
    // Null when the register has no header view or one of another class.
    return dynamic_cast<CPListHeaderView*>(mList->GetHeaderView());
}

short ORVCompteListView::GetLineHeight()
{
    // On paper the lines take the height stored with the page, the one the register used when it
    // cut the pages.
    if (IsPrinting())
        return mPage.lineHeight;
    return CPListWithHeaderView::GetLineHeight();
}

long ORVCompteListView::GetFirstLineToPrint(long)
{
    // The arguments are ignored: the page was cut beforehand, and printing must draw exactly its
    // lines.
    return mPage.firstLine;
}

long ORVCompteListView::GetLastLineToPrint(long, Rect, long)
{
    return mPage.lastLine;
}

// The line's state ---------------------------------------------------------------------

void ORVCompteListView::BeforeDrawingLine(long line)
{
    // Remembers which line the members hold. GetLineString and GetCellIndent compare it with
    // theirs and call this again when they differ.
    mLine = line;
    mCompteDevise = mCompte->GetCompteDevise();
    // With no group open, the number formats stay as they were.
    if (ORVUserDocumentInterface* group = CurrentGroup()) {
        mDecimals = group->GetDecimals();
        mQuantityDecimals = group->GetTitresQtyDecimals();
        mThousands = group->GetThousands();
    }
    mTextFont = mList->GetTextFont(IsPrinting());
    mTextSize = mList->GetTextSize(IsPrinting());
    // Everything is cleared before the line is read, so that nothing of the previous line can show
    // through.
    mItem = ListDataItem();
    mOperation = Operation();
    mSousOperation = SousOperation();
    mFlag = false;
    mGroupExpenses = 0;
    mGroupReceipts = 0;
    // A line below 1, or one that cannot be read, ends with a default item, whatever the call had
    // already filled in.
    if (line < 1 || !mList->GetLineData(static_cast<unsigned int>(line), &mItem, &mOperation, nullptr, &mSousOperation,
                                        nullptr, &mFlag, &mGroupExpenses, &mGroupReceipts))
        mItem = ListDataItem();
}

ORVCompteListView::LineValues ORVCompteListView::CurrentValues() const
{
    // Starts from the operation's values and replaces what the line has of its own. The mode is
    // not replaced, so a split keeps its operation's mode.
    LineValues values;
    const Operation& op = mOperation;
    values.montant = op.montant;
    values.tva = op.montantTva;
    values.categorie = op.categorie;
    values.mode = op.mode;
    values.affectation = op.affectation;
    values.affaire = op.affaire;
    values.tiers = op.tiers;
    values.tauxTva = op.tva;
    values.mois = op.mois;
    values.deviseOrigine = op.deviseOrigine;
    values.montantOrigine = op.montantOrigine;
    if (mItem.type == kListSousOperation) {
        const SousOperation& line = mSousOperation;
        values.montant = line.montant;
        values.tva = line.montantTva;
        values.categorie = line.categorie;
        values.affectation = line.affectation;
        values.affaire = line.affaire;
        values.tiers = line.tiers;
        values.tauxTva = line.tva;
        values.mois = line.mois;
        values.deviseOrigine = line.deviseOrigine;
        values.montantOrigine = line.montantOrigine;
    } else if (mItem.type == kListRemainder) {
        // What the splits leave, for the amount and the VAT alike: -100 with splits summing to -60
        // gives -40. The original currency is cleared because its amount belongs to the whole
        // operation.
        values.montant = op.montant - op.montantSousOp;
        values.tva = op.montantTva - op.montantTvaSousOp;
        values.deviseOrigine = 0;
        values.montantOrigine = 0;
    }
    return values;
}

// Colours and styles -------------------------------------------------------------------

bool ORVCompteListView::GetLineColor(ColorMode mode, double amount, OpStatus status, CPResID modeId, CPResID categorie,
                                     CPResID affectation, CPResID affaire, RGBColor* color)
{
    // A group has the same colour in every mode, even with no user group open.
    if (mItem.type == kListGroup) {
        *color = kGroupLineColor;
        return true;
    }
    ORVUserDocumentInterface* group = CurrentGroup();
    if (!group)
        return false;
    switch (mode) {
        case 0: return group->GetColor(0, color, nullptr);
        // A zero amount takes the same colour as a receipt.
        case 1: return group->GetColor(amount < 0 ? 1 : 2, color, nullptr);
        case 2:
            // Keeps an unexpected status from reading past the end of the table.
            if (status > kOpPointee)
                return false;
            return group->GetColor(kStatusColors[status], color, nullptr);
        case 3: return RecordColor<Categorie>(mCompte->GetCategories(), categorie, *group, color);
        case 4: return RecordColor<Mode>(mCompte->GetModes(), modeId, *group, color);
        case 7: return RecordColor<UserAffaire>(mCompte->GetAffaires(), affaire, *group, color);
        case 8: return RecordColor<Affectation>(mCompte->GetAffectations(), affectation, *group, color);
        default: return false;
    }
}

void ORVCompteListView::SetLineStyle(CPGraphicEnv* env, long line)
{
    env->ClearDrawingMode();
    // Cleared for each line: a line without a colour must not inherit that of the line before.
    mHasLineColor = false;
    if (line >= 1 && IsColorPane(env)) {
        const LineValues values = CurrentValues();
        RGBColor color{};
        if (GetLineColor(mList->GetPrefs().colorMode, values.montant, mOperation.status, values.mode, values.categorie,
                         values.affectation, values.affaire, &color)) {
            mLineColor = color;
            mHasLineColor = true;
            // In dark mode the text keeps its usual colour. The line's own is remembered and
            // painted as a patch in the disclosure cell instead.
            if (!IsDarkMode())
                env->SetForeColor(color);
        }
    }
    // Line 0 is the printed titles' style: the last line's face stays off them.
    unsigned char face = 0;
    if (line >= 1 && mItem.type == kListGroup)
        face = kBoldFace;
    else if (line >= 1 && mItem.type == kListOperation && mOperation.datePointe == 0 &&
             mList->GetPrefs().classement1 == kClassementDatePointe)
        face = kItalicFace;
    env->SetTextStyle(mTextFont, mTextSize, face, 1);
}

// Drawing ------------------------------------------------------------------------------

void ORVCompteListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting()) {
        // Both edges move by the same amount, so the row keeps its height on paper.
        rect.top = short(rect.top + kPrintedLineShift);
        rect.bottom = short(rect.bottom + kPrintedLineShift);
    }
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

void ORVCompteListView::DrawCenteredPicture(CPGraphicEnv* env, const unsigned char* name, Rect rect)
{
    // The picture is drawn in a square as high as the cell. From 10 to 50 with a height of 16, the
    // middle is 30 and the square runs from 22 to 38.
    const short height = short(rect.bottom - rect.top);
    Rect square = rect;
    square.left = short((rect.left + rect.right) / 2 - height / 2);
    square.right = short(square.left + height);
    env->DrawPicture(name, square);
}

// Each cell draws its own piece of one continuous band: the first visible column adds the left
// end, the last one the right end, and every column draws the middle.
void ORVCompteListView::DrawGroupBackground(CPGraphicEnv* env, CPListHeaderColumnID columnId, Rect rect)
{
    CPListHeader& header = mList->GetHeader();
    const unsigned int visible = header.GetVisibleColumnPosition(columnId);
    // With striped lines the darker set of pictures is used.
    const bool dark = GetLinesListing();
    rect.top = short(rect.top - 1);
    const short height = short(rect.bottom - rect.top);
    Rect center = rect;
    // Reaches over the gap between two columns, which would otherwise cut the band.
    center.right = short(rect.right + GetColumnsInterval());
    if (visible == 1) {
        Rect left = rect;
        left.right = short(left.left + height);
        env->DrawPicture(dark ? kGroupDarkLeft : kGroupLightLeft, left);
        // The middle starts after the left end, so the two pictures do not overlap.
        center.left = left.right;
    }
    env->DrawPicture(dark ? kGroupDarkCenter : kGroupLightCenter, center);
    if (visible == header.GetNbOfVisibleColumns()) {
        Rect right = rect;
        // The right end is drawn beyond the last column, where the middle stops.
        right.left = center.right;
        right.right = short(right.left + height);
        env->DrawPicture(dark ? kGroupDarkRight : kGroupLightRight, right);
    }
    // The arrow comes last, on top of the band, and shows whether the group is open.
    if (columnId == kCompteColumnDisclosure) {
        Rect box = rect;
        box.right = short(box.left + height);
        env->DrawPicture(mFlag ? kGroupOpen : kGroupClosed, box);
    }
}

void ORVCompteListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                     CPListHeaderStyle style, bool highlighted)
{
    const bool printing = IsPrinting();
    // Relies on the members read for this line. Cells that are pictures are drawn here and return;
    // the others go on to the base class, which draws their text.
    switch (mItem.type) {
        case kListGroup:
            if (printing) {
                // Over every row the line takes on paper.
                Rect band = rect;
                // A line of three rows, each 18 high, gets a band 36 points deeper than its first
                // row.
                band.bottom = short(band.bottom + (GetPrintedRows(line) - 1) * GetLineHeight());
                env->SetForeColor(kCPLightGrayColor);
                env->PaintRect(band);
                // The text drawn next uses the current colour, so it must not stay grey.
                env->SetForeColor(kCPBlackColor);
            } else {
                DrawGroupBackground(env, columnId, rect);
            }
            // The arrow is already drawn. Going on would write the "+" or "-" of GetLineString
            // over it.
            if (columnId == kCompteColumnDisclosure)
                return;
            break;
        case kListOperation:
            switch (columnId) {
                case kCompteColumnDisclosure:
                    // In dark mode this patch carries the line's colour, since its text does not.
                    // The default text colour is then restored for what follows.
                    if (IsDarkMode() && mHasLineColor) {
                        Rect inset = rect;
                        CPInsetRect(inset, 1, 1);
                        env->SetForeColor(mLineColor);
                        env->PaintRoundRect(inset, kRoundedCorner);
                        env->SetForeColor(env->GetDefaultTextColor());
                    }
                    if (mOperation.sousOpsNbr > 0)
                        env->DrawHierarchicDisclosure(rect, IsActive(), mFlag);
                    return;
                case kOperationFieldNote:
                    if (mOperation.note != 0)
                        DrawCenteredPicture(env, kNoteSmallPicture, rect);
                    return;
                case kOperationFieldPieceJointe:
                    if (mOperation.pj != 0)
                        DrawCenteredPicture(env, kPieceJointeSmallPicture, rect);
                    return;
                case kOperationFieldStatus:
                    // On paper, or with a status outside the known ones, the cell is drawn as
                    // text. GetLineString gives a mark for a known status and nothing for another.
                    if (printing || mOperation.status > kOpPointee)
                        break;
                    {
                        RGBColor color{};
                        ORVUserDocumentInterface* group = CurrentGroup();
                        if (group && group->GetColor(kStatusColors[mOperation.status], &color, nullptr)) {
                            Rect inset = rect;
                            CPInsetRect(inset, 1, 1);
                            env->SetForeColor(color);
                            env->PaintOval(inset);
                            // The cells still to come share this environment, so the line's colour
                            // is put back where the text uses it, and the default colour
                            // otherwise.
                            if (!mHasLineColor || IsDarkMode())
                                env->SetForeColor(env->GetDefaultTextColor());
                            else
                                env->SetForeColor(mLineColor);
                        }
                        // Drawn even when no colour was found for the disc behind it.
                        DrawCenteredPicture(env, kStatusPictures[mOperation.status], rect);
                    }
                    return;
                default: break;
            }
            break;
        case kListSousOperation:
            // A split has a note and an attachment of its own. Its other columns fall through to
            // the remainder's case, which only moves the label to the right.
            if (columnId == kOperationFieldNote) {
                if (mSousOperation.note != 0)
                    DrawCenteredPicture(env, kNoteSmallPicture, rect);
                return;
            }
            if (columnId == kOperationFieldPieceJointe) {
                if (mSousOperation.pj != 0)
                    DrawCenteredPicture(env, kPieceJointeSmallPicture, rect);
                return;
            }
            [[fallthrough]];
        case kListRemainder: rect.left = short(rect.left + GetCellIndent(line, columnId)); break;
        default: return;
    }
    if (columnId == kOperationFieldMois) {
        // The other cells keep the line's style.
        unsigned short font = 0, size = 0, mode = 0;
        unsigned char face = 0;
        // FitMonthName changes the style of the environment, so it is saved here and restored once
        // the cell is drawn.
        env->GetTextStyle(&font, &size, &face, &mode);
        FitMonthName(env, line, rect);
        CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted);
        env->SetTextStyle(font, size, face, mode);
        return;
    }
    CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted);
}

short ORVCompteListView::GetCellIndent(long line, CPListHeaderColumnID columnId)
{
    if (columnId != kOperationFieldLibelle)
        return 0;
    // The indent can be asked for a line other than the one held, so its records are read first.
    if (line != mLine)
        BeforeDrawingLine(line);
    return mItem.type == kListSousOperation || mItem.type == kListRemainder ? kSplitIndent : 0;
}

void ORVCompteListView::FitMonthName(CPGraphicEnv* env, long line, Rect rect)
{
    // The column's default width was set for a narrower system font than
    // the ones Linux ships: a month name that does not fit is drawn
    // condensed, then smaller, rather than cut ("Décembr").
    unsigned char name[256] = {0};
    // Measures the very text that the cell will draw.
    GetLineString(line, kOperationFieldMois, name);
    short room = short(rect.right - rect.left);
    // A cell of 60 leaves 52 for the name. A narrow one, up to 12, is used whole, since taking the
    // margins off would leave next to nothing.
    if (room > 12)
        room = short(room - 8);  // the margins the list's cells keep
    if (env->GetStringWidth(name) <= room)
        return;
    unsigned short font = 0, size = 0, mode = 0;
    unsigned char face = 0;
    env->GetTextStyle(&font, &size, &face, &mode);
    face = static_cast<unsigned char>(face | kCondenseFace);
    env->SetTextStyle(font, size, face, mode);
    // Goes down one size at a time and stops at the smallest, even if the name is still too wide.
    while (env->GetStringWidth(name) > room && size > kSmallestMonthSize)
        env->SetTextStyle(font, --size, face, mode);
}

// Texts --------------------------------------------------------------------------------

unsigned char* ORVCompteListView::FormatAmount(double amount, unsigned char* text) const
{
    // The decimals and separators are those BeforeDrawingLine took from the group, so a line must
    // have been read before.
    return MacNumToStr(amount, text, mDecimals, mThousands);
}

double ORVCompteListView::DisplayAmount(double amount, DeviseCode deviseOrigine, double montantOrigine)
{
    return mList->LocalDeviseToDevise(mCompteDevise, amount, deviseOrigine, montantOrigine);
}

void ORVCompteListView::GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text)
{
    // While one line is drawn its cells share a single read. A column with nothing to say for this
    // type of line leaves the text untouched, so callers pass it in empty.
    if (line != mLine)
        BeforeDrawingLine(line);
    const ListDataType type = mItem.type;
    if (type < kListOperation || type > kListGroup)
        return;
    const Operation& op = mOperation;
    const bool operation = type == kListOperation;
    const bool group = type == kListGroup;
    const LineValues values = CurrentValues();
    switch (columnId) {
        case kCompteColumnDisclosure:
            // The text form of the arrow, shown only where there is something to open or close.
            if ((operation && op.sousOpsNbr > 0) || group)
                SetText(text, mFlag ? "-" : "+");
            return;
        case kOperationFieldDate:
            if (operation)
                CPDateToStr(op.date, text);
            return;
        case kOperationFieldDatePointe:
            if (operation)
                CPDateToStr(op.GetDatePointe(), text);
            return;
        case kOperationFieldNote:
            if ((operation && op.note != 0) || (type == kListSousOperation && mSousOperation.note != 0))
                SetText(text, "N");
            return;
        case kOperationFieldPieceJointe:
            if ((operation && op.pj != 0) || (type == kListSousOperation && mSousOperation.pj != 0))
                SetText(text, "P");
            return;
        case kOperationFieldNoCheque:
            if (operation)
                CPStrCopy(op.noCheque, text);
            return;
        case kOperationFieldLibelle:
            switch (type) {
                case kListOperation: CPStrCopy(op.libelle, text); return;
                case kListSousOperation: CPStrCopy(mSousOperation.libelle, text); return;
                case kListRemainder: ORVGetRemainderLabel(text); return;
                default: mList->GetGroupTitle(mItem, text); return;
            }
        case kOperationFieldCategorie:
            if (!group)
                ReferenceName(mCompte->GetCategories(), values.categorie, text);
            return;
        case kOperationFieldMode:
            if (operation)
                ReferenceName(mCompte->GetModes(), op.mode, text);
            return;
        case kOperationFieldMois:
            if (!group)
                CPGetMonthName(values.mois, text);
            return;
        case kOperationFieldTva:
            // An operation with splits shows no rate of its own, as each of its splits can have a
            // different one.
            if ((operation && op.sousOpsNbr == 0) || type == kListSousOperation || type == kListRemainder)
                ReferenceName(mCompte->GetTVAs(), values.tauxTva, text);
            return;
        case kOperationFieldMontantTva:
            if (!group)
                FormatAmount(values.tva, text);
            return;
        case kOperationFieldMontantHT:
            if (!group)
                FormatAmount(values.montant - values.tva, text);
            return;
        case kOperationFieldReleve:
            if (operation)
                CPStrCopy(op.releve, text);
            return;
        case kOperationFieldVirement:
            if (operation)
                ReferenceName(mCompte->GetTargets(), op.virementId, text);
            return;
        case kOperationFieldCreation:
            if (operation)
                CPDateToStr(op.header.creation, text);
            return;
        case kOperationFieldModification:
            if (operation)
                CPDateToStr(op.header.modification, text);
            return;
        case kOperationFieldQuantity:
            if (operation) {
                // When isATitre is not set, the quantity is formatted as zero whatever the field
                // holds.
                MacNumToStr(op.isATitre ? double(op.quantity) : 0.0, text, mQuantityDecimals, mThousands);
                CPStrRemoveLeadingDecimals(text);
            }
            return;
        case kOperationFieldMontantDevise:
            if (!group)
                FormatAmount(DisplayAmount(values.montant, values.deviseOrigine, values.montantOrigine), text);
            return;
        case kOperationFieldMontant:
            // A group shows its net amount: receipts of 300 and expenses of 120 give 180.
            FormatAmount(group ? mGroupReceipts - mGroupExpenses : values.montant, text);
            return;
        case kOperationFieldDepense:
            // Expenses are shown without their sign: -45 appears here as 45. A zero amount goes to
            // the receipts column instead, so an operation never fills both.
            if (group ? mGroupExpenses > 0 : values.montant < 0)
                FormatAmount(group ? mGroupExpenses : -values.montant, text);
            return;
        case kOperationFieldRecette:
            // Unlike the expenses, a group's receipts are written even when they are zero.
            if (group ? mGroupReceipts >= 0 : values.montant >= 0)
                FormatAmount(group ? mGroupReceipts : values.montant, text);
            return;
        case kOperationFieldStatus:
            if (operation && op.status <= kOpPointee) {
                // A string of one character, written by hand as its length and then the mark.
                text[0] = 1;
                text[1] = kStatusMarks[op.status];
            }
            return;
        case kOperationFieldTiers:
            if (!group)
                ReferenceName(mCompte->GetTiers(), values.tiers, text);
            return;
        case kOperationFieldAffaire:
            if (!group)
                ReferenceName(mCompte->GetAffaires(), values.affaire, text);
            return;
        case kOperationFieldTitre:
            if (operation)
                ReferenceName(mCompte->GetTitres(), op.titre, text);
            return;
        case kOperationFieldSolde: {
            double solde = 0;
            // Only operations show a balance, although BuildSoldes keeps one for every line.
            if (operation && GetLineSolde(line, &solde))
                FormatAmount(solde, text);
            return;
        }
        case kOperationFieldPourcentageTva: {
            // The rate is taken on the net amount: -120 with a VAT of -20 has a net of -100 and
            // gives 20. Sizes are tested without their sign because expenses are negative, and a
            // net near zero would make the division meaningless.
            const double ht = values.montant - values.tva;
            if (!group && std::fabs(values.tva) >= kVatTolerance && std::fabs(ht) >= kVatTolerance)
                MacNumToStr(100.0 * values.tva / ht, text, 2, false);
            return;
        }
        case kOperationFieldAffectation:
            if (!group)
                ReferenceName(mCompte->GetAffectations(), values.affectation, text);
            return;
        case kOperationFieldNoPiece:
            if (operation)
                CPStrCopy(op.noPiece, text);
            return;
        default: return;
    }
}

// Running balances ---------------------------------------------------------------------

void ORVCompteListView::BuildSoldes(bool ascending)
{
    const unsigned int count = mList->GetLines().GetNumItems();
    // Slot 0 is unused, so a line's number is also its index. The size, one more than the lines,
    // later tells whether the arrays still match the list.
    mSoldes.assign(count + 1, 0.0);
    mShares.assign(count + 1, 0.0);
    mShareKinds.assign(count + 1, kShareNone);
    mSoldesAscending = ascending;
    // The sum follows the direction of the sort, from the top when ascending and from the bottom
    // when descending. Amounts 10, -3 and 5 give 10, 7 and 12 in the first case, and 12, 2 and 5
    // in the second.
    const auto lineAt = [&](unsigned int step) { return ascending ? step + 1 : count - step; };
    // The amounts of the operation lines, read alone and all at once.
    std::vector<unsigned int> positions;
    // The ids are gathered first so that the account reads all the amounts in one call.
    positions.reserve(count);
    ListDataItem item;
    for (unsigned int step = 0; step < count; ++step) {
        if (mList->GetListItem(lineAt(step), &item) && item.type == kListOperation) {
            const unsigned int position = item.data.op.op;  // copied out of the packed item
            positions.push_back(position);
        }
    }
    std::vector<double> montants;
    mCompte->GetOperationMontants(positions, &montants);
    std::size_t next = 0;
    double sum = 0;
    for (unsigned int step = 0; step < count; ++step) {
        const unsigned int line = lineAt(step);
        double expenses = 0, receipts = 0;
        if (mList->GetListItem(line, &item)) {
            if (item.type == kListOperation) {
                // The amounts come in the order the ids were gathered. Both loops must therefore
                // pick the same lines in the same order, or the amounts would shift to other
                // lines.
                mShares[line] = montants[next++];
                mShareKinds[line] = kShareAdds;
                sum += mShares[line];
            } else if (item.type == kListGroup && item.data.op.extended == 0) {
                // A group with `extended` at 0 counts through its totals. With any other value it
                // adds nothing, so that operations listed under it are not counted twice.
                mList->GetGroupTotaux(line, &expenses, &receipts);
                mShares[line] = receipts - expenses;
                mShareKinds[line] = kShareAdds;
                sum += mShares[line];
            }
        }
        // Lines that add nothing, such as splits, repeat the sum reached so far.
        mSoldes[line] = sum;
    }
    mSoldesValid = ascending ? count : 1;
}

bool ORVCompteListView::LineShare(unsigned int line, double* share)
{
    // Lines brought in by an edit start as unknown and are read once, when a sum first needs them.
    if (mShareKinds[line] == kShareUnknown) {
        // Read as BuildSoldes reads it.
        ListDataItem item;
        double expenses = 0, receipts = 0;
        // Set before reading, so a line that cannot be read adds nothing and is not tried again.
        mShareKinds[line] = kShareNone;
        mShares[line] = 0;
        if (mList->GetListItem(line, &item)) {
            if (item.type == kListOperation) {
                std::vector<double> montants;
                mCompte->GetOperationMontants({item.data.op.op}, &montants);
                mShares[line] = montants.front();
                mShareKinds[line] = kShareAdds;
            } else if (item.type == kListGroup && item.data.op.extended == 0) {
                mList->GetGroupTotaux(line, &expenses, &receipts);
                mShares[line] = receipts - expenses;
                mShareKinds[line] = kShareAdds;
            }
        }
    }
    *share = mShares[line];
    return mShareKinds[line] == kShareAdds;
}

void ORVCompteListView::ExtendSoldes(unsigned int line)
{
    const std::size_t count = mSoldes.size() - 1;
    double share = 0;
    // The same sums as BuildSoldes makes, in the same order: a line that
    // adds nothing holds a share of +0, which leaves a sum as it is (a sum
    // from +0 is never -0).
    if (mSoldesAscending) {
        // A line past the end is brought back to the last one.
        const std::size_t last = std::min<std::size_t>(line, count);
        if (last <= mSoldesValid)
            return;
        // The missing shares are read first, so that the loop below is a plain sum over the array.
        for (std::size_t at = mSoldesValid + 1; at <= last; ++at)
            if (mShareKinds[at] == kShareUnknown)
                LineShare(static_cast<unsigned int>(at), &share);
        double sum = mSoldesValid >= 1 ? mSoldes[mSoldesValid] : 0.0;
        for (std::size_t at = mSoldesValid + 1; at <= last; ++at) {
            sum += mShares[at];
            mSoldes[at] = sum;
        }
        mSoldesValid = last;
        return;
    }
    const std::size_t lowest = std::max<std::size_t>(line, 1);
    if (mSoldesValid <= lowest)
        return;
    for (std::size_t at = lowest; at < mSoldesValid; ++at)
        if (mShareKinds[at] == kShareUnknown)
            LineShare(static_cast<unsigned int>(at), &share);
    // The mark can stand one past the last line, which means no sum is valid yet, and the sum then
    // starts at zero.
    double sum = mSoldesValid <= count ? mSoldes[mSoldesValid] : 0.0;
    for (std::size_t at = mSoldesValid; at > lowest;) {
        --at;
        sum += mShares[at];
        mSoldes[at] = sum;
    }
    mSoldesValid = lowest;
}

bool ORVCompteListView::KeepSoldesThroughEdits()
{
    // Without an account of the edits the old sums cannot be placed, and answering false makes
    // ListenTo drop them.
    if (!mList->TellsLineEdits())
        return false;
    if (mSoldes.empty())
        return true;  // nothing held, nothing to keep
    // One change of the lines can send several messages. The number of the change and the count of
    // edits already applied make sure that each edit shifts the arrays only once.
    if (mEditsChange != mList->GetLineEditsChange()) {
        mEditsChange = mList->GetLineEditsChange();
        mEditsKept = 0;
    }
    const std::vector<ORVCompteList::LinesReplaced>& edits = mList->GetLineEdits();
    for (; mEditsKept < edits.size(); ++mEditsKept) {
        const ORVCompteList::LinesReplaced& edit = edits[mEditsKept];
        const std::size_t count = mSoldes.size() - 1;
        // An edit that reaches outside the lines held means the arrays no longer follow the list,
        // so they are given up.
        if (edit.first < 1 || edit.first - 1 + std::size_t(edit.count) > count)
            return false;
        const auto from = static_cast<std::ptrdiff_t>(edit.first);
        const auto to = from + static_cast<std::ptrdiff_t>(edit.count);
        // The three arrays are cut and filled alike, since they must keep the same size. New lines
        // are marked unknown and read later by LineShare.
        mSoldes.erase(mSoldes.begin() + from, mSoldes.begin() + to);
        mShares.erase(mShares.begin() + from, mShares.begin() + to);
        mShareKinds.erase(mShareKinds.begin() + from, mShareKinds.begin() + to);
        mSoldes.insert(mSoldes.begin() + from, edit.added, 0.0);
        mShares.insert(mShares.begin() + from, edit.added, 0.0);
        mShareKinds.insert(mShareKinds.begin() + from, edit.added, kShareUnknown);
        if (mSoldesAscending) {
            // The sums before the edit stay.
            mSoldesValid = std::min<std::size_t>(mSoldesValid, edit.first - 1);
        } else if (mSoldesValid >= std::size_t(edit.first) + edit.count) {
            // The sums after it stay, where the lines went.
            mSoldesValid = mSoldesValid - edit.count + edit.added;
        } else {
            mSoldesValid = std::size_t(edit.first) + edit.added;
        }
    }
    // A last check on the size: if the edits do not account for every line, the sums are dropped.
    return mSoldes.size() == mList->GetLines().GetNumItems() + 1;
}

bool ORVCompteListView::GetLineSolde(long line, double* solde)
{
    ListDataItem item;
    if (line < 1 || !mList->GetListItem(static_cast<unsigned int>(line), &item) || item.type != kListOperation)
        return false;
    Classement key1 = 0, key2 = 0;
    bool ascending = true, ascending2 = true;
    mList->GetClassement(&key1, &ascending, &key2, &ascending2);
    // A change in the number of lines or in direction means a full build. Otherwise the sums are
    // only carried as far as this line, so lines nobody looks at cost nothing.
    if (mSoldes.size() != mList->GetLines().GetNumItems() + 1 || mSoldesAscending != ascending)
        BuildSoldes(ascending);
    else
        ExtendSoldes(static_cast<unsigned int>(line));
    double start = 0;
    // The amounts carried into the account are added only when the register shows all its
    // operations. In a partial list the balance starts from zero. With 100 carried in and a sum of
    // 12, the cell shows 112.
    if (mCompte->GetNbOfOperations() == mList->GetOperationsNbr()) {
        MontantSet reports;
        mCompte->GetReportValues(&reports);
        start = reports.prevu + reports.engage + reports.pointe;
    }
    *solde = start + mSoldes[static_cast<std::size_t>(line)];
    return true;
}

// The corner button --------------------------------------------------------------------

ORVCompteListDisplayView::ORVCompteListDisplayView(ORVCompte& compte, ORVCompteList& list, ORVCompteListView* listView,
                                                   CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                   long left, long top, long width, long height, long resizing)
    : CPListWithHeaderDisplayView(listView, window, parent, paneId, left, top, width, height, resizing),
      mCompte(&compte),
      mList(&list)
{
    mList->SetDisplayView(this);
}

ORVCompteListDisplayView::~ORVCompteListDisplayView()
{
    // As with the list view, the link is cleared only if it still points here.
    if (mList->GetDisplayView() == this)
        mList->SetDisplayView(nullptr);
}

bool ORVCompteListDisplayView::GetHelp(Point, unsigned char* text, Rect* r)
{
    CPStrGet(kHelpStrings, kCornerHelp, text);
    // The frame is optional, and is given only to a caller that passes a rectangle.
    if (r)
        GetFrame(r);
    return true;
}

bool ORVChooseColumnsMenu(CPPane& corner, CPListHeader& header, CPTextFontsMenu& fonts, CPTextSizesMenu& sizes,
                          const ORVColumnsMenuText& text, CPResourceSet* set1, CPResourceSet* set2,
                          const unsigned char* layoutName)
{
    CPMenu menu(false);
    // Columns without a name or a valid id get no item, so an item's number is not always its
    // column's position: if column 2 is left out, item 2 stands for column 3.
    std::vector<unsigned int> positions;  // the header position of each column item
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        unsigned char name[256] = {0};
        if (!header.GetColumn(position, &id, &visible, name) || id <= 0 || name[0] == 0)
            continue;
        menu.AddItem(name, true, visible, false);
        positions.push_back(position);
    }
    menu.AddSeparator(false);
    unsigned char title[256] = {0};
    fonts.SetTextFont(text.font);
    CPStrGet(kMenuStrings, kFontsItem, title);
    // The number of this item depends on how many columns are listed, so it is kept to recognise
    // the choice later.
    const short fontsItem = menu.AddSubMenuItem(title, true, fonts);
    sizes.SetTextSize(text.size);
    CPStrGet(kMenuStrings, kSizesItem, title);
    const short sizesItem = menu.AddSubMenuItem(title, true, sizes);
    // These items come after the sizes, which is why their choices are counted from sizesItem
    // further down.
    SetupHeaderMenuManager(&menu, set1, set2);

    Rect frame{};
    corner.GetFrame(&frame);
    short subMenu = 0, subItem = 0;
    // The menu opens at the bottom edge of the corner button.
    const short chosen = menu.ChooseItem(0, corner, Point{short(frame.bottom - frame.top - 1), 1}, &subMenu, &subItem);
    // Nothing was chosen, and false tells the caller that nothing changed.
    if (chosen <= 0)
        return false;
    if (chosen <= short(positions.size())) {
        const unsigned int position = positions[std::size_t(chosen - 1)];
        const CPListHeaderColumnID id = header.ColumnToId(position);
        // Read before any column changes, as the lines below use it to set several columns.
        const bool visible = header.ColumnIsVisible(position);
        // Each column is looked up by its id at the time of the change, and one the header lacks
        // is skipped.
        const auto show = [&header](CPListHeaderColumnID each, bool on) {
            if (const unsigned int at = header.IdToColumn(each); at != 0)
                header.ShowColumn(at, on);
        };
        // The single amount column and the pair of expenses and receipts replace each other.
        // Choosing the amount while it is visible hides it and shows the pair, and choosing it
        // while hidden does the reverse.
        if (id == kOperationFieldMontant) {
            show(kOperationFieldMontant, !visible);
            show(kOperationFieldDepense, visible);
            show(kOperationFieldRecette, visible);
        } else if (id == kOperationFieldDepense || id == kOperationFieldRecette) {
            // The pair always moves together, and the amount column takes the opposite state.
            show(kOperationFieldDepense, !visible);
            show(kOperationFieldRecette, !visible);
            show(kOperationFieldMontant, visible);
        } else {
            header.ShowColumn(position, !visible);
        }
        return true;
    }
    if (chosen == fontsItem) {
        unsigned char name[256] = {0};
        fonts.GetTextFont(subItem, name);
        text.setFont(name);
        return true;
    }
    if (chosen == sizesItem) {
        text.setSize(sizes.GetTextSize(subItem));
        return true;
    }
    bool reset = false;
    // The handler counts its own items from 1, so the number of the last item before them is taken
    // off.
    if (chosen > sizesItem &&
        HandleHeaderMenuChoice(header, set1, set2, short(chosen - sizesItem), layoutName, &reset, nullptr)) {
        if (reset)
            header.ClearColumns();
        else
            header.CheckColumns();
    }
    // True for any choice, even one that the handler did not act on.
    return true;
}

bool ORVCompteListDisplayView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    // Stays null when no group is open, and the menu then gets only the account's own layouts.
    CPResourceSet* groupLayouts = nullptr;
    if (ORVUserPreferences* group = ORVCurrentGroup())
        groupLayouts = &ORVUserStoreOf(*group).GetListColumns();
    ORVColumnsMenuText text;
    text.font = mList->GetTextFont(false);
    text.size = mList->GetTextSize(false);
    // These call back into the register during the call below. They hold a pointer to this button
    // and must not be kept after it returns.
    text.setFont = [this](const unsigned char* name) { mList->SetTextFont(name); };
    text.setSize = [this](unsigned short size) { mList->SetTextSize(size); };
    unsigned char name[256] = {0};
    // The account's name is passed on as the layout name.
    mCompte->GetName(name);
    return ORVChooseColumnsMenu(*this, mList->GetHeader(), mFonts, mSizes, text, groupLayouts,
                                &mCompte->GetListColumns(), name);
}
