#include "system/Clipboard.h"

#include "system/InstalledService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>

namespace {

class MemoryClipboard final : public Clipboard {
public:
    void Put(const std::string& type, const std::vector<unsigned char>& bytes) override
    {
        mEntries.clear();
        mEntries[type] = bytes;
    }

    std::optional<std::vector<unsigned char>> Get(const std::string& type) const override
    {
        const auto found = mEntries.find(type);
        if (found == mEntries.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::vector<unsigned char>> mEntries;
};

QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Uses the system clipboard whenever a GUI application exists, so that the
// choice follows the application's life rather than the first call.
class GeneralClipboardImpl final : public Clipboard {
public:
    void Put(const std::string& type, const std::vector<unsigned char>& bytes) override
    {
        QClipboard* clipboard = systemClipboard();
        if (!clipboard) {
            mFallback.Put(type, bytes);
            return;
        }
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromStdString(type),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        clipboard->setMimeData(data.release());  // the clipboard owns it
    }

    std::optional<std::vector<unsigned char>> Get(const std::string& type) const override
    {
        const QClipboard* clipboard = systemClipboard();
        if (!clipboard)
            return mFallback.Get(type);
        const QMimeData* data = clipboard->mimeData();
        const QString name = QString::fromStdString(type);
        if (!data || !data->hasFormat(name))
            return std::nullopt;
        const QByteArray bytes = data->data(name);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

private:
    MemoryClipboard mFallback;
};

InstalledService<Clipboard> gClipboard([]() -> std::unique_ptr<Clipboard> {
    return std::make_unique<GeneralClipboardImpl>();
});

}  // namespace

Clipboard& GeneralClipboard()
{
    return gClipboard.Get();
}

std::unique_ptr<Clipboard> InstallClipboard(std::unique_ptr<Clipboard> clipboard)
{
    return gClipboard.Install(std::move(clipboard));
}

std::unique_ptr<Clipboard> MakeMemoryClipboard()
{
    return std::make_unique<MemoryClipboard>();
}
