#pragma once
// A keyring that refuses every secret it is given, with the reason it
// says: for the callers that must then keep the secret nowhere and tell
// the user why. It holds nothing, and removing succeeds.

#include "system/Keyring.h"

#include <optional>
#include <string>
#include <utility>

class RefusingKeyring final : public Keyring {
public:
    explicit RefusingKeyring(std::string reason = "verrouillé") : mReason(std::move(reason)) {}

    Result Write(const std::string&, const std::string&, const std::string&) override { return {false, mReason}; }
    std::optional<std::string> Read(const std::string&, const std::string&, std::string*) override
    {
        return std::nullopt;
    }
    Result Remove(const std::string&, const std::string&) override { return {true, ""}; }

private:
    std::string mReason;
};
