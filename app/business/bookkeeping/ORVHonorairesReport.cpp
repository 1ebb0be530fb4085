/*
 * Lists what was paid to the group's fees suppliers over a period, one framed block with a total
 * for each supplier. CollectLines walks the accounts and keeps the reconciled outgoing amounts
 * whose third party matches, by name, a fees supplier of the group; SortLines then puts each
 * supplier's lines together, which the blocks of ORVGroupedReport need. The base class does the
 * paging and calls the Print methods, once to measure and once to draw, so the heights they answer
 * must be those the constructor puts in mHeights.
 */
#include "app/business/bookkeeping/ORVHonorairesReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVReportOrder.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr short kFeesReportTexts = 656;
constexpr short kSupplierHeader = 33;
constexpr short kFeesLine = 15;
constexpr short kBlockTotal = 15;
constexpr short kBlockGap = 15;
constexpr short kLastBlock = 20;

struct FeesSupplier {
    short tiersID = 0;  // 0: not a fees supplier of the group
};

// Pascal strings in the plain byte order, a prefix first.
bool FeesNameLess(const unsigned char* a, const unsigned char* b)
{
    const int common = std::min(a[0], b[0]);
    const int order = std::memcmp(a + 1, b + 1, std::size_t(common));
    return order != 0 ? order < 0 : a[0] < b[0];
}

int CompareNames(const unsigned char* a, const unsigned char* b)
{
    return FeesNameLess(a, b) ? -1 : FeesNameLess(b, a) ? 1 : 0;
}

