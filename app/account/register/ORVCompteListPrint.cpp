// What the register hears of its account, the variables of the documents
// made for its lines, and its printing: the layout of a page, the cutting
// of the lines into pages with the amounts they carry, and one page.

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/register/ORVCompteList.h"
#include "app/displays/ORVPageBands.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPPane.h"

namespace {

// One byte less than the struct, so a copy of the preferences leaves the struct's last byte as it
// was.
constexpr std::size_t kPrefsBytes = sizeof(ORVCompteListPrefs) - 1;

// The string list that names the line variables. Each constant below is the entry of one name, so
// the numbers must follow the order of the list.
constexpr short kVariablesList = 400;
constexpr short kOpDate = 27;
constexpr short kOpLib = 28;
constexpr short kOpMontant = 29;
constexpr short kOpMod = 30;
constexpr short kOpChq = 31;
constexpr short kOpCat = 32;
constexpr short kOpAff = 33;
constexpr short kOpMois = 34;
constexpr short kOpDateP = 35;
constexpr short kOpRel = 36;
constexpr short kOpAffa = 37;
constexpr short kOpTiers = 38;
constexpr short kOpTva = 40;

constexpr short kBalancePanels = 5;
// Printed lines and column titles are a tenth taller than on screen, with the fraction cut off: a
// line of 17 becomes 18 (18.7).
constexpr double kPrintScale = 110.0 / 100.0;
// This floor also keeps the division that counts the lines of a page from dividing by zero.
constexpr short kMinPrintedLineHeight = 5;
constexpr short kDefaultLineMargin = 5;

// An entry that is missing or empty matches nothing, so an empty name cannot be taken for a
// variable the string list lacks.
bool IsVariable(const unsigned char* name, short entry)
{
    unsigned char text[256] = {0};
    CPStrGet(kVariablesList, entry, text);
    return text[0] > 0 && CPStrEqual(name, text, false);
}

// The name of a record of `set`; empty when the id is 0 or unknown.
void KnownRecordName(CPResourceSet& set, short id, unsigned char* value)
{
    value[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, value);
}

// "OP TIERS" followed by digits only: the line wanted; false otherwise.
bool NumberedTiers(const unsigned char* name, long* n)
{
    unsigned char base[256] = {0};
    CPStrGet(kVariablesList, kOpTiers, base);
    // The name must be longer than the base. The bare name therefore fails here, and
    // sCompteDocVariables answers it in an earlier branch.
    if (base[0] == 0 || name[0] <= base[0])
        return false;
    // Only as many characters as the base has are compared, since a comparison of the whole name
    // would fail on its digits.
    unsigned char head[256] = {0};
    CPStrCopy(name, head, base[0]);
    if (!CPStrEqual(head, base, false))
        return false;
    // Digits are read from just after the base: with a base of 8 characters, "OP TIERS12" has them
    // at 9 and 10, giving 1 and then 12.
    long value = 0;
    for (int i = base[0] + 1; i <= name[0]; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        // Capped at 1048576 at each digit, so that a long run of digits cannot overflow: the
        // largest value met is ten times the cap plus 9.
        value = std::min<long>(value * 10 + (name[i] - '0'), 1L << 20);
    }
    *n = value;
    return true;
}

// The seven values a page break compares.
struct PageKeys {
    short categorie = 0, affectation = 0, tiers = 0, affaire = 0, tva = 0, mode = 0, mois = 0;

    // Without an operation the keys are those of a default one. The month is narrowed to a short
    // so that the seven keys can be read and compared alike.
    explicit PageKeys(const Operation& op = Operation())
        : categorie(op.categorie), affectation(op.affectation), tiers(op.tiers), affaire(op.affaire), tva(op.tva),
          mode(op.mode), mois(static_cast<short>(op.mois))
    {
    }
    // The value of a keyed sort; false for a sort that never breaks.
    bool Key(Classement classement, short* value) const
    {
        switch (classement) {
            case kClassementCategorie: *value = categorie; return true;
            case kClassementMode: *value = mode; return true;
            case kClassementMois: *value = mois; return true;
            case kClassementTva: *value = tva; return true;
            case kClassementTiers: *value = tiers; return true;
            case kClassementAffaire: *value = affaire; return true;
            case kClassementAffectation: *value = affectation; return true;
            default: return false;
        }
    }
    // A sort without a key never differs: Key answers false and the test stops before the two
    // values are compared. Both sides are asked for the same sort, so the values always come from
    // the same field.
    bool Differs(Classement classement, const PageKeys& other) const
    {
        short mine = 0;
        short theirs = 0;
        return Key(classement, &mine) && other.Key(classement, &theirs) && mine != theirs;
    }
    void CopyTo(ListPageInfos& page) const
    {
        page.categorie = categorie;
        page.affectation = affectation;
        page.tiers = tiers;
        page.affaire = affaire;
        page.tva = tva;
        page.mode = mode;
        page.mois = mois;
    }
};

}  // namespace

