/*
 * Shows a detail's lines as a list with columns: it turns a line into cell texts, colours and
 * pictures, keeps a running balance, and hands clicks, menu choices and selection changes to the
 * detail. Texts and drawing share a cache of one line, which BeforeDrawingLine reads and
 * FillAmounts completes with amounts in the detail's main currency; a method asked for another
 * line reloads it first. The balances form a second cache, computed for the whole list at the
 * first request. ListenTo drops both when the lines change. Lines are numbered from 1 in the
 * detail and the caches, but rows from clicks and selections start at 0, hence the + 1 and - 1
 * between them.
 */
#include "app/details/ORVDetailListView.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperationFields.h"
#include "app/records/ORVPaletteRoles.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPMenu.h"

#include <algorithm>
#include <tuple>
#include <vector>
#include <cmath>

namespace {

// These are ids of string lists, paired with the entries read from them. The entries for carried
// balances and gains are the first of three in a row, to which GetLineString adds the line type's
// remainder, so the texts must stay in the order reconciled, committed, planned.
constexpr int kDetailTexts = 376;
constexpr int kNoDateEntry = 1;          // "--/--/--"
constexpr int kReportPointeEntry = 2;    // "Report pointé (^1)", then committed, planned
constexpr int kPlusValuePointeEntry = 5;  // "Plus-value pointée (^1)", then committed, planned
constexpr int kSplitSeparatorEntry = 20;  // "/"
constexpr int kListHelpStrings = 405;
constexpr int kListHelpEntry = 1;
constexpr int kEditTitles = 406;
constexpr int kEditTitle = 1;  // "Éditer..."
constexpr int kDeleteTitles = 271;
constexpr int kDeleteTitle = 10;  // "Effacer"
constexpr int kShowTitles = 408;
constexpr int kShowTitle = 17;  // "Voir dans la Liste"
constexpr unsigned long kEditLineCommand = 9000;
constexpr unsigned long kShowLineCommand = 9001;
constexpr unsigned long kShowEnclosureCommand = 9005;
constexpr unsigned long kOpenEnclosureCommand = 9006;
constexpr unsigned long kShowNoteCommand = 9007;
constexpr unsigned long kDeleteLineCommand = 9013;
constexpr unsigned long kCopyCommand = 13;
constexpr unsigned long kExportCommand = 501;
constexpr short kOptionKey = 0x0800;
// Codes of the container's message, compared in ListenTo.
constexpr unsigned int kContainerGroupOpened = 1;
constexpr unsigned int kContainerGroupClosed = 3;
constexpr unsigned int kTextFlavor = 'TEXT';
constexpr std::uint32_t kOperationNoteKind = 'repo';
constexpr std::uint32_t kSousOperationNoteKind = 'poss';
constexpr double kPercentTolerance = 0.0001;
constexpr short kPercentDecimals = 2;
constexpr short kPrintingShift = 2;
// The small status icons of the summary lines: set 1000, then by status.
constexpr CPSmallIcon kStatusIconSet = 1000;
// Pascal strings with the length written by hand as the first byte: \x16 is 22, the length of
// "smallpicture_note.tiff". A renamed picture needs a new count, and its name must not start with
// a hexadecimal digit, which the escape would absorb.
constexpr unsigned char kRowNotePicture[] = "\x16smallpicture_note.tiff";
constexpr unsigned char kRowPieceJointePicture[] = "\x14smallpicture_pj.tiff";
constexpr unsigned char kRowPrevuPicture[] = "\x17smallpicture_prevu.tiff";
constexpr unsigned char kRowEngagePicture[] = "\x18smallpicture_engage.tiff";
constexpr unsigned char kRowPointePicture[] = "\x18smallpicture_pointe.tiff";
// Indexed by status, like kStatusChars below: 0 planned, 1 committed, 2 reconciled. Callers check
// the range 0 to 2 before they index.
constexpr const unsigned char* kStatusPictures[] = {kRowPrevuPicture, kRowEngagePicture, kRowPointePicture};
constexpr unsigned char kStatusChars[] = {kDetailStatusPrevu, kDetailStatusEngage, kDetailStatusPointe};

// True for an operation's own line and for its VAT line. Once summary lines are set aside, the
// code treats what remains as split lines, so a new line type has to be placed in one of these
// groups.
bool IsOperationLine(DetailItemType type)
{
    return type == kORVDetailOperation || type == kORVDetailOperationTVA;
}

// A summary line's status: 2 reconciled, 1 committed, 0 planned.
int SummaryStatus(DetailItemType type)
{
    // The remainder by 7 runs opposite to the status: 0 gives 2, 1 gives 1 and 2 gives 0. This
    // relies on the numeric values of the summary types, with the two families (carried balances
    // and gains) giving the same remainders.
    return 2 - type % 7;
}

// A record's Pascal text, no longer than its field.
template <std::size_t N>
void FieldText(const unsigned char (&field)[N], unsigned char* text)
{
    // The first byte of the field holds the length, so a field of 32 bytes has room for 31
    // characters.
    CPStrCopy(field, text, static_cast<short>(N - 1));
}

void CharText(unsigned char c, unsigned char* text)
{
    text[0] = 1;
    text[1] = c;
}

// The cell's rectangle squared on its centre, as the pictures take it.
Rect CenteredSquare(Rect rect)
{
    rect.left = static_cast<short>((rect.left + rect.right) / 2 - (rect.bottom - rect.top) / 2);
    return rect;
}

}  // namespace

