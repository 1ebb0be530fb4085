#include "app/group/business/ORVUserBareme.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPTextConverter.h"
#include "framework/internet/CPDownload.h"
#include "framework/internet/CPReachability.h"
#include "framework/languages/CPPropertyList.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

// The values of the query that name this edition to the service.
constexpr const char* kBaremeQuery = "baremeUpdate";
constexpr const char* kBaremeProduct = "ORV_AUTOENTREPRENEUR";
constexpr const char* kBaremePlatform = "MAC";
constexpr const char* kBaremeLocation = "FR";
constexpr unsigned short kBaremeOptionKey = 0x0800;
constexpr unsigned int kBaremeTextCreator = 'ttxt';
constexpr unsigned int kBaremeTextType = 'TEXT';

using BaremeField = double ORVUserAutoEntBaremePrefs::*;

// The figures of the table by key; a "_RSI" key of the liberal profession
// fills the field of the key without it.
constexpr struct {
    const char* key;
    BaremeField field;
} kBaremeFields[] = {
    {"CAMaxi_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::caMaxiActiviteCommerciale},
    {"CAMaxi_ServicesBIC", &ORVUserAutoEntBaremePrefs::caMaxiPrestationServicesBIC},
    {"CAMaxi_ServicesBNC", &ORVUserAutoEntBaremePrefs::caMaxiPrestationServicesBNC},
    {"CotisationsSociales_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::cotSocActiviteCommerciale},
    {"CotisationsSociales_ServicesBIC", &ORVUserAutoEntBaremePrefs::cotSocPrestationsServicesBIC},
    {"CotisationsSociales_ServicesBNC", &ORVUserAutoEntBaremePrefs::cotSocPrestationsServicesBNC},
    {"CotisationsSociales_Liberal", &ORVUserAutoEntBaremePrefs::cotSocActiviteLiberaleRSI},
    {"CotisationsSociales_Liberal_RSI", &ORVUserAutoEntBaremePrefs::cotSocActiviteLiberaleRSI},
    {"CotisationsSociales_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::cotSocActiviteLiberaleCIPAV},
    {"PrelevementLiberatoire_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::preLibActiviteCommerciale},
    {"PrelevementLiberatoire_ServicesBIC", &ORVUserAutoEntBaremePrefs::preLibPrestationsServicesBIC},
    {"PrelevementLiberatoire_ServicesBNC", &ORVUserAutoEntBaremePrefs::preLibPrestationsServicesBNC},
    {"PrelevementLiberatoire_Liberal", &ORVUserAutoEntBaremePrefs::preLibActiviteLiberaleRSI},
    {"PrelevementLiberatoire_Liberal_RSI", &ORVUserAutoEntBaremePrefs::preLibActiviteLiberaleRSI},
    {"PrelevementLiberatoire_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::preLibActiviteLiberaleCIPAV},
    {"CotisationsSociales_ACCRE1_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::cotSocACCRE1ActiviteCommerciale},
    {"CotisationsSociales_ACCRE1_ServicesBIC", &ORVUserAutoEntBaremePrefs::cotSocACCRE1PrestationsServicesBIC},
    {"CotisationsSociales_ACCRE1_ServicesBNC", &ORVUserAutoEntBaremePrefs::cotSocACCRE1PrestationsServicesBNC},
    {"CotisationsSociales_ACCRE1_Liberal", &ORVUserAutoEntBaremePrefs::cotSocACCRE1ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE1_Liberal_RSI", &ORVUserAutoEntBaremePrefs::cotSocACCRE1ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE1_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::cotSocACCRE1ActiviteLiberaleCIPAV},
    {"CotisationsSociales_ACCRE2_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::cotSocACCRE2ActiviteCommerciale},
    {"CotisationsSociales_ACCRE2_ServicesBIC", &ORVUserAutoEntBaremePrefs::cotSocACCRE2PrestationsServicesBIC},
    {"CotisationsSociales_ACCRE2_ServicesBNC", &ORVUserAutoEntBaremePrefs::cotSocACCRE2PrestationsServicesBNC},
    {"CotisationsSociales_ACCRE2_Liberal", &ORVUserAutoEntBaremePrefs::cotSocACCRE2ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE2_Liberal_RSI", &ORVUserAutoEntBaremePrefs::cotSocACCRE2ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE2_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::cotSocACCRE2ActiviteLiberaleCIPAV},
    {"CotisationsSociales_ACCRE3_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::cotSocACCRE3ActiviteCommerciale},
    {"CotisationsSociales_ACCRE3_ServicesBIC", &ORVUserAutoEntBaremePrefs::cotSocACCRE3PrestationsServicesBIC},
    {"CotisationsSociales_ACCRE3_ServicesBNC", &ORVUserAutoEntBaremePrefs::cotSocACCRE3PrestationsServicesBNC},
    {"CotisationsSociales_ACCRE3_Liberal", &ORVUserAutoEntBaremePrefs::cotSocACCRE3ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE3_Liberal_RSI", &ORVUserAutoEntBaremePrefs::cotSocACCRE3ActiviteLiberaleRSI},
    {"CotisationsSociales_ACCRE3_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::cotSocACCRE3ActiviteLiberaleCIPAV},
    {"TaxeFraisChambre_ActiviteCommerciale", &ORVUserAutoEntBaremePrefs::taxeFraisChambreActiviteCommerciale},
    {"TaxeFraisChambre_ServicesBIC", &ORVUserAutoEntBaremePrefs::taxeFraisChambrePrestationsServicesBIC},
    {"TaxeFraisChambre_ServicesBNC", &ORVUserAutoEntBaremePrefs::taxeFraisChambrePrestationsServicesBNC},
    {"TaxeFraisChambre_Liberal", &ORVUserAutoEntBaremePrefs::taxeFraisChambreActiviteLiberaleRSI},
    {"TaxeFraisChambre_Liberal_RSI", &ORVUserAutoEntBaremePrefs::taxeFraisChambreActiviteLiberaleRSI},
    {"TaxeFraisChambre_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::taxeFraisChambreActiviteLiberaleCIPAV},
    {"TaxeFraisChambre_Artisan_AchatRevente", &ORVUserAutoEntBaremePrefs::taxeFraisChambreArtisansAchatRevente},
    {"TaxeFraisChambre_Artisan_DoubleActivite", &ORVUserAutoEntBaremePrefs::taxeFraisChambreArtisansDoubleActivite},
    {"FormationProfessionelle_Commercant", &ORVUserAutoEntBaremePrefs::formationProCommercant},
    {"FormationProfessionelle_ArtisanHorsAlsace", &ORVUserAutoEntBaremePrefs::formationProArtisanHorsAlsace},
    {"FormationProfessionelle_ArtisanAlsace", &ORVUserAutoEntBaremePrefs::formationProArtisanAlsace},
    {"FormationProfessionelle_Liberal", &ORVUserAutoEntBaremePrefs::formationProLiberalRSI},
    {"FormationProfessionelle_Liberal_RSI", &ORVUserAutoEntBaremePrefs::formationProLiberalRSI},
    {"FormationProfessionelle_Liberal_CIPAV", &ORVUserAutoEntBaremePrefs::formationProLiberalCIPAV},
    {"QuotientFamilial", &ORVUserAutoEntBaremePrefs::quotientFamilial},
};

// The download limit for the time of the check.
class BaremeByteLimit {
public:
    BaremeByteLimit() : mPrevious(CPGetDownloadByteLimit())
    {
        CPSetDownloadByteLimit(std::min<std::size_t>(mPrevious, kORVBaremeMaximumBytes));
    }
    ~BaremeByteLimit() { CPSetDownloadByteLimit(mPrevious); }
    BaremeByteLimit(const BaremeByteLimit&) = delete;
    BaremeByteLimit& operator=(const BaremeByteLimit&) = delete;

private:
    std::size_t mPrevious;
};

struct BaremeHandle {
    Handle handle = nullptr;
    ~BaremeHandle()
    {
        if (handle)
            CPDisposeHandle(handle);
    }
};

std::string BaremeText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool BaremeIsHttps(const std::string& address)
{
    if (address.size() <= 8)
        return false;
    std::string scheme = address.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://";
}

// The host of an https address, without user, port or path.
std::string BaremeHostOf(const std::string& address)
{
    std::string host = address.substr(8);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    if (!host.empty() && host.front() == '[')
        return host.substr(1, host.find(']') == std::string::npos ? std::string::npos : host.find(']') - 1);
    return host.substr(0, host.find(':'));
}

std::string BaremeEncode(const std::string& macRoman)
{
    std::string encoded;
    unsigned char text[256];
    for (const unsigned char c : CPPStringToUtf8(CPStrCopy(CPString(macRoman.c_str()), text))) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += escaped;
        }
    }
    return encoded;
}

// The query's address on the service; false when no service is set or the
// address would not fit.
bool BaremeQueryAddress(unsigned char* address, std::string* host)
{
    unsigned char base[256];
    if (!gGlobalPrefs || !gGlobalPrefs->GetWebServiceAddress(base))
        return false;
    std::string text = BaremeText(base);
    if (!BaremeIsHttps(text))
        return false;
    *host = BaremeHostOf(text);
    if (host->empty())
        return false;
    if (text.back() != '/')
        text += '/';
    unsigned char version[256];
    CPGetApplicationVersion(version);
    text += std::string("index.php?query=") + kBaremeQuery + "&product=" + kBaremeProduct +
            "&version=" + BaremeEncode(BaremeText(version)) + "&platform=" + kBaremePlatform +
            "&loc=" + kBaremeLocation;
    if (text.size() > 255)
        return false;
    CPStrCopy(CPString(text.c_str()), address);
    return true;
}

// The number a figure of the table holds; false for anything else, and
// for a number that is not finite.
bool BaremeFigure(const CPPlistValue& value, double* figure)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        *figure = static_cast<double>(*integer);
    else if (const auto* real = std::get_if<double>(&value))
        *figure = *real;
    else
        return false;
    return std::isfinite(*figure);
}

// Copies the figures of `table` into `bareme`, key by key in the table's
// order.
void ApplyBaremeTable(const CPPlistDictionary& table, ORVUserAutoEntBaremePrefs& bareme)
{
    for (const auto& [key, value] : table.GetEntries()) {
        unsigned char name[256];
        CPUtf8ToPString(key, name);
        double figure = 0;
        if (!BaremeFigure(value, &figure))
            continue;
        for (const auto& known : kBaremeFields)
            if (CPStrEqual(name, CPString(known.key), false, false)) {
                bareme.*known.field = figure;
                break;
            }
    }
}

}  // namespace

// The reply's "MESSAGE" and "URL": lines of a name, a tab, a value and a
// line end, read until a line is not of that form (a last line without its
// line end included); the later of two equal names wins.
void ORVReadBaremeReply(Handle reply, unsigned char* message, unsigned char* url)
{
    CPHandleStream stream(reply, false);
    for (;;) {
        unsigned char name[256];
        unsigned char value[256];
        char terminator = 0;
        bool end = false;
        CPReadText(stream, name, &terminator, &end, kCPTabTextFormat, '\t');
        if (terminator != '\t')
            return;
        CPReadText(stream, value, &terminator, &end, kCPTabTextFormat, '\t');
        if (terminator != '\r' && terminator != '\n')
            return;
        if (CPStrEqual(name, CPString("MESSAGE"), false, false)) {
            CPStrCopy(value, message);
            CPHTMLToMac(message);
        } else if (CPStrEqual(name, CPString("URL"), false, false)) {
            CPStrCopy(value, url);
        }
        if (end)
            return;
    }
}

void ORVCheckBareme(ORVUserPreferences& group, bool quiet, const CPFileSpec* caches)
{
    ORVUserAutoEntBaremePrefs bareme;
    ORVGroupPreferenceBlocksOf(group).Get(&bareme);
    if (!bareme.autoUpdate)
        return;
    unsigned char query[256];
    std::string host;
    if (!BaremeQueryAddress(query, &host))
        return;
    unsigned char hostName[256];
    if (!CPIsConnectedToInternet() || !CPHostCanBeReached(CPStrCopy(CPString(host.c_str()), hostName)))
        return;

    const BaremeByteLimit limit;
    unsigned char message[256] = {0};
    unsigned char url[256] = {0};
    {
        BaremeHandle reply;
        if (!CPDownloadURL(query, &reply.handle))
            return;
        ORVReadBaremeReply(reply.handle, message, url);
    }
    if (message[0])
        CPAlertDialog(message);
    if (!url[0] || !BaremeIsHttps(BaremeText(url)))
        return;
    CPFileSpec folder;
    if (caches)
        folder = *caches;
    else if (!CPGetCacheFolder(&folder) || !CPMakeDirectory(folder))
        return;
    CPFileSpec file;
    CPGetSubFile(folder, kORVBaremeFileName, &file);
    try {
        if (!CPDownloadURL(url, file, kBaremeTextCreator, kBaremeTextType))
            return;
    } catch (const CPException&) {
        return;  // the file could not be written: silent as any other failure
    }

    CPPropertyList list;
    const CPPlistDictionaryRef root = list.OpenExisting(file);
    if (CPGetKeyModifiers() & kBaremeOptionKey) {
        unsigned char question[256];
        if (CPYesOrNotDialog(CPUtf8ToPString("Forcer la mise à jour du barème ?", question)))
            bareme.lastUpdate = 0;
    }
    if (!root)
        return;
    const CPPlistValue* version = root->Find("version");
    const auto* number = version ? std::get_if<std::int64_t>(version) : nullptr;
    unsigned int date = 0;
    const CPPlistDictionaryRef table = list.GetDictionaryDictionary(root, CPString("bareme"));
    if (!number || *number != 1 || !table || !list.GetDictionaryDateValue(root, CPString("date"), &date))
        return;
    if (bareme.lastUpdate != 0 && CPCompareDates(date, bareme.lastUpdate, false) <= 0)
        return;
    ApplyBaremeTable(*table, bareme);
    bareme.lastUpdate = date;
    ORVGroupPreferenceBlocksOf(group).Set(bareme);
    if (quiet)
        return;
    if (message[0]) {
        CPMessageDialog(message);
    } else {
        unsigned char done[256];
        CPMessageDialog(CPUtf8ToPString("Le barème a été mis à jour.", done));
    }
}