// Messages ------------------------------------------------------------------------------

void ORVCompteList::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The sender is checked as well as the message, so only this register's own account can change
    // its preferences or start and end a load.
    if (message == kORVCompteMessage && sender == mCompte) {
        switch (code) {
            case kORVCompteListPrefsChanged:
                if (data)
                    std::memcpy(static_cast<void*>(&mPrefs), data, kPrefsBytes);
                break;
            case kORVCompteLoadStarts:
                // The scroll position is read before the groups are hidden, because hiding them
                // changes the lines it refers to. What ShowGroups answers is kept and given back
                // to it when the load ends.
                mLines.StartLoading();
                mBulkLoading = true;
                mSavedScrollPosition = mListView ? mListView->GetScrollPosition() : 0;
                mSavedShowGroups = ShowGroups(false);
                break;
            case kORVCompteLoadEnds:
                // Undoes the start of the load in order: bulk mode ends, the pending lines are
                // merged, the groups come back, and only then is the list scrolled, when the lines
                // are again those the saved position was taken from.
                mBulkLoading = false;
                MergePendingLines();
                mLines.EndLoading();
                ShowGroups(mSavedShowGroups);
                if (mListView)
                    mListView->ScrollTo(static_cast<long>(mSavedScrollPosition));
                break;
            default: break;
        }
    } else if (message == kCPResourceMessage) {
        // The sets all send the same message, so they are told apart by comparing the sender's
        // address with each of the account's sets.
        if (sender == &mCompte->GetSelections())
            SelectionsChanged();
        else if (sender == &mCompte->GetOpPredefinies())
            OpPredefiniesChanged();
        else if (sender == &mCompte->GetSousOpPredefinies())
            SousOpPredefiniesChanged();
    }
    // The base class hears every message, including those handled above.
    ORVCompteModule::ListenTo(sender, message, code, data);
}

// Document variables ------------------------------------------------------------------------

