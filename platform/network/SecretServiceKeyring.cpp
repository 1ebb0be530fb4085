// The keyring of the desktop's secret service, through the keychain client.

#include "system/Keyring.h"
#include "system/NetworkModule.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// Runs a keychain job to its end. The jobs report through the event loop, so
// one must exist; never falls back to storing the secret in the clear.
bool RunKeychainJob(QKeychain::Job& job, std::string* error)
{
    // Here the job is never started and its own error stays unset: only the text tells the caller
    // what happened.
    if (!QCoreApplication::instance()) {
        if (error)
            *error = "The keyring cannot be reached before the application has started.";
        return false;
    }
    // The callers keep their jobs on the stack and read them after the run; a job that deleted
    // itself would break both.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    // Connected before the start, so that the end of the job cannot be missed.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Blocks the caller but not the thread's events: other handlers may run before this returns.
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    // A missing entry gives false with an empty text, any other failure gives the job's text. Read
    // and Remove rely on that difference.
    if (error)
        *error = job.error() == QKeychain::EntryNotFound ? std::string() : job.errorString().toStdString();
    return false;
}

class SecretServiceKeyring final : public Keyring {
public:
    Result Write(const std::string& service, const std::string& key, const std::string& secret) override
    {
        QKeychain::WritePasswordJob job(QString::fromStdString(service));
        job.setKey(QString::fromStdString(key));
        // Stored as bytes with their count, so a secret holding a zero byte is kept whole.
        job.setBinaryData(QByteArray(secret.data(), qsizetype(secret.size())));
        Result result;
        result.ok = RunKeychainJob(job, &result.error);
        return result;
    }

    // There are three outcomes: the secret with the error cleared, nothing with an empty error
    // when there is no such entry, or nothing with a text when the keyring failed.
    std::optional<std::string> Read(const std::string& service, const std::string& key, std::string* error) override
    {
        QKeychain::ReadPasswordJob job(QString::fromStdString(service));
        job.setKey(QString::fromStdString(key));
        std::string why;
        if (!RunKeychainJob(job, &why)) {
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
        // Removing an entry that does not exist counts as done. With no application object the
        // text is not empty, so that case stays a failure.
        result.ok =
            RunKeychainJob(job, &result.error) || (result.error.empty() && job.error() == QKeychain::EntryNotFound);
        return result;
    }
};

}  // namespace

extern "C" Keyring* ORVMakeSecretServiceKeyring()
{
    return new SecretServiceKeyring;
}
