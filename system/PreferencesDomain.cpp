#include "system/PreferencesDomain.h"

#include "system/InstalledService.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QSettings>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

#include <map>

namespace {

// The settings file keeps every value with its type (an INI file would give
// numbers back as texts): a tag, a format version and the map of values.
constexpr quint32 kFileTag = 0x4F525650;  // 'ORVP'
constexpr quint32 kFileVersion = 1;

QDataStream::Version streamVersion()
{
    return QDataStream::Qt_6_0;
}

bool readTypedSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    if (device.atEnd())
        return true;  // a new, empty file
    QDataStream in(&device);
    in.setVersion(streamVersion());
    quint32 tag = 0;
    quint32 version = 0;
    in >> tag >> version;
    if (tag != kFileTag || version > kFileVersion)
        return false;
    in >> map;
    return in.status() == QDataStream::Ok;
}

bool writeTypedSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    QDataStream out(&device);
    out.setVersion(streamVersion());
    out << kFileTag << kFileVersion << map;
    return out.status() == QDataStream::Ok;
}

QSettings::Format typedFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat("prefs", readTypedSettings, writeTypedSettings, Qt::CaseSensitive);
    return format;
}

// QSettings over one file of the typed format; it writes through a temporary
// file renamed over the old one, and locks the file while it does.
class SettingsDomain final : public PreferencesDomain {
public:
    explicit SettingsDomain(std::unique_ptr<QSettings> settings) : mSettings(std::move(settings))
    {
        mSettings->setFallbacksEnabled(false);
    }

    std::optional<PreferenceValue> Value(const std::string& key) override
    {
        if (key.empty())
            return std::nullopt;
        // Another instance may have written since: take its changes in.
        mSettings->sync();
        const QVariant stored = mSettings->value(QString::fromStdString(key));
        if (!stored.isValid())
            return std::nullopt;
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

    bool SetValue(const std::string& key, const PreferenceValue& value) override
    {
        if (key.empty() || !readable())
            return false;
        QVariant stored;
        switch (value.kind) {
            case PreferenceValue::Kind::Bool: stored = value.boolean; break;
            case PreferenceValue::Kind::Integer: stored = qlonglong(value.integer); break;
            case PreferenceValue::Kind::Double: stored = value.real; break;
            case PreferenceValue::Kind::Text: stored = QString::fromStdString(value.text); break;
            case PreferenceValue::Kind::Date:
                stored = QDateTime::fromSecsSinceEpoch(value.instant, QTimeZone::utc());
                break;
            case PreferenceValue::Kind::FileUrl: stored = QUrl::fromLocalFile(QString::fromStdString(value.text)); break;
            case PreferenceValue::Kind::Data:
                stored = QByteArray(reinterpret_cast<const char*>(value.data.data()), qsizetype(value.data.size()));
                break;
        }
        mSettings->setValue(QString::fromStdString(key), stored);
        mSettings->sync();
        return mSettings->status() == QSettings::NoError;
    }

    bool Remove(const std::string& key) override
    {
        if (key.empty() || !readable())
            return false;
        mSettings->remove(QString::fromStdString(key));
        mSettings->sync();
        return mSettings->status() == QSettings::NoError;
    }

private:
    // A file that could not be read (damaged, or written by a later version)
    // is left as it is rather than replaced by the one value being written.
    bool readable()
    {
        mSettings->sync();
        return mSettings->status() != QSettings::FormatError;
    }

    std::unique_ptr<QSettings> mSettings;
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
    return std::make_unique<SettingsDomain>(
        std::make_unique<QSettings>(typedFormat(), QSettings::UserScope, "Orvalis", "Orvalis"));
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
    return std::make_unique<SettingsDomain>(
        std::make_unique<QSettings>(QString::fromStdString(file.string()), typedFormat()));
}

std::unique_ptr<PreferencesDomain> MakeMemoryPreferencesDomain()
{
    return std::make_unique<MemoryDomain>();
}
