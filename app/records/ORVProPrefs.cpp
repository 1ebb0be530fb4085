/*
 * Sets the starting values of the business preference records and converts those records between
 * their stored bytes and the form the program works with. Each record layout has one table naming
 * the fields that need conversion, and its Encode, Decode and ByteSwap all hand that same table to
 * shared helpers, so the three cannot disagree about a field. Conversion happens in place: after
 * Encode the object holds stored bytes, and its fields should not be read as values until Decode
 * has run. ORVProPrefsFieldTables hands the tables out by record type for code that converts
 * without calling the methods.
 */
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVRecordTables.h"
#include "app/records/ORVUserViewPrefs.h"

#include <cstring>

#include "app/records/ORVCurrentYear.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"

namespace {

using View = ORVTotalsViewLayout;
// The remaining members are left out because a single byte has no order to change. The same holds
// for the tables below: a new member wider than a byte, or one holding text, needs a row here, or
// it would keep its old bytes through every conversion.
constexpr ORVField kViewFields[] = {
    ORV_FIELD(View, devise, kORVUnswapped),
    ORV_FIELD(View, displayMode, kORVInteger),
    ORV_FIELD(View, period, kORVDate),
};
static_assert(ORVFieldsFit(kViewFields, sizeof(View)));

using TVA = ORVUserCalculTVAPrefs;
// encours is an eight-byte double at offset 6, right after the four-byte currency code and two
// single bytes. The packed layout leaves it unaligned, so it is reached by its offset in the
// table.
constexpr ORVField kCalculTVAFields[] = {
    ORV_FIELD(TVA, devise, kORVUnswapped),
    ORV_FIELD(TVA, encours, kORVDouble),
};
static_assert(ORVFieldsFit(kCalculTVAFields, sizeof(TVA)));

// Stored files hold the two sort keys little-endian whatever their byte
// order: they are never swapped.
using Fact = ORVUserFacturesPrefs;
// Each sort key takes two bytes, so key 1 is stored as 01 00 even in a big-endian file, where
// printSize 12 a few bytes further on is 00 0C. Giving the keys the integer kind would turn 1 into
// 256 when such a file is read.
constexpr ORVField kFacturesFields[] = {
    ORV_FIELD(Fact, devise, kORVUnswapped),
    ORV_FIELD(Fact, classement1, kORVLittleEndian),
    ORV_FIELD(Fact, classement2, kORVLittleEndian),
    ORV_FIELD(Fact, printFont, kORVInteger),
    ORV_FIELD(Fact, printSize, kORVInteger),
    ORV_FIELD(Fact, nextNoDevis, kORVInteger),
    ORV_FIELD(Fact, formatNoDevis, kORVText),
    ORV_FIELD(Fact, nextNoBL, kORVInteger),
    ORV_FIELD(Fact, formatNoBL, kORVText),
    ORV_FIELD(Fact, nextNoFacture, kORVInteger),
    ORV_FIELD(Fact, formatNoFacture, kORVText),
    ORV_FIELD(Fact, defaultCompte, kORVInteger),
    ORV_FIELD(Fact, libelle1, kORVText),
    ORV_FIELD(Fact, libelle2, kORVText),
    ORV_FIELD(Fact, libelle3, kORVText),
    ORV_FIELD(Fact, libelle4, kORVText),
};
static_assert(ORVFieldsFit(kFacturesFields, sizeof(Fact)));

using Ventes = ORVUserVentesPrefs;
// The period row covers eight bytes, the room of two four-byte dates, as displayMode starts at
// offset 8. Both sales records use this table, since they add only static constants to the shared
// layout.
constexpr ORVField kVentesFields[] = {
    ORV_FIELD(Ventes, period, kORVDate),
    ORV_FIELD(Ventes, displayMode, kORVInteger),
    ORV_FIELD(Ventes, devise, kORVUnswapped),
};
static_assert(ORVFieldsFit(kVentesFields, sizeof(Ventes)));

using Immos = ORVUserImmosPrefs;
constexpr ORVField kImmosFields[] = {
    ORV_FIELD(Immos, devise, kORVUnswapped),
    ORV_FIELD(Immos, finExercice, kORVDate),
};
static_assert(ORVFieldsFit(kImmosFields, sizeof(Immos)));

using Achats = ORVUserAchatsPrefs;
// Each series is a four-byte counter and a 32-byte pattern, 36 bytes together, so the series start
// at 0, 36 and 72 and the six rows cover all 108 bytes.
constexpr ORVField kAchatsFields[] = {
    ORV_FIELD(Achats, next1, kORVInteger), ORV_FIELD(Achats, format1, kORVText),  ORV_FIELD(Achats, next2, kORVInteger),
    ORV_FIELD(Achats, format2, kORVText),  ORV_FIELD(Achats, next3, kORVInteger), ORV_FIELD(Achats, format3, kORVText),
};
static_assert(ORVFieldsFit(kAchatsFields, sizeof(Achats)));

using Synchro = ORVUserSynchroPrefs;
constexpr ORVField kSynchroFields[] = {
    ORV_FIELD(Synchro, number, kORVInteger),
    ORV_FIELD(Synchro, text, kORVText),
};
static_assert(ORVFieldsFit(kSynchroFields, sizeof(Synchro)));

using Site = ORVUserSiteMarchandPrefs;
// The link flag, two 256-byte strings and a padding byte put divuIndex at offset 514, which is not
// a multiple of four. The two account ids follow at 520 and 522.
constexpr ORVField kSiteMarchandFields[] = {
    ORV_FIELD(Site, divuWebSite, kORVText),        ORV_FIELD(Site, divuKey, kORVText),
    ORV_FIELD(Site, divuIndex, kORVInteger),       ORV_FIELD(Site, divuComptePaypal, kORVInteger),
    ORV_FIELD(Site, divuCompteOgone, kORVInteger),
};
static_assert(ORVFieldsFit(kSiteMarchandFields, sizeof(Site)));

// A string-list entry into a text field of `size` bytes.
void setListText(unsigned char* field, std::size_t size, int list, int index)
{
    // The entry is read into a full-size Pascal string first, because it may be longer than the
    // field. The copy is then limited to size - 1 characters, as the first byte holds the length:
    // a 32-byte field takes 31.
    unsigned char text[256];
    CPStrGet(list, index, text);
    CPStrCopy(text, field, static_cast<short>(size - 1));
}

}  // namespace

