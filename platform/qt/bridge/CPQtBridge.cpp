#include "platform/qt/bridge/CPQtBridge.h"

#include "framework/core/CPBridge.h"
#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"
#include "system/SystemInfo.h"
#include "system/Zip.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

namespace {

// The Mac Roman form of a text, cut to what the bridge writes.
std::string MacRomanCut(std::string_view utf8)
{
    std::string macRoman = Utf8ToMacRoman(utf8);
    if (macRoman.size() > kCPQtBridgeTextBytes)
        macRoman.resize(kCPQtBridgeTextBytes);
    return macRoman;
}

struct FixedFont {
    unsigned short id;
    const char* name;
};
constexpr FixedFont kFixedFonts[] = {{0, "System"}, {3, "Geneva"}, {5, "Arial"}};

struct FontRegistry {
    bool loaded = false;
    std::map<unsigned short, std::string> namesByID;
    std::unordered_map<std::string, unsigned short> idsByName;
    std::map<unsigned short, std::map<double, QFont>> fontsByIDAndSize;
};

FontRegistry& Registry()
{
    static FontRegistry registry;
    return registry;
}

void LoadFontsOnFirstNeed()
{
    if (!Registry().loaded)
        CPQtPreloadFonts();
}

struct DarkModeState {
    bool shouldUpdate = true;
    bool dark = false;
};

DarkModeState& DarkMode()
{
    static DarkModeState state;
    return state;
}

bool LightAppearanceForced()
{
    const std::optional<PreferenceValue> value = ApplicationPreferencesDomain().Value(kCPQtForceLightAppearanceKey);
    if (!value)
        return false;
    switch (value->kind) {
        case PreferenceValue::Kind::Bool: return value->boolean;
        case PreferenceValue::Kind::Integer: return value->integer != 0;
        default: return false;
    }
}

QFont UserFont(double size)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts

unsigned char* CPQtUtf8ToPString(std::string_view utf8, unsigned char* out)
{
    const std::string macRoman = MacRomanCut(utf8);
    std::memcpy(out + 1, macRoman.data(), macRoman.size());
    out[0] = static_cast<unsigned char>(macRoman.size());
    return out;
}

char* CPQtUtf8ToMacRomanCString(std::string_view utf8, char* out)
{
    const std::string macRoman = MacRomanCut(utf8);
    std::memcpy(out, macRoman.data(), macRoman.size());
    out[macRoman.size()] = '\0';
    return out;
}

char* CPQtUtf8ToUtf8CString(std::string_view utf8, char* out)
{
    std::size_t n = std::min(utf8.size(), kCPQtBridgeTextBytes);
    // Back off continuation bytes so that no character is split.
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(out, utf8.data(), n);
    out[n] = '\0';
    return out;
}

std::string CPQtFourCharCodeToUtf8(std::uint32_t code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return MacRomanToUtf8(std::string_view(bytes, 4));
}

QString CPQtStringFromPString(const unsigned char* text)
{
    return QString::fromStdString(CPPStringToUtf8(text));
}

unsigned char* CPQtStringToPString(const QString& text, unsigned char* out)
{
    return CPQtUtf8ToPString(text.toStdString(), out);
}

QString CPQtStringFromFourCharCode(std::uint32_t code)
{
    return QString::fromStdString(CPQtFourCharCodeToUtf8(code));
}

QString CPQtStringFromMacRoman(const std::string& macRoman)
{
    return QString::fromStdString(MacRomanToUtf8(macRoman));
}

std::string CPQtStringToMacRoman(const QString& text)
{
    return Utf8ToMacRoman(text.toStdString());
}

QString CPQtStringFromHandle(Handle h)
{
    return QString::fromStdString(CPHandleToUtf8(h));
}

Handle CPQtStringToHandle(const QString& text)
{
    return CPUtf8ToHandle(text.toStdString());
}

QByteArray CPQtDataFromHandle(Handle h)
{
    const std::vector<unsigned char> bytes = CPHandleToData(h);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

Handle CPQtDataToHandle(const QByteArray& data)
{
    return CPNewHandle(data.constData(), long(data.size()));
}

// ---------------------------------------------------------------------------
// Files and data

std::string CPQtFileSpecToPath(const CPFileSpec& spec)
{
    return spec.GetUtf8Path();
}

CPFileSpec CPQtPathToFileSpec(std::string_view utf8Path)
{
    return CPFileSpec(std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end())));
}

