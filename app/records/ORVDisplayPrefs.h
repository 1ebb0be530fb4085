#pragma once
// The account group's general and display settings: the header block of the
// group file (ORVProUserPrefs, 1218 bytes), the display settings as a record
// of their own (ORVStdUserPrefs, 912 bytes) with the 32 user colours, and
// the small view records of the group and of the displays: charts, accounts
// list, split views, list editors. Stored layouts are exact; see
// ORVRecordLayout.h for the conversions every record follows.

#include <cstddef>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"

typedef unsigned char ColorName[21];  // a colour's name, 20 characters

// Sort order of the group's accounts list, read by that list.
using UserComptesSortOrder = unsigned char;

inline constexpr int kUserColorsCount = 32;
// The colour names come from this list: entries 1 to 11 name the first
// eleven colours, entry 12 ("Couleur ^1") the others.
inline constexpr short kUserColorNamesList = 377;

#pragma pack(push, 1)

struct UserColorItem {
    ColorName name = {};
    unsigned char pad = 0;
    RGBColor color;
};

// The user colours (896 bytes): names are texts, the components swapped.
struct UserColors {
    UserColorItem items[kUserColorsCount];

    // The default palette, named from string list 377, each name cut to 20
    // characters.
    UserColors();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The display settings of the group (912 bytes). The group file's header
// block holds the same bytes from its offset 306 on.
struct ORVStdUserPrefs {
    short decimales = 2;   // decimals of amounts
    Boolean milliers = 0;  // group thousands
    Boolean showToolBar = 1;
    Point toolBarPos{30, 10};
    UserColors colors;
    Boolean columnsSep = 1;       // column separators in lists
    Boolean linesSep = 1;         // line separators in lists
    short titresQtyDecimals = 5;  // decimals of security quantities
    short resultDecimals = 0;     // decimals of computed results
    Boolean linesListing = 1;     // alternating listing-style lines
    unsigned char pad = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The header block of the group file (block type 1, 1218 bytes), read and
// written by the file layer.
struct ORVProUserPrefs {
    UserDataHeader header{kUserHeaderData};
    FileVersion fileVersion = 0;
    ApplicationVersion creatorAppVersion = 9;
    ApplicationVersion modificationAppVersion = 9;
    unsigned char pad1 = 0;
    DataID autoIncrement = 0;  // last data id handed out in the file
    std::uint32_t nbOfFactures = 0;
    CPDate historiqueDate = 0;
    CPDataSize historiqueOffset = 0;  // where the history lies in the file
    Boolean reload = 0;               // set by the file layer on creation, copy or conversion
    unsigned char pad2 = 0;
    CPDate lastReloadDate = 0;
    // The group's mark, which its resource fork holds too (ORV3UserMarkFormat.h);
    // 0 in a group of earlier days. Written back as read.
    std::uint32_t mark = 0;
    // The form of passWord; the group layer alone sets and checks the
    // password. Encoding converts passWord like any text.
    CPCryptStringVersion crypt = kCPCryptScrambled;
    unsigned char pad3 = 0;
    Str255 passWord = {};
    ORVStdUserPrefs display;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Chart settings of the group (preference 1041). Bytes only.
struct ORVGraphViewPrefs {
    unsigned char type = 4;   // kind of chart, read by the charts
    unsigned char color = 1;  // colour mode, read by the charts
    Boolean showGrid = 1;
    Boolean showLegend = 1;
    Boolean showValues = 1;  // list of values beside the chart
    Boolean showValue = 1;   // value of each item on the chart
    Boolean showPerCent = 0;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// The group's accounts list (preference 1042). Nothing is swapped.
struct ORVUserComptesPrefs {
    DeviseCode devise = 0;  // display currency
    UserComptesSortOrder sortOrder = 1;
    unsigned char pad = 0;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// The split view of one display, in the document's set 'MODD' under the
// display's module id.
struct ORVModuleDisplayPrefs {
    Boolean showSecondPane = 1;
    unsigned char pad = 0;
    std::int32_t dividerPos = -1;  // -1: the display's own default

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Sort state of a list editor, under the editor's own preference id.
struct ORVDataViewerPrefs {
    short sortColumn = 0;  // header id of the sort column
    Boolean sortAscendant = 1;
    unsigned char pad = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Defined by the stored layouts but neither stored nor read.
struct ORVGlobalPrefs {
    CPResID userFileRefId = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(UserColorItem) == 28);
static_assert(offsetof(UserColorItem, color) == 22);
static_assert(sizeof(UserColors) == 896);

static_assert(sizeof(ORVStdUserPrefs) == 912);
static_assert(offsetof(ORVStdUserPrefs, milliers) == 2);
static_assert(offsetof(ORVStdUserPrefs, toolBarPos) == 4);
static_assert(offsetof(ORVStdUserPrefs, colors) == 8);
static_assert(offsetof(ORVStdUserPrefs, columnsSep) == 904);
static_assert(offsetof(ORVStdUserPrefs, titresQtyDecimals) == 906);
static_assert(offsetof(ORVStdUserPrefs, resultDecimals) == 908);
static_assert(offsetof(ORVStdUserPrefs, linesListing) == 910);

static_assert(sizeof(ORVProUserPrefs) == 1218);
static_assert(offsetof(ORVProUserPrefs, fileVersion) == 18);
static_assert(offsetof(ORVProUserPrefs, autoIncrement) == 22);
static_assert(offsetof(ORVProUserPrefs, historiqueDate) == 30);
static_assert(offsetof(ORVProUserPrefs, reload) == 38);
static_assert(offsetof(ORVProUserPrefs, lastReloadDate) == 40);
static_assert(offsetof(ORVProUserPrefs, mark) == 44);
static_assert(offsetof(ORVProUserPrefs, crypt) == 48);
static_assert(offsetof(ORVProUserPrefs, passWord) == 50);
static_assert(offsetof(ORVProUserPrefs, display) == 306);
static_assert(offsetof(ORVProUserPrefs, display.colors) == 314);
static_assert(offsetof(ORVProUserPrefs, display.linesListing) == 1216);

static_assert(sizeof(ORVGraphViewPrefs) == 7);
static_assert(sizeof(ORVUserComptesPrefs) == 6);
static_assert(offsetof(ORVUserComptesPrefs, sortOrder) == 4);
static_assert(sizeof(ORVModuleDisplayPrefs) == 6);
static_assert(offsetof(ORVModuleDisplayPrefs, dividerPos) == 2);
static_assert(sizeof(ORVDataViewerPrefs) == 4);
static_assert(sizeof(ORVGlobalPrefs) == 2);
