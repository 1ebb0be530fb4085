#include "app/business/bookkeeping/ORVUserJournaux.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr short kEcrJournauxTexts = 647;
constexpr short kEcrGrandLivreTexts = 648;
constexpr short kEcrColumnTexts = 350;
constexpr short kEcrDebitColumn = 10, kEcrCreditColumn = 13, kEcrSoldeColumn = 48;
constexpr short kEcrANouveauText = 32;
constexpr short kEcrTotalGeneral = 31;
// The journals' texts.
constexpr short kEcrMonthHeader = 35, kEcrMonthFooter = 36, kEcrJournalHeader = 37, kEcrJournalFooter = 38;
// The ledger's texts.
constexpr short kEcrClasseHeader = 35, kEcrClasseFooter = 36, kEcrCompteHeader = 37, kEcrCompteFooter = 38;

std::string EcrituresText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void EcrituresPascal(const std::string& text, unsigned char* out)
{
    const std::size_t size = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(size);
    std::memcpy(out + 1, text.data(), size);
}

// The lines in the order of the key `keyOf` makes of each, equal keys in
// the order they came: the keys, small beside the lines, are sorted with
// each line's place, and the lines are then moved into their places along
// the cycles of that order, in the array they are in.
template <class KeyOf>
void SortEcrituresByKey(std::vector<ORVJournauxItem>& items, KeyOf keyOf)
{
    using Key = decltype(keyOf(std::declval<const ORVJournauxItem&>()));
    std::vector<std::pair<Key, std::uint32_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(keyOf(items[i]), static_cast<std::uint32_t>(i));
    std::sort(keys.begin(), keys.end());
    // Place i takes the line from keys[i].second; a place done is marked
    // with its own index.
    std::vector<std::uint32_t> from(items.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        from[i] = keys[i].second;
    keys = {};
    // The lines of a cycle lie anywhere: the one a few steps on is fetched
    // while the moves reach it.
    constexpr int kAhead = 6;
    const auto fetch = [&items](std::uint32_t index) {
        const char* line = reinterpret_cast<const char*>(&items[index]);
        for (std::size_t offset = 0; offset < sizeof(ORVJournauxItem); offset += 64)
            __builtin_prefetch(line + offset);
    };
    for (std::uint32_t start = 0; start < from.size(); ++start) {
        if (from[start] == start)
            continue;
        ORVJournauxItem held = std::move(items[start]);
        std::uint32_t place = start;
        std::uint32_t ahead = start;
        for (int step = 0; step < kAhead && from[ahead] != start; ++step)
            fetch(ahead = from[ahead]);
        while (from[place] != start) {
            const std::uint32_t next = from[place];
            if (from[ahead] != start)
                fetch(ahead = from[ahead]);
            items[place] = std::move(items[next]);
            from[place] = place;
            place = next;
        }
        items[place] = std::move(held);
        from[place] = place;
    }
}

template <class T>
std::int64_t EcrituresOrder(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Keys of a set of texts: their exact order, and one per run of texts
// equal ignoring case and diacritics, in the order of its first text.
struct EcrituresTextKeys {
    std::map<std::string, std::uint32_t> exact;
    std::map<std::string, std::uint32_t> folded;

    void Make(std::vector<std::string> texts)
    {
        std::vector<std::pair<std::string, std::string>> keyed;  // exact sort key, text
        for (const std::string& text : texts) {
            unsigned char pascal[256];
            EcrituresPascal(text, pascal);
            keyed.emplace_back(CPStrSortKey(pascal, CPStrStrength::Exact), text);
        }
        std::sort(keyed.begin(), keyed.end());
        std::map<std::string, std::uint32_t> groups;
        std::uint32_t rank = 0;
        std::string previous;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            if (i == 0 || keyed[i].first != previous)
                ++rank;
            previous = keyed[i].first;
            exact[keyed[i].second] = rank;
            unsigned char pascal[256];
            EcrituresPascal(keyed[i].second, pascal);
            const std::string fold = CPStrSortKey(pascal, CPStrStrength::IgnoreCaseAndDiacritics);
            const auto group = groups.emplace(fold, std::uint32_t(groups.size() + 1)).first;
            folded[keyed[i].second] = group->second;
        }
    }
};

}  // namespace

// Shared lines ------------------------------------------------------------------------------------

ORVEcrituresReport::ORVEcrituresReport(ORVUserPreferences& group, const ORVExportComptableInfos* settings,
                                       CPPrintFormat& format, short texts, bool fileLabelAsLibelle)
    : ORVComptaReport(group, settings, format, texts), mFileLabelAsLibelle(fileLabelAsLibelle)
{
}

