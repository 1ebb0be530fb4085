// The securities totals and tax figures of the totals engine.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/persistence/CPPeriodStorage.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Absolute tolerance, applied to share quantities and to money alike: 0.00005 counts as zero,
// 0.0001 does not.
constexpr double kEpsilon = 0.0001;

bool NearZero(double value)
{
    return std::fabs(value) < kEpsilon;
}

// The part of a status (0 for a status that names none). The records are
// packed: their doubles are reached by name, never through a pointer.
double PartOf(const MontantSet& set, OpStatus status)
{
    switch (status) {
        case kOpPrevue: return set.prevu;
        case kOpEngagee: return set.engage;
        case kOpPointee: return set.pointe;
        default: return 0;
    }
}
void SetPart(MontantSet& set, OpStatus status, double value)
{
    // A status that names no part is ignored, the counterpart of the 0 that PartOf gives for it.
    switch (status) {
        case kOpPrevue: set.prevu = value; break;
        case kOpEngagee: set.engage = value; break;
        case kOpPointee: set.pointe = value; break;
        default: break;
    }
}

// The price of one pre-split share: the selling quote, brought back over the
// splits up to the quote's date.
double CurrentPrice(const Titre& titre)
{
    // With a split of 1 into 2 (from 1, to 2), a quote of 50 becomes 100 per pre-split share.
    // PreSplitQuantity scales the other way, 10 shares becoming 5, so price times quantity stays
    // 500.
    double price = titre.coursVente;
    unsigned from = 0;
    unsigned to = 0;
    if (titre.GetSplitValues(titre.dateMAJ, &from, &to) && from > 0)
        price = price * to / from;
    return price;
}

// A quantity of shares as they stood at `date`, counted in pre-split shares.
double PreSplitQuantity(const Titre& titre, CPDate date, double quantity)
{
    unsigned from = 0;
    unsigned to = 0;
    // The divisor here is `to`, hence a different guard from the one in CurrentPrice. Without
    // split values the quantity stays as given.
    if (titre.GetSplitValues(date, &from, &to) && to > 0)
        quantity = quantity * from / to;
    return quantity;
}

// Value of the shares held less the net money put in, for each status. Buying 10 for 1000 and
// selling 4 for 600 leaves 6 shares and a balance of 400; at a price of 120 the gain is 720 - 400
// = 320, which covers both the shares sold and those still held.
MontantSet Gain(const TitreTotalValues& values, double price)
{
    return MontantSet(values.quantite.prevu * price - values.solde.prevu,
                      values.quantite.engage * price - values.solde.engage,
                      values.quantite.pointe * price - values.solde.pointe);
}

MontantSet Plus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}
MontantSet Minus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

// Where a movement falls against the securities period.
enum class Placement { before, within, after };

// The additions of one movement to a record's (or the summary's) blocks.
void ApplyMovement(TitreTotalItem& item, OpStatus status, Placement placement, bool achat, double q, double m)
{
    // `m` is signed: zero or more for a purchase, negative for a sale. Balances add it as it is,
    // while the sales totals add -m and so grow with each sale. To take a movement back, the
    // caller negates `q` and `m` but keeps `achat`, so the same branch undoes the same fields.
    auto add = [status](MontantSet& set, double x) { set.Add(status, x); };
    TitreTotalValues& total = item.total;
    TitreTotalValues& period = item.period;
    if (achat) {
        add(total.quantiteAchetee, q);
        add(total.totalAchats, m);
        add(total.quantite, q);
        add(total.solde, m);
        // In the period block an earlier movement goes to the opening figures and one inside the
        // period to the purchases or sales; both also go to the running quantity and balance. A
        // later movement touches the total block only.
        if (placement == Placement::before) {
            add(period.quantiteInitiale, q);
            add(period.soldeInitial, m);
        } else if (placement == Placement::within) {
            add(period.quantiteAchetee, q);
            add(period.totalAchats, m);
        }
        if (placement != Placement::after) {
            add(period.quantite, q);
            add(period.solde, m);
        }
    } else {
        add(total.quantiteVendue, q);
        add(total.totalVentes, -m);
        add(total.quantite, -q);
        add(total.solde, m);
        if (placement == Placement::before) {
            add(period.quantiteInitiale, -q);
            add(period.soldeInitial, m);
        } else if (placement == Placement::within) {
            add(period.quantiteVendue, q);
            add(period.totalVentes, -m);
        }
        if (placement != Placement::after) {
            add(period.quantite, -q);
            add(period.solde, m);
        }
    }
}

