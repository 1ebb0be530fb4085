#pragma once
// Amount types carried by totals, registers and account headers. Every field
// is a stored double in the account's currency, in declaration order with no
// padding; an embedding record swaps them by their ByteSwap (none has texts
// or dates, so none has Encode or Decode of its own).

#include <cstddef>
#include <type_traits>

#include "app/records/ORVRecordLayout.h"

// Scalars of the operators below. Any arithmetic type is taken as it is, so
// that `m * 2` is not ambiguous with the built-in operators reached through
// the conversions to double.
template <class K>
concept ORVScalar = std::is_arithmetic_v<K>;

#pragma pack(push, 1)

// An amount split into net amount and VAT.
struct TvaMontant {
    Montant ht = 0;
    Montant tva = 0;

    TvaMontant() = default;
    TvaMontant(double ht, double tva) : ht(ht), tva(tva) {}

    void Add(double ht, double tva);
    double TTC() const { return ht + tva; }
    operator double() const { return TTC(); }
    void ByteSwap();
};

// An amount split into receipts and expenses, both kept as magnitudes: its
// value is receipts minus expenses.
struct ExtMontant {
    Montant recette = 0;
    Montant depense = 0;

    ExtMontant() = default;
    ExtMontant(double recette, double depense) : recette(recette), depense(depense) {}

    void Clear();
    operator double() const { return recette - depense; }
    // A receipt when x > 0, an expense of -x when x < 0.
    ExtMontant& operator=(double x);
    // These change the amount itself: + adds x to its side, - removes an
    // amount that + added; unary - negates both sides.
    template <ORVScalar K>
    ExtMontant& operator+(K x)
    {
        return Plus(static_cast<double>(x));
    }
    template <ORVScalar K>
    ExtMontant& operator-(K x)
    {
        return Minus(static_cast<double>(x));
    }
    ExtMontant& operator+=(double x) { return Plus(x); }
    ExtMontant& operator-=(double x) { return Minus(x); }
    ExtMontant& operator-();
    void ByteSwap();

private:
    ExtMontant& Plus(double x);
    ExtMontant& Minus(double x);
};

// One ExtMontant a month, index 0 = January.
struct YearExtMontant {
    ExtMontant montants[12];

    void Clear();
    ExtMontant& operator[](int month) { return montants[month]; }
    const ExtMontant& operator[](int month) const { return montants[month]; }
    void ByteSwap();
};

// Three amounts indexed by OpStatus: planned, committed, reconciled.
struct MontantSet {
    Montant prevu = 0;
    Montant engage = 0;
    Montant pointe = 0;

    MontantSet() = default;
    MontantSet(double prevu, double engage, double pointe) : prevu(prevu), engage(engage), pointe(pointe) {}

    void Clear();
    // Each part within 0.0001 of zero.
    bool IsNull() const;
    // A status other than 0, 1 or 2 changes nothing. Inline: the totals
    // add every operation's amount through it.
    void Add(OpStatus status, double x)
    {
        switch (status) {
            case kOpPrevue: prevu += x; break;
            case kOpEngagee: engage += x; break;
            case kOpPointee: pointe += x; break;
            default: break;
        }
    }
    void Filter(bool prevu, bool engage, bool pointe);
    double Total() const { return prevu + engage + pointe; }
    void ByteSwap();
};

// Expenses and receipts by status, amounts kept with their sign.
struct ExtMontantSet {
    MontantSet depense;
    MontantSet recette;

    ExtMontantSet() = default;
    // Receipts first: the reverse of the stored order.
    ExtMontantSet(const MontantSet& recette, const MontantSet& depense) : depense(depense), recette(recette) {}

    void Clear();
    bool IsNull() const;
    // Onto the receipts when `toRecette`, else onto the expenses.
    void Add(OpStatus status, double x, bool toRecette) { (toRecette ? recette : depense).Add(status, x); }
    operator double() const { return depense.Total() + recette.Total(); }
    operator MontantSet() const;
    double Prevu() const { return depense.prevu + recette.prevu; }
    double Engage() const { return depense.engage + recette.engage; }
    double Pointe() const { return depense.pointe + recette.pointe; }
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(TvaMontant) == 16);
static_assert(sizeof(ExtMontant) == 16);
static_assert(sizeof(YearExtMontant) == 192);
static_assert(sizeof(MontantSet) == 24);
static_assert(sizeof(ExtMontantSet) == 48);
static_assert(offsetof(MontantSet, pointe) == 16);
static_assert(offsetof(ExtMontantSet, recette) == 24);

TvaMontant operator+(TvaMontant a, TvaMontant b);
template <ORVScalar K>
TvaMontant operator*(TvaMontant a, K k)
{
    return TvaMontant(a.ht * k, a.tva * k);
}

ExtMontant operator+(ExtMontant a, ExtMontant b);
template <ORVScalar K>
ExtMontant operator*(ExtMontant a, K k)
{
    return ExtMontant(a.recette * k, a.depense * k);
}

YearExtMontant operator-(YearExtMontant a);
YearExtMontant operator+(YearExtMontant a, YearExtMontant b);
YearExtMontant operator*(YearExtMontant a, double k);

MontantSet operator-(MontantSet a);
MontantSet operator+(MontantSet a, MontantSet b);
MontantSet operator-(MontantSet a, MontantSet b);
MontantSet operator*(MontantSet a, MontantSet b);
// A divisor part within 0.0001 of zero gives 0 for that part.
MontantSet operator/(MontantSet a, MontantSet b);
MontantSet operator+(MontantSet a, double x);
MontantSet operator-(MontantSet a, double x);
MontantSet operator*(MontantSet a, double k);
// No guard: the caller passes a nonzero k.
MontantSet operator/(MontantSet a, double k);

ExtMontantSet operator+(ExtMontantSet a, ExtMontantSet b);
template <ORVScalar K>
ExtMontantSet operator*(ExtMontantSet a, K k)
{
    return ExtMontantSet(a.recette * static_cast<double>(k), a.depense * static_cast<double>(k));
}
