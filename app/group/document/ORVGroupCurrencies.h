#pragma once
// The group's currencies ('DEVI'): codes, IDs, names and symbols, the
// coefficients against the reference currency and the conversion of
// amounts.
//
// A currency code holds the first four characters of the currency's name
// in 'DEVI', space-padded, the first in the least significant byte; 0 is
// none or, where said, the reference currency, which is always ID 1. An
// unknown code, ID or symbol gives 0, an empty text, a coefficient of 1 or
// false: nothing here raises an error.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/CPCollaborators.h"

class ORVUserInterface;
class ORVUserStore;
using DeviseCode = std::uint32_t;

class ORVGroupCurrencies : public CPListener {
public:
    // Neither is owned; `display` gives the group's decimals and digit
    // grouping.
    ORVGroupCurrencies(ORVUserStore& store, const ORVUserInterface& display) : mStore(store), mDisplay(display) {}

    // The code's characters, trailing spaces removed.
    unsigned char* DeviseCodeToName(DeviseCode code, unsigned char* text) const;
    DeviseCode DeviseNameToCode(const unsigned char* name) const;
    short DeviseCodeToId(DeviseCode code) const;
    DeviseCode DeviseIdToCode(short id) const;
    DeviseCode GetDeviseRef() const;
    // The 1-based place of the currency in the set (of ID 1 for code 0).
    short GetDeviseIndex(DeviseCode code) const;
    DeviseCode GetNthDevise(short n) const;
    // The currency's full name; ID 0 stands for ID 1.
    unsigned char* GetDeviseName(DeviseCode code, unsigned char* text) const;
    unsigned char* GetDeviseName(short id, unsigned char* text) const;
    unsigned char* GetNthDeviseName(short n, unsigned char* text) const;
    // The currency's symbol; empty for code or ID 0.
    unsigned char* GetDeviseSymbol(DeviseCode code, unsigned char* text) const;
    unsigned char* GetDeviseSymbol(short id, unsigned char* text) const;
    // The first currency in set order whose symbol is exactly `symbol`.
    bool GetDeviseBySymbol(const unsigned char* symbol, short* id) const;
    bool GetDeviseBySymbol(const unsigned char* symbol, DeviseCode* code) const;

    // What one unit of the currency is worth in the reference currency. The
    // euro and the currencies it replaced convert at their fixed rates
    // whatever their records say.
    double GetDeviseCoeff(DeviseCode code) const;
    // An amount of currency `code` in the reference currency, and back. At
    // a coefficient of 0 or 1 the amount is returned as it is; otherwise
    // the result is rounded to the group's decimals on the exact decimal
    // digits of the double (half away from zero up to 4 decimals, cut
    // beyond). An amount within 0.0001 of zero gives 0.
    double DeviseToMontant(DeviseCode code, double amount) const;
    double MontantToDevise(DeviseCode code, double amount) const;
    // DeviseToMontant and MontantToDevise at a coefficient and decimals
    // read before.
    static double DeviseToMontant(double coefficient, short decimals, double amount);
    static double MontantToDevise(double coefficient, short decimals, double amount);
    // The amount with `decimals` decimals, grouped when `thousands`, the
    // currency's symbol right after it; false when `code` is not one of the
    // group's currencies.
    bool GetMontantOrigineStr(double amount, DeviseCode code, unsigned char* text, short decimals,
                              bool thousands) const;
    // Reads an amount followed by a currency's symbol ("12,5 €"); false,
    // writing nothing, when either part is missing or not understood.
    bool FindMontantOrigine(const unsigned char* text, double* amount, DeviseCode* code) const;
    // The roundest amount of currency `typed` that converts to `amount` of
    // currency `current`, looked for 0.01 at a time around the converted
    // amount, at most 10,000 steps each way; false, `out` untouched, when
    // none ends in a 0.
    bool CalculateMontantOrigine(const double& amount, DeviseCode typed, DeviseCode current, double* out) const;

    // Any change of the currencies drops their coefficients.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // The coefficients of the group's currencies in set order, made at the
    // first conversion and dropped at any message of 'DEVI': amounts are
    // converted by the hundred thousand, currencies seldom change.
    struct Coefficients {
        const CPBroadcaster* source = nullptr;
        bool valid = false;
        DeviseCode reference = 0;
        std::vector<std::pair<DeviseCode, double>> byCode;
    };
    const Coefficients& CurrentCoefficients() const;

    ORVUserStore& mStore;
    const ORVUserInterface& mDisplay;
    mutable Coefficients mCoefficients;
};