// A balance whose quantity is sold out leaves the record, and the summary
// with it; true when a non-null balance left.
bool ClearSoldOut(const MontantSet& quantities, MontantSet& balances, MontantSet& summaryBalances)
{
    // Each status is judged alone: shares bought as reconciled and sold as planned leave 10 and
    // -10, and neither clears. With 10 shares bought for 1000 and sold for 1200 under one status,
    // the quantity is 0 and the balance -200; the balance becomes 0 and the summary's rises by
    // 200.
    bool cleared = false;
    for (OpStatus status : {kOpPrevue, kOpEngagee, kOpPointee}) {
        const double balance = PartOf(balances, status);
        if (NearZero(PartOf(quantities, status)) && !NearZero(balance)) {
            SetPart(summaryBalances, status, PartOf(summaryBalances, status) - balance);
            SetPart(balances, status, 0);
            cleared = true;
        }
    }
    return cleared;
}

// Reads a security of the account's set; false when it holds none.
bool ReadTitre(ORVTotauxCompteInterface& compte, short titre, Titre* record)
{
    // Identifier 0 stands for no security, so the set is not asked for it.
    if (titre == 0)
        return false;
    return compte.GetTitres().ReadResource(titre, record, sizeof *record);
}

// A record read from a stored section may have lost a sold-out balance when
// it holds any sale.
bool MayHaveCleared(const TitreTotalItem& item)
{
    // The cleared marks are not part of the stored section, so they are estimated from the sales.
    // A mark set without need, for instance for a sale after the period, only costs a rebuild when
    // a movement is taken back.
    return !item.total.quantiteVendue.IsNull();
}

}  // namespace

// --- Loading ------------------------------------------------------------

void ORVTotaux::LoadTitres(const CPPeriod& period)
{
    const CPPeriod kept(period);  // may be our own period, which the reset clears
    mTitresOn = true;
    ResetModule(kTotauxTitres);
    mTitresPeriod = kept;
}

// The opening position counts as reconciled. Ten shares with an opening balance of 1000 and a
// price of 120 start with a gain of 200.
bool ORVTotaux::LoadTitreInitialValues(short, Titre& record, TitreTotalItem* item)
{
    const double price = CurrentPrice(record);
    TitreTotalValues& total = item->total;
    total.quantiteInitiale.pointe += record.initialQuantity;
    total.soldeInitial.pointe += record.initialSolde;
    const MontantSet gain = MontantSet(total.quantiteInitiale.prevu * price - total.soldeInitial.prevu,
                                       total.quantiteInitiale.engage * price - total.soldeInitial.engage,
                                       total.quantiteInitiale.pointe * price - total.soldeInitial.pointe);
    total.quantite = total.quantiteInitiale;
    total.solde = total.soldeInitial;
    total.plusValue.pointe += gain.Total();
    // The opening position precedes every movement, so both blocks start out equal.
    item->period = total;

    // The summary adds up every security, its opening position included.
    for (TitreTotalValues* summary : {&mTitresSummary.total, &mTitresSummary.period}) {
        summary->quantiteInitiale.pointe += record.initialQuantity;
        summary->soldeInitial.pointe += record.initialSolde;
        summary->quantite.pointe += record.initialQuantity;
        summary->solde.pointe += record.initialSolde;
        summary->plusValue.pointe += gain.Total();
    }
    return true;
}

