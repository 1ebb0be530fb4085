#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVRecordTables.h"

#include "app/records/ORVDateOffset.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDefines.h"

#include <algorithm>
#include <optional>

namespace {

using I = Immobilisation;
constexpr ORVField kImmobilisationFields[] = {
    ORV_FIELD(I, dateAchat, kORVDate),  ORV_FIELD(I, montantAchat, kORVDouble),
    ORV_FIELD(I, duree, kORVInteger),   ORV_FIELD(I, pourcentagePro, kORVDouble),
    ORV_FIELD(I, dateSortie, kORVDate), ORV_FIELD(I, montantCession, kORVDouble),
    ORV_FIELD(I, colorID, kORVInteger),
};
static_assert(ORVFieldsFit(kImmobilisationFields, sizeof(I)));

using Day = ORVCalendarDay;

// Amounts round to the current group's decimals; without a group, to cents.
class GroupRounding {
public:
    GroupRounding()
        : mDecimals(gUserPrefs ? static_cast<unsigned short>(std::max<short>(0, gUserPrefs->GetDecimals())) : 2)
    {
    }
    double operator()(double value) const { return CPArrondi(value, mDecimals); }

private:
    unsigned short mDecimals;
};

bool isDepreciated(const Immobilisation& asset)
{
    return asset.type == kImmobilisationLineaire || asset.type == kImmobilisationDegressif;
}

// The closing day of the fiscal year that holds `day`, fiscal years closing
// on the day and month of `cloture`.
Day closingOnOrAfter(const Day& cloture, const Day& day)
{
    const Day end = cloture.InYear(day.year);
    return end < day ? cloture.InYear(day.year + 1) : end;
}

// The first day of the fiscal year closing on `end`: the day after the
// closing one year earlier (taken from `cloture` itself, so that a
// 29 February closing comes back in leap years).
Day fiscalYearStart(const Day& cloture, const Day& end)
{
    return cloture.InYear(end.year - 1).PlusDays(1);
}

Day startOfDepreciation(const Immobilisation& asset)
{
    const Day purchase = Day::Of(asset.dateAchat);
    return asset.type == kImmobilisationDegressif ? Day{purchase.year, purchase.month, 1} : purchase;
}

struct Period {
    Day debut;
    Day fin;
};

// Straight-line assets depreciate from their purchase day, declining ones
// from the start of the fiscal year of their purchase, for `duree` months.
std::optional<Period> depreciationPeriod(const Immobilisation& asset, const Day& cloture)
{
    if (!isDepreciated(asset))
        return std::nullopt;
    const Day purchase = Day::Of(asset.dateAchat);
    const Day debut = asset.type == kImmobilisationLineaire
                          ? purchase
                          : fiscalYearStart(cloture, closingOnOrAfter(cloture, purchase));
    return Period{debut, debut.PlusMonths(asset.duree).PlusDays(-1)};
}

// A part of a year in 30-day months over 360 days: the whole months from `s`
// that end by `e`, then the days left (at most 30), `e` itself included.
double fraction360(const Day& s, const Day& e)
{
    if (e < s)
        return 0;
    long months = e.MonthIndex() - s.MonthIndex();
    if (e < s.PlusMonths(months))
        --months;
    const long days = std::min(30L, e.DaysSince(s.PlusMonths(months)));
    return (30.0 * months + days + 1) / 360.0;
}

}  // namespace

double Immobilisation::GetMontantAchat() const
{
    return GroupRounding()(montantAchat * pourcentagePro / 100);
}

double Immobilisation::GetMontantCession() const
{
    return GroupRounding()(montantCession * pourcentagePro / 100);
}

double Immobilisation::GetTaux() const
{
    double taux = duree > 0 ? 100 / (duree / 12.0) : 100;
    if (type == kImmobilisationDegressif)
        taux *= GetCoeffDegressif();
    return taux;
}

double Immobilisation::GetCoeffDegressif() const
{
    struct Scale {
        Day from;                // purchases from this day on
        int middleUpTo;          // last month count of the middle column
        double coefficients[3];  // 36 months and more, the middle column, beyond it
    };
    // Searched from the latest: the 1996 scale only covers a year.
    static const Scale kScales[] = {
        {{2001, 1, 1}, 79, {1.25, 1.75, 2.25}},
        {{1997, 2, 1}, 79, {1.5, 2, 2.5}},
        {{1996, 2, 1}, 72, {2.5, 3, 3.5}},
        {{1904, 1, 1}, 79, {1.5, 2, 2.5}},
    };
    if (duree < 36)
        return 1;
    const Day purchase = Day::Of(dateAchat);
    const Scale& scale =
        *std::find_if(std::begin(kScales), std::end(kScales) - 1, [&](const Scale& s) { return !(purchase < s.from); });
    return scale.coefficients[duree < 60 ? 0 : (duree <= scale.middleUpTo ? 1 : 2)];
}

