/*
 * Computes loans and the costs of a property purchase. One internal function works out the
 * payment, total, interest and insurance from the amount, rate and duration; the duration search,
 * the rate search and the amortisation table call it repeatedly or build on it. The amount is
 * instead found by formulas that invert it case by case, so a change to a payment formula must be
 * made in both places. Nothing is kept between calls, and the loan functions report failure by
 * returning false. The purchase costs stand apart and share only the tolerance.
 */
#include "framework/accounting/CPEmprunt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"

namespace {

// One tolerance serves amounts, rates and the stopping test of the rate search, so changing it
// moves all three.
constexpr double kEpsilon = 0.0001;
constexpr std::uint64_t kDureeMaximale = 480;
constexpr std::uint64_t kLignesMaximales = 65535;

// (1 + r)^p and the present value of 1 a period over -p periods.
double compound(double rate, double periods)
{
    return std::pow(1 + rate, periods);
}

double annuity(double rate, double periods)
{
    // Divides by the rate, so callers must deal with a zero rate first. With negative periods, as
    // the two functions below pass, the result is negative, which is why they carry a minus sign.
    return (1 - std::pow(1 + rate, -periods)) / rate;
}

// The level monthly payment that repays `amount` at the monthly rate `r`.
double level(double amount, double r, std::uint64_t n)
{
    const double periods = static_cast<double>(n);
    // This equals amount * r * (1 + r)^n / ((1 + r)^n - 1). For 1000 at r = 0.1 over 2 months,
    // compound gives 1.21 and annuity -2.1, hence a payment of 576.19.
    return -amount * compound(r, periods) / annuity(r, -periods);
}

// What one unit of monthly payment repays over n months at the monthly
// rate r: the inverse of `level`.
double discount(double r, std::uint64_t n)
{
    const double periods = static_cast<double>(n);
    // With r = 0.1 and n = 2 this is 2.1 / 1.21 = 1.7355, and 576.19 * 1.7355 gives back the 1000
    // of the example above.
    return -annuity(r, -periods) / compound(r, periods);
}

bool knownType(CPTypeEmprunt type)
{
    return type == kCPEmpruntAmortissable || type == kCPEmpruntInFine;
}

// The kinds whose value is a rate on capital. A loan in fine treats the two alike, since its
// capital due stays at the full amount until the end.
bool onCapital(CPTypeAssuranceEmprunt kind)
{
    return kind == kCPAssuranceCapitalInitial || kind == kCPAssuranceCapitalDu;
}

// The inputs as the computations take them: a negative amount, rate or
// insurance value counts as 0; g and h are the monthly rates.
struct Loan {
    double base;  // the amount, or the payment when the amount is sought
    // Must stay declared before g: members are initialised in the order of declaration, and g is
    // computed from this clamped rate.
    double rate;
    double g;
    double h;
    double insurance;

