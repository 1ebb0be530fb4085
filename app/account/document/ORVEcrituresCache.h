#pragma once
// What the accounting lines of one account read again and again while an
// export makes them: the account's currency, its amounts in euros, and the
// records of its lists by ID (categories, third parties, VAT rates, payment
// modes). While a cache of the account lives on a thread, the account's
// converters on that thread read through it: each record is read once, each
// answer kept, including "not found". A message from a list the cache read
// or from the account forgets what it kept of them.
//
// The cache reads the account's store, the group its context hands out, and
// hears the account's messages through the account's broadcaster.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "app/records/ORVRecordLayout.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/core/CPCollaborators.h"

class CPBroadcaster;
class CPResourceSet;
class ORVCompte;
class ORVCompteContext;
class ORVCompteStore;
class ORVUserDocumentInterface;

// The few hundred bytes of an accounting line's fields copied or cleared by
// the library's memcpy and memset, which run faster over them than the
// string instructions a compiler writes out in their place for a length it
// knows: the length is read as one it cannot know.
inline void ORVEcrituresCopyBytes(void* to, const void* from, std::size_t size)
{
    const volatile std::size_t length = size;
    std::memcpy(to, from, length);
}
inline void ORVEcrituresClearBytes(void* to, std::size_t size)
{
    const volatile std::size_t length = size;
    std::memset(to, 0, length);
}
// An account put whole into a line's field.
inline void ORVEcrituresPutCompte(CPComptaCompte& to, const CPComptaCompte& from)
{
    ORVEcrituresCopyBytes(&to, &from, sizeof to);
}

// What is kept of a list's records by ID: the small IDs in a flat table of
// places, any other in a map; an entry keeps its place while the table
// lives.
template <class Value>
class ORVKeptByID {
public:
    ORVKeptByID() = default;
    // The table points into its own values.
    ORVKeptByID(const ORVKeptByID&) = delete;
    ORVKeptByID& operator=(const ORVKeptByID&) = delete;

    Value& At(short id, bool* made)
    {
        // A value kept, asked for on every line, in a few instructions.
        if (id >= 0 && std::size_t(id) < mSlot.size())
            if (Value* kept = mSlot[std::size_t(id)]) {
                *made = false;
                return *kept;
            }
        return Make(id, made);
    }
    void Clear()
    {
        mSlot.clear();
        mValues.clear();
        mOthers.clear();
    }

private:
    // Out of the way of the lines, which seldom make one.
    [[gnu::noinline]] Value& Make(short id, bool* made)
    {
        if (id >= 0 && id < kFlat) {
            if (std::size_t(id) >= mSlot.size())
                mSlot.resize(std::size_t(id) + 1, nullptr);
            *made = true;
            Value* value = &mValues.emplace_back();
            mSlot[std::size_t(id)] = value;
            return *value;
        }
        auto [at, inserted] = mOthers.try_emplace(id);
        *made = inserted;
        return at->second;
    }

    static constexpr short kFlat = 4096;
    std::vector<Value*> mSlot;  // into mValues, null: none
    std::deque<Value> mValues;
    std::unordered_map<short, Value> mOthers;
};

class ORVEcrituresCache : private CPListener {
public:
    // None is owned.
    ORVEcrituresCache(const ORVCompteStore& store, const ORVCompteContext& context, CPBroadcaster& account);
    // The account document's store, context and messages.
    explicit ORVEcrituresCache(const ORVCompte& compte);
    ~ORVEcrituresCache() override;
    ORVEcrituresCache(const ORVEcrituresCache&) = delete;
    ORVEcrituresCache& operator=(const ORVEcrituresCache&) = delete;

    // The cache of `compte` living on this thread, or null; the innermost
    // one, whatever its account (the records are kept by their set).
    static ORVEcrituresCache* Of(const ORVCompteStore& compte)
    {
        for (ORVEcrituresCache* cache = tInnermost; cache; cache = cache->mOuter)
            if (cache->mStore == &compte)
                return cache;
        return nullptr;
    }
    static ORVEcrituresCache* Current() { return tInnermost; }

    // The account's GetCompteDevise, and its MontantToEuro.
    DeviseCode Devise()
    {
        if (!mDeviseKnown)
            ReadDevise();
        return mDevise;
    }
    // ORVCompte::MontantToEuro with the currency and the group read once.
    double MontantToEuro(double amount)
    {
        if (!mDeviseKnown)
            ReadDevise();
        if (mEuroAsIs)
            return amount;
        if (mPlainEuro)
            return amount > -kNegligibleAmount && amount < kNegligibleAmount ? 0 : amount;
        return ConvertToEuro(amount);
    }
    // The first three characters of the currency code without the blanks
    // that pad a shorter code, as a length-prefixed text.
    // The four bytes of the text are those of a field of 4 bytes that holds
    // it, the rest cleared.
    const unsigned char* DeviseText()
    {
        if (!mDeviseKnown)
            ReadDevise();
        return mDeviseText;
    }
    // Counts what the cache forgot: a reader that keeps what it read of a
    // set by its own means has the cache follow that set, and drops what it
    // kept when this count changes.
    unsigned int Generation() const { return mGeneration; }
    void Follow(CPResourceSet& set);

    // What reading the record `id` of `set` gives: `size` bytes of it into
    // `record` (none when null) and its name, with the answer. `checked`
    // asks first whether the set holds the record, as a reader that reads
    // only the name must; `read` does the reading the first time.
    template <class Read>
    bool Record(CPResourceSet& set, short id, void* record, unsigned int size, unsigned char* name, bool checked,
                Read&& read);

