#pragma once
// The group's categories of one kind: views over 'CATE' for the lists and
// details of expenses, receipts or savings. A view holds no data of its own
// and follows the categories set, which must outlive it; everything but the
// membership and the two names is the categories set's. Whoever builds a
// view owns it.

#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPSubResourceSet.h"

// The categories whose `type` is the view's kind.
class ORVUserKindCategoriesSet : public CPSubResourceSet_T<Categorie> {
public:
    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Categorie& record) override;
    // The names come from the categories' message list.
    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    // The member table is brought up to date after every message of the
    // categories, so that a category whose kind changes is known to have
    // been a member (a removal from this view) or not (an addition). During
    // a bulk load it waits for the load's end.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

protected:
    ORVUserKindCategoriesSet(ORVUserCategoriesSet& categories, TypeOfCategorie kind, short setNameIndex);

private:
    TypeOfCategorie mKind;
    short mSetNameIndex;  // the new-record name follows it
};

class ORVUserDepensesCategoriesSet : public ORVUserKindCategoriesSet {
public:
    explicit ORVUserDepensesCategoriesSet(ORVUserCategoriesSet& categories);
};

class ORVUserRecettesCategoriesSet : public ORVUserKindCategoriesSet {
public:
    explicit ORVUserRecettesCategoriesSet(ORVUserCategoriesSet& categories);
};

class ORVUserEpargneCategoriesSet : public ORVUserKindCategoriesSet {
public:
    explicit ORVUserEpargneCategoriesSet(ORVUserCategoriesSet& categories);
};