std::optional<std::string> CPQtFolderPathWithName(const CPFileSpec& folder, const unsigned char* name)
{
    if (folder.IsEmpty())
        return std::nullopt;
    const std::string component = CPPStringToUtf8(name);
    const std::filesystem::path path =
        folder.GetPath() / std::filesystem::path(std::u8string(component.begin(), component.end()));
    return path.string();
}

std::size_t CPQtCopyData(const std::vector<unsigned char>& data, void* destination, std::size_t max)
{
    const std::size_t n = std::min(max, data.size());
    if (n > 0)
        std::memcpy(destination, data.data(), n);
    return n;
}

std::optional<std::vector<unsigned char>> CPQtExtractFileFromZip(const CPFileSpec& archive, std::string_view member,
                                                                 std::string* error)
{
    std::optional<std::vector<unsigned char>> bytes;
    ZipEntryFailure failure = ZipEntryFailure::Unreadable;
    if (!archive.IsEmpty() && !member.empty())
        bytes = ReadZipEntry(archive.GetPath(), member, &failure);
    if (!bytes && error) {
        const std::string named = "Le fichier \xC2\xAB " + std::string(member) + " \xC2\xBB de l'archive \xC2\xAB " +
                                  archive.GetUtf8Path() + " \xC2\xBB";
        if (failure == ZipEntryFailure::TooLarge)
            *error = named + " d\xC3\xA9passe " + std::to_string(kZipEntryLimit >> 20) +
                     " Mo : il est trop grand pour \xC3\xAAtre lu.";
        else
            *error = named + " ne peut pas \xC3\xAAtre lu.";
    }
    return bytes;
}

QString CPQtPathFromFileSpec(const CPFileSpec& spec)
{
    return QString::fromStdString(spec.GetUtf8Path());
}

CPFileSpec CPQtFileSpecFromPath(const QString& path)
{
    return CPQtPathToFileSpec(path.toStdString());
}

QUrl CPQtUrlFromFileSpec(const CPFileSpec& spec)
{
    return spec.IsEmpty() ? QUrl() : QUrl::fromLocalFile(CPQtPathFromFileSpec(spec));
}

CPFileSpec CPQtFileSpecFromUrl(const QUrl& url)
{
    return url.isLocalFile() ? CPQtFileSpecFromPath(url.toLocalFile()) : CPFileSpec();
}

// ---------------------------------------------------------------------------
// Dates and colours

QDateTime CPQtDateTimeFromCPDate(CPDate date)
{
    return QDateTime::fromSecsSinceEpoch(CPDateToUnixSeconds(date), Qt::UTC);
}

CPDate CPQtCPDateFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        throw CPDateOutOfRange();
    return CPDateFromUnixSeconds(dateTime.toSecsSinceEpoch());
}

CPQtColorComponents CPQtColorComponentsOf(const RGBColor& color, double alpha)
{
    return CPQtColorComponents{color.red / 65536.0, color.green / 65536.0, color.blue / 65536.0, alpha};
}

