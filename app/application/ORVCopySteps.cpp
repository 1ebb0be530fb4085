#include "app/application/ORVCopySteps.h"

#include <exception>

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"

namespace {

constexpr short kCopyMessages = 351;
constexpr short kCopyProblem = 31;

}  // namespace

void ORVRunCopySteps(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const CPException& e) {
        if (e.GetError() == 0)
            throw;
        if (e.GetError() == 1)
            CPAlertDialog(kCopyMessages, kCopyProblem);
        else
            CPErrorDialog(e.GetError(), kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    } catch (short code) {
        if (code == 0)
            throw;
        CPErrorDialog(code, kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    } catch (const std::exception&) {
        CPAlertDialog(kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    }
}
