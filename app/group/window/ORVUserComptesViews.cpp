/*
 * Draws, writes out and edits the accounts list, with its column header, its corner menu and the
 * views of a separate window. Each view registers itself with the module and finds the other views
 * through it. For the list, Prepare turns one row into mLine, by reading one account or summing a
 * run of them, and the cell methods then read mLine, so Prepare has to run first for that row.
 * Changes go the other way: clicks, keys and menus call the module or the group, and the
 * broadcasts heard in ListenTo bring a redraw.
 */
#include "app/group/window/ORVUserComptesViews.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/lists/CPListKeys.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/ui/CPDragDrop.h"

#include <algorithm>
#include <iterator>

namespace {

// The ids tie a column to its title, its help text and the tables below, and layouts are saved and
// read back in terms of them, so a number has to keep its column. Ids 9 to 13 and 15 have no name
// here and are handled through kChecks alone.
enum : CPListHeaderColumnID {
    kColumnCompte = 1,
    kColumnDevise = 2,
    kColumnHistorique = 3,
    kColumnBanque = 4,
    kColumnReel = 5,
    kColumnFinal = 6,
    kColumnSoldes = 7,
    kColumnTresor = 8,
    kColumnPro = 14,
    kColumnEncours = 16,
    kColumnVerrou = 17,
    kColumnChemin = 18,
    kColumnInternet = 19,
};

// The title is a string list and an entry in it. `after` names the neighbour a column is placed
// behind when a layout lacks it; 0 leaves its placing to CheckColumn.
struct Column {
    CPListHeaderColumnID id;
    short list;
    short entry;
    bool fixed;
    bool shown;
    short width;
    short min;
    short max;
    CPListHeaderStyle style;
    CPListHeaderColumnID after;
};

// Row order matters for the columns with a neighbour: 16 goes behind 7 and 19 behind 16, so 16 has
// to be handled before 19 looks for it.
constexpr Column kColumns[] = {
    {1, 425, 22, true, true, 200, 10, 500, 16, 0},     {2, 425, 23, false, false, 38, 38, 38, 18, 0},
    {3, 425, 24, false, false, 70, 45, 100, 18, 0},    {4, 425, 25, false, true, 100, 50, 400, 21, 0},
    {5, 425, 26, false, true, 100, 50, 400, 21, 0},    {6, 425, 27, false, true, 100, 50, 400, 21, 0},
    {16, 425, 28, false, true, 100, 50, 400, 21, 7},   {19, 425, 92, false, false, 100, 50, 400, 21, 16},
    {13, 425, 35, false, true, 60, 60, 60, 18, 0},     {15, 425, 36, false, true, 60, 60, 60, 18, 0},
    {8, 425, 30, false, false, 60, 60, 60, 18, 0},     {9, 425, 31, false, false, 60, 60, 60, 18, 0},
    {10, 425, 32, false, false, 60, 60, 60, 18, 0},    {11, 425, 33, false, false, 60, 60, 60, 18, 0},
    {12, 425, 34, false, true, 60, 60, 60, 18, 0},     {14, 601, 1, false, true, 60, 60, 60, 18, 0},
    {17, 601, 2, false, false, 70, 45, 100, 18, 0},    {18, 425, 37, false, false, 300, 100, 4096, 16, 0},
};

// The check columns: the entry's flag and the group module it includes
// the account in.
struct Check {
    CPListHeaderColumnID column;
    // A pointer to member, so one piece of code reads the flag of whichever column is asked for,
    // as in `entry.*(check->flag)`.
    Boolean UserCompte::*flag;
    ModuleGlobal kind;
};
constexpr Check kChecks[] = {
    {7, &UserCompte::solde, 3},   {8, &UserCompte::tresor, 4},  {9, &UserCompte::bilan, 5},
    {10, &UserCompte::filters, 6}, {11, &UserCompte::titres, 7}, {12, &UserCompte::budget, 8},
    {13, &UserCompte::save, 11},  {14, &UserCompte::pro, 12},   {15, &UserCompte::echeancier, 9},
};

// Null means the column is not a check column, and callers use that to choose between the tick and
// the text treatment.
const Check* CheckOf(CPListHeaderColumnID column)
{
    for (const Check& check : kChecks)
        if (check.column == column)
            return &check;
    return nullptr;
}

// These columns get the padlock and the status colours when drawn; an amount column left out here
// would be drawn as plain text.
bool IsAmount(CPListHeaderColumnID column)
{
    return column == kColumnBanque || column == kColumnReel || column == kColumnFinal || column == kColumnEncours ||
           column == kColumnInternet;
}

constexpr RGBColor kGroupTextColor{0x5000, 0x5D00, 0x6D00};
constexpr short kIndent = 15;
constexpr short kHelps = 402;
constexpr short kListHelp = 15;
constexpr short kCornerHelp = 16;
// Used in the text of a check cell; on screen the cell gets kCheckPicture instead.
constexpr unsigned char kCheckMark = 0xC3;  // "√" in Mac Roman
// Pascal strings: the first byte is the length and has to change with the name. Here 0x16 is 22,
// the characters of "smallpicture_lock.tiff". The letter after the escape must not be a
// hexadecimal digit, or it would be read as part of the number.
constexpr unsigned char kLockPicture[] = "\x16smallpicture_lock.tiff";
constexpr unsigned char kCheckPicture[] = "\x17smallpicture_coche.tiff";
constexpr unsigned char kDarkLeft[] = "\x1Dlist_group_bkg_dark_left.tiff";
constexpr unsigned char kLightLeft[] = "\x1Elist_group_bkg_light_left.tiff";
constexpr unsigned char kDarkCenter[] = "\x1Flist_group_bkg_dark_center.tiff";
constexpr unsigned char kLightCenter[] = "\x20list_group_bkg_light_center.tiff";
constexpr unsigned char kDarkRight[] = "\x1Elist_group_bkg_dark_right.tiff";
constexpr unsigned char kLightRight[] = "\x1Flist_group_bkg_light_right.tiff";
constexpr unsigned char kLayoutName[] = "\x1CListe des comptes (colonnes)";
constexpr short kStatusColorPrevu = 3;
constexpr short kStatusColorEngage = 4;
constexpr short kStatusColorPointe = 5;


// Centres the square across the rect and keeps it at the top. For left 100, right 160 and side 15,
// the left edge is 130 - 7 = 123 and the right edge 138.
Rect SquareAtTop(Rect rect, short side)
{
    Rect square = rect;
    square.left = static_cast<short>((rect.left + rect.right) / 2 - side / 2);
    square.right = static_cast<short>(square.left + side);
    square.bottom = static_cast<short>(square.top + side);
    return square;
}

}  // namespace