QColor CPQtColor(const RGBColor& color, double alpha)
{
    const CPQtColorComponents c = CPQtColorComponentsOf(color, alpha);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// ---------------------------------------------------------------------------
// Fonts

unsigned short CPQtFontIDWithName(std::string_view utf8Name)
{
    for (const FixedFont& fixed : kFixedFonts)
        if (utf8Name == fixed.name)
            return fixed.id;
    const std::string name = MacRomanCut(utf8Name);
    std::uint8_t oddSum = 0, evenSum = 0, bit0 = 0, bit1 = 0, bit2 = 0;
    for (std::size_t i = 1; i <= name.size(); ++i) {
        auto c = static_cast<signed char>(name[i - 1]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<signed char>(c - 'a');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<signed char>(c - 'A');
        if (i % 2 == 1)
            oddSum = static_cast<std::uint8_t>(oddSum + c);
        else
            evenSum = static_cast<std::uint8_t>(evenSum + c);
        bit0 = static_cast<std::uint8_t>(bit0 + ((c & 1) != 0));
        bit1 = static_cast<std::uint8_t>(bit1 + ((c & 2) != 0));
        bit2 = static_cast<std::uint8_t>(bit2 + ((c & 4) != 0));
    }
    const unsigned low = (oddSum + 16u * evenSum) % 256u;
    const unsigned high = (bit0 % 2 ? 128u : 0u) + (bit1 % 2 ? 64u : 0u) + (bit2 % 2 ? 32u : 0u) + name.size() % 32u;
    return static_cast<unsigned short>(high * 256u + low);
}

void CPQtPreloadFonts()
{
    // The font database needs the application object; without one the
    // registry stays empty and is filled at the next need.
    if (!QGuiApplication::instance())
        return;
    Registry().loaded = true;
    for (const QString& family : QFontDatabase::families()) {
        const std::string name = family.toStdString();
        CPQtPreloadFontWithID(CPQtFontIDWithName(name), name);
    }
}

void CPQtPreloadFontWithID(unsigned short id, std::string_view utf8Name)
{
    FontRegistry& registry = Registry();
    const std::string name(utf8Name);
    const auto known = registry.namesByID.find(id);
    if (known != registry.namesByID.end() && known->second != name)
        WriteSystemLog("Font ID " + std::to_string(id) + " for name " + name +
                       " already exists with font : " + known->second);
    registry.namesByID[id] = name;
    registry.idsByName[name] = id;
}

std::string CPQtFontName(unsigned short id)
{
    for (const FixedFont& fixed : kFixedFonts)
        if (id == fixed.id)
            return fixed.name;
    LoadFontsOnFirstNeed();
    const auto found = Registry().namesByID.find(id);
    return found == Registry().namesByID.end() ? std::string() : found->second;
}

unsigned short CPQtFontID(std::string_view utf8Name)
{
    LoadFontsOnFirstNeed();
    const auto found = Registry().idsByName.find(std::string(utf8Name));
    return found == Registry().idsByName.end() ? 0 : found->second;
}

QFont CPQtFontWithID(unsigned short id, double size)
{
    auto& sizes = Registry().fontsByIDAndSize[id];
    const auto cached = sizes.find(size);
    if (cached != sizes.end())
        return cached->second;
    if (id == 0)
        return sizes.emplace(size, UserFont(size)).first->second;
    QString family = QString::fromStdString(CPQtFontName(id));
    // The printed reports ask for "Arial": its metric twin keeps their
    // columns where they were laid out.
    if (family == QLatin1String("Arial") && !QFontDatabase::hasFamily(family) &&
        QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        family = QStringLiteral("Liberation Sans");
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return UserFont(size);
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return sizes.emplace(size, font).first->second;
}

// ---------------------------------------------------------------------------
// Dark mode and views

bool CPQtIsDarkMode()
{
    DarkModeState& state = DarkMode();
    if (state.shouldUpdate && QGuiApplication::instance()) {
        state.dark = !LightAppearanceForced() && QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
        state.shouldUpdate = false;
    }
    return state.dark;
}

void CPQtUpdateDarkMode()
{
    DarkMode().shouldUpdate = true;
}

QWidget* CPQtFindMouseMoveHandler(QWidget* view, const QPointF& point, QPointF* local)
{
    QPointF at = point;
    bool descended = true;
    while (view && descended) {
        descended = false;
        for (QObject* object : view->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || child->isHidden())
                continue;
            const QRect frame = child->geometry();
            // Edges included, as the frame's right and bottom lines count.
            if (at.x() >= frame.x() && at.x() <= frame.x() + frame.width() && at.y() >= frame.y() &&
                at.y() <= frame.y() + frame.height()) {
                at -= QPointF(frame.topLeft());
                view = child;
                descended = true;
                break;
            }
        }
    }
    if (local)
        *local = at;
    return view;
}
