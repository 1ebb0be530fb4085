/*
 * Opens outside address books for directory links and looks after the login they need.
 * OpenAddressBook drives the path: it turns away an address that would expose the login, has
 * GetAddressBook build the book from the record's texts, fetches user and password through
 * GetUserAndPassword, then opens the book and hands it over. Passwords are filed in the keyring by
 * StorePassword and its companions, which share one secrets domain; the record's own `password` is
 * only read as a fallback. The field tables at the top drive the conversions of both stored
 * records.
 */
#include "app/records/ORVExternLink.h"
#include "app/records/ORVRecordTables.h"

#include <cctype>
#include <cstring>
#include <string>

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/soap/CPSOAPAddressBook.h"
#include "platform/services/MacAppleAddressBook.h"

namespace {

using Link = ORVExternLink;
// Encode, Decode and ByteSwap all walk this table, so a field added to the record needs its entry
// here. `type` and `crypt` are single bytes with no byte order and no text, and have none.
constexpr ORVField kExternLinkFields[] = {
    ORV_FIELD(Link, options, kORVInteger),
    ORV_FIELD(Link, linkOptions, kORVInteger),
    ORV_FIELD(Link, param1, kORVText),
    ORV_FIELD(Link, param2, kORVText),
    ORV_FIELD(Link, param3, kORVText),
    ORV_FIELD(Link, param4, kORVText),
    ORV_FIELD(Link, param5, kORVText),
    // The scrambled password converts like any text.
    ORV_FIELD(Link, password, kORVText),
};
static_assert(ORVFieldsFit(kExternLinkFields, sizeof(Link)));

constexpr ORVField kExternIDFields[] = {
    ORV_FIELD(ORVExternID, id, kORVText),
};
static_assert(ORVFieldsFit(kExternIDFields, sizeof(ORVExternID)));

// The messages of directory links: string list 614.
constexpr short kMessagesList = 614;
constexpr short kCannotReach = 3;
constexpr short kCannotOpen = 4;

bool isSOAP(ORVExternLinkType type)
{
    return type == kExternLinkSOAP || type == kExternLinkSOAPService;
}

// The first byte is the length, so the characters start at text + 1 and no closing zero is needed.
std::string textOf(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// `path` on the server named by `server` ("host:port" or a whole
// address): a bare server is reached over HTTP, an address keeps its own
// scheme. False when the whole does not fit a text.
bool serverAddress(const unsigned char* server, std::string_view path, unsigned char* out)
{
    std::string address = textOf(server);
    if (!startsWithNoCase(address, "https://") && !startsWithNoCase(address, "http://"))
        address.insert(0, "http://");
    while (address.ends_with('/'))
        address.pop_back();
    address += path;
    if (address.size() > 255)
        return false;
    out[0] = static_cast<unsigned char>(address.size());
    address.copy(reinterpret_cast<char*>(out + 1), address.size());
    return true;
}

unsigned char* builtInService(unsigned char* out)
{
    // The same text names both the preferences domain and the key read inside it.
    unsigned char key[256], fallback[256];
    CPUtf8ToPString(kORVExternLinkServiceKey, key);
    CPUtf8ToPString(kORVExternLinkDefaultService, fallback);
    CPPreferences preferences(key);
    preferences.ReadPreference(key, fallback, out);
    return out;
}

// The keyring's domain of the program's secrets.
CPPreferences secretsDomain()
{
    unsigned char name[256];
    return CPPreferences(CPUtf8ToPString("Orvalis", name));
}

// `name` takes the place of the ^1 mark in the message.
void alertAbout(short index, const unsigned char* name)
{
    unsigned char text[256];
    CPStrGet(kMessagesList, index, text);
    CPStrInsertVar(text, 1, name);
    CPAlertDialog(text);
}

// The host named by a directory's address ("host", "host:port",
// "scheme://host:port/path", "[::1]:port"), in lower case.
std::string hostOf(const std::string& address)
{
    std::string rest = address;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string::npos)
        rest.erase(0, scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos)
        rest.erase(0, at + 1);
    std::string host;
    // An address in brackets has colons of its own, so the port is cut at ':' only without
    // brackets. "[::1]:80" has its ']' at 4 and keeps 3 characters from 1: "::1". Without a ']'
    // all that follows '[' is kept.
    if (!rest.empty() && rest.front() == '[')
        host = rest.substr(1, rest.find(']') == std::string::npos ? std::string::npos : rest.find(']') - 1);
    else
        host = rest.substr(0, rest.find(':'));
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

// Whether what is sent to `host` stays on this machine: "localhost", "::1"
// or an address 127.x.x.x written in numbers.
bool isLoopback(const std::string& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    // The digits-and-dots test matters: a name such as "127.example" starts alike but may lead to
    // any machine. `host` must already be in lower case, as hostOf returns it.
    return host.rfind("127.", 0) == 0 &&
           host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

bool ORVExternLink::SendsLoginInTheClear() const
{
    if (!isSOAP(type))
        return false;
    const std::string address = textOf(param1);
    return !startsWithNoCase(address, "https://") && !isLoopback(hostOf(address));
}

bool ORVExternLink::GetAddressBook(std::unique_ptr<CPAddressBook>* book) const
{
    // The folder of the "ContactsFolder" preference, looked up at Open.
    if (type == kExternLinkMachine) {
        *book = std::make_unique<MacAppleAddressBook>();
        return true;
    }
    if (!isSOAP(type))
        return false;
    unsigned char soapURL[256], wsdlURL[256], service[256];
    if (!serverAddress(param1, "/4DSOAP/", soapURL) || !serverAddress(param1, "/4DWSDL/", wsdlURL))
        return false;
    // Kind 2 takes its service from the preferences, kind 3 from `param2`, the very field
    // GetUserAndPassword gives out as the user.
    if (type == kExternLinkSOAP)
        builtInService(service);
    else
        CPStrCopy(param2, service);
    *book = std::make_unique<CPSOAPAddressBook>(soapURL, wsdlURL, service, param3, param4);
    return true;
}

bool ORVExternLink::GetUserAndPassword(const unsigned char* secretKey, unsigned char* user,
                                       unsigned char* passwordOut) const
{
    if (!isSOAP(type))
        return false;
    CPStrCopy(param2, user);
    // The keyring is asked first and only with a usable key; the scrambled field serves when there
    // is no key or the read fails.
    if (secretKey && secretKey[0] > 0 && secretsDomain().ReadSecretPreference(secretKey, passwordOut))
        return true;
    CPUncryptString(password, crypt, passwordOut);
    return true;
}

bool ORVExternLink::StorePassword(const unsigned char* secretKey, const unsigned char* text, std::string* error)
{
    // The record never keeps a password, not even scrambled: it goes to
    // the keyring or nowhere.
    crypt = kCPCryptScrambled;
    // Done before any test, so the record loses its old password even when the call then fails.
    // `text` must therefore not point at this record's `password`: it would be emptied before
    // being read.
    std::memset(password, 0, sizeof password);
    const bool keyed = secretKey && secretKey[0] > 0;
    if (!keyed) {
        // Without a key, an empty text asks for nothing to be kept, which the cleared record
        // already satisfies.
        if (text[0] == 0)
            return true;
        if (error)
            *error = "aucune clé du trousseau pour ce répertoire";
        return false;
    }
    CPPreferences secrets = secretsDomain();
    return text[0] > 0 ? secrets.WriteSecretPreference(secretKey, text, error)
                       : secrets.RemoveSecretPreference(secretKey, error);
}

bool ORVExternLink::CopyStoredPassword(const unsigned char* fromKey, const unsigned char* toKey)
{
    if (!fromKey || !toKey || fromKey[0] == 0 || toKey[0] == 0)
        return false;
    CPPreferences secrets = secretsDomain();
    unsigned char secret[256] = {0};
    unsigned char existing[256] = {0};
    bool copied = false;
    // `toKey` is read first: when it holds an entry, the other read and the write are both
    // skipped, so an existing password is never replaced. An empty secret is not copied.
    if (!secrets.ReadSecretPreference(toKey, existing) && secrets.ReadSecretPreference(fromKey, secret) &&
        secret[0] > 0)
        copied = secrets.WriteSecretPreference(toKey, secret);
    // Both buffers may hold a password, and every path past the reads comes through here.
    // explicit_bzero is used because a plain memset before the return could be dropped by the
    // compiler.
    explicit_bzero(secret, sizeof secret);
    explicit_bzero(existing, sizeof existing);
    return copied;
}

bool ORVExternLink::RemoveStoredPassword(const unsigned char* secretKey)
{
    return secretKey && secretKey[0] > 0 && secretsDomain().RemoveSecretPreference(secretKey);
}

bool ORVExternLink::OpenAddressBook(const unsigned char* name, const unsigned char* secretKey,
                                    std::unique_ptr<CPAddressBook>* book) const
{
    if (SendsLoginInTheClear()) {
        // The login would cross the network readable by anyone on the way.
        unsigned char text[256];
        CPUtf8ToPString("Impossible d'ouvrir ^1 : son adresse n'est pas en https://, le mot de passe y passerait en "
                        "clair.",
                        text);
        CPStrInsertVar(text, 1, name);
        CPAlertDialog(text);
        return false;
    }
    std::unique_ptr<CPAddressBook> opened;
    if (!GetAddressBook(&opened)) {
        // A directory that has a book but whose address cannot hold the
        // server's paths cannot be reached.
        if (isSOAP(type))
            alertAbout(kCannotReach, name);
        return false;
    }
    // GetUserAndPassword writes nothing for the machine's address book, so these zeroed buffers
    // then reach Open as an empty user and password.
    unsigned char user[256] = {0};
    unsigned char secret[256] = {0};
    GetUserAndPassword(secretKey, user, secret);
    bool open = false;
    if (!opened->IsAvailable())
        alertAbout(kCannotReach, name);
    else if (!(open = opened->Open(user, secret)))
        alertAbout(kCannotOpen, name);
    explicit_bzero(secret, sizeof secret);  // not optimised away
    // Tested after the wipe, so the password is erased on failure too. `*book` is assigned only
    // once the book is open; until then `opened` owns it and frees it on return.
    if (!open)
        return false;
    *book = std::move(opened);
    return true;
}

void ORVExternLink::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kExternLinkFields, to);
}

void ORVExternLink::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kExternLinkFields, from);
}

void ORVExternLink::ByteSwap()
{
    ORVByteSwapFields(this, kExternLinkFields);
}

void ORVExternID::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kExternIDFields, to);
}

void ORVExternID::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kExternIDFields, from);
}

ORVRecordFieldTables ORVExternLinkFieldTables()
{
    // Static, so the tables outlive the call that returns them.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVExternLink, kExternLinkFields),
        ORV_RECORD_TABLE(ORVExternID, kExternIDFields),
    };
    return kTables;
}