bool ORVCompteList::sCompteDocVariables(unsigned char* name, unsigned char* value, void* data, unsigned long size)
{
    auto* context = static_cast<ORVCompteListDocContext*>(data);
    if (!context || !context->compte || !name || !value)
        return false;
    ORVCompte& compte = *context->compte;
    const ListDataType type = context->item.type;
    // Both records start as default ones. An item of another type reads nothing, and the branches
    // below then work on these defaults.
    Operation op;
    SousOperation line;
    switch (type) {
        case kListOperation: compte.GetOperation(context->item.data.op.op, &op); break;
        case kListSousOperation:
            // A split needs both records: its label, amount and month come from the split itself,
            // while the date, cheque number and statement come from the operation that owns it.
            compte.GetOperation(context->item.data.sousOp.op, &op);
            compte.GetSousOperation(context->item.data.sousOp.sousOp, &line);
            break;
        case kListRemainder: compte.GetOperation(context->item.data.sousOp.op, &op); break;
        default: break;
    }
    const short decimals = compte.GetDecimals();
    const bool thousands = compte.GetThousands();
    long n = 0;

    if (IsVariable(name, kOpDate)) {
        CPDateToStr(op.date, value);
    } else if (IsVariable(name, kOpLib)) {
        if (type == kListOperation)
            CPStrCopy(op.libelle, value);
        else if (type == kListSousOperation)
            CPStrCopy(line.libelle, value);
        else if (type == kListRemainder)
            ORVGetRemainderLabel(value);
    } else if (IsVariable(name, kOpMontant)) {
        // A remainder is what the splits leave of the operation: -100 with splits summing to -60
        // gives -40.
        if (type == kListOperation)
            MacNumToStr(op.montant, value, decimals, thousands);
        else if (type == kListSousOperation)
            MacNumToStr(line.montant, value, decimals, thousands);
        else if (type == kListRemainder)
            MacNumToStr(op.montant - op.montantSousOp, value, decimals, thousands);
    } else if (IsVariable(name, kOpMod)) {
        if (op.mode != 0 && compte.GetModes().ResourceExists(op.mode))
            compte.GetModes().GetResourceName(op.mode, value);
    } else if (IsVariable(name, kOpChq)) {
        CPStrCopy(op.noCheque, value);
    } else if (IsVariable(name, kOpCat)) {
        KnownRecordName(compte.GetCategories(), op.categorie, value);
    } else if (IsVariable(name, kOpAff)) {
        KnownRecordName(compte.GetAffectations(), op.affectation, value);
    } else if (IsVariable(name, kOpMois)) {
        if (type == kListOperation || type == kListRemainder)
            CPGetMonthName(static_cast<unsigned short>(op.mois), value);
        else if (type == kListSousOperation)
            CPGetMonthName(static_cast<unsigned short>(line.mois), value);
    } else if (IsVariable(name, kOpDateP)) {
        CPDateToStr(op.GetDatePointe(), value);
    } else if (IsVariable(name, kOpRel)) {
        CPStrCopy(op.releve, value);
    } else if (IsVariable(name, kOpAffa)) {
        KnownRecordName(compte.GetAffaires(), op.affaire, value);
    } else if (IsVariable(name, kOpTiers)) {
        KnownRecordName(compte.GetTiers(), op.tiers, value);
    } else if (NumberedTiers(name, &n)) {
        // Emptied first, so that line number 0, an operation without a third party or a record
        // that cannot be read all give an empty address line.
        value[0] = 0;
        UserTiers tiers;
        if (n > 0 && op.tiers != 0 && compte.GetTiers().ResourceExists(op.tiers) &&
            compte.GetTiers().ReadResource(op.tiers, &tiers, sizeof tiers))
            tiers.facturation.GetAddressLine(static_cast<short>(n), value);
    } else if (IsVariable(name, kOpTva)) {
        MacNumToStr(op.montantTva, value, decimals, thousands);
    } else {
        // A name that is none of the line's variables is tried as one of the account's, and that
        // answer is returned as it is.
        return ORVCompte::sCompteDocVariables(name, value, &compte, size);
    }
    return true;
}

// Page layout ----------------------------------------------------------------------------------

void ORVCompteList::UpdatePrintInfos(Rect page, ListPrintInfos* infos)
{
    // Works from the outside in: the page loses a point on each side, the header and footer take
    // their places, the column titles hang under the header, the totals stand on the footer, and
    // the lines get what is left. Paginate and PrintContents both call this, so they need the same
    // rectangle for the lines cut to a page to fit the bands they are drawn in.
    Rect r = page;
    r.top = static_cast<short>(r.top + 1);
    r.left = static_cast<short>(r.left + 1);
    r.bottom = static_cast<short>(r.bottom - 1);
    r.right = static_cast<short>(r.right - 1);
    ORVGetDefaultHeaderRect(r, &infos->header);
    ORVGetDefaultFooterRect(r, &infos->footer);

    // Used when neither view exists: a text size of 12 gives lines of 17 and titles of 19.
    short lineHeight = static_cast<short>(mTextSize + kDefaultLineMargin);
    short headerHeight = static_cast<short>(lineHeight + 2);
    if (mPageView) {
        CPListWithHeaderView& list = mPageView->GetPagedList();
        lineHeight = list.GetLineHeight();
        headerHeight = list.GetHeaderHeight();
    } else if (mListView) {
        lineHeight = mListView->GetLineHeight();
        headerHeight = static_cast<short>(lineHeight + 2);
    }

    const short soldesHeight = mSoldesView ? mSoldesView->GetSoldesPane().GetHeight() : 0;
    // The balances band overlaps the column titles and the lines. This does no harm because the
    // balances are printed on a page of their own.
    infos->soldesTop = static_cast<short>(infos->header.bottom + 10);
    infos->soldesBottom = static_cast<short>(infos->soldesTop + kBalancePanels * soldesHeight);
    infos->columnsTop = static_cast<short>(infos->header.bottom + 5);
    infos->columnsBottom = static_cast<short>(infos->columnsTop + static_cast<short>(headerHeight * kPrintScale));
    infos->totauxBottom = static_cast<short>(infos->footer.top - 5);
    // Without the panel, or with its switch off, the totals band has no height and the lines run
    // down to it. PrintListPage tests the same condition before it prints the panel, and the two
    // must stay alike.
    const bool totaux = mPrefs.showTotaux && mTotauxView;
    infos->totauxTop = static_cast<short>(infos->totauxBottom - (totaux ? mTotauxView->GetTotauxPane().GetHeight() : 0));
    infos->lineHeight = std::max<short>(kMinPrintedLineHeight, static_cast<short>(lineHeight * kPrintScale));
    // The lines overlap the titles above and the totals below by one point, which leaves no gap
    // between the bands.
    infos->listTop = static_cast<short>(infos->columnsBottom - 1);
    infos->listBottom = static_cast<short>(infos->totauxTop + 1);
    // The height of the titles is held back from the band before it is divided. With a band from
    // 100 to 700, titles of 19 and lines of 18, (600 - 19) / 18 gives 32 lines. A very low page
    // can give 0 or less, which Paginate raises to 1.
    infos->linesPerPage =
        static_cast<short>((infos->listBottom - infos->listTop - headerHeight) / infos->lineHeight);
}