    // What a lookup of the account an accounting line takes from a record
    // gives (`kind` tells the lookups apart): the account's number and
    // label into `out`, the record's name into `name` (when given), with
    // the answer; `take` does the lookup the first time, as without a
    // cache. Nothing is written for "not found".
    template <class Take>
    bool Account(CPResourceSet& set, short id, int kind, CPComptaCompte* out, unsigned char* name, Take&& take);
    // The same lookup's kept account itself, null for "not found", valid
    // until the cache forgets; its texts hold nothing past them, as the
    // lookups' setters leave them.
    template <class Take>
    const CPComptaCompte* FoundAccount(CPResourceSet& set, short id, int kind, Take&& take);

private:
    // What the group's conversions take for nothing.
    static constexpr double kNegligibleAmount = 0.0001;
    void ReadDevise();
    double ConvertToEuro(double amount) const;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    struct KeptAccount {
        bool found = false;
        CPComptaCompte account;
        unsigned char name[256] = {0};
    };
    // The reader last used for the kind, when it reads `set`; else
    // KeepAccount finds or makes it.
    KeptAccount& KeepAccountOf(CPResourceSet& set, short id, int kind, bool* made)
    {
        if (kind >= 0 && kind < kAccountKinds)
            if (AccountReader* reader = mLastAccountReader[kind]; reader && reader->set == &set)
                return reader->kept.At(id, made);
        return KeepAccount(set, id, kind, made);
    }
    KeptAccount& KeepAccount(CPResourceSet& set, short id, int kind, bool* made);
    struct Kept {
        bool found = false;
        std::vector<unsigned char> record;
        unsigned char name[256] = {0};
    };
    Kept& Keep(CPResourceSet& set, short id, unsigned int size, bool checked, bool* made);
    void Forget();

    // The innermost cache of this thread, asked for on every line.
    static inline thread_local ORVEcrituresCache* tInnermost = nullptr;

    const ORVCompteStore* mStore;  // the account's store, as the lines know it
    const ORVCompteContext& mContext;
    ORVEcrituresCache* mOuter;     // the cache this one hides on the thread
    unsigned int mGeneration = 0;
    bool mDeviseKnown = false;
    DeviseCode mDevise = 0;
    unsigned char mDeviseText[4] = {0};
    bool mEuro = false;
    const ORVUserDocumentInterface* mGroup = nullptr;
    // With the group's own conversions, their coefficients and decimals.
    bool mCoefficients = false;
    double mToReference = 1;
    double mToEuro = 1;
    short mDecimals = 0;
    bool mPlainEuro = false;  // coefficients that convert nothing
    bool mEuroAsIs = false;   // an amount in euros already, or no group
    // What was read, by reader: its set, record size and check; then by ID.
    // Each reader stays in its place: its table points into itself.
    struct Reader {
        Reader(const CPResourceSet* set, unsigned int size, bool checked) : set(set), size(size), checked(checked) {}
        const CPResourceSet* set;
        unsigned int size;
        bool checked;
        ORVKeptByID<Kept> kept;
    };
    std::deque<Reader> mReaders;
    struct AccountReader {
        AccountReader(const CPResourceSet* set, int kind) : set(set), kind(kind) {}
        const CPResourceSet* set;
        int kind;
        ORVKeptByID<KeptAccount> kept;
    };
    std::deque<AccountReader> mAccountReaders;
    // The reader of each kind of account last asked for.
    static constexpr int kAccountKinds = 4;
    AccountReader* mLastAccountReader[kAccountKinds] = {};
};

template <class Read>
bool ORVEcrituresCache::Record(CPResourceSet& set, short id, void* record, unsigned int size, unsigned char* name,
                               bool checked, Read&& read)
{
    bool made = false;
    Kept& kept = Keep(set, id, record ? size : 0, checked, &made);
    auto* bytes = static_cast<unsigned char*>(record);
    if (made) {
        // Read into the caller's record, over its defaults, as without a
        // cache; the record is kept as it came out.
        unsigned char readName[256] = {0};
        kept.found = read(record, name ? name : readName);
        if (kept.found) {
            if (bytes)
                kept.record.assign(bytes, bytes + size);
            const unsigned char* from = name ? name : readName;
            std::copy(from, from + 1 + from[0], kept.name);
        }
        return kept.found;
    }
    if (kept.found) {
        if (bytes)
            std::copy(kept.record.begin(), kept.record.end(), bytes);
        if (name)
            std::copy(kept.name, kept.name + 1 + kept.name[0], name);
    }
    return kept.found;
}

template <class Take>
const CPComptaCompte* ORVEcrituresCache::FoundAccount(CPResourceSet& set, short id, int kind, Take&& take)
{
    bool made = false;
    KeptAccount& kept = KeepAccountOf(set, id, kind, &made);
    // Over a cleared account: the lookups write its number and label whole,
    // and the pad byte is the caller's.
    if (made)
        kept.found = take(&kept.account, kept.name);
    return kept.found ? &kept.account : nullptr;
}

template <class Take>
bool ORVEcrituresCache::Account(CPResourceSet& set, short id, int kind, CPComptaCompte* out, unsigned char* name,
                                Take&& take)
{
    bool made = false;
    KeptAccount& kept = KeepAccountOf(set, id, kind, &made);
    if (made) {
        // Taken from the caller's account, as without a cache.
        kept.account = *out;
        kept.found = take(&kept.account, kept.name);
    }
    if (!kept.found)
        return false;
    // The number and the label, in one copy of the whole account.
    const unsigned char pad = out->pad;
    ORVEcrituresPutCompte(*out, kept.account);
    out->pad = pad;
    if (name)
        std::copy(kept.name, kept.name + 1 + kept.name[0], name);
    return true;
}