unsigned char ORVEcrituresReport::GetClasse(const ORVJournauxItem& item) const
{
    const CPComptaCompte& compte = mComptes[item.compte];
    return compte.numero[0] == 0 ? 0 : compte.numero[1];
}

void ORVEcrituresReport::ClearAmounts()
{
    mItems.clear();
    mComptes.clear();
    mCompteIndexes.clear();
    mOpenings.clear();
}

std::uint32_t ORVEcrituresReport::CompteIndex(const CPComptaCompte& compte)
{
    // By number, then among the few labels of a number: no label is copied
    // to look one up.
    std::vector<std::uint32_t>& sameNumber = mCompteIndexes[EcrituresText(compte.numero)];
    for (std::uint32_t index : sameNumber) {
        const unsigned char* label = mComptes[index].intitule;
        if (label[0] == compte.intitule[0] && std::memcmp(label + 1, compte.intitule + 1, label[0]) == 0)
            return index;
    }
    sameNumber.push_back(std::uint32_t(mComptes.size()));
    mComptes.push_back(compte);
    return sameNumber.back();
}

void ORVEcrituresReport::AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from)
{
    const auto found = mOpenings.find(EcrituresText(compte.numero));
    if (found != mOpenings.end()) {
        ORVJournauxItem& item = mItems[found->second];
        item.debit += debit;
        item.credit += credit;
        return;
    }
    ORVJournauxItem item;
    item.aNouveau = true;
    item.date = mInfos.exportFrom;
    item.compte = CompteIndex(compte);
    CPComptaSetText(item.journal, mInfos.journalANBanque);
    if (from == Opening::file && mFileLabelAsLibelle)
        item.libelle = EcrituresText(compte.intitule);
    else
        item.libelle = EcrituresText(CPString(mTexts, kEcrANouveauText));
    item.debit = debit;
    item.credit = credit;
    mOpenings.emplace(EcrituresText(compte.numero), mItems.size());
    mItems.push_back(std::move(item));
}

void ORVEcrituresReport::AddEntry(const CPComptaEcriture& entry)
{
    ORVJournauxItem item;
    item.mouvement = entry.mouvement;
    item.date = entry.date;
    std::memcpy(item.journal, entry.journal, sizeof item.journal);
    item.compte = CompteIndex(entry.compte);
    item.libelle = EcrituresText(entry.libelle);
    item.debit = entry.debit;
    item.credit = entry.credit;
    std::memcpy(item.noPiece, entry.noPiece, sizeof item.noPiece);
    mItems.push_back(std::move(item));
}

void ORVEcrituresReport::NetOpenings()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        ORVJournauxItem& item = mItems[i];
        if (item.aNouveau) {
            const double net = item.debit - item.credit;
            if (IsZero(net))
                continue;
            if (net > 0) {
                item.debit = Round(net);
                item.credit = 0;
            } else {
                item.credit = Round(-net);
                item.debit = 0;
            }
        }
        if (kept != i)
            mItems[kept] = std::move(item);
        ++kept;
    }
    mItems.resize(kept);
    mOpenings.clear();
}

void ORVEcrituresReport::MakeKeys()
{
    std::vector<std::string> journals;
    std::vector<std::string> numbers;
    {
        std::map<std::string, bool> seen;
        for (const ORVJournauxItem& item : mItems)
            if (seen.emplace(EcrituresText(item.journal), true).second)
                journals.push_back(EcrituresText(item.journal));
        for (const CPComptaCompte& compte : mComptes)
            numbers.push_back(EcrituresText(compte.numero));
    }
    EcrituresTextKeys journalKeys;
    journalKeys.Make(journals);
    EcrituresTextKeys numberKeys;
    numberKeys.Make(numbers);
    std::vector<std::uint32_t> compteKeys(mComptes.size()), compteGroupKeys(mComptes.size());
    for (std::size_t c = 0; c < mComptes.size(); ++c) {
        compteKeys[c] = numberKeys.exact[numbers[c]];
        compteGroupKeys[c] = numberKeys.folded[numbers[c]];
    }
    for (ORVJournauxItem& item : mItems) {
        const unsigned short year = CPGetYear(item.date);
        const unsigned short month = CPGetMonth(item.date);
        item.month = std::int32_t(year) * 12 + month;
        item.day = std::int32_t(year) * 10000 + month * 100 + CPGetDayOfMonth(item.date);
        item.journalKey = journalKeys.folded[EcrituresText(item.journal)];
        item.compteKey = compteKeys[item.compte];
        item.compteGroupKey = compteGroupKeys[item.compte];
    }
}

