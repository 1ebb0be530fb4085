/*
 * Shows the program's alerts, questions, text prompts and list choices through one replaceable
 * dialog service, and drives a delayed progress display. Public functions fetch numbered texts and
 * button labels into local 256-byte buffers, then call the service inside a ModalRun. The service
 * runs no dialog while a view is being drawn on the same thread, and its absence gives a fixed
 * negative or neutral answer. The progress object keeps its own clock, limits and last shown
 * value, and passes on to its view only the changes worth showing.
 */
#include "framework/core/CPDialogs.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "system/RunLoop.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Shared by all threads, unlike the drawing depth below. Nothing here deletes it, so whoever
// installs a service keeps it alive while it is installed.
CPDialogService* gService = nullptr;

// The drawings under way on this thread (a drawing may draw another view).
thread_local int gPaintDepth = 0;

constexpr short kButtonList = 257;
constexpr short kYes = 1;
constexpr short kNo = 2;
constexpr short kOK = 3;
constexpr short kCancel = 4;
// Entries 3 and 4 of this list stand before and after the error code in CPErrorText.
constexpr short kErrorAlertList = 262;
constexpr short kGenericErrorList = 258;

// What a system error says to the user where the message names no cause
// of its own (the generic, file and resource errors of list 258): Mac
// Roman, the final mark kept to its word.
struct KnownCause {
    short code;
    const char* text;
};
// Some literals are split after an accent because a hex escape takes in every hex digit that
// follows: \x8E joined to "criture" would swallow the c.
constexpr KnownCause kKnownCauses[] = {
    {-34, "Le disque est plein\xCA!"},
    {-44, "Le disque est prot\x8Eg\x8E en \x8E" "criture\xCA!"},
    {-47, "Le fichier est utilis\x8E par une autre application\xCA!"},
    {-54, "Vous n'avez pas l'autorisation d'acc\x8E" "der \x88 ce fichier\xCA!"},
    {-5000, "Vous n'avez pas l'autorisation d'\x8E" "crire dans ce dossier\xCA!"},
};

// The cause of `code` when `text` is one of the messages that name none.
const char* KnownCauseOf(short code, const unsigned char* text)
{
    // The code is looked up first, so the string list is read only for codes that have a known
    // cause.
    const auto cause = std::find_if(std::begin(kKnownCauses), std::end(kKnownCauses),
                                    [code](const KnownCause& c) { return c.code == code; });
    if (cause == std::end(kKnownCauses) || !text)
        return nullptr;
    // Only an exact match with a generic message lets the known cause replace it; a text that says
    // something more precise is kept by CPErrorCause. Lengths are compared before bytes, so the
    // comparison never reads past the end of the text.
    for (short generic : {1, 3, 4}) {
        unsigned char message[256];
        CPStrGet(kGenericErrorList, generic, message);
        if (message[0] == text[0] && std::equal(message + 1, message + 1 + message[0], text + 1))
            return cause->text;
    }
    return nullptr;
}

// Holds both labels for the length of a call. The service receives pointers into these arrays, so
// the object must outlive the dialog.
struct Buttons {
    unsigned char first[256];
    unsigned char second[256];
    Buttons(short a, short b)
    {
        CPStrGet(kButtonList, a, first);
        CPStrGet(kButtonList, b, second);
    }
};

// With no dialog service (a program without a user interface), alerts are
// written to the standard error stream and questions get their cancel answer.
bool RunAlert(CPAlertStyle style, const unsigned char* message, const unsigned char* defaultButton,
              const unsigned char* cancelButton, const unsigned char* title = nullptr)
{
    if (gService && CPDialogMayRun()) {
        // Timers wait while the alert is up.
        ModalRun modal;
        // A null title takes the untitled route, which is how the functions without a title reach
        // the service.
        if (title)
            return gService->RunTitledAlert(title, style, message, defaultButton, cancelButton);
        return gService->RunAlertWithStyle(style, message, defaultButton, cancelButton);
    }
    // Also reached with a service installed if a view is being drawn and asserts are compiled out.
    // A one-button alert then returns true, a question false.
    std::fprintf(stderr, "%s\n", CPPStringToUtf8(message).c_str());
    return cancelButton == nullptr;
}

}  // namespace