// ORVTotalsViewLayout

ORVTotalsViewLayout::ORVTotalsViewLayout() : period(ORVCurrentYearPeriod()) {}

void ORVTotalsViewLayout::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kViewFields, to);
}

void ORVTotalsViewLayout::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kViewFields, from);
}

void ORVTotalsViewLayout::ByteSwap()
{
    ORVByteSwapFields(this, kViewFields);
}

// ORVUserCalculTVAPrefs

void ORVUserCalculTVAPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kCalculTVAFields, to);
}

void ORVUserCalculTVAPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kCalculTVAFields, from);
}

void ORVUserCalculTVAPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kCalculTVAFields);
}

// ORVUserFacturesPrefs

ORVUserFacturesPrefs::ORVUserFacturesPrefs()
{
    // Entries 1 to 3 of list 606 are the numbering patterns and 4 to 7 the captions, so reordering
    // the list changes what a new record contains. The counters and flags keep the initial values
    // given in the declaration.
    setListText(formatNoDevis, sizeof formatNoDevis, 606, 1);
    setListText(formatNoBL, sizeof formatNoBL, 606, 2);
    setListText(formatNoFacture, sizeof formatNoFacture, 606, 3);
    setListText(libelle1, sizeof libelle1, 606, 4);
    setListText(libelle2, sizeof libelle2, 606, 5);
    setListText(libelle3, sizeof libelle3, 606, 6);
    setListText(libelle4, sizeof libelle4, 606, 7);
}

void ORVUserFacturesPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kFacturesFields, to);
}

void ORVUserFacturesPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kFacturesFields, from);
}

void ORVUserFacturesPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kFacturesFields);
}

// ORVUserVentesPrefs

ORVUserVentesPrefs::ORVUserVentesPrefs() : period(ORVCurrentYearPeriod()) {}

void ORVUserVentesPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kVentesFields, to);
}

void ORVUserVentesPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kVentesFields, from);
}

void ORVUserVentesPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kVentesFields);
}

// ORVUserImmosPrefs

ORVUserImmosPrefs::ORVUserImmosPrefs() : finExercice(CPGetDate(31, 12, CPGetCurrentYear())) {}

void ORVUserImmosPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kImmosFields, to);
}

void ORVUserImmosPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kImmosFields, from);
}

void ORVUserImmosPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kImmosFields);
}

// ORVUserAchatsPrefs

ORVUserAchatsPrefs::ORVUserAchatsPrefs()
{
    // List 607 gives one pattern per series, in the order of the series; the three counters start
    // at 1 from their declarations.
    setListText(format1, sizeof format1, 607, 1);
    setListText(format2, sizeof format2, 607, 2);
    setListText(format3, sizeof format3, 607, 3);
}

void ORVUserAchatsPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kAchatsFields, to);
}

void ORVUserAchatsPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kAchatsFields, from);
}

void ORVUserAchatsPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kAchatsFields);
}

// ORVUserSynchroPrefs

void ORVUserSynchroPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSynchroFields, to);
}

void ORVUserSynchroPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSynchroFields, from);
}

void ORVUserSynchroPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kSynchroFields);
}

// ORVUserSiteMarchandPrefs

ORVUserSiteMarchandPrefs::ORVUserSiteMarchandPrefs()
{
    // The key serves twice, to open the preferences and to name the value read from them. The
    // built-in address is passed as the fallback. No size goes with divuWebSite, so it has to stay
    // a full 256-byte string.
    unsigned char key[256], fallback[256];
    CPUtf8ToPString(kORVSiteMarchandDefaultWebSiteKey, key);
    CPUtf8ToPString(kORVSiteMarchandDefaultWebSite, fallback);
    CPPreferences preferences(key);
    preferences.ReadPreference(key, fallback, divuWebSite);
}

void ORVUserSiteMarchandPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSiteMarchandFields, to);
}

void ORVUserSiteMarchandPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSiteMarchandFields, from);
}

void ORVUserSiteMarchandPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kSiteMarchandFields);
}

// The records that begin with the totals-view layout convert it by its table.
ORVRecordFieldTables ORVProPrefsFieldTables()
{
    // Records derived from the totals-view layout can share kViewFields because the base sits at
    // offset 0, which keeps the offsets valid. The third-party and deal records add two single
    // bytes after it, which need no conversion; a wider member added there would need a table of
    // its own. The array is static, so it outlives the call that returns it.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVUserCalculTVAPrefs, kCalculTVAFields),
        ORV_RECORD_TABLE(ORVUserFacturesPrefs, kFacturesFields),
        ORV_RECORD_TABLE(ORVUserVentesParArticlesPrefs, kVentesFields),
        ORV_RECORD_TABLE(ORVUserVentesParClientsPrefs, kVentesFields),
        ORV_RECORD_TABLE(ORVUserImmosPrefs, kImmosFields),
        ORV_RECORD_TABLE(ORVUserAchatsPrefs, kAchatsFields),
        ORV_RECORD_TABLE(ORVUserSiteMarchandPrefs, kSiteMarchandFields),
        ORV_RECORD_TABLE(ORVCompteBilanPrefs, kViewFields),
        ORV_RECORD_TABLE(ORVCompteFiltresPrefs, kViewFields),
        ORV_RECORD_TABLE(ORVUserBudgetPrefs, kViewFields),
        ORV_RECORD_TABLE(ORVUserTiersPrefs, kViewFields),
        ORV_RECORD_TABLE(ORVUserAffairesPrefs, kViewFields),
        ORV_RECORD_TABLE(ORVUserTdBPrefs, kViewFields),
    };
    return kTables;
}
