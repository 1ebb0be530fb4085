/*
 * Merges opening amounts and entries into one line per account number, then nets, sorts and prints
 * the lines with totals by class and sub-class. AddOpening and AddEntry both reach their line
 * through ItemOf, which uses mByNumber, a map from number to position in mItems. CollectLines
 * drops and reorders lines, so it empties that map afterwards and builds mSousClasses in step with
 * the sorted mItems. The print methods draw only when given a graphic environment, yet return the
 * same next vertical position either way.
 */
#include "app/business/bookkeeping/ORVUserBalance.h"

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>

namespace {

constexpr short kBalBalanceTexts = 649;
constexpr short kBalTotalGeneral = 31, kBalClasseHeader = 32, kBalDebitInitial = 33, kBalCreditInitial = 34, kBalSoldeFinal = 35,
                kBalDebit = 36, kBalCredit = 37, kBalClasseFooter = 38, kBalSousClasseFooter = 40;

std::string BalanceNumber(const CPComptaCompte& compte)
{
    return std::string(reinterpret_cast<const char*>(compte.numero + 1), compte.numero[0]);
}

}  // namespace

// `text` needs room for three bytes, the length and at most two characters: 411000 gives 41, and
// an account numbered 6 gives 6.
unsigned char* ORVBalanceItem::GetSousClasse(unsigned char* text) const
{
    const unsigned char size = std::min<unsigned char>(compte.numero[0], 2);
    text[0] = size;
    std::copy_n(compte.numero + 1, size, text + 1);
    return text;
}

std::int64_t ORVBalanceItem::sFindByNoCompte(const ORVBalanceItem& a, const ORVBalanceItem& b)
{
    return CPStrCompare(a.compte.numero, b.compte.numero);
}

ORVUserBalance::ORVUserBalance(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVComptaReport(group, nullptr, format, kBalBalanceTexts)
{
    SetBalanceHeights();
}

ORVUserBalance::ORVUserBalance(ORVUserPreferences& group, const ORVExportComptableInfos& settings,
                               CPPrintFormat& format)
    : ORVComptaReport(group, &settings, format, kBalBalanceTexts)
{
    SetBalanceHeights();
}

void ORVUserBalance::SetBalanceHeights()
{
    // No sub-class header; a class does not begin a page of its own; the
    // grand total has two lines.
    mHeights.memberHeader = 0;
    // PrintTotal returns y + 36 and PrintMemberHeader returns y unchanged; these heights have to
    // change together with them.
    mHeights.totalFooter = 36;
    mHeights.groupStartsPage = false;
}

// The three go together: mByNumber holds positions in mItems, and mSousClasses has one key per
// item.
void ORVUserBalance::ClearAmounts()
{
    mItems.clear();
    mByNumber.clear();
    mSousClasses.clear();
}

// The line of an account number, made with zero amounts at its first use. The first account met
// under a number gives the line its label; later ones only add amounts. The reference points into
// mItems, so it holds only until the next call that adds a line.
ORVBalanceItem& ORVUserBalance::ItemOf(const CPComptaCompte& compte, bool entryLabel)
{
    const auto found = mByNumber.find(BalanceNumber(compte));
    if (found != mByNumber.end())
        return mItems[found->second];
    ORVBalanceItem item;
    item.compte = compte;
    // The collective accounts of customers and suppliers carry their own
    // labels, whatever the entry's.
    if (entryLabel) {
        if (CPStrEqual(compte.numero, mInfos.compteClient.numero, true, true))
            item.compte.SetIntitule(mInfos.compteClient.intitule);
        else if (CPStrEqual(compte.numero, mInfos.compteFournisseur.numero, true, true))
            item.compte.SetIntitule(mInfos.compteFournisseur.intitule);
    }
    mByNumber.emplace(BalanceNumber(compte), mItems.size());
    mItems.push_back(item);
    return mItems.back();
}

void ORVUserBalance::AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from)
{
    // Opening amounts summed from earlier entries follow the collective account labels as entries
    // do; those of other origins keep the label they come with.
    ORVBalanceItem& item = ItemOf(compte, from == Opening::earlier);
    item.debitInitial += debit;
    item.creditInitial += credit;
}

void ORVUserBalance::AddEntry(const CPComptaEcriture& entry)
{
    ORVBalanceItem& item = ItemOf(entry.compte, true);
    // Both the entry and the running sum are rounded, so that binary residues do not build up over
    // many entries.
    item.debit = Round(item.debit + Round(entry.debit));
    item.credit = Round(item.credit + Round(entry.credit));
}