// Counts instead of setting a flag: when a nested drawing ends, the depth goes from 2 to 1 and the
// outer one still forbids dialogs.
CPPaintScope::CPPaintScope()
{
    ++gPaintDepth;
}

CPPaintScope::~CPPaintScope()
{
    --gPaintDepth;
}

bool CPIsPainting()
{
    return gPaintDepth > 0;
}

// Stops a debug build at the assert; with asserts compiled out it returns false, and callers must
// then take their no-dialog path. They test the service first, so a program without one never
// trips the assert.
bool CPDialogMayRun()
{
    // A drawing that asks for a dialog computes what it should only show.
    assert(gPaintDepth == 0 && "a dialog was asked for while a view was being drawn");
    return gPaintDepth == 0;
}

// Returns the service it replaces so that a caller can put it back afterwards; null goes back to
// the standard error output.
CPDialogService* CPSetDialogService(CPDialogService* service)
{
    CPDialogService* previous = gService;
    gService = service;
    return previous;
}

CPDialogService* CPGetDialogService()
{
    return gService;
}

// Drops the style and goes on to the service's own three-argument RunAlert, so a service that
// ignores styles need not handle them.
bool CPDialogService::RunAlertWithStyle(CPAlertStyle, const unsigned char* message, const unsigned char* defaultButton,
                                        const unsigned char* cancelButton)
{
    return RunAlert(message, defaultButton, cancelButton);
}

void CPMessageDialog(const unsigned char* text)
{
    unsigned char ok[256];
    RunAlert(CPAlertStyle::Informational, text, CPStrGet(kButtonList, kOK, ok), nullptr);
}

void CPMessageDialog(short list, short index)
{
    unsigned char text[256];
    CPMessageDialog(CPStrGet(list, index, text));
}

void CPAlertDialog(const unsigned char* text)
{
    unsigned char ok[256];
    RunAlert(CPAlertStyle::Warning, text, CPStrGet(kButtonList, kOK, ok), nullptr);
}

void CPAlertDialog(short list, short index)
{
    unsigned char text[256];
    CPAlertDialog(CPStrGet(list, index, text));
}

// The cause is a length-prefixed text: the known one when the message is generic, otherwise the
// message itself, or an empty text when it is null.
unsigned char* CPErrorCause(short code, const unsigned char* text, unsigned char* cause)
{
    // A message that names no cause gives way to the system's when it is
    // known.
    if (const char* known = KnownCauseOf(code, text)) {
        cause[0] = static_cast<unsigned char>(std::strlen(known));
        std::memcpy(cause + 1, known, cause[0]);
    } else if (text) {
        CPStrCopy(text, cause);
    } else {
        cause[0] = 0;
    }
    return cause;
}

// Joins entry 3, the code, entry 4 and the cause. The message buffer is written before the text is
// read, so the two must not be the same buffer; the part buffer is reused once its content has
// been appended.
unsigned char* CPErrorText(short code, const unsigned char* text, unsigned char* message)
{
    unsigned char part[256];
    CPStrGet(kErrorAlertList, 3, message);
    CPStrConcat(message, CPLongToString(code, part));
    CPStrConcat(message, CPStrGet(kErrorAlertList, 4, part));
    CPStrConcat(message, CPErrorCause(code, text, part));
    // French typography: the final mark keeps to its word.
    if (message[0] >= 2 && message[message[0] - 1] == ' ')
        message[message[0] - 1] = kMacRomanNoBreakSpace;
    return message;
}

void CPErrorDialog(short code, const unsigned char* text)
{
    unsigned char message[256];
    CPAlertDialog(CPErrorText(code, text, message));
}

void CPErrorDialog(short code, short list, short index)
{
    unsigned char text[256];
    CPErrorDialog(code, CPStrGet(list, index, text));
}

bool CPConfirmDialog(const unsigned char* text)
{
    Buttons buttons(kOK, kCancel);
    return RunAlert(CPAlertStyle::Informational, text, buttons.first, buttons.second);
}

bool CPConfirmDialog(short list, short index)
{
    unsigned char text[256];
    return CPConfirmDialog(CPStrGet(list, index, text));
}

bool CPYesOrNotDialog(const unsigned char* text)
{
    Buttons buttons(kYes, kNo);
    return RunAlert(CPAlertStyle::Informational, text, buttons.first, buttons.second);
}

