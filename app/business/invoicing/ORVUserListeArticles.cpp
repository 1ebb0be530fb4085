/*
 * Shows a group's articles in a data viewer and applies renames, categories and VAT rates to them.
 * The one object is at once the viewer, the provider of its records and the description of their
 * structure, over sets held by the group's store. Commands on the selection go through
 * SelectedArticles, which turns selected lines into record references; each record is then read
 * whole, changed and written back. Renaming goes through the group's integrity object instead of
 * writing to the set directly.
 */
#include "app/business/invoicing/ORVUserListeArticles.h"

#include "app/business/invoicing/ORVShowFactures.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVGroupSetsOwner.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kArticlesTitle = 24;  // "^1 (Liste des articles)" of list 360
constexpr short kArticlesMessages = 610;
constexpr short kArticlesNewName = 1;
constexpr short kArticlesMerge = 2;
constexpr const char* kArticlesNoSelection = "Vous devez sélectionner au moins un article.";
constexpr const char* kArticlesRecalculate = "Voulez-vous recalculer le prix HT pour conserver le prix TTC ?";

constexpr unsigned short kArticlesRightAligned = 1;
constexpr unsigned short kArticlesTakesFreeWidth = 256;

// One column's departure from the framework's defaults. The style counts only when keepsStyle is
// false: column 5 keeps the framework's style, while column 8 has its style replaced by 0. Both
// start hidden.
struct ArticleColumnDefault {
    unsigned short id;
    bool shown;
    bool keepsStyle;  // the framework's style for its type
    unsigned short style;
};
constexpr ArticleColumnDefault kArticleColumns[] = {
    {1, true, false, kArticlesTakesFreeWidth}, {2, true, false, 0},  {3, true, false, 0},
    {4, true, false, kArticlesRightAligned},   {5, false, true, 0},  {6, true, false, kArticlesRightAligned},
    {7, true, false, kArticlesRightAligned},   {8, false, false, 0}, {9, true, false, 0},
    {10, true, false, 0},                      {11, false, false, 0},
};

ORVUserPreferences& ArticlesGroupOf(ORVUserListsGroup& group)
{
    // A cast to a reference cannot give null: if the sets' owner is of another class, it throws
    // std::bad_cast.
    return dynamic_cast<ORVGroupSetsOwner&>(group.GetSetsOwner()).GetGroup();
}

ORVUserStore& ArticlesStoreOf(ORVUserListsGroup& group)
{
    return ORVUserStoreOf(ArticlesGroupOf(group));
}

}  // namespace

// The base classes are built before mGroup, so their arguments are worked out from the group
// parameter and must not use mGroup. The provider also receives this object's structure part,
// which is itself one of the bases.
ORVUserListeArticles::ORVUserListeArticles(ORVUserListsGroup& group)
    : ORVArticleDataStructure(&ArticlesStoreOf(group).GetArticles(), &ArticlesStoreOf(group).GetCategories(),
                              &ArticlesStoreOf(group).GetTVAs()),
      CPDataViewerResourceProvider(ArticlesStoreOf(group).GetArticles(), static_cast<ORVArticleDataStructure&>(*this)),
      ORVUserDataViewer(group, false, kWindowID, kPrefsID, kColumnsID),
      mGroup(&ArticlesGroupOf(group))
{
}

void ORVUserListeArticles::IDataViewer(CPWindow* window)
{
    // The provider and the structure are handed over before the base's IDataViewer runs, so that
    // it has them during its set-up. Each cast picks the matching part of this same object.
    SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
    SetDataStructure(static_cast<ORVArticleDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    // The window exists, if at all, only after the base's set-up. Its title is the list's text
    // with the group's name in place of ^1.
    if (CPWindow* shown = GetWindow()) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kListTitlesList, kArticlesTitle, title);
        CPStrInsertVar(title, 1, ORVUserStoreOf(*mGroup).GetName(name));
        shown->SetName(title);
    }
}

bool ORVUserListeArticles::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                     short* min, short* max, unsigned char* title, unsigned short* style,
                                     short* beforeId)
{
    // The base fills the outputs first, and the table then overrides two of them; a column the
    // base refuses stays refused.
    if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                 beforeId))
        return false;
    // The position column keeps what the base gave. Any other column missing from the table is
    // hidden by default but keeps its style.
    if (id == kCPPositionColumnID)
        return true;
    *visibleByDefault = false;
    for (const ArticleColumnDefault& column : kArticleColumns)
        if (column.id == id) {
            *visibleByDefault = column.shown;
            // Column 4, for example, is shown by default with style 1, right aligned, whatever the
            // base had set.
            if (!column.keepsStyle)
                *style = column.style;
        }
    return true;
}

void ORVUserListeArticles::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                                        short client, bool bySalesMonth, unsigned short year, unsigned short month,
                                        unsigned short endYear, unsigned short endMonth)
{
    ORVShowUserFactures(*mGroup, kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month, endYear,
                        endMonth);
}