void ORVTotaux::LoadTitresInitialValues()
{
    // mTitres and mTitresCleared run in parallel, one mark for each record, and must be emptied
    // and filled together. The summary restarts too, since each security loaded below adds its
    // opening position to it.
    mTitres.Clear();
    mTitresCleared.clear();
    mTitresSummary = TitreTotalItem();
    CPResourceSet* titres = GetTitres();
    if (!titres)
        return;
    const short count = titres->GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = titres->GetNthResource(n, false);
        Titre record;
        // A security that cannot be read gets neither record nor mark, which keeps the two lists
        // in step. Its later movements find no place and are ignored.
        if (!titres->ReadResource(id, &record, sizeof record))
            continue;
        TitreTotalItem item(id);
        if (LoadTitreInitialValues(id, record, &item)) {
            mTitres.AddItem(item);
            mTitresCleared.push_back(false);
        }
    }
}

// --- Movements ----------------------------------------------------------

int ORVTotaux::TitrePlace(short totalTitre) const
{
    // The place returned counts from 0, as mTitresCleared does, while the array's items count from
    // 1; callers add 1 to reach the record.
    const unsigned int count = mTitres.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i)
        if (static_cast<const TitreTotalItem*>(mTitres.ItemAddress(i))->titre == totalTitre)
            return int(i - 1);
    return -1;
}

const TitreTotalItem* ORVTotaux::GetTitreTotalItem(short totalTitre) const
{
    const int place = TitrePlace(totalTitre);
    return place < 0 ? nullptr : static_cast<const TitreTotalItem*>(mTitres.ItemAddress(unsigned(place) + 1));
}

// `titre` supplies the quote and the splits, `totalTitre` names the record that receives the
// movement. Nothing changes when the security cannot be read.
void ORVTotaux::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, short totalTitre, CPDate date,
                                 OpStatus status, bool achat, double quantity, double amount, bool silent)
{
    Titre record;
    if (!ReadTitre(compte, titre, &record))
        return;
    AddToTitreTotaux(compte, totalTitre, record, date, status, achat, quantity, amount, silent);
}

void ORVTotaux::AddToTitreTotaux(ORVTotauxCompteInterface&, short totalTitre, Titre& record, CPDate date,
                                 OpStatus status, bool achat, double quantity, double amount, bool silent)
{
    const double price = CurrentPrice(record);
    // Counting in pre-split shares lets purchases made before and after a split be added together,
    // and matches the price computed above.
    const double q = PreSplitQuantity(record, date, quantity);
    const int place = TitrePlace(totalTitre);
    if (place < 0)
        return;
    // A balance that left the period block cannot come back by subtraction.
    if (mTitresTakingBack && mTitresCleared[std::size_t(place)]) {
        // Nothing has been changed yet at this point, so the caller can rebuild from a consistent
        // state. TakeBackFromTitres reads this request.
        mTitresNeedRebuild = true;
        return;
    }
    TitreTotalItem& item = *static_cast<TitreTotalItem*>(mTitres.ItemAddress(unsigned(place) + 1));
    // The old gains must be taken before the movement is applied. They use the same price as the
    // new ones below, so their difference reflects the movement and any clearing, not a change of
    // quote.
    const MontantSet oldTotalGain = Gain(item.total, price);
    const MontantSet oldPeriodGain = Gain(item.period, price);

    const Placement placement = mTitresPeriod.IsBeforePeriod(date)  ? Placement::before
                                : mTitresPeriod.IsAfterPeriod(date) ? Placement::after
                                                                    : Placement::within;
    // Record and summary receive identical additions, which keeps the summary's quantities and
    // balances the sum of those of the securities.
    ApplyMovement(item, status, placement, achat, q, amount);
    ApplyMovement(mTitresSummary, status, placement, achat, q, amount);
    // Only the period block is cleared; the total block keeps the balance of a security sold out,
    // and with it the gain made. A sale after the period leaves the period block alone, so there
    // is nothing to check.
    if (!achat && placement != Placement::after) {
        bool cleared = false;
        if (placement == Placement::before)
            cleared = ClearSoldOut(item.period.quantiteInitiale, item.period.soldeInitial,
                                   mTitresSummary.period.soldeInitial);
        // The call stands before `|| cleared` so that it runs even when the opening balance was
        // cleared already; the other way round, the running balance would be skipped.
        cleared = ClearSoldOut(item.period.quantite, item.period.solde, mTitresSummary.period.solde) || cleared;
        if (cleared)
            mTitresCleared[std::size_t(place)] = true;
    }

    item.total.plusValue = Gain(item.total, price);
    item.period.plusValue = Gain(item.period, price);
    // The summary mixes securities with different prices, so its gain cannot be computed from its
    // own quantity and balance. It moves by the change in this security's gain instead.
    mTitresSummary.total.plusValue = Plus(mTitresSummary.total.plusValue, Minus(item.total.plusValue, oldTotalGain));
    mTitresSummary.period.plusValue =
        Plus(mTitresSummary.period.plusValue, Minus(item.period.plusValue, oldPeriodGain));
    if (!silent)
        BroadcastMessage(kORVTotauxMessage, kTotauxTitresChanged, nullptr);
}

