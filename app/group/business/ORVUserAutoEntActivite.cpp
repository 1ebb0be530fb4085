#include "app/group/business/ORVUserAutoEntActivite.h"

#include <cstring>

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPResourceSet.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kActiviteList = 661;
constexpr short kSuffixBIC = 30;
constexpr short kSuffixBNC = 31;
constexpr short kRecettesExploitation = 34;
constexpr ModuleGlobal kEveryMemberAccount = 1;

enum ActiviteKind { kVente = 0, kServicesBIC = 1, kServicesBNC = 2, kLiberale = 3, kActiviteKinds = 4 };

std::int32_t ActiviteKindValue(const ORVUserAutoEntActivitePrefs& prefs, int kind)
{
    switch (kind) {
    case kVente:
        return prefs.activiteCommerciale;
    case kServicesBIC:
        return prefs.prestationServicesBIC;
    case kServicesBNC:
        return prefs.prestationServicesBNC;
    default:
        return prefs.activiteLiberale;
    }
}

bool CategoryIsKind(const Categorie& categorie, int kind)
{
    switch (kind) {
    case kVente:
        return categorie.IsVente();
    case kServicesBIC:
        return categorie.IsPrestationBIC();
    case kServicesBNC:
        return categorie.IsPrestationBNC();
    default:
        return categorie.IsHonoraires();
    }
}

void FlagCategory(Categorie& categorie, int kind)
{
    switch (kind) {
    case kVente:
        categorie.SetVente();
        break;
    case kServicesBIC:
        categorie.SetPrestationBIC();
        break;
    case kServicesBNC:
        categorie.SetPrestationBNC();
        break;
    default:
        categorie.SetHonoraires();
        break;
    }
}

// The entries of list 661 naming the kind's category and article, and the
// article's reference; a service kind is told apart by its suffix while the
// other service kind is on too.
struct KindNames {
    short categorie;
    short article;
    const char* reference;
};

KindNames ActiviteNamesOf(int kind, const ORVUserAutoEntActivitePrefs& activite)
{
    switch (kind) {
    case kVente:
        return {22, 23, "VEN"};
    case kServicesBIC:
        return activite.prestationServicesBNC ? KindNames{26, 27, "PRE"} : KindNames{24, 25, "PRE"};
    case kServicesBNC:
        return activite.prestationServicesBIC ? KindNames{28, 29, "PRE"} : KindNames{24, 25, "PRE"};
    default:
        return {32, 33, "HON"};
    }
}

unsigned char* ActiviteSuffix(int kind, unsigned char* out)
{
    return CPStrGet(kActiviteList, kind == kServicesBIC ? kSuffixBIC : kSuffixBNC, out);
}

bool ActiviteNameContains(const unsigned char* name, const unsigned char* part)
{
    return CPStrPos(name, part, true) > 0;
}

bool ActiviteNameEndsWith(const unsigned char* name, const unsigned char* suffix)
{
    return name[0] >= suffix[0] && std::memcmp(name + 1 + name[0] - suffix[0], suffix + 1, suffix[0]) == 0;
}

// The name with the suffix and the character before it taken off; false
// when it does not end with the suffix.
bool ActiviteWithoutSuffix(const unsigned char* name, const unsigned char* suffix, unsigned char* out)
{
    if (!ActiviteNameEndsWith(name, suffix))
        return false;
    CPStrCopy(name, out);
    const int kept = name[0] - suffix[0] - (name[0] > suffix[0] ? 1 : 0);
    out[0] = static_cast<unsigned char>(kept);
    return true;
}

// The name followed by a space and the suffix; false when it holds the
// suffix already.
bool ActiviteWithSuffix(const unsigned char* name, const unsigned char* suffix, unsigned char* out)
{
    if (ActiviteNameContains(name, suffix))
        return false;
    CPStrCopy(name, out);
    CPStrConcat(out, CPString(" "), 255);
    CPStrConcat(out, suffix, 255);
    return true;
}

class ActiviteLists {
public:
    explicit ActiviteLists(ORVUserPreferences& group)
        : mGroup(group), mCategories(group.GetCategories()), mArticles(group.GetArticles())
    {
    }

    // The last category flagged with each kind, then the last article of
    // each kind's category, in list order.
    void Walk()
    {
        for (short n = 1, count = mCategories.GetResourcesCount(); n <= count; ++n) {
            const short id = mCategories.GetNthResource(n, true);
            Categorie categorie;
            mCategories.GetResource(id, &categorie, sizeof categorie);
            for (int kind = 0; kind < kActiviteKinds; ++kind)
                if (CategoryIsKind(categorie, kind))
                    mCategory[kind] = id;
        }
        for (short n = 1, count = mArticles.GetResourcesCount(); n <= count; ++n) {
            const short id = mArticles.GetNthResource(n, true);
            Article article;
            mArticles.GetResource(id, &article, sizeof article);
            for (int kind = 0; kind < kActiviteKinds; ++kind)
                if (mCategory[kind] != 0 && article.categorie == mCategory[kind])
                    mArticle[kind] = id;
        }
    }

