#pragma once
// SOAP calls: the endpoint of a service, a method with its values, and the
// answer with its values or its fault. The calls go through the installed
// transport (CPSetSOAPTransport); with none installed, Call and SetValue
// answer false and nothing is sent.
//
// Texts are length-prefixed Mac Roman (names, short values); a value held in
// a handle is the UTF-8 bytes of a text as they stand, such as a whole XML
// document, and has no length limit.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPMemory.h"

class CPSOAPMethod;
class CPSOAPAnswer;

class CPSOAPServer {
public:
    // A null port name gives the service name followed by "Port".
    CPSOAPServer(const unsigned char* endpoint, const unsigned char* description, const unsigned char* service,
                 const unsigned char* port);
    virtual ~CPSOAPServer();

    // False, the answer left empty, when no answer came; a fault is an answer.
    bool Call(CPSOAPMethod& method, CPSOAPAnswer& answer);

    const unsigned char* GetSOAPURL() const { return mEndpoint; }
    const unsigned char* GetWSDLURL() const { return mDescription; }
    const unsigned char* GetServiceName() const { return mService; }
    const unsigned char* GetPortName() const { return mPort; }

private:
    unsigned char mEndpoint[256];
    unsigned char mDescription[256];
    unsigned char mService[256];
    unsigned char mPort[256];
};

class CPSOAPMethod {
public:
    CPSOAPMethod(const unsigned char* name, const unsigned char* nameSpace);
    virtual ~CPSOAPMethod();

    // Adds a value, or replaces the one of that name.
    bool SetValue(const unsigned char* name, const unsigned char* value);
    // The handle stays the caller's; false for bytes that are not UTF-8.
    bool SetValue(const unsigned char* name, Handle value);

    const unsigned char* GetName() const { return mName; }
    const unsigned char* GetNamespace() const { return mNamespace; }
    // Names and values in UTF-8, in the order they were first set.
    const std::vector<std::pair<std::string, std::string>>& GetValues() const { return mValues; }

private:
    void Store(std::string name, std::string value);

    unsigned char mName[256];
    unsigned char mNamespace[256];
    std::vector<std::pair<std::string, std::string>> mValues;
};

class CPSOAPAnswer {
public:
    CPSOAPAnswer();
    virtual ~CPSOAPAnswer();
    CPSOAPAnswer(const CPSOAPAnswer&) = delete;
    CPSOAPAnswer& operator=(const CPSOAPAnswer&) = delete;

    // True when the answer is a fault.
    bool GetError(short* code);
    bool GetErrorString(unsigned char* text);
    // The value of that name (names compared exactly); false, the output
    // untouched, when the answer has none. The number must be a whole
    // decimal 32-bit integer; the handle is new and the caller's.
    bool GetValue(const unsigned char* name, unsigned char* value);
    bool GetValue(const unsigned char* name, long* value);
    bool GetValue(const unsigned char* name, Handle* value);

    // For the transports: what the server answered (UTF-8).
    void AddValue(std::string name, std::string value);
    void SetFault(short code, std::string text);
    void Clear();

private:
    const std::string* Find(const unsigned char* name) const;

    std::vector<std::pair<std::string, std::string>> mValues;
    bool mFault = false;
    short mFaultCode = 0;
    std::string mFaultText;
};

// What carries the calls. A transport fills the answer and gives true when
// the server answered (values or a fault); false when no answer came or it
// was not one it could read.
class CPSOAPTransport {
public:
    virtual ~CPSOAPTransport();
    virtual bool Call(const CPSOAPServer& server, const CPSOAPMethod& method, CPSOAPAnswer& answer) = 0;
};

// The transport is not owned; null takes it away.
void CPSetSOAPTransport(CPSOAPTransport* transport);
CPSOAPTransport* CPGetSOAPTransport();
