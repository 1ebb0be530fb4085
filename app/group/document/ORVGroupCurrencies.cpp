// The group's currencies: codes, IDs, names and symbols, the coefficients
// against the reference currency and the conversion of amounts.

#include "app/group/document/ORVGroupCurrencies.h"

#include <cstring>

#include "app/group/document/ORVDeviseRounding.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The reference currency always sits at ID 1, and every coefficient says what one unit of a
// currency is worth in it. A conversion between two other currencies therefore takes two steps,
// into the reference with DeviseToMontant and out again with MontantToDevise. Both take their
// coefficient from GetDeviseCoeff, which reads a table that CurrentCoefficients makes from the
// store's set and ListenTo marks as out of date.
constexpr short kReferenceID = 1;
// Amounts closer to zero than this convert to 0.
constexpr double kNegligibleAmount = 0.0001;
// The walk around a converted amount: 0.01 at a time, so far each way.
constexpr double kOrigineStepsPerUnit = 100;
// With 100 steps to the unit, 10,000 steps reach 100.00 on either side of the converted amount.
constexpr int kOrigineSteps = 10000;

// Texts here are Pascal strings with the length in byte 0, so clearing that byte is enough. The
// buffer is returned so that a caller can end with it.
unsigned char* Empty(unsigned char* text)
{
    text[0] = 0;
    return text;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The number of '0' digits that end a formatted amount, read from the
// right past any other character up to the first digit 1 to 9.
int Roundness(const unsigned char* text)
{
    // "1 200,00" gives 4: two zeros, the comma passed over, two more zeros, then the 2 ends the
    // count. "12,34" gives 0.
    int zeros = 0;
    for (int i = text[0]; i >= 1; --i) {
        if (text[i] == '0')
            ++zeros;
        else if (IsDigit(text[i]))
            break;
    }
    return zeros;
}

}  // namespace

// Codes, IDs, names and symbols

unsigned char* ORVGroupCurrencies::DeviseCodeToName(DeviseCode code, unsigned char* text) const
{
    // The code is unpacked from its lowest byte up, then the padding is cut: 0x20525545 gives E,
    // U, R and a space, so the text is "EUR" with length 3. The buffer needs five bytes. Code 0
    // holds no spaces to cut and would give four zero bytes, which is why DeviseCodeToId turns it
    // away first.
    unsigned char length = 4;
    for (int i = 0; i < 4; ++i)
        text[1 + i] = static_cast<unsigned char>(code >> (8 * i));
    while (length > 0 && text[length] == ' ')
        --length;
    text[0] = length;
    return text;
}

DeviseCode ORVGroupCurrencies::DeviseNameToCode(const unsigned char* name) const
{
    return CPDeviseCodeFromName(name);
}

// The match is on the whole name, and a code gives back four characters at most, so a currency
// with a longer name is not found by its code. When two currencies bear the same name, the first
// in set order wins.
short ORVGroupCurrencies::DeviseCodeToId(DeviseCode code) const
{
    if (code == 0)
        return 0;
    unsigned char wanted[8];
    DeviseCodeToName(code, wanted);
    ORVUserDevisesSet& devises = mStore.GetDevises();
    const short count = devises.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = devises.GetNthResource(n, true);
        unsigned char name[256] = {0};
        devises.GetResourceName(id, name);
        if (CPSameBytes(name, wanted))
            return id;
    }
    return 0;
}

// Gives 0 for an ID that the set does not hold, so GetDeviseRef also answers 0 when there is no
// currency 1.
DeviseCode ORVGroupCurrencies::DeviseIdToCode(short id) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    if (id == 0 || !devises.ResourceExists(id))
        return 0;
    unsigned char name[256] = {0};
    devises.GetResourceName(id, name);
    return DeviseNameToCode(name);
}

DeviseCode ORVGroupCurrencies::GetDeviseRef() const
{
    return DeviseIdToCode(kReferenceID);
}

