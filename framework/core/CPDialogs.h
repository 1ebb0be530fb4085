#pragma once
// The standard dialogs the framework shows: alerts, questions and progress.
// They are drawn by a higher layer, which installs a CPDialogService at
// start-up; tests install CPRecordingDialogs. Texts are length-prefixed
// Mac Roman. Without a service, alerts go to the standard error stream and
// every question is answered with its cancel button. Alerts and questions
// are modal runs: timer ticks wait until they close.

#include "system/Visibility.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Point;
class CPResourceSet;
class CPFileSpec;
class CPWindow;

// A modeless progress window, closed when destroyed. It opens hidden;
// CPDialDialog decides when it is worth showing.
class CPProgressView {
public:
    virtual ~CPProgressView() = default;
    virtual void SetValue(short percent) = 0;
    virtual void SetMessage(const unsigned char* text) = 0;
    // Puts the window on screen and draws it.
    virtual void Show() = 0;
    // The mouse cursor while the operation runs: 1 the arrow, 2 and 100 to
    // 106 the steps of the busy cursor.
    virtual void SetCursor(int cursor) = 0;
};

// How an alert presents itself: its icon and the weight the platform gives
// it.
enum class CPAlertStyle { Informational, Warning };

class CPDialogService {
public:
    virtual ~CPDialogService() = default;
    // A modal alert with one button (`cancelButton` null) or two; true when
    // the default button (Return) closed it. The second button answers
    // Escape.
    virtual bool RunAlert(const unsigned char* message, const unsigned char* defaultButton,
                          const unsigned char* cancelButton) = 0;
    // The same alert in the style given; every alert of the framework comes
    // this way. A service that draws all alerts alike leaves it to RunAlert.
    virtual bool RunAlertWithStyle(CPAlertStyle style, const unsigned char* message, const unsigned char* defaultButton,
                                   const unsigned char* cancelButton);
    // A modal question with a one-line text field that starts with `answer`;
    // the field's text is copied back into `answer` whichever button closed
    // it; true for the default button.
    virtual bool RunAsk(const unsigned char* question, unsigned char* answer, const unsigned char* defaultButton,
                        const unsigned char* cancelButton) = 0;
    // A hidden progress window showing `text`, its bar at `a` percent; `b`
    // is the delay in seconds after which its owner will show it.
    virtual std::unique_ptr<CPProgressView> OpenProgress(const unsigned char* text, short a, short b) = 0;
    // A modal question whose field hides what is typed, starting empty; true
    // for the default button with the typed text (at most 255 characters)
    // in `password`, which is left alone otherwise. A service that asks no
    // passwords answers as cancelled.
    virtual bool RunAskPassword(const unsigned char* prompt, unsigned char* password);
    // A modal list of rows under a prompt, of which the user picks one; true
    // with its 0-based index in *chosen, false when cancelled. The list
    // opens on the row *chosen names on entry, when it names one; none is
    // selected otherwise. `position`, when given, is where the dialog opens.
    // A service that offers no list answers as cancelled.
    virtual bool RunChooseItem(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                               int* chosen);
    // The alert and the question raised on behalf of someone other than
    // the application (a web page): `title`, when not null, names it in the
    // dialog's window title, so that it cannot pose as the application. A
    // service without titles leaves them to the untitled forms.
    virtual bool RunTitledAlert(const unsigned char* title, CPAlertStyle style, const unsigned char* message,
                                const unsigned char* defaultButton, const unsigned char* cancelButton);
    virtual bool RunTitledAsk(const unsigned char* title, const unsigned char* question, unsigned char* answer,
                              const unsigned char* defaultButton, const unsigned char* cancelButton);
};

// Painting draws what is held. While a view is drawn (the hosts hold a
// CPPaintScope around each drawing) no dialog may run: its modal loop would
// paint the window again under the painter in use. Every dialog of the
// framework asks CPDialogMayRun first; during a drawing it answers false,
// after an assertion in a Debug build, and the dialog is refused: an alert
// goes to the standard error stream, a question gets its cancel answer.
class CPPaintScope {
public:
    CPPaintScope();
    ~CPPaintScope();
    CPPaintScope(const CPPaintScope&) = delete;
    CPPaintScope& operator=(const CPPaintScope&) = delete;
};
bool CPIsPainting();
bool CPDialogMayRun();

// Installs `service` (not owned; null removes it) and returns the previous one.
CPDialogService* CPSetDialogService(CPDialogService* service);
CPDialogService* CPGetDialogService();

// Every message comes in two forms: the text itself, or a string list entry
// shown as it stands (a caller that fills placeholders such as "^1" does so
// itself and calls the text form).

