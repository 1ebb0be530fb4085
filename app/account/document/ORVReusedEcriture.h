#pragma once
// An entry line that the converters fill again and again, as an export
// fills one line for every line it makes: it knows how far its label and
// its accounts' labels may hold other bytes than 0, so that a fill clears
// and copies only what the new line changes. After each fill every byte of
// the line is what the same fill of a new line gives. Made over the
// caller's line, it knows nothing of its bytes: each field is then written
// whole. Its fills are the accounting lines' (ORVAccountingLines.h), and
// are defined with them.

#include <cstddef>
#include <cstdint>

#include "framework/accounting/CPComptaRecords.h"

class ORVReusedEcriture {
public:
    ORVReusedEcriture() : mLine(&mOwn) {}
    explicit ORVReusedEcriture(CPComptaEcriture& line);
    // The line points into itself or is the caller's.
    ORVReusedEcriture(const ORVReusedEcriture&) = delete;
    ORVReusedEcriture& operator=(const ORVReusedEcriture&) = delete;

    const CPComptaEcriture& Line() const { return *mLine; }
    // The fields it does not follow, to change between fills: the dates,
    // numbers, amounts and flags (never a label or an account).
    CPComptaEcriture& Fields() { return *mLine; }
    // The label replaced as CPComptaSetText puts it.
    void SetLibelle(const unsigned char* text);
    // The account replaced by its collective one, with no auxiliary one.
    void PutCentralisateurAsCompte();
    // An account the caller keeps as it is, at its place, while it fills
    // the line with it (until it tells it again): its bytes are looked at
    // here once rather than at each fill.
    void Keeps(const CPComptaCompte& account);

    // For the converters, and defined with them. An account's 272 bytes
    // into one of the line's, with `pad` as its pad byte; `clean` tells
    // that `from` holds nothing past its label's text (as CPComptaCompte's
    // setters leave it), else what was kept of it or its bytes tell.
    enum Field { kCompte, kCentralisateur, kAuxiliaire, kAnalytique };
    void PutCompte(Field field, const CPComptaCompte& from, unsigned char pad, bool clean);
    // An account of the line cleared, as a new line holds it.
    void ClearCompte(Field field);
    // The label's first `length` characters already written after its
    // length byte, which this sets, and the rest of it cleared.
    void EndLibelle(unsigned char length);

private:
    CPComptaCompte& At(Field field);
    // How far the account's label may hold other bytes than 0.
    unsigned short ReachOf(const CPComptaCompte& account) const
    {
        for (std::size_t slot = SlotOf(&account);; slot = (slot + 1) % kKeptSlots) {
            const Kept& kept = mKept[slot];
            if (kept.account == &account)
                return kept.reach;
            if (!kept.account)
                return MeasureReach(account);
        }
    }
    static unsigned short MeasureReach(const CPComptaCompte& account);

    // Past its reach every byte of a label is 0; 256: any may be other.
    static constexpr unsigned short kUnknown = 256;
    CPComptaEcriture mOwn;
    CPComptaEcriture* mLine;
    unsigned short mLibelleReach = 0;
    unsigned short mReach[4] = {0, 0, 0, 0};  // by Field, of the account's label
    // The accounts kept as they are, each in the slot of its address or the
    // next free one; one slot at least stays free (an account that finds
    // none is measured at each fill).
    struct Kept {
        const CPComptaCompte* account;
        unsigned short reach;
    };
    static constexpr std::size_t kKeptSlots = 32;
    static std::size_t SlotOf(const CPComptaCompte* account)
    {
        // Accounts side by side in a record lie 272 bytes, 17 slots, apart:
        // up to 32 of them take slots of their own.
        return (reinterpret_cast<std::uintptr_t>(account) >> 4) % kKeptSlots;
    }
    Kept mKept[kKeptSlots] = {};
    std::size_t mKeptCount = 0;
};
