#include "system/HttpClient.h"

#include "system/InstalledService.h"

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
void EnsureApplication()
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
    HttpResponse Get(const std::string& address, int timeoutMilliseconds) override
    {
        HttpResponse response;
        const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
            response.error = "not an http or https address";
            return response;
        }

        EnsureApplication();
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        // Redirects are followed unless they go from https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(timeoutMilliseconds);

        QEventLoop loop;
        QNetworkReply* reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The transfer timeout counts silence only; this bounds the whole request.
        QTimer deadline;
        deadline.setSingleShot(true);
        bool timedOut = false;
        QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
            timedOut = true;
            reply->abort();
        });
        deadline.start(timeoutMilliseconds);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();

        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->isOpen()) {
            const QByteArray body = reply->readAll();
            response.body.assign(body.begin(), body.end());
        }
        if (timedOut) {
            response.error = "no answer in time";
        } else if (reply->error() != QNetworkReply::NoError && response.status < 400) {
            response.error = reply->errorString().toStdString();
        } else if (response.status >= 400 || response.status == 0) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.ok = true;
        }
        delete reply;
        return response;
    }
};

InstalledService<HttpTransport> gTransport([]() -> std::unique_ptr<HttpTransport> {
    return std::make_unique<NetworkTransport>();
});

}  // namespace

HttpResponse HttpGet(const std::string& url, int timeoutMilliseconds)
{
    return gTransport.Get().Get(url, timeoutMilliseconds);
}

std::unique_ptr<HttpTransport> InstallHttpTransport(std::unique_ptr<HttpTransport> transport)
{
    return gTransport.Install(std::move(transport));
}
