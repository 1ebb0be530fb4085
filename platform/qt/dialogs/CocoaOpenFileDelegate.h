#pragma once
// Which files an open panel lets the user pick. A file is enabled when it
// has no type code (folders, untyped files, codes that read as 0 or below
// as a signed 32-bit number), when its attributes cannot be read, when no
// list of types was given, or when its type's four characters equal one of
// the list's (case counts). An empty list thus disables every typed file.
//
// On a QFileDialog it stands between the file system model and the views:
// it never hides a file, it only greys it and makes it unselectable.

#include <QHash>
#include <QSortFilterProxyModel>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CocoaOpenFileDelegate final : public QSortFilterProxyModel {
public:
    // No list: every file is enabled.
    explicit CocoaOpenFileDelegate(QObject* parent = nullptr);
    // Each type is the four characters of a code, most significant first,
    // one byte each.
    explicit CocoaOpenFileDelegate(std::vector<std::string> types, QObject* parent = nullptr);

    const std::optional<std::vector<std::string>>& Types() const { return mTypes; }
    void SetTypes(std::optional<std::vector<std::string>> types);

    bool ShouldEnableURL(const std::filesystem::path& item) const;

    // The source's flags, without enabled and selectable for a refused file.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The four characters of a code, most significant byte first.
    static std::string TypeText(unsigned int code);

private:
    std::optional<std::vector<std::string>> mTypes;
    // The views ask for flags often; each file's type is read once.
    mutable QHash<QString, bool> mEnabled;
};
