/*
 * Shows the invoicing module's lines in a list with a column header and turns clicks, keys, menu
 * choices and drops into calls on the module. The module owns the line array, the header and the
 * preferences, while the view keeps the state of the line being drawn. BeforeDrawingLine must run
 * first for a line: it loads mItem, mHeader and mHasLine, which the colour, text and picture
 * methods then read. The module's array counts lines from 1 and the list's selection counts rows
 * from 0, so code crossing between them adds or takes 1.
 */
#include "app/business/invoicing/ORVUserFacturesView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVUserFactureRows.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kFacturesViewLineShift = 2;  // printed lines sit this much lower
// Amounts are doubles, so a balance that should be zero may keep a tiny remainder; anything closer
// to zero than this counts as zero.
constexpr double kFacturesViewTolerance = 0.0001;
constexpr unsigned short kFacturesViewOptionKey = 0x0800;
constexpr short kFacturesStateStrings = 606;
constexpr short kFacturesListStrings = 639;
constexpr std::uint32_t kFacturesNoteKind = 'fact';

// The first constant names a kind of dragged data, the next two name types of dropped files. The
// text ones share a value but go to different calls.
constexpr unsigned int kFacturesDragText = 'TEXT';
constexpr unsigned int kFacturesDropTextFile = 'TEXT';
constexpr unsigned int kFacturesDropCompteFile = 'CPT3';

// Commands the view sends by itself. Some of their numbers are written again in kFacturesLineMenu,
// so a change has to be made in both places.
enum : unsigned long {
    kFacturesEditCommand = 6101,
    kFacturesOpenDocumentCommand = 6105,
    kFacturesShowEnclosureCommand = 6152,
    kFacturesOpenEnclosureCommand = 6153,
    kFacturesOpenNoteCommand = 6156,
    kFacturesDeleteCommand = 15,
};

// The line menu in order; 0 is a separator. The entries titled by the menu
// bar are offered when the module knows their command; the last six carry
// texts of list 639 and are always offered.
struct FacturesLineMenuEntry {
    // A zero command makes the entry a separator, whatever its title says.
    unsigned long command;
    short title;  // in list 639; 0 for the menu bar's title
};
constexpr FacturesLineMenuEntry kFacturesLineMenu[] = {
    {6101, 0}, {6102, 0},  {6115, 0},  {0, 0},    {6135, 0},  {0, 0},     {6126, 0},  {0, 0},     {13, 0},   {501, 0},
    {0, 0},    {6105, 0},  {6106, 0},  {6107, 0}, {6108, 0},  {0, 0},     {6109, 0},  {6110, 0},  {6111, 0}, {6112, 0},
    {0, 0},    {6156, 11}, {6157, 12}, {0, 0},    {6151, 13}, {6152, 14}, {6153, 15}, {6154, 16},
};

// The texts of the note, enclosure and document-file columns.
constexpr unsigned char kFacturesNoteMark[] = {1, 'N', 0};
// Texts here start with a length byte: 1, then the letter. The closing zero is not counted.
constexpr unsigned char kFacturesPieceJointeMark[] = {1, 'P', 0};
constexpr unsigned char kFacturesDocumentMark[] = {1, 'D', 0};
// The leading escape is the length of the name: hexadecimal 17 is 23 characters. A renamed picture
// needs a new count. The escape ends at the s because s is not a hexadecimal digit.
constexpr unsigned char kFacturesSoldePicture[] = "\x17smallpicture_solde.tiff";
constexpr unsigned char kFacturesPasSoldePicture[] = "\x1Asmallpicture_passolde.tiff";
constexpr unsigned char kFacturesAcomptePicture[] = "\x19smallpicture_acompte.tiff";
constexpr unsigned char kFacturesNotePicture[] = "\x16smallpicture_note.tiff";
constexpr unsigned char kFacturesPieceJointePicture[] = "\x14smallpicture_pj.tiff";
constexpr unsigned char kFacturesDocumentPicture[] = "\x15smallpicture_doc.tiff";

bool FacturesNearZero(double value)
{
    // Both bounds are exclusive: 0.00005 counts as zero, 0.01 does not.
    return value > -kFacturesViewTolerance && value < kFacturesViewTolerance;
}

