#pragma once
// The group password question. The store hands out only the stored form of
// the password; the typed text is checked against it, case and accents
// folded, and the right answer is remembered in memory until the group
// closes (never written, never logged).

#include <functional>

#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPString.h"

class ORVUserStore;

class ORVGroupPassword {
public:
    // Keeps a new hash of a password just found right (the store writes it
    // at once).
    using Rehash = std::function<void(unsigned char* password)>;
    // Hands on a password just found right, to be remembered.
    using Remember = std::function<void(const unsigned char* password)>;

    // `store` is not owned.
    ORVGroupPassword(ORVUserStore& store, Rehash rehash);
    ORVGroupPassword(const ORVGroupPassword&) = delete;
    ORVGroupPassword& operator=(const ORVGroupPassword&) = delete;

    // Whether the group may be opened: no password, the remembered one, or
    // the right one typed in at most two tries (then remembered until the
    // group closes). A cancelled question answers false silently. A hash
    // made with less work than new ones get is made again (Rehash).
    bool TestPassword();

    // The last password found right since the group was opened (at most
    // 255 characters; empty at first).
    const CPString& GetLastPassword() const { return mLastPassword; }
    void SetLastPassword(const unsigned char* password) { mLastPassword = password; }

    // The password question of a document named `name` whose password is
    // kept as `stored`: true at once when `last` (may be null or empty)
    // opens it, else asks twice at most, hands a right answer to `remember`
    // (may be empty) and shows one alert after two wrong ones. A cancel
    // answers false without an alert. The password that opened it goes to
    // `accepted` when given (256 bytes).
    static bool Ask(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                    const unsigned char* last, const Remember& remember, unsigned char* accepted);

private:
    ORVUserStore& mStore;
    Rehash mRehash;
    CPString mLastPassword;
};