bool CPYesOrNotDialog(short list, short index)
{
    unsigned char text[256];
    return CPYesOrNotDialog(CPStrGet(list, index, text));
}

bool CPChoiceDialog(const unsigned char* text, const unsigned char* first, const unsigned char* second)
{
    return RunAlert(CPAlertStyle::Warning, text, first, second);
}

bool CPAskDialog(const unsigned char* question, unsigned char* answer)
{
    if (!gService || !CPDialogMayRun()) {
        std::fprintf(stderr, "%s\n", CPPStringToUtf8(question).c_str());
        return false;
    }
    Buttons buttons(kOK, kCancel);
    ModalRun modal;
    return gService->RunAsk(question, answer, buttons.first, buttons.second);
}

bool CPAskDialog(short list, short index, unsigned char* answer)
{
    unsigned char question[256];
    return CPAskDialog(CPStrGet(list, index, question), answer);
}

// Drops the title and falls back on RunAlertWithStyle, which in turn may fall back on RunAlert.
bool CPDialogService::RunTitledAlert(const unsigned char*, CPAlertStyle style, const unsigned char* message,
                                     const unsigned char* defaultButton, const unsigned char* cancelButton)
{
    return RunAlertWithStyle(style, message, defaultButton, cancelButton);
}

bool CPDialogService::RunTitledAsk(const unsigned char*, const unsigned char* question, unsigned char* answer,
                                   const unsigned char* defaultButton, const unsigned char* cancelButton)
{
    return RunAsk(question, answer, defaultButton, cancelButton);
}

void CPAlertDialog(const unsigned char* text, const unsigned char* title)
{
    unsigned char ok[256];
    RunAlert(CPAlertStyle::Warning, text, CPStrGet(kButtonList, kOK, ok), nullptr, title);
}

bool CPConfirmDialog(const unsigned char* text, const unsigned char* title)
{
    Buttons buttons(kOK, kCancel);
    return RunAlert(CPAlertStyle::Informational, text, buttons.first, buttons.second, title);
}

// With no dialog possible the question goes to standard error and the answer buffer is left as it
// was. The service is checked for a title here because this route does not pass through RunAlert.
bool CPAskDialog(const unsigned char* question, unsigned char* answer, const unsigned char* title)
{
    if (!gService || !CPDialogMayRun()) {
        std::fprintf(stderr, "%s\n", CPPStringToUtf8(question).c_str());
        return false;
    }
    Buttons buttons(kOK, kCancel);
    ModalRun modal;
    if (title)
        return gService->RunTitledAsk(title, question, answer, buttons.first, buttons.second);
    return gService->RunAsk(question, answer, buttons.first, buttons.second);
}

// A service that offers no list answers as if the user had cancelled.
bool CPDialogService::RunChooseItem(const unsigned char*, const std::vector<std::string>&, const Point*, int*)
{
    return false;
}