// How much of an invoice is paid: 'O' all of it, 'N' nothing, 'P' part.
char FacturesPaidState(const FactureHeader& header)
{
    // The zero balance is tested first, so a document whose total and balance are both 0 counts as
    // paid. With a total of 120, a balance of 0 gives 'O', 120 gives 'N' and 50 gives 'P'. A
    // negative balance such as -10 also gives 'P'.
    if (FacturesNearZero(header.solde))
        return 'O';
    if (FacturesNearZero(header.solde - header.total_ttc))
        return 'N';
    return 'P';
}

// The record's colour in the group; false for no record or no colour.
template <class Record>
bool FacturesRecordColor(CPResourceSet& set, CPResID id, ORVUserPreferences& group, RGBColor* color)
{
    Record record;
    // Record must be the type stored in the set, since its size decides how much is read. The
    // tests run from left to right, so nothing is read for a zero or vanished id.
    if (id == 0 || !set.ResourceExists(id) || !set.ReadResource(id, &record, sizeof record))
        return false;
    return group.GetColor(record.colorID, color, nullptr);
}

// The record's name, empty for none or a record that no longer exists.
unsigned char* FacturesRecordName(CPResourceSet& set, CPResID id, unsigned char* text)
{
    text[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
    return text;
}

// Entries are the same line when kind and document are (FacturesDataItem::
// sEqualItems, for the kinds of lines the list shows).
std::uint64_t FacturesEntryKey(const FacturesDataItem& item)
{
    // The kind fills the upper 32 bits and the document the lower 32: kind 1 with document 7 gives
    // hexadecimal 100000007. Narrowing the document first keeps it from spilling into the kind.
    return (std::uint64_t(item.kind) << 32) | std::uint32_t(item.facture);
}

template <std::size_t N>
unsigned char* FacturesTextField(const unsigned char (&field)[N], unsigned char* text)
{
    // The array's size is deduced from the field itself, so a field that changes length needs no
    // change here.
    return ORVReadTextField(field, N, text);
}

unsigned char* FacturesDate(CPDate date, unsigned char* text)
{
    // Zero stands for no date and gives an empty text.
    if (date == 0) {
        text[0] = 0;
        return text;
    }
    return CPDateToStr(date, text);
}

}  // namespace

// Construction -------------------------------------------------------------------------

ORVUserFacturesView::ORVUserFacturesView(ORVUserPreferences& group, ORVUserFactures& module, CPPaneContainer* window,
                                         CPPane* parent, unsigned int paneId, long left, long top, long width,
                                         long height, long resizing, CPListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header),
      mGroup(group),
      mModule(module)
{
    mModule.SetListView(this);
    // Listening to the container is what lets the view attach itself again when another user
    // document opens.
    if (gContainer)
        gContainer->AddListener(this, true);
    // There may be no current document yet, or one without a broadcaster. In that case ListenTo
    // adds the view when a document opens.
    if (ORVUserDocumentInterface* current = ORVCurrentUserDocument())
        if (CPBroadcaster* broadcaster = current->GetUserBroadcaster())
            broadcaster->AddListener(this, true);
    mModule.AddListener(this, true);
    // The array of lines is owned by the module; the list only depends on it.
    DependUpon(&mModule.GetLines());
    SetDragItemsGrouped(true);
    SetDragIfSelected(true);
    // These three are starting values. Later changes arrive as group messages and are applied in
    // ListenTo.
    SetColumnsSep(mGroup.GetColumnsSep());
    SetLinesSep(mGroup.GetLinesSep());
    SetLinesListing(mGroup.GetLinesListing());
    SetDrawFocusRing(false);
    SetLineHeight(short(mModule.GetTextSize(false) + 5));
}

ORVUserFacturesView::~ORVUserFacturesView()
{
    // Another view may have taken this one's place in the module, and its pointer must stay.
    // Otherwise the module would keep a pointer to a destroyed view.
    if (mModule.GetListView() == this)
        mModule.SetListView(nullptr);
}