// The header ------------------------------------------------------------------------------------

ORVUserComptesHeader::ORVUserComptesHeader(ORVUserComptes& module) : mModule(&module)
{
    module.AddListener(this, true);
    // Read from the same preferences set and id that SaveLayoutToGroup writes to, so the two have
    // to change together.
    LoadLayout(ORVUserStoreOf(module.GetUserPrefs()).GetPreferences(), kLayoutID);
}

ORVUserComptesHeader::~ORVUserComptesHeader() = default;

// Called as the module ends, while the group is whole: the destructor
// writes nothing.
void ORVUserComptesHeader::SaveLayoutToGroup()
{
    unsigned char name[256];
    CPStrCopy(kLayoutName, name);
    SaveLayout(ORVUserStoreOf(mModule->GetUserPrefs()).GetPreferences(), kLayoutID, name);
}

// A stored layout can lack some of the columns known here, so the set is completed as soon as it
// has been read.
void ORVUserComptesHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    CheckColumns();
}

// Null while no list view is registered with the module.
CPListView* ORVUserComptesHeader::GetList()
{
    return mModule->GetListView();
}

// Brings whatever columns the header holds into line with kColumns, then hands the layout's font
// and size to the module. It runs after a layout is read and again after the corner menu applies a
// saved one, so it has to be repeatable: a column already present is not inserted twice.
void ORVUserComptesHeader::CheckColumns()
{
    unsigned char title[256];
    for (const Column& column : kColumns) {
        CPStrGet(column.list, column.entry, title);
        // A column the layout lacks comes right after its neighbour, when
        // the layout has that one.
        const unsigned int after = column.after != 0 ? IdToColumn(column.after) : 0;
        // Only for a missing column whose neighbour is present. With column 7 at position 3 of 10,
        // column 16 is inserted at 4; with column 7 last, there is no position behind it to insert
        // at, so 16 is appended.
        if (after != 0 && IdToColumn(column.id) == 0) {
            const bool visible = column.fixed || column.shown;
            if (after < GetNbOfColumns())
                InsertColumn(after + 1, column.id, visible, column.width, column.min, column.max, title,
                             column.style);
            else
                AddColumn(column.id, visible, column.width, column.min, column.max, title, column.style);
        }
        CheckColumn(column.id, column.fixed, column.shown, column.width, column.min, column.max, title, column.style,
                    0);
    }
    // Column 7 is hidden whatever the layout says, but it stays in the header because column 16 is
    // placed by reference to it.
    if (const unsigned int retired = IdToColumn(kColumnSoldes); retired != 0)
        ShowColumn(retired, false);
    unsigned char lucida[256];
    // Each setter sends 'CPTS' 1, which this header itself listens to and answers with
    // ColumnsChanged, so the columns above are settled before the font and size are set.
    mModule->SetTextFont(GetTextFont(CPImpGetTextFont(CPUtf8ToPString("Lucida Grande", lucida))));
    mModule->SetTextSize(GetTextSize(11));
    CPListHeader::CheckColumns();
}

bool ORVUserComptesHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    CPStrGet(kHelps, static_cast<int>(id), text);
    return true;
}

void ORVUserComptesHeader::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (message == kORVUserComptesMessage && code == kORVUserComptesTextChanged)
        ColumnsChanged();
}

// The list -------------------------------------------------------------------------------------

ORVUserComptesListView::ORVUserComptesListView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent,
                                               unsigned int paneId, long left, long top, long width, long height,
                                               long resizing, CPListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header),
      mModule(&module),
      mGroup(&module.GetUserPrefs())
{
    // From here the module reaches the list through GetListView, and the header does so through
    // the module.
    module.SetListView(this);
    // Three sources drive the list: the group for accounts opening and closing, the module for
    // font and size, and the rows for their content. Open accounts are added later, in ListenTo.
    ORVGroupBroadcasterOf(*mGroup).AddListener(this, true);
    module.AddListener(this, true);
    DependUpon(&module.GetRows());
    SetCanMoveLines(true);
    SetDrawMovable(false);
    SetCanDragLines(true);
    SetDragIfSelected(false);
    SetLinesListing(ORVUserDocumentOf(*mGroup).GetLinesListing());
    SetDrawFocusRing(false);
    SetLineHeight(16);
}

