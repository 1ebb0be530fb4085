#include "system/PreferencesDomain.h"

#include "system/FileSystem.h"
#include "system/InstalledService.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {

// The settings file keeps every value with its type (an INI file would give
// numbers back as texts): a tag, a format version and the map of values,
// keyed by their texts in order.
constexpr quint32 kFileTag = 0x4F525650;  // 'ORVP'
constexpr quint32 kFileVersion = 1;

using StoredValues = QMap<QString, QVariant>;

QDataStream::Version streamVersion()
{
    return QDataStream::Qt_6_0;
}

// The kinds of value a settings file may hold: those the domain writes, and
// the other widths of its numbers. Nothing else is ever read, whatever a
// damaged file claims (some kinds can only be made by a running GUI).
bool isStoredType(quint32 type)
{
    switch (type) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QDateTime:
        case QMetaType::QUrl: return true;
        default: return false;
    }
}

// False when the bytes are not a settings file this version reads. No bytes
// at all are a new, empty file. After the tag and the version, the map as
// the data stream writes one: its count, then each key and value in key
// order, a value being its type, a null flag and its data.
bool decodeStoredValues(const QByteArray& bytes, StoredValues* values)
{
    values->clear();
    if (bytes.isEmpty())
        return true;
    QDataStream in(bytes);
    in.setVersion(streamVersion());
    quint32 tag = 0;
    quint32 version = 0;
    quint32 count = 0;
    in >> tag >> version >> count;
    if (in.status() != QDataStream::Ok || tag != kFileTag || version > kFileVersion)
        return false;
    for (quint32 n = 0; n < count; ++n) {
        QString key;
        quint32 type = 0;
        qint8 isNull = 0;
        in >> key >> type >> isNull;
        if (in.status() != QDataStream::Ok || !isStoredType(type)) {
            values->clear();
            return false;
        }
        const QMetaType metaType{int(type)};
        QVariant value(metaType);
        if (!metaType.load(in, value.data()) || in.status() != QDataStream::Ok) {
            values->clear();
            return false;
        }
        values->insert(key, value);
    }
    return true;
}

QByteArray encodeStoredValues(const StoredValues& values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion());
    out << kFileTag << kFileVersion << values;
    return bytes;
}

// A key as the file keeps it: its levels are separated by one slash, with
// none before the first or after the last.
QString storedKey(const std::string& key)
{
    QString stored;
    for (const QString& level : QString::fromStdString(key).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!stored.isEmpty())
            stored += QLatin1Char('/');
        stored += level;
    }
    return stored;
}

std::optional<PreferenceValue> preferenceOf(const QVariant& stored)
{
    PreferenceValue value;
    switch (stored.typeId()) {
        case QMetaType::Bool:
            value.kind = PreferenceValue::Kind::Bool;
            value.boolean = stored.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            value.kind = PreferenceValue::Kind::Integer;
            value.integer = stored.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            value.kind = PreferenceValue::Kind::Double;
            value.real = stored.toDouble();
            break;
        case QMetaType::QDateTime:
            value.kind = PreferenceValue::Kind::Date;
            value.instant = stored.toDateTime().toSecsSinceEpoch();
            break;
        case QMetaType::QUrl:
            value.kind = PreferenceValue::Kind::FileUrl;
            value.text = stored.toUrl().toLocalFile().toStdString();
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = stored.toByteArray();
            value.kind = PreferenceValue::Kind::Data;
            value.data.assign(bytes.begin(), bytes.end());
            break;
        }
        case QMetaType::QString:
            value.kind = PreferenceValue::Kind::Text;
            value.text = stored.toString().toStdString();
            break;
        default: return std::nullopt;
    }
    return value;
}

QVariant storedOf(const PreferenceValue& value)
{
    switch (value.kind) {
        case PreferenceValue::Kind::Bool: return value.boolean;
        case PreferenceValue::Kind::Integer: return qlonglong(value.integer);
        case PreferenceValue::Kind::Double: return value.real;
        case PreferenceValue::Kind::Text: return QString::fromStdString(value.text);
        case PreferenceValue::Kind::Date: return QDateTime::fromSecsSinceEpoch(value.instant, QTimeZone::utc());
        case PreferenceValue::Kind::FileUrl: return QUrl::fromLocalFile(QString::fromStdString(value.text));
        case PreferenceValue::Kind::Data:
            return QByteArray(reinterpret_cast<const char*>(value.data.data()), qsizetype(value.data.size()));
    }
    return {};
}

// What the values in memory were read from: another instance's rewrite
// (a new file put in place) or change shows as a different stamp.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp stampOf(const std::filesystem::path& file)
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