// Registers the view with the detail, then listens to the container, the open group and the
// detail, and depends on the detail's line collection, which is how ListenTo learns that a cache
// is out of date. Separators and line shading are read from the group once here; later changes
// arrive as messages.
ORVDetailListView::ORVDetailListView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                     long left, long top, long width, long height, long resizing,
                                     CPListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header), mDetail(&detail)
{
    detail.SetListView(this);
    if (gContainer)
        gContainer->AddListener(this, true);
    FollowGroup();
    detail.AddListener(this, true);
    DependUpon(&detail.GetLines());
    SetSelectionMode(false, false);
    SetCanDragLines(true);
    SetDragItemsGrouped(true);
    SetDragIfSelected(true);
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        SetColumnsSep(group->GetColumnsSep());
        SetLinesSep(group->GetLinesSep());
        SetLinesListing(group->GetLinesListing());
    }
    SetDrawFocusRing(false);
}

ORVDetailListView::~ORVDetailListView()
{
    // The detail may have been given another list view since; its pointer is cleared only if it
    // still leads here.
    if (mDetail->GetListView() == this)
        mDetail->SetListView(nullptr);
}

// Called at construction and again when the container opens a group. Comparing with mGroup keeps
// the view from adding itself twice to the same group; with no group open, mGroup becomes null and
// nothing is added.
void ORVDetailListView::FollowGroup()
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    CPBroadcaster* broadcaster = group ? group->GetUserBroadcaster() : nullptr;
    if (broadcaster == mGroup)
        return;
    mGroup = broadcaster;
    if (broadcaster)
        broadcaster->AddListener(this, true);
}

CPListHeader* ORVDetailListView::GetHeader()
{
    // The header belongs to the detail, so the layout is read from there at each call and no copy
    // is kept in the view.
    return &mDetail->GetListHeader();
}

CPListHeaderView* ORVDetailListView::GetHeaderView()
{
    return nullptr;
}

// The line cache ---------------------------------------------------------------

void ORVDetailListView::BeforeDrawingLine(long line)
{
    // The filter, main currency and number formats are read again for each line loaded, so a
    // changed preference shows at the next load. FillAmounts uses the filter and the main
    // currency, which is why they are set before it runs.
    mFilter = &mDetail->GetFilter();
    mMainDevise = mDetail->MainDeviseOrReference();
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        mDecimals = group->GetDecimals();
        mQuantityDecimals = group->GetTitresQtyDecimals();
        mThousands = group->GetThousands();
    } else if (gUserPrefs) {
        // With no group open, the user's preferences give the decimals and thousands separator;
        // the quantity decimals keep their previous value.
        mDecimals = gUserPrefs->GetDecimals();
        mThousands = gUserPrefs->GetThousands();
    }
    mTextFont = mDetail->GetTextFont(IsPrinting());
    mTextSize = mDetail->GetTextSize(IsPrinting());

    mDetail->GetDetailItem(static_cast<unsigned int>(line), &mLine);
    // Neighbouring lines often share an account, so its currency is looked up only when the
    // account differs from the last line's. A currency of 0, from the account or for want of one,
    // is replaced by the group's reference currency.
    if (mLine.compte != mCompte) {
        mCompte = mLine.compte;
        mCompteDevise = mCompte ? ORVCompteStoreOf(*mCompte).GetCompteDevise() : 0;
        if (mCompteDevise == 0)
            if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
                mCompteDevise = group->GetDeviseRef();
    }
    // FillAmounts sets these four only for some line types. Without the reset, a summary line
    // would keep the VAT or the original currency of the line loaded before it.
    mMontantTva = 0;
    mMontantHT = 0;
    mMontantOrigine = 0;
    mDeviseOrigine = 0;
    FillAmounts();
    // Set last, once the amounts are complete, as the other methods take a matching number to mean
    // that the whole cache can be used.
    mCachedLine = line;
}

