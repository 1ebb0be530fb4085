#pragma once
// Filtered views of the group's articles and VAT rates for the business
// dialogs' pop-up menus and type-ahead fields. Each lists, in its parent's
// order, the parent's records its filter keeps, and follows the parent's
// changes; reads and writes go to the parent.

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "framework/persistence/CPSubResourceSet.h"

// Articles: catalogue ones only when asked, and those whose name (or, by
// reference, whose reference or else bar code) begins with what the user
// typed, case and accents ignored.
class ORVArticlesSubResourceSet : public CPSubResourceSet_T<Article> {
public:
    // `filter` may be null: every article passing the catalogue rule.
    ORVArticlesSubResourceSet(CPResourceSet_T<Article>& articles, bool catalogueOnly, bool byReference,
                              bool showBoth, const unsigned char* filter);

    // Both rebuild the member list at once.
    void SetByReference(bool byReference);
    void SetFilter(const unsigned char* filter);

    using CPSubResourceSet_T<Article>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Article& article) override;
    // The name, or the reference by reference; with the other one in
    // brackets after it when both are shown.
    unsigned char* GetResourceName(short id, unsigned char* name) override;

private:
    void Rebuild();

    bool mCatalogueOnly;
    bool mByReference;
    bool mShowBoth;
    unsigned char mFilter[256] = {};
};

// The VAT rates of sales: assignments 1 (sales and services), 2 (EC
// deliveries) and 3 (exports outside the EC).
class ORVVenteTauxTVASubResourceSet : public CPSubResourceSet_T<TauxTVA> {
public:
    explicit ORVVenteTauxTVASubResourceSet(CPResourceSet_T<TauxTVA>& rates);

    using CPSubResourceSet_T<TauxTVA>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const TauxTVA& rate) override;
};
