#pragma once
// The group's article catalogue in a data viewer: one line per article,
// one column per article property. Beside the list editor's operations it
// opens the invoices of an article, renames an article (merging it into
// the article whose name it takes), and applies a category or a VAT rate
// to the selected articles, the latter optionally recalculating the price
// before tax so that the price with tax stays. Articles live in the group
// only: nothing reaches the member accounts.

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/records/ORVFacture.h"
#include "framework/lists/CPDataViewerDataProvider.h"

class ORVUserPreferences;

class ORVUserListeArticles : public ORVArticleDataStructure,
                             public CPDataViewerResourceProvider,
                             public ORVUserDataViewer {
public:
    static constexpr short kWindowID = 1045;
    static constexpr short kPrefsID = 1058;
    static constexpr short kColumnsID = 10018;

    // Over the group's articles, categories and VAT rates; the group must
    // outlive the list.
    explicit ORVUserListeArticles(ORVUserListsGroup& group);

    // The list as its own provider and description, the window titled
    // "<group> (Liste des articles)".
    void IDataViewer(CPWindow* window) override;
    // The provider's description, then the catalogue's defaults for a fresh
    // layout.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    // The group's invoices command, then the filter handed to its invoices
    // module when it has one.
    virtual void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                              short client, bool bySalesMonth, unsigned short year, unsigned short month,
                              unsigned short endYear, unsigned short endMonth);
    // Every document with a line of the article, whatever its date.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*,
                          ORVUserListsCompte&) override
    {
    }
    void GetDataRefAsString(unsigned long long, unsigned char* name) override { name[0] = 0; }
    // Asks the new name; a name another article (or the article itself)
    // bears asks whether to merge first. True when the group renamed or
    // merged; false, changing nothing, for a cancel, an empty name or a
    // merge refused.
    bool RenameData(unsigned int index, unsigned char* name) override;
    CPResourceSet* GetCategories() override;
    // The category on each selected article; an alert without a selection.
    void DoApplyCategorie(short categoryID) override;
    CPResourceSet* GetTauxTVA() override;
    // The rate on each selected article, asking first whether the prices
    // before tax are recalculated to keep the prices with tax (rounded to
    // cents); an alert without a selection.
    void DoApplyTauxTVA(short rateID) override;

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    // The selected articles' ids in selection order; an alert, and false,
    // for none.
    bool SelectedArticles(CPArray_T<unsigned long long>& refs);

    ORVUserPreferences* mGroup;  // not owned
};

// The lines of the article catalogue.
class ORVUserArticlesListView : public ORVUserListView {
public:
    // The group must outlive the view.
    ORVUserArticlesListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                            unsigned int id, long left, long top, long width, long height, long resizing,
                            CPListHeader* header);
};
