#pragma once
// Links with outside address books (directories), kept in the group's
// 'EXTL' set under the directory's name (1548 bytes), and the identifiers
// that tie a third party to an entry of such a book, in the 'EXID' set
// (256 bytes). Stored layouts are exact; see ORVRecordLayout.h for the
// conversions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPCryptUtils.h"

class CPAddressBook;

// 1 is this machine's address book (the vCard folder of
// MacAppleAddressBook), 2 and 3 are SOAP directories; the other kinds open
// no book.
using ORVExternLinkType = unsigned char;
enum : ORVExternLinkType { kExternLinkMachine = 1, kExternLinkSOAP = 2, kExternLinkSOAPService = 3 };

#pragma pack(push, 1)

struct ORVExternLink {
    ORVExternLinkType type = 1;
    unsigned char pad1 = 0;
    std::int32_t options = 0;
    std::int32_t linkOptions = 0;  // specific to the kind
    Str255 param1 = {};            // SOAP: server address and port
    Str255 param2 = {};            // SOAP: the user's initials; kind 3: also the service
    Str255 param3 = {};
    Str255 param4 = {};
    Str255 param5 = {};
    CPCryptStringVersion crypt = kCPCryptScrambled;  // form of `password`
    unsigned char pad2 = 0;
    Str255 password = {};  // scrambled

    // A new book of this directory, owned by the caller: the machine's
    // address book for kind 1; for the SOAP kinds over HTTPS when `param1`
    // names "https://", else over HTTP. False, creating nothing, for other
    // kinds, or when the server's address leaves no room for the paths.
    bool GetAddressBook(std::unique_ptr<CPAddressBook>* book) const;
    // The user and the password (256-byte buffers) of a SOAP directory: the
    // password the keyring holds under `secretKey` (the link's key, see
    // ORVUserInterface::GetFileSecretKey; null or empty for none), else the
    // one an older file keeps scrambled in `password`; false, writing
    // nothing, for other kinds.
    bool GetUserAndPassword(const unsigned char* secretKey, unsigned char* user, unsigned char* password) const;
    // Files `text` as the link's password: in the keyring under `secretKey`,
    // the record keeping scheme 1 and an empty field; an empty text removes
    // the keyring's entry. Without a key (for a password that is not empty),
    // or when the keyring refuses, the answer is false (*error, when given,
    // says why) and the password is kept nowhere: never in the record.
    bool StorePassword(const unsigned char* secretKey, const unsigned char* text, std::string* error = nullptr);
    // Whether the SOAP directory would receive the user's login over plain
    // HTTP from another machine: an address that does not start with
    // "https://" and names a host other than this machine's loopback.
    // Such a directory is refused, in its dialog and when opened.
    bool SendsLoginInTheClear() const;
    // The password the keyring holds under `fromKey` filed under `toKey`
    // too, unless `toKey` holds one already; true when there was one to
    // copy and it was copied.
    static bool CopyStoredPassword(const unsigned char* fromKey, const unsigned char* toKey);
    // The keyring's entry under `secretKey` removed (none is no error).
    static bool RemoveStoredPassword(const unsigned char* secretKey);
    // The directory's book, available and open, handed to the caller; on
    // failure an alert naming the directory (`name`) says why, except for a
    // kind that has no book, and nothing is kept. The password is read as
    // GetUserAndPassword reads it. A directory that would receive the login
    // in the clear (SendsLoginInTheClear) is refused before anything is
    // sent.
    bool OpenAddressBook(const unsigned char* name, const unsigned char* secretKey,
                         std::unique_ptr<CPAddressBook>* book) const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The identifier of a person or a company in an outside address book.
struct ORVExternID {
    Str255 id = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}
};

#pragma pack(pop)

// The setting that names the service of kind-2 directories.
inline constexpr std::string_view kORVExternLinkServiceKey = "ORVExternLink:SOAPService";
inline constexpr std::string_view kORVExternLinkDefaultService = "ORVAnnuaire";

static_assert(sizeof(ORVExternLink) == 1548);
static_assert(offsetof(ORVExternLink, options) == 2);
static_assert(offsetof(ORVExternLink, linkOptions) == 6);
static_assert(offsetof(ORVExternLink, param1) == 10);
static_assert(offsetof(ORVExternLink, param2) == 266);
static_assert(offsetof(ORVExternLink, param5) == 1034);
static_assert(offsetof(ORVExternLink, crypt) == 1290);
static_assert(offsetof(ORVExternLink, password) == 1292);

static_assert(sizeof(ORVExternID) == 256);