void ORVTotaux::AddOperationToTitres(ORVTotauxCompteInterface& compte, const Operation& op, bool silent)
{
    if (!op.isATitre)
        return;
    // The sign of the amount decides between purchase and sale, and zero counts as a purchase: 5
    // shares with an amount of 0 add to the quantity at no cost.
    AddToTitreTotaux(compte, op.titre, op.GetDatePointe(), op.status, op.montant >= 0, op.quantity, op.montant, silent);
}

// Returns true when the movement could not be subtracted and the securities module was reloaded
// instead; false when it was subtracted or there was nothing to do.
bool ORVTotaux::TakeBackFromTitres(ORVTotauxCompteInterface& compte, const Operation& op)
{
    if (!op.isATitre)
        return false;
    // Drops the flag on every way out of the block, an exception included; left set, it would make
    // later additions to marked records ask for a rebuild.
    struct Flag {
        bool& value;
        explicit Flag(bool& v) : value(v) { value = true; }
        ~Flag() { value = false; }
    };
    mTitresNeedRebuild = false;
    {
        Flag takingBack(mTitresTakingBack);
        // `achat` comes from the original amount, not the negated one. Taking back a sale of 4
        // shares for 600 passes false, -4 and 600: the sold quantity falls by 4, the sales by 600,
        // and the holding rises by 4.
        AddToTitreTotaux(compte, op.titre, op.GetDatePointe(), op.status, op.montant >= 0, -op.quantity, -op.montant,
                         false);
    }
    if (!mTitresNeedRebuild)
        return false;
    mTitresNeedRebuild = false;
    LoadTitres(CPPeriod(mTitresPeriod));
    return true;
}

// --- Queries ------------------------------------------------------------

void ORVTotaux::GetTitrePeriodTotal(ORVTotauxCompteInterface& compte, const CPPeriod& period, short titre,
                                    short totalTitre, TitreTotalValues* out)
{
    // The engine holds one securities period at a time, so asking for another one replaces the
    // period blocks of every security, not just this one.
    if (!mTitresOn || mTitresPeriod != period)
        LoadTitres(period);
    Titre record;
    // The pointer must be fetched after the load above, which may empty and refill the array it
    // points into.
    const TitreTotalItem* item = GetTitreTotalItem(totalTitre);
    if (!ReadTitre(compte, titre, &record) || !item) {
        out->Clear();
        return;
    }
    // Scaling is done on a copy because the stored record has to stay in pre-split shares. After a
    // split of 1 into 2, a stored 5 is given out as 10; amounts and gains are not scaled.
    TitreTotalValues values = item->period;
    unsigned from = 0;
    unsigned to = 0;
    if (record.GetSplitValues(period.GetEndDate(), &from, &to) && from > 0) {
        // In shares as they stand at the end of the period.
        for (MontantSet* set :
             {&values.quantiteInitiale, &values.quantiteAchetee, &values.quantiteVendue, &values.quantite}) {
            set->prevu = set->prevu * to / from;
            set->engage = set->engage * to / from;
            set->pointe = set->pointe * to / from;
        }
    }
    *out = values;
}

