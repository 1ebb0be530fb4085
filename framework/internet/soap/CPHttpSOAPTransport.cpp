/*
 * Turns a SOAP method into an XML envelope, posts it and reads the reply back into an answer. Call
 * builds the request, CPSendWebRequest carries it, and CPReadSOAPReply walks from the envelope to
 * the body to its first element, which is either a fault or the response whose children become the
 * values. Elements are matched by local name, so the prefix a server chooses does not matter. Both
 * copies of the posted envelope are wiped before the reply is looked at.
 */
#include "framework/internet/soap/CPHttpSOAPTransport.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "framework/core/CPBridge.h"
#include "framework/internet/CPWebRequest.h"
#include "system/XmlDocument.h"

namespace {

constexpr std::string_view kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// The part after the last colon: "soap:Body" gives "Body", and a name with no colon is given back
// whole. The view points into the caller's text.
std::string_view localName(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Text and comments between the elements are passed over. An empty name matches any element. The
// pointer is borrowed from the tree, so the document must outlive it.
const XmlNode* firstElement(const XmlNode& node, std::string_view local)
{
    for (const XmlNodeRef& child : node.Children())
        if (child->Kind() == XmlNodeKind::Element && (local.empty() || localName(child->Name()) == local))
            return child.get();
    return nullptr;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A character that is not blank is known to exist here, so the search from the end cannot
    // fail.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A fault code is a qualified name ("soap:Server"); a server that numbers
// its errors puts the number as the local part. Any other code reads as 0.
short faultCodeOf(const std::string& qualified)
{
    // This copy has to stay alive as long as the view taken from it below.
    const std::string code = trimmed(qualified);
    const std::string_view local = localName(code);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(local.data(), local.data() + local.size(), number);
    // The whole local part must be a number that fits a short: "soap:-12" gives -12, while
    // "soap:Server", "soap:12a" and "soap:40000" give 0.
    if (local.empty() || error != std::errc() || end != local.data() + local.size() || number < INT16_MIN ||
        number > INT16_MAX)
        return 0;
    return static_cast<short>(number);
}

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string CPSOAPEnvelope(const CPSOAPMethod& method)
{
    XmlNodeRef document = XmlNode::MakeDocument();
    XmlNodeRef envelope = XmlNode::MakeElement("soap:Envelope");
    envelope->SetAttribute("xmlns:soap", std::string(kEnvelopeNamespace));
    XmlNodeRef body = XmlNode::MakeElement("soap:Body");
    XmlNodeRef call = XmlNode::MakeElement("m:" + CPPStringToUtf8(method.GetName()));
    call->SetAttribute("xmlns:m", CPPStringToUtf8(method.GetNamespace()));
    for (const auto& [name, value] : method.GetValues())
        call->AppendChild(XmlNode::MakeElement(name, value));
    body->AppendChild(call);
    envelope->AppendChild(body);
    document->AppendChild(envelope);
    return SerializeXml(*document);
}

bool CPIsPlainXmlReply(std::string_view bytes)
{
    // A NUL byte means UTF-16 or UTF-32, where the search below sees nothing.
    if (bytes.find('\0') != std::string_view::npos)
        return false;
    // The byte order marks of UTF-16, big-endian and then little-endian.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFE' && bytes[1] == '\xFF') || (bytes[0] == '\xFF' && bytes[1] == '\xFE')))
        return false;
    // XML keywords are case-sensitive, so the exact spelling is enough. The search covers the
    // whole text, so a reply that merely quotes such a declaration in a CDATA section is refused
    // too.
    return bytes.find("<!DOCTYPE") == std::string_view::npos && bytes.find("<!ENTITY") == std::string_view::npos;
}

bool CPReadSOAPReply(std::string_view bytes, CPSOAPAnswer& answer)
{
    if (!CPIsPlainXmlReply(bytes))
        return false;
    const XmlNodeRef document = ParseXml(bytes);
    if (!document)
        return false;
    const XmlNode* envelope = firstElement(*document, {});
    if (!envelope || localName(envelope->Name()) != "Envelope")
        return false;
    const XmlNode* body = firstElement(*envelope, "Body");
    const XmlNode* content = body ? firstElement(*body, {}) : nullptr;
    if (!content)
        return false;
    // A fault fills only the fault fields. A missing code reads as 0 and a missing text as empty,
    // and it is still a fault.
    if (localName(content->Name()) == "Fault") {
        const XmlNode* code = firstElement(*content, "faultcode");
        const XmlNode* text = firstElement(*content, "faultstring");
        answer.SetFault(code ? faultCodeOf(code->StringValue()) : 0, text ? text->StringValue() : std::string());
        return true;
    }
    // Only the direct children become values. Two of the same name are both added, and a lookup
    // then finds the first.
    for (const XmlNodeRef& child : content->Children())
        if (child->Kind() == XmlNodeKind::Element)
            answer.AddValue(std::string(localName(child->Name())), child->StringValue());
    return true;
}

bool CPHttpSOAPTransport::Call(const CPSOAPServer& server, const CPSOAPMethod& method, CPSOAPAnswer& answer)
{
    const std::string name = CPPStringToUtf8(method.GetName());
    const std::string nameSpace = CPPStringToUtf8(method.GetNamespace());
    // Both texts go into the SOAPAction header, where a line break would end the field and begin
    // another.
    if (name.empty() || holdsLineBreak(name) || holdsLineBreak(nameSpace))
        return false;
    HttpRequest request;
    request.method = "POST";
    const unsigned char* endpoint = server.GetSOAPURL();
    // The first byte of the endpoint is its length and is not part of the address.
    request.url.assign(reinterpret_cast<const char*>(endpoint + 1), endpoint[0]);
    request.headerFields = {{"Content-Type", "text/xml; charset=utf-8"},
                            {"SOAPAction", "\"" + nameSpace + "#" + name + "\""}};
    std::string envelope = CPSOAPEnvelope(method);
    request.body.assign(envelope.begin(), envelope.end());
    // A fault comes with the status 500 and its envelope.
    request.keepBodyOnError = true;
    const HttpResponse response = CPSendWebRequest(request);
    // The values may hold credentials.
    explicit_bzero(envelope.data(), envelope.size());
    explicit_bzero(request.body.data(), request.body.size());
    // The status 500 is let through because it may carry a fault; a failure with another status,
    // or an empty body, is no answer.
    if (response.body.empty() || (!response.ok && response.status != 500))
        return false;
    if (!CPReadSOAPReply({reinterpret_cast<const char*>(response.body.data()), response.body.size()}, answer))
        return false;
    short code = 0;
    // A reply that came with the status 500 counts only when it is a fault; ordinary values under
    // that status are refused.
    return response.ok || answer.GetError(&code);
}