// Reads the line's records, derives its amounts in the account's currency, then converts them to
// the main currency. Both records are emptied first, so a line without an operation or a split
// shows no note, enclosure or label left from another.
void ORVDetailListView::FillAmounts()
{
    mOperation = Operation();
    mSousOperation = SousOperation();
    if (ORVIsDetailSummaryLine(mLine.type)) {
        // The detail's own reading of the account's summary values.
        bool vat = false;
        mDetail->GetDetailItemInfos(mLine, &mMontant, &mPositive, &vat);
    } else if (mCompte) {
        const bool ht = mFilter->ht;
        const bool split = mFilter->sousOpsSeparees;
        Operation& op = mOperation;
        ORVCompteStoreOf(*mCompte).GetOperation(mLine.opPosition, &op);
        if (IsOperationLine(mLine.type)) {
            // When splits have lines of their own, the operation keeps only what they leave. For
            // an operation of 120 with 20 of VAT, whose splits total 60 with 10 of VAT, the net is
            // (120 - 20) - (60 - 10) = 50 and the VAT 20 - 10 = 10.
            mMontantHT = split ? (op.montant - op.montantTva) - (op.montantSousOp - op.montantTvaSousOp)
                               : op.montant - op.montantTva;
            mMontantTva = split ? op.montantTva - op.montantTvaSousOp : op.montantTva;
            if (mLine.type == kORVDetailOperation) {
                mMontant = mFilter->OperationLineAmount(op);
                // The original amount belongs to the whole operation including VAT. It is kept
                // only when the line shows just that; otherwise both fields stay 0.
                if (!ht && !split) {
                    mMontantOrigine = op.montantOrigine;
                    mDeviseOrigine = op.deviseOrigine;
                }
                // A line that comes to 0 takes its side from the operation's full amount: for an
                // operation of -50 it counts as an expense, and its 0 goes in the expense column.
                mPositive = mMontant > 0 || (mMontant == 0 && op.montant >= 0);
            } else {
                mMontant = mFilter->OperationTvaAmount(op);
                mPositive = mMontant > 0 || (mMontant == 0 && op.montantTva >= 0);
            }
        } else {
            SousOperation& line = mSousOperation;
            ORVCompteStoreOf(*mCompte).GetSousOperation(mLine.sousOpPosition, &line);
            mMontantHT = line.montant - line.montantTva;
            mMontantTva = line.montantTva;
            if (mLine.type == kORVDetailSousOperation) {
                mMontant = mFilter->SousOperationLineAmount(line);
                // The split's original amount includes VAT, so it is dropped when the line is
                // shown net and there is VAT to remove. With no VAT the net and full amounts are
                // equal, and it still applies.
                if (!(ht && line.montantTva != 0)) {
                    mMontantOrigine = line.montantOrigine;
                    mDeviseOrigine = line.deviseOrigine;
                }
            } else {
                mMontant = line.montantTva;
            }
            // The parent operation decides the side of a split or split VAT line that comes to 0,
            // so it stands on the same side as an operation line of 0 would.
            mPositive = mMontant > 0 || (mMontant == 0 && op.montant >= 0);
        }
    } else {
        mMontant = 0;
        mPositive = true;
    }
    // Only the three computed amounts are converted. The original amount stays in its own
    // currency, and the fields of mOperation and mSousOperation stay as the store gave them. With
    // no group open there are no rates, and the amounts are left alone.
    if (mMainDevise != mCompteDevise) {
        if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
            // Through the reference currency, which is the main one unless
            // the detail names another.
            auto toMain = [&](double amount) {
                const double reference = group->DeviseToMontant(mCompteDevise, amount);
                return mMainDevise == group->GetDeviseRef() ? reference
                                                            : group->MontantToDevise(mMainDevise, reference);
            };
            mMontant = toMain(mMontant);
            mMontantHT = toMain(mMontantHT);
            mMontantTva = toMain(mMontantTva);
        }
    }
}

// Cell texts -----------------------------------------------------------------

void ORVDetailListView::AmountText(double amount, unsigned char* text) const
{
    MacNumToStr(amount, text, mDecimals, mThousands);
}

// An id of 0 means that no record is chosen. That, or an id that no longer exists in the set,
// gives an empty text.
void ORVDetailListView::RecordName(CPResourceSet& set, short id, unsigned char* text) const
{
    CPStrClear(text);
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
}

