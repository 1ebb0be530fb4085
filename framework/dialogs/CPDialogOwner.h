#pragma once
// The owner of a dialog or assistant, told once how it ended, with the
// parameters the user left in it.
//
// A form that deletes itself when it quits cannot tell its owner from its
// own members afterwards, so it reports through a stack object: made in
// DoQuit before the form quits, it copies the parameters, and tells the
// owner when it goes out of scope. The owner therefore always hears of the
// end after the form is gone, and may delete itself or open the next form.

#include <exception>

template <class P>
class CPDialogOwner_T {
public:
    virtual ~CPDialogOwner_T() = default;
    // `id` is the one the owner gave the form; `ok` tells whether the user
    // ended it with its default button.
    virtual void DialogClosed(long id, P& params, bool ok) = 0;
};

// Second base of an owned form: its owner, its own parameters (defaults at
// construction, which the form may replace) and the id the owner gave.
template <class P>
class CPDialogOwned_T {
public:
    CPDialogOwned_T(CPDialogOwner_T<P>& owner, long id) : mOwner(owner), mID(id) {}
    virtual ~CPDialogOwned_T() = default;

    CPDialogOwner_T<P>& GetOwner() const { return mOwner; }
    P& GetParams() { return mParams; }
    const P& GetParams() const { return mParams; }
    long GetID() const { return mID; }

protected:
    CPDialogOwner_T<P>& mOwner;
    P mParams{};
    long mID;
};

template <class P>
class CPDialogOwnedStackReturn_T {
public:
    CPDialogOwnedStackReturn_T(CPDialogOwner_T<P>& owner, const P& params, long id, bool ok)
        : mOwner(owner), mParams(params), mID(id), mOK(ok), mExceptions(std::uncaught_exceptions())
    {
    }
    CPDialogOwnedStackReturn_T(const CPDialogOwnedStackReturn_T&) = delete;
    CPDialogOwnedStackReturn_T& operator=(const CPDialogOwnedStackReturn_T&) = delete;

    // What the owner throws goes on to the caller; while the form's own
    // quitting is unwinding, the owner is still told, and a second failure
    // of its own cannot go anywhere.
    ~CPDialogOwnedStackReturn_T() noexcept(false)
    {
        if (std::uncaught_exceptions() == mExceptions) {
            mOwner.DialogClosed(mID, mParams, mOK);
            return;
        }
        try {
            mOwner.DialogClosed(mID, mParams, false);
        } catch (...) {
        }
    }

private:
    CPDialogOwner_T<P>& mOwner;
    P mParams;
    long mID;
    bool mOK;
    int mExceptions;
};
