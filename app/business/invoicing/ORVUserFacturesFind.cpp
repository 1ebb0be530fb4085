// The invoices list's order, the ways of choosing its documents (selections,
// quick search, detail filters, one document shown or hidden) and find.

#include <cmath>

#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordCompare.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kShowSelectionTitles = 271;
constexpr short kShowSelectionTitle = 16;  // "Montrer..."

FacturesDataItem DocumentLine(unsigned int id)
{
    FacturesDataItem item;
    item.kind = kFacturesDocument;
    item.facture = id;
    return item;
}

// Prefers the header the caller already gathered in context.headers, which may be null, and falls
// back on the store. sCompareItems() calls this twice per comparison, so the map spares a store
// read for each document found in it.
void ReadHeader(const FactureCompareData& context, unsigned int id, FactureHeader* header)
{
    if (context.headers) {
        const auto found = context.headers->find(id);
        if (found != context.headers->end()) {
            *header = found->second;
            return;
        }
    }
    // A document that can't be read compares as an empty header, so the sort still works on
    // defined values.
    if (!context.group->GetFacture(id, header))
        *header = FactureHeader();
}

bool IsEmptyText(const unsigned char* field)
{
    return field[0] == 0;
}

// The name a text of the quick search gives in one of the group's lists;
// 0 when none of its records has that name.
short NamedID(CPResourceSet& set, const unsigned char* name)
{
    // Existence is tested first so that an unknown name gives 0. MatchesQuickSearch() relies on
    // that 0 to skip the comparison.
    return set.ResourceExists(name) ? set.GetResourceID(name) : 0;
}

// Taking the field by array reference lets N be deduced, so texts of different sizes share one
// test. The buffer of 256 holds a length byte and up to 255 characters.
template <std::size_t N>
bool TextHolds(const unsigned char (&field)[N], const unsigned char* part)
{
    unsigned char text[256];
    return CPStrFindSubString(ORVReadTextField(field, text), part, false) > 0;
}

// The quick-search text read once, before the walk of the store.
struct QuickSearchTerms {
    // Borrowed, not copied: the text must outlive the terms. QuickSearch() passes mQuickSearch, a
    // member, which does.
    const unsigned char* text = nullptr;
    bool hasSign = false;
    bool hasDate = false;
    CPDate date = 0;
    bool hasNumber = false;
    double number = 0;
    // In these five ids 0 means that the searched text names no record of that list.
    short mode = 0;
    short tiers = 0;
    short affaire = 0;
    short affectation = 0;
    short compte = 0;
};

// Works out every reading the text allows, so one search can be a date, a number and a name at
// once. For "-100", digit and hasSign are set and slash is not: a number is tried, a date isn't.
// For "12/05" both conversions are tried, and each flag keeps whether its own conversion
// succeeded.
QuickSearchTerms ReadQuickSearch(ORVUserPreferences& group, const unsigned char* text)
{
    QuickSearchTerms terms;
    terms.text = text;
    bool digit = false;
    bool slash = false;
    // The text carries its length in byte 0, so its characters run from 1 to text[0] inclusive.
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        digit = digit || (c >= '0' && c <= '9');
        slash = slash || c == '/';
        terms.hasSign = terms.hasSign || c == '+' || c == '-';
    }
    if (digit && slash)
        terms.hasDate = CPStrToDate(text, &terms.date, false);
    if (digit)
        terms.hasNumber = MacStrToNum(text, &terms.number);
    terms.mode = NamedID(group.GetModes(), text);
    terms.tiers = NamedID(group.GetTiers(), text);
    terms.affaire = NamedID(group.GetAffaires(), text);
    terms.affectation = NamedID(group.GetAffectations(), text);
    terms.compte = NamedID(group.GetComptes(), text);
    return terms;
}

bool SameDay(CPDate a, CPDate b)
{
    // A document made today carries the time it was made: the day counts.
    return ORVCompareDays(a, b) == 0;
}

