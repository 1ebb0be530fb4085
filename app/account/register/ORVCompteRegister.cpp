#include "app/account/register/ORVCompteRegister.h"

#include <exception>

#include "app/account/register/ORVCompteListActionMaker.h"

ORVStackShowGroups::ORVStackShowGroups(ORVCompteRegister* list, bool show)
    : mList(list), mShown(list->ShowGroups(show)), mExceptions(std::uncaught_exceptions())
{
}

ORVStackShowGroups::~ORVStackShowGroups() noexcept(false)
{
    if (std::uncaught_exceptions() > mExceptions) {
        // The error under way is the one to report.
        try {
            mList->ShowGroups(mShown);
        } catch (...) {
        }
        return;
    }
    mList->ShowGroups(mShown);
}

namespace {

ORVCompteListActionMaker* gActionMaker = nullptr;

}  // namespace

void ORVSetCompteListActionMaker(ORVCompteListActionMaker* maker)
{
    gActionMaker = maker;
}

ORVCompteListActionMaker* ORVGetCompteListActionMaker()
{
    return gActionMaker;
}