    void Fit(const ORVUserAutoEntActivitePrefs& previous, const ORVUserAutoEntActivitePrefs& activite)
    {
        for (int kind = 0; kind < kActiviteKinds; ++kind) {
            const bool was = ActiviteKindValue(previous, kind) != 0;
            const bool is = ActiviteKindValue(activite, kind) != 0;
            if (!was && is && mCategory[kind] == 0)
                Create(kind, activite);
            else if (was && !is && mCategory[kind] != 0)
                Remove(kind);
        }
    }

private:
    void Create(int kind, const ORVUserAutoEntActivitePrefs& activite)
    {
        const KindNames names = ActiviteNamesOf(kind, activite);
        const short categoryID = mCategories.GetUniqueID();
        const short articleID = mArticles.GetUniqueID();

        Categorie categorie;
        FlagCategory(categorie, kind);
        unsigned char name[256];
        CPStrGet(kActiviteList, names.categorie, name);
        mCategories.AddResource(categoryID, name, &categorie, sizeof categorie, nullptr);
        mCategory[kind] = categoryID;
        mGroup.AddCategorieToComptes(categoryID, categorie);
        mCategories.GetResourceName(categoryID, name);
        unsigned char recettes[256];
        CPStrGet(kActiviteList, kRecettesExploitation, recettes);
        mGroup.SetCategoriePoste(name, recettes, true);
        mGroup.SetCategorieFamily(name, recettes, true);
        if (const short from = mCategories.GetResourceIndex(categoryID); from != 1) {
            mCategories.StartMovingResources();
            mCategories.MoveResourceTo(from, 1);
            mCategories.EndMovingResources();
        }

        if (kind == kServicesBIC && activite.prestationServicesBNC)
            AddSuffix(kServicesBNC);
        else if (kind == kServicesBNC && activite.prestationServicesBIC)
            AddSuffix(kServicesBIC);
        else if (kind == kServicesBNC)
            DropSuffix(kServicesBIC);

        Article article;
        article.categorie = categoryID;
        CPUtf8ToPString(names.reference, article.reference);
        CPStrGet(kActiviteList, names.article, name);
        mArticles.AddResource(articleID, name, &article, sizeof article, nullptr);
        mArticle[kind] = articleID;
    }

    void Remove(int kind)
    {
        if (mArticle[kind] != 0 && mArticles.CanRemoveResource(mArticle[kind])) {
            mArticles.RemoveResource(mArticle[kind]);
            mArticle[kind] = 0;
        }
        const int other = kind == kServicesBIC ? kServicesBNC : kServicesBIC;
        const bool service = kind == kServicesBIC || kind == kServicesBNC;
        if (service)
            DropArticleSuffix(other);
        unsigned char where[256] = {0};
        const short categoryID = mCategory[kind];
        // The group's set clears the category from the group's records
        // (CategorieToBeDeleted) as it removes it.
        if (!mGroup.CategorieIsUsed(categoryID, where)) {
            if (mGroup.RemoveCategorieFromComptes(categoryID)) {
                mCategories.RemoveResource(categoryID);
                mCategory[kind] = 0;
            }
        }
        if (service)
            DropCategorySuffix(other);
    }

    // The kind's category and article take its suffix.
    void AddSuffix(int kind)
    {
        unsigned char suffix[256], name[256], renamed[256];
        ActiviteSuffix(kind, suffix);
        if (mCategory[kind] != 0 && ActiviteWithSuffix(mCategories.GetResourceName(mCategory[kind], name), suffix, renamed))
            mGroup.RenameCategorie(mCategory[kind], renamed);
        if (mArticle[kind] != 0 && ActiviteWithSuffix(mArticles.GetResourceName(mArticle[kind], name), suffix, renamed))
            mArticles.SetResourceName(mArticle[kind], renamed);
    }

    // The kind's category and article lose it: the other service kind is
    // gone, so the names need no telling apart.
    void DropSuffix(int kind)
    {
        DropCategorySuffix(kind);
        DropArticleSuffix(kind);
    }
    void DropCategorySuffix(int kind)
    {
        unsigned char suffix[256], name[256], renamed[256];
        ActiviteSuffix(kind, suffix);
        if (mCategory[kind] != 0 &&
            ActiviteWithoutSuffix(mCategories.GetResourceName(mCategory[kind], name), suffix, renamed))
            mGroup.RenameCategorie(mCategory[kind], renamed);
    }
    void DropArticleSuffix(int kind)
    {
        unsigned char suffix[256], name[256], renamed[256];
        ActiviteSuffix(kind, suffix);
        if (mArticle[kind] != 0 && ActiviteWithoutSuffix(mArticles.GetResourceName(mArticle[kind], name), suffix, renamed))
            mArticles.SetResourceName(mArticle[kind], renamed);
    }

    ORVUserPreferences& mGroup;
    CPResourceSet& mCategories;
    CPResourceSet& mArticles;
    short mCategory[kActiviteKinds] = {};
    short mArticle[kActiviteKinds] = {};
};

}  // namespace

void ORVUpdateActiviteLists(ORVUserPreferences& group, const ORVUserAutoEntActivitePrefs& previous,
                            const ORVUserAutoEntActivitePrefs& activite)
{
    bool changed = false;
    for (int kind = 0; kind < kActiviteKinds; ++kind)
        changed = changed || ActiviteKindValue(previous, kind) != ActiviteKindValue(activite, kind);
    if (!changed)
        return;
    if (group.GetNbOfComptes() > 0) {
        unsigned char question[256];
        CPUtf8ToPString("Mettre à jour les catégories et les articles en fonction de la nouvelle activité ?",
                        question);
        if (!CPYesOrNotDialog(question))
            return;
        group.OpenAllComptes(kEveryMemberAccount, true);
    }
    ActiviteLists lists(group);
    lists.Walk();
    lists.Fit(previous, activite);
}