ORVUserComptesListView::~ORVUserComptesListView()
{
    // Clears the registration only if it is still this view's, so a list view that registered
    // later is not dropped. The module has to outlive the view, since it is read here.
    if (mModule->GetListView() == this)
        mModule->SetListView(nullptr);
}

// The module owns the header; the view only borrows it.
CPListHeader* ORVUserComptesListView::GetHeader()
{
    return &mModule->GetHeader();
}

// Fills `line` for one account, with amounts converted to the list's currency. An open account
// gives its live values and a closed one those stored in its group entry. Returns false for id 0
// or an id the group no longer holds, and then `line` is left untouched.
bool ORVUserComptesListView::PrepareCompte(CPResID id, ORVUserComptesLine& line)
{
    CPResourceSet& comptes = ORVUserStoreOf(*mGroup).GetComptes();
    if (id == 0 || !comptes.ResourceExists(id))
        return false;
    comptes.GetResource(id, &line.entry, sizeof(UserCompte));
    // Copies, so the live values of an open account replace these and not the amounts in
    // line.entry. For a closed account the stored amounts go through unchanged.
    MontantSet reports = line.entry.reports;
    MontantSet sums = line.entry.sums;
    MontantSet plusValues = line.entry.plusValues;
    const ORVUserComptes::Resolved* resolved = mModule->Resolve(id);
    ORVGroupCompteInterface* compte = resolved ? resolved->open : nullptr;
    if (compte) {
        line.open = true;
        compte->GetFileSpec(&line.file);
        compte->GetReportValues(&reports);
        compte->GetSumsValues(&sums);
        compte->GetPlusValues(&plusValues);
        ORVCompteInternetPrefs internet;
        compte->GetPrefs(&internet);
        line.internet = internet.solde;
        line.encours = compte->GetEncoursCartes();
        line.devise = compte->GetCompteDevise();
        line.entry.historique = compte->GetHistoriqueDate();
    } else {
        line.open = false;
        // The lock is examined for a closed account only; an open one shows its amounts.
        line.locked = mModule->IsLocked(id, line.entry);
        line.encours = line.entry.encours;
        line.internet = line.entry.soldeInternet;
        // The entry holds a currency id while an open account gives a code, so the id is
        // translated to let the conversion below work from a code in both cases.
        line.devise = ORVUserDocumentOf(*mGroup).DeviseIdToCode(line.entry.devise);
        if (resolved && resolved->hasFile)
            line.file = resolved->file;
    }
    // Cumulative by status: bank = reconciled, real = + committed, final = + planned.
    const double pointe = reports.pointe + sums.pointe + plusValues.pointe;
    // Each total builds on the one before. If the pointe amounts add up to 150, the engage ones to
    // -20 and the prevu ones to -30, then pointe is 150, engage 130 and prevu 100.
    const double engage = pointe + reports.engage + sums.engage + plusValues.engage;
    const double prevu = engage + reports.prevu + sums.prevu + plusValues.prevu;
    const short decimals = ORVUserDocumentOf(*mGroup).GetDecimals();
    // Converts first and rounds last, to the group's decimals. Caption and total lines add these
    // rounded amounts, so they agree with the lines above them: two accounts of 1.004 show 1.00
    // each and a sum of 2.00, not the 2.01 that rounding 2.008 would give.
    const auto shown = [&](double amount) {
        return CPArrondi(mModule->LocalDeviseToDevise(line.devise, amount, 0, 0), decimals, false);
    };
    // The MontantSet arguments run prevu, engage, pointe, the reverse of the order in which they
    // are computed.
    line.soldes = MontantSet(shown(prevu), shown(engage), shown(pointe));
    // Converted in place, so this must happen once per call; a second pass would apply the
    // exchange rate twice.
    line.encours = shown(line.encours);
    line.internet = shown(line.internet);
    return true;
}

// Adds up the accounts a caption or total line stands for. With rows caption, A, B, caption, C,
// total, row 1 adds rows 2 and 3 and stops at row 4, while the total goes through rows 1 to 5 and
// skips the captions. Each account is read again through PrepareCompte, so nothing has to be kept
// up to date between drawings.
void ORVUserComptesListView::PrepareSum(long row, ORVUserComptesLine& line)
{
    const long count = static_cast<long>(mModule->GetRows().GetNumItems());
    const bool total = line.item.IsTotal();
    const long first = total ? 1 : row + 1;
    // The total line is the last row, so it is left out of its own sum.
    const long last = total ? count - 1 : count;
    for (long r = first; r <= last; ++r) {
        const ORVUserComptesItem item = mModule->GetRow(r);
        if (!item.IsCompte()) {
            if (total)
                continue;
            break;
        }
        ORVUserComptesLine compte;
        // A row whose account has left the group adds nothing, and the walk goes on.
        if (!PrepareCompte(item.id, compte))
            continue;
        // One locked account locks the whole sum, because a total shown beside the other amounts
        // would give away the hidden one by subtraction.
        line.locked = line.locked || compte.locked;
        line.soldes.prevu += compte.soldes.prevu;
        line.soldes.engage += compte.soldes.engage;
        line.soldes.pointe += compte.soldes.pointe;
        line.encours += compte.encours;
        line.internet += compte.internet;
    }
}

