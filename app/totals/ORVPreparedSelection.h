#pragma once
// A selection block read once, each of its parameters decoded, for the
// tests of many operations: the filters of the totals engine test every
// operation they load and every change. It answers exactly as the
// account's test of the block itself
// (ORVTotauxCompteInterface::OperationIsSelected) would; the masks that
// write the blocks make it (ORVFiltreMasksInterface::PrepareSelection).

#include <cstddef>
#include <list>
#include <vector>

#include "app/totals/ORVSelectionCriteria.h"
#include "framework/persistence/CPResourceSet.h"

class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;

// The names an account's lists give the references of what is tested,
// looked up once for the tests of several selections in a row. They hold
// only while no list of the account changes: keep one for the tests of one
// operation, with nothing done in between.
class ORVSelectionNames {
public:
    // The name of `reference` in `set`, null when the set has none.
    const unsigned char* Get(CPResourceSet* set, short reference)
    {
        for (const Entry& entry : mEntries)
            if (entry.set == set && entry.reference == reference)
                return entry.exists ? entry.name : nullptr;
        Entry& entry = mEntries.emplace_back();
        entry.set = set;
        entry.reference = reference;
        entry.exists = set && set->ResourceExists(reference);
        if (entry.exists)
            set->GetResourceName(reference, entry.name);
        return entry.exists ? entry.name : nullptr;
    }

private:
    struct Entry {
        CPResourceSet* set;
        short reference;
        bool exists;
        unsigned char name[256];
    };
    // A few, which stay in place: one for each list the tests read. Most
    // operations' tests read none, and a list costs nothing until then.
    std::list<Entry> mEntries;
};

// What the tests of one selection learn, over a walk of one account, of
// its criteria that read nothing but a reference (a category, a mode, a
// third party ... by name or by ID): each one's answer for each reference
// ID, found once. It holds only while no list of the account changes:
// keep one for one walk of one account and one selection, then drop it;
// a list that answers for another set starts again.
class ORVReferenceAnswers {
public:
    // The answer of the criterion `slot` for `reference` of `set`: kept, or
    // found by `find` and kept. A negative ID is never kept.
    template <class Find>
    bool Answer(std::size_t slot, const void* set, short reference, const Find& find)
    {
        if (reference < 0)
            return find();
        if (slot >= mTables.size())
            mTables.resize(slot + 1);
        Table& table = mTables[slot];
        if (table.set != set) {
            table.set = set;
            table.answers.clear();
        }
        const auto at = static_cast<std::size_t>(reference);
        if (at >= table.answers.size())
            table.answers.resize(at + 1, kUnknown);
        if (table.answers[at] == kUnknown)
            table.answers[at] = find() ? kYes : kNo;
        return table.answers[at] == kYes;
    }

    // The whole selection's answer for a record whose deciding key
    // (ORVPreparedSelection::DecidingKey) is `key`: kept, or found by
    // `find` and kept.
    template <class Find>
    bool Whole(int key, const Find& find)
    {
        const auto at = static_cast<std::size_t>(key);
        if (at >= mWhole.size())
            mWhole.resize(at + 1, kUnknown);
        if (mWhole[at] == kUnknown)
            mWhole[at] = find() ? kYes : kNo;
        return mWhole[at] == kYes;
    }

private:
    enum : signed char { kUnknown = -1, kNo = 0, kYes = 1 };
    struct Table {
        const void* set = nullptr;
        std::vector<signed char> answers;  // by reference ID
    };
    std::vector<Table> mTables;  // by criterion
    std::vector<signed char> mWhole;  // by deciding key
};

// A selection of one amount criterion, reduced to what decides it for an
// operation, so that a walk decides many such selections over one amount
// read once: the amount it reads, its bounds rounded to the decimals in
// force, and how the two tests make the whole answer.
struct ORVAmountDecision {
    double (*amountOf)(const Operation& op) = nullptr;
    double (*lineAmountOf)(const SousOperation& sous) = nullptr;
    double first = 0;  // rounded bound of the first test
    double second = 0;  // rounded bound of the second test (a range)
    unsigned char firstComparator = 0;
    unsigned char secondComparator = 0;
    bool firstReadable = false;  // an unreadable bound's test fails
    bool secondReadable = false;
    bool range = false;  // the first test, and not the second
    bool negate = false;
    bool invert = false;  // the block's operator excludes what meets it
    bool always = false;  // an unknown operator: everything is selected

    // The whole answer for an operation or a line, given the amount
    // `amountOf` or `lineAmountOf` reads of it.
    // Both tests are made every time, without branches: a walk asks it for
    // amounts that come in no order, whose answers a branch cannot guess.
    bool Meets(double amount) const
    {
        bool value = firstReadable & Test(amount, first, firstComparator);
        if (range)
            value = value & !(secondReadable & Test(amount, second, secondComparator));
        return always | ((value != negate) != invert);
    }

private:
    // ORVSelectionRoundedNumTest's answer, from the three comparisons it
    // reads: bit 0 equal, bit 1 greater, bit 2 less (within the tolerance),
    // and the bits each comparator accepts.
    static bool Test(double value, double rounded, unsigned char comparator)
    {
        static constexpr unsigned char kAccepted[] = {
            0,          // none
            1,          // equal
            2,          // greater
            1 | 2,      // greater or equal
            0,          // contains: texts only
            1 | 2,      // begins with: greater or equal
            1 | 4,      // ends with: less or equal
        };
        const double d = value - rounded;
        const unsigned int bits = unsigned((-kORVAmountTolerance < d) & (d < kORVAmountTolerance)) |
                                  unsigned(d > kORVAmountTolerance) << 1 | unsigned(d < kORVAmountTolerance) << 2;
        return comparator < sizeof kAccepted && (bits & kAccepted[comparator]) != 0;
    }
};

class ORVPreparedSelection {
public:
    virtual ~ORVPreparedSelection() = default;
    // `names` (may be null) is shared with the tests of other selections;
    // `answers` (may be null) with the tests of the same selection over
    // other operations of the account.
    virtual bool OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, ORVSelectionNames* names,
                                     ORVReferenceAnswers* answers) const = 0;
    virtual bool SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op,
                                         const SousOperation& sous, ORVSelectionNames* names,
                                         ORVReferenceAnswers* answers) const = 0;
    // A key of the record that alone decides the whole answer over a walk
    // of one account (its lists unchanged): equal keys, equal answers, for
    // its operations and split lines alike; -1 when no key does. A
    // selection of one criterion on one reference is decided by the
    // reference's ID.
    virtual int DecidingKey(const Operation& op) const = 0;
    virtual int DecidingKey(const Operation& op, const SousOperation& sous) const = 0;
    // The subject whose reference DecidingKey reads, 0 when none: two
    // selections of the same subject give every record the same key.
    virtual short DecidingSubject() const { return 0; }
    // For a selection of one amount criterion, its decision for an
    // operation with amounts compared at `decimals`; false for any other.
    virtual bool AmountDecision(unsigned short decimals, ORVAmountDecision* out) const
    {
        (void)decimals;
        (void)out;
        return false;
    }
};
