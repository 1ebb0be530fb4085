// The group password question.

#include "app/group/document/ORVGroupPassword.h"

#include <algorithm>
#include <utility>

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

// Asks for a password and checks each answer against its stored form. TestPassword takes the
// stored form and the name from the store, then lets Ask decide, with the remembered password
// tried before any question. Ask hands the accepted text back, and TestPassword passes it to the
// rehash callback when the stored hash calls for a new one.
constexpr short kPasswordList = 378;
constexpr short kPasswordPrompt = 1;
constexpr short kSecondTryPrompt = 2;
constexpr short kWrongPassword = 3;

// Wipes a typed text when it goes out of scope.
struct TypedPassword {
    // A length byte and up to 255 characters; the zeros make it an empty Pascal string until the
    // dialog fills it.
    unsigned char text[256] = {0};
    ~TypedPassword() { std::fill(std::begin(text), std::end(text), 0); }
};

}  // namespace

ORVGroupPassword::ORVGroupPassword(ORVUserStore& store, Rehash rehash) : mStore(store), mRehash(std::move(rehash))
{
}

bool ORVGroupPassword::Ask(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                           const unsigned char* last, const Remember& remember, unsigned char* accepted)
{
    // The null test has to come first, since the next one reads the length byte.
    if (last && last[0] != 0 && ORVVerifyComptePassword(last, stored, version)) {
        if (accepted)
            CPStrCopy(last, accepted);
        return true;
    }

    unsigned char prompt[256];
    CPString(kPasswordList, kPasswordPrompt).GetString(prompt);
    CPStrInsertVar(prompt, 1, name);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1)
            CPString(kPasswordList, kSecondTryPrompt).GetString(prompt);
        // Declared inside the loop, so the second question starts from an empty text.
        TypedPassword typed;
        if (!CPAskPasswordDialog(prompt, typed.text))
            return false;
        if (ORVVerifyComptePassword(typed.text, stored, version)) {
            // Calling an empty std::function throws, so a caller without a callback is let through
            // here.
            if (remember)
                remember(typed.text);
            if (accepted)
                CPStrCopy(typed.text, accepted);
            return true;
        }
    }
    CPAlertDialog(kPasswordList, kWrongPassword);
    return false;
}

bool ORVGroupPassword::TestPassword()
{
    TypedPassword stored;
    CPCryptStringVersion version{};
    if (!mStore.GetStoredPassword(stored.text, &version))
        return true;
    unsigned char name[256] = {0};
    mStore.GetName(name);
    TypedPassword accepted;
    const Remember remember = [this](const unsigned char* password) { SetLastPassword(password); };
    if (!Ask(name, stored.text, version, mLastPassword, remember, accepted.text))
        return false;
    // The stored form tells whether a new hash is wanted, but making one takes the clear text.
    // That is why Ask fills `accepted` even when the remembered password opened the group.
    if (CPPasswordWantsRehash(stored.text))
        mRehash(accepted.text);
    return true;
}
