#pragma once
// A telephony session and a line that dials through it. This platform has
// no telephony service: nothing opens, nothing dials, and every operation
// answers false but the two property reads below. Nothing in the program
// makes these objects.

#include "framework/core/CPMemory.h"

using CPTelSessionProperty = short;
using CPTelLineProperty = short;

class CPTelSession {
public:
    CPTelSession();
    // Closes the session when it is open.
    virtual ~CPTelSession();
    CPTelSession(const CPTelSession&) = delete;
    CPTelSession& operator=(const CPTelSession&) = delete;

    virtual bool OpenSession();
    virtual bool CloseSession();
    virtual bool SetProperty(CPTelSessionProperty property, Handle text, long value);
    // 1: *value is 0; 2: the decimal text of *value into `text` (resized to
    // it). Any other property: false.
    virtual bool GetProperty(CPTelSessionProperty property, Handle text, long* value);

protected:
    bool mOpen = false;
};

class CPTelLine {
public:
    // The session is not owned.
    explicit CPTelLine(CPTelSession* session);
    // Closes the line when it is open.
    virtual ~CPTelLine();
    CPTelLine(const CPTelLine&) = delete;
    CPTelLine& operator=(const CPTelLine&) = delete;

    // Keeps the number (cut to 16 bits) without opening the line.
    virtual bool OpenLine(long number);
    virtual bool CloseLine();
    virtual bool Dial(const unsigned char* number);
    virtual bool Drop();
    virtual bool SetProperty(CPTelLineProperty property, Handle text, long value);
    // 1: the line status in *value, and for a status 2 to 5 the line's text
    // into `text` (resized to it). Any other property: false.
    virtual bool GetProperty(CPTelLineProperty property, Handle text, long* value);

protected:
    CPTelSession* mSession;
    short mLine = 0;
    bool mOpen = false;
    short mValue = 1;
    short mStatus = 1;
    unsigned char mText[256] = {0};
};
