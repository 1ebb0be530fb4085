/*
 * Gathers the operations of the chosen accounts into one line per category share, sorts them by
 * the group's families and categories, and prints headers, footers and totals around them.
 * CollectLines translates each account's own category into the group's category of the same name,
 * and the ids it stores in mLines are what sorting and printing rely on. The Print methods take a
 * line's index and read the family or category of the whole block from that line, which holds only
 * once SortLines has brought equal ones together.
 */
#include "app/business/bookkeeping/ORVCategoriesReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVReportOrder.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr short kCategoriesTexts = 652;

// An account category as the group knows it, looked up once an account.
struct GroupCategorie {
    bool listed = false;  // an expense or receipt category of the account
    // The group's id, not the account's; 0 when the group has no category of that name.
    short categorieID = 0;
    // 0 when the category has no family in the group, and also whenever categorieID is 0.
    short familyID = 0;
};

}  // namespace

// The base class is built before mSettings, so what it receives here is the address of a member
// that has no value yet.
ORVCategoriesReport::ORVCategoriesReport(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes)
{
}

ORVCategoriesReport::ORVCategoriesReport(ORVUserPreferences& group, const ORVCategoriesReportInfos& settings,
                                         CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes), mSettings(settings)
{
    // Done in the body because mSettings must have been copied first.
    ORVOpenReportComptes(group, mSettings.whichComptes);
}

void ORVCategoriesReport::CollectLines()
{
    // Collecting again starts afresh instead of adding the same operations twice.
    mLines.clear();
    ForEachCompte([&](ORVCompteDocumentInterface& compte, ORVTotauxCompteInterface& walk, short position) {
        CPResourceSet& categories = compte.GetCategories();
        CPResourceSet& groupCategories = ORVUserStoreOf(*mGroup).GetCategories();
        // Made anew for each account, since an id is looked up in that account's own categories
        // and the same number may name something else in the next one.
        std::unordered_map<short, GroupCategorie> known;
        auto resolve = [&](short id) -> const GroupCategorie& {
            auto found = known.find(id);
            if (found != known.end())
                return found->second;
            GroupCategorie result;
            Categorie record;
            // Id 0, an id the account lacks and a category of another type all leave the result
            // unlisted; that answer is kept too, so it is not looked up again.
            if (id != 0 && categories.ReadResource(id, &record, sizeof record) &&
                (record.type == kCategorieDepense || record.type == kCategorieRecette)) {
                result.listed = true;
                unsigned char name[256];
                categories.GetResourceName(id, name);
                // Accounts and group number their categories apart, so the name is the link
                // between them.
                result.categorieID = groupCategories.ResourceExists(name) ? groupCategories.GetResourceID(name) : 0;
                short family = 0;
                if (result.categorieID != 0 && ORVGroupIntegrityOf(*mGroup).GetCategorieFamily(name, &family))
                    result.familyID = family;
            }
            // The reference stays good while more categories are added: an unordered_map does not
            // move its elements when it grows.
            return known.emplace(id, result).first->second;
        };
        auto add = [&](const GroupCategorie& cat, unsigned int opID, unsigned int sousID, CPDate date, short tva,
                       double ttc, double vat) {
            // Amounts are held with tax included, so the net is what remains: 120 with 20 of tax
            // gives 100.
            const double ht = ttc - vat;
            if (!IsListed(ht, vat, ttc))
                return;
            ORVCategoriesReportItem item;
            item.compte = position;
            item.operationID = opID;
            item.sousOperationID = sousID;
            item.categorieID = cat.categorieID;
            item.familyID = cat.familyID;
            item.date = date;
            item.tvaID = tva;
            item.montantHT = ht;
            item.montantTva = vat;
            item.montantTTC = ttc;
            mLines.push_back(item);
        };

        Operation op;
        unsigned int id = 0;
        for (bool more = walk.GetFirstOperation(&op, &id); more; more = walk.GetNextOperation(&op, &id)) {
            const CPDate date = mSettings.datePointage ? op.GetDatePointe() : op.date;
            // Both ends of the period are included.
            if (date < mSettings.debut || date > mSettings.fin)
                continue;
            const GroupCategorie& own = resolve(op.categorie);
            // The operation's own category gets only what its splits leave: 100 with splits of 30
            // and 20 gives a line of 50, and the tax is reduced likewise. Without this the splits
            // would be counted twice. An unlisted category here does not stop the splits below
            // from being listed.
            if (own.listed)
                add(own, id, 0, date, op.tva, op.montant - op.montantSousOp, op.montantTva - op.montantTvaSousOp);
            SousOperation sous;
            unsigned int sousID = 0;
            for (bool line = op.sousOpsNbr > 0 && walk.GetFirstSousOperation(op, &sous, &sousID); line;
                 line = walk.GetNextSousOperation(op, &sous, &sousID)) {
                const GroupCategorie& split = resolve(sous.categorie);
                // A split has its own category, tax and amounts, but takes the date of its
                // operation, so it was already admitted by the period test above.
                if (split.listed)
                    add(split, id, sousID, date, sous.tva, sous.montant, sous.montantTva);
            }
        }
    });
    SortLines();
}

