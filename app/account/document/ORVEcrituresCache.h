#pragma once
// What the accounting lines of one account read again and again while an
// export makes them: the account's currency, its amounts in euros, and the
// records of its lists by ID (categories, third parties, VAT rates, payment
// modes). While a cache of the account lives on a thread, the account's
// converters on that thread read through it: each record is read once, each
// answer kept, including "not found". A message from a list the cache read
// or from the account forgets what it kept of them.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "app/records/ORVRecordLayout.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/core/CPCollaborators.h"

class CPResourceSet;
class ORVCompte;
class ORVUserDocumentInterface;

class ORVEcrituresCache : private CPListener {
public:
    explicit ORVEcrituresCache(const ORVCompte& compte);
    ~ORVEcrituresCache() override;
    ORVEcrituresCache(const ORVEcrituresCache&) = delete;
    ORVEcrituresCache& operator=(const ORVEcrituresCache&) = delete;

    // The cache of `compte` living on this thread, or null; the innermost
    // one, whatever its account (the records are kept by their set).
    static ORVEcrituresCache* Of(const ORVCompte& compte);
    static ORVEcrituresCache* Current();

    // The account's GetCompteDevise, and its MontantToEuro.
    DeviseCode Devise();
    double MontantToEuro(double amount);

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

private:
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    struct KeptAccount {
        bool found = false;
        CPComptaCompte account;
        unsigned char name[256] = {0};
    };
    KeptAccount& KeepAccount(CPResourceSet& set, short id, int kind, bool* made);
    struct Kept {
        bool found = false;
        std::vector<unsigned char> record;
        unsigned char name[256] = {0};
    };
    Kept& Keep(CPResourceSet& set, short id, unsigned int size, bool checked, bool* made);
    void Forget();

    const ORVCompte& mCompte;
    ORVEcrituresCache* mOuter;  // the cache this one hides on the thread
    bool mDeviseKnown = false;
    DeviseCode mDevise = 0;
    bool mEuro = false;
    const ORVUserDocumentInterface* mGroup = nullptr;
    // With the group's own conversions, their coefficients and decimals.
    bool mCoefficients = false;
    double mToReference = 1;
    double mToEuro = 1;
    short mDecimals = 0;
    // What was read, by reader: its set, record size and check; then by ID.
    struct Reader {
        const CPResourceSet* set;
        unsigned int size;
        bool checked;
        std::map<short, Kept> kept;
    };
    std::vector<Reader> mReaders;
    struct AccountReader {
        const CPResourceSet* set;
        int kind;
        std::map<short, KeptAccount> kept;
    };
    std::vector<AccountReader> mAccountReaders;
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
bool ORVEcrituresCache::Account(CPResourceSet& set, short id, int kind, CPComptaCompte* out, unsigned char* name,
                                Take&& take)
{
    bool made = false;
    KeptAccount& kept = KeepAccount(set, id, kind, &made);
    if (made) {
        // Taken from the caller's account, as without a cache.
        kept.account = *out;
        kept.found = take(&kept.account, kept.name);
    }
    if (!kept.found)
        return false;
    std::copy(std::begin(kept.account.numero), std::end(kept.account.numero), std::begin(out->numero));
    std::copy(std::begin(kept.account.intitule), std::end(kept.account.intitule), std::begin(out->intitule));
    if (name)
        std::copy(kept.name, kept.name + 1 + kept.name[0], name);
    return true;
}
