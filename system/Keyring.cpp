#include "system/Keyring.h"

#include "system/InstalledService.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <map>
#include <utility>

namespace {

// Runs a keychain job to its end. The jobs report through the event loop, so
// one must exist; never falls back to storing the secret in the clear.
bool runJob(QKeychain::Job& job, std::string* error)
{
    if (!QCoreApplication::instance()) {
        if (error)
            *error = "The keyring cannot be reached before the application has started.";
        return false;
    }
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.error() == QKeychain::EntryNotFound ? std::string() : job.errorString().toStdString();
    return false;
}

class SystemKeyringImpl final : public Keyring {
public:
    Result Write(const std::string& service, const std::string& key, const std::string& secret) override
    {
        QKeychain::WritePasswordJob job(QString::fromStdString(service));
        job.setKey(QString::fromStdString(key));
        job.setBinaryData(QByteArray(secret.data(), qsizetype(secret.size())));
        Result result;
        result.ok = runJob(job, &result.error);
        return result;
    }

    std::optional<std::string> Read(const std::string& service, const std::string& key, std::string* error) override
    {
        QKeychain::ReadPasswordJob job(QString::fromStdString(service));
        job.setKey(QString::fromStdString(key));
        std::string why;
        if (!runJob(job, &why)) {
            if (error)
                *error = why;
            return std::nullopt;
        }
        if (error)
            error->clear();
        const QByteArray bytes = job.binaryData();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }

    Result Remove(const std::string& service, const std::string& key) override
    {
        QKeychain::DeletePasswordJob job(QString::fromStdString(service));
        job.setKey(QString::fromStdString(key));
        Result result;
        result.ok = runJob(job, &result.error) || (result.error.empty() && job.error() == QKeychain::EntryNotFound);
        return result;
    }
};

class MemoryKeyring final : public Keyring {
public:
    Result Write(const std::string& service, const std::string& key, const std::string& secret) override
    {
        mSecrets[{service, key}] = secret;
        return {true, {}};
    }

    std::optional<std::string> Read(const std::string& service, const std::string& key, std::string* error) override
    {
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

InstalledService<Keyring> gKeyring([]() -> std::unique_ptr<Keyring> { return std::make_unique<SystemKeyringImpl>(); });

}  // namespace

Keyring& SystemKeyring()
{
    return gKeyring.Get();
}

std::unique_ptr<Keyring> InstallKeyring(std::unique_ptr<Keyring> keyring)
{
    return gKeyring.Install(std::move(keyring));
}

std::unique_ptr<Keyring> MakeMemoryKeyring()
{
    return std::make_unique<MemoryKeyring>();
}