// Gives a cell's text, empty for a line out of range or a column that doesn't apply. The first
// switch handles the columns that all line types share and returns from each; summary lines then
// stop after date and label, so the last switch deals only with operations and splits.
void ORVDetailListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    CPStrClear(text);
    if (line < 1 || static_cast<unsigned long>(line) > mDetail->GetNbOfItems())
        return;
    if (line != mCachedLine)
        BeforeDrawingLine(line);
    const DetailItemType type = mLine.type;
    const bool summary = ORVIsDetailSummaryLine(type);
    const bool operation = IsOperationLine(type);
    const Operation& op = mOperation;
    const SousOperation& split = mSousOperation;

    // Every line type.
    switch (column) {
        case kOperationFieldNote:
            // The letter stands for the note in text form; on screen DrawLineItem paints a picture
            // here and doesn't use it. Only an operation's own line is marked, not its VAT or
            // split lines.
            if (type == kORVDetailOperation && op.note != 0)
                CharText('N', text);
            return;
        case kOperationFieldPieceJointe:
            if (type == kORVDetailOperation && op.pj != 0)
                CharText('P', text);
            return;
        case kOperationFieldMontantDevise:
            AmountText(mDetail->LocalDeviseToDevise(mMainDevise, mMontant, mDeviseOrigine, mMontantOrigine), text);
            return;
        case kOperationFieldMontant: AmountText(mMontant, text); return;
        // Expense and income are chosen by mPositive, not by the sign of the amount, so exactly
        // one of the two is filled, even for 0. An expense is shown without its minus: -45 appears
        // as 45.
        case kOperationFieldDepense:
            if (!mPositive)
                AmountText(-mMontant, text);
            return;
        case kOperationFieldRecette:
            if (mPositive)
                AmountText(mMontant, text);
            return;
        case kOperationFieldStatus: {
            const int status = summary ? SummaryStatus(type) : op.status;
            // A status outside 0 to 2 leaves the cell empty and keeps the index within
            // kStatusChars.
            if (status >= 0 && status <= 2)
                CharText(kStatusChars[status], text);
            return;
        }
        case kOperationFieldSolde: {
            double balance = 0;
            GetLineSolde(line, &balance);
            AmountText(balance, text);
            return;
        }
        case kOperationFieldCompte:
            if (mCompte)
                ORVCompteStoreOf(*mCompte).GetName(text);
            return;
        default: break;
    }

    if (summary) {
        if (column == kOperationFieldDate) {
            CPStrGet(kDetailTexts, kNoDateEntry, text);
        } else if (column == kOperationFieldLibelle) {
            // The family gives the first entry and the remainder by 7 the offset: a committed line
            // has remainder 1, so it reads entry 2 + 1 = 3 for a carried balance, or 5 + 1 = 6 for
            // a gain. The account's name then replaces ^1.
            const int first = type <= kORVDetailReportPrevu ? kReportPointeEntry : kPlusValuePointeEntry;
            CPStrGet(kDetailTexts, first + type % 7, text);
            unsigned char name[256] = {0};
            if (mCompte)
                ORVCompteStoreOf(*mCompte).GetName(name);
            CPStrInsertVar(text, 1, name);
        }
        return;
    }
    // Without an account there is no store to read names from, and no operation was loaded.
    if (!mCompte)
        return;
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    // Split lines take the date and reconciliation date from their parent operation, and category,
    // month, VAT rate, third party and the like from the split. Columns that exist only on an
    // operation, such as cheque number or mode, stay empty for them.
    switch (column) {
        case kOperationFieldDate: CPDateToStr(op.date, text); break;
        case kOperationFieldDatePointe: CPDateToStr(op.GetDatePointe(), text); break;
        case kOperationFieldNoCheque:
            if (operation)
                FieldText(op.noCheque, text);
            break;
        case kOperationFieldLibelle:
            FieldText(op.libelle, text);
            // A split is shown as "operation/split": "Hotel" and "Breakfast" give
            // "Hotel/Breakfast". The buffer part first holds the separator and then the split's
            // label, so the separator must be appended before it is reused. The limit of 255 is
            // the longest a Pascal string can be.
            if (!operation) {
                unsigned char part[256];
                CPStrConcat(text, CPStrGet(kDetailTexts, kSplitSeparatorEntry, part), 255);
                FieldText(split.libelle, part);
                CPStrConcat(text, part, 255);
            }
            break;
        case kOperationFieldCategorie:
            RecordName(store.GetCategories(), operation ? op.categorie : split.categorie, text);
            break;
        case kOperationFieldMode:
            if (operation)
                RecordName(store.GetModes(), op.mode, text);
            break;
        case kOperationFieldMois: CPGetMonthName(operation ? op.mois : split.mois, text); break;
        case kOperationFieldTva: RecordName(store.GetTVAs(), operation ? op.tva : split.tva, text); break;
        // Read from the record, so the figure is in the account's currency and covers the whole
        // operation, even when its splits have their own lines. The net and gross columns below do
        // the same.
        case kOperationFieldMontantTva: AmountText(operation ? op.montantTva : split.montantTva, text); break;
        case kOperationFieldMontantHT:
            AmountText(operation ? op.montant - op.montantTva : split.montant - split.montantTva, text);
            break;
        case kOperationFieldReleve:
            if (operation)
                FieldText(op.releve, text);
            break;
        case kOperationFieldVirement:
            if (operation)
                RecordName(store.GetTargets(), op.virementId, text);
            break;
        case kOperationFieldCreation:
            if (operation)
                CPDateToStr(op.header.creation, text);
            break;
        case kOperationFieldModification:
            if (operation)
                CPDateToStr(op.header.modification, text);
            break;
        case kOperationFieldQuantity:
            if (operation) {
                // An operation that isn't on a security shows a quantity of 0, whatever its record
                // holds.
                MacNumToStr(op.isATitre ? op.quantity : 0, text, mQuantityDecimals, mThousands);
                CPStrRemoveLeadingDecimals(text);
            }
            break;
        case kOperationFieldTiers: RecordName(store.GetTiers(), operation ? op.tiers : split.tiers, text); break;
        case kOperationFieldAffaire:
            RecordName(store.GetAffaires(), operation ? op.affaire : split.affaire, text);
            break;
        case kOperationFieldTitre:
            if (operation)
                RecordName(store.GetTitres(), op.titre, text);
            break;
        case kOperationFieldPourcentageTva:
            // Near-zero VAT leaves the cell empty, and a near-zero net amount would make the
            // division meaningless. VAT of 20 on a net 100 gives 20; an expense with -20 on -100
            // gives 20 as well, as the signs cancel.
            if (std::fabs(mMontantTva) >= kPercentTolerance && std::fabs(mMontantHT) >= kPercentTolerance)
                MacNumToStr(100 * mMontantTva / mMontantHT, text, kPercentDecimals, false);
            break;
        case kOperationFieldAffectation:
            RecordName(store.GetAffectations(), operation ? op.affectation : split.affectation, text);
            break;
        case kOperationFieldNoPiece:
            if (operation)
                FieldText(op.noPiece, text);
            break;
        case kOperationFieldMontantTTC: AmountText(operation ? op.montant : split.montant, text); break;
        default: break;
    }
}

