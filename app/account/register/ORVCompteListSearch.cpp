// The register's line comparison and its quick search.

#include <cstring>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr Classement kSearchDateKey = 0;
// Amounts are doubles, so equality is tested within this margin, far below a hundredth.
constexpr double kSearchTolerance = 0.0001;
constexpr unsigned short kMonths = 12;

// The first four bytes of the line's data, copied out rather than read through a cast, which keeps
// the access valid whatever the alignment.
std::uint32_t LineValue(const ListDataItem& line)
{
    std::uint32_t value = 0;
    std::memcpy(&value, line.data.bytes, sizeof value);
    return value;
}

bool Near(double a, double b)
{
    const double d = a - b;
    return d > -kSearchTolerance && d < kSearchTolerance;
}

// An id of the set whose record is named exactly `text`; 0 when none is.
short NamedRecord(CPResourceSet& set, const unsigned char* text)
{
    return set.ResourceExists(text) ? set.GetResourceID(text) : 0;
}

bool Contains(const unsigned char* field, const unsigned char* text)
{
    return CPStrFindSubString(field, text, false) != 0;
}

// What a search text is, read once for a whole search.
struct SearchText {
    // Borrowed, not copied: the text must outlive the search.
    const unsigned char* text = nullptr;
    bool isDate = false;
    CPDate date = 0;
    bool isNumber = false;
    bool signedNumber = false;
    double value = 0;
    short categorie = 0;
    short affectation = 0;
    short mode = 0;
    short tva = 0;
    short tiers = 0;
    short affaire = 0;
    bool isMonth[kMonths + 1] = {};  // by budget month: its name is the text exactly

    SearchText(const unsigned char* searched, ORVCompteStore& compte) : text(searched)
    {
        bool digit = false, slash = false, plus = false, minus = false;
        for (int i = 1; i <= text[0]; ++i) {
            const unsigned char c = text[i];
            digit = digit || (c >= '0' && c <= '9');
            slash = slash || c == '/';
            plus = plus || c == '+';
            minus = minus || c == '-';
        }
        // A date needs both a digit and a slash, so a plain amount such as "12" is never read as
        // one.
        isDate = digit && slash && CPStrToDate(text, &date, false);
        isNumber = digit && MacStrToNum(text, &value);
        // A sign makes the amount of an operation count with its sign: "50" finds both 50 and -50
        // there, while "-50" finds only -50.
        signedNumber = plus || minus;
        // The reference records are looked up once here, so that each operation only compares ids.
        categorie = NamedRecord(compte.GetCategories(), text);
        affectation = NamedRecord(compte.GetAffectations(), text);
        mode = NamedRecord(compte.GetModes(), text);
        tva = NamedRecord(compte.GetTVAs(), text);
        tiers = NamedRecord(compte.GetTiers(), text);
        affaire = NamedRecord(compte.GetAffaires(), text);
        for (unsigned short month = 1; month <= kMonths; ++month) {
            unsigned char name[256] = {0};
            CPGetMonthName(month, name);
            isMonth[month] = CPStrEqual(name, text, true);
        }
    }

    bool IsMonth(CPMonth month) const { return month >= 1 && month <= kMonths && isMonth[month]; }
    // An id of 0 means that no record bears the searched name. Without the first test it would
    // match every operation whose field is empty.
    bool Is(short id, CPResID field) const { return id != 0 && field == id; }

    bool Matches(const Operation& op) const
    {
        // Either date will do, the operation's own or the one it was pointed on.
        if (isDate && (CPAreSameDates(op.date, date, false) || CPAreSameDates(op.datePointe, date, false)))
            return true;
        if (isNumber && !signedNumber && Near(op.montant < 0 ? -op.montant : op.montant, value < 0 ? -value : value))
            return true;
        if (isNumber && signedNumber && Near(op.montant, value))
            return true;
        if (Is(categorie, op.categorie) || Is(affectation, op.affectation) || Is(mode, op.mode))
            return true;
        if (Contains(op.noPiece, text))
            return true;
        if (isNumber && (Near(op.montantTva, value) || Near(op.montant - op.montantTva, value)))
            return true;
        if (Is(tva, op.tva) || Is(tiers, op.tiers) || Is(affaire, op.affaire))
            return true;
        return Contains(op.libelle, text) || Contains(op.noCheque, text) || IsMonth(op.mois);
    }