// Compared and not subtracted: operation numbers are unsigned, so 3 - 5 would wrap to a large
// positive value.
template <class T>
std::int64_t CompareFeesField(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

// `context` is the group. Without it no name can be read, and lines of different suppliers are
// ordered by date. Suppliers with equal names also fall through to the date here, whereas
// SortLines keeps them apart by number.
std::int64_t ORVHonorairesReportItem::sCompareItems(const ORVHonorairesReportItem* a,
                                                    const ORVHonorairesReportItem* b, unsigned int, void* context)
{
    if (a->tiersID != b->tiersID && context) {
        CPResourceSet& tiers = ORVUserStoreOf(*static_cast<ORVUserPreferences*>(context)).GetTiers();
        unsigned char nameA[256] = {0};
        unsigned char nameB[256] = {0};
        tiers.GetResourceName(a->tiersID, nameA);
        tiers.GetResourceName(b->tiersID, nameB);
        if (const int order = CompareNames(nameA, nameB))
            return order;
    }
    return CompareAfterName(*a, *b);
}

// The last key gives a fixed order to the split lines of one operation, which share the other
// three.
std::int64_t ORVHonorairesReportItem::CompareAfterName(const ORVHonorairesReportItem& a,
                                                       const ORVHonorairesReportItem& b)
{
    if (const std::int64_t order = CompareFeesField(a.date, b.date))
        return order;
    if (const std::int64_t order = CompareFeesField(a.compte, b.compte))
        return order;
    if (const std::int64_t order = CompareFeesField(a.operationID, b.operationID))
        return order;
    return CompareFeesField(a.sousOperationID, b.sousOperationID);
}

ORVHonorairesReport::ORVHonorairesReport(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes)
{
    // In the order of Heights' fields. The supplier is the member, so the group's header and
    // footer are 0; blocks follow each other 15 apart and move to a new page only for want of
    // room. A last supplier with two lines takes 33 + 30 + 15 + 20 = 98.
    mHeights = Heights{0, kSupplierHeader, kFeesLine, kBlockTotal, 0, kLastBlock, 0, kBlockGap, false, true};
}

ORVHonorairesReport::ORVHonorairesReport(ORVUserPreferences& group, const ORVHonorairesReportInfos& settings,
                                         CPPrintFormat& format)
    : ORVHonorairesReport(group, format)
{
    // Copied into the existing member, so the base class's pointer to `whichComptes` now reads the
    // new choice. This has to come before the next call, which is given that choice.
    mSettings = settings;
    ORVOpenReportComptes(group, mSettings.whichComptes);
}

void ORVHonorairesReport::CollectLines()
{
    mLines.clear();
    CPResourceSet& groupTiers = ORVUserStoreOf(*mGroup).GetTiers();
    ForEachCompte([&](ORVCompteDocumentInterface& compte, ORVTotauxCompteInterface& walk, short position) {
        CPResourceSet& tiers = compte.GetTiers();
        // Third party numbers are looked up in one account's own list, so the memory starts empty
        // for each account. A refusal is remembered too, as tiersID 0.
        std::unordered_map<short, FeesSupplier> known;
        auto resolve = [&](short id) {
            auto found = known.find(id);
            if (found != known.end())
                return found->second;
            FeesSupplier result;
            unsigned char name[256];
            // The account's third party is matched to the group's by name, since the two lists
            // have their own numbers. GetResourceName also fills `name`, which the next step
            // reads.
            if (id != 0 && tiers.ResourceExists(id) && groupTiers.ResourceExists(tiers.GetResourceName(id, name))) {
                const short groupID = groupTiers.GetResourceID(name);
                UserTiers record;
                if (groupTiers.ReadResource(groupID, &record, sizeof record) && record.type == kTiersFournisseur &&
                    record.honoraires)
                    result.tiersID = groupID;
            }
            return known.emplace(id, result).first->second;
        };
        auto add = [&](short compteTiers, unsigned int opID, unsigned int sousID, CPDate date, double montant) {
            // Only money going out is listed: -120 is kept, 0 and a refund of 30 are not.
            if (compteTiers == 0 || !(montant < 0))
                return;
            const FeesSupplier supplier = resolve(compteTiers);
            if (supplier.tiersID == 0)
                return;
            ORVHonorairesReportItem item;
            item.compte = position;
            item.operationID = opID;
            item.sousOperationID = sousID;
            item.tiersID = supplier.tiersID;
            item.compteTiersID = compteTiers;
            item.date = date;
            // Net equals gross and the VAT stays 0, which lets AddRounded round each sum once.
            item.montantHT = montant;
            item.montantTTC = montant;
            mLines.push_back(item);
        };

        Operation op;
        unsigned int id = 0;
        for (bool more = walk.GetFirstOperation(&op, &id); more; more = walk.GetNextOperation(&op, &id)) {
            if (op.status != kOpPointee)
                continue;
            // The day of reconciliation decides, not the operation's own date: a payment dated 28
            // December and reconciled on 3 January belongs to January. Both ends of the period are
            // included.
            const CPDate date = op.GetDatePointe();
            if (date < mSettings.debut || date > mSettings.fin)
                continue;
            // The part outside the split lines, when there is one.
            if (op.sousOpsNbr == 0 || op.montant > op.montantSousOp)
                add(op.tiers, id, 0, date, op.montant - op.montantSousOp);
            // Each split line has its own third party, so one operation may feed several
            // suppliers, all at the operation's reconciliation date.
            SousOperation sous;
            unsigned int sousID = 0;
            for (bool line = op.sousOpsNbr > 0 && walk.GetFirstSousOperation(op, &sous, &sousID); line;
                 line = walk.GetNextSousOperation(op, &sous, &sousID))
                add(sous.tiers, id, sousID, date, sous.montant);
        }
    });
    SortLines();
}

void ORVHonorairesReport::SortLines()
{
    // Suppliers by the plain order of their names in the group's list (two
    // names that differ by case are two suppliers), ranked once a sort.
    std::vector<short> suppliers;
    for (const ORVHonorairesReportItem& line : mLines)
        suppliers.push_back(line.tiersID);
    // std::unique drops only neighbouring duplicates, hence the sort by number first.
    std::sort(suppliers.begin(), suppliers.end());
    suppliers.erase(std::unique(suppliers.begin(), suppliers.end()), suppliers.end());
    CPResourceSet& groupTiers = ORVUserStoreOf(*mGroup).GetTiers();
    std::vector<std::pair<std::vector<unsigned char>, short>> named;
    for (short id : suppliers) {
        unsigned char name[256];
        groupTiers.GetResourceName(id, name);
        // The length byte is copied along with the characters, because CompareNames reads it at
        // the front.
        named.emplace_back(std::vector<unsigned char>(name, name + 1 + name[0]), id);
    }
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        if (const int order = CompareNames(a.first.data(), b.first.data()))
            return order < 0;
        // Equal names are told apart by number, so every supplier has its own rank and its lines
        // are not mixed with a namesake's.
        return a.second < b.second;
    });
    // The names ranked once, then the order of sCompareItems after them.
    std::unordered_map<short, unsigned> rank;
    // Comparing ranks spares a name lookup at each comparison. Suppliers 7 "Beta", 3 "Alpha" and 5
    // "alpha" get the ranks 1, 0 and 2, as capitals come before small letters in byte order.
    for (std::size_t n = 0; n < named.size(); ++n)
        rank[named[n].second] = unsigned(n);
    std::sort(mLines.begin(), mLines.end(), [&rank](const ORVHonorairesReportItem& a, const ORVHonorairesReportItem& b) {
        const unsigned rankA = rank[a.tiersID];
        const unsigned rankB = rank[b.tiersID];
        if (rankA != rankB)
            return rankA < rankB;
        return ORVHonorairesReportItem::CompareAfterName(a, b) < 0;
    });
}

// Layout -----------------------------------------------------------------------------------------

CPString ORVHonorairesReport::GetTitle() const
{
    CPString title(kFeesReportTexts, 11);
    // One buffer serves both dates because the first is inserted in the title before the second is
    // written.
    unsigned char date[256];
    CPStrInsertVar(title, 1, CPDateToStr(mSettings.debut, date));
    CPStrInsertVar(title, 2, CPDateToStr(mSettings.fin, date));
    return title;
}

CPString ORVHonorairesReport::GetPageNumberPattern() const
{
    return CPString(kFeesReportTexts, 12);
}

// Leaves y where it is, in step with the group header height of 0.
long ORVHonorairesReport::PrintGroupHeader(const Drawing&, long y, std::size_t)
{
    return y;
}

