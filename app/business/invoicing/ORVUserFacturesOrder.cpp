/*
 * Sorts the invoices list's lines on keys prepared in advance. Add stores a line with the position
 * of its document in a shared table, which DocumentEntry fills the first time an id is met; Sorted
 * then orders the entries through Before. The result points into that table, so add all lines
 * first: a new document may move it.
 */
#include "app/business/invoicing/ORVUserFacturesOrder.h"

#include <algorithm>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVSortKey.h"

namespace {


// Kind 0 first, then the document and group lines, then the other kinds.
unsigned int KindBand(FacturesDataKind kind)
{
    // Kinds 1 and 2 share band 1; kind 0 gives 0 and kind 3 gives 3.
    return ORVIsFacturesDocumentLine(kind) ? 1 : kind;
}

int CompareKeys(const std::string& a, const std::string& b, bool ascending)
{
    // std::string compares its bytes as unsigned values, as the keys are made.
    const int c = a.compare(b);
    return ascending ? c : -c;
}

std::string MakeKey(ORVUserPreferences& group, const FactureHeader& header, ClassementFactures key)
{
    ORVSortKey out;
    FactureHeader::sAddSortKey(group, header, key, out);
    return out.Bytes();
}

}  // namespace

ORVUserFacturesOrder::ORVUserFacturesOrder(const FactureCompareData& context) : mContext(context) {}

std::size_t ORVUserFacturesOrder::DocumentEntry(unsigned int id, const FactureHeader* header)
{
    // The index is recorded before the document exists, so exactly one push_back must follow: with
    // two documents held, a new id gets 2 and lands there.
    const auto [found, added] = mIndex.try_emplace(id, mDocuments.size());
    // The first header met for an id wins; a later one is ignored.
    if (!added)
        return found->second;
    Document document;
    if (header) {
        document.header = *header;
    } else if (mContext.headers && mContext.headers->count(id)) {
        document.header = mContext.headers->at(id);
    } else if (!mContext.group->GetFacture(id, &document.header)) {
        document.header = FactureHeader();
    }
    ORVUserPreferences& group = *mContext.group;
    document.first = MakeKey(group, document.header, mContext.classement1);
    document.second = MakeKey(group, document.header, mContext.classement2);
    document.date = MakeKey(group, document.header, kORVFacturesDateKey);
    document.dataID = document.header.header.dataID;
    mDocuments.push_back(std::move(document));
    return found->second;
}

void ORVUserFacturesOrder::Add(const FacturesDataItem& line, const FactureHeader& header)
{
    // The 0 for other kinds is a filler; Before and Sorted test the kind before using it.
    const std::size_t document = ORVIsFacturesDocumentLine(line.kind) ? DocumentEntry(line.facture, &header) : 0;
    mLines.push_back({line, document});
}

void ORVUserFacturesOrder::Add(const FacturesDataItem& line)
{
    const std::size_t document = ORVIsFacturesDocumentLine(line.kind) ? DocumentEntry(line.facture, nullptr) : 0;
    mLines.push_back({line, document});
}

bool ORVUserFacturesOrder::Before(const Entry& a, const Entry& b) const
{
    const unsigned int bandA = KindBand(a.item.kind);
    const unsigned int bandB = KindBand(b.item.kind);
    if (bandA != bandB)
        return bandA < bandB;
    // Other kinds of one band compare as equal, and the stable sort then keeps their order of
    // addition.
    if (bandA != 1)
        return false;
    if (a.item.facture == b.item.facture)
        // The group line of a document just before its document line.
        return a.item.kind == kFacturesGroup && b.item.kind == kFacturesDocument;
    const Document& da = mDocuments[a.document];
    const Document& db = mDocuments[b.document];
    if (const int c = CompareKeys(da.first, db.first, mContext.ascendant1))
        return c < 0;
    if (const int c = CompareKeys(da.second, db.second, mContext.ascendant2))
        return c < 0;
    if (const int c = CompareKeys(da.date, db.date, true))
        return c < 0;
    return da.dataID < db.dataID;
}

std::vector<ORVUserFacturesOrder::Line> ORVUserFacturesOrder::Sorted()
{
    std::stable_sort(mLines.begin(), mLines.end(), [this](const Entry& a, const Entry& b) { return Before(a, b); });
    std::vector<Line> sorted;
    sorted.reserve(mLines.size());
    for (const Entry& entry : mLines)
        sorted.push_back(
            {entry.item, ORVIsFacturesDocumentLine(entry.item.kind) ? &mDocuments[entry.document].header : nullptr});
    return sorted;
}
