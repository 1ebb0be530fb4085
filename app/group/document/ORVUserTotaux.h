#pragma once
// The group's totals engine as the group document holds it: the totals
// engine over every open member account, kept in the group's reference
// currency and keyed by the group's own lists, with the calls the group,
// its windows and its record nodes make. This base does nothing of its own
// (no sets, no account is ever walked): the engine the program installs
// through the group services derives from it; a group without services
// keeps this one.

#include "app/group/document/ORVUserVentesTotaux.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPStream.h"

class CPPeriod;
class Facture;
class ORVGroupCompteInterface;
struct TitreTotalValues;

// Which group module or feature a member-account question is about (the
// group document's own alias, repeated here for the engine's calls).
using ModuleGlobal = unsigned char;

class ORVUserTotaux : public ORVTotaux, public CPPersistent {
public:
    ~ORVUserTotaux() override = default;

    // Called once by the group's initialiser, after the account checks:
    // takes the group's sets and starts listening. Every family stays off.
    virtual void IUserTotaux() {}

    // The group's sets; null before IUserTotaux and in this base.
    CPResourceSet* GetCategories() override { return nullptr; }
    CPResourceSet* GetAffectations() override { return nullptr; }
    CPResourceSet* GetModes() override { return nullptr; }
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override { return nullptr; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return nullptr; }
    CPResourceSet* GetTiers() override { return nullptr; }
    CPResourceSet* GetAffaires() override { return nullptr; }
    CPResourceSet* GetTauxTVA() override { return nullptr; }
    virtual CPResourceSet* GetArticles() { return nullptr; }
    void UpdateReportValues() override {}

    // Loads one open member account into the family of a group module kind
    // (balance sheet 5, totals per filter 6, treasury 4, securities 7,
    // budget 8, third parties 16, deals 17, sales 20, dashboard 21), with
    // no per-change message; any other kind walks the account for nothing.
    using ORVTotaux::LoadCompte;
    virtual void LoadCompte(ORVGroupCompteInterface&, ModuleGlobal, bool) {}

    // The group's member accounts: opened ('USER' 7), closing ('USER' 8),
    // joined to or removed from a group module ('USER' 9).
    virtual void CompteOpened(ORVGroupCompteInterface&) {}
    virtual void CompteClosed(ORVGroupCompteInterface&) {}
    virtual void CompteChecked(short, ModuleGlobal, bool) {}
    // Rebuilds the group's securities list from the open member accounts.
    virtual void UpdateTitresItems() {}

    // Securities by their group ID (their place in the group's securities
    // list): the period totals, the tax figures and the currency code of
    // the account holding them. A security the list does not hold leaves
    // the outputs untouched and has code 0.
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface&, short, CPDate, OpStatus, bool, double, double, bool) override {}
    using ORVTotaux::GetTitrePeriodFisc;
    using ORVTotaux::GetTitrePeriodTotal;
    virtual void GetTitrePeriodTotal(const CPPeriod&, short, TitreTotalValues*) {}
    virtual void GetTitrePeriodFisc(const CPPeriod&, short, double*, float*, double*, double*, bool, bool, bool) {}
    virtual DeviseCode GetTitreDeviseCode(short) { return 0; }

    // The invoices of the group ('USER' 17 to 19) and the removal of an
    // article or a third party: they feed the sales and dashboard families,
    // which stay off until those are built.
    virtual void AddFacture(Facture&, bool) {}
    virtual void ModifyFacture(Facture&, Facture&) {}
    virtual void DeleteFacture(Facture&) {}
    virtual void CheckVentesItems() {}

    // The sales by article and by customer, month by month: one month's
    // amount then quantity (0 and 0 when none), or one item a month of the
    // range from (firstMonth, firstYear) to (lastMonth, lastYear) with the
    // range's amount and quantity. The family is loaded first when off.
    virtual void LoadVentes() {}
    virtual void GetVentesParArticlesTotaux(short, unsigned short, unsigned short, double* amount, double* quantity)
    {
        *amount = *quantity = 0;
    }
    virtual void GetVentesParClientsTotaux(short, unsigned short, unsigned short, double* amount, double* quantity)
    {
        *amount = *quantity = 0;
    }
    virtual void VentesParArticlesTotauxToArray(short, unsigned short, unsigned short, unsigned short, unsigned short,
                                                CPArray_T<VentesTotalItem>& out, double* amount, double* quantity)
    {
        out.Clear();
        *amount = *quantity = 0;
    }
    virtual void VentesParClientsTotauxToArray(short, unsigned short, unsigned short, unsigned short, unsigned short,
                                               CPArray_T<VentesTotalItem>& out, double* amount, double* quantity)
    {
        out.Clear();
        *amount = *quantity = 0;
    }

    // The dashboard, month by month: one month's item (an empty one with
    // that key when none), or one item a month of the range with their sum
    // (month and year 0). The family is loaded first when off.
    virtual void LoadTdB() {}
    virtual void GetTdBTotaux(unsigned short month, unsigned short year, TdBTotalItem* out)
    {
        *out = TdBTotalItem(month, year);
    }
    virtual void TdBTotauxToArray(unsigned short, unsigned short, unsigned short, unsigned short,
                                  CPArray_T<TdBTotalItem>& out, TdBTotalItem* total)
    {
        out.Clear();
        *total = TdBTotalItem();
    }

    // The orders of the sales arrays (id, signed, then year, then month)
    // and of the dashboard (year, then month): -1, 0 or 1; and equality on
    // all their keys.
    static std::int64_t sCompareVentesTotalItem(const VentesTotalItem& a, const VentesTotalItem& b, unsigned int,
                                                void*);
    static std::int64_t sCompareTdBTotalItem(const TdBTotalItem& a, const TdBTotalItem& b, unsigned int, void*);
    static bool sSearchVentesTotalItem(const VentesTotalItem& a, const VentesTotalItem& b, unsigned int, void*);
    static bool sSearchTdBTotalItem(const TdBTotalItem& a, const TdBTotalItem& b, unsigned int, void*);

    // The invoices window's list rows, kept between two openings of that
    // window: replaced by a copy when the window saves its list; handed out
    // (the kept array itself, which the window empties) at most once after
    // the engine's stream was read, false otherwise. This base keeps none.
    virtual void SetPreloadFacturesArray(CPBroadcastArray_T<FacturesDataItem>&) {}
    virtual bool GetPreloadFacturesArray(CPArray_T<FacturesDataItem>**) { return false; }

    // The stream form of the kept invoice rows; this base keeps none.
    void GetFrom(CPStream&, const CPDataEncoding&) override {}
    void PutTo(CPStream&, const CPDataEncoding&) override {}
};