bool CPChooseItemInList(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                        int* chosen)
{
    if (!gService || rows.empty() || !CPDialogMayRun())
        return false;
    // A preselected row outside the list becomes -1: with 3 rows, 5 gives -1 and 2 stays 2. The
    // service works on this copy, so the caller's value changes only when a valid row is picked.
    int index = *chosen >= 0 && static_cast<std::size_t>(*chosen) < rows.size() ? *chosen : -1;
    bool picked;
    {
        ModalRun modal;
        picked = gService->RunChooseItem(prompt, rows, position, &index);
    }
    // A row outside the list is no choice.
    if (!picked || index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return false;
    *chosen = index;
    return true;
}

namespace {

CPDialDialog::Clock gDialClock;

// Whole seconds, from the test clock when one is set and otherwise from CPGetDate. Delays and
// cursor steps both use it.
std::uint32_t DialNow()
{
    return gDialClock ? gDialClock() : CPGetDate();
}

constexpr int kArrowCursor = 1;
constexpr int kBusyCursor = 2;
constexpr int kFirstBusyStep = 100;  // 100 to 106: the steps after the first

}  // namespace

void CPDialDialog::SetClockForTesting(Clock clock)
{
    gDialClock = std::move(clock);
}

CPDialDialog::CPDialDialog(const unsigned char* text, short value, short delay)
{
    Start(text, value, delay);
}

CPDialDialog::CPDialDialog(short list, short index, short value, short delay)
{
    unsigned char text[256];
    Start(CPStrGet(list, index, text), value, delay);
}

// The delay and show time must be set before SetValue, which already consults them through
// ShowIfTime.
void CPDialDialog::Start(const unsigned char* text, short value, short delay)
{
    if (gService)
        mView = gService->OpenProgress(text, value, delay);
    SetCursor(kBusyCursor);
    const std::uint32_t now = DialNow();
    mLastCursorTime = now;
    mDelay = delay;
    mShowTime = now + static_cast<std::uint32_t>(static_cast<std::int32_t>(delay));
    // The view opened with the message; the start value goes through the
    // same rule as every later one.
    SetValue(value);
    // ShowIfTime takes a zero delay to mean already shown and does not open the view, so an
    // immediate display is opened here, after the start value has been handled.
    if (mDelay == 0 && mView)
        mView->Show();
}

CPDialDialog::~CPDialDialog()
{
    SetCursor(kArrowCursor);
}

void CPDialDialog::SetCursor(int cursor)
{
    if (mView)
        mView->SetCursor(cursor);
}

// A negative delay never shows the view; zero means it is shown. With a delay of 2 started at
// second 100, the view opens at 103: at 102 barely more than one second might have passed. Setting
// the delay to zero keeps later calls from showing it again.
bool CPDialDialog::ShowIfTime()
{
    if (mDelay == 0)
        return true;
    if (mDelay < 0)
        return false;
    // Whole seconds, strictly later.
    if (DialNow() > mShowTime) {
        mDelay = 0;
        if (mView)
            mView->Show();
        return true;
    }
    return false;
}

// Steps at most once every two clock seconds: after a step at 100, a call at 101 does nothing and
// one at 102 steps. Phases 1 to 7 give cursors 100 to 106, and phase 0 returns to the first busy
// cursor.
void CPDialDialog::NextCursor()
{
    const std::uint32_t now = DialNow();
    if (now <= mLastCursorTime + 1)
        return;
    mLastCursorTime = now;
    mCursorPhase = static_cast<short>((mCursorPhase + 1) % 8);
    SetCursor(mCursorPhase == 0 ? kBusyCursor : kFirstBusyStep + mCursorPhase - 1);
    ShowIfTime();
}

void CPDialDialog::SetMessage(const unsigned char* text)
{
    if (mView)
        mView->SetMessage(text);
    ShowIfTime();
}

void CPDialDialog::SetMessage(short list, short index)
{
    unsigned char text[256];
    SetMessage(CPStrGet(list, index, text));
}

// Maps later percentages onto part of the bar, for one stage of a longer task. The view does not
// move until the next SetValue.
void CPDialDialog::SetLimits(short low, short high)
{
    mLow = low > 0 ? low : 0;
    mHigh = high <= 100 ? high : 100;
}

// With limits 20 and 60, 50 percent gives 20 + 40 * 50 / 100 = 40. A move of less than 2 is
// dropped without updating the shown value, so small steps add up: from 40, 41 is ignored and 42
// is shown. ShowIfTime runs first so that even a dropped step can open a view whose delay has
// passed.
void CPDialDialog::SetValue(short percent)
{
    ShowIfTime();
    const int range = mHigh - mLow;
    int p = mLow + (range * percent) / 100;
    p = std::clamp(p, 0, 100);
    if (std::abs(p - mShownValue) < 2)
        return;
    mShownValue = static_cast<short>(p);
    if (mView)
        mView->SetValue(mShownValue);
    NextCursor();
}

// A service without a password prompt answers as cancelled and leaves the buffer untouched.
bool CPDialogService::RunAskPassword(const unsigned char*, unsigned char*)
{
    return false;
}

bool CPAskPasswordDialog(const unsigned char* prompt, unsigned char* password)
{
    if (!gService || !CPDialogMayRun()) {
        std::fprintf(stderr, "%s\n", CPPStringToUtf8(prompt).c_str());
        return false;
    }
    ModalRun modal;
    return gService->RunAskPassword(prompt, password);
}

bool CPAskPasswordDialog(short list, short index, unsigned char* password)
{
    unsigned char prompt[256];
    return CPAskPasswordDialog(CPStrGet(list, index, prompt), password);
}
