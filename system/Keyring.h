#pragma once

// The system keyring: secrets that must be read back (logins of banks, mail,
// web shops) kept out of every file the program writes.

#include <memory>
#include <optional>
#include <string>

class Keyring {
public:
    virtual ~Keyring() = default;

    struct Result {
        bool ok = false;
        std::string error;  // what went wrong, for the user; empty when ok
    };

    // Secrets are byte strings filed under a service name and a key.
    virtual Result Write(const std::string& service, const std::string& key, const std::string& secret) = 0;
    // The secret, or nothing when there is none or the keyring cannot be read
    // (*error, when given, then says why; it is empty for a missing entry).
    virtual std::optional<std::string> Read(const std::string& service, const std::string& key,
                                            std::string* error = nullptr) = 0;
    // Removing an entry that does not exist succeeds.
    virtual Result Remove(const std::string& service, const std::string& key) = 0;
};

// The system keyring (through the desktop's secret service), or the keyring
// installed in its place.
Keyring& SystemKeyring();

// Puts a keyring in place of the system one (null: back to the system one);
// returns the one installed before.
std::unique_ptr<Keyring> InstallKeyring(std::unique_ptr<Keyring> keyring);

// A keyring in memory (for tests).
std::unique_ptr<Keyring> MakeMemoryKeyring();
