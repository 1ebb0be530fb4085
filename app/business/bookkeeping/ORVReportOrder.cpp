/*
 * Reads a group's families, categories and third parties once and turns their sort order into
 * plain integers that a report can compare cheaply. The constructors gather records with their
 * accounting number and place, sort them and store the resulting positions in maps by ID; the rank
 * methods then only look up. The maps are snapshots: an order object built before a record is
 * added or renumbered keeps the old ranks. The remaining functions are stateless helpers for
 * labels, column titles and opening accounts.
 */
#include "app/business/bookkeeping/ORVReportOrder.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kDash[] = "\x03 - ";

struct Ranked {
    short id;
    int place;
    std::basic_string<unsigned char> number;  // length byte first
};

// Copies the length byte along with the characters it counts, so c_str() can go straight to
// CPStrCompare as a length-prefixed string. The number 411 becomes the four bytes 3, '4', '1',
// '1'; an empty number is the single byte 0.
std::basic_string<unsigned char> Number(const unsigned char* number)
{
    return std::basic_string<unsigned char>(number, number + 1 + number[0]);
}

// By number, then place: one order, since the places differ.
void SortRanked(std::vector<Ranked>& records)
{
    std::sort(records.begin(), records.end(), [](const Ranked& a, const Ranked& b) {
        const short byNumber = CPStrCompare(a.number.c_str(), b.number.c_str());
        if (byNumber != 0)
            return byNumber < 0;
        return a.place < b.place;
    });
}

}  // namespace

ORVCategoriesOrder::ORVCategoriesOrder(ORVUserPreferences& group)
{
    CPResourceSet& families = ORVUserStoreOf(group).GetCatFamilies();
    CPResourceSet& categories = ORVUserStoreOf(group).GetCategories();
    std::vector<Ranked> numbered;
    std::vector<Ranked> plain;
    std::vector<Ranked> cats;
    std::unordered_map<short, int> outline;
    const short entries = families.HasSubResources() ? families.GetResourcesCount(true) : families.GetResourcesCount();
    for (short n = 1; n <= entries; ++n) {
        bool isSub = false;
        const short id = families.HasSubResources() ? families.GetNthResource(n, true, &isSub)
                                                    : families.GetNthResource(n, true);
        if (isSub) {
            // With sub-resources the list mixes families and their categories and n counts both,
            // so n is the category's position in the whole outline. emplace keeps the first
            // position should an ID come up twice.
            outline.emplace(id, n);
            continue;
        }
        if (id == 0)  // the place of the categories without a family
            continue;
        UserCatFamily record;
        families.GetResource(id, &record, sizeof record);
        (record.noCompte[0] != 0 ? numbered : plain).push_back({id, n, Number(record.noCompte)});
    }
    SortRanked(numbered);
    int rank = 0;
    for (const Ranked& f : numbered)
        mFamilies[f.id] = rank++;
    // The rank goes on from the numbered families: after two of them, the first family without a
    // number gets 2.
    for (const Ranked& f : plain)  // already in outline order
        mFamilies[f.id] = rank++;

    // Categories outside every family come after those of the outline, in
    // the order of the group's list.
    const short count = categories.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = categories.GetNthResource(n, true);
        Categorie record;
        categories.GetResource(id, &record, sizeof record);
        const auto place = outline.find(id);
        // SHRT_MAX + n is computed as int and lies above any outline place, since those are
        // shorts: a category listed third but absent from the outline gets 32767 + 3 = 32770. The
        // place only settles equal numbers.
        cats.push_back({id, place != outline.end() ? place->second : SHRT_MAX + n, Number(record.noCompte)});
    }
    SortRanked(cats);
    rank = 0;
    for (const Ranked& c : cats)
        mCategories[c.id] = rank++;
}

int ORVCategoriesOrder::FamilyRank(short family) const
{
    if (family == 0)
        return INT_MAX;
    const auto found = mFamilies.find(family);
    // An ID without a stored rank sorts after all ranked ones but still before ID 0, which has
    // INT_MAX.
    return found != mFamilies.end() ? found->second : INT_MAX - 1;
}

int ORVCategoriesOrder::CategorieRank(short categorie) const
{
    if (categorie == 0)
        return INT_MAX;
    const auto found = mCategories.find(categorie);
    return found != mCategories.end() ? found->second : INT_MAX - 1;
}

ORVTiersOrder::ORVTiersOrder(ORVUserPreferences& group)
{
    CPResourceSet& tiers = ORVUserStoreOf(group).GetTiers();
    std::vector<Ranked> records;
    const short count = tiers.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = tiers.GetNthResource(n, true);
        UserTiers record;
        tiers.GetResource(id, &record, sizeof record);
        records.push_back({id, n, Number(record.noCompte)});
    }
    SortRanked(records);
    int rank = 0;
    for (const Ranked& t : records)
        mTiers[t.id] = rank++;
}

int ORVTiersOrder::TiersRank(short tiers) const
{
    if (tiers == 0)
        return INT_MAX;
    const auto found = mTiers.find(tiers);
    return found != mTiers.end() ? found->second : INT_MAX - 1;
}

unsigned char* ORVNumberAndName(const unsigned char* number, const unsigned char* name, unsigned char* out)
{
    // Starting from an empty string makes the name alone the result when there is no number. The
    // text may reach 255 characters, so out must hold 256 bytes with its length byte.
    out[0] = 0;
    if (number[0] != 0) {
        CPStrCopy(number, out);
        CPStrConcat(out, kDash);
    }
    CPStrConcat(out, name, 255);
    return out;
}

// From left to right the columns run rate, net, VAT, total, which is not the order of the
// parameters. The rate title is placed by its left edge, the amount titles by their right edge.
void ORVPrintColumnTitles(CPGraphicEnv& env, const Rect& r, short v, short list, short ttc, short ht, short tva,
                          short taux)
{
    env.DrawRightString(short(r.right - 5), v, CPString(list, ttc));
    env.DrawRightString(short(r.right - 135), v, CPString(list, ht));
    env.DrawRightString(short(r.right - 70), v, CPString(list, tva));
    env.DrawLeftString(short(r.right - 215), v, CPString(list, taux));
}

void ORVOpenReportComptes(ORVUserPreferences& group, ReportWhichComptes whichComptes)
{
    if (whichComptes == 1)
        ORVUserDocumentOf(group).OpenAllComptes(12, true);
    else if (whichComptes == 2)
        ORVUserDocumentOf(group).OpenAllComptes(1, true);
}