void ORVUserFacturesView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Messages recognised here end here, whether or not their code leads to anything. The same
    // message from a different sender falls through to the base class.
    if (message == kORVModuleMessage && from == &mModule) {
        if (code == kORVModuleDeviseChanged)
            Refresh();
        return;
    }
    if (message == kORVUserFacturesMessage && from == &mModule) {
        if (code == kORVFacturesClassementChanged || code == kORVFacturesDisplayChanged)
            Refresh();
        return;
    }
    if (message == kORVUserMessage) {
        // The new setting comes through data as a Boolean, so a message without data is ignored.
        if (data && (code == kORVUserColumnsSepChanged || code == kORVUserLinesSepChanged ||
                     code == kORVUserLinesListingChanged)) {
            const bool on = *static_cast<const Boolean*>(data) != 0;
            if (code == kORVUserColumnsSepChanged)
                SetColumnsSep(on);
            else if (code == kORVUserLinesSepChanged)
                SetLinesSep(on);
            else
                SetLinesListing(on);
        }
        return;
    }
    if (message == kORVContainerMessage) {
        if (code == kORVUserPrefsOpened) {
            // The constructor could attach only to the document that was current then, so the one
            // just opened is added here.
            if (ORVUserDocumentInterface* current = ORVCurrentUserDocument())
                if (CPBroadcaster* broadcaster = current->GetUserBroadcaster())
                    broadcaster->AddListener(this, true);
            SetDrawingMode(true);
        } else if (code == kORVUserPrefsClosed) {
            // Drawing stays off until the next document opens, because drawing a line reads names,
            // colours and formats from the group.
            SetDrawingMode(false);
        }
        return;
    }
    CPListWithHeaderView::ListenTo(from, message, code, data);
}

CPListHeader* ORVUserFacturesView::GetHeader()
{
    return &mModule.GetHeader();
}

CPListHeaderView* ORVUserFacturesView::GetHeaderView()
{
    return mModule.GetHeaderView();
}

short ORVUserFacturesView::GetLineHeight()
{
    // Printed lines have their own height, so changing the list on screen doesn't disturb a page's
    // layout.
    if (IsPrinting())
        return mPage.lineHeight;
    return CPListWithHeaderView::GetLineHeight();
}

long ORVUserFacturesView::GetFirstLineToPrint(long)
{
    // The page's range is taken from mPage, which has to be filled before printing asks for it.
    // The argument plays no part.
    return mPage.firstLine;
}

long ORVUserFacturesView::GetLastLineToPrint(long, Rect, long)
{
    return mPage.lastLine;
}

// Lines and amounts --------------------------------------------------------------------

bool ORVUserFacturesView::GetLineData(long line, FacturesDataItem* item, FactureHeader* header)
{
    // Lines count from 1. The lower bound is tested before the cast, since a negative number would
    // turn into a huge unsigned one.
    if (line < 1 || static_cast<unsigned long>(line) > mModule.GetLines().GetNumItems())
        return false;
    FacturesDataItem entry;
    mModule.GetLines().GetArrayItem(static_cast<unsigned int>(line), &entry);
    FactureHeader read;
    // An entry whose document can't be read fails like a line out of range. The outputs are
    // written only after this point, so on failure they keep what the caller had. Either pointer
    // may be null.
    if (!mGroup.GetFacture(entry.facture, &read))
        return false;
    if (item)
        *item = entry;
    if (header)
        *header = read;
    return true;
}

bool ORVUserFacturesView::GetLineMontant(long line, double* totalTTC)
{
    // This overload doesn't look at the line's kind, so a group line gives the total of the
    // document it refers to. The overload with three amounts gives 0 for it.
    FactureHeader header;
    if (!GetLineData(line, nullptr, &header))
        return false;
    if (totalTTC)
        *totalTTC = header.total_ttc;
    return true;
}

bool ORVUserFacturesView::GetLineMontant(long line, double* totalHT, double* totalTVA, double* totalTTC)
{
    FacturesDataItem item;
    FactureHeader header;
    if (!GetLineData(line, &item, &header))
        return false;
    // A group line succeeds with zero amounts, so a sum over the lines takes its figures from
    // document lines alone. Other kinds fail.
    if (item.kind == kFacturesGroup)
        header.total_ht = header.total_tva = header.total_ttc = 0;
    else if (item.kind != kFacturesDocument)
        return false;
    if (totalHT)
        *totalHT = header.total_ht;
    if (totalTVA)
        *totalTVA = header.total_tva;
    if (totalTTC)
        *totalTTC = header.total_ttc;
    return true;
}