CPDate Immobilisation::GetDebutAmortissement() const
{
    if (type == kImmobilisationLineaire)
        return dateAchat;
    return type == kImmobilisationDegressif ? startOfDepreciation(*this).AtNoon() : 0;
}

void Immobilisation::GetPeriodeAmortissement(CPDate cloture, CPDate* debut, CPDate* fin) const
{
    const std::optional<Period> period = depreciationPeriod(*this, Day::Of(cloture));
    if (!period)
        return;
    const CPDate first = period->debut.AtNoon();
    const CPDate last = period->fin.AtNoon();
    *debut = first;
    *fin = last;
}

bool Immobilisation::GetAmortissement(CPDate date, CPDate cloture, double* dotation, double* cumul, double* vnc) const
{
    const Day closing = Day::Of(cloture);
    const std::optional<Period> period = depreciationPeriod(*this, closing);
    const Day asked = Day::Of(date);
    if (!period || asked < period->debut)
        return false;
    const GroupRounding round;
    const double base = GetMontantAchat();
    if (duree <= 0) {
        *dotation = base;
        *cumul = 0;
        *vnc = 0;
        return true;
    }
    if (asked == period->debut) {
        *dotation = 0;
        *cumul = 0;
        *vnc = base;
        return true;
    }

    const Day start = startOfDepreciation(*this);
    const Day firstEnd = closingOnOrAfter(closing, start);
    const std::optional<Day> veille = sortie ? std::optional(Day::Of(dateSortie).PlusDays(-1)) : std::nullopt;
    const double taux = GetTaux();
    const long years = duree / 12;
    // Months of the first year's annuity of a declining asset.
    const long firstMonths = firstEnd.MonthIndex() + 1 - start.MonthIndex();
    double reste = base;
    double annuite = 0;
    double taken = 0;  // straight-line fractions of the years walked
    for (long n = 1;; ++n) {
        const Day fe = closing.InYear(static_cast<int>(firstEnd.year + n - 1));
        const Day fs = fiscalYearStart(closing, fe);
        const Day s = std::max(fs, period->debut);
        Day e = std::min({fe, period->fin, asked});
        if (veille)
            e = std::min(e, *veille);
        const bool full = s == fs && e == fe;

        if (type == kImmobilisationLineaire) {
            double f = 1;
            if (!full && !calcul360)
                f = std::max(0L, e.DaysSince(s) + 1) / 365.0;
            else if (!full && n > 1 && e == period->fin)
                f = duree / 12.0 - taken;  // what the earlier years left
            else if (!full)
                f = fraction360(s, e);
            taken += f;
            annuite = round(base * taux / 100 * f);
            reste = e < period->fin ? round(reste - annuite) : 0;
        } else if (e == period->fin) {
            // The period ends this year: it takes whatever is left, so that
            // no value stays undepreciated after its end.
            annuite = round(reste);
            reste = 0;
        } else {
            if (n == 1) {
                annuite = round(firstMonths / 12.0 * base * taux / 100);
                reste = round(reste - annuite);
            } else {
                annuite = round(reste * taux / 100);
                const long yearsLeft = years - n + 1;
                const double lin = yearsLeft > 0 ? reste / yearsLeft : reste;
                if (yearsLeft > 0 && annuite >= lin) {
                    reste = round(reste - annuite);
                } else if (n < years) {
                    annuite = round(lin);
                    reste = round(reste - annuite);
                } else {
                    annuite = round(reste);
                    reste = 0;
                }
            }
            if (!full) {
                // Only the months covered; the first year's annuity already
                // stands for the months from the purchase month on.
                const long from = n == 1 ? start.MonthIndex() : s.MonthIndex();
                const long covered = std::max(0L, e.MonthIndex() - from + 1);
                const double part = annuite * covered / (n == 1 ? firstMonths : 12);
                reste = round(reste + (annuite - part));
                annuite = round(part);
            }
        }

        if (!(fe < asked)) {
            *dotation = annuite;
            *cumul = round(base - reste - annuite);
            *vnc = reste;
            return true;
        }
        if ((veille && !(fe < *veille)) || !(fe < period->fin)) {
            // Gone or fully depreciated before the year asked.
            *dotation = 0;
            *cumul = 0;
            *vnc = 0;
            return true;
        }
    }
}

void Immobilisation::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kImmobilisationFields, to);
}

void Immobilisation::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kImmobilisationFields, from);
}

void Immobilisation::ByteSwap()
{
    ORVByteSwapFields(this, kImmobilisationFields);
}

ORVRecordFieldTables ORVImmobilisationFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(Immobilisation, kImmobilisationFields),
    };
    return kTables;
}