void ORVEcrituresReport::CollectLines()
{
    Gather();
    NetOpenings();
    MakeKeys();
    SortItems();
}

ORVReportTotals ORVEcrituresReport::LineTotals(std::size_t index)
{
    return ORVReportTotals{mItems[index].debit, mItems[index].credit, 0, 0};
}

void ORVEcrituresReport::DrawAmount(const Drawing& d, short h, long v, double amount, bool always)
{
    if (always || !IsZero(amount))
        d.env->DrawRightString(h, short(v), AmountText(amount));
}

// Journals ----------------------------------------------------------------------------------------

ORVUserJournaux::ORVUserJournaux(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVEcrituresReport(group, nullptr, format, kEcrJournauxTexts, true)
{
}

ORVUserJournaux::ORVUserJournaux(ORVUserPreferences& group, const ORVExportComptableInfos& settings,
                                 CPPrintFormat& format)
    : ORVEcrituresReport(group, &settings, format, kEcrJournauxTexts, true)
{
}

std::int64_t ORVUserJournaux::sCompareItems(const ORVJournauxItem& a, const ORVJournauxItem& b)
{
    if (a.month != b.month)
        return EcrituresOrder(a.month, b.month);
    if (a.aNouveau && b.aNouveau)
        return EcrituresOrder(a.compteKey, b.compteKey);
    if (a.aNouveau != b.aNouveau)
        return a.aNouveau ? -1 : 1;
    if (a.journalKey != b.journalKey)
        return EcrituresOrder(a.journalKey, b.journalKey);
    if (a.day != b.day)
        return EcrituresOrder(a.day, b.day);
    if (a.mouvement != b.mouvement)
        return EcrituresOrder(a.mouvement, b.mouvement);
    return EcrituresOrder(a.compteKey, b.compteKey);
}

void ORVUserJournaux::SortItems()
{
    // The order of sCompareItems: an opening line by its account alone,
    // before the month's other lines.
    // Month and day are positive (years from 1904), so that they pack with
    // the flag and the next field into words that order as the fields.
    SortEcrituresByKey(mItems, [](const ORVJournauxItem& item) {
        const std::uint64_t month = std::uint64_t(std::uint32_t(item.month)) << 33;
        if (item.aNouveau)
            return std::make_tuple(month | item.compteKey, std::uint64_t(0), std::uint32_t(0));
        return std::make_tuple(month | std::uint64_t(1) << 32 | item.journalKey,
                               std::uint64_t(std::uint32_t(item.day)) << 32 | item.mouvement, item.compteKey);
    });
}

CPString ORVUserJournaux::MonthText(short entry, std::size_t line) const
{
    CPString text(mTexts, entry);
    unsigned char value[256];
    CPStrInsertVar(text, 1, CPGetMonthName(CPGetMonth(mItems[line].date), value));
    CPStrInsertVar(text, 2, MacNumToStr(CPGetYear(mItems[line].date), value, 0, false));
    return text;
}

long ORVUserJournaux::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), MonthText(kEcrMonthHeader, line));
    }
    return y + 21;
}

long ORVUserJournaux::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrJournalHeader);
        CPStrInsertVar(title, 1, mItems[line].journal);
        d.env->DrawLeftString(short(r.left + 5), short(y + 12), title);
        d.env->DrawRightString(short(r.right - 75), short(y + 12), CPString(kEcrColumnTexts, kEcrDebitColumn));
        d.env->DrawRightString(short(r.right - 10), short(y + 12), CPString(kEcrColumnTexts, kEcrCreditColumn));
    }
    return y + 15;
}

long ORVUserJournaux::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + 11;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVJournauxItem& item = mItems[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 10), v, CPDateToStr(item.date, text));
    env.DrawLeftString(short(r.left + 60), v, GetCompte(item).numero);
    env.DrawLeftString(short(r.left + 115), v, item.noPiece);
    EcrituresPascal(item.libelle, text);
    env.TruncString(text, short(r.right - r.left - 230), false, true);
    env.DrawLeftString(short(r.left + 165), v, text);
    DrawAmount(d, short(r.right - 75), v, item.debit, false);
    DrawAmount(d, short(r.right - 10), v, item.credit, false);
    return y + 11;
}

long ORVUserJournaux::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrJournalFooter);
        CPStrInsertVar(title, 1, mItems[line].journal);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), title);
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 15;
}

long ORVUserJournaux::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), MonthText(kEcrMonthFooter, line));
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 21;
}