void ORVUserBalance::CollectLines()
{
    Gather();
    // Netting: what is left of the opening amounts is on one side, as it
    // was summed (the amounts of the opening-entries file unrounded).
    std::vector<ORVBalanceItem> kept;
    kept.reserve(mItems.size());
    for (ORVBalanceItem& item : mItems) {
        // An opening debit of 100 and credit of 30 become a debit of 70 and a credit of 0; 30 and
        // 100 become a credit of 70.
        const double net = item.debitInitial - item.creditInitial;
        if (IsZero(net)) {
            if (IsZero(item.debit) && IsZero(item.credit))
                continue;
            // The account moved during the period, so its line stays; what is left of the
            // cancelled opening amounts is set to exact zeros.
            item.debitInitial = item.creditInitial = 0;
        } else if (net > 0) {
            item.debitInitial = net;
            item.creditInitial = 0;
        } else {
            item.creditInitial = -net;
            item.debitInitial = 0;
        }
        kept.push_back(item);
    }
    // SameGroup and SameMember compare two lines at a time, so the accounts of a class and of a
    // sub-class have to stand side by side before totals are made.
    std::stable_sort(kept.begin(), kept.end(), [](const ORVBalanceItem& a, const ORVBalanceItem& b) {
        return ORVBalanceItem::sFindByNoCompte(a, b) < 0;
    });
    mItems = std::move(kept);
    // The map's positions date from before the netting and the sort and would now lead to other
    // accounts.
    mByNumber.clear();
    mSousClasses.clear();
    for (const ORVBalanceItem& item : mItems) {
        unsigned char sous[256];
        // Folded once here, so that SameMember compares ready keys instead of building two at each
        // call.
        mSousClasses.push_back(CPStrSortKey(item.GetSousClasse(sous), CPStrStrength::IgnoreCaseAndDiacritics));
    }
}

ORVReportTotals ORVUserBalance::LineTotals(std::size_t index)
{
    const ORVBalanceItem& item = mItems[index];
    return ORVReportTotals{item.debitInitial, item.creditInitial, item.debit, item.credit};
}

bool ORVUserBalance::SameGroup(std::size_t a, std::size_t b) const
{
    return mItems[a].GetClasse() == mItems[b].GetClasse();
}

bool ORVUserBalance::SameMember(std::size_t a, std::size_t b) const
{
    return mSousClasses[a] == mSousClasses[b];
}

// Four sums and the balance drawn from them, debits counted as positive: an opening debit of 100,
// then 50 debit and 30 credit, give 120. Each column is the distance of the amounts' right edge
// from the right of the frame, the same distances as the titles in PrintGroupHeader. `d.env` must
// be set.
void ORVUserBalance::DrawAmounts(const Drawing& d, long v, const ORVReportTotals& totals)
{
    const Rect& r = d.r;
    const double solde = Round(totals.ht - totals.tva + totals.ttc - totals.fourth);
    const double amounts[] = {totals.ht, totals.tva, totals.ttc, totals.fourth, solde};
    const short columns[] = {285, 215, 145, 75, 10};
    for (int c = 0; c < 5; ++c)
        d.env->DrawRightString(short(r.right - columns[c]), short(v), AmountText(amounts[c]));
}

long ORVUserBalance::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        CPGraphicEnv& env = *d.env;
        env.FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        CPString title(mTexts, kBalClasseHeader);
        // A text of one character, its length first, as CPStrInsertVar is given for the class.
        const unsigned char classe[2] = {1, mItems[line].GetClasse()};
        CPStrInsertVar(title, 1, classe);
        const short v = short(y + 11);
        env.DrawLeftString(short(r.left + 5), v, title);
        const short entries[] = {kBalDebitInitial, kBalCreditInitial, kBalDebit, kBalCredit, kBalSoldeFinal};
        const short columns[] = {285, 215, 145, 75, 10};
        for (int c = 0; c < 5; ++c)
            env.DrawRightString(short(r.right - columns[c]), v, CPString(mTexts, entries[c]));
    }
    return y + 21;
}

long ORVUserBalance::PrintMemberHeader(const Drawing&, long y, std::size_t)
{
    return y;
}

long ORVUserBalance::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (d.env) {
        const Rect& r = d.r;
        const ORVBalanceItem& item = mItems[index];
        SetStyle(d, 0, false);
        d.env->DrawLeftString(short(r.left + 5), short(y + 10), item.compte.numero);
        unsigned char label[256];
        // The label is shortened in a copy, so the item keeps its whole label.
        CPStrCopy(item.compte.intitule, label);
        d.env->TruncString(label, short(r.right - r.left - 330), false, true);
        d.env->DrawLeftString(short(r.left + 55), short(y + 10), label);
        DrawAmounts(d, y + 11, LineTotals(index));
    }
    return y + 11;
}

long ORVUserBalance::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        SetStyle(d, 0, true);
        CPString title(mTexts, kBalSousClasseFooter);
        unsigned char sous[256];
        CPStrInsertVar(title, 1, mItems[line].GetSousClasse(sous));
        d.env->DrawLeftString(short(d.r.left + 5), short(y + 11), title);
        DrawAmounts(d, y + 11, totals);
    }
    return y + 15;
}

long ORVUserBalance::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        CPString title(mTexts, kBalClasseFooter);
        const unsigned char classe[2] = {1, mItems[line].GetClasse()};
        CPStrInsertVar(title, 1, classe);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), title);
        DrawAmounts(d, y + 11, totals);
    }
    return y + 21;
}

// The second line adds the opening amounts to those of the period: an opening debit of 100 and a
// debit of 50 show 150 under the debit column, likewise for the credit, and the balance is
// repeated at the right.
long ORVUserBalance::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 31), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), CPString(mTexts, kBalTotalGeneral));
        DrawAmounts(d, y + 11, totals);
        const double solde = Round(totals.ht - totals.tva + totals.ttc - totals.fourth);
        d.env->DrawRightString(short(r.right - 145), short(y + 26), AmountText(Round(totals.ht + totals.ttc)));
        d.env->DrawRightString(short(r.right - 75), short(y + 26), AmountText(Round(totals.tva + totals.fourth)));
        d.env->DrawRightString(short(r.right - 10), short(y + 26), AmountText(solde));
    }
    return y + 36;
}