long ORVHonorairesReport::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (!d.env)
        return y + kSupplierHeader;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    env.FrameRect(Rect{short(y), r.left, short(y + kSupplierHeader), r.right});

    const short id = mLines[line].tiersID;
    CPResourceSet& tiers = ORVUserStoreOf(*mGroup).GetTiers();
    UserTiers record;
    tiers.GetResource(id, &record, sizeof record);
    unsigned char name[256];
    // The billing company comes first, then first and last name, then the name in the group's
    // list. The space is added only after a first name, so a last name alone does not start with
    // one.
    CPStrCopy(record.facturation.societe, name);
    if (name[0] == 0) {
        CPStrCopy(record.prenom, name);
        if (name[0] != 0)
            CPStrConcat(name, ' ');
        CPStrConcat(name, record.nom, 255);
    }
    if (name[0] == 0)
        tiers.GetResourceName(id, name);

    bool named = false;
    if (name[0] != 0) {
        SetStyle(d, 1, true);
        env.DrawLeftString(short(r.left + 5), short(y + 14), name);
        named = true;
        if (record.noCompte[0] != 0) {
            unsigned char number[256] = {0};
            CPStrConcat(number, ' ');
            CPStrConcat(number, '(');
            CPStrConcat(number, record.noCompte, 255);
            CPStrConcat(number, ')');
            // Measured while the bold style of the name is still set; after the change to plain
            // the width would be another and the number would be misplaced.
            const short after = short(r.left + 5 + env.GetStringWidth(name));
            SetStyle(d, 1, false);
            env.DrawLeftString(after, short(y + 14), number);
        }
    }
    SetStyle(d, 0, false);
    // Without a name the identification line moves up to the first row.
    const short second = short(y + (named ? 27 : 14));
    if (record.siren[0] != 0) {
        unsigned char text[256];
        CPStrGet(kFeesReportTexts, record.etablissement[0] != 0 ? 13 : 14, text);
        CPStrConcat(text, record.siren, 255);
        CPStrConcat(text, ' ');
        CPStrConcat(text, record.etablissement, 255);
        env.DrawLeftString(short(r.left + 5), second, text);
    }
    const FactureAddress& address = record.facturation;
    unsigned char street[256] = {0};
    CPStrCopy(address.adresse1, street);
    CPStrConcat(street, ' ');
    CPStrConcat(street, address.adresse2, 255);
    env.DrawLeftString(short(r.left + 250), short(y + 14), street);
    unsigned char town[256] = {0};
    CPStrCopy(address.cp, town);
    CPStrConcat(town, ' ');
    CPStrConcat(town, address.ville, 255);
    CPStrConcat(town, ' ');
    CPStrConcat(town, address.pays, 255);
    env.DrawLeftString(short(r.left + 250), short(y + 27), town);
    return y + kSupplierHeader;
}

long ORVHonorairesReport::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + kFeesLine;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVHonorairesReportItem& line = mLines[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 5), v, CPDateToStr(line.date, text));
    unsigned char label[256] = {0};
    if (ORVCompteDocumentInterface* compte = CompteAt(line.compte)) {
        Operation op;
        if (compte->GetOperation(line.operationID, &op)) {
            CPStrCopy(op.libelle, label);
            SousOperation sous;
            if (line.sousOperationID != 0 && compte->GetSousOperation(line.sousOperationID, &sous)) {
                CPStrConcat(label, '/');
                CPStrConcat(label, sous.libelle, 255);
            }
        }
    }
    // The label starts at 70 and may take the width less 160, so it ends 90 before the right edge
    // and leaves that room to the amount.
    env.TruncString(label, short(r.right - r.left - 160), false, true);
    env.DrawLeftString(short(r.left + 70), v, label);
    env.DrawRightString(short(r.right - 5), v, Amount(line.montantTTC));
    return y + kFeesLine;
}

// The total is the sum carried by RunPage, so a supplier whose lines run over several pages still
// gets one total, after the last line.
long ORVHonorairesReport::PrintMemberFooter(const Drawing& d, long y, std::size_t, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kBlockTotal;
    const Rect& r = d.r;
    d.env->FrameRect(Rect{short(y), r.left, short(y + kBlockTotal), r.right});
    SetStyle(d, 0, true);
    const short v = short(y + 11);
    d.env->DrawLeftString(short(r.left + 5), v, CPString(kFeesReportTexts, 15));
    d.env->DrawRightString(short(r.right - 5), v, Amount(totals.ttc));
    return y + kBlockTotal;
}

long ORVHonorairesReport::PrintGroupFooter(const Drawing&, long y, std::size_t, const ORVReportTotals&)
{
    return y;
}

// The height answered is the totalFooter set in the constructor: MarkPageBlocks and TailOf keep
// these 20 free below the last supplier, so changing one means changing the other.
long ORVHonorairesReport::PrintTotal(const Drawing&, long y, const ORVReportTotals&)
{
    // No grand total: the report ends with its last block's.
    return y + kLastBlock;
}