// Selection ----------------------------------------------------------------------------

void ORVUserFacturesView::SelectAllLines(bool select)
{
    // SetUserSelection clears through this method too, so the module is also notified when a
    // selection is about to be restored.
    CPListWithHeaderView::SelectAllLines(select);
    mModule.ListContentChanged();
    mModule.SelectionChanged();
}

void ORVUserFacturesView::SelectionChanged()
{
    // The base class goes first, so the module is told once the list has dealt with the change.
    CPListWithHeaderView::SelectionChanged();
    mModule.UserSelectionChanged();
}

void ORVUserFacturesView::GetUserSelection(CPArray_T<FacturesDataItem>& items)
{
    // Whatever the caller's array held is dropped, even when nothing is selected.
    items.Clear();
    std::vector<long> rows;
    GetSelection(rows);
    const unsigned long count = mModule.GetLines().GetNumItems();
    for (const long row : rows) {
        // A row can lie outside the array if the selection has not caught up with the lines; it is
        // skipped rather than read.
        if (row < 0 || static_cast<unsigned long>(row) >= count)
            continue;
        FacturesDataItem item;
        mModule.GetLines().GetArrayItem(static_cast<unsigned int>(row + 1), &item);
        items.AddItem(item);
    }
}

void ORVUserFacturesView::SetUserSelection(const CPArray_T<FacturesDataItem>& items)
{
    // The old selection goes even when items is empty or none of its entries is still in the list.
    SelectAllLines(false);
    if (items.GetNumItems() == 0)
        return;
    // One pass over the lines, one lookup an entry: a whole list selected
    // and sorted costs what it holds, not its square.
    CPBroadcastArray_T<FacturesDataItem>& lines = mModule.GetLines();
    std::unordered_map<std::uint64_t, long> rowOf;
    rowOf.reserve(lines.GetNumItems());
    for (unsigned int line = 1; line <= lines.GetNumItems(); ++line) {
        FacturesDataItem item;
        lines.GetArrayItem(line, &item);
        if (item.kind == kFacturesDocument || item.kind == kFacturesGroup)
            rowOf.emplace(FacturesEntryKey(item), long(line) - 1);
    }
    std::vector<long> rows;
    for (unsigned int index = 1; index <= items.GetNumItems(); ++index) {
        FacturesDataItem wanted;
        items.GetArrayItem(index, &wanted);
        // Entries no longer in the list are passed over without an error.
        if (const auto found = rowOf.find(FacturesEntryKey(wanted)); found != rowOf.end())
            rows.push_back(found->second);
    }
    if (rows.empty())
        return;
    // Unique drops only equal neighbours, so the rows are sorted first: 4, 2, 4 becomes 2, 4, 4
    // and then 2, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    SetSelection(rows);
}

// Drawing ------------------------------------------------------------------------------

void ORVUserFacturesView::BeforeDrawingLine(long line)
{
    // Formats and font are fetched once for the line, so each cell doesn't ask for them again.
    // Font and size depend on whether the list is being printed.
    mDecimals = mGroup.GetDecimals();
    mThousands = mGroup.GetThousands();
    mTextFont = mModule.GetTextFont(IsPrinting());
    mTextSize = mModule.GetTextSize(IsPrinting());
    // Both are emptied first. If the line can't be read, no values of the line drawn before it
    // remain.
    mItem = FacturesDataItem();
    mHeader = FactureHeader();
    mHasLine = GetLineData(line, &mItem, &mHeader);
}

bool ORVUserFacturesView::LineColor(RGBColor* color)
{
    // False means no colour, which SetLineStyle turns into black; modes without a case end that
    // way too. Mode 1 goes by sign, so a total of exactly 0 takes the same colour as a positive
    // one.
    switch (mModule.GetPrefs().colorMode) {
        case 0: return mGroup.GetColor(0, color, nullptr);
        case 1: return mGroup.GetColor(mHeader.total_ttc < 0 ? 1 : 2, color, nullptr);
        case 4: return FacturesRecordColor<Mode>(mGroup.GetModes(), mHeader.mode, mGroup, color);
        case 5:
            switch (mHeader.etat) {
                case kEtatDevis: return mGroup.GetColor(3, color, nullptr);
                case kEtatBonLivraison: return mGroup.GetColor(4, color, nullptr);
                case kEtatFacture: return mGroup.GetColor(5, color, nullptr);
                default: return false;
            }
        case 6: return FacturesRecordColor<UserTiers>(mGroup.GetTiers(), mHeader.client, mGroup, color);
        case 7: return FacturesRecordColor<UserAffaire>(mGroup.GetAffaires(), mHeader.affaire, mGroup, color);
        case 8: return FacturesRecordColor<Affectation>(mGroup.GetAffectations(), mHeader.affectation, mGroup, color);
        default: return false;
    }
}