// The running balance ----------------------------------------------------------

void ORVDetailListView::RebuildSoldes()
{
    // One pass in the direction the balance is read: each row's value is
    // the same sum, in the same order, as adding the lines one by one.
    const unsigned int count = mDetail->GetNbOfItems();
    // One slot per line, at index line - 1. The size also serves GetLineSolde as a sign that the
    // number of lines has changed.
    mSoldes.assign(count, 0.0);
    Classement key = 0;
    bool ascending = true;
    mDetail->GetClassement(&key, &ascending);
    double sum = 0;
    for (unsigned int k = 0; k < count; ++k) {
        // The sum starts at the oldest end of the sort: the top when ascending, the bottom when
        // descending. With amounts 10, -4, 6 from top to bottom, ascending gives 10, 6, 12, while
        // descending starts from the 6 and gives 12, 2, 6. Either way the last line reached holds
        // the total.
        const unsigned int index = ascending ? k + 1 : count - k;
        // Uses a local line rather than the line cache, because GetLineString asks for a balance
        // while it is still working from mLine.
        DetailItem line;
        mDetail->GetDetailItem(index, &line);
        double amount = 0;
        bool positive = false;
        bool vat = false;
        mDetail->GetDetailItemInfos(line, &amount, &positive, &vat);
        sum += amount;
        mSoldes[index - 1] = sum;
    }
    mSoldesValid = true;
}

// Rebuilds the whole table when it was marked out of date or its size no longer matches the
// detail, so drawing many lines costs one pass over the detail. A line out of range gives 0, and
// the result is true in that case too.
bool ORVDetailListView::GetLineSolde(long line, double* balance)
{
    if (!mSoldesValid || mSoldes.size() != mDetail->GetNbOfItems())
        RebuildSoldes();
    *balance = line >= 1 && static_cast<std::size_t>(line) <= mSoldes.size() ? mSoldes[line - 1] : 0;
    return true;
}

// Drawing --------------------------------------------------------------------

