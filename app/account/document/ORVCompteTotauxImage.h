#pragma once
// The totals image of an account: the whole state of its totals, written
// after the end block of the account file when the account closes and read
// back at the next opening. It has no length of its own: it runs to the end
// marker. Integers, doubles and dates are in the byte order of the encoding
// given (the account file gives the default one: little-endian, 1904 dates).
//
//   version word (4)             kORVTotauxImageVersion
//   categories grand total (48)  ExtMontantSet: expenses, then receipts
//   marker kORVImageLinesMarker
//   register lines               array block of ListDataItem (10)
//   marker kORVImageCategoriesMarker
//   category totals              array block of CatTotalItem (54)
//   marker kORVImageFiltresMarker
//   filter totals                FiltresArray form
//   marker kORVImageEnBanqueMarker
//   in-bank treasury curve       TresorCumul form
//   marker kORVImageReelMarker
//   real treasury curve          TresorCumul form
//   marker kORVImageFinalMarker
//   final treasury curve         TresorCumul form
//   marker kORVImageTitresMarker
//   securities summary (434), period (8), array block of TitreTotalItem (434)
//   end marker kORVImageEndMarker
//
// An array block is a 32-bit count, a 32-bit item size, then the items.

#include <cstdint>

#include "app/records/ORVListItems.h"
#include "app/records/ORVMontant.h"
#include "app/totals/ORVFiltres.h"
#include "app/totals/ORVTitresTotaux.h"
#include "app/totals/ORVTotauxRecords.h"
#include "app/totals/ORVTresorCumul.h"

inline constexpr std::uint32_t kORVTotauxImageVersion = 3;

inline constexpr std::uint32_t kORVImageLinesMarker = 0xA5C25F2B;
inline constexpr std::uint32_t kORVImageCategoriesMarker = 0x5C9B8D2A;
inline constexpr std::uint32_t kORVImageFiltresMarker = 0x1F596A2F;
inline constexpr std::uint32_t kORVImageEnBanqueMarker = 0x6A8FA5A3;
inline constexpr std::uint32_t kORVImageReelMarker = 0x5E76D3A6;
inline constexpr std::uint32_t kORVImageFinalMarker = 0x4E194F33;
inline constexpr std::uint32_t kORVImageTitresMarker = 0x61E8B28C;
inline constexpr std::uint32_t kORVImageEndMarker = 0xA3AB671F;

// "Problèmes de lecture du compte !": a marker out of place.
inline constexpr short kORVImageErrorList = 351;
inline constexpr short kORVImageErrorIndex = 8;
// A version word other than ours: the bare short thrown.
inline constexpr short kORVImageVersionError = 5;

static_assert(sizeof(ExtMontantSet) == 48);
static_assert(sizeof(ListDataItem) == 10);
static_assert(sizeof(CatTotalItem) == 54);
static_assert(sizeof(FiltreTotalItem) == 52);
static_assert(sizeof(TresorCumulItem) == 20);
static_assert(sizeof(TitreTotalItem) == 434);
