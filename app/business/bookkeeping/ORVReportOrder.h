#pragma once
// The orders and small texts the category and third party reports share.
// The places of families, categories and third parties are ranked once a
// sort from the group's records, so the sort of the lines compares numbers
// and is one strict order whatever numbers the records hold.

#include "app/business/bookkeeping/ORVGroupedReport.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class CPGraphicEnv;

// Families with an accounting number first, by number then place in the
// group's outline, then the others by place; family 0 last. Categories by
// accounting number (an empty one first) then place in the outline;
// category 0 last.
class ORVCategoriesOrder {
public:
    explicit ORVCategoriesOrder(ORVUserPreferences& group);
    int FamilyRank(short family) const;
    int CategorieRank(short categorie) const;

private:
    std::unordered_map<short, int> mFamilies;
    std::unordered_map<short, int> mCategories;
};

// Third parties by accounting number (an empty one first) then place in the
// group's list; third party 0 last.
class ORVTiersOrder {
public:
    explicit ORVTiersOrder(ORVUserPreferences& group);
    int TiersRank(short tiers) const;

private:
    std::unordered_map<short, int> mTiers;
};

// The last rules of both orders: date, account, operation, split line.
// Sorts the lines by the key each is given once (`key(line)`, the report's
// own rules), then by the last rules above, read once a line too.
template <class Item, class Key>
void ORVSortReportLines(std::vector<Item>& lines, Key key)
{
    struct Keyed {
        std::uint64_t rules;   // the report's
        std::uint64_t dated;   // date, then account
        std::uint64_t placed;  // operation, then split line
        std::uint32_t index;
    };
    std::vector<Keyed> order;
    order.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Item& line = lines[n];
        order.push_back({key(line), std::uint64_t(line.date) << 32 | std::uint16_t(line.compte),
                         std::uint64_t(line.operationID) << 32 | line.sousOperationID, std::uint32_t(n)});
    }
    std::sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rules != b.rules)
            return a.rules < b.rules;
        if (a.dated != b.dated)
            return a.dated < b.dated;
        return a.placed < b.placed;
    });
    std::vector<Item> sorted;
    sorted.reserve(lines.size());
    for (const Keyed& entry : order)
        sorted.push_back(lines[entry.index]);
    lines.swap(sorted);
}

// "<number> - <name>", or the name alone without a number.
unsigned char* ORVNumberAndName(const unsigned char* number, const unsigned char* name, unsigned char* out);

// The column titles "TTC", "HT", "TVA" and "Taux" of string list `list`.
void ORVPrintColumnTitles(CPGraphicEnv& env, const Rect& r, short v, short list, short ttc, short ht, short tva,
                          short taux);

// Opens the accounts a report's settings read: the professional ones for
// 1, every member for 2, none otherwise.
void ORVOpenReportComptes(ORVUserPreferences& group, ReportWhichComptes whichComptes);
