#include "app/account/register/ORVCompteRegister.h"

#include <exception>

#include "app/account/register/ORVCompteListActionMaker.h"
#include "framework/core/CPException.h"

ORVStackShowGroups::ORVStackShowGroups(ORVCompteRegister* list, bool show)
    : mList(list), mShown(list->ShowGroups(show)), mExceptions(std::uncaught_exceptions())
{
}

ORVStackShowGroups::~ORVStackShowGroups()
{
    // A destructor throws nothing: a failure to put the setting back is kept
    // for the command's report, unless an error under way is the one to
    // report.
    const bool unwinding = std::uncaught_exceptions() > mExceptions;
    try {
        mList->ShowGroups(mShown);
    } catch (...) {
        if (!unwinding)
            CPKeepFailure(std::current_exception());
    }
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