void ORVDetailListView::SetLineStyle(CPGraphicEnv* env, long line)
{
    env->ClearGraphicMode();
    // In dark mode the group's colours are not applied, and the text keeps the colour left by
    // ClearGraphicMode.
    if (line > 0 && !env->IsDarkMode()) {
        if (line != mCachedLine)
            BeforeDrawingLine(line);
        const ListTotauxViewMode mode = mDetail->GetDisplayMode();
        short color = 0;
        // Modes 1 and 2 colour the line by its side, income or expense; the others colour it by
        // status. The status is added to kColorPrevu, so the three status colours must have
        // consecutive numbers in status order.
        if (mode == 1 || mode == 2) {
            color = mPositive ? kColorRecette : kColorDepense;
        } else {
            const int status = ORVIsDetailSummaryLine(mLine.type) ? SummaryStatus(mLine.type) : mOperation.status;
            color = static_cast<short>(kColorPrevu + status);
        }
        RGBColor rgb;
        if (ORVUserDocumentInterface* group = ORVCurrentUserDocument(); group && group->GetColor(color, &rgb, nullptr))
            env->SetForeColor(rgb);
    }
    env->SetTextStyle(mTextFont, mTextSize, 0, 1);
}

void ORVDetailListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    // Moves the whole line down on paper; rect is a copy, so the caller's rectangle is unchanged.
    if (IsPrinting()) {
        rect.top = static_cast<short>(rect.top + kPrintingShift);
        rect.bottom = static_cast<short>(rect.bottom + kPrintingShift);
    }
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

// Draws notes, enclosures and on-screen statuses as pictures, and leaves the other cells to the
// base class, which also writes the status letter on summary lines and on paper.
void ORVDetailListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                     CPListHeaderStyle style, bool highlighted)
{
    if (line != mCachedLine)
        BeforeDrawingLine(line);
    const DetailItemType type = mLine.type;
    switch (column) {
        case kOperationFieldNote:
        case kOperationFieldPieceJointe: {
            const bool shown = column == kOperationFieldNote ? mOperation.note != 0 : mOperation.pj != 0;
            if (type == kORVDetailOperation && shown) {
                Rect square = CenteredSquare(rect);
                env->DrawPicture(column == kOperationFieldNote ? kRowNotePicture : kRowPieceJointePicture, square);
            }
            return;
        }
        case kOperationFieldStatus: {
            if (ORVIsDetailSummaryLine(type)) {
                // The icons follow the set's number in status order: planned is 1001, committed
                // 1002 and reconciled 1003.
                env->DrawSmallIcon(static_cast<CPSmallIcon>(kStatusIconSet + 1 + SummaryStatus(type)),
                                   static_cast<short>(rect.left + 2), static_cast<short>(rect.bottom - 10));
                CPListWithHeaderView::DrawLineItem(env, line, column, rect, style, highlighted);
                return;
            }
            if (IsPrinting()) {
                CPListWithHeaderView::DrawLineItem(env, line, column, rect, style, highlighted);
                return;
            }
            const int status = mOperation.status;
            // Must come before kStatusPictures is indexed below.
            if (status < 0 || status > 2)
                return;
            Rect square = CenteredSquare(rect);
            RGBColor rgb;
            if (ORVUserDocumentInterface* group = ORVCurrentUserDocument();
                group && group->GetColor(static_cast<short>(kColorPrevu + status), &rgb, nullptr))
                env->SetForeColor(rgb);
            // The disc in the status colour is one unit smaller on each side than the picture, and
            // is painted first so that the picture lies over it.
            Rect oval = square;
            oval.top = static_cast<short>(oval.top + 1);
            oval.left = static_cast<short>(oval.left + 1);
            oval.bottom = static_cast<short>(oval.bottom - 1);
            oval.right = static_cast<short>(oval.right - 1);
            env->PaintOval(oval);
            env->DrawPicture(kStatusPictures[status], square);
            return;
        }
        default: CPListWithHeaderView::DrawLineItem(env, line, column, rect, style, highlighted); return;
    }
}

// Clicks, menu, help, drag ---------------------------------------------------

bool ORVDetailListView::ClickInLineItem(long row, CPListHeaderColumnID column, Point, bool doubleClick, short modifiers)
{
    if (!doubleClick)
        return true;
    if (column == kOperationFieldNote)
        mDetail->ExecuteCommand(kShowNoteCommand);
    else if (column == kOperationFieldPieceJointe)
        mDetail->ExecuteCommand((modifiers & kOptionKey) ? kShowEnclosureCommand : kOpenEnclosureCommand);
    else if (row >= 0 && static_cast<unsigned long>(row) < mDetail->GetNbOfItems() &&
             ORVIsDetailSummaryLine(mDetail->GetDetailItemType(static_cast<unsigned int>(row + 1))))
        mDetail->DoubleClickOnItem(row + 1);
    else
        mDetail->DoUserEditLine();
    return true;
}

bool ORVDetailListView::HandleKeyDown(unsigned char key, short modifiers)
{
    return mDetail->HandleKeyDown(key, modifiers);
}