    // A negative loan rate sets h to 0 as well, which drops insurance charged on the capital,
    // while a fixed premium in `insurance` still counts.
    Loan(double value, double taux, double assurance)
        : base(std::max(value, 0.0)),
          rate(taux < 0 ? 0 : taux),
          g(rate / 12),
          h(taux < 0 || assurance < 0 ? 0 : assurance / 12),
          insurance(std::max(assurance, 0.0))
    {
    }
    // Tests the yearly rate. Below the tolerance the formulas that divide by g are avoided
    // altogether.
    bool zeroRate() const { return rate < kEpsilon; }
};

// The payment and the total include insurance. The zero defaults matter: the branches that fill
// this set only the figures that differ from 0.
struct Figures {
    double payment = 0;
    double total = 0;
    double interest = 0;
    double insurance = 0;
};

// The forward computation the rest relies on. The special cases come first, in an order that
// matters: a negligible amount, then no months, then a zero rate, so that the general formulas
// never divide by zero. An unknown kind of loan is the only failure, and it leaves `out` as it
// was.
bool computePayment(double montant, CPTypeEmprunt type, double taux, std::uint64_t n, CPTypeAssuranceEmprunt kind,
                    double assurance, Figures& out)
{
    if (!knownType(type))
        return false;
    const Loan loan(montant, taux, assurance);
    const double A = loan.base, g = loan.g, h = loan.h, I = loan.insurance;
    const double months = static_cast<double>(n);
    out = {};
    if (A < kEpsilon)
        return true;
    // With no months the whole amount is due at once, without interest or insurance; going on
    // would divide by zero months.
    if (n == 0) {
        out.payment = out.total = A;
        return true;
    }
    if (loan.zeroRate()) {
        if (type == kCPEmpruntAmortissable) {
            switch (kind) {
                // 1200 over 12 months with h = 0.001 gives 1200 * 1.012 / 12 = 101.20, that is 100
                // of capital and 1.20 of insurance.
                case kCPAssuranceCapitalInitial: out.payment = A * (1 + months * h) / months; break;
                // Insurance on the capital still due behaves as interest at the rate h, so the
                // level payment formula applies; it divides by its rate, hence the separate case
                // for h == 0.
                case kCPAssuranceCapitalDu: out.payment = h == 0 ? A / months : level(A, h, n); break;
                case kCPAssuranceForfait: out.payment = A / months + I; break;
                default: out.payment = A / months; break;
            }
            // Without insurance the total is A itself, not the payment times the months, so
            // rounding cannot show up as an insurance cost on the next line.
            out.total = onCapital(kind) || kind == kCPAssuranceForfait ? out.payment * months : A;
            out.insurance = out.total - A;
        } else {
            if (onCapital(kind)) {
                out.payment = A * h;
                out.insurance = A * h * months;
            } else if (kind == kCPAssuranceForfait) {
                out.payment = I;
                out.insurance = I * months;
            }
            // The payments of a loan in fine repay no capital, so the amount is added to their
            // sum.
            out.total = A + out.payment * months;
        }
        return true;
    }
    if (type == kCPEmpruntAmortissable) {
        switch (kind) {
            case kCPAssuranceCapitalInitial:
                out.payment = A * h + level(A, g, n);
                out.insurance = A * h * months;
                break;
            case kCPAssuranceCapitalDu:
                // Interest and insurance both run on the falling capital, so their rates are
                // added. The insurance's cost is then what the payment exceeds that of the same
                // loan without it, over all the months.
                out.payment = level(A, g + h, n);
                out.insurance = (out.payment - level(A, g, n)) * months;
                break;
            case kCPAssuranceForfait:
                out.payment = level(A, g, n) + I;
                out.insurance = I * months;
                break;
            default: out.payment = level(A, g, n); break;
        }
        out.total = out.payment * months;
    } else {
        if (onCapital(kind)) {
            out.payment = A * (g + h);
            out.insurance = A * h * months;
        } else if (kind == kCPAssuranceForfait) {
            out.payment = A * g + I;
            out.insurance = I * months;
        } else {
            out.payment = A * g;
        }
        out.total = A + out.payment * months;
    }
    // Interest is the remainder, so total = amount + interest + insurance holds in each case. 1000
    // at a yearly 0.12 over 12 months costs 88.85 a month, 1066.19 in all, of which 66.19 is
    // interest.
    out.interest = out.total - A - out.insurance;
    return true;
}

// Writes through all four pointers without a test, so they must not be null. Callers reach it only
// once the computation has succeeded, which keeps their outputs untouched on failure. `firstValue`
// is the payment or the amount, whichever was sought.
void store(const Figures& figures, double* first, double* total, double* interets, double* coutAssurance,
           double firstValue)
{
    *first = firstValue;
    *total = figures.total;
    *interets = figures.interest;
    *coutAssurance = figures.insurance;
}

// The total as a function of the rate alone, for the bisection in CPEmpruntTaux.
double totalAtRate(double montant, CPTypeEmprunt type, double taux, std::uint64_t n, bool* ok)
{
    Figures figures;
    *ok = computePayment(montant, type, taux, n, kCPAssuranceAucune, 0, figures);
    return figures.total;
}

}  // namespace

