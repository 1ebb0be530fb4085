// HTTP over Qt's network classes. HttpGet has checked the address and set
// the redirect rule before the request comes here.

#include "system/HttpClient.h"
#include "system/NetworkModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// Qt's network classes need an application object; a program that has
// none yet (a tool, a test) gets one that lives to the end of the run.
void EnsureNetworkApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "orvalis";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

class NetworkTransport final : public HttpTransport {
public:
    HttpResponse Get(const HttpRequest& request) override
    {
        HttpResponse response;
        const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
        if (!url.isValid()) {
            response.error = "not an http or https address";
            return response;
        }

        EnsureNetworkApplication();
        QNetworkAccessManager manager;
        QNetworkRequest networkRequest(url);
        // Each redirect is put to the caller's rule before it is followed.
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::UserVerifiedRedirectPolicy);
        networkRequest.setTransferTimeout(request.timeoutMilliseconds);

        QEventLoop loop;
        QNetworkReply* reply = manager.get(networkRequest);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

        std::string failure;  // set when we cut the request short
        const auto stop = [&failure, reply](std::string why) {
            if (failure.empty())
                failure = std::move(why);
            reply->abort();
        };

        QObject::connect(reply, &QNetworkReply::redirected, reply, [&request, &stop, reply](const QUrl& to) {
            const QUrl target = reply->url().resolved(to);
            const std::string address = target.toString(QUrl::FullyEncoded).toStdString();
            if (request.allowRedirect && request.allowRedirect(address))
                emit reply->redirectAllowed();
            else
                stop("redirect to " + target.host().toStdString() + " refused");
        });

        // The body is taken as it comes so that an oversized one is stopped
        // at the limit instead of being held whole in memory.
        const std::string tooLarge =
            "answer larger than the limit of " + std::to_string(request.maximumBytes) + " bytes";
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&, reply] {
            bool known = false;
            const qlonglong declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known && declared > 0 && static_cast<unsigned long long>(declared) > request.maximumBytes)
                stop(tooLarge);
        });
        const auto take = [&, reply] {
            if (!failure.empty() || !reply->isOpen())
                return;
            const QByteArray chunk = reply->readAll();
            if (response.body.size() + std::size_t(chunk.size()) > request.maximumBytes) {
                stop(tooLarge);
                return;
            }
            response.body.insert(response.body.end(), chunk.begin(), chunk.end());
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

        // The transfer timeout counts silence only; this bounds the whole request.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&stop] { stop("no answer in time"); });
        deadline.start(request.timeoutMilliseconds);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();
        take();

        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!failure.empty()) {
            response.error = failure;
        } else if (reply->error() != QNetworkReply::NoError && response.status < 400) {
            response.error = reply->errorString().toStdString();
        } else if (response.status >= 400 || response.status == 0) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else if (response.status >= 300) {
            // A redirect without a usable target.
            response.error = "HTTP status " + std::to_string(response.status) + " without a target";
        } else {
            response.ok = true;
        }
        if (!response.ok)
            response.body.clear();
        reply->disconnect();
        delete reply;
        return response;
    }
};

}  // namespace

extern "C" HttpTransport* ORVMakeNetworkTransport()
{
    return new NetworkTransport;
}
