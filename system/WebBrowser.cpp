/*
 * Passes addresses to the installed browser, which is a DesktopWebBrowser unless another was put
 * in its place.
 */
#include "system/WebBrowser.h"

#include "system/InstalledService.h"
#include "system/QtGuiBinding.h"

#include <QUrl>

namespace {

class DesktopWebBrowser : public WebBrowser {
public:
    bool Open(const std::string& url) override
    {
        const QtGuiFunctions* gui = RunningQtGui();
        if (!gui)
            return false;
        // StrictMode leaves a malformed address invalid instead of letting QUrl repair it, so it
        // is refused before openUrl is called.
        const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
        return address.isValid() && gui->openUrl(address);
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