long ORVUserJournaux::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), CPString(mTexts, kEcrTotalGeneral));
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 21;
}

// General ledger ----------------------------------------------------------------------------------

ORVUserGrandLivre::ORVUserGrandLivre(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVEcrituresReport(group, nullptr, format, kEcrGrandLivreTexts, false)
{
}

ORVUserGrandLivre::ORVUserGrandLivre(ORVUserPreferences& group, const ORVExportComptableInfos& settings,
                                     CPPrintFormat& format)
    : ORVEcrituresReport(group, &settings, format, kEcrGrandLivreTexts, false)
{
}

std::int64_t ORVUserGrandLivre::sCompareItems(const ORVGrandLivreItem& a, const ORVGrandLivreItem& b)
{
    if (a.compteGroupKey != b.compteGroupKey)
        return EcrituresOrder(a.compteGroupKey, b.compteGroupKey);
    if (a.aNouveau || b.aNouveau)
        return a.aNouveau == b.aNouveau ? 0 : (a.aNouveau ? -1 : 1);
    if (a.day != b.day)
        return EcrituresOrder(a.day, b.day);
    return EcrituresOrder(a.mouvement, b.mouvement);
}

void ORVUserGrandLivre::SortItems()
{
    // The order of sCompareItems: the opening lines of an account first.
    // The day is positive and below 2^31: it packs under the flag.
    SortEcrituresByKey(mItems, [](const ORVGrandLivreItem& item) {
        const std::uint64_t compte = std::uint64_t(item.compteGroupKey) << 32;
        if (item.aNouveau)
            return std::make_pair(compte, std::uint32_t(0));
        return std::make_pair(compte | std::uint64_t(1) << 31 | std::uint32_t(item.day), item.mouvement);
    });
    // The running balance, summed as the account's totals are.
    double debit = 0;
    double credit = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        ORVGrandLivreItem& item = mItems[i];
        if (i == 0 || !SameMember(i - 1, i) || !SameGroup(i - 1, i))
            debit = credit = 0;
        if (item.debit != 0)
            debit = Round(debit + item.debit);
        if (item.credit != 0)
            credit = Round(credit + item.credit);
        item.solde = Round(debit - credit);
    }
}

CPString ORVUserGrandLivre::ClasseText(short entry, std::size_t line) const
{
    CPString text(mTexts, entry);
    const unsigned char classe[2] = {1, GetClasse(mItems[line])};
    CPStrInsertVar(text, 1, classe);
    return text;
}

long ORVUserGrandLivre::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), ClasseText(kEcrClasseHeader, line));
    }
    return y + 21;
}

long ORVUserGrandLivre::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrCompteHeader);
        CPStrInsertVar(title, 1, GetCompte(mItems[line]).numero);
        CPStrInsertVar(title, 2, GetCompte(mItems[line]).intitule);
        d.env->DrawLeftString(short(r.left + 5), short(y + 12), title);
        d.env->DrawRightString(short(r.right - 145), short(y + 12), CPString(kEcrColumnTexts, kEcrDebitColumn));
        d.env->DrawRightString(short(r.right - 75), short(y + 12), CPString(kEcrColumnTexts, kEcrCreditColumn));
        d.env->DrawRightString(short(r.right - 10), short(y + 12), CPString(kEcrColumnTexts, kEcrSoldeColumn));
    }
    return y + 15;
}

long ORVUserGrandLivre::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + 11;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVGrandLivreItem& item = mItems[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 10), v, CPDateToStr(item.date, text));
    env.DrawLeftString(short(r.left + 60), v, item.journal);
    env.DrawLeftString(short(r.left + 115), v, item.noPiece);
    EcrituresPascal(item.libelle, text);
    env.TruncString(text, short(r.right - r.left - 300), false, true);
    env.DrawLeftString(short(r.left + 165), v, text);
    DrawAmount(d, short(r.right - 145), v, item.debit, false);
    DrawAmount(d, short(r.right - 75), v, item.credit, false);
    DrawAmount(d, short(r.right - 10), v, item.solde, true);
    return y + 11;
}

long ORVUserGrandLivre::PrintMemberFooter(const Drawing& d, long y, std::size_t line,
                                          const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrCompteFooter);
        CPStrInsertVar(title, 1, GetCompte(mItems[line]).numero);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), title);
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, false);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, false);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 15;
}

long ORVUserGrandLivre::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), ClasseText(kEcrClasseFooter, line));
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, true);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 21;
}

long ORVUserGrandLivre::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), CPString(mTexts, kEcrTotalGeneral));
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, true);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 21;
}