// One successful test is enough, and a failed one falls through to the next. "100" that equals no
// total can therefore still find a document whose reference contains "100".
bool MatchesQuickSearch(const QuickSearchTerms& terms, const FactureHeader& h)
{
    if (terms.hasDate) {
        if (SameDay(h.date_devis, terms.date) || SameDay(h.date_bl, terms.date) || SameDay(h.date, terms.date))
            return true;
        // A reminder date counts only once that many reminders are recorded: with relances at 2,
        // relance1 and relance2 are compared and relance3 is ignored.
        if ((h.relances >= 1 && SameDay(h.relance1, terms.date)) ||
            (h.relances >= 2 && SameDay(h.relance2, terms.date)) ||
            (h.relances >= 3 && SameDay(h.relance3, terms.date)))
            return true;
    }
    if (terms.hasNumber) {
        // Searching "-100", a total of -100 leaves a difference of 0 and matches, while a total of
        // 100 leaves 200 and doesn't. The comparison is with near zero because the totals are
        // floating-point.
        for (double amount : {h.total_ht, h.total_tva, h.total_ttc}) {
            // Without a sign "100" finds 100 and -100; with one, the amount itself.
            if (terms.hasSign ? ORVFactureNearZero(amount - terms.number)
                              : ORVFactureNearZero(std::fabs(amount) - std::fabs(terms.number)))
                return true;
        }
    }
    // Without the tests against 0, a text that names no record would match every document that has
    // no mode, client or account.
    if ((terms.mode != 0 && h.mode == terms.mode) || (terms.tiers != 0 && h.client == terms.tiers) ||
        (terms.affaire != 0 && h.affaire == terms.affaire) ||
        (terms.affectation != 0 && h.affectation == terms.affectation) ||
        (terms.compte != 0 && h.compte == terms.compte))
        return true;
    if (TextHolds(h.libelle, terms.text) || TextHolds(h.reference, terms.text) || TextHolds(h.no_devis, terms.text) ||
        TextHolds(h.no_bl, terms.text) || TextHolds(h.numero, terms.text))
        return true;
    unsigned char month[256];
    // The month is compared as a whole name, unlike the texts above, where a part is enough.
    CPGetMonthName(h.mois, month);
    return CPStrEqual(month, terms.text, true);
}

}  // namespace

// Order.

std::int64_t ORVUserFactures::sCompareItems(const FacturesDataItem& a, const FacturesDataItem& b, unsigned int,
                                            void* context)
{
    // When either line isn't a document line, the kinds alone decide and the context isn't
    // touched.
    if (!ORVIsFacturesDocumentLine(a.kind) || !ORVIsFacturesDocumentLine(b.kind))
        return static_cast<int>(a.kind) - static_cast<int>(b.kind);
    // A group heading carries the id of a document in its group, so equal ids don't make equal
    // lines. The higher kind value sorts first here, and two lines of the same kind compare as 0.
    if (a.facture == b.facture)
        return a.kind == kFacturesGroup || b.kind == kFacturesGroup
                   ? static_cast<int>(b.kind) - static_cast<int>(a.kind)
                   : 0;
    // From here the context must be a FactureCompareData with its group set; neither pointer is
    // checked.
    const auto& data = *static_cast<const FactureCompareData*>(context);
    FactureHeader ha;
    FactureHeader hb;
    ReadHeader(data, a.facture, &ha);
    ReadHeader(data, b.facture, &hb);
    ORVUserPreferences& group = *data.group;
    // The second key is reached only on a tie in the first. A descending key just negates the
    // result.
    if (const std::int64_t c = FactureHeader::sCompare(group, ha, group, hb, data.classement1))
        return data.ascendant1 ? c : -c;
    if (const std::int64_t c = FactureHeader::sCompare(group, ha, group, hb, data.classement2))
        return data.ascendant2 ? c : -c;
    // Ties on both chosen keys go by date, in the same direction whatever the two ascending flags
    // say.
    if (const std::int64_t c = FactureHeader::sCompare(group, ha, group, hb, kORVFacturesDateKey))
        return c;
    // The data id settles what is left, so distinct documents keep a fixed order from one sort to
    // the next.
    if (ha.header.dataID != hb.header.dataID)
        return ha.header.dataID < hb.header.dataID ? -1 : 1;
    return 0;
}

// Quick search.

unsigned int ORVUserFactures::QuickSearch(CPBroadcastArray_T<FacturesDataItem>& lines, FactureCompareData& context)
{
    ORVUserPreferences& group = GetUserPrefs();
    const QuickSearchTerms terms = ReadQuickSearch(group, mQuickSearch);
    // Declared before Clear() and alive until the return, so emptying and refilling the list fall
    // within one batch.
    CPStackArrayLoad batch(lines);
    lines.Clear();
    ORVUserFacturesOrder order(context);
    FactureHeader header;
    unsigned int id = 0;
    for (bool more = group.GetFirstFacture(&header, &id); more; more = group.GetNextFacture(&header, &id))
        if (MatchesQuickSearch(terms, header))
            order.Add(DocumentLine(id), header);
    const auto sorted = order.Sorted();
    std::vector<FacturesDataItem> items;
    items.reserve(sorted.size());
    for (const ORVUserFacturesOrder::Line& line : sorted)
        items.push_back(line.item);
    // With no match the list simply stays cleared, and LoadItems() isn't called with a count of 0.
    if (!items.empty())
        lines.LoadItems(static_cast<unsigned int>(items.size()), items.data());
    // The caller may pass a list other than the one on display. The totals describe mLines, so a
    // search into another list must leave them alone.
    if (&lines == &mLines)
        SumTotals(sorted);
    return lines.GetNumItems();
}

