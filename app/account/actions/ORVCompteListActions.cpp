#include "app/account/actions/ORVCompteListActions.h"

#include "app/account/actions/ORVCompteListApplyActions.h"

std::unique_ptr<CPAction> ORVCompteListActions::MakeApplyRecordAction(ORVCompteRegister& list,
                                                                      const ApplyRecord& record)
{
    return std::make_unique<ORVCompteListApplyRecordAction>(list, record);
}

ORVCompteListActions& ORVGetCompteListActions()
{
    static ORVCompteListActions actions;
    return actions;
}
