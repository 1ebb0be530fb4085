#pragma once
// The order of the invoices list's lines for one sort context. Each
// document's keys (first key, second key, date by kind, data id) are made
// once, so that sorting thousands of lines compares bytes instead of
// reading two headers and naming their references at every comparison.
// The order is the one the list's compare callback gives:
//   - a line of a kind other than document (1) or group (2) by its kind
//     only: kind 0 before every other line, kinds above 2 after them;
//   - two lines of one document: its group line first;
//   - otherwise the first key, then the second, each in its direction,
//     then the date by kind ascending, then the lower data id.
// Lines equal in that order keep the order in which they were added.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"

class ORVUserPreferences;

// The tie-break key of the list: the date by kind.
inline constexpr ClassementFactures kORVFacturesDateKey = 1;

// Document and group lines carry a document; other kinds carry none.
inline bool ORVIsFacturesDocumentLine(FacturesDataKind kind)
{
    return kind == kFacturesDocument || kind == kFacturesGroup;
}

// The sort context handed to the compare callback of the list's lines.
struct FactureCompareData {
    ORVUserPreferences* group = nullptr;
    ClassementFactures classement1 = 1;
    ClassementFactures classement2 = 1;
    bool ascendant1 = true;
    bool ascendant2 = true;
    // Headers already read by the rebuild in progress, by document id (not
    // owned; null: every header is read from the store).
    const std::unordered_map<unsigned int, FactureHeader>* headers = nullptr;
};

class ORVUserFacturesOrder {
public:
    struct Line {
        FacturesDataItem item;
        const FactureHeader* header;  // of its document; null for a line of another kind
    };

    explicit ORVUserFacturesOrder(const FactureCompareData& context);

    // A line with the header of the document it carries.
    void Add(const FacturesDataItem& line, const FactureHeader& header);
    // A line whose document's header is read from the store the first time
    // it is met; a document the store cannot give sorts as an empty header.
    void Add(const FacturesDataItem& line);
    std::size_t Count() const { return mLines.size(); }

    // The lines added, in the list's order. The headers stay valid while
    // the order lives.
    std::vector<Line> Sorted();

private:
    struct Document {
        FactureHeader header;
        std::string first;
        std::string second;
        std::string date;
        std::uint32_t dataID = 0;
    };
    struct Entry {
        FacturesDataItem item;
        std::size_t document;  // for a document or group line
    };

    std::size_t DocumentEntry(unsigned int id, const FactureHeader* header);
    bool Before(const Entry& a, const Entry& b) const;

    FactureCompareData mContext;
    std::vector<Document> mDocuments;
    std::unordered_map<unsigned int, std::size_t> mIndex;
    std::vector<Entry> mLines;
};
