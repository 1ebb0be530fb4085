// The account password question over the stored form of the password.

#include "app/account/document/ORVAccountPassword.h"

#include <algorithm>
#include <utility>

#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVComptePassword.h"
#include "framework/core/CPCryptUtils.h"

namespace {

// Wipes a typed or stored password when it goes out of scope.
struct WipedPasswordText {
    // A length byte of zero makes this an empty string until something is written into it.
    unsigned char text[256] = {0};
    ~WipedPasswordText() { std::fill(std::begin(text), std::end(text), 0); }
};

}  // namespace

// Both references must outlive this object. `rehash` must hold a callable, because Test calls it
// without checking and an empty std::function throws.
ORVAccountPassword::ORVAccountPassword(const ORVCompteStore& store, ORVCompteContext& context, Rehash rehash)
    : mStore(store), mContext(context), mRehash(std::move(rehash))
{
}

bool ORVAccountPassword::HasPassword() const
{
    // Only the yes or no of the lookup matters here; the text and version are read because the
    // store's call fills them.
    WipedPasswordText stored;
    CPCryptStringVersion version{};
    return mStore.GetStoredPassword(stored.text, &version);
}

bool ORVAccountPassword::Verify(const unsigned char* typed) const
{
    WipedPasswordText stored;
    CPCryptStringVersion version{};
    // Without a stored password any typed text is accepted, so a true result does not prove that a
    // password exists.
    if (!mStore.GetStoredPassword(stored.text, &version))
        return true;
    return ORVVerifyComptePassword(typed, stored.text, version);
}

bool ORVAccountPassword::Test()
{
    WipedPasswordText stored;
    CPCryptStringVersion version{};
    if (!mStore.GetStoredPassword(stored.text, &version))
        return true;
    unsigned char name[256] = {0};
    mStore.GetName(name);
    // Receives the password in the clear from the question, for the rehash below.
    WipedPasswordText accepted;
    if (!ORVAskComptePassword(name, stored.text, version, mContext.Group(), accepted.text))
        return false;
    // The test looks at the stored form, but the new hash needs the clear text, which is at hand
    // only after the question succeeds. Verify never rehashes.
    if (CPPasswordWantsRehash(stored.text))
        mRehash(accepted.text);
    return true;
}