CPEmpruntData::CPEmpruntData(double montant, CPTypeEmprunt type, double taux, std::uint64_t duree,
                             CPTypeAssuranceEmprunt typeAssurance, double assurance)
    : montant(montant), type(type), taux(taux), duree(duree), typeAssurance(typeAssurance), assurance(assurance)
{
}

// The table builder overwrites both fields in each line it adds.
CPEmpruntAmortissementItem::CPEmpruntAmortissementItem() : mois(CPGetCurrentMonth()), annee(CPGetCurrentYear()) {}

bool CPEmpruntMensualite(double montant, CPTypeEmprunt type, double taux, std::uint64_t mois,
                         CPTypeAssuranceEmprunt typeAssurance, double assurance, double* mensualite, double* total,
                         double* interets, double* coutAssurance)
{
    Figures figures;
    if (!computePayment(montant, type, taux, mois, typeAssurance, assurance, figures))
        return false;
    store(figures, mensualite, total, interets, coutAssurance, figures.payment);
    return true;
}

bool CPEmpruntMensualite(double montant, CPTypeEmprunt type, double taux, std::uint64_t mois,
                         CPTypeAssuranceEmprunt typeAssurance, double assurance, CPEmpruntData* data)
{
    *data = CPEmpruntData(montant, type, taux, mois, typeAssurance, assurance);
    Figures without;
    // Only the kind of loan can make this fail, so an unknown kind stops here, with the inputs
    // stored and the figures still 0.
    if (!computePayment(montant, type, taux, mois, kCPAssuranceAucune, 0, without))
        return false;
    data->mensualiteHorsAssurance = without.payment;
    data->totalHorsAssurance = without.total;
    Figures with;
    if (!computePayment(montant, type, taux, mois, typeAssurance, assurance, with))
        return false;
    data->mensualite = with.payment;
    data->total = with.total;
    data->interets = with.interest;
    data->totalAssurance = with.insurance;
    // For insurance on the capital due this is a level average, not what is charged in a given
    // month.
    data->mensualiteAssurance = with.payment - without.payment;
    return true;
}

bool CPEmpruntDuree(double montant, CPTypeEmprunt type, double taux, double budget,
                    CPTypeAssuranceEmprunt typeAssurance, double assurance, std::uint64_t* mois, double* mensualite,
                    double* total, double* interets, double* coutAssurance)
{
    // Both sides are rounded, so a payment of 880.49 fits a budget of 880.
    const double budgetArrondi = CPArrondi(budget, 0);
    // Counting up from 1 makes the first fit the shortest. The payment of a loan in fine does not
    // depend on the duration, so such a loan fits at one month or not at all.
    for (std::uint64_t n = 1; n <= kDureeMaximale; ++n) {
        Figures figures;
        if (computePayment(montant, type, taux, n, typeAssurance, assurance, figures) &&
            budgetArrondi >= CPArrondi(figures.payment, 0)) {
            *mois = n;
            store(figures, mensualite, total, interets, coutAssurance, figures.payment);
            return true;
        }
    }
    return false;
}

