/*
 * Keeps, for the time a cache lives, the account's currency, its euro conversion and the list
 * records already read, so that repeated lookups are answered from memory. The currency side is
 * read in one go on first need. The record side is split into readers, one per set and way of
 * reading, each holding its entries by ID. Both are dropped together by any message heard, and the
 * next request reads again. Live caches form a per-thread chain, innermost first.
 */
#include "app/account/document/ORVEcrituresCache.h"

#include <algorithm>
#include <iterator>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "framework/persistence/CPResourceSet.h"

ORVEcrituresCache::ORVEcrituresCache(const ORVCompteStore& store, const ORVCompteContext& context,
                                     CPBroadcaster& account)
    : mStore(&store), mContext(context), mOuter(tInnermost)
{
    tInnermost = this;
    // The account's currency may change while the cache lives.
    account.AddListener(this, true);
}

ORVEcrituresCache::ORVEcrituresCache(const ORVCompte& compte)
    : ORVEcrituresCache(compte, compte.Context(), const_cast<ORVCompte&>(compte))
{
}

ORVEcrituresCache::~ORVEcrituresCache()
{
    // Unlinks by restoring the outer cache, so caches must be destroyed on their own thread in the
    // reverse order of their creation.
    tInnermost = mOuter;
}

void ORVEcrituresCache::ReadDevise()
{
    mDevise = mStore->GetCompteDevise();
    mEuro = ORVAccountSettings::IsEuroCode(mDevise);
    mGroup = mContext.GroupDocument();
    // A group of the program converts by its coefficients: read here.
    const auto* prefs = ORVUserPreferencesOf(mGroup);
    mCoefficients = prefs != nullptr;
    if (prefs) {
        const ORVGroupCurrencies& currencies = ORVGroupCurrenciesOf(*prefs);
        mToReference = currencies.GetDeviseCoeff(mDevise);
        mToEuro = currencies.GetDeviseCoeff(kORVEuroCode);
        // The user document the group hands out answers its decimals.
        mDecimals = mGroup->GetDecimals();
    }
    // Coefficients of 0 or 1 convert nothing: only a negligible amount
    // becomes 0.
    mPlainEuro = mCoefficients && (mToReference == 0 || mToReference == 1) && (mToEuro == 0 || mToEuro == 1);
    // Without a group amounts pass unchanged, which also keeps MontantToEuro from reaching
    // ConvertToEuro with a null mGroup.
    mEuroAsIs = mEuro || !mGroup;
    int length = 3;
    // The first character sits in the lowest byte: 'F', ' ', ' ' is stored as 3 characters, then
    // trimmed to length 1 with the two blanks cleared to 0.
    for (int n = 0; n < 3; ++n)
        mDeviseText[1 + n] = static_cast<unsigned char>(mDevise >> (8 * n));
    while (length > 0 && (mDeviseText[length] == ' ' || mDeviseText[length] == 0))
        --length;
    mDeviseText[0] = static_cast<unsigned char>(length);
    for (int n = length + 1; n < 4; ++n)
        mDeviseText[n] = 0;
    mDeviseKnown = true;
}

// Goes through the reference currency in both branches. Call it only after ReadDevise, and with
// mEuroAsIs false.
double ORVEcrituresCache::ConvertToEuro(double amount) const
{
    if (mCoefficients)
        return ORVGroupCurrencies::MontantToDevise(mToEuro, mDecimals,
                                                   ORVGroupCurrencies::DeviseToMontant(mToReference, mDecimals, amount));
    return mGroup->MontantToDevise(kORVEuroCode, mGroup->DeviseToMontant(mDevise, amount));
}

void ORVEcrituresCache::Follow(CPResourceSet& set)
{
    set.AddListener(this, true);
}

ORVEcrituresCache::Kept& ORVEcrituresCache::Keep(CPResourceSet& set, short id, unsigned int size, bool checked,
                                                 bool* made)
{
    Reader* reader = nullptr;
    for (Reader& r : mReaders)
        if (r.set == &set && r.size == size && r.checked == checked) {
            reader = &r;
            break;
        }
    if (!reader) {
        set.AddListener(this, true);
        reader = &mReaders.emplace_back(&set, size, checked);
    }
    return reader->kept.At(id, made);
}

ORVEcrituresCache::KeptAccount& ORVEcrituresCache::KeepAccount(CPResourceSet& set, short id, int kind, bool* made)
{
    const bool remembered = kind >= 0 && kind < kAccountKinds;
    AccountReader* reader = remembered ? mLastAccountReader[kind] : nullptr;
    if (!reader || reader->set != &set) {
        reader = nullptr;
        for (AccountReader& r : mAccountReaders)
            if (r.set == &set && r.kind == kind) {
                reader = &r;
                break;
            }
        if (!reader) {
            set.AddListener(this, true);
            reader = &mAccountReaders.emplace_back(&set, kind);
        }
        // One shortcut per kind: two sets used in turn replace each other here, but both readers
        // and their entries stay.
        if (remembered)
            mLastAccountReader[kind] = reader;
    }
    return reader->kept.At(id, made);
}

void ORVEcrituresCache::Forget()
{
    mReaders.clear();
    mAccountReaders.clear();
    // These point into the readers just cleared, so they must be reset with them.
    std::fill(std::begin(mLastAccountReader), std::end(mLastAccountReader), nullptr);
    mDeviseKnown = false;
    ++mGeneration;
}

void ORVEcrituresCache::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*)
{
    // A list or the account changed: what was read of them may be stale.
    Forget();
}
