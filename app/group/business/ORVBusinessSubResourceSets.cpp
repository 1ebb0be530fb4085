/*
 * Narrows a parent set of articles or VAT rates to the records a dialog should list. IsConcerned
 * decides on membership, and the article view also makes up its own display names. Its filter, its
 * search mode and its member list belong together, so a change to either of the first two goes
 * through Rebuild.
 */
#include "app/group/business/ORVBusinessSubResourceSets.h"

#include "framework/core/CPStringUtils.h"

namespace {

void AppendBracketed(unsigned char* shown, const unsigned char* other)
{
    // The text is put together aside and copied back whole: "Vis" and "A12" give "Vis [A12]". The
    // first byte of each literal is its length.
    unsigned char text[256];
    CPStrCopy(shown, text);
    CPStrConcat(text, reinterpret_cast<const unsigned char*>("\x02 ["));
    CPStrConcat(text, other);
    CPStrConcat(text, reinterpret_cast<const unsigned char*>("\x01]"));
    CPStrCopy(text, shown);
}

}  // namespace

ORVArticlesSubResourceSet::ORVArticlesSubResourceSet(CPResourceSet_T<Article>& articles, bool catalogueOnly,
                                                     bool byReference, bool showBoth, const unsigned char* filter)
    : CPSubResourceSet_T<Article>(articles),
      mCatalogueOnly(catalogueOnly),
      mByReference(byReference),
      mShowBoth(showBoth)
{
    if (filter)
        CPStrCopy(filter, mFilter);
}

void ORVArticlesSubResourceSet::Rebuild()
{
    // The old members go, the list is filled again under the current filter, and the broadcast
    // comes last so that listeners find the new members.
    mMembers.UnloadArray();
    mMembers.CheckArray();
    Broadcast(kCPResourcesReplaced);
}

void ORVArticlesSubResourceSet::SetByReference(bool byReference)
{
    mByReference = byReference;
    Rebuild();
}

void ORVArticlesSubResourceSet::SetFilter(const unsigned char* filter)
{
    // Emptied first, so that a null filter removes the former one instead of keeping it.
    mFilter[0] = 0;
    if (filter)
        CPStrCopy(filter, mFilter);
    Rebuild();
}

bool ORVArticlesSubResourceSet::IsConcerned(const unsigned char* name, const Article& article)
{
    // The catalogue rule comes before the filter, so it holds even when nothing was typed.
    if (mCatalogueOnly && !article.catalogue)
        return false;
    if (mFilter[0] == 0)
        return true;
    if (!mByReference)
        return CPStrBeginsWith(name, mFilter, false);
    // The fields are read within their bytes, whatever their length byte says.
    unsigned char reference[256], codeBarre[256];
    CPStrCopy(article.reference, reference, short(sizeof article.reference - 1));
    CPStrCopy(article.codeBarre, codeBarre, short(sizeof article.codeBarre - 1));
    return CPStrBeginsWith(reference, mFilter, false) || CPStrBeginsWith(codeBarre, mFilter, false);
}

unsigned char* ORVArticlesSubResourceSet::GetResourceName(short id, unsigned char* name)
{
    unsigned char designation[256];
    // Both texts are fetched from the parent, since either can be the main one or the bracketed
    // one.
    mMaster->GetResourceName(id, designation);
    Article article;
    mMaster->GetResource(id, &article, sizeof article);
    unsigned char reference[256];
    CPStrCopy(article.reference, reference, short(sizeof article.reference - 1));
    CPStrCopy(mByReference ? reference : designation, name);
    if (mShowBoth)
        AppendBracketed(name, mByReference ? designation : reference);
    return name;
}

ORVVenteTauxTVASubResourceSet::ORVVenteTauxTVASubResourceSet(CPResourceSet_T<TauxTVA>& rates)
    : CPSubResourceSet_T<TauxTVA>(rates)
{
}

bool ORVVenteTauxTVASubResourceSet::IsConcerned(const unsigned char*, const TauxTVA& rate)
{
    return rate.affectation >= 1 && rate.affectation <= 3;
}
