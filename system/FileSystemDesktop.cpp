// The desktop's part of the file services (FileSystem.h): showing a folder
// in the file browser and opening a file with its application, through Qt
// Gui while a GUI application runs (system/QtGuiBinding.h).
#include "system/FileSystem.h"

#include "system/QtGuiBinding.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::function<bool(const fs::path&)>& DesktopOpener()
{
    static std::function<bool(const fs::path&)> opener;
    return opener;
}

bool OpenUrl(const fs::path& item)
{
    if (DesktopOpener())
        return DesktopOpener()(item);
    const QtGuiFunctions* gui = RunningQtGui();
    if (!gui)
        return false;
    return gui->openUrl(QUrl::fromLocalFile(QString::fromStdString(item.string())));
}

bool ItemExists(const fs::path& item)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(item, ec));
}

}  // namespace

void SetDesktopOpenerForTesting(std::function<bool(const fs::path&)> opener)
{
    DesktopOpener() = std::move(opener);
}

bool OpenInFileBrowser(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && OpenUrl(folder);
}

bool OpenWithDefaultApplication(const fs::path& item)
{
    return ItemExists(item) && OpenUrl(item);
}