void ORVDetailListView::LongClickInLine(long, Point point)
{
    if (!IsActive())
        return;
    CPMenu menu(false);
    // Maps menu positions, which start at 1, to commands, with 0 for separators. With Edit, a
    // separator and Copy it holds 9000, 0, 13, so choosing the third item finds 13 at index 2.
    std::vector<unsigned long> commands;
    auto add = [&](unsigned long command, const unsigned char* title) {
        bool enabled = false;
        bool checked = false;
        // A command the detail doesn't know gets no item; one that it knows but has disabled is
        // still listed, greyed.
        if (!mDetail->GetCommandState(command, &enabled, &checked))
            return;
        unsigned char text[256];
        CPStrCopy(title, text);
        const short position = menu.AddItem(text, enabled, checked, false);
        if (position > 0) {
            commands.resize(static_cast<std::size_t>(position), 0);
            commands[static_cast<std::size_t>(position) - 1] = command;
        }
    };
    auto separator = [&] {
        const short position = menu.AddSeparator(false);
        if (position > 0)
            commands.resize(static_cast<std::size_t>(position), 0);
    };
    unsigned char title[256];
    add(kEditLineCommand, CPStrGet(kEditTitles, kEditTitle, title));
    separator();
    add(kCopyCommand, GetCommandName(kCopyCommand, title));
    add(kExportCommand, GetCommandName(kExportCommand, title));
    separator();
    add(kDeleteLineCommand, CPStrGet(kDeleteTitles, kDeleteTitle, title));
    separator();
    add(kShowLineCommand, CPStrGet(kShowTitles, kShowTitle, title));

    const short chosen = menu.ChooseItem(0, *this, point, nullptr, nullptr);
    // Zero or less means that nothing was chosen.
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > commands.size())
        return;
    const unsigned long command = commands[static_cast<std::size_t>(chosen) - 1];
    bool enabled = false;
    bool checked = false;
    // The state is asked again after the menu closes, because it was first read before the user
    // made a choice; the command runs only if it is still enabled.
    if (command != 0 && mDetail->GetCommandState(command, &enabled, &checked) && enabled)
        mDetail->DoCommand(command);
}

// Over the note column, gives the text of the line's note and that line's rectangle. In other
// places, or when there is no note or it can't be read, gives the list's general help and the
// whole frame.
bool ORVDetailListView::GetHelp(Point point, unsigned char* text, Rect* area)
{
    long row = 0;
    if (PointToLine(point, &row)) {
        CPListHeader& header = *GetHeader();
        const unsigned int position = header.OffsetColumn(point.h);
        if (header.ColumnToId(position) == kOperationFieldNote) {
            DetailItem line;
            mDetail->GetDetailItem(static_cast<unsigned int>(row + 1), &line);
            Operation op;
            SousOperation split;
            bool hasNote = false;
            std::uint32_t kind = kOperationNoteKind;
            // VAT lines are left out, so they give the general help even when their operation has
            // a note.
            if (line.compte && line.type == kORVDetailOperation) {
                hasNote = ORVCompteStoreOf(*line.compte).GetOperation(line.opPosition, &op) && op.note != 0;
            } else if (line.compte && line.type == kORVDetailSousOperation) {
                ORVCompteStore& store = ORVCompteStoreOf(*line.compte);
                hasNote = store.GetSousOperation(line.sousOpPosition, &split) && split.note != 0;
                kind = kSousOperationNoteKind;
            }
            if (hasNote) {
                CPText note;
                ORVSmallNoteInfos infos;
                // Notes are found by kind, operation and split; an operation's own note uses split
                // 0.
                const std::uint32_t splitIndex = kind == kOperationNoteKind ? 0 : line.sousOpPosition;
                try {
                    ORVSmallNoteHandler& notes = ORVCompteDocumentOf(*line.compte).GetNoteHandler();
                    if (notes.GetNote(kind, line.opPosition, splitIndex, note, infos)) {
                        note.GetAsString(text);
                        LineToRect(row, area);
                        return true;
                    }
                } catch (...) {
                    // A note that cannot be read leaves the list's help.
                }
            }
        }
    }
    CPStrGet(kListHelpStrings, kListHelpEntry, text);
    GetFrame(area);
    return true;
}

void ORVDetailListView::LineToTabCrStream(long line, CPTabCrStream& stream)
{
    // Loads the line without comparing it with mCachedLine, so exported text comes from the
    // detail's present contents.
    BeforeDrawingLine(line);
    CPListWithHeaderView::LineToTabCrStream(line, stream);
}

void ORVDetailListView::FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows)
{
    // The base class adds its own data first; the same rows are then added as tab-separated text,
    // which other applications can accept.
    CPListWithHeaderView::FillDragData(drag, item, rows);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    SelectionToTabCrStream(rows, text);
    AddDragData(drag, item, kTextFlavor, bytes, false);
}