// Rebuilds mLine for a row counted from 1. A row outside the list gives a default item, which has
// no id and no caption and so is treated as the total line.
void ORVUserComptesListView::Prepare(long row)
{
    // Starts from a fresh line, since PrepareSum adds to what it finds and would otherwise carry
    // over the previous row's amounts.
    mLine = ORVUserComptesLine{};
    mLine.item = mModule->GetRow(row);
    if (mLine.item.IsCompte()) {
        // The item arrives with the caption of its group of rows; for display that is replaced by
        // the account's own name. If the account is gone, the group caption stays.
        if (PrepareCompte(mLine.item.id, mLine))
            ORVUserStoreOf(*mGroup).GetComptes().GetResourceName(mLine.item.id, mLine.item.caption);
        return;
    }
    // The amounts being summed are already in this currency, so the sum needs no conversion of its
    // own.
    mLine.devise = mModule->GetDeviseCode();
    PrepareSum(row, mLine);
}

// Lines are drawn and written by their row, from 1.
void ORVUserComptesListView::BeforeDrawingLine(long line)
{
    // Done once per line, so that the cells drawn next share one reading of the account instead of
    // one per column.
    Prepare(line);
}

void ORVUserComptesListView::SetLineStyle(CPGraphicEnv* env, long)
{
    env->ClearGraphicMode();
    env->SetTextStyle(mModule->GetTextFont(), mModule->GetTextSize(), 0, 1);
}

// Reads mLine and ignores the row passed in, so a caller outside the drawing has to call Prepare
// first. A cell with nothing to show yields an empty string.
void ORVUserComptesListView::GetLineString(long, CPListHeaderColumnID columnId, unsigned char* text)
{
    text[0] = 0;
    const ORVUserComptesLine& line = mLine;
    const bool compte = line.item.IsCompte();
    const auto amount = [&](double value) {
        // A locked amount stays empty here, which also keeps it out of anything written as text.
        if (!line.locked)
            MacNumToStr(value, text, ORVUserDocumentOf(*mGroup).GetDecimals(),
                        ORVUserDocumentOf(*mGroup).GetThousands());
    };
    switch (columnId) {
    case kColumnCompte:
        if (line.item.IsTotal())
            CPUtf8ToPString("Solde global", text);
        else
            CPStrCopy(line.item.caption, text);
        return;
    case kColumnDevise:
        // Caption and total lines can mix accounts of several currencies, so the currency column
        // stays blank on them.
        if (compte && line.devise != 0)
            ORVGroupCurrenciesOf(*mGroup).DeviseCodeToName(line.devise, text);
        return;
    case kColumnHistorique:
        if (compte)
            CPDateToStr(line.entry.historique, text);
        return;
    case kColumnBanque: amount(line.soldes.pointe); return;
    case kColumnReel: amount(line.soldes.engage); return;
    case kColumnFinal: amount(line.soldes.prevu); return;
    case kColumnEncours: amount(line.encours); return;
    case kColumnInternet: amount(line.internet); return;
    case kColumnVerrou:
        if (compte)
            CPDateToStr(line.entry.lockDate, text);
        return;
    case kColumnChemin:
        if (compte && !line.file.IsEmpty())
            CPFileSpecToString(line.file, text, false);
        return;
    default: break;
    }
    if (const Check* check = CheckOf(columnId); check && compte) {
        // One character for an account, the mark or a space. Caption and total lines keep the
        // empty string.
        text[0] = 1;
        text[1] = line.entry.*(check->flag) ? kCheckMark : ' ';
    }
}

void ORVUserComptesListView::LineToTabCrStream(long line, CPTabCrStream& stream)
{
    // Writing a line does not go through BeforeDrawingLine, so mLine has to be filled here.
    Prepare(line);
    CPListWithHeaderView::LineToTabCrStream(line, stream);
}

// Draws one cell from mLine. Caption and total lines first get a background band, laid cell by
// cell; then the cell becomes a padlock, a tick or text. The band has to come first because the
// rest is painted over it.
void ORVUserComptesListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                          CPListHeaderStyle style, bool highlighted)
{
    const bool compte = mLine.item.IsCompte();
    const bool listing = GetLinesListing();
    if (!compte) {
        env->SetForeColor(kGroupTextColor);
        CPListHeader& header = *GetHeader();
        const unsigned int visible = header.GetVisibleColumnPosition(columnId);
        Rect band = rect;
        // The band starts one pixel above the cell. For a cell from 20 to 36 it runs from 19 to
        // 36, so h is 17 and the end pieces are 17 pixel squares.
        band.top = static_cast<short>(rect.top - 1);
        const short h = static_cast<short>(band.bottom - band.top);
        Rect center = band;
        // Stretched over the gap between columns, so that the pieces drawn by neighbouring cells
        // join into one band.
        center.right = static_cast<short>(rect.right + GetColumnsInterval());
        // Only the first visible column draws the left end, and it takes that width from its own
        // centre piece. The last visible column draws the right end beyond its centre piece.
        if (visible == 1) {
            Rect left = band;
            left.right = static_cast<short>(left.left + h);
            env->DrawPicture(listing ? kDarkLeft : kLightLeft, left);
            center.left = left.right;
        }
        env->DrawPicture(listing ? kDarkCenter : kLightCenter, center);
        if (visible == header.GetNbOfVisibleColumns()) {
            Rect right = band;
            right.left = center.right;
            right.right = static_cast<short>(right.left + h);
            env->DrawPicture(listing ? kDarkRight : kLightRight, right);
        }
    }
    const short height = static_cast<short>(rect.bottom - rect.top);
    if (IsAmount(columnId)) {
        // The padlock takes the place of the amount, on the account's line and on each line whose
        // sum includes it.
        if (mLine.locked) {
            Rect square = SquareAtTop(rect, height);
            env->DrawPicture(kLockPicture, square);
            return;
        }
        // Status colours are for account lines only. They are left out in dark mode, and on a
        // highlighted line of a listing, where the text keeps the colour already set.
        if (compte && !IsDarkMode() && !(highlighted && listing)) {
            const short color = columnId == kColumnBanque || columnId == kColumnInternet ? kStatusColorPointe
                                : columnId == kColumnFinal                           ? kStatusColorPrevu
                                                                                      : kStatusColorEngage;
            RGBColor rgb{};
            // When the group gives no colour, the current one stays.
            if (ORVUserDocumentOf(*mGroup).GetColor(color, &rgb, nullptr))
                env->SetForeColor(rgb);
        }
    }
    // On a caption or total line a check column falls through to the text drawing, with an empty
    // string.
    if (const Check* check = CheckOf(columnId); check && compte) {
        if (mLine.entry.*(check->flag))
            {
            Rect square = SquareAtTop(rect, height);
            env->DrawPicture(kCheckPicture, square);
        }
        return;
    }
    // Accounts are set in under their caption. GetCellIndent reports the same distance, so both
    // use kIndent.
    if (columnId == kColumnCompte && compte)
        rect.left = static_cast<short>(rect.left + kIndent);
    CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted);
    // The environment is shared by the cells, so a status or caption colour would otherwise run on
    // into the next one.
    env->SetForeColor(env->GetDefaultTextColor());
}

