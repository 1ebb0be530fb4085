#include "system/WebBrowser.h"

#include "system/InstalledService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace {

class DesktopWebBrowser : public WebBrowser {
public:
    bool Open(const std::string& url) override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
        return address.isValid() && QDesktopServices::openUrl(address);
    }
};

InstalledService<WebBrowser> gBrowser([]() -> std::unique_ptr<WebBrowser> {
    return std::make_unique<DesktopWebBrowser>();
});

}  // namespace

bool OpenInWebBrowser(const std::string& url)
{
    return gBrowser.Get().Open(url);
}

std::unique_ptr<WebBrowser> InstallWebBrowser(std::unique_ptr<WebBrowser> browser)
{
    return gBrowser.Install(std::move(browser));
}
