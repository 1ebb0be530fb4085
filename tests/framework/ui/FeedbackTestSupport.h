#pragma once
// System feedback doubles: one that counts the alert sounds, one that holds
// modifier keys down for a scope.

#include "system/SystemFeedback.h"

#include <memory>
#include <utility>

// Counts the alert sounds into the test's counter.
class CountedBeeps : public SystemFeedback {
public:
    explicit CountedBeeps(int& count) : mCount(count) {}
    void AlertSound() override { ++mCount; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int& mCount;
};

// Answers the modifier keys it was given.
class HeldKeys : public SystemFeedback {
public:
    explicit HeldKeys(unsigned short keys) : mKeys(keys) {}
    void AlertSound() override {}
    unsigned short KeyModifiers() override { return mKeys; }

private:
    unsigned short mKeys;
};

// Holds the given modifier keys while in scope.
class KeysHeld {
public:
    explicit KeysHeld(unsigned short keys) : mPrevious(InstallSystemFeedback(std::make_unique<HeldKeys>(keys))) {}
    ~KeysHeld() { InstallSystemFeedback(std::move(mPrevious)); }
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;

private:
    std::unique_ptr<SystemFeedback> mPrevious;
};