// Refills mLine, which afterwards describes this line and not the one prepared before.
short ORVUserComptesListView::GetCellIndent(long line, CPListHeaderColumnID columnId)
{
    if (columnId != kColumnCompte)
        return 0;
    Prepare(line);
    return mLine.item.IsCompte() ? kIndent : 0;
}

// Acts on a double click only: in a check column it flips the flag of the accounts concerned, in
// any other column it opens the selection. `row` and the selected lines count from 0, while GetRow
// counts from 1.
bool ORVUserComptesListView::ClickInLineItem(long row, CPListHeaderColumnID columnId, Point, bool doubleClick,
                                             short)
{
    if (!doubleClick || row < 0 || row >= static_cast<long>(GetNbOfLines()))
        return true;
    std::vector<long> lines{row};
    std::vector<long> selected;
    GetSelection(selected);
    std::sort(selected.begin(), selected.end());
    for (long line : selected)
        if (line > row)
            lines.push_back(line);
    const Check* check = CheckOf(columnId);
    CPResourceSet& comptes = ORVUserStoreOf(*mGroup).GetComptes();
    bool open = false;
    for (long line : lines) {
        const ORVUserComptesItem item = mModule->GetRow(line + 1);
        if (!item.IsCompte())
            continue;
        if (check) {
            UserCompte entry;
            comptes.GetResource(item.id, &entry, sizeof(UserCompte));
            // Each account is flipped from its own present state, so a mixed selection stays
            // mixed.
            ORVGroupMembersOf(*mGroup).CheckModule(comptes.GetResourceIndex(item.id), check->kind,
                                                   !(entry.*(check->flag)));
        } else {
            // Only noted here: the module opens the whole selection in one call, so calling it for
            // each line would repeat the work. A double click that meets no account row opens
            // nothing.
            open = true;
        }
    }
    if (open)
        mModule->DoUserOpenComptes(false);
    return true;
}

// Builds the menu for the line under the pointer, then runs the chosen command through the module.
void ORVUserComptesListView::LongClickInLine(long row, Point point)
{
    if (!IsActive())
        return;
    const ORVUserComptesItem item = mModule->GetRow(row + 1);
    CPMenu menu(false);
    // Runs parallel to the menu, one entry per item, so that item n is commands[n - 1]. Whatever
    // adds to the menu has to add here too.
    std::vector<unsigned long> commands;
    unsigned char title[256];
    const auto add = [&](unsigned long command, short list, short entry) {
        menu.AddItem(CPStrGet(list, entry, title), true, false, false);
        commands.push_back(command);
    };
    const auto separator = [&] {
        menu.AddSeparator(false);
        // Separators count as items, so they take a 0 to keep the numbering. For an open account
        // with all its commands the list is close, 0, infos, show file, 0, remove, and item 3
        // gives commands[2], infos.
        commands.push_back(0);
    };
    const auto commandItem = [&](unsigned long command) {
        bool enabled = false;
        bool checked = false;
        // A command the module does not know is left out of both lists, which keeps them in step.
        if (!mModule->GetCommandState(command, &enabled, &checked))
            return;
        mModule->GetCommandName(command, title);
        menu.AddItem(title, enabled, checked, false);
        commands.push_back(command);
    };
    if (item.IsCompte()) {
        short position = 0;
        // The account can have left the group since the rows were built; then there is no menu.
        if (!ORVUserDocumentOf(*mGroup).GetCompteIndex(item.id, &position))
            return;
        if (mModule->OpenedCompte(item.id)) {
            add(kORVUserComptesCloseCommand, 271, 18);
        } else {
            add(kORVUserComptesOpenCommand, 271, 17);
            add(kORVUserComptesRepairCommand, 271, 20);
        }
        separator();
        commandItem(kORVUserComptesInfosCommand);
        commandItem(kORVUserComptesShowFileCommand);
        separator();
        commandItem(kORVUserComptesRemoveCommand);
    } else {
        // For a caption or the total line, opening covers the accounts it stands for.
        add(kORVUserComptesOpenCommand, 271, 17);
    }
    short subMenu = 0;
    short subItem = 0;
    const short chosen = menu.ChooseItem(0, *this, point, &subMenu, &subItem);
    if (chosen <= 0 || chosen > static_cast<short>(commands.size()))
        return;
    const unsigned long command = commands[static_cast<std::size_t>(chosen - 1)];
    bool enabled = false;
    bool checked = false;
    // `add` shows its items enabled without asking the module, so the state is checked here before
    // the command runs. This also discards the 0 of a separator.
    if (command != 0 && mModule->GetCommandState(command, &enabled, &checked) && enabled)
        mModule->DoCommand(command);
}