// Pagination -------------------------------------------------------------------------------------

void ORVCompteList::Paginate(Rect page, short* first, short* last, bool* flag)
{
    const unsigned int n = mLines.GetNumItems();
    ListPrintInfos infos;
    UpdatePrintInfos(page, &infos);
    mPages.clear();
    // Never reset between pages: each page records the sums as they stand at its end, and the next
    // one starts from them.
    ExtMontantSet running;
    TvaMontant runningTva;

    ListDataItem item;
    Operation op;
    if (n > 0 && GetLineData(1, &item, &op, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) &&
        (item.type == kListOperation || item.type == kListGroup)) {
        // Not one line fitting the band still makes pages of one line, so
        // that the pages end.
        const unsigned int perPage = static_cast<unsigned int>(std::max<short>(infos.linesPerPage, 1));
        // The printed columns are laid out for every page at once; a line
        // whose text goes on over several rows fills as many of the page's.
        CPListWithHeaderView* list = mPageView ? &mPageView->GetPagedList() : nullptr;
        if (list)
            list->LayOutForPaper(static_cast<short>(page.right - page.left), 1, static_cast<long>(n), perPage);
        // Without a list view every line counts as one row: with 32 lines a page and 50 in all, a
        // page starting at 33 ends at min(50, 64), which is 50.
        const auto lastOfPage = [list, n, perPage](unsigned int first) {
            return list ? static_cast<unsigned int>(list->GetLastLineOfPage(first, n, perPage))
                        : std::min(n, first + perPage - 1);
        };
        // The second key breaks pages only when the first one does.
        const bool rupture1 = mPrefs.rupture1 != 0;
        const bool rupture2 = rupture1 && mPrefs.rupture2 != 0;
        PageKeys keys(op);
        unsigned int i = 1;
        while (i <= n) {
            ListPageInfos record;
            record.firstLine = static_cast<short>(i);
            record.lineHeight = infos.lineHeight;
            // Taken before any line of this page is added, so it holds what the earlier pages
            // carry forward. The keys are copied at the same moment.
            record.report = MontantSet(running.Prevu(), running.Engage(), running.Pointe());
            keys.CopyTo(record);
            // The end is worked out once, when the page starts. A change of key can only end the
            // page sooner.
            for (const unsigned int end = lastOfPage(i); i <= end;) {
                // Splits and remainders are passed over: they neither break a page nor add to the
                // totals, since their operation's amount already includes them.
                if (GetLineData(i, &item, &op, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) &&
                    (item.type == kListOperation || item.type == kListGroup)) {
                    const PageKeys lineKeys(op);
                    short reason = 0;
                    if (rupture1 && lineKeys.Differs(mPrefs.classement1, keys))
                        reason = 1;
                    else if (rupture2 && lineKeys.Differs(mPrefs.classement2, keys))
                        reason = 2;
                    // The line that breaks starts the next page, with its
                    // keys; a page never stays empty.
                    if (reason != 0) {
                        // The new keys are taken even when the page goes on. This happens when the
                        // page before was full exactly where the key changed: its successor then
                        // opens on the new key and needs no break.
                        keys = lineKeys;
                        if (i > static_cast<unsigned int>(record.firstLine)) {
                            record.breakReason = reason;
                            // Leaves before the line is added or counted, so the next page reads
                            // it again as its first line and its amount enters the totals once.
                            break;
                        }
                    }
                    // Only operations are summed. A group's line would count its operations a
                    // second time.
                    if (item.type == kListOperation) {
                        running.Add(op.status, op.montant, op.montant > 0);
                        runningTva.Add(op.montant - op.montantTva, op.montantTva);
                    }
                }
                // Also reached for a line that could not be read, so the loop always moves on.
                ++i;
            }
            record.lastLine = static_cast<short>(i - 1);
            record.totaux = running;
            record.tvaTotaux = runningTva;
            mPages.push_back(record);
        }
    }
    *first = 1;
    // The limit leaves room for one more page: 0x7FFE plus the balances page is 32767, the largest
    // short. With no lines and no balances page the last page is 0, before the first.
    short lastPage = static_cast<short>(std::min<std::size_t>(mPages.size(), 0x7FFE));
    if (mPrefs.printTotaux)
        ++lastPage;
    *last = lastPage;
    *flag = false;
}