// A null or empty text means no search and goes back to the full list. Otherwise the text is left
// in mQuickSearch, where QuickSearch() reads it, and must be stored before Preload() is called.
void ORVUserFactures::SetQuickSearch(const unsigned char* text)
{
    if (!text || text[0] == 0) {
        ShowAll();
    } else {
        CPStrCopy(text, mQuickSearch, kORVFacturesQuickSearchLength);
        mQuickSearchPending = true;
        Preload();
    }
    if (mListView)
        mListView->BecomeTheTarget();
}

// Selections.

void ORVUserFactures::ShowAll()
{
    mShowAll = true;
    Preload();
}

void ORVUserFactures::ShowSelection()
{
    // The dialog edits a copy, so mSelection is unchanged unless the dialog returns true.
    ORVFacturesSelMask copy = mSelection;
    unsigned char title[256] = {0};
    CPStrGet(kShowSelectionTitles, kShowSelectionTitle, title);
    if (ORVFacturesSelectionDialog(GetUserPrefs(), title, &copy, false))
        ShowSelection(copy);
}

void ORVUserFactures::ShowSelection(const ORVFacturesSelMask& mask)
{
    mShowAll = false;
    mSelection = mask;
    Preload();
}

void ORVUserFactures::ShowSelection(short id)
{
    // Both checks come before any member changes: an id that isn't in the saved selections leaves
    // the list as it was.
    auto* saved = dynamic_cast<ORVUserFacturesSelSet*>(&GetUserPrefs().GetFacSelections());
    if (!saved || !saved->ResourceExists(id))
        return;
    saved->GetResource(id, &mSelection);
    mShowAll = false;
    Preload();
}

// The mask is filled in either case. A false result means the whole list is shown and the mask is
// just the last selection held.
bool ORVUserFactures::GetSelection(ORVFacturesSelMask* mask) const
{
    *mask = mSelection;
    return !mShowAll;
}

// Detail filters.

void ORVUserFactures::ShowDetail(EtatFacture etat, bool fromDevis, bool unpaid, bool overdue, short article,
                                 short client, bool byMonth, unsigned short firstYear, unsigned short firstMonth,
                                 unsigned short lastYear, unsigned short lastMonth)
{
    // The values fill ORVFacturesDetail by position, so this order must follow the order of its
    // fields.
    mDetail = {etat, fromDevis, unpaid, overdue, article, client, byMonth, firstYear, firstMonth, lastYear, lastMonth};
    mDetailPending = true;
    Preload();
}

// All active filters must agree; a 0 or false argument switches its filter off. The article test
// comes last because it alone has to read the whole document instead of its header.
bool ORVUserFactures::PassesDetail(const FactureHeader& h, unsigned int id)
{
    const ORVFacturesDetail& d = mDetail;
    const CPDate dated = h.GetDate();
    unsigned int year = 0;
    unsigned int month = 0;
    // By month, the document's own mois counts and its year is derived from the date; otherwise
    // both come from the date itself.
    if (d.byMonth) {
        month = h.mois;
        year = MonthDateToYear(h.mois, dated);
    } else {
        month = CPGetMonth(dated);
        year = CPGetYear(dated);
    }
    switch (d.etat) {
        case 0: break;
        // This case asks for a quote number rather than a present state, so an invoice that still
        // has its no_devis passes.
        case 1:
            if (h.etat == 0 || IsEmptyText(h.no_devis))
                return false;
            break;
        case 2:
            if ((h.etat != kEtatBonLivraison && h.etat != kEtatFacture) || IsEmptyText(h.no_bl))
                return false;
            break;
        case kEtatFacture:
            if (h.etat != kEtatFacture)
                return false;
            break;
        default: return false;
    }
    // Limits invoices alone: documents in another state pass whether or not they have a quote
    // number.
    if (d.fromDevis && h.etat == kEtatFacture && IsEmptyText(h.no_devis))
        return false;
    if (d.lastYear != 0 && d.lastMonth != 0) {
        // Year and month become one running number, both bounds included. From 11/2023 to 2/2024
        // is 24287 to 24290, and January 2024, at 24289, passes. With no first month given the
        // lower bound is 0, which leaves the start open.
        const unsigned int at = year * 12 + month;
        if (at < d.firstYear * 12u + d.firstMonth || at > d.lastYear * 12u + d.lastMonth)
            return false;
    } else if (d.firstYear != 0 && d.firstMonth != 0) {
        if (year != d.firstYear || month != d.firstMonth)
            return false;
    }
    const bool unpaidInvoice = h.etat == kEtatFacture && !h.soldee;
    // Unpaid takes precedence: when both flags are set, the due date isn't looked at.
    if (d.unpaid) {
        if (!unpaidInvoice)
            return false;
    } else if (d.overdue) {
        if (!unpaidInvoice || !(h.echeance < CPGetDate()))
            return false;
    }
    if (d.client != 0 && h.client != d.client)
        return false;
    if (d.article != 0) {
        Facture document;
        if (!GetUserPrefs().GetFacture(id, &document))
            return false;
        bool found = false;
        for (unsigned int n = 1; n <= document.lignes.GetNumItems() && !found; ++n) {
            LigneFacture ligne;
            document.lignes.GetArrayItem(n, &ligne);
            found = ligne.article != 0 && ligne.article == d.article;
        }
        if (!found)
            return false;
    }
    return true;
}