bool ORVUserComptesListView::HandleKeyDown(unsigned char key, short modifiers)
{
    // Enter is 3 and Return is 13.
    if (key == 3 || key == 13) {
        mModule->DoUserOpenComptes(false);
        return true;
    }
    if (CPListIsClearKey(key)) {
        // False keeps the confirmation, unlike a drag to the trash.
        mModule->DoUserRemoveComptes(false);
        return true;
    }
    return CPListView::HandleKeyDown(key, modifiers);
}

void ORVUserComptesListView::SelectionChanged()
{
    // The items of the actions menu are enabled according to whether an account row is selected.
    mModule->UpdateActionsPopUp();
}

bool ORVUserComptesListView::CanMoveSelection()
{
    // Under another order the classification decides where a row stands, so lines are moved by
    // hand under order 0 only.
    return mModule->GetSortOrder() == 0;
}

// Moves the account within the group's set, not within the rows. Both lines have to be accounts
// under the same caption; otherwise it beeps and changes nothing.
void ORVUserComptesListView::MoveLine(long from, long to)
{
    const long count = static_cast<long>(mModule->GetRows().GetNumItems());
    const ORVUserComptesItem first = mModule->GetRow(from + 1);
    const ORVUserComptesItem second = mModule->GetRow(to + 1);
    if (from < 0 || to < 0 || from >= count || to >= count || !first.IsCompte() || !second.IsCompte() ||
        !CPStrEqual(first.caption, second.caption, true)) {
        CPBeep();
        return;
    }
    CPResourceSet& comptes = ORVUserStoreOf(*mGroup).GetComptes();
    // Positions in the set are looked up by id, because caption lines count as rows but not as
    // members.
    comptes.MoveResourceTo(comptes.GetResourceIndex(first.id), comptes.GetResourceIndex(second.id));
}

// Adds a text form to the data the base class provides: the file name for an account, the caption
// or "Solde global" for the other lines. If the file cannot be named it beeps, and the drag goes
// on without the text.
void ORVUserComptesListView::FillDragData(OpaqueDragRef* drag, void* item, long row)
{
    CPListWithHeaderView::FillDragData(drag, item, row);
    const ORVUserComptesItem line = mModule->GetRow(row + 1);
    unsigned char text[256] = {0};
    if (line.IsCompte()) {
        short position = 0;
        CPFileSpec file;
        if (!ORVUserDocumentOf(*mGroup).GetCompteIndex(static_cast<short>(line.id), &position) ||
            !ORVUserDocumentOf(*mGroup).GetNthCompte(position, &file, false) || !CPGetFileName(file, text, true)) {
            CPBeep();
            return;
        }
    } else {
        // A drag starts outside any drawing, so mLine may describe another row.
        Prepare(row + 1);
        GetLineString(row + 1, kColumnCompte, text);
    }
    // `text` is a Pascal string: its first byte gives the length and the characters start one
    // further on.
    AddDragData(drag, item, 'TEXT', text[0], text + 1, false);
}

void ORVUserComptesListView::SelectionDraggedToTrash()
{
    // True skips the confirmation: the drag to the trash already states the intent.
    mModule->DoUserRemoveComptes(true);
}

// The base class has the first say; a drag it refuses is accepted only if it brings a file of type
// 'CPT3'.
bool ORVUserComptesListView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    if (CPListWithHeaderView::AcceptDrop(drag, item))
        return true;
    unsigned int creator = 0;
    unsigned int type = 0;
    return GetDropFileTypes(drag, item, &creator, &type) && type == 'CPT3';
}

bool ORVUserComptesListView::Drop(OpaqueDragRef* drag, void* item, bool a, bool b, bool c)
{
    // The base class goes first here as in AcceptDrop, so a drag it handles is never taken for a
    // file to add.
    if (CPListWithHeaderView::Drop(drag, item, a, b, c))
        return true;
    CPFileSpec file;
    if (!GetDropFile(drag, item, &file))
        return false;
    ORVUserDocumentOf(*mGroup).AddCompte(file, 0);
    return true;
}

bool ORVUserComptesListView::GetHelp(Point, unsigned char* text, Rect* area)
{
    CPStrGet(kHelps, kListHelp, text);
    if (area)
        GetFrame(area);
    return true;
}

void ORVUserComptesListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from == ORVUserDocumentOf(*mGroup).GetUserBroadcaster() && message == 'USER') {
        if (code == 7 && data) {
            // `data` is the account that has just opened. Listening to it is what lets its later
            // 'CPTE' messages reach the last branch and refresh the amounts.
            static_cast<ORVGroupCompteInterface*>(data)->GetBroadcaster().AddListener(this, true);
            Refresh();
        } else if (code == 8 || code == 9) {
            Refresh();
        } else if (code == 14 && data) {
            SetLinesListing(*static_cast<bool*>(data));
        }
    } else if ((message == 'MODU' && code == 1) ||
               (message == kORVUserComptesMessage && code == kORVUserComptesTextChanged)) {
        // A redraw is enough, because each line is prepared again from the accounts as it is
        // drawn.
        Refresh();
    } else if (message == 'CPTE' && (code == 1 || code == 6 || code == 7 || code == 8 || code == 12 || code == 14 ||
                                     code == 18 || code == 21)) {
        Refresh();
    }
    // Passed on in every case, since the base class has its own messages to follow, such as those
    // of the rows.
    CPList::ListenTo(from, message, code, data);
}

