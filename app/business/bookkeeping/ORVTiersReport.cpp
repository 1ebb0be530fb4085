/*
 * Lists the operations and split lines of a period by kind of third party and then by third party,
 * with net, VAT and total amounts. CollectLines translates each account's third parties into those
 * of the group, since the lines of several accounts are merged, and SortLines then orders the
 * result. From there on a tiersID is an ID of the group, which is how the Print methods look it
 * up, and 0 stands for no match. As a null d.env makes the Print methods return their height
 * without drawing, both paths must advance y equally.
 */
#include "app/business/bookkeeping/ORVTiersReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVReportOrder.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr short kTiersReportTexts = 653;
constexpr short kTiersNamesTexts = 600;

struct GroupTiers {
    short tiersID = 0;
    TypeOfTiers type = 0;
};

}  // namespace

// Kinds without an entry of their own, such as 0 and 3, share the default label, whose text
// PrintMemberHeader also uses for lines without a third party.
CPString ORVTiersReportKindLabel(TypeOfTiers kind)
{
    switch (kind) {
        case 1: return CPString(kTiersNamesTexts, 21);
        case 2: return CPString(kTiersNamesTexts, 25);
        case 4: return CPString(kTiersNamesTexts, 37);
        case 5: return CPString(kTiersNamesTexts, 29);
        default: return CPString(kTiersReportTexts, 23);
    }
}

ORVTiersReport::ORVTiersReport(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes)
{
}

// The address of whichComptes goes to the base before mSettings is copied, so the base constructor
// must not read it. In the body the copy is complete and the accounts can be opened from it.
ORVTiersReport::ORVTiersReport(ORVUserPreferences& group, const ORVTiersReportInfos& settings, CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes), mSettings(settings)
{
    ORVOpenReportComptes(group, mSettings.whichComptes);
}

void ORVTiersReport::CollectLines()
{
    mLines.clear();
    ForEachCompte([&](ORVCompteDocumentInterface& compte, ORVTotauxCompteInterface& walk, short position) {
        CPResourceSet& tiers = compte.GetTiers();
        CPResourceSet& groupTiers = ORVUserStoreOf(*mGroup).GetTiers();
        // The cache lives for one account only, because the same ID can mean another third party
        // in the next account.
        std::unordered_map<short, GroupTiers> known;
        // Finds the group's third party by name, since the IDs of an account and of the group are
        // separate. If ID 7 in one account and ID 2 in another have the same name, both lead to
        // the same group ID. Failed lookups are cached too, so they are not repeated.
        auto resolve = [&](short id) -> const GroupTiers& {
            auto found = known.find(id);
            if (found != known.end())
                return found->second;
            GroupTiers result;
            UserTiers record;
            if (id != 0 && tiers.ReadResource(id, &record, sizeof record)) {
                unsigned char name[256];
                tiers.GetResourceName(id, name);
                // A name unknown to the group gives ID 0, yet the kind from the account's record
                // is kept. Only an ID of 0 or an unreadable record leaves the kind at 0 as well.
                result.tiersID = groupTiers.ResourceExists(name) ? groupTiers.GetResourceID(name) : 0;
                result.type = record.type;
            }
            // Returning a reference is sound because an unordered_map does not move its elements
            // when it grows.
            return known.emplace(id, result).first->second;
        };
        auto add = [&](const GroupTiers& party, unsigned int opID, unsigned int sousID, CPDate date, short tva,
                       double ttc, double vat) {
            const double ht = ttc - vat;
            if (!IsListed(ht, vat, ttc))
                return;
            ORVTiersReportItem item;
            item.compte = position;
            item.operationID = opID;
            item.sousOperationID = sousID;
            item.tiersID = party.tiersID;
            item.tiersType = party.type;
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
            // One date serves the whole operation: if it lies outside the period, which includes
            // both ends, the split lines are skipped too.
            const CPDate date = mSettings.datePointage ? op.GetDatePointe() : op.date;
            if (date < mSettings.debut || date > mSettings.fin)
                continue;
            // Only the part not covered by split lines goes to the operation's own third party.
            // With 120 including 20 of VAT, and split lines of 60 including 10, this line gets 60
            // with 10 of VAT, so a net of 50.
            add(resolve(op.tiers), id, 0, date, op.tva, op.montant - op.montantSousOp,
                op.montantTva - op.montantTvaSousOp);
            SousOperation sous;
            unsigned int sousID = 0;
            for (bool line = op.sousOpsNbr > 0 && walk.GetFirstSousOperation(op, &sous, &sousID); line;
                 line = walk.GetNextSousOperation(op, &sous, &sousID))
                add(resolve(sous.tiers), id, sousID, date, sous.tva, sous.montant, sous.montantTva);
        }
    });
    SortLines();
}

