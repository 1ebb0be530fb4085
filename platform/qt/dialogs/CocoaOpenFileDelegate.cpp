/*
 * Turns the type test for one file into the item flags an open panel's views read. A row's path is
 * taken from the file system model behind the proxy, judged once from its type code, and the
 * answer is kept by path until SetTypes replaces the list.
 */
#include "platform/qt/dialogs/CocoaOpenFileDelegate.h"

#include "framework/persistence/CPFileUtils.h"

#include <QFile>
#include <QFileSystemModel>

#include <algorithm>
#include <cstdint>
#include <system_error>

CocoaOpenFileDelegate::CocoaOpenFileDelegate(QObject* parent) : QSortFilterProxyModel(parent) {}

CocoaOpenFileDelegate::CocoaOpenFileDelegate(std::vector<std::string> types, QObject* parent)
    : QSortFilterProxyModel(parent), mTypes(std::move(types))
{
}

void CocoaOpenFileDelegate::SetTypes(std::optional<std::vector<std::string>> types)
{
    mTypes = std::move(types);
    // The kept answers were judged by the old list, so they go before invalidate() makes the views
    // ask again.
    mEnabled.clear();
    if (sourceModel() != nullptr)
        invalidate();
}

std::string CocoaOpenFileDelegate::TypeText(unsigned int code)
{
    // 0x54455854 gives the bytes 54, 45, 58, 54 (hex), the text "TEXT".
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
            static_cast<char>(code)};
}

bool CocoaOpenFileDelegate::ShouldEnableURL(const std::filesystem::path& item) const
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(item, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return true;  // attributes unreadable: not refused
    // A folder carries no type, whatever its name says.
    const unsigned int code = std::filesystem::is_directory(status) ? 0 : CPGetFileType(CPFileSpec(item));
    if (!mTypes)
        return true;
    // A code with its top bit set is negative here: 0xFFFFFFFF reads as -1 and passes whatever the
    // list holds.
    if (static_cast<std::int32_t>(code) <= 0)
        return true;
    const std::string text = TypeText(code);
    return std::find(mTypes->begin(), mTypes->end(), text) != mTypes->end();
}

Qt::ItemFlags CocoaOpenFileDelegate::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || !index.isValid())
        return flags;
    const QString path = files->filePath(mapToSource(index));
    auto known = mEnabled.constFind(path);
    // A path not met before is judged now, at the cost of a file access.
    if (known == mEnabled.constEnd())
        known = mEnabled.insert(path, ShouldEnableURL(std::filesystem::path(QFile::encodeName(path).toStdString())));
    if (!known.value())
        flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return flags;
}