// The corner -----------------------------------------------------------------------------------

ORVUserComptesDisplayView::ORVUserComptesDisplayView(ORVUserComptes& module, ORVUserComptesListView* list,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing)
    : CPListWithHeaderDisplayView(list, window, parent, paneId, left, top, width, height, resizing), mModule(&module)
{
    module.SetDisplayView(this);
}

ORVUserComptesDisplayView::~ORVUserComptesDisplayView()
{
    if (mModule->GetDisplayView() == this)
        mModule->SetDisplayView(nullptr);
}

// The header positions of the columns the user may show or hide. The account column is left out
// because it is fixed, column 7 because it is kept hidden, and a column without a title because it
// would give an empty item.
std::vector<unsigned int> ORVUserComptesDisplayView::MenuColumns() const
{
    std::vector<unsigned int> positions;
    CPListHeader& header = mModule->GetHeader();
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        unsigned char name[256] = {0};
        if (header.GetColumn(position, &id, &visible, name) && id > 0 && id != kColumnCompte && id != kColumnSoldes &&
            name[0] != 0)
            positions.push_back(position);
    }
    return positions;
}

// One menu holds the columns, a separator, the font and size submenus, then the saved layouts, and
// the choice is told by its number. With 12 columns, items 1 to 12 are columns, 13 is the
// separator, 14 the fonts, 15 the sizes, and the layouts start at 16.
bool ORVUserComptesDisplayView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    CPListHeader& header = mModule->GetHeader();
    const std::vector<unsigned int> positions = MenuColumns();
    CPMenu menu(false);
    unsigned char title[256];
    for (unsigned int position : positions) {
        header.GetColumn(position, title);
        menu.AddItem(title, true, header.ColumnIsVisible(position), false);
    }
    menu.AddSeparator(false);
    // The submenus are set to the current font and size before they are attached, so they open on
    // the present choice.
    mFonts.SetTextFont(mModule->GetTextFont());
    const short fontsItem = menu.AddSubMenuItem(CPStrGet(276, 4, title), true, mFonts);
    mSizes.SetTextSize(mModule->GetTextSize());
    const short sizesItem = menu.AddSubMenuItem(CPStrGet(276, 5, title), true, mSizes);
    ORVUserPreferences& group = mModule->GetGroupe();
    CPResourceSet& layouts = ORVUserStoreOf(group).GetUserColumns();
    SetupHeaderMenuManager(&menu, nullptr, &layouts);
    Rect frame{};
    GetFrame(&frame);
    short subMenu = 0;
    short subItem = 0;
    // Point takes the vertical value first: the menu opens at the bottom edge of the corner, under
    // the click.
    const short chosen = menu.ChooseItem(0, *this, Point{static_cast<short>(frame.bottom - frame.top), where.h},
                                         &subMenu, &subItem);
    if (chosen <= 0)
        return false;
    if (chosen <= static_cast<short>(positions.size())) {
        const unsigned int position = positions[static_cast<std::size_t>(chosen - 1)];
        header.ShowColumn(position, !header.ColumnIsVisible(position));
    } else if (chosen == fontsItem && subItem > 0) {
        mFonts.GetTextFont(subItem, title);
        mModule->SetTextFont(title);
    } else if (chosen == sizesItem && subItem > 0) {
        mModule->SetTextSize(mSizes.GetTextSize(subItem));
    } else if (chosen > sizesItem) {
        // The group's saved column layouts.
        bool reset = false;
        Point position = ORVUserDocumentOf(group).GetEnumerationPos();
        // Item numbers are made relative to the end of the fixed part, so item 16 after sizes at
        // 15 is passed as 1.
        if (HandleHeaderMenuChoice(header, nullptr, &layouts, static_cast<short>(chosen - sizesItem), nullptr, &reset,
                                   &position)) {
            // A saved layout may lack columns, so it is completed like one read from the group; a
            // reset clears the columns instead.
            if (reset)
                header.ClearColumns();
            else
                header.CheckColumns();
        }
    }
    return true;
}

bool ORVUserComptesDisplayView::GetHelp(Point, unsigned char* text, Rect* area)
{
    CPStrGet(kHelps, kCornerHelp, text);
    if (area)
        GetFrame(area);
    return true;
}

// The views of a window of its own ----------------------------------------------------------

namespace {

constexpr short kPlacardHelp = 17;
constexpr short kPlacardTexts = 375;
constexpr short kPlacardTitle = 33;  // "Préférences"
constexpr short kPanesList = 604;
constexpr short kLastPane = 22;
// The upper limit for column titles, whatever the size of the rows.
constexpr unsigned short kMostTitleSize = 12;
constexpr short kPlacardTextSize = 10;
constexpr short kArrowLeft = 65;

}  // namespace

ORVUserComptesTopView::ORVUserComptesTopView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing), mModule(&module)
{
    module.SetTopView(this);
}