    bool Matches(const SousOperation& line) const
    {
        if (isNumber && (Near(line.montant, value) || Near(line.montantTva, value) ||
                         Near(line.montant - line.montantTva, value)))
            return true;
        if (Is(categorie, line.categorie) || Is(affectation, line.affectation))
            return true;
        if (Is(tva, line.tva) || Is(tiers, line.tiers) || Is(affaire, line.affaire))
            return true;
        return Contains(line.libelle, text) || IsMonth(line.mois);
    }
};

}  // namespace

std::int64_t ORVCompteList::sCompareItems(const ListDataItem& a, const ListDataItem& b, unsigned int, void* context)
{
    // Lines of other types are ordered by type alone, and no operation is read for them.
    if (a.type < kListOperation || a.type > kListGroup || b.type < kListOperation || b.type > kListGroup)
        return std::int64_t(a.type) - std::int64_t(b.type);
    const std::uint32_t opA = ORVLineOperation(a);
    const std::uint32_t opB = ORVLineOperation(b);
    if (opA == opB) {
        // kListGroup is the highest type accepted here, so the reversed difference puts a group
        // before the other lines of the same operation. Two groups compare equal.
        if (a.type == kListGroup || b.type == kListGroup)
            return std::int64_t(b.type) - std::int64_t(a.type);
        // kListOperation is the lowest type, so an operation comes before its splits and its
        // remainder.
        if (a.type != b.type)
            return std::int64_t(a.type) - std::int64_t(b.type);
        const std::uint32_t va = LineValue(a);
        const std::uint32_t vb = LineValue(b);
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
    const auto& data = *static_cast<const OperationCompareData*>(context);
    ORVCompte& compte = *data.compte;
    Operation first;
    Operation second;
    // The record given with the data stands in for the stored one with the same id, which lets a
    // line be placed by values that differ from the store's.
    const auto read = [&](std::uint32_t id, Operation* op) {
        if (data.record && id == data.recordId)
            *op = *data.record;
        else
            ORVCompteStoreOf(compte).GetOperation(id, op);
    };
    read(opA, &first);
    read(opB, &second);
    const ORVCompteInterface& names = ORVCompteInterfaceOf(compte);
    long c = Operation::sCompare(names, first, names, second, data.classement1);
    if (c != 0)
        return data.ascendant1 ? c : -c;
    c = Operation::sCompare(names, first, names, second, data.classement2);
    if (c != 0)
        return data.ascendant2 ? c : -c;
    // Ties on both chosen keys are settled by sort key 0, ascending whatever the directions
    // chosen, and then by id, so that different operations keep a stable order.
    c = Operation::sCompare(names, first, names, second, kSearchDateKey);
    if (c != 0)
        return c;
    const std::uint32_t idA = first.header.dataID;
    const std::uint32_t idB = second.header.dataID;
    return idA < idB ? -1 : (idA > idB ? 1 : 0);
}

void ORVCompteList::SetQuickSearch(const unsigned char* text)
{
    if (!text || text[0] == 0) {
        ShowAll();
    } else {
        // The text is cut to the search's length. It and the flag are set before Preload, so that
        // both are in place when the lines are loaded.
        CPStrCopy(text, mQuickSearchText, short(kQuickSearchLength));
        mQuickSearchPending = true;
        Preload();
    }
    // The list takes the keyboard back whether a search starts or ends.
    if (CPListView* view = GetListView())
        view->BecomeTheTarget();
}

std::uint64_t ORVCompteList::QuickSearch(CPBroadcastArray_T<ListDataItem>& lines, const OperationCompareData& data,
                                         ExtMontantSet* totals, TvaMontant* tva)
{
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    ORVCompteModuleHost& host = ORVCompteModuleHostOf(*mCompte);
    const SearchText search(mQuickSearchText, store);
    ORVCompteLineOrder order(data);
    Operation op;
    unsigned int id = 0;
    for (bool more = store.GetFirstOperation(&op, &id); more; more = store.GetNextOperation(&op, &id)) {
        bool matches = search.Matches(op);
        // Splits are read only when the operation itself does not match, and the reading stops at
        // the first one that does.
        if (!matches && op.sousOpsNbr > 0) {
            SousOperation line;
            unsigned int position = 0;
            for (bool next = host.GetFirstSousOperation(op, &line, &position); next && !matches;
                 next = host.GetNextSousOperation(op, &line, &position))
                matches = search.Matches(line);
        }
        if (!matches)
            continue;
        // A matching split brings in its whole operation: if a split of -40 matches in an
        // operation of -100, the totals take -100.
        order.Add(ORVOperationLine(id), &op);
        AddToTotals(op, totals, tva);
    }
    // The matches are gathered first and sorted together once, rather than inserted one by one
    // into the lines.
    order.SortInto(lines);
    return lines.GetNumItems();
}