short ORVGroupCurrencies::GetDeviseIndex(DeviseCode code) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    // Code 0 means the reference currency here, while DeviseCodeToId answers 0 for it, so it has
    // to be replaced before the lookup.
    const short id = code == 0 ? kReferenceID : DeviseCodeToId(code);
    if (id == 0 || !devises.ResourceExists(id))
        return 0;
    return devises.GetResourceIndex(id);
}

DeviseCode ORVGroupCurrencies::GetNthDevise(short n) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    if (n < 1 || n > devises.GetResourcesCount())
        return 0;
    return DeviseIdToCode(devises.GetNthResource(n, true));
}

unsigned char* ORVGroupCurrencies::GetDeviseName(DeviseCode code, unsigned char* text) const
{
    const short id = DeviseCodeToId(code);
    return GetDeviseName(id, text);
}

unsigned char* ORVGroupCurrencies::GetDeviseName(short id, unsigned char* text) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    // ID 0 is read as the reference currency, whereas GetDeviseSymbol leaves the text empty for
    // it.
    if (id == 0)
        id = kReferenceID;
    Devise devise;
    if (!devises.ReadResource(id, &devise))
        return Empty(text);
    return CPStrCopy(devise.monnaie, text, sizeof(devise.monnaie) - 1);
}

unsigned char* ORVGroupCurrencies::GetNthDeviseName(short n, unsigned char* text) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    if (n < 1 || n > devises.GetResourcesCount())
        return Empty(text);
    return GetDeviseName(devises.GetNthResource(n, true), text);
}

unsigned char* ORVGroupCurrencies::GetDeviseSymbol(DeviseCode code, unsigned char* text) const
{
    if (code == 0)
        return Empty(text);
    const short id = DeviseCodeToId(code);
    return GetDeviseSymbol(id, text);
}

unsigned char* ORVGroupCurrencies::GetDeviseSymbol(short id, unsigned char* text) const
{
    Devise devise;
    if (id == 0 || !mStore.GetDevises().ReadResource(id, &devise))
        return Empty(text);
    return CPStrCopy(devise.symbol, text, sizeof(devise.symbol) - 1);
}

// Symbols are compared byte for byte, so case counts. `id` may be null when only the answer
// matters, and it is left alone when nothing matches.
bool ORVGroupCurrencies::GetDeviseBySymbol(const unsigned char* symbol, short* id) const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    const short count = devises.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short candidate = devises.GetNthResource(n, true);
        Devise devise;
        devises.GetResource(candidate, &devise);
        if (CPSameBytes(devise.symbol, symbol)) {
            if (id)
                *id = candidate;
            return true;
        }
    }
    return false;
}

bool ORVGroupCurrencies::GetDeviseBySymbol(const unsigned char* symbol, DeviseCode* code) const
{
    short id = 0;
    if (!GetDeviseBySymbol(symbol, &id))
        return false;
    if (code)
        *code = DeviseIdToCode(id);
    return true;
}

// Conversion

const ORVGroupCurrencies::Coefficients& ORVGroupCurrencies::CurrentCoefficients() const
{
    ORVUserDevisesSet& devises = mStore.GetDevises();
    // The table is a cache behind const methods, but listening changes the object's links to the
    // set, so the constness is cast away for that.
    auto* self = const_cast<ORVGroupCurrencies*>(this);
    // A set made anew in the place of the one the table was made from has
    // no listener yet.
    if (mCoefficients.valid && mCoefficients.source == &devises && devises.IsListening(self))
        return mCoefficients;

    devises.AddListener(self, true);
    mCoefficients.source = &devises;
    mCoefficients.reference = GetDeviseRef();
    mCoefficients.byCode.clear();
    const short count = devises.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = devises.GetNthResource(n, true);
        unsigned char name[256] = {0};
        devises.GetResourceName(id, name);
        // As DeviseCodeToId finds them: the first currency named exactly
        // as the code reads.
        const DeviseCode code = DeviseNameToCode(name);
        unsigned char codeText[8];
        // A name that does not survive the trip through its code is left out: "EUROS" would be cut
        // to "EURO", and its rate would then be used for a currency that DeviseCodeToId cannot
        // find.
        if (!CPSameBytes(name, DeviseCodeToName(code, codeText)))
            continue;
        bool known = false;
        for (const auto& entry : mCoefficients.byCode)
            known = known || entry.first == code;
        if (known)
            continue;
        Devise devise;
        devises.GetResource(id, &devise);
        // `taux` is the worth of `base` units, so 655.957 for a base of 100 gives 6.55957 for one.
        // A base of 0 would divide by zero, and `taux` is then taken as the worth of one unit.
        mCoefficients.byCode.emplace_back(code, devise.base == 0 ? devise.taux : devise.taux / devise.base);
    }
    mCoefficients.valid = true;
    return mCoefficients;
}