void ORVUserFacturesView::SetLineStyle(CPGraphicEnv* env, long)
{
    env->ClearDrawingMode();
    // On a pane without colour the foreground is left alone.
    if (IsColorPane(env)) {
        RGBColor color = kCPBlackColor;
        // A failed lookup may have written to color already, so black is set once more.
        if (!mHasLine || !LineColor(&color))
            color = kCPBlackColor;
        env->SetForeColor(color);
    }
    env->SetTextStyle(mTextFont, mTextSize, 0, 1);
}

void ORVUserFacturesView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting()) {
        // Both edges move by the same amount, so the line keeps its height. The rectangle is a
        // copy and the caller's stays put.
        rect.top = short(rect.top + kFacturesViewLineShift);
        rect.bottom = short(rect.bottom + kFacturesViewLineShift);
    }
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

unsigned char* ORVUserFacturesView::FormatAmount(double amount, unsigned char* text) const
{
    const unsigned int shown = mModule.GetDeviseCode();
    const unsigned int reference = mGroup.GetDeviseRef();
    // Amounts are held in the group's reference currency. They are converted only when a display
    // currency is set and differs from it; code 0 shows them as they are.
    if (shown != 0 && shown != reference)
        amount = mGroup.MontantToDevise(shown, amount);
    return MacNumToStr(amount, text, mDecimals, mThousands);
}