// Information: "OK" (list 257, entry 3), informational style.
void CPMessageDialog(const unsigned char* text);
void CPMessageDialog(short list, short index);
// Alert: "OK", warning style.
void CPAlertDialog(const unsigned char* text);
void CPAlertDialog(short list, short index);
// An alert reading "Erreur : <code>, <text>" (list 262, entries 3 and 4).
void CPErrorDialog(short code, const unsigned char* text);
void CPErrorDialog(short code, short list, short index);
// The cause that alert gives, into `cause` (256 bytes): the system's own
// words for a known code where `text` is a message that names no cause,
// else `text`.
unsigned char* CPErrorCause(short code, const unsigned char* text, unsigned char* cause);
// The whole text of that alert, into `message` (256 bytes).
unsigned char* CPErrorText(short code, const unsigned char* text, unsigned char* message);
// "OK" / "Annuler"; true for "OK".
bool CPConfirmDialog(const unsigned char* text);
bool CPConfirmDialog(short list, short index);
// "Oui" / "Non"; true for "Oui".
bool CPYesOrNotDialog(const unsigned char* text);
bool CPYesOrNotDialog(short list, short index);
// A question whose two answers are the caller's buttons: true for the
// first (Return), false for the second (Escape).
bool CPChoiceDialog(const unsigned char* text, const unsigned char* first, const unsigned char* second);
// "OK" / "Annuler" over a one-line field that starts with the buffer's
// text; the field's text is copied back into the buffer whichever button
// is pressed (callers look at it only when the answer is true).
bool CPAskDialog(const unsigned char* question, unsigned char* answer);
bool CPAskDialog(short list, short index, unsigned char* answer);
// The same three with a window title naming who asks (null: none).
ORV_EXPORTED void CPAlertDialog(const unsigned char* text, const unsigned char* title);
ORV_EXPORTED bool CPConfirmDialog(const unsigned char* text, const unsigned char* title);
ORV_EXPORTED bool CPAskDialog(const unsigned char* question, unsigned char* answer, const unsigned char* title);

// The choice list: the rows are Mac Roman texts without a length byte. True
// with the chosen row's 0-based index; false when cancelled, when there are
// no rows or no service. The list opens on the row *chosen names on entry
// (-1: none).
bool CPChooseItemInList(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                        int* chosen);

// The password question: "OK" / "Annuler" over a field that hides what is
// typed; true for "OK" with the typed text in `password` (256 bytes),
// which a cancel leaves alone.
bool CPAskPasswordDialog(const unsigned char* prompt, unsigned char* password);
bool CPAskPasswordDialog(short list, short index, unsigned char* password);

// The progress window of a long operation, made on the stack by the
// operation and shown only once the operation has lasted longer than the
// delay (seconds; 0 shows it at once, a negative delay never). Meanwhile the
// cursor is the busy cursor, and the arrow again when the dialog ends. The
// operation reports percentages within the current stage (SetLimits); the
// bar moves by steps of at least two points. Without a dialog service it
// keeps count and shows nothing.
class CPDialDialog {
public:
    CPDialDialog(const unsigned char* text, short value, short delay);
    CPDialDialog(short list, short index, short value, short delay);
    ~CPDialDialog();
    CPDialDialog(const CPDialDialog&) = delete;
    CPDialDialog& operator=(const CPDialDialog&) = delete;

    // Shows the window when its time has come; whether it is shown.
    bool ShowIfTime();
    // Advances the busy cursor, at most once a second: for loops that
    // report no percentage.
    void NextCursor();
    void SetMessage(const unsigned char* text);
    void SetMessage(short list, short index);
    // The part of the bar the next stage's 0 to 100 fill; taken within 0
    // and 100.
    void SetLimits(short low, short high);
    // Progress of the current stage, 0 to 100.
    void SetValue(short percent);
    // The bar's value, a percentage of the whole bar.
    short GetValue() const { return mShownValue; }

    // The clock the dialog reads (seconds since 1904); null puts back the
    // calendar's.
    using Clock = std::function<std::uint32_t()>;
    static void SetClockForTesting(Clock clock);

private:
    void Start(const unsigned char* text, short value, short delay);
    void SetCursor(int cursor);

    std::unique_ptr<CPProgressView> mView;
    short mShownValue = 0;
    short mCursorPhase = 0;
    std::uint32_t mLastCursorTime = 0;
    short mDelay = 0;
    std::uint32_t mShowTime = 0;
    short mLow = 0;
    short mHigh = 100;
};

// Resource choosers and file panels: their services come with the resource
// sets, file references and windows they work on.
bool CPChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position);
bool CPChooseAndEditResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position);
bool CPStandardOpenFile(unsigned char* prompt, const CPFileSpec* start, unsigned int* types, short typeCount, bool flag,
                        CPFileSpec* folder, CPFileSpec* result, CPWindow* window);
bool CPStandardChooseFile(unsigned char* prompt, const CPFileSpec* start, unsigned int* types, short typeCount,
                          bool flag, CPFileSpec* folder, CPFileSpec* result, CPWindow* window);
bool CPStandardSaveFile(unsigned char* prompt, unsigned char* defaultName, const CPFileSpec* startFolder,
                        unsigned int type, CPFileSpec* out, bool* replace, CPWindow* parent);
// One folder (never a plain file); the prompt and the window are not used.
bool CPStandardChooseFolder(unsigned char* prompt, const CPFileSpec* start, CPFileSpec* result, CPWindow* parent);