void ORVUserFactures::BuildDetail(const FactureCompareData& context)
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserFacturesOrder order(context);
    FactureHeader header;
    unsigned int id = 0;
    for (bool more = group.GetFirstFacture(&header, &id); more; more = group.GetNextFacture(&header, &id))
        if (PassesDetail(header, id))
            order.Add(DocumentLine(id), header);
    const auto sorted = order.Sorted();
    // The lines and the totals come from the same sorted result, so they cover the same documents.
    LoadLines(sorted);
    SumTotals(sorted);
}

// One document.

void ORVUserFactures::Show(unsigned int id)
{
    if (FindFacture(id, nullptr))
        return;
    // The document is read before the list is touched, so a failed read changes nothing. The line
    // must be inserted before ShowFacture(), which looks it up.
    Facture document;
    if (!GetUserPrefs().GetFacture(id, &document))
        return;
    InsertFactureLine(id, document.header);
    ShowFacture(id);
    AddFacture(id, document);
}

void ORVUserFactures::Hide(unsigned int id)
{
    if (!FindFacture(id, nullptr))
        return;
    Facture document;
    if (!GetUserPrefs().GetFacture(id, &document))
        return;
    RemoveFactureLines(id, document.header);
    // With a document taken out the list is no longer the full one, and GetSelection() returns
    // true from now on.
    mShowAll = false;
    DeleteFacture(id, document);
}

// Find.

void ORVUserFactures::Find(const ORVFacturesSelMask& mask)
{
    // Kept apart from mSelection, so finding doesn't change which documents are listed.
    mFindMask = mask;
    mFindDefined = true;
    FindNext(0, true);
}

// A negative line starts with the first document; otherwise the search goes on after the given
// line. It doesn't wrap round: reaching the end beeps and leaves the selection alone.
void ORVUserFactures::FindNext(long line, bool)
{
    ORVUserPreferences& group = GetUserPrefs();
    const CPDataEncoding encoding;
    Handle criteria = nullptr;
    if (!mFindMask.ConvertMaskToSelection(&criteria, encoding, group.AsSetsOwner()) || !criteria) {
        CPBeep();
        return;
    }
    // Holds the criteria for the rest of the method, so the return on a match needs no release of
    // its own.
    CPStackHandle owned(criteria);
    FactureHeader header;
    unsigned int id = 0;
    long at = line;
    for (bool more = line < 0 ? GetFirstFacture(&header, &id, &at) : GetNextFacture(&header, &id, &at); more;
         more = GetNextFacture(&header, &id, &at)) {
        if (FactureIsSelected(group.AsSetsOwner(), header, criteria, encoding)) {
            SelectRow(at - 1);
            return;
        }
    }
    CPBeep();
}

bool ORVUserFactures::FindFacture(unsigned int id, unsigned int* index) const
{
    // The lines know the documents they hold: a document not shown costs
    // one lookup, one just put in none more.
    if (mLines.CountDocumentLines(id) == 0)
        return false;
    // A caller that passes null wants a yes or no, so the position isn't looked up. On a false
    // result *index is left unwritten.
    if (!index)
        return true;
    const unsigned int found = mLines.FindDocumentLine(id);
    if (found == 0)
        return false;
    *index = found;
    return true;
}

bool ORVUserFactures::ShowFacture(unsigned int id)
{
    unsigned int index = 0;
    if (!FindFacture(id, &index))
        return false;
    SelectRow(static_cast<long>(index) - 1);
    return true;
}

void ORVUserFactures::SelectRow(long row)
{
    if (!mListView)
        return;
    mListView->SelectOneLine(row);
    mListView->ShowSelection();
}
