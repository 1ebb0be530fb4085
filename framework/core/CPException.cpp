/*
 * Builds failures that carry their own copy of the message text, and turns the exception being
 * handled into an alert. The constructor taking a code, a list and an index does the lookup for
 * the other list-based ones. A separate per-thread slot holds one failure from the first keep
 * until a take empties it, so both calls must run on the same thread.
 */
#include "framework/core/CPException.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"

#include <utility>

namespace {

thread_local std::exception_ptr tKeptFailure;

}  // namespace

CPException::CPException(short code) : CPException(code, kCPFrameworkErrorList, kCPGenericErrorMessage) {}

CPException::CPException(short code, short list, short index) : mError(code)
{
    CPStrGet(list, index, mErrorStr);
}

CPException::CPException(short list, short index) : CPException(1, list, index) {}

CPException::CPException(const unsigned char* text) : CPException(1, text) {}

CPException::CPException(short code, const unsigned char* text) : mError(code)
{
    if (text)
        CPStrCopy(text, mErrorStr);
    else
        mErrorStr[0] = 0;
}

void CPReportCurrentException()
{
    CPReportCurrentException(kCPFrameworkErrorList, kCPGenericErrorMessage);
}

void CPReportCurrentException(short list, short index)
{
    try {
        // Rethrows the exception being handled to sort it by type; outside a catch block this
        // would call std::terminate.
        throw;
    } catch (const CPException& e) {
        const CPException copy = e;
        if (copy.GetError() != 0)
            CPErrorDialog(copy.GetError(), copy.GetErrorStr());
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, list, index);
    } catch (...) {
        CPAlertDialog(list, index);
    }
}

void CPKeepFailure(std::exception_ptr failure) noexcept
{
    if (!tKeptFailure)
        tKeptFailure = std::move(failure);
}

std::exception_ptr CPTakeKeptFailure() noexcept
{
    std::exception_ptr kept;
    kept.swap(tKeptFailure);
    return kept;
}