// Printing ---------------------------------------------------------------------------------------

void ORVCompteList::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    ListPrintInfos infos;
    // Computed again for each page rather than kept from Paginate. Only the cut of the lines, in
    // mPages, is shared between the two.
    UpdatePrintInfos(rect, &infos);
    PrintHeader(doc, page, env, rect, infos);
    PrintFooter(doc, page, env, rect, infos);
    const short number = page.GetPageNbr();
    // The balances come first and push the lines back by one page: with three pages of lines,
    // printed page 4 draws the third one. Paginate counts the extra page under the same
    // preference.
    if (mPrefs.printTotaux) {
        if (number == 1)
            PrintTotauxPage(doc, page, env, rect, infos);
        else
            PrintListPage(doc, page, env, rect, static_cast<short>(number - 1), infos);
    } else {
        PrintListPage(doc, page, env, rect, number, infos);
    }
}

void ORVCompteList::PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect,
                                const ListPrintInfos& infos)
{
    unsigned char title[256] = {0};
    mCompte->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, infos.header, title, nullptr);
}

void ORVCompteList::PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect,
                                const ListPrintInfos& infos)
{
    ORVPrintDefaultFooter(doc, page, env, infos.footer);
}

void ORVCompteList::PrintTotauxPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                                    const ListPrintInfos& infos)
{
    // Without the panel this page keeps only its header and footer.
    if (!mSoldesView)
        return;
    const Rect band{infos.soldesTop, rect.left, infos.soldesBottom, rect.right};
    mSoldesView->GetSoldesPane().Print(doc, page, env, band);
}

void ORVCompteList::PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect, short index,
                                  const ListPrintInfos& infos)
{
    // The index counts from 1. One outside the pages that were cut prints nothing.
    if (index < 1 || static_cast<std::size_t>(index) > mPages.size())
        return;
    const ListPageInfos& record = mPages[static_cast<std::size_t>(index - 1)];
    if (mHeaderView)
        mHeaderView->Print(doc, page, env, Rect{infos.columnsTop, rect.left, infos.columnsBottom, rect.right});
    if (mPageView) {
        // Must come before the printing, as the list view takes its line height and its first and
        // last lines from this record.
        mPageView->SetPageInfos(record);
        // Without column titles the lines start where the titles would have been.
        const short top = mHeaderView ? infos.listTop : infos.columnsTop;
        mPageView->GetPagedList().Print(doc, page, env, Rect{top, rect.left, infos.listBottom, rect.right});
    }
    if (mPrefs.showTotaux && mTotauxView) {
        mTotauxView->SetSubTotaux(record.totaux, record.tvaTotaux);
        mTotauxView->GetTotauxPane().Print(doc, page, env,
                                           Rect{infos.totauxTop, rect.left, infos.totauxBottom, rect.right});
    }
}

// Closing -------------------------------------------------------------------------------------------

bool ORVCompteList::CloseAsked()
{
    // Deleting the account closes it, and with it this register, which
    // says what it warns of first.
    Ending();
    // No member may be used after this, since the register can be destroyed together with the
    // account.
    delete mCompte;
    return false;
}
