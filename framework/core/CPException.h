#pragma once
// Failures travel as thrown values: a CPException (a code and a message
// ready to show) or a bare short code. Code 0 is a silent cancellation.

#include <exception>

class CPException {
public:
    // The generic message (list 258, entry 1).
    explicit CPException(short code);
    // Keeps CPException(0) unambiguous: a literal 0 is also a null text.
    explicit CPException(int code) : CPException(static_cast<short>(code)) {}
    // The message is entry `index` of string list `list`.
    CPException(short code, short list, short index);
    // Code 1 with the message of a string-list entry.
    CPException(short list, short index);
    // Code 1 with a copy of a length-prefixed text.
    explicit CPException(const unsigned char* text);
    CPException(short code, const unsigned char* text);

    short GetError() const { return mError; }
    operator short() const { return mError; }

    // The message (length byte first); valid as long as the exception lives.
    unsigned char* GetErrorStr() { return mErrorStr; }
    const unsigned char* GetErrorStr() const { return mErrorStr; }
    operator unsigned char*() { return mErrorStr; }

private:
    short mError;
    unsigned char mErrorStr[256];
};

// The reporting convention of the places where a user action starts; call it
// inside a catch block (any catch). A CPException or a bare short of code 0
// shows nothing; a CPException shows the error alert with its code and
// message; a bare short shows the error alert with its code and the generic
// message; anything else shows the plain generic alert.
void CPReportCurrentException();
// The same with the message of entry `index` of string list `list` in
// place of the generic one.
void CPReportCurrentException(short list, short index);

// A failure that cannot travel where it happens: a destructor that keeps
// what its object leaves (a layout, a setting) may neither throw nor ask
// the user anything. The first such failure is kept until the place that
// tells the user (a command's error reporting, the program's closing)
// takes it; later ones, most often the same cause again, are not kept.
void CPKeepFailure(std::exception_ptr failure) noexcept;
// The failure kept (null when none), which is kept no more.
std::exception_ptr CPTakeKeptFailure() noexcept;

// Steps of which each is tried whatever the one before met (an ending's
// writes): the first failure goes on, by Rethrow, once all have run.
class CPFirstFailure {
public:
    template <typename Step>
    void Try(Step step) noexcept
    {
        try {
            step();
        } catch (...) {
            if (!mFailure)
                mFailure = std::current_exception();
        }
    }
    // Throws the first failure, if any.
    void Rethrow() const
    {
        if (mFailure)
            std::rethrow_exception(mFailure);
    }

private:
    std::exception_ptr mFailure;
};

// Runs `keep` where nothing may be thrown (a destructor): what it throws is
// kept for the user.
template <typename Keep>
void CPKeepingFailures(Keep keep) noexcept
{
    try {
        keep();
    } catch (...) {
        CPKeepFailure(std::current_exception());
    }
}
