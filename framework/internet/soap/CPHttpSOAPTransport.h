#pragma once
// The SOAP transport of the program: each call is one SOAP 1.1 request
// posted to the server's endpoint through the program's web requests
// (CPSendWebRequest: over https, plain http only to this machine). The
// envelope holds the method as an element in the method's namespace, one
// child element per value, in UTF-8, with a SOAPAction header naming the
// namespace and the method. The reply is read with no DTD and no entities:
// a reply that declares a document type is refused unread.

#include <string>
#include <string_view>

#include "framework/internet/soap/CPSOAP.h"

class CPHttpSOAPTransport : public CPSOAPTransport {
public:
    bool Call(const CPSOAPServer& server, const CPSOAPMethod& method, CPSOAPAnswer& answer) override;
};

// The envelope of a call, as it is posted.
std::string CPSOAPEnvelope(const CPSOAPMethod& method);
// Reads a reply envelope into the answer: true for a response or a fault.
bool CPReadSOAPReply(std::string_view bytes, CPSOAPAnswer& answer);
// Whether bytes may be given to the XML parser as a reply: UTF-8 or ASCII
// family text that declares no document type (and so no entity).
bool CPIsPlainXmlReply(std::string_view bytes);