void ORVTiersReport::SortLines()
{
    // Lines without a third party of the group last, then by kind, then by
    // third party.
    const ORVTiersOrder order(*mGroup);
    ORVSortReportLines(mLines, [&order](const ORVTiersReportItem& line) {
        // Packs three rules into one number, the strongest in the highest bits: bit 40 for a
        // missing third party, the kind from bit 32, the rank in the low 32 bits. Kind 2 with rank
        // 5 gives 2 * 2^32 + 5 = 8589934597. A kind must stay below 256 or it would run into bit
        // 40. Ranks are never negative, so the conversion to unsigned keeps their order.
        return std::uint64_t(line.tiersID == 0) << 40 | std::uint64_t(line.tiersType) << 32 |
               unsigned(order.TiersRank(line.tiersID));
    });
}

// Layout -----------------------------------------------------------------------------------------

CPString ORVTiersReport::GetTitle() const
{
    CPString title(kTiersReportTexts, mSettings.datePointage ? 15 : 14);
    unsigned char date[256];
    CPStrInsertVar(title, 1, CPDateToStr(mSettings.debut, date));
    CPStrInsertVar(title, 2, CPDateToStr(mSettings.fin, date));
    return title;
}

CPString ORVTiersReport::GetPageNumberPattern() const
{
    return CPString(kTiersReportTexts, 16);
}

long ORVTiersReport::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (!d.env)
        return y + kGroupHeader;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    d.env->DrawLeftString(short(r.left + 5), short(y + 11), ORVTiersReportKindLabel(mLines[line].tiersType));
    return y + kGroupHeader;
}

long ORVTiersReport::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (!d.env)
        return y + kMemberHeader;
    const Rect& r = d.r;
    SetStyle(d, 0, true);
    const short id = mLines[line].tiersID;
    unsigned char text[256];
    if (id == 0) {
        CPStrGet(kTiersReportTexts, 23, text);
    } else {
        UserTiers record;
        // The record comes from the group's set because tiersID was translated in CollectLines;
        // looking it up in an account could find another third party.
        CPResourceSet& tiers = ORVUserStoreOf(*mGroup).GetTiers();
        tiers.GetResource(id, &record, sizeof record);
        unsigned char name[256];
        tiers.GetResourceName(id, name);
        ORVNumberAndName(record.noCompte, name, text);
    }
    const short v = short(y + 12);
    d.env->DrawLeftString(short(r.left + 5), v, text);
    // The titles are drawn only with mHasTVA, the same flag the footers pass to PrintAmounts, so
    // titles and columns appear together.
    if (mHasTVA)
        ORVPrintColumnTitles(*d.env, r, v, kTiersReportTexts, 20, 17, 19, 18);
    return y + kMemberHeader;
}

long ORVTiersReport::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kMemberFooter;
    SetStyle(d, 0, true);
    const short id = mLines[line].tiersID;
    // The text for lines without a third party is used as it is; only the other one has a name
    // inserted.
    CPString text(kTiersReportTexts, id == 0 ? 24 : 21);
    if (id != 0) {
        unsigned char name[256];
        CPStrInsertVar(text, 1, ORVUserStoreOf(*mGroup).GetTiers().GetResourceName(id, name));
    }
    const short v = short(y + 11);
    d.env->DrawLeftString(short(d.r.left + 5), v, text);
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kMemberFooter;
}

long ORVTiersReport::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kGroupFooter;
    const Rect& r = d.r;
    // The kind's label alone, in the size of the third party lines.
    SetStyle(d, 0, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short v = short(y + 11);
    d.env->DrawLeftString(short(r.left + 5), v, ORVTiersReportKindLabel(mLines[line].tiersType));
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kGroupFooter;
}

long ORVTiersReport::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kTotalFooter;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short v = short(y + 11);
    d.env->DrawLeftString(short(r.left + 5), v, CPString(kTiersReportTexts, 25));
    // Takes the same flag as the other footers, which keeps the report's total in line with the
    // amounts above it.
    PrintAmounts(d, v, totals, mHasTVA);
    return y + kTotalFooter;
}
