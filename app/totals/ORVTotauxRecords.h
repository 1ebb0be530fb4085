#pragma once
// Month totals of the totals engine, the keys of its change messages and the
// flags that choose its modules.
//
// Month total, 54 bytes, packed, the same layout for the four dimensions:
//   offset 0  2 bytes   month (1 to 12), unsigned
//   offset 2  2 bytes   year of that budget month, unsigned
//   offset 4  2 bytes   identifier (category, budget item, third party or
//                       deal; 0 for none), signed
//   offset 6  48 bytes  amounts: expenses then receipts, each planned,
//                       committed, reconciled (ExtMontantSet)
// Entries sort by identifier (signed), then year, then month (unsigned); at
// most one entry per key. The stored form (category totals only, in the
// account's totals cache) is these 54 bytes in the encoding's byte order.
//
// Change keys travel with the 'TOTO' messages and are never stored: three
// 16-bit fields, month, year, identifier (BudgetItemChange: identifier,
// month, year).

#include <cstddef>
#include <cstdint>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"

#pragma pack(push, 1)

struct CatTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID categorie = 0;
    ExtMontantSet montant;

    CatTotalItem() = default;
    CatTotalItem(unsigned short month, unsigned short year, short categorie)
        : month(month), year(year), categorie(categorie)
    {
    }
    short GetID() const { return categorie; }

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct PosteTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID poste = 0;
    ExtMontantSet montant;

    PosteTotalItem() = default;
    PosteTotalItem(unsigned short month, unsigned short year, short poste) : month(month), year(year), poste(poste) {}
    short GetID() const { return poste; }

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct TiersTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID tiers = 0;
    ExtMontantSet montant;

    TiersTotalItem() = default;
    TiersTotalItem(unsigned short month, unsigned short year, short tiers) : month(month), year(year), tiers(tiers) {}
    short GetID() const { return tiers; }

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct AffaireTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID affaire = 0;
    ExtMontantSet montant;

    AffaireTotalItem() = default;
    AffaireTotalItem(unsigned short month, unsigned short year, short affaire)
        : month(month), year(year), affaire(affaire)
    {
    }
    short GetID() const { return affaire; }

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The change keys of 'TOTO' 4, 5, 9 and 10.
struct MonthItemChange {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID id = 0;

    MonthItemChange() = default;
    MonthItemChange(unsigned short month, unsigned short year, short id) : month(month), year(year), id(id) {}
};
struct CatMonthItemChange : MonthItemChange {
    using MonthItemChange::MonthItemChange;
};
struct PosteMonthItemChange : MonthItemChange {
    using MonthItemChange::MonthItemChange;
};
struct TiersMonthItemChange : MonthItemChange {
    using MonthItemChange::MonthItemChange;
};
struct AffaireMonthItemChange : MonthItemChange {
    using MonthItemChange::MonthItemChange;
};

// Built like the others but keeps the identifier first.
struct BudgetItemChange {
    CPResID poste = 0;
    CPMonth month = 0;
    CPYear year = 0;

    BudgetItemChange() = default;
    BudgetItemChange(unsigned short month, unsigned short year, short poste) : poste(poste), month(month), year(year) {}
};

#pragma pack(pop)

static_assert(sizeof(CatTotalItem) == 54);
static_assert(offsetof(CatTotalItem, year) == 2);
static_assert(offsetof(CatTotalItem, categorie) == 4);
static_assert(offsetof(CatTotalItem, montant) == 6);
static_assert(sizeof(PosteTotalItem) == 54 && offsetof(PosteTotalItem, poste) == 4);
static_assert(offsetof(PosteTotalItem, montant) == 6);
static_assert(sizeof(TiersTotalItem) == 54 && offsetof(TiersTotalItem, tiers) == 4);
static_assert(offsetof(TiersTotalItem, montant) == 6);
static_assert(sizeof(AffaireTotalItem) == 54 && offsetof(AffaireTotalItem, affaire) == 4);
static_assert(offsetof(AffaireTotalItem, montant) == 6);
static_assert(sizeof(CatMonthItemChange) == 6 && sizeof(PosteMonthItemChange) == 6);
static_assert(sizeof(TiersMonthItemChange) == 6 && sizeof(AffaireMonthItemChange) == 6);
static_assert(offsetof(MonthItemChange, year) == 2 && offsetof(MonthItemChange, id) == 4);
static_assert(sizeof(BudgetItemChange) == 6 && offsetof(BudgetItemChange, month) == 2);

// The modules of a totals engine, in this order.
struct ORVTotauxModules {
    bool categories = true;
    bool filtres = true;
    bool tresor = true;
    bool titres = true;
    bool postes = true;
    bool tiers = true;
    bool affaires = true;
    bool ventes = true;     // used by the group totals only
    bool dashboard = true;  // passed on to the updates; used by the group totals only

    ORVTotauxModules() = default;
    ORVTotauxModules(bool categories, bool filtres, bool tresor, bool titres, bool postes, bool tiers, bool affaires,
                     bool ventes, bool dashboard)
        : categories(categories),
          filtres(filtres),
          tresor(tresor),
          titres(titres),
          postes(postes),
          tiers(tiers),
          affaires(affaires),
          ventes(ventes),
          dashboard(dashboard)
    {
    }
};

// The number of one module; not the order of the flags above.
using TotauxModule = short;
enum : TotauxModule {
    kTotauxTresor = 1,
    kTotauxCategories = 2,
    kTotauxFiltres = 3,
    kTotauxTitres = 4,
    kTotauxPostes = 5,
    kTotauxTiers = 6,
    kTotauxAffaires = 7,
    kTotauxVentes = 8,
    kTotauxDashboard = 9,
};

// Only the flag of `module`; none for a number that names no module.
ORVTotauxModules ORVTotauxModulesOf(TotauxModule module);