// The values of one settings file. Each change reads the file again under
// the lock every instance takes to write it, then writes the whole file
// anew through a temporary file put in its place (FileSystem.h), so that
// another instance, or the next start, reads the values before or after the
// change, never half of it; the values in memory change only once the file
// has.
class FileDomain final : public PreferencesDomain {
public:
    explicit FileDomain(std::filesystem::path file) : mFile(std::move(file)) {}

    std::optional<PreferenceValue> Value(const std::string& key) override
    {
        const QString stored = storedKey(key);
        if (stored.isEmpty())
            return std::nullopt;
        std::lock_guard<std::mutex> guard(mMutex);
        // Another instance may have written since: take its changes in.
        Refresh();
        const auto found = mValues.constFind(stored);
        if (found == mValues.constEnd())
            return std::nullopt;
        return preferenceOf(*found);
    }

    bool SetValue(const std::string& key, const PreferenceValue& value) override
    {
        const QString stored = storedKey(key);
        if (stored.isEmpty())
            return false;
        return Change([&](StoredValues& values) { values.insert(stored, storedOf(value)); });
    }

    // The key goes with the keys under it.
    bool Remove(const std::string& key) override
    {
        const QString stored = storedKey(key);
        if (stored.isEmpty())
            return false;
        return Change([&](StoredValues& values) {
            values.remove(stored);
            const QString under = stored + QLatin1Char('/');
            auto next = values.lowerBound(under);
            while (next != values.end() && next.key().startsWith(under))
                next = values.erase(next);
        });
    }

private:
    // Reads the file again when it changed since it was last read; false
    // when it cannot be read (damaged, written by a later version, or
    // refused), its values then none.
    bool Refresh()
    {
        const FileStamp stamp = stampOf(mFile);
        if (mRead && stamp == mStamp)
            return mReadable;
        mRead = true;
        mStamp = stamp;
        mReadable = false;
        mValues.clear();
        if (!stamp.exists) {
            mReadable = true;
            return true;
        }
        QFile in(QString::fromStdString(mFile.string()));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return false;
        mReadable = decodeStoredValues(bytes, &mValues);
        return mReadable;
    }

    template <class Edit>
    bool Change(Edit edit)
    {
        std::lock_guard<std::mutex> guard(mMutex);
        if (mFile.empty() || CreateFolder(mFile.parent_path()) != kFileNoError)
            return false;
        QLockFile lock(QString::fromStdString(mFile.string() + ".lock"));
        if (!lock.lock())
            return false;
        // A file that could not be read is left as it is rather than
        // replaced by the one value being written.
        if (!Refresh())
            return false;
        StoredValues changed = mValues;
        edit(changed);
        const QByteArray bytes = encodeStoredValues(changed);
        if (WriteFileAtomically(mFile, bytes.constData(), std::size_t(bytes.size())) != kFileNoError)
            return false;
        mValues = std::move(changed);
        mStamp = stampOf(mFile);
        return true;
    }

    const std::filesystem::path mFile;
    std::mutex mMutex;
    bool mRead = false;
    bool mReadable = false;
    FileStamp mStamp;
    StoredValues mValues;
};

class MemoryDomain final : public PreferencesDomain {
public:
    std::optional<PreferenceValue> Value(const std::string& key) override
    {
        const auto found = mValues.find(key);
        if (found == mValues.end())
            return std::nullopt;
        return found->second;
    }

    bool SetValue(const std::string& key, const PreferenceValue& value) override
    {
        if (key.empty())
            return false;
        mValues[key] = value;
        return true;
    }

    bool Remove(const std::string& key) override
    {
        mValues.erase(key);
        return true;
    }

private:
    std::map<std::string, PreferenceValue> mValues;
};

InstalledService<PreferencesDomain> gDomain([]() -> std::unique_ptr<PreferencesDomain> {
    // Without a configuration folder, nothing is kept: every write fails.
    const std::optional<std::filesystem::path> folder = StandardFolderPath(StandardFolder::Preferences);
    return std::make_unique<FileDomain>(folder ? *folder / "Orvalis" / "Orvalis.prefs" : std::filesystem::path());
});

}  // namespace

PreferencesDomain& ApplicationPreferencesDomain()
{
    return gDomain.Get();
}

std::unique_ptr<PreferencesDomain> InstallPreferencesDomain(std::unique_ptr<PreferencesDomain> domain)
{
    return gDomain.Install(std::move(domain));
}

std::unique_ptr<PreferencesDomain> MakeFilePreferencesDomain(const std::filesystem::path& file)
{
    return std::make_unique<FileDomain>(file);
}

std::unique_ptr<PreferencesDomain> MakeMemoryPreferencesDomain()
{
    return std::make_unique<MemoryDomain>();
}
