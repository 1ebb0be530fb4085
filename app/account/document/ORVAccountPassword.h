#pragma once
// The account password question. The file keeps only the stored form of
// the password (the store's GetStoredPassword): a salted hash of the folded
// text, or the scramble of an older file; the store's SetPassword stores
// the hash of a new one. Passwords compare with case and accents ignored
// (app/group/document/ORVComptePassword.h). Every stored or typed text read
// here is wiped once used.

#include <functional>

class ORVCompteContext;
class ORVCompteStore;

class ORVAccountPassword {
public:
    // Keeps a new hash of a password just found right (the account's
    // RehashPassword, which by default stores it with SetPassword).
    using Rehash = std::function<void(const unsigned char* typed)>;

    // Neither `store` nor `context` is owned.
    ORVAccountPassword(const ORVCompteStore& store, ORVCompteContext& context, Rehash rehash);
    ORVAccountPassword(const ORVAccountPassword&) = delete;
    ORVAccountPassword& operator=(const ORVAccountPassword&) = delete;

    bool HasPassword() const;
    // Whether `typed` is the password; true when the account has none.
    bool Verify(const unsigned char* typed) const;
    // Whether the account may be opened: no password, the group's last
    // accepted one, or the right one typed in at most two tries (then
    // remembered by the group). A cancelled question answers false
    // silently. A hash made with less work than new ones get is made again
    // (Rehash) with the password that opened it.
    bool Test();

private:
    const ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    Rehash mRehash;
};