ORVUserComptesTopView::~ORVUserComptesTopView()
{
    // As with the list view, the registration is withdrawn only if it still names this view.
    if (mModule->GetTopView() == this)
        mModule->SetTopView(nullptr);
}

ORVUserComptesHeaderView::ORVUserComptesHeaderView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent,
                                                   unsigned int paneId, long left, long top, long width, long height,
                                                   long resizing)
    : CPListHeaderView(&module.GetHeader(), window, parent, paneId, left, top, width, height, resizing),
      mModule(&module)
{
    module.SetHeaderView(this);
}

ORVUserComptesHeaderView::~ORVUserComptesHeaderView()
{
    if (mModule->GetHeaderView() == this)
        mModule->SetHeaderView(nullptr);
}

CPListView* ORVUserComptesHeaderView::GetListView()
{
    return mModule->GetListView();
}

void ORVUserComptesHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID,
                                              const unsigned char*, CPListHeaderStyle, short, bool)
{
    // Titles follow the size of the rows up to 12: rows at 10 give titles at 10, rows at 18 give
    // titles at 12.
    env->SetTextStyle(mModule->GetTextFont(), std::min(mModule->GetTextSize(), kMostTitleSize), 0, 1);
}

ORVUserComptesBottomView::ORVUserComptesBottomView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent,
                                                   unsigned int paneId, long left, long top, long width, long height,
                                                   long resizing, bool twoSegments)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing),
      mModule(&module),
      mTwoSegments(twoSegments)
{
    module.SetBottomView(this);
}

ORVUserComptesBottomView::~ORVUserComptesBottomView()
{
    if (mModule->GetBottomView() == this)
        mModule->SetBottomView(nullptr);
}

void ORVUserComptesBottomView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    Rect menu = imageRect;
    // In a view narrower than the menu part, the segment ends at the view's edge.
    menu.right = static_cast<short>(std::min<int>(imageRect.right, imageRect.left + kMenuWidth));
    CPPlacardView::DrawContents(env, menu, area);
    if (mTwoSegments && imageRect.right > imageRect.left + kMenuWidth - 1) {
        Rect rest = imageRect;
        // Starts one pixel inside the first segment, so the two share a border instead of showing
        // a double line.
        rest.left = static_cast<short>(imageRect.left + kMenuWidth - 1);
        CPPlacardView::DrawContents(env, rest, area);
    }
    env->SetTextStyle(0, kPlacardTextSize, 0, 1);
    env->SetForeColor(RGBColor{0, 0, 0});
    unsigned char title[256];
    CPStrGet(kPlacardTexts, kPlacardTitle, title);
    env->MoveTo(static_cast<short>(imageRect.left + 6), static_cast<short>(imageRect.top + 12));
    env->DrawString(title);
    // The pop-up arrow: a small triangle pointing down.
    const short h = static_cast<short>(imageRect.left + kArrowLeft);
    const short v = static_cast<short>(imageRect.top + 7);
    // The points are vertical first. With the view at 0, 0 they lie at height 7 from 65 to 72
    // across, and the tip is at height 11, 68 across.
    Point arrow[3] = {{v, h}, {v, static_cast<short>(h + 7)}, {static_cast<short>(v + 4), static_cast<short>(h + 3)}};
    env->PaintPoly(arrow, 3);
}

// The pane numbers 1 to 22 in the order of their names, ignoring case and accents. The sort keys
// are made once per name instead of at each comparison, and the stable sort keeps panes of equal
// name in number order.
std::vector<short> ORVUserComptesBottomView::PanesByName()
{
    std::vector<std::pair<std::string, short>> panes;
    for (short pane = 1; pane <= kLastPane; ++pane) {
        unsigned char name[256];
        CPStrGet(kPanesList, pane, name);
        panes.emplace_back(CPStrSortKey(name, CPStrStrength::IgnoreCaseAndDiacritics), pane);
    }
    std::stable_sort(panes.begin(), panes.end(),
                     [](const auto& a, const auto& b) { return CPCompareSortKeys(a.first, b.first) < 0; });
    std::vector<short> order;
    for (const auto& [key, pane] : panes)
        order.push_back(pane);
    return order;
}

bool ORVUserComptesBottomView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    Rect frame{};
    GetFrame(&frame);
    // Only the menu part answers a click; the second segment is decoration.
    if (where.h >= kMenuWidth)
        return false;
    // One list serves for building the menu and for reading the choice: item 3 is panes[2],
    // whatever number that pane has.
    const std::vector<short> panes = PanesByName();
    CPMenu menu(false);
    for (short pane : panes) {
        unsigned char name[256];
        CPStrGet(kPanesList, pane, name);
        menu.AddItem(name, true, false, false);
    }
    short subMenu = 0;
    short subItem = 0;
    const short chosen =
        menu.ChooseItem(0, *this, Point{static_cast<short>(frame.bottom - frame.top), where.h}, &subMenu, &subItem);
    // Dismissing the menu still counts as a handled click.
    if (chosen <= 0 || chosen > static_cast<short>(panes.size()))
        return true;
    ORVUserPreferences& group = mModule->GetGroupe();
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    // Set before the settings are opened, so that they open on the chosen pane.
    document.SetDefaultPrefsPane(panes[static_cast<std::size_t>(chosen - 1)]);
    document.EditParametres(nullptr);
    return true;
}

bool ORVUserComptesBottomView::GetHelp(Point, unsigned char* text, Rect* area)
{
    CPStrGet(kHelps, kPlacardHelp, text);
    if (area)
        GetFrame(area);
    return true;
}