// Solves each payment formula of computePayment for the amount, taking the special cases in the
// same order. Loan's `base` holds the payment here.
bool CPEmpruntMontant(double mensualite, CPTypeEmprunt type, double taux, std::uint64_t mois,
                      CPTypeAssuranceEmprunt typeAssurance, double assurance, double* montant, double* total,
                      double* interets, double* coutAssurance)
{
    if (!knownType(type))
        return false;
    const Loan loan(mensualite, taux, assurance);
    const double P = loan.base, g = loan.g, h = loan.h, I = loan.insurance;
    const double months = static_cast<double>(mois);
    Figures figures;
    double amount = 0;
    if (P < kEpsilon) {
        // Nothing paid, nothing borrowed.
    } else if (mois == 0) {
        amount = figures.total = P;
    } else if (loan.zeroRate() && type == kCPEmpruntAmortissable) {
        switch (typeAssurance) {
            // Undoes the payment example above: 101.20 * 12 / 1.012 = 1200.
            case kCPAssuranceCapitalInitial: amount = P * months / (1 + months * h); break;
            case kCPAssuranceCapitalDu: amount = h == 0 ? P * months : P * discount(h, mois); break;
            case kCPAssuranceForfait: amount = (P - I) * months; break;
            default: amount = P * months; break;
        }
        figures.total = P * months;
        figures.insurance = figures.total - amount;
    } else if (loan.zeroRate()) {
        if (onCapital(typeAssurance)) {
            // Interest-free and insurance-free, the payment says nothing of
            // the amount.
            if (h == 0)
                return false;
            amount = P / h;
            figures.insurance = amount * h * months;
            figures.total = amount + P * months;
        } else {
            figures.insurance = figures.total = typeAssurance == kCPAssuranceForfait ? I * months : 0;
        }
    } else {
        if (type == kCPEmpruntAmortissable) {
            switch (typeAssurance) {
                case kCPAssuranceCapitalInitial:
                    // The payment is amount * h plus amount / discount(g, n); taking the amount
                    // out as a factor gives this quotient.
                    amount = P / (h + 1 / discount(g, mois));
                    figures.insurance = amount * h * months;
                    break;
                case kCPAssuranceCapitalDu:
                    amount = P * discount(g + h, mois);
                    // Measured as in computePayment: the payment less what the same amount would
                    // cost a month without insurance.
                    figures.insurance = (P - level(amount, g, mois)) * months;
                    break;
                case kCPAssuranceForfait:
                    // The premium comes out of the payment first; only the rest repays the loan.
                    amount = (P - I) * discount(g, mois);
                    figures.insurance = I * months;
                    break;
                default: amount = P * discount(g, mois); break;
            }
            figures.total = P * months;
        } else {
            if (onCapital(typeAssurance)) {
                amount = P / (g + h);
                figures.insurance = amount * h * months;
            } else if (typeAssurance == kCPAssuranceForfait) {
                amount = (P - I) / g;
                figures.insurance = I * months;
            } else {
                // The payment is interest alone: 50 a month at a yearly 0.06 is 50 / 0.005 =
                // 10000.
                amount = P / g;
            }
            figures.total = amount + P * months;
        }
        figures.interest = figures.total - amount - figures.insurance;
    }
    store(figures, montant, total, interets, coutAssurance, amount);
    return true;
}

// Finds the rate by bisection, since the total has no simple inverse in the rate. It relies on the
// total not falling as the rate rises from 0 to 1.
bool CPEmpruntTaux(double montant, CPTypeEmprunt type, double total, std::uint64_t mois, double* taux)
{
    bool ok = false;
    const double atZero = totalAtRate(montant, type, 0, mois, &ok);
    if (!ok)
        return false;
    const double atOne = totalAtRate(montant, type, 1, mois, &ok);
    // The wanted total must lie between the totals at the two ends, give or take the tolerance;
    // otherwise the search would close in on an end that is no solution.
    if (!ok || atZero - kEpsilon > atOne || atZero > total + kEpsilon || total - kEpsilon > atOne)
        return false;
    double lo = 0, hi = 1;
    for (;;) {
        const double mid = (lo + hi) / 2;
        const double atMid = totalAtRate(montant, type, mid, mois, &ok);
        if (!ok)
            return false;
        // Too small a total means the rate is above `mid`, too large a one that it is below. A
        // total within 0.0001 of the target ends the search at once.
        if (total > atMid + kEpsilon) {
            lo = mid;
        } else if (atMid - kEpsilon > total) {
            hi = mid;
        } else {
            *taux = mid;
            return true;
        }
        // Each pass halves the interval, and 1 / 2^14 is below 0.0001, so the loop ends after 14
        // passes at the latest.
        if (std::fabs(lo - hi) < kEpsilon) {
            *taux = lo;
            return true;
        }
    }
}

