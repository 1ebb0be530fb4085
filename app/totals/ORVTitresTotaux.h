#pragma once
// The securities totals of the totals engine.
//
// Totals of one security, 216 bytes: nine amount sets (planned, committed,
// reconciled doubles each), in this order:
//   offset 0    quantiteInitiale  opening quantity
//   offset 24   soldeInitial      amount invested at the opening
//   offset 48   quantiteAchetee   quantity bought
//   offset 72   totalAchats       amount of the purchases
//   offset 96   quantiteVendue    quantity sold
//   offset 120  totalVentes       proceeds of the sales, positive
//   offset 144  quantite          quantity held
//   offset 168  solde             opening balance + purchases - proceeds
//   offset 192  plusValue         quantite x current price - solde
// Quantities count shares as they stood before any split.
//
// Record of one security, 434 bytes:
//   offset 0    2 bytes    security id, signed (0: the summary of all)
//   offset 2    216 bytes  totals within the engine's securities period
//   offset 218  216 bytes  totals over all dates
// Stored (the securities section of the account's totals cache) in the
// encoding's byte order: the summary record, the period (CPPeriodPutTo),
// then the records as an array (count, item size 434, the records).

#include <cstddef>
#include <cstdint>

#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"

#pragma pack(push, 1)

struct TitreTotalValues {
    MontantSet quantiteInitiale;
    MontantSet soldeInitial;
    MontantSet quantiteAchetee;
    MontantSet totalAchats;
    MontantSet quantiteVendue;
    MontantSet totalVentes;
    MontantSet quantite;
    MontantSet solde;
    MontantSet plusValue;

    void Clear() { *this = TitreTotalValues(); }
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct TitreTotalItem {
    CPResID titre = 0;
    TitreTotalValues period;
    TitreTotalValues total;

    TitreTotalItem() = default;
    explicit TitreTotalItem(short titre) : titre(titre) {}
    void Clear()
    {
        period.Clear();
        total.Clear();
    }
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(TitreTotalValues) == 216);
static_assert(offsetof(TitreTotalValues, soldeInitial) == 24);
static_assert(offsetof(TitreTotalValues, quantiteAchetee) == 48);
static_assert(offsetof(TitreTotalValues, totalAchats) == 72);
static_assert(offsetof(TitreTotalValues, quantiteVendue) == 96);
static_assert(offsetof(TitreTotalValues, totalVentes) == 120);
static_assert(offsetof(TitreTotalValues, quantite) == 144);
static_assert(offsetof(TitreTotalValues, solde) == 168);
static_assert(offsetof(TitreTotalValues, plusValue) == 192);
static_assert(sizeof(TitreTotalItem) == 434);
static_assert(offsetof(TitreTotalItem, period) == 2);
static_assert(offsetof(TitreTotalItem, total) == 218);
