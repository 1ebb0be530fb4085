#pragma once
// The account group's identity, backup schedule, group-wide views (balances,
// budget, schedule, currency converter) and the sending of balances, each a
// numbered record of the group's preferences set ('PREF'); three records
// that the stored layouts define but nothing stores; and the table of the
// group's preference ids, which the group reads and writes in its order.
// Stored layouts are exact; see ORVRecordLayout.h for the conversions every
// record follows.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"

// Channel of the sending of balances: 1 e-mail, 2 address book, 3 system
// calendar, 4 the phone application.
using ORVSendSoldesMethod = unsigned char;
enum : ORVSendSoldesMethod {
    kSendSoldesEmail = 1,
    kSendSoldesAddressBook = 2,
    kSendSoldesCalendar = 3,
    kSendSoldesPhone = 4,
};

#pragma pack(push, 1)

// The identity of the group's owner (group 1014 "Identité"; each account
// keeps a copy as its 1014 "User Address").
struct ORVUserAddressPrefs {
    ORVUserAddress userAddress;

    void Encode(const CPDataEncoding& to) { userAddress.Encode(to); }
    void Decode(const CPDataEncoding& from) { userAddress.Decode(from); }
    void ByteSwap() {}
};

// Automatic backup of the group (1040); checked when the group opens.
struct ORVUserBackupPrefs {
    static constexpr CPResID kPrefsID = 1040;
    static constexpr std::string_view kPrefsName = "Backup";

    Boolean enabled = 0;
    unsigned char pad1 = 0;
    CPDate nextDate = CPGetDate();  // the next backup; now by default
    std::uint32_t delay = 7;        // days between two backups

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The group balances view (1003).
struct ORVUserSoldesPrefs {
    static constexpr CPResID kPrefsID = 1003;
    static constexpr std::string_view kPrefsName = "Soldes globaux";

    DeviseCode devise = 0;
    short display = 1;  // display mode, read by the balances view

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The group budget (1010): targets in the view flag.
struct ORVUserBudgetPrefs : ORVTotalsViewLayout {
    static constexpr CPResID kPrefsID = 1010;
    static constexpr std::string_view kPrefsName = "Budget";
};

// The group schedule (1045).
struct ORVUserEcheancierPrefs {
    static constexpr CPResID kPrefsID = 1045;
    static constexpr std::string_view kPrefsName =
        "Ech\x8E"
        "ancier";  // Mac Roman

    Boolean synchronize = 0;  // keeps itself in step with the system calendar

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// The currency converter (1025).
struct ORVEuroConverterPrefs {
    static constexpr CPResID kPrefsID = 1025;
    static constexpr std::string_view kPrefsName = "Convertisseur Euro";

    DeviseCode firstDevise = ORVDeviseCode("FRF");
    Montant firstAmount = 0;
    DeviseCode secondDevise = ORVDeviseCode("EUR");
    Montant secondAmount = 0;
    Boolean firstToSecond = 1;
    unsigned char pad1 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The sending of the accounts' balances (1035). The record keeps the phone
// key and the other texts as they are given; the sending alone uses them.
struct ORVUserSendSoldesPrefs {
    static constexpr CPResID kPrefsID = 1035;
    static constexpr std::string_view kPrefsName = "Envoi des soldes";

    ORVSendSoldesMethod sendMethod = kSendSoldesPhone;
    unsigned char pad1 = 0;
    Str255 email = {};      // where the balances are mailed
    Str255 emailSMTP = {};  // outgoing mail server
    Boolean emailAuto = 0;  // mail on a schedule
    unsigned char pad2 = 0;
    CPDate emailNextDate = 0;
    short emailDelay = 8;   // days between two mailings
    Str255 addressID = {};  // address-book entry that receives the balances
    Boolean addressUpdateAuto = 0;
    unsigned char pad3 = 0;
    Str255 taskID = {};  // calendar item that receives the balances
    Boolean taskUpdateAuto = 0;
    Str255 phoneKey = {};  // identifies the user with the phone service
    Boolean phoneUpdateAuto = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Defined by the stored layouts; nothing stores or reads these three.
struct ORVUserSynchroiOSPrefs {
    Boolean on = 0;
    Str255 groupe = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}
};

struct ORVUserSynchroMobilePrefs {
    std::int32_t pdaIndex = 1;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct ORVM6boutiquePrefs {
    CPDate lastUpdate = 0;  // swapped, never moved to another date origin
    Str255 login = {};
    // Scrambled (version 1); encoding converts it like any text.
    Str255 password = {};
    Str255 folderName = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(ORVUserAddressPrefs) == 406);
static_assert(offsetof(ORVUserAddressPrefs, userAddress.email) == 320);
static_assert(offsetof(ORVUserAddressPrefs, userAddress.siren) == 384);
static_assert(offsetof(ORVUserAddressPrefs, userAddress.codeAPE) == 400);

static_assert(sizeof(ORVUserBackupPrefs) == 10);
static_assert(offsetof(ORVUserBackupPrefs, nextDate) == 2);
static_assert(offsetof(ORVUserBackupPrefs, delay) == 6);

static_assert(sizeof(ORVUserSoldesPrefs) == 6);
static_assert(offsetof(ORVUserSoldesPrefs, display) == 4);
static_assert(sizeof(ORVUserBudgetPrefs) == 20);
static_assert(sizeof(ORVUserEcheancierPrefs) == 1);

static_assert(sizeof(ORVEuroConverterPrefs) == 26);
static_assert(offsetof(ORVEuroConverterPrefs, firstAmount) == 4);
static_assert(offsetof(ORVEuroConverterPrefs, secondDevise) == 12);
static_assert(offsetof(ORVEuroConverterPrefs, secondAmount) == 16);
static_assert(offsetof(ORVEuroConverterPrefs, firstToSecond) == 24);

static_assert(sizeof(ORVUserSendSoldesPrefs) == 1294);
static_assert(offsetof(ORVUserSendSoldesPrefs, email) == 2);
static_assert(offsetof(ORVUserSendSoldesPrefs, emailSMTP) == 258);
static_assert(offsetof(ORVUserSendSoldesPrefs, emailNextDate) == 516);
static_assert(offsetof(ORVUserSendSoldesPrefs, emailDelay) == 520);
static_assert(offsetof(ORVUserSendSoldesPrefs, addressID) == 522);
static_assert(offsetof(ORVUserSendSoldesPrefs, taskID) == 780);
static_assert(offsetof(ORVUserSendSoldesPrefs, taskUpdateAuto) == 1036);
static_assert(offsetof(ORVUserSendSoldesPrefs, phoneKey) == 1037);
static_assert(offsetof(ORVUserSendSoldesPrefs, phoneUpdateAuto) == 1293);

static_assert(sizeof(ORVUserSynchroiOSPrefs) == 257);
static_assert(sizeof(ORVUserSynchroMobilePrefs) == 4);
static_assert(sizeof(ORVM6boutiquePrefs) == 772);
static_assert(offsetof(ORVM6boutiquePrefs, login) == 4);
static_assert(offsetof(ORVM6boutiquePrefs, password) == 260);
static_assert(offsetof(ORVM6boutiquePrefs, folderName) == 516);

// The group's preference ids, in the order it reads and writes them
// (902 and 903, the last two, are read and written on their own, when asked).
ORVPrefsTable ORVUserPrefsTable();