// Selection ------------------------------------------------------------------

void ORVDetailListView::SelectionChanged()
{
    // The base class finishes its own work before the detail is told, so a detail that then asks
    // for the selection sees the new one.
    CPListWithHeaderView::SelectionChanged();
    mDetail->UserSelectionChanged();
}

void ORVDetailListView::GetUserSelection(CPArray_T<DetailItem>& lines)
{
    lines.Clear();
    std::vector<long> rows;
    GetSelection(rows);
    for (long row : rows) {
        DetailItem line;
        mDetail->GetDetailItem(static_cast<unsigned int>(row + 1), &line);
        lines.AddItem(line);
    }
}

void ORVDetailListView::SetUserSelection(CPArray_T<DetailItem>& lines)
{
    // The rows are found by one walk over the detail's lines, each looked
    // up among the wanted lines sorted by identity.
    std::vector<DetailItem> wanted(lines.GetNumItems());
    // The array counts from 1 and the vector from 0.
    for (unsigned int i = 0; i < wanted.size(); ++i)
        lines.GetArrayItem(i + 1, &wanted[i]);
    // This order serves only the search. Accounts are compared by pointer, so it says nothing
    // about the order in which lines appear.
    const auto identity = [](const DetailItem& line) {
        return std::make_tuple(line.compte, line.type, line.opPosition, line.sousOpPosition);
    };
    const auto before = [&](const DetailItem& a, const DetailItem& b) { return identity(a) < identity(b); };
    std::sort(wanted.begin(), wanted.end(), before);
    std::vector<long> rows;
    if (!wanted.empty()) {
        const unsigned int count = mDetail->GetNbOfItems();
        for (unsigned int index = 1; index <= count; ++index) {
            DetailItem line;
            mDetail->GetDetailItem(index, &line);
            // Finds the wanted lines with the same identity by binary search; sEqualItems then has
            // the last word. Stopping at the first match adds a row once, even if the same line
            // was asked for twice.
            auto [first, last] = std::equal_range(wanted.begin(), wanted.end(), line, before);
            for (; first != last; ++first) {
                if (ORVDetail::sEqualItems(line, *first)) {
                    rows.push_back(static_cast<long>(index) - 1);
                    break;
                }
            }
        }
    }
    // Clears the old selection first, so wanted lines that are no longer in the detail simply drop
    // out, and an empty request leaves nothing selected.
    SelectAllLines(false);
    if (!rows.empty())
        SetSelection(rows);
}

// Messages -------------------------------------------------------------------

void ORVDetailListView::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The sender is checked because other modules use the same message; theirs go on to the
    // general case at the end.
    if (message == kORVModuleMessage && sender == static_cast<CPBroadcaster*>(mDetail)) {
        if (code == kORVModuleDeviseChanged)
            Refresh();
        return;
    }
    if (message == kORVDetailMessage) {
        // A range test: the codes between these two must stay consecutive, and a new code placed
        // among them will also empty the caches.
        if (code >= kORVDetailPreloaded && code <= kORVDetailClassementChanged) {
            mSoldesValid = false;
            // Lines start at 1, so 0 matches none and the next request reloads.
            mCachedLine = 0;
            Refresh();
        }
        return;
    }
    if (message == kORVUserMessage) {
        // Only these three carry a flag; the group's other messages carry
        // other records (the group itself when it closes).
        const bool* on = static_cast<const bool*>(data);
        // Without data there is no flag to read. The pointer is followed only under the three
        // codes below, since with another code it may lead to a different kind of record.
        if (!on)
            return;
        if (code == kORVUserColumnsSepChanged)
            SetColumnsSep(*on);
        else if (code == kORVUserLinesSepChanged)
            SetLinesSep(*on);
        else if (code == kORVUserLinesListingChanged)
            SetLinesListing(*on);
        return;
    }
    if (message == kORVContainerMessage) {
        if (code == kContainerGroupOpened) {
            // Listens to the new group before drawing is turned back on.
            FollowGroup();
            SetDrawingMode(true);
        } else if (code == kContainerGroupClosed) {
            // Forgetting the group lets FollowGroup register again at the next opening, even if
            // the new group happens to have the same address.
            mGroup = nullptr;
            SetDrawingMode(false);
        }
        return;
    }
    // Reached by the remaining messages, among them those of the line collection. Both caches are
    // emptied before the base class reacts, so whatever it draws or measures reads the lines
    // afresh.
    mSoldesValid = false;
    mCachedLine = 0;
    CPListWithHeaderView::ListenTo(sender, message, code, data);
}
