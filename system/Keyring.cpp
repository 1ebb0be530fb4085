/*
 * Hands out one keyring for the whole program, settled on first use: the client made by the
 * network module, or a substitute whose calls all fail when that module cannot supply one. The
 * choice stays in gKeyring, so SystemKeyring does not try the module again until InstallKeyring
 * has changed what is held. The memory keyring takes part only when a caller installs it.
 */
#include "system/Keyring.h"

#include "system/InstalledService.h"
#include "system/Modules.h"
#include "system/NetworkModule.h"

#include <map>
#include <utility>

namespace {

// Stands for the system keyring when its module cannot be loaded: every
// call fails with the reason, and nothing is kept anywhere.
class UnreachableKeyring final : public Keyring {
public:
    explicit UnreachableKeyring(std::string reason) : mReason(std::move(reason)) {}

    Result Write(const std::string&, const std::string&, const std::string&) override { return {false, mReason}; }

    std::optional<std::string> Read(const std::string&, const std::string&, std::string* error) override
    {
        if (error)
            *error = mReason;
        return std::nullopt;
    }

    Result Remove(const std::string&, const std::string&) override { return {false, mReason}; }

private:
    std::string mReason;
};

std::unique_ptr<Keyring> MakeSystemKeyring()
{
    std::string error;
    // decltype borrows just the declared type of the entry, so nothing here links against the
    // module; the address comes from the loaded library.
    const auto make = reinterpret_cast<decltype(&ORVMakeSecretServiceKeyring)>(
        ModuleSymbol(kNetworkModule, kMakeSecretServiceKeyringEntry, &error));
    if (!make)
        return std::make_unique<UnreachableKeyring>("The keyring cannot be reached: " + error);
    return std::unique_ptr<Keyring>(make());
}

class MemoryKeyring final : public Keyring {
public:
    Result Write(const std::string& service, const std::string& key, const std::string& secret) override
    {
        mSecrets[{service, key}] = secret;
        return {true, {}};
    }

    std::optional<std::string> Read(const std::string& service, const std::string& key, std::string* error) override
    {
        // No value with an empty error means a missing entry, not a failed read.
        if (error)
            error->clear();
        const auto found = mSecrets.find({service, key});
        if (found == mSecrets.end())
            return std::nullopt;
        return found->second;
    }

    Result Remove(const std::string& service, const std::string& key) override
    {
        mSecrets.erase({service, key});
        return {true, {}};
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> mSecrets;
};

InstalledService<Keyring> gKeyring(&MakeSystemKeyring);

}  // namespace

Keyring& SystemKeyring()
{
    return gKeyring.Get();
}

// Ownership of the old keyring passes to the caller, so references to it from SystemKeyring() die
// once the result is dropped.
std::unique_ptr<Keyring> InstallKeyring(std::unique_ptr<Keyring> keyring)
{
    return gKeyring.Install(std::move(keyring));
}

std::unique_ptr<Keyring> MakeMemoryKeyring()
{
    return std::make_unique<MemoryKeyring>();
}