double ORVGroupCurrencies::GetDeviseCoeff(DeviseCode code) const
{
    if (code == 0)
        return 1;
    const Coefficients& coefficients = CurrentCoefficients();
    const DeviseCode reference = coefficients.reference;
    if (code == reference)
        return 1;

    const DeviseCode euro = DeviseNameToCode(kORVEuroName);
    double rate = 0;
    // The fixed rate counts units of the old currency in one euro, hence the inverse here. For the
    // French franc at 6.55957, a franc is worth about 0.152449 when the euro is the reference, and
    // a euro 6.55957 when the franc is. Both tests must stay ahead of the table, or the rates in
    // the records would win.
    if (reference == euro && CPIsDeviseZoneEuro(code, &rate))
        return 1 / rate;
    if (code == euro && CPIsDeviseZoneEuro(reference, &rate))
        return rate;

    for (const auto& [known, coefficient] : coefficients.byCode)
        if (known == code)
            return coefficient;
    return 1;
}

double ORVGroupCurrencies::DeviseToMontant(DeviseCode code, double amount) const
{
    if (amount > -kNegligibleAmount && amount < kNegligibleAmount)
        return 0;
    return DeviseToMontant(GetDeviseCoeff(code), mDisplay.GetDecimals(), amount);
}

// At 0.152449 and two decimals, 100 gives 15.2449, rounded to 15.24. The test near zero is
// repeated because this form is also called directly, with a coefficient read earlier.
double ORVGroupCurrencies::DeviseToMontant(double coefficient, short decimals, double amount)
{
    if (amount > -kNegligibleAmount && amount < kNegligibleAmount)
        return 0;
    if (coefficient == 0 || coefficient == 1)
        return amount;
    return ORVRoundDeviseAmount(amount * coefficient, decimals);
}

double ORVGroupCurrencies::MontantToDevise(DeviseCode code, double amount) const
{
    if (amount > -kNegligibleAmount && amount < kNegligibleAmount)
        return 0;
    return MontantToDevise(GetDeviseCoeff(code), mDisplay.GetDecimals(), amount);
}

double ORVGroupCurrencies::MontantToDevise(double coefficient, short decimals, double amount)
{
    if (amount > -kNegligibleAmount && amount < kNegligibleAmount)
        return 0;
    // The test on 0 also keeps the division below from dividing by zero. Rounding makes the way
    // back inexact: 15.24 at 0.152449 gives 99.97, not the 100 it came from, and
    // CalculateMontantOrigine exists to find that 100 again.
    if (coefficient == 0 || coefficient == 1)
        return amount;
    return ORVRoundDeviseAmount(amount / coefficient, decimals);
}

// Amounts typed in another currency

bool ORVGroupCurrencies::GetMontantOrigineStr(double amount, DeviseCode code, unsigned char* text, short decimals,
                                              bool thousands) const
{
    const short id = DeviseCodeToId(code);
    if (id == 0)
        return false;
    unsigned char symbol[8];
    GetDeviseSymbol(id, symbol);
    MacNumToStr(amount, text, decimals, thousands);
    CPStrConcat(text, symbol);
    return true;
}