void ORVUserFacturesView::GetLineString(long, CPListHeaderColumnID columnId, unsigned char* text)
{
    // Set before any test, so each early return below leaves an empty text. The values come from
    // the cached header, not from the line number, which is why BeforeDrawingLine must have run
    // for this line.
    text[0] = 0;
    if (!mHasLine)
        return;
    const FactureHeader& h = mHeader;
    switch (columnId) {
        case kFacturesColumnDate: FacturesDate(h.GetDate(), text); return;
        case kFacturesColumnNumero: h.GetNumero(text); return;
        case kFacturesColumnLibelle: FacturesTextField(h.libelle, text); return;
        case kFacturesColumnClient: FacturesRecordName(mGroup.GetTiers(), h.client, text); return;
        case kFacturesColumnReference: FacturesTextField(h.reference, text); return;
        case kFacturesColumnEtat: {
            short entry = 0;
            switch (h.etat) {
                // A quote takes text 9 for etatDevis 2, text 10 for 3, and text 8 for any other
                // value. A document in an unknown state shows nothing.
                case kEtatDevis: entry = h.etatDevis == 2 ? 9 : h.etatDevis == 3 ? 10 : 8; break;
                case kEtatBonLivraison: entry = 11; break;
                case kEtatFacture: entry = 12; break;
                default: return;
            }
            CPStrGet(kFacturesStateStrings, entry, text);
            return;
        }
        case kFacturesColumnDateDevis: FacturesDate(h.date_devis, text); return;
        case kFacturesColumnNoDevis: FacturesTextField(h.no_devis, text); return;
        case kFacturesColumnDateBL: FacturesDate(h.date_bl, text); return;
        case kFacturesColumnNoBL: FacturesTextField(h.no_bl, text); return;
        case kFacturesColumnDateFacture: FacturesDate(h.date, text); return;
        case kFacturesColumnNoFacture: FacturesTextField(h.numero, text); return;
        case kFacturesColumnCreation: FacturesDate(h.header.creation, text); return;
        case kFacturesColumnModification: FacturesDate(h.header.modification, text); return;
        case kFacturesColumnEcheance: FacturesDate(h.echeance, text); return;
        case kFacturesColumnSolde: FormatAmount(h.solde, text); return;
        case kFacturesColumnSoldee:
            // Only invoices have a paid state; quotes and delivery notes leave the cell empty.
            // DrawLineItem shows the same state as a picture.
            if (h.etat == kEtatFacture) {
                text[0] = 1;
                text[1] = static_cast<unsigned char>(FacturesPaidState(h));
            }
            return;
        case kFacturesColumnRelances: CPLongToString(h.relances, text); return;
        case kFacturesColumnDerniereRelance:
            // The highest reminder that has a date wins: with relance1 and relance2 set and
            // relance3 zero, relance2 is shown. With none set, the zero date gives an empty text.
            FacturesDate(h.relance3 != 0 ? h.relance3 : h.relance2 != 0 ? h.relance2 : h.relance1, text);
            return;
        case kFacturesColumnMode: FacturesRecordName(mGroup.GetModes(), h.mode, text); return;
        case kFacturesColumnCompte:
            // The account is named only when the document is tied to an operation, even if compte
            // holds a value.
            if (h.operation != 0)
                FacturesRecordName(mGroup.GetComptes(), h.compte, text);
            return;
        case kFacturesColumnMois:
            // The range is tested first, so CPGetMonthName is never asked for a month outside 1 to
            // 12.
            if (h.mois >= 1 && h.mois <= 12)
                CPGetMonthName(h.mois, text);
            return;
        case kFacturesColumnAffaire: FacturesRecordName(mGroup.GetAffaires(), h.affaire, text); return;
        case kFacturesColumnNote:
            if (h.note != 0)
                CPStrCopy(kFacturesNoteMark, text);
            return;
        case kFacturesColumnPieceJointe:
            if (h.pj != 0)
                CPStrCopy(kFacturesPieceJointeMark, text);
            return;
        case kFacturesColumnTotalHT: FormatAmount(h.total_ht, text); return;
        case kFacturesColumnTotalTVA: FormatAmount(h.total_tva, text); return;
        case kFacturesColumnTotalTTC: FormatAmount(h.total_ttc, text); return;
        case kFacturesColumnAffectation: FacturesRecordName(mGroup.GetAffectations(), h.affectation, text); return;
        case kFacturesColumnDocument:
            // This asks with true where DrawLineItem asks with false, so the text and the picture
            // need not agree.
            if (mModule.HasDocument(h, true))
                CPStrCopy(kFacturesDocumentMark, text);
            return;
        default: return;
    }
}

void ORVUserFacturesView::DrawCellPicture(CPGraphicEnv* env, const unsigned char* name, Rect rect)
{
    const short height = short(rect.bottom - rect.top);
    // Moves the left edge so that a square as high as the line sits in the middle. In a cell from
    // 100 to 140 with height 16, the left edge becomes 120 - 8 = 112.
    rect.left = short((rect.left + rect.right) / 2 - height / 2);
    env->DrawPicture(name, rect);
}

void ORVUserFacturesView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                       CPListHeaderStyle style, bool highlighted)
{
    const FactureHeader& h = mHeader;
    // The picture columns return without calling the base class, so their letters from
    // GetLineString are not drawn under the pictures.
    switch (columnId) {
        case kFacturesColumnSoldee:
            if (mHasLine && h.etat == kEtatFacture) {
                const char state = FacturesPaidState(h);
                DrawCellPicture(env,
                                state == 'O'   ? kFacturesSoldePicture
                                : state == 'N' ? kFacturesPasSoldePicture
                                               : kFacturesAcomptePicture,
                                rect);
            }
            return;
        case kFacturesColumnNote:
            if (mHasLine && h.note != 0)
                DrawCellPicture(env, kFacturesNotePicture, rect);
            return;
        case kFacturesColumnPieceJointe:
            if (mHasLine && h.pj != 0)
                DrawCellPicture(env, kFacturesPieceJointePicture, rect);
            return;
        case kFacturesColumnDocument:
            // Decided from the number alone: no file lookup while drawing.
            if (mHasLine && mModule.HasDocument(h, false))
                DrawCellPicture(env, kFacturesDocumentPicture, rect);
            return;
        default: CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted); return;
    }
}

// Interaction --------------------------------------------------------------------------