void ORVCategoriesReport::SortLines()
{
    const ORVCategoriesOrder order(*mGroup);
    ORVSortReportLines(mLines, [&order](const ORVCategoriesReportItem& line) {
        // Family rank in the high 32 bits and category rank in the low ones, so families are
        // compared first: ranks 2 and 5 come after 1 and 900. The casts to unsigned keep a
        // negative category rank from spreading ones over the family's half.
        return std::uint64_t(unsigned(order.FamilyRank(line.familyID))) << 32 |
               unsigned(order.CategorieRank(line.categorieID));
    });
}

// Layout -----------------------------------------------------------------------------------------

CPString ORVCategoriesReport::GetTitle() const
{
    CPString title(kCategoriesTexts, mSettings.datePointage ? 15 : 14);
    // One buffer serves both dates, so the first must be inserted in the title before the second
    // is formatted.
    unsigned char date[256];
    CPStrInsertVar(title, 1, CPDateToStr(mSettings.debut, date));
    CPStrInsertVar(title, 2, CPDateToStr(mSettings.fin, date));
    return title;
}

CPString ORVCategoriesReport::GetPageNumberPattern() const
{
    return CPString(kCategoriesTexts, 16);
}

long ORVCategoriesReport::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    // Without a drawing environment only the height is wanted; this return must match the one at
    // the end, or measured and printed pages would break at different places.
    if (!d.env)
        return y + kGroupHeader;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short family = mLines[line].familyID;
    unsigned char text[256];
    // Family 0 gathers the lines without a family, those without a group category included; there
    // is no record to read, so a fixed text stands in for the name.
    if (family == 0) {
        CPStrGet(kCategoriesTexts, 21, text);
    } else {
        UserCatFamily record;
        CPResourceSet& families = ORVUserStoreOf(*mGroup).GetCatFamilies();
        families.GetResource(family, &record, sizeof record);
        unsigned char name[256];
        families.GetResourceName(family, name);
        ORVNumberAndName(record.noCompte, name, text);
    }
    d.env->DrawLeftString(short(r.left + 5), short(y + 11), text);
    return y + kGroupHeader;
}

long ORVCategoriesReport::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (!d.env)
        return y + kMemberHeader;
    const Rect& r = d.r;
    SetStyle(d, 0, true);
    const short categorie = mLines[line].categorieID;
    // Starts as an empty text, which is what is drawn for category 0.
    unsigned char text[256] = {0};
    if (categorie != 0) {
        Categorie record;
        CPResourceSet& categories = ORVUserStoreOf(*mGroup).GetCategories();
        categories.GetResource(categorie, &record, sizeof record);
        unsigned char name[256];
        categories.GetResourceName(categorie, name);
        ORVNumberAndName(record.noCompte, name, text);
    }
    const short v = short(y + 12);
    d.env->DrawLeftString(short(r.left + 5), v, text);
    if (mHasTVA)
        ORVPrintColumnTitles(*d.env, r, v, kCategoriesTexts, 20, 17, 19, 18);
    return y + kMemberHeader;
}

long ORVCategoriesReport::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kMemberFooter;
    SetStyle(d, 0, true);
    CPString text(kCategoriesTexts, 22);
    // Zeroed so that category 0 puts an empty name in the footer text rather than stray bytes.
    unsigned char name[256] = {0};
    if (mLines[line].categorieID != 0)
        ORVUserStoreOf(*mGroup).GetCategories().GetResourceName(mLines[line].categorieID, name);
    CPStrInsertVar(text, 1, name);
    const short v = short(y + 11);
    d.env->DrawLeftString(short(d.r.left + 5), v, text);
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kMemberFooter;
}

long ORVCategoriesReport::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kGroupFooter;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short family = mLines[line].familyID;
    // Text 24 has a place for the family's name; text 23 is used as it is, for lines without a
    // family.
    CPString text(kCategoriesTexts, family == 0 ? 23 : 24);
    if (family != 0) {
        unsigned char name[256];
        CPStrInsertVar(text, 1, ORVUserStoreOf(*mGroup).GetCatFamilies().GetResourceName(family, name));
    }
    const short v = short(y + 11);
    d.env->DrawLeftString(short(r.left + 5), v, text);
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kGroupFooter;
}

// Closes the report with the totals it is handed, framed like a family's header and footer; no
// line index is needed, as the text names no family or category.
long ORVCategoriesReport::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kTotalFooter;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short v = short(y + 12);
    d.env->DrawLeftString(short(r.left + 5), v, CPString(kCategoriesTexts, 25));
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kTotalFooter;
}
