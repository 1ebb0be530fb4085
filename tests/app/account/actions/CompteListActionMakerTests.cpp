// The maker through which the register makes its actions: every kind makes
// its action, the payment file asking its kind first.

#include <gtest/gtest.h>

#include <typeinfo>

#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/actions/ORVCompteListApplyActions.h"
#include "app/account/actions/ORVCompteListDisplayActions.h"
#include "app/account/actions/ORVCompteListReglerActions.h"
#include "app/account/actions/ORVCompteListRemiserActions.h"
#include "app/account/actions/ORVCompteOperationActions.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"

namespace {

using K = ORVCompteListActionKind;

class CompteListActionMaker : public RegisterActionsFixture {};

TEST_F(CompteListActionMaker, EveryKindMakesItsAction)
{
    ORVCompteListActions& maker = ORVGetCompteListActions();
    // The loop walks the numeric values between the two named kinds, so it relies on the
    // enumerators in between having no gaps. A kind declared outside these bounds is not reached
    // until a bound is moved.
    for (int kind = static_cast<int>(K::kApplyDialog); kind <= static_cast<int>(K::kRemoveEnclosure); ++kind)
        EXPECT_NE(maker.MakeListAction(static_cast<K>(kind), *list), nullptr) << kind;

    // The returned owner is kept in a variable because `payment` points into the action it holds
    // and is read two lines later. The checks below can cast a temporary, as it lives until the
    // end of its own statement.
    const auto teletransmission = maker.MakeListAction(K::kTeletransmission, *list);
    const auto* payment = dynamic_cast<const ORVCompteListTeletransmissionAction*>(teletransmission.get());
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->GetKind(), 0);
    EXPECT_NE(dynamic_cast<ORVCompteListDeleteAction*>(maker.MakeListAction(K::kDelete, *list).get()), nullptr);
    EXPECT_NE(dynamic_cast<ORVCompteListContracterAllAction*>(maker.MakeListAction(K::kContracterAll, *list).get()),
              nullptr);
    const CPArray_T<ListDataItem> moved{5};
    EXPECT_NE(dynamic_cast<ORVCompteListMoveSousOpsAction*>(maker.MakeMoveSousOpsAction(*list, moved, 1).get()),
              nullptr);
    // The maker receives the address of `step`, so the variable is declared outside the call and
    // outlives the temporary action.
    short step = 0;
    EXPECT_NE(dynamic_cast<ORVCompteEditOperationAction*>(maker.MakeEditOperationAction(*compte, 1, &step).get()),
              nullptr);
}

}  // namespace