void ORVUserFacturesView::UpdateCursor(Point where, Rect* region)
{
    // Calls CPPane directly, bypassing any cursor handling in the list classes between.
    CPPane::UpdateCursor(where, region);
}

bool ORVUserFacturesView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    // True is returned on every path, and an empty text means there is no help to show. The
    // rectangle starts as the whole pane and shrinks to the line only once a note is found.
    text[0] = 0;
    if (r)
        GetFrame(r);
    long row = 0;
    if (!PointToLine(where, &row))
        return true;
    CPListHeader& header = mModule.GetHeader();
    const unsigned int column = header.OffsetColumn(where.h);
    // The column number is checked against the header's range before it is turned into an id. Help
    // appears over the client column alone.
    if (column < 1 || column > header.GetNbOfColumns() || header.ColumnToId(column) != kFacturesColumnClient)
        return true;
    FacturesDataItem item;
    FactureHeader document;
    // PointToLine gives a row from 0 and GetLineData wants a line from 1. Group lines and
    // documents without a note show no help.
    if (!GetLineData(row + 1, &item, &document) || item.kind != kFacturesDocument || document.note == 0)
        return true;
    CPText note;
    ORVSmallNoteInfos infos;
    if (!mGroup.GetNote(kFacturesNoteKind, item.facture, 0, note, infos))
        return true;
    // Plain text: the platform shows it as it stands, never as markup.
    note.GetAsString(text);
    if (r)
        LineToRect(row, r);
    return true;
}

bool ORVUserFacturesView::ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                                          short modifiers)
{
    // Single clicks are left to the list, and the click counts as handled whatever the list does
    // with it.
    if (!doubleClick) {
        CPListWithHeaderView::ClickInLineItem(row, columnId, point, doubleClick, modifiers);
        return true;
    }
    // Editing is the answer to a double click on a column that has no action of its own.
    unsigned long command = kFacturesEditCommand;
    switch (columnId) {
        case kFacturesColumnNote: command = kFacturesOpenNoteCommand; break;
        case kFacturesColumnPieceJointe:
            // With the option key held, a double click shows the enclosure instead of opening it.
            command = (modifiers & kFacturesViewOptionKey) != 0 ? kFacturesShowEnclosureCommand
                                                                : kFacturesOpenEnclosureCommand;
            break;
        case kFacturesColumnDocument: command = kFacturesOpenDocumentCommand; break;
        default: break;
    }
    // The clicked row is not passed on, so the module has to know its target without it.
    mModule.ExecuteCommand(command);
    return true;
}

void ORVUserFacturesView::LongClickInLine(long, Point point)
{
    if (!IsActive())
        return;
    CPMenu menu(false);
    // Grows in step with the menu: whatever adds an item or separator must add one entry here, or
    // a choice would run its neighbour's command.
    std::vector<unsigned long> commands;  // by menu position, 0 for separators
    for (const FacturesLineMenuEntry& entry : kFacturesLineMenu) {
        unsigned char title[256] = {0};
        if (entry.command == 0) {
            menu.AddSeparator(false);
            commands.push_back(0);
            continue;
        }
        if (entry.title != 0) {
            CPStrGet(kFacturesListStrings, entry.title, title);
            menu.AddItem(title, true, false, false);
        } else {
            bool enabled = false, checked = false;
            // An entry the module doesn't know is skipped in both lists. Without 6102, for
            // example, 6115 moves up to position 2.
            if (!mModule.GetCommandState(entry.command, &enabled, &checked))
                continue;
            mModule.GetCommandName(entry.command, title);
            menu.AddItem(title, enabled, checked, false);
        }
        commands.push_back(entry.command);
    }
    const short chosen = menu.ChooseItem(0, *this, point, nullptr, nullptr);
    // Positions count from 1, so choice 1 is commands[0]. Zero or less means nothing was chosen,
    // and a separator has no command to run.
    if (chosen <= 0 || chosen > short(commands.size()) || commands[std::size_t(chosen - 1)] == 0)
        return;
    const unsigned long command = commands[std::size_t(chosen - 1)];
    bool enabled = false, checked = false;
    // Asked again because the note and enclosure entries were added as enabled without asking the
    // module. Choosing one that is not available does nothing.
    if (mModule.GetCommandState(command, &enabled, &checked) && enabled)
        mModule.DoCommand(command);
}

