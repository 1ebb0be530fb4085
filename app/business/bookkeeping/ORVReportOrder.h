#pragma once
// The orders and small texts the category and third party reports share.
// The places of families, categories and third parties are ranked once a
// sort from the group's records, so the sort of the lines compares numbers
// and is one strict order whatever numbers the records hold.

#include "app/business/bookkeeping/ORVGroupedReport.h"

#include <unordered_map>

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
bool ORVReportLineBefore(const ORVReportLine& a, const ORVReportLine& b);

// "<number> - <name>", or the name alone without a number.
unsigned char* ORVNumberAndName(const unsigned char* number, const unsigned char* name, unsigned char* out);

// The column titles "TTC", "HT", "TVA" and "Taux" of string list `list`.
void ORVPrintColumnTitles(CPGraphicEnv& env, const Rect& r, short v, short list, short ttc, short ht, short tva,
                          short taux);

// Opens the accounts a report's settings read: the professional ones for
// 1, every member for 2, none otherwise.
void ORVOpenReportComptes(ORVUserPreferences& group, ReportWhichComptes whichComptes);
