/*
 * Holds the parts of a SOAP call and hands them to the installed transport. A caller fills a
 * CPSOAPMethod with values, passes it to CPSOAPServer::Call, and reads values or a fault from the
 * CPSOAPAnswer that the transport filled. The transport must be installed before the first
 * SetValue, which refuses to store without one. Names and values are kept in UTF-8 and converted
 * from and to Mac Roman at the edges.
 */
#include "framework/internet/soap/CPSOAP.h"

#include <charconv>
#include <cstring>

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/soap/CPSOAPXMLHelpers.h"
#include "system/Utf.h"

namespace {

// Shared by all servers and methods and not owned: whoever installed it must take it away before
// destroying it.
CPSOAPTransport* gTransport = nullptr;

// Decodes one character after another until nothing is left; a length of 0 marks a malformed
// sequence. Empty text passes.
bool isUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        char32_t character;
        const std::size_t length = DecodeUtf8(bytes, character);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

}  // namespace

CPSOAPServer::CPSOAPServer(const unsigned char* endpoint, const unsigned char* description,
                           const unsigned char* service, const unsigned char* port)
{
    CPSOAPXML::CopyOrClear(endpoint, mEndpoint);
    CPSOAPXML::CopyOrClear(description, mDescription);
    CPSOAPXML::CopyOrClear(service, mService);
    if (port) {
        CPStrCopy(port, mPort);
    } else {
        // A service "Book" gives the port "BookPort"; the result is held to the 255 bytes a
        // length-prefixed text can have.
        CPStrCopy(mService, mPort);
        unsigned char suffix[] = "\x04Port";
        CPStrConcat(mPort, suffix, 255);
    }
}

CPSOAPServer::~CPSOAPServer() = default;

bool CPSOAPServer::Call(CPSOAPMethod& method, CPSOAPAnswer& answer)
{
    CPSOAPTransport* transport = CPGetSOAPTransport();
    if (!transport)
        return false;
    // An answer object may be used again, so values or a fault of an earlier call must not mix
    // with the new ones.
    answer.Clear();
    if (transport->Call(*this, method, answer))
        return true;
    // A transport may have added something before it failed; the caller is promised an empty
    // answer.
    answer.Clear();
    return false;
}

CPSOAPMethod::CPSOAPMethod(const unsigned char* name, const unsigned char* nameSpace)
{
    CPSOAPXML::CopyOrClear(name, mName);
    CPSOAPXML::CopyOrClear(nameSpace, mNamespace);
}

// The values may hold credentials: none is left behind in freed memory.
CPSOAPMethod::~CPSOAPMethod()
{
    for (auto& [name, value] : mValues)
        explicit_bzero(value.data(), value.size());
}

bool CPSOAPMethod::SetValue(const unsigned char* name, const unsigned char* value)
{
    if (!CPGetSOAPTransport() || !name)
        return false;
    Store(CPPStringToUtf8(name), value ? CPPStringToUtf8(value) : std::string());
    return true;
}

bool CPSOAPMethod::SetValue(const unsigned char* name, Handle value)
{
    if (!CPGetSOAPTransport() || !name)
        return false;
    // A null handle stores an empty value, as a null text does in the other overload.
    std::string bytes;
    if (value) {
        CPStackHandleLock lock(value);
        bytes.assign(*value, static_cast<std::size_t>(CPGetHandleSize(value)));
    }
    // Checked before anything is stored, so a refused value leaves the earlier one of that name in
    // place.
    if (!isUtf8(bytes))
        return false;
    Store(CPPStringToUtf8(name), std::move(bytes));
    return true;
}

void CPSOAPMethod::Store(std::string name, std::string value)
{
    for (auto& [known, text] : mValues) {
        if (known == name) {
            // The old text is wiped before the assignment, which may free its buffer.
            explicit_bzero(text.data(), text.size());
            text = std::move(value);
            return;
        }
    }
    mValues.emplace_back(std::move(name), std::move(value));
}

CPSOAPAnswer::CPSOAPAnswer() = default;

CPSOAPAnswer::~CPSOAPAnswer() = default;

bool CPSOAPAnswer::GetError(short* code)
{
    if (!mFault)
        return false;
    *code = mFaultCode;
    return true;
}

bool CPSOAPAnswer::GetErrorString(unsigned char* text)
{
    if (!mFault)
        return false;
    CPUtf8ToPString(mFaultText, text);
    return true;
}

const std::string* CPSOAPAnswer::Find(const unsigned char* name) const
{
    if (!name)
        return nullptr;
    // Stored names are UTF-8, so the wanted one is converted before the exact comparison.
    const std::string wanted = CPPStringToUtf8(name);
    for (const auto& [known, text] : mValues)
        if (known == wanted)
            return &text;
    return nullptr;
}

bool CPSOAPAnswer::GetValue(const unsigned char* name, unsigned char* value)
{
    const std::string* found = Find(name);
    if (!found)
        return false;
    CPUtf8ToPString(*found, value);
    return true;
}

bool CPSOAPAnswer::GetValue(const unsigned char* name, long* value)
{
    const std::string* found = Find(name);
    if (!found)
        return false;
    std::int32_t number = 0;
    const char* end = found->data() + found->size();
    const auto [stop, error] = std::from_chars(found->data(), end, number);
    // The number must take up the whole text: "42" and "-7" pass, while "", "+5", "42 " and
    // "2147483648" are refused and leave the output alone.
    if (found->empty() || error != std::errc() || stop != end)
        return false;
    *value = number;
    return true;
}

bool CPSOAPAnswer::GetValue(const unsigned char* name, Handle* value)
{
    const std::string* found = Find(name);
    if (!found)
        return false;
    *value = CPNewHandle(found->data(), static_cast<long>(found->size()));
    return true;
}

void CPSOAPAnswer::AddValue(std::string name, std::string value)
{
    // Names are not checked for duplicates; Find gives the first one added.
    mValues.emplace_back(std::move(name), std::move(value));
}

void CPSOAPAnswer::SetFault(short code, std::string text)
{
    mFault = true;
    mFaultCode = code;
    mFaultText = std::move(text);
}

void CPSOAPAnswer::Clear()
{
    mValues.clear();
    mFault = false;
    mFaultCode = 0;
    mFaultText.clear();
}

CPSOAPTransport::~CPSOAPTransport() = default;

void CPSetSOAPTransport(CPSOAPTransport* transport)
{
    gTransport = transport;
}

CPSOAPTransport* CPGetSOAPTransport()
{
    return gTransport;
}