bool ORVGroupCurrencies::FindMontantOrigine(const unsigned char* text, double* amount, DeviseCode* code) const
{
    unsigned char compact[256];
    CPStrCopy(text, compact);
    // Spaces go first, so "1 234,50 $" and "1234,50$" are read alike.
    CPStrDeleteAll(compact, ' ');

    const unsigned char decimalChar = CPGetDecimalChar();
    const unsigned char thousandSep = CPGetThousandSep();
    auto inNumber = [&](unsigned char c) {
        return IsDigit(c) || c == '.' || c == ',' || (decimalChar != 0 && c == decimalChar) ||
               (thousandSep != 0 && c == thousandSep);
    };
    // Point and comma both count as part of the number whatever the settings. A minus sign does
    // not, so a text that starts with one has an empty number and is refused below.
    int end = 1;
    while (end <= compact[0] && inNumber(compact[end]))
        ++end;

    // `end` is the place of the first character after the number. In "12,5$" it is 5, so the
    // number takes 4 characters and the symbol the remaining 1.
    unsigned char number[256];
    number[0] = static_cast<unsigned char>(end - 1);
    std::memcpy(number + 1, compact + 1, number[0]);
    unsigned char symbol[256];
    symbol[0] = static_cast<unsigned char>(compact[0] - number[0]);
    std::memcpy(symbol + 1, compact + end, symbol[0]);
    if (number[0] == 0 || symbol[0] == 0)
        return false;

    double value = 0;
    DeviseCode found = 0;
    // Both parts must be understood before either result is written, which keeps the caller's
    // variables untouched on failure.
    if (!MacStrToNum(number, &value) || !GetDeviseBySymbol(symbol, &found))
        return false;
    if (amount)
        *amount = value;
    if (code)
        *code = found;
    return true;
}

// With the euro as reference, 15.24 euros typed in francs start at 99.97, which ends in no zero.
// Downwards, 99.96 to 99.94 still give 15.24 but are no rounder, and 99.93 gives 15.23 and ends
// that side. Upwards, the third step is 100.00, with four zeros, and 100.01 gives 15.25 and stops
// the walk, so the answer is 100. `amount` is a reference read again after `out` is written, so
// the two must be different variables.
bool ORVGroupCurrencies::CalculateMontantOrigine(const double& amount, DeviseCode typed, DeviseCode current,
                                                 double* out) const
{
    const short decimals = mDisplay.GetDecimals();
    const bool thousands = mDisplay.GetThousands();
    auto roundness = [&](double value) {
        unsigned char text[256];
        return Roundness(MacNumToStr(value, text, decimals, thousands));
    };

    const double start = MontantToDevise(typed, DeviseToMontant(current, amount));
    bool found = false;
    int best = roundness(start);
    if (best > 0) {
        *out = start;
        found = true;
    }

    // Candidates are start +/- k steps, each computed afresh so no error
    // builds up; a direction ends at the first candidate that no longer
    // converts to `amount`.
    for (const int direction : {-1, 1}) {
        for (int k = 1; k <= kOrigineSteps; ++k) {
            const double candidate = start + direction * (k / kOrigineStepsPerUnit);
            // The doubles are compared exactly, so `amount` is expected as a conversion gives it,
            // already rounded to the group's decimals.
            if (MontantToDevise(current, DeviseToMontant(typed, candidate)) != amount)
                break;
            // Only a strictly rounder candidate replaces the best one. Among equals the starting
            // amount wins, then the lower side, then the candidate nearest to the start.
            if (const int r = roundness(candidate); r > best) {
                best = r;
                *out = candidate;
                found = true;
            }
        }
    }
    return found;
}

void ORVGroupCurrencies::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // The table is only marked here and made again at the next conversion that needs it, so a run
    // of changes costs one rebuild. Messages from a set other than the one it was made from are
    // ignored.
    if (from == mCoefficients.source && message == kCPResourceMessage)
        mCoefficients.valid = false;
}
