#pragma once
// Readers of three ";"-separated statement exports: Boursorama's (eight
// English column keys, each line with the account's balance), the Carte
// Carrefour card's (five French titles, a debit mode and the card number)
// and Macif / Socram Banque's (five French titles, the debit and the credit
// apart, one more separator on each entry line). The views are the
// caller's.

#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct ORVBoursoramaHeader {};

struct ORVBoursoramaEcriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;
    double balance = 0;  // the account's, as the line states it
};

class ORVBoursoramaStream {
public:
    // Reads with the view's separator, which its detector sets.
    explicit ORVBoursoramaStream(CPCSVStream* view);

    // Sets ";"; lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVBoursoramaHeader* header);
    // False at the end of the view and at a line that is not eight fields. A
    // date that does not read throws (258, 9), an amount or balance (258, 11).
    bool GetEcriture(ORVBoursoramaEcriture* entry);

private:
    CPCSVStream* mView;
};

struct ORVCarteCarrefourHeader {};

struct ORVCarteCarrefourEcriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;
    double mode = 0;         // 2 deferred debit, 1 immediate, 0 neither
    std::string cardNumber;  // Mac Roman, at most 255 characters
};

class ORVCarteCarrefourStream {
public:
    // Sets ";".
    explicit ORVCarteCarrefourStream(CPCSVStream* view);

    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVCarteCarrefourHeader* header);
    // False at the end of the view and at a line that is not five fields.
    bool GetEcriture(const ORVCarteCarrefourHeader& header, ORVCarteCarrefourEcriture* entry);

private:
    CPCSVStream* mView;
};

struct ORVMacifSocramBanqueHeader {};

struct ORVMacifSocramBanqueEcriture {
    CPDate date = 0;
    std::string label;  // as written, at most 255 characters
    double amount = 0;  // the debit negated, else the credit
};

class ORVMacifSocramBanqueStream {
public:
    // Sets ";".
    explicit ORVMacifSocramBanqueStream(CPCSVStream* view);

    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVMacifSocramBanqueHeader* header);
    // False at the end of the view and at a line that is not six fields.
    bool GetEcriture(const ORVMacifSocramBanqueHeader& header, ORVMacifSocramBanqueEcriture* entry);

private:
    CPCSVStream* mView;
};
