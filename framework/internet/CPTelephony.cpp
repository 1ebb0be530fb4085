/*
 * Answers telephony calls without any device behind them: the operations return false, and two
 * session properties and one line property can be read. mOpen is not set to true here, so the
 * destructors close something only if a derived class has set it.
 */
#include "framework/internet/CPTelephony.h"

#include <cstring>
#include <string>

namespace {

void storeText(const void* bytes, long size, Handle text)
{
    // A null handle is accepted: the property read still succeeds, without giving its text.
    if (!text)
        return;
    CPSetHandleSize(text, size);
    if (size > 0)
        std::memcpy(*text, bytes, static_cast<std::size_t>(size));
}

}  // namespace

CPTelSession::CPTelSession() = default;

CPTelSession::~CPTelSession()
{
    // Inside a destructor the call reaches this class's own CloseSession, not an override, so a
    // derived class must close in its own destructor.
    if (mOpen)
        CloseSession();
}

bool CPTelSession::OpenSession()
{
    return false;
}

bool CPTelSession::CloseSession()
{
    return false;
}

bool CPTelSession::SetProperty(CPTelSessionProperty, Handle, long)
{
    return false;
}

bool CPTelSession::GetProperty(CPTelSessionProperty property, Handle text, long* value)
{
    switch (property) {
        case 1: *value = 0; return true;
        case 2: {
            // *value is an input for this property: 42 resizes the handle to 2 bytes holding "42".
            const std::string decimal = std::to_string(*value);
            storeText(decimal.data(), static_cast<long>(decimal.size()), text);
            return true;
        }
        default: return false;
    }
}

CPTelLine::CPTelLine(CPTelSession* session) : mSession(session) {}

CPTelLine::~CPTelLine()
{
    if (mOpen)
        CloseLine();
}

bool CPTelLine::OpenLine(long number)
{
    // 70000, for instance, is kept as 4464.
    mLine = static_cast<short>(number);
    return false;
}

bool CPTelLine::CloseLine()
{
    return false;
}

bool CPTelLine::Dial(const unsigned char*)
{
    return false;
}

bool CPTelLine::Drop()
{
    return false;
}

bool CPTelLine::SetProperty(CPTelLineProperty, Handle, long)
{
    return false;
}

bool CPTelLine::GetProperty(CPTelLineProperty property, Handle text, long* value)
{
    if (property != 1)
        return false;
    *value = mStatus;
    // The status starts at 1, so `text` is left as it was until a status from 2 to 5 is set.
    if (mStatus >= 2 && mStatus <= 5)
        storeText(mText + 1, mText[0], text);
    return true;
}