void ORVUserListeArticles::DoOpenDetail(unsigned int index)
{
    // Turns the line's index into a record id; 0 means there is no record there, and nothing
    // opens. The article is the only criterion passed on, the others being zero or false.
    const short id = CPDataViewerResourceProvider::GetResourceSet().GetNthResource(static_cast<short>(index), true);
    if (id != 0)
        ShowFactures(0, false, false, false, id, 0, false, 0, 0, 0, 0);
}

// The second argument is ignored: the new name is asked for in a dialog that starts from the
// present one. False means nothing was renamed, whether for want of a record, by cancelling, for
// an empty name or by declining the merge.
bool ORVUserListeArticles::RenameData(unsigned int index, unsigned char*)
{
    CPResourceSet& articles = CPDataViewerResourceProvider::GetResourceSet();
    const short id = articles.GetNthResource(static_cast<short>(index), true);
    if (id == 0)
        return false;
    unsigned char name[256] = {0};
    articles.GetResourceName(id, name);
    if (!CPAskDialog(kArticlesMessages, kArticlesNewName, name) || name[0] == 0)
        return false;
    // A name already found among the articles needs a second agreement, since going on means
    // merging.
    if (CPFindSameName(articles, name) != 0 && !CPConfirmDialog(kArticlesMessages, kArticlesMerge))
        return false;
    ORVGroupIntegrityOf(*mGroup).RenameArticle(id, name);
    return true;
}

CPResourceSet* ORVUserListeArticles::GetCategories()
{
    return &ORVUserStoreOf(*mGroup).GetCategories();
}

CPResourceSet* ORVUserListeArticles::GetTauxTVA()
{
    return &ORVUserStoreOf(*mGroup).GetTVAs();
}

// Gives the references of the selected articles. With none selected it alerts the user and returns
// false, and the callers then stop before changing anything.
bool ORVUserListeArticles::SelectedArticles(CPArray_T<unsigned long long>& refs)
{
    CPArray_T<unsigned int> indexes;
    GetUserSelection(indexes);
    // Indexes are places in the list, while references name the records themselves, so the
    // callers' loops do not depend on the order of the lines while they write.
    ORVUserDataViewer::DataIndexToDataRef(indexes, refs);
    if (refs.GetNumItems() > 0)
        return true;
    unsigned char text[256] = {0};
    CPAlertDialog(CPUtf8ToPString(kArticlesNoSelection, text));
    return false;
}

void ORVUserListeArticles::DoApplyCategorie(short categoryID)
{
    CPArray_T<unsigned long long> refs;
    if (!SelectedArticles(refs))
        return;
    CPResourceSet& articles = CPDataViewerResourceProvider::GetResourceSet();
    for (unsigned int n = 1; n <= refs.GetNumItems(); ++n) {
        unsigned long long ref = 0;
        refs.GetArrayItem(n, &ref);
        const auto id = static_cast<short>(ref);
        Article article;
        // The whole record is read first, so that writing it back changes the category and leaves
        // the other fields as they were.
        articles.GetResource(id, &article, sizeof article);
        article.categorie = categoryID;
        articles.SetResource(id, &article, sizeof article);
    }
}

void ORVUserListeArticles::DoApplyTauxTVA(short rateID)
{
    CPArray_T<unsigned long long> refs;
    if (!SelectedArticles(refs))
        return;
    unsigned char question[256] = {0};
    // Asked once, before the loop: the answer holds for the whole selection.
    const bool keep = CPYesOrNotDialog(CPUtf8ToPString(kArticlesRecalculate, question));
    CPResourceSet& rates = ORVUserStoreOf(*mGroup).GetTVAs();
    TauxTVA rate;
    // Stays 0 when the rate given does not exist; a recalculated price before tax then equals the
    // price with tax.
    double newRate = 0;
    if (rates.ResourceExists(rateID)) {
        rates.GetResource(rateID, &rate, sizeof rate);
        newRate = rate.taux;
    }
    CPResourceSet& articles = CPDataViewerResourceProvider::GetResourceSet();
    for (unsigned int n = 1; n <= refs.GetNumItems(); ++n) {
        unsigned long long ref = 0;
        refs.GetArrayItem(n, &ref);
        const auto id = static_cast<short>(ref);
        Article article;
        articles.GetResource(id, &article, sizeof article);
        // An article without a rate, or whose rate is no longer in the set, has no known price
        // with tax to keep: its price stays as it is and only its rate changes.
        if (keep && article.tva != 0 && rates.ResourceExists(article.tva)) {
            TauxTVA old;
            rates.GetResource(article.tva, &old, sizeof old);
            // With a price of 100, an old rate of 20 and a new one of 10, the price with tax is
            // 120.00 and the new price 120 / 1.10 = 109.09. As this is rounded to 2 decimals, the
            // price with tax is kept to within rounding.
            const double withTax = CPArrondi(article.pu * (old.taux / 100 + 1), 2);
            article.pu = CPArrondi(withTax / (newRate / 100 + 1), 2);
        }
        // Set after the recalculation, which still needs the article's old rate to find the price
        // with tax.
        article.tva = rateID;
        articles.SetResource(id, &article, sizeof article);
    }
}

ORVUserArticlesListView::ORVUserArticlesListView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                 CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                                                 long top, long width, long height, long resizing,
                                                 CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header)
{
}