void ORVTotaux::GetTitrePeriodFisc(ORVTotauxCompteInterface& compte, const CPPeriod& period, short titre, short,
                                   double* plusValue, float* plusValuePercent, double* beginPAMP, double* endPAMP,
                                   bool showPrevu, bool showEngage, bool showPointe)
{
    *plusValue = 0;
    *plusValuePercent = 0;
    *beginPAMP = 0;
    *endPAMP = 0;
    // The figures below come from a walk over the operations rather than from the blocks, but the
    // call still moves the engine to the period asked for.
    if (!mTitresOn || mTitresPeriod != period)
        LoadTitres(period);
    Titre record;
    if (!ReadTitre(compte, titre, &record))
        return;

    // The movements of the statuses shown, by day, purchases first.
    struct Movement {
        // The day number is kept beside the data so that sorting and the period limits compare
        // plain integers.
        long day;
        TitreFiscData data;
    };
    std::vector<Movement> movements;
    // Indexed by status, so the three flags must follow the order of the status numbers. The walk
    // tests for a status above kOpPointee before the lookup, which keeps the index within the
    // array.
    const bool shown[3] = {showPrevu, showEngage, showPointe};
    Operation op;
    unsigned int id = 0;
    for (bool more = compte.GetFirstOperation(&op, &id); more; more = compte.GetNextOperation(&op, &id)) {
        if (!op.isATitre || op.titre != titre || op.status > kOpPointee || !shown[op.status])
            continue;
        const CPDate date = op.GetDatePointe();
        movements.push_back({CPGetDayNumber(date), {date, PreSplitQuantity(record, date, op.quantity), op.montant}});
    }
    std::stable_sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) {
        if (a.day != b.day)
            return a.day < b.day;
        // Larger amounts come first, so on a given day purchases precede sales and shares bought
        // and sold that day are in hand before they leave. Equal amounts keep the account's order,
        // as the sort is stable.
        return a.data.montant > b.data.montant;
    });

    const long firstDay = CPGetDayNumber(period.GetBeginDate());
    const long lastDay = CPGetDayNumber(period.GetEndDate());
    // `begin` is the average cost of one pre-split share, and `cost` is that average times the
    // quantity held.
    double begin = record.initialPAMP;
    double quantity = record.initialQuantity;
    double cost = begin * quantity;
    double soldCost = 0;
    double gain = 0;
    std::size_t i = 0;
    // Movements before the period only shape the average; their gains are not counted. From 10
    // shares at 100, a purchase of 10 for 1200 gives a cost of 2200 for 20 shares, an average of
    // 110.
    for (; i < movements.size() && movements[i].day < firstDay; ++i) {
        const TitreFiscData& m = movements[i].data;
        if (m.montant >= 0) {
            cost += m.montant;
            quantity += m.quantite;
            begin = NearZero(quantity) ? 0 : cost / quantity;
        } else {
            // A sale leaves the average alone and lowers the cost in proportion: 5 sold out of 20
            // at 110 leave 15 shares costing 1650.
            quantity -= m.quantite;
            cost = begin * quantity;
            if (quantity == 0)
                begin = 0;
        }
    }
    // `begin` is fixed from here on; `end` carries the average through the period.
    double end = begin;
    for (; i < movements.size() && movements[i].day <= lastDay; ++i) {
        const TitreFiscData& m = movements[i].data;
        if (m.montant >= 0) {
            cost += m.montant;
            quantity += m.quantite;
            end = NearZero(quantity) ? 0 : cost / quantity;
        } else {
            // Selling 5 shares for 700 at an average of 110 adds 550 to the cost of shares sold
            // and 150 to the gain. These lines need the average as it stood before the sale, so
            // they precede the update of the quantity.
            soldCost += end * m.quantite;
            gain += -m.montant - end * m.quantite;
            quantity -= m.quantite;
            cost = end * quantity;
            if (quantity == 0)
                end = 0;
        }
    }
    *plusValue = gain;
    // The percentage is relative to the cost of the shares sold: 150 on 550 gives about 27.3.
    // Without such a cost it stays at 0 instead of dividing by zero.
    if (!NearZero(gain) && !NearZero(soldCost))
        *plusValuePercent = float(100 * gain / soldCost);

    // Prices of shares as they stand at the end of the period.
    unsigned from = 0;
    unsigned to = 0;
    if (record.GetSplitValues(period.GetEndDate(), &from, &to) && to > 0) {
        // Prices scale inversely to quantities: after a split of 1 into 2, an average of 110 reads
        // 55. The gain is money and needs no scaling.
        begin = begin * from / to;
        end = end * from / to;
    }
    *beginPAMP = begin;
    *endPAMP = end;
}