bool CPEmpruntAmortissement(double montant, double taux, unsigned short premierMois, unsigned short premiereAnnee,
                            std::uint64_t mois, CPArray_T<CPEmpruntAmortissementItem>& table)
{
    if (mois > kLignesMaximales)
        return false;
    // computePayment clamps a negative rate for itself, but the lines below use the rate directly
    // and need the same clamp.
    const double rate = taux < 0 ? 0 : taux;
    Figures figures;
    if (!computePayment(montant, kCPEmpruntAmortissable, rate, mois, kCPAssuranceAucune, 0, figures))
        return false;
    // Cleared only after the last point of failure, so a refused call keeps the old table.
    table.Clear();
    double capitalDu = montant;
    double capitalRembourse = 0;
    double interetsRestants = figures.interest;
    unsigned short month = premierMois;
    unsigned short year = premiereAnnee;
    for (std::uint64_t i = 0; i < mois; ++i) {
        CPEmpruntAmortissementItem line;
        line.mois = month;
        line.annee = year;
        // Interest runs on what is still due, and the rest of the level payment repays capital.
        // For 1000 at 0.12 over 12 months, the first line has 10 of interest and 78.85 of capital,
        // leaving 921.15; the next line's interest is then 9.21.
        line.interets = capitalDu * rate / 12;
        line.capital = figures.payment - line.interets;
        capitalDu -= line.capital;
        capitalRembourse += line.capital;
        line.capitalDu = capitalDu;
        line.capitalRembourse = capitalRembourse;
        if (capitalDu < -kEpsilon)
            capitalDu = 0;
        // Starts from the loan's whole interest and falls line by line. Rounding may take it below
        // zero, so a value under -0.0001 is set to 0 before the line takes it.
        interetsRestants -= line.interets;
        if (interetsRestants < -kEpsilon)
            interetsRestants = 0;
        line.interetsRestants = interetsRestants;
        table.AddItem(line);
        // After month 12 comes month 1 of the next year.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

void CPCalculFraisNotaire(double prix, CPFraisNotaireTypeDeBien typeDeBien, CPFraisNotaireLocalisation localisation,
                          bool deuxPourCent, double* total, double* pourcentage, double* droits,
                          double* salaireConservateur, double* emoluments, double* debours, double* montantDeuxPourCent)
{
    // The notary's scale: each band of the price at its rate.
    struct Band {
        double from;
        double upto;
        double percent;
    };
    constexpr Band kBands[] = {{0, 6500, 4.784}, {6500, 17000, 1.9734}, {17000, HUGE_VAL, 1.3156}};
    double fees = 0;
    // Each band charges only the slice of the price inside it. A price of 20000 gives 6500 at
    // 4.784 %, 10500 at 1.9734 % and 3000 at 1.3156 %: 310.96 + 207.21 + 39.47 = 557.64.
    for (const Band& band : kBands)
        if (prix > band.from + kEpsilon)
            fees += (std::min(prix, band.upto) - band.from) * band.percent / 100;
    if (localisation == 2)
        fees *= 1.4;
    else if (localisation == 3 || localisation == 4)
        fees *= 1.25;
    // This factor multiplies the one above: location 2 ends at 1.4 * 1.085 = 1.519, location 3 at
    // 1.25 * 1.085, and location 4 keeps 1.25 alone.
    if (localisation == 1)
        fees *= 1.196;
    else if (localisation != 4)
        fees *= 1.085;

    const double duties = typeDeBien == 1 || typeDeBien == 3 ? 0.0509 * prix : typeDeBien == 2 ? 0.00715 * prix : 0;
    // The minimum applies to prices below 15000.
    const double registry = std::max(0.001 * prix, 15.0);
    double disbursements = 1150;
    switch (localisation) {
        case 2: disbursements = 1460.3665999999998; break;
        case 3: disbursements = 1303.89875; break;
        case 4: disbursements = 1201.75; break;
        default: break;
    }
    const double twoPercent = deuxPourCent ? 0.02 * prix : 0;
    const double sum = duties + registry + fees + disbursements + twoPercent;
    const double percent = std::fabs(prix) >= kEpsilon ? 100 * sum / prix : 0;

    // The first pair fixes the element type, an output pointer and its value, so the others can be
    // plain braces. A new output needs its pair here.
    for (auto [out, value] : {std::pair{total, sum},
                              {pourcentage, percent},
                              {droits, duties},
                              {salaireConservateur, registry},
                              {emoluments, fees},
                              {debours, disbursements},
                              {montantDeuxPourCent, twoPercent}})
        if (out)
            *out = value;
}