bool ORVUserFacturesView::HandleKeyDown(unsigned char key, short modifiers)
{
    // The list handles the key first, so the module hears of the selection after it has moved. A
    // key the list refuses is not reported.
    if (!CPListWithHeaderView::HandleKeyDown(key, modifiers))
        return false;
    // These are the keys that move through the list; other keys it handles bring no notice to the
    // module.
    switch (key) {
        case kCPListKeyHome:
        case kCPListKeyEnd:
        case kCPListKeyPageUp:
        case kCPListKeyPageDown:
        case kCPListKeyUp:
        case kCPListKeyDown: mModule.SelectionChanged(); break;
        default: break;
    }
    return true;
}

// Drag and drop ------------------------------------------------------------------------

void ORVUserFacturesView::FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows)
{
    // The list's own flavour first: a drop back on this list is then known.
    CPListWithHeaderView::FillDragData(drag, item, rows);
    // The locals are declared in the order they build on each other. They are destroyed in
    // reverse, so none outlives what it was built from.
    ORVFactureDataStructure structure(&mGroup.AsUserDocument());
    const CPImExStructure columns(&structure, true);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    const ORVFactureRowColumns facturesRows(&mGroup.AsUserDocument(), columns);
    CPBroadcastArray_T<FacturesDataItem>& lines = mModule.GetLines();
    for (const long row : rows) {
        if (row < 0 || static_cast<unsigned long>(row) >= lines.GetNumItems())
            continue;
        FacturesDataItem entry;
        lines.GetArrayItem(static_cast<unsigned int>(row + 1), &entry);
        // Only documents become text. Group lines in the selection are left out.
        if (entry.kind != kFacturesDocument)
            continue;
        // Exporting reads the full Facture, while drawing manages with the FactureHeader. A
        // document that can't be read is left out and the others still go.
        Facture facture;
        if (mGroup.GetFacture(entry.facture, &facture))
            facturesRows.WriteFacture(facture, text);
    }
    // Added once after the loop, so all the dragged documents travel as one block of text.
    AddDragData(drag, item, kFacturesDragText, bytes, false);
}

void ORVUserFacturesView::SelectionDraggedToTrash()
{
    // Dropping on the trash runs the module's own delete command, so there is a single path for
    // deleting.
    mModule.ExecuteCommand(kFacturesDeleteCommand);
}

bool ORVUserFacturesView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    // Lines dragged from this list also carry text, so this test has to come before the one for
    // text. Otherwise the list would accept its own documents as new ones.
    if (DragIsFromThisList(drag, item))
        return false;
    unsigned int size = 0;
    // Only the presence of text matters here; the size is required by the call and then ignored.
    if (GetDropItemDataSize(drag, item, kFacturesDragText, &size))
        return true;
    unsigned int fileType = 0;
    if (GetDropFileTypes(drag, item, nullptr, &fileType) &&
        (fileType == kFacturesDropTextFile || fileType == kFacturesDropCompteFile))
        return true;
    return CPListWithHeaderView::AcceptDrop(drag, item);
}

bool ORVUserFacturesView::Drop(OpaqueDragRef* drag, void* item, bool a, bool b, bool c)
{
    // The base class has the first try. If it took the drop, or c is set, nothing more is done and
    // its answer is returned.
    const bool moved = CPListWithHeaderView::Drop(drag, item, a, b, c);
    if (moved || c)
        return moved;
    CPHandleStream text(true, true);
    // Text is tried before files, so a drag that offers both is read as text.
    if (GetDropItemData(drag, item, kFacturesDragText, text)) {
        // Filling the stream moves its position, so it is set back to the start before the module
        // reads it.
        text.SetMarker(0, kCPFromStart);
        mModule.DoUserDropText(text);
        return true;
    }
    unsigned int fileType = 0;
    CPFileSpec file;
    // The module is called only when a file of the right type was found and its location obtained;
    // otherwise the drop is reported as not taken.
    if (!GetDropFileTypes(drag, item, nullptr, &fileType) || fileType != kFacturesDropTextFile ||
        !GetDropFile(drag, item, &file))
        return false;
    mModule.DoUserDropFile(file);
    return true;
}