void ORVTotaux::GetTitresPlusValue(MontantSet* out)
{
    // Any period will do here, since the result comes from the total block, which takes in
    // movements whatever their date.
    if (!mTitresOn)
        LoadTitres(CPPeriod(mTitresPeriod));
    *out = mTitresSummary.total.plusValue;
}

// --- Stored section -----------------------------------------------------

void ORVTotaux::PutTitresTo(CPStream& stream, const CPDataEncoding& encoding)
{
    // Encode converts in place, so it works on a copy and the live summary stays usable.
    TitreTotalItem summary = mTitresSummary;
    summary.Encode(encoding);
    stream.WriteData(&summary, sizeof summary);
    // The order summary, period, records is the one GetTitresFrom reads back.
    CPPeriodPutTo(mTitresPeriod, stream, encoding);
    CPPutArrayTo(mTitres, stream, encoding);
}

// Everything is read and checked in local variables first; the members are replaced only at the
// end, so damaged data leaves the current totals as they were.
void ORVTotaux::GetTitresFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    TitreTotalItem summary;
    stream.ReadData(&summary, sizeof summary);
    summary.Decode(encoding);
    CPPeriod period(0, 0);
    CPPeriodGetFrom(period, stream, encoding);
    std::uint32_t count = 0;
    std::uint32_t size = 0;
    stream.ReadLong(&count);
    stream.ReadLong(&size);
    count = CPDecodeNumber(count, encoding);
    size = CPDecodeNumber(size, encoding);
    // Taking the smaller of length and marker keeps this unsigned subtraction from wrapping when
    // the marker lies past the end.
    const std::uint64_t left = stream.GetLength() - std::min(stream.GetLength(), stream.GetMarker());
    // The product is formed in 64 bits so that a huge count cannot wrap to a small size, and it is
    // tested before any memory is reserved for the records.
    if (size != sizeof(TitreTotalItem) || std::uint64_t(count) * size > left)
        ORVThrowDamagedTotals();
    std::vector<TitreTotalItem> items(count);
    if (count > 0)
        stream.ReadData(items.data(), unsigned(count * sizeof(TitreTotalItem)));
    CPEncodableArray_T<TitreTotalItem> records;
    std::vector<bool> cleared;
    for (TitreTotalItem& item : items) {
        item.Decode(encoding);
        for (unsigned int i = 1; i <= records.GetNumItems(); ++i)
            if (static_cast<const TitreTotalItem*>(records.ItemAddress(i))->titre == item.titre)
                ORVThrowDamagedTotals();  // one record per security
        records.AddItem(item);
        cleared.push_back(MayHaveCleared(item));
    }
    // From here on the section is accepted. Records and marks are filled in the same order, as
    // TitrePlace serves both.
    mTitresSummary = summary;
    mTitresPeriod = period;
    mTitres.Clear();
    for (const TitreTotalItem& item : items)
        mTitres.AddItem(item);
    mTitresCleared = std::move(cleared);
    mTitresOn = true;
}

// Two items match on the security alone, whatever their amounts.
bool ORVTotaux::sSearchTitreTotalItem(const TitreTotalItem& a, const TitreTotalItem& b, unsigned int, void*)
{
    return a.titre == b.titre;
}

std::int64_t ORVTotaux::sCompareTitreFiscData(const TitreFiscData& a, const TitreFiscData& b, unsigned int, void*)
{
    const std::int64_t days = CPCompareDates(a.date, b.date, false);
    if (days != 0)
        return days;
    // Larger amounts first, as in the sort of GetTitrePeriodFisc. The result is an explicit sign
    // because a difference such as 0.4 would be cut to 0 in an integer and pass for equality.
    return a.montant > b.montant ? -1 : a.montant < b.montant ? 1 : 0;
}
