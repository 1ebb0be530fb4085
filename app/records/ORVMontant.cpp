/*
 * Does the arithmetic, zero tests and byte swapping of the amount types. The binary operators take
 * copies and return a new value, while the members of ExtMontant change the object itself.
 * Receipts and expenses are combined side by side, and net out only on conversion to double.
 */
#include "app/records/ORVMontant.h"

namespace {

constexpr double kNullAmount = 0.0001;

bool isNullAmount(double x)
{
    return x > -kNullAmount && x < kNullAmount;
}

// Every amount type is a run of doubles.
template <class T>
void swapDoubles(T& amounts)
{
    // One entry spans the whole object, so T may hold nothing but doubles; a YearExtMontant is 192
    // bytes, or 24 of them.
    const ORVField whole[] = {{0, sizeof(T), kORVDouble, 8}};
    ORVByteSwapFields(&amounts, whole);
}

}  // namespace

// TvaMontant

void TvaMontant::Add(double addHt, double addTva)
{
    ht += addHt;
    tva += addTva;
}

void TvaMontant::ByteSwap()
{
    swapDoubles(*this);
}

TvaMontant operator+(TvaMontant a, TvaMontant b)
{
    return TvaMontant(a.ht + b.ht, a.tva + b.tva);
}

// ExtMontant

void ExtMontant::Clear()
{
    recette = 0;
    depense = 0;
}

ExtMontant& ExtMontant::operator=(double x)
{
    recette = x > 0 ? x : 0;
    depense = x < 0 ? -x : 0;
    return *this;
}

ExtMontant& ExtMontant::Plus(double x)
{
    if (x > 0)
        recette += x;
    else if (x < 0)
        depense -= x;
    return *this;
}

// Not the same as Plus(-x): Minus(-30) takes 30 off the expenses, whereas Plus(30) adds 30 to the
// receipts.
ExtMontant& ExtMontant::Minus(double x)
{
    if (x > 0)
        recette -= x;
    else if (x < 0)
        depense += x;
    return *this;
}

// Negates in place, so the bare `-month;` in the yearly operator has an effect.
ExtMontant& ExtMontant::operator-()
{
    recette = -recette;
    depense = -depense;
    return *this;
}

void ExtMontant::ByteSwap()
{
    swapDoubles(*this);
}

ExtMontant operator+(ExtMontant a, ExtMontant b)
{
    return ExtMontant(a.recette + b.recette, a.depense + b.depense);
}

// YearExtMontant

void YearExtMontant::Clear()
{
    for (ExtMontant& month : montants)
        month.Clear();
}

void YearExtMontant::ByteSwap()
{
    swapDoubles(*this);
}

YearExtMontant operator-(YearExtMontant a)
{
    for (ExtMontant& month : a.montants)
        -month;
    return a;
}

YearExtMontant operator+(YearExtMontant a, YearExtMontant b)
{
    for (int i = 0; i < 12; ++i)
        a.montants[i] = a.montants[i] + b.montants[i];
    return a;
}

YearExtMontant operator*(YearExtMontant a, double k)
{
    // The product is an ExtMontant, so both sides survive: (100, 20) times 2 gives (200, 40), not
    // a net 160.
    for (ExtMontant& month : a.montants)
        month = month * k;
    return a;
}

// MontantSet

void MontantSet::Clear()
{
    *this = MontantSet();
}

// Tests the parts, not their sum: 50 planned and -50 committed is not null.
bool MontantSet::IsNull() const
{
    return isNullAmount(prevu) && isNullAmount(engage) && isNullAmount(pointe);
}

void MontantSet::Filter(bool keepPrevu, bool keepEngage, bool keepPointe)
{
    if (!keepPrevu)
        prevu = 0;
    if (!keepEngage)
        engage = 0;
    if (!keepPointe)
        pointe = 0;
}

void MontantSet::ByteSwap()
{
    swapDoubles(*this);
}

MontantSet operator-(MontantSet a)
{
    return MontantSet(-a.prevu, -a.engage, -a.pointe);
}

MontantSet operator+(MontantSet a, MontantSet b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

MontantSet operator-(MontantSet a, MontantSet b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

MontantSet operator*(MontantSet a, MontantSet b)
{
    return MontantSet(a.prevu * b.prevu, a.engage * b.engage, a.pointe * b.pointe);
}

MontantSet operator/(MontantSet a, MontantSet b)
{
    auto divide = [](double x, double y) { return isNullAmount(y) ? 0.0 : x / y; };
    return MontantSet(divide(a.prevu, b.prevu), divide(a.engage, b.engage), divide(a.pointe, b.pointe));
}

// x goes onto each part, so Total() grows by three times x.
MontantSet operator+(MontantSet a, double x)
{
    return MontantSet(a.prevu + x, a.engage + x, a.pointe + x);
}

MontantSet operator-(MontantSet a, double x)
{
    return MontantSet(a.prevu - x, a.engage - x, a.pointe - x);
}

MontantSet operator*(MontantSet a, double k)
{
    return MontantSet(a.prevu * k, a.engage * k, a.pointe * k);
}

MontantSet operator/(MontantSet a, double k)
{
    return MontantSet(a.prevu / k, a.engage / k, a.pointe / k);
}

// ExtMontantSet

void ExtMontantSet::Clear()
{
    depense.Clear();
    recette.Clear();
}

bool ExtMontantSet::IsNull() const
{
    return depense.IsNull() && recette.IsNull();
}

ExtMontantSet::operator MontantSet() const
{
    return depense + recette;
}

void ExtMontantSet::ByteSwap()
{
    swapDoubles(*this);
}

// Receipts go first, as the constructor expects; swapped arguments would still compile.
ExtMontantSet operator+(ExtMontantSet a, ExtMontantSet b)
{
    return ExtMontantSet(a.recette + b.recette, a.depense + b.depense);
}
