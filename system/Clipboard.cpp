/*
 * Hands out one process-wide clipboard, kept by an InstalledService that can hold a replacement.
 * The default one looks for a running GUI at every call, then works through that GUI's function
 * table, or on a map in memory when there is none. The two stores are not synchronised: bytes put
 * before the GUI starts stay in the map.
 */
#include "system/Clipboard.h"

#include "system/InstalledService.h"
#include "system/QtGuiBinding.h"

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

// The system clipboard and Qt Gui's functions, or null while no GUI
// application runs.
QClipboard* systemClipboard(const QtGuiFunctions*& gui)
{
    // The table is passed back beside the clipboard. Callers test only the returned pointer, since
    // a non-null clipboard implies that the table was found.
    gui = RunningQtGui();
    return gui ? gui->clipboard() : nullptr;
}

// Uses the system clipboard whenever a GUI application exists, so that the
// choice follows the application's life rather than the first call.
class GeneralClipboardImpl final : public Clipboard {
public:
    void Put(const std::string& type, const std::vector<unsigned char>& bytes) override
    {
        const QtGuiFunctions* gui = nullptr;
        QClipboard* clipboard = systemClipboard(gui);
        if (!clipboard) {
            mFallback.Put(type, bytes);
            return;
        }
        auto data = std::make_unique<QMimeData>();
        // The QByteArray copies the bytes, so the caller's vector need not outlive the call. The
        // explicit size keeps zero bytes inside the data.
        data->setData(QString::fromStdString(type),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        gui->setMimeData(clipboard, data.release(), QClipboard::Clipboard);  // the clipboard owns it
    }

    std::optional<std::vector<unsigned char>> Get(const std::string& type) const override
    {
        const QtGuiFunctions* gui = nullptr;
        const QClipboard* clipboard = systemClipboard(gui);
        if (!clipboard)
            return mFallback.Get(type);
        const QMimeData* data = gui->mimeData(clipboard, QClipboard::Clipboard);
        const QString name = QString::fromStdString(type);
        // Asking for the format first tells a missing type from an empty entry, because data()
        // gives an empty array for both.
        if (!data || !data->hasFormat(name))
            return std::nullopt;
        const QByteArray bytes = data->data(name);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

private:
    // Not cleared when a GUI appears, so its last entry is readable again once no GUI runs.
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
