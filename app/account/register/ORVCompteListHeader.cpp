#include "app/account/register/ORVCompteListHeader.h"

#include "app/account/register/ORVCompteList.h"

ORVCompteListHeader::ORVCompteListHeader(ORVCompte& compte, ORVCompteList& list) : mCompte(&compte), mList(&list) {}

CPListView* ORVCompteListHeader::GetList()
{
    return mList->GetListView();
}
