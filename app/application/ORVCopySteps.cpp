#include "app/application/ORVCopySteps.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kCopyMessages = 351;
constexpr short kCopyProblem = 31;

// The copy problem, followed by the failure's own message when it has one
// that says more (the record that could not be copied, say).
void TellCopyProblem(const CPException& failure)
{
    unsigned char text[256] = {0};
    CPStrGet(kCopyMessages, kCopyProblem, text);
    const unsigned char* own = failure.GetErrorStr();
    if (own[0] != 0 && !CPStrEqual(own, text, true)) {
        CPStrConcat(text, ' ');
        CPStrConcat(text, own);
    }
    CPAlertDialog(text);
}

}  // namespace

void ORVRunCopySteps(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const CPException& e) {
        if (e.GetError() == 0)
            throw;
        if (e.GetError() == 1)
            TellCopyProblem(e);
        else
            CPErrorDialog(e.GetError(), kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    } catch (...) {
        CPAlertDialog(kCopyMessages, kCopyProblem);
        throw CPException(short(0));
    }
}
