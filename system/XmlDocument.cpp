/*
 * Holds XML as a tree of XmlNode objects and moves it to and from text. ParseXml lets libxml2
 * build its own tree, which TreeBuilder copies into XmlNode objects, expanding entity references,
 * joining neighbouring texts and decoding escaped names. SerializeXml walks such a tree through
 * Serializer, which encodes the names again and escapes the text. XmlStreamWriter writes by the
 * same rules without needing the whole tree: it keeps a stack of open elements and passes the text
 * to a sink in large pieces, so its calls must close what they open and finish with Flush.
 */
#include "system/XmlDocument.h"

#include "system/LibXmlSupport.h"
#include "system/Utf.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>

// ---------------------------------------------------------------------------
// The tree

XmlNodeRef XmlNode::MakeDocument()
{
    return XmlNodeRef(new XmlNode(XmlNodeKind::Document));
}

XmlNodeRef XmlNode::MakeElement(std::string name)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Element));
    node->mName = std::move(name);
    return node;
}

// An empty text adds no child, so the element is later written as a single empty tag.
XmlNodeRef XmlNode::MakeElement(std::string name, std::string text)
{
    XmlNodeRef node = MakeElement(std::move(name));
    if (!text.empty())
        node->AppendChild(MakeText(std::move(text)));
    return node;
}

XmlNodeRef XmlNode::MakeText(std::string text)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Text));
    node->mContent = std::move(text);
    return node;
}

XmlNodeRef XmlNode::MakeComment(std::string text)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::Comment));
    node->mContent = std::move(text);
    return node;
}

XmlNodeRef XmlNode::MakeProcessingInstruction(std::string target, std::string data)
{
    XmlNodeRef node(new XmlNode(XmlNodeKind::ProcessingInstruction));
    node->mName = std::move(target);
    node->mContent = std::move(data);
    return node;
}

// Null is dropped here, so the loops over the children can use each one without a check.
void XmlNode::AppendChild(XmlNodeRef child)
{
    if (child)
        mChildren.push_back(std::move(child));
}

// Keeps names unique: a name set twice keeps its first position and takes the last value.
void XmlNode::SetAttribute(std::string name, std::string value)
{
    for (XmlAttribute& attribute : mAttributes) {
        if (attribute.name == name) {
            attribute.value = std::move(value);
            return;
        }
    }
    mAttributes.push_back({std::move(name), std::move(value)});
}

namespace {

// Comments and processing instructions add nothing. An element holding "x", a child element with
// "y", and "z" gives "xyz".
void AppendDescendantTexts(const XmlNode& node, std::string& out)
{
    for (const XmlNodeRef& child : node.Children()) {
        if (child->Kind() == XmlNodeKind::Text)
            out += child->Content();
        else if (child->Kind() == XmlNodeKind::Element)
            AppendDescendantTexts(*child, out);
    }
}

}  // namespace

std::string XmlNode::StringValue() const
{
    // A document's mContent is its document type line, not text, so documents go through their
    // children as elements do.
    if (mKind != XmlNodeKind::Element && mKind != XmlNodeKind::Document)
        return mContent;
    std::string out;
    AppendDescendantTexts(*this, out);
    return out;
}

// Copies the whole subtree by recursion; the copy shares no node with the original, so either may
// be changed alone.
XmlNodeRef XmlNode::DeepCopy() const
{
    XmlNodeRef copy(new XmlNode(mKind));
    copy->mName = mName;
    copy->mContent = mContent;
    copy->mAttributes = mAttributes;
    copy->mChildren.reserve(mChildren.size());
    for (const XmlNodeRef& child : mChildren)
        copy->mChildren.push_back(child->DeepCopy());
    return copy;
}

void XmlNode::SetDocumentType(std::string line)
{
    // In the other kinds mContent is the node's own text or data, which this must not overwrite.
    if (mKind == XmlNodeKind::Document)
        mContent = std::move(line);
}

// ---------------------------------------------------------------------------
// Names

namespace {

// Reads the code point at `i` and moves past it; a byte that starts no valid
// sequence reads alone as the character of that value.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes to follow, or -1 for a byte that cannot lead: 0x80 to 0xBF
    // are continuation bytes, 0xC0 and 0xC1 could start only overlong forms, and 0xF5 upwards
    // would pass U+10FFFF.
    const int count = lead < 0x80 ? 0 : lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
    if (count > 0 && i + count < text.size()) {
        // The shift leaves the lead's payload bits. For E2 82 AC count is 2 and the mask 0x0F, so
        // c goes from 0x2 to 0x82 to 0x20AC.
        char32_t c = lead & (0x3F >> count);
        bool valid = true;
        for (int k = 1; valid && k <= count; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        if (valid) {
            i += count + 1;
            return c;
        }
    }
    // One byte is always consumed, so the caller's loop ends on any input. A lone 0xE9 at the end
    // of a name reads as U+00E9, which EncodeXmlName then writes as C3 A9.
    ++i;
    return lead;
}

// The colon is left out although XML allows it here: EncodeXmlName decides on colons by their
// place in the name.
bool IsNameStartChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The character of an escape of `digits` hex digits at `i`, or -1.
long ReadEscape(std::string_view name, std::size_t i, std::size_t digits)
{
    // The index i + 2 + digits is that of the closing underscore, so this one test covers every
    // character read below.
    if (i + 2 + digits >= name.size())
        return -1;
    if (name[i] != '_' || name[i + 1] != 'x' || name[i + 2 + digits] != '_')
        return -1;
    long value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        const int digit = HexValue(name[i + 2 + k]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    // Eight digits can spell more than Unicode holds; such a run is no escape and stays in the
    // name as it is.
    return value <= 0x10FFFF ? value : -1;
}

}  // namespace

namespace {

// A name of ASCII letters, digits, "-", "." and "_" (not before "x"),
// starting with a letter or "_", is written as it is.
bool IsPlainName(std::string_view name)
{
    // An empty name would pass this loop, so EncodeXmlName has to deal with it first.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == '_') {
            if (i + 1 < name.size() && name[i + 1] == 'x')
                return false;
        } else if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '-' || c == '.'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Writes each character that an XML name cannot hold as its hex code between "_x" and "_": "My
// Item" becomes "My_x0020_Item" and "1st" becomes "_x0031_st". DecodeXmlName turns these back.
std::string EncodeXmlName(std::string_view name)
{
    // XML has no empty name, so this marker stands for it; it has no digits and cannot be mistaken
    // for an escape.
    if (name.empty())
        return "_x_";
    if (IsPlainName(name))
        return std::string(name);
    std::vector<char32_t> chars;
    for (std::size_t i = 0; i < name.size();)
        chars.push_back(NextCodePoint(name, i));

    // A colon is kept only as the one separator of a prefix and a local
    // name, both non-empty; anywhere else it is escaped.
    const auto colons = std::count(chars.begin(), chars.end(), U':');
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // An underscore before "x" is escaped as well, or a name that merely looks like an escape
        // would change when read back. "_x0041_" is written "_x005F_x0041_", which decodes to
        // "_x0041_" and not to "A".
        bool keep;
        if (c == ':')
            keep = colons == 1 && i > 0 && i + 1 < chars.size();
        else if (c == '_')
            keep = i + 1 >= chars.size() || chars[i + 1] != 'x';
        else {
            // The local name after a prefix must start like a name too: "a:1b" becomes
            // "a:_x0031_b".
            const bool atStart = i == 0 || chars[i - 1] == ':';
            keep = atStart ? IsNameStartChar(c) : IsNameChar(c);
        }
        if (keep) {
            AppendUtf8(out, c);
        } else {
            // The longest escape has 11 characters, and the terminator makes 12.
            char escape[16];
            std::snprintf(escape, sizeof escape, c > 0xFFFF ? "_x%08X_" : "_x%04X_", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

std::string DecodeXmlName(std::string_view name)
{
    if (name == "_x_")
        return {};
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        long c = ReadEscape(name, i, 4);
        // Length of the whole escape: two characters in front, the digits and the closing
        // underscore, thus 7 for four digits and 11 for eight. An eight-digit escape fails the
        // four-digit reading, as its seventh character is no underscore.
        std::size_t length = 7;
        if (c < 0) {
            c = ReadEscape(name, i, 8);
            length = 11;
        }
        if (c >= 0) {
            AppendUtf8(out, static_cast<char32_t>(c));
            i += length;
        } else {
            // What starts no escape is copied byte by byte, so UTF-8 sequences pass through
            // unchanged.
            out += name[i++];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

// Content that entities add may not pass this many bytes, nor the size of
// the document itself when that is larger.
constexpr std::size_t kMinimumEntityBudget = 1 << 20;
constexpr int kMaximumEntityDepth = 20;

// Puts the refusing loader in place for the parse only: no file or URL is
// ever opened on behalf of a document.
class ExternalEntityGuard {
public:
    // The loader is a setting of the whole libxml2 library and not of one parser, so the previous
    // one is remembered and put back by the destructor.
    ExternalEntityGuard() : mPrevious(LibXml().xmlGetExternalEntityLoader())
    {
        LibXml().xmlSetExternalEntityLoader(RefuseExternalEntity);
    }
    ~ExternalEntityGuard() { LibXml().xmlSetExternalEntityLoader(mPrevious); }
    ExternalEntityGuard(const ExternalEntityGuard&) = delete;
    ExternalEntityGuard& operator=(const ExternalEntityGuard&) = delete;

private:
    xmlExternalEntityLoader mPrevious;
};

// libxml2 uses null for missing text, which reads as empty here.
std::string Text(const xmlChar* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string QualifiedName(const xmlChar* name, const xmlNs* ns)
{
    std::string qualified;
    // The prefix is joined on before decoding, so the tree holds "prefix:name" as one plain
    // string.
    if (ns && ns->prefix)
        qualified = Text(ns->prefix) + ":";
    return DecodeXmlName(qualified + Text(name));
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Indentation between markup is not content.
void DropBlankTexts(std::vector<XmlNodeRef>& children, XmlNode& parent)
{
    // A blank text goes only when a sibling is something other than text. An element holding
    // nothing but spaces keeps them.
    const bool hasMarkup = std::any_of(children.begin(), children.end(),
                                       [](const XmlNodeRef& child) { return child->Kind() != XmlNodeKind::Text; });
    for (XmlNodeRef& child : children) {
        if (hasMarkup && child->Kind() == XmlNodeKind::Text && IsBlank(child->Content()))
            continue;
        parent.AppendChild(std::move(child));
    }
}

class TreeBuilder {
public:
    // The budget is the larger of the two: a document of 300 bytes gets 1,048,576, one of
    // 5,000,000 bytes gets 5,000,000.
    TreeBuilder(xmlDocPtr document, std::size_t inputSize)
        : mDocument(document), mBudget(std::max(kMinimumEntityBudget, inputSize))
    {
    }

    // The error text doubles as the failure flag, so an error must never be set to an empty
    // string.
    bool Failed() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }

    // Converts the children of a libxml2 node into `parent`.
    void AddChildren(xmlNodePtr first, XmlNode& parent)
    {
        // The children are gathered in a list first, because whether a blank text stays depends on
        // all its siblings. The last Flush is needed for a text that no markup follows.
        std::vector<XmlNodeRef> children;
        std::string pendingText;
        Collect(first, children, pendingText, 0);
        Flush(children, pendingText);
        DropBlankTexts(children, parent);
    }

private:
    void Flush(std::vector<XmlNodeRef>& children, std::string& pendingText)
    {
        if (!pendingText.empty())
            children.push_back(XmlNode::MakeText(std::move(pendingText)));
        // A moved-from string has no promised content, so it is emptied before the next text is
        // gathered in it.
        pendingText.clear();
    }

    bool Charge(std::size_t bytes, int entityDepth)
    {
        if (entityDepth == 0)
            return true;
        // mUsed never passes mBudget, so the subtraction cannot wrap, while adding bytes to mUsed
        // might. With 1,048,000 of 1,048,576 used, 576 bytes still fit and 600 fail.
        if (bytes > mBudget - mUsed) {
            mError = "entities expand beyond the allowed size";
            return false;
        }
        mUsed += bytes;
        return true;
    }

    void Collect(xmlNodePtr node, std::vector<XmlNodeRef>& children, std::string& pendingText, int entityDepth)
    {
        // After an error the loops stop early and leave a partial tree, which ParseXml throws
        // away.
        for (; node && !Failed(); node = node->next) {
            switch (node->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE: {
                    // Text is held in pendingText and not made into a node at once, so that plain
                    // text, CDATA and expanded entities standing side by side end up as one text
                    // node.
                    const std::string content = Text(node->content);
                    if (Charge(content.size(), entityDepth))
                        pendingText += content;
                    break;
                }
                case XML_ENTITY_REF_NODE: Expand(node->name, children, pendingText, entityDepth); break;
                case XML_ELEMENT_NODE: {
                    // The text gathered so far stands before this element, so it must enter the
                    // list first.
                    Flush(children, pendingText);
                    if (!Charge(16 + LibXml().xmlStrlen(node->name), entityDepth))
                        break;
                    XmlNodeRef element = XmlNode::MakeElement(QualifiedName(node->name, node->ns));
                    for (xmlAttrPtr attribute = node->properties; attribute && !Failed(); attribute = attribute->next) {
                        // An attribute's value is itself a list of text and entity reference
                        // nodes. A throwaway element collects them by the same route as content,
                        // and its StringValue is the finished value.
                        XmlNodeRef holder = XmlNode::MakeElement({});
                        AddChildren(attribute->children, *holder);
                        element->SetAttribute(QualifiedName(attribute->name, attribute->ns), holder->StringValue());
                    }
                    AddChildren(node->children, *element);
                    children.push_back(std::move(element));
                    break;
                }
                case XML_COMMENT_NODE:
                    Flush(children, pendingText);
                    if (Charge(LibXml().xmlStrlen(node->content), entityDepth))
                        children.push_back(XmlNode::MakeComment(Text(node->content)));
                    break;
                case XML_PI_NODE:
                    Flush(children, pendingText);
                    // An instruction without data has null content, which xmlStrlen counts as 0
                    // and Text turns into an empty string.
                    if (Charge(LibXml().xmlStrlen(node->name) + LibXml().xmlStrlen(node->content), entityDepth))
                        children.push_back(XmlNode::MakeProcessingInstruction(Text(node->name), Text(node->content)));
                    break;
                default:  // the document type, declarations and the like
                    break;
            }
        }
    }

    // Internal entities are expanded in place; external ones are never
    // fetched and leave nothing.
    void Expand(const xmlChar* name, std::vector<XmlNodeRef>& children, std::string& pendingText, int entityDepth)
    {
        xmlEntityPtr entity = LibXml().xmlGetDocEntity(mDocument, name);
        // A reference to an undeclared entity leaves nothing in the tree and is no error here.
        if (!entity)
            return;
        if (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY)
            return;
        if (entityDepth >= kMaximumEntityDepth) {
            mError = "entities nest too deeply";
            return;
        }
        if (entity->children)
            Collect(entity->children, children, pendingText, entityDepth + 1);
        else if (entity->content && Charge(LibXml().xmlStrlen(entity->content), entityDepth + 1))
            pendingText += Text(entity->content);
    }

    xmlDocPtr mDocument;
    std::size_t mBudget;
    std::size_t mUsed = 0;
    std::string mError;
};

std::string LastError(xmlParserCtxtPtr context)
{
    const xmlError* error = LibXml().xmlCtxtGetLastError(context);
    if (!error || !error->message)
        return "not well-formed XML";
    // libxml2 ends its messages with a line break, which is trimmed so that the reason fits inside
    // another message.
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return "line " + std::to_string(error->line) + ": " + message;
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr context) const { LibXml().xmlFreeParserCtxt(context); }
};

}  // namespace

// Answers null on failure and then fills error, if one was given; on success error is left
// untouched. With recover set, whatever tree libxml2 could still build from malformed input is
// accepted.
XmlNodeRef ParseXml(std::string_view bytes, bool recover, std::string* error)
{
    auto fail = [error](std::string reason) {
        if (error)
            *error = std::move(reason);
        return XmlNodeRef();
    };
    // xmlCtxtReadMemory takes the size as an int, so a larger one would not survive the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return fail("document too large");
    // Tested before any libxml2 function is called through LibXml().
    if (!LibXml().error.empty())
        return fail(LibXml().error);

    // No XML_PARSE_NOENT (entities stay references until we expand them
    // within the budget), no DTD loading, no network.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    if (recover)
        options |= XML_PARSE_RECOVER;

    // Declared before the context and the parsed document, so it is destroyed after them and the
    // refusing loader stays in place until both are freed.
    ExternalEntityGuard guard;
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(LibXml().xmlNewParserCtxt());
    if (!context)
        return fail("out of memory");
    std::unique_ptr<xmlDoc, LibXmlDocumentDeleter> parsed(LibXml().xmlCtxtReadMemory(
        context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!parsed || (!recover && !context->wellFormed))
        return fail(LastError(context.get()));

    // The new document gets no document type line, since Collect passes over that node.
    XmlNodeRef document = XmlNode::MakeDocument();
    TreeBuilder builder(parsed.get(), bytes.size());
    builder.AddChildren(parsed->children, *document);
    if (builder.Failed())
        return fail(builder.Error());
    return document;
}

// ---------------------------------------------------------------------------
// Serialising

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool attribute)
{
    // Runs of characters that need no escape go in one piece.
    const auto plain = [attribute](unsigned char c) {
        // Bytes from 0x80 up count as plain, so UTF-8 sequences are copied whole. A line break or
        // tab is plain in content but not in an attribute, where a parser would turn it into a
        // space.
        return c >= 0x20 ? c != '&' && c != '<' && c != '>' && !(attribute && c == '"') : !attribute && (c == '\n' || c == '\t');
    };
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (plain(c))
            continue;
        // Writes the run before this character and starts the next one after it. For "a<b" this
        // appends "a", the switch adds the entity, and the append after the loop adds "b".
        out.append(text.data() + from, i - from);
        from = i + 1;
        const char ch = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A parser turns a bare carriage return into a line feed, so it is written as a
            // reference even in content.
            case '\r': out += "&#13;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            // XML 1.0 cannot hold the remaining control characters, not even as references, so a
            // question mark takes their place.
            default: out += c < 0x20 ? '?' : ch; break;
        }
    }
    out.append(text.data() + from, text.size() - from);
}

// Comments may not hold "--" nor end with "-"; instructions may not hold "?>".
std::string CleanComment(std::string text)
{
    std::size_t at;
    // The search starts over after each insertion because hyphens may overlap: "---" becomes "-
    // --", then "- - -", and the test below adds a final space.
    while ((at = text.find("--")) != std::string::npos)
        text.insert(at + 1, " ");
    if (!text.empty() && text.back() == '-')
        text += ' ';
    return text;
}

std::string CleanInstruction(std::string text)
{
    std::size_t at;
    // Splits the closing mark with a space, or the instruction would end in the middle of its
    // data.
    while ((at = text.find("?>")) != std::string::npos)
        text.insert(at + 1, " ");
    return text;
}

// The writing rules, for a whole tree and for a document written as it is
// made (XmlStreamWriter): both go through the same start tags, children and
// end tags.
class Serializer {
public:
    explicit Serializer(std::string_view indent) : mIndent(indent) {}

    void WriteDeclaration(const std::string& documentType)
    {
        mOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The line goes out as given, without escaping.
        if (!documentType.empty())
            mOut += documentType + "\n";
    }

    std::string Write(const XmlNode& document)
    {
        WriteDeclaration(document.DocumentType());
        for (const XmlNodeRef& child : document.Children())
            WriteNode(*child, 0, false);
        // The move spares a copy of the whole text but leaves mOut unspecified, so a Serializer is
        // good for one Write.
        return std::move(mOut);
    }

    // With inLine set, neither indentation nor line breaks are added around the node, because
    // inside an element that holds text they would become part of its content.
    void WriteNode(const XmlNode& node, int depth, bool inLine)
    {
        switch (node.Kind()) {
            case XmlNodeKind::Element: WriteElement(node, depth, inLine); break;
            case XmlNodeKind::Text:
                if (inLine)  // text outside an element cannot be written
                    AppendEscaped(mOut, node.Content(), false);
                break;
            case XmlNodeKind::Comment:
                StartLine(depth, inLine);
                mOut += "<!--" + CleanComment(node.Content()) + "-->";
                EndLine(inLine);
                break;
            case XmlNodeKind::ProcessingInstruction:
                StartLine(depth, inLine);
                mOut += "<?" + EncodeXmlName(node.Name());
                if (!node.Content().empty())
                    mOut += " " + CleanInstruction(node.Content());
                mOut += "?>";
                EndLine(inLine);
                break;
            case XmlNodeKind::Document:
                // A document node adds nothing of its own; its children stand at the depth it was
                // given.
                for (const XmlNodeRef& child : node.Children())
                    WriteNode(*child, depth, inLine);
                break;
        }
    }

    // An element holding one text (none when it is empty), on one line.
    void WriteTextElement(const std::string& name, const std::vector<XmlAttribute>& attributes,
                          std::string_view text, int depth, bool inLine)
    {
        // The name must be encoded already, here as in StartTag and EndTag, while StartTag encodes
        // attribute names itself. Encoding twice would spoil a name: "_x0020_" would become
        // "_x005F_x0020_".
        StartTag(name, attributes, depth, inLine);
        if (text.empty()) {
            EndEmptyTag(inLine);
            return;
        }
        EndStartTag(true);
        AppendEscaped(mOut, text, false);
        EndTag(name, depth, true, inLine);
    }

    // "<name attributes", the tag left open.
    void StartTag(const std::string& name, const std::vector<XmlAttribute>& attributes, int depth, bool inLine)
    {
        StartLine(depth, inLine);
        mOut += '<';
        mOut += name;
        for (const XmlAttribute& attribute : attributes) {
            mOut += ' ';
            mOut += EncodeXmlName(attribute.name);
            mOut += "=\"";
            AppendEscaped(mOut, attribute.value, true);
            mOut += '"';
        }
    }
    void EndEmptyTag(bool inLine)
    {
        mOut += "/>";
        EndLine(inLine);
    }
    // Must be given the same childrenInLine as the EndTag that closes the element, or the end tag
    // lands on the wrong line or gains indentation.
    void EndStartTag(bool childrenInLine)
    {
        mOut += ">";
        if (!childrenInLine)
            mOut += '\n';
    }
    void EndTag(const std::string& name, int depth, bool childrenInLine, bool inLine)
    {
        // Only when the children had their own lines does the end tag start a new one and need
        // indentation.
        if (!childrenInLine)
            StartLine(depth, false);
        mOut += "</";
        mOut += name;
        mOut += '>';
        EndLine(inLine);
    }

    std::string& Out() { return mOut; }

private:
    void StartLine(int depth, bool inLine)
    {
        if (!inLine)
            for (int i = 0; i < depth; ++i)
                mOut += mIndent;
    }
    void EndLine(bool inLine)
    {
        if (!inLine)
            mOut += '\n';
    }

    void WriteElement(const XmlNode& element, int depth, bool inLine)
    {
        const std::string name = EncodeXmlName(element.Name());
        const auto& children = element.Children();
        // An empty text is kept out of this shortcut because WriteTextElement would write one
        // empty tag for it. Further down it gives a start tag and an end tag, which keeps it apart
        // from an element without children.
        if (children.size() == 1 && children.front()->Kind() == XmlNodeKind::Text &&
            !children.front()->Content().empty()) {
            WriteTextElement(name, element.Attributes(), children.front()->Content(), depth, inLine);
            return;
        }
        StartTag(name, element.Attributes(), depth, inLine);
        if (children.empty()) {
            EndEmptyTag(inLine);
            return;
        }
        // Any text among the children is written exactly as it is, so the
        // whole content goes on one line.
        const bool holdsText = std::any_of(children.begin(), children.end(),
                                           [](const XmlNodeRef& child) { return child->Kind() == XmlNodeKind::Text; });
        // Once a level is in line, everything below it is too; a line break deeper down would
        // still fall inside the text.
        const bool childrenInLine = inLine || holdsText;
        EndStartTag(childrenInLine);
        for (const XmlNodeRef& child : children)
            WriteNode(*child, depth + 1, childrenInLine);
        EndTag(name, depth, childrenInLine, inLine);
    }

    // Only a view: the caller's indent text must live as long as this object, and for
    // XmlStreamWriter that means as long as the writer.
    std::string_view mIndent;
    std::string mOut;
};

}  // namespace

std::string SerializeXml(const XmlNode& document, std::string_view indent)
{
    return Serializer(indent).Write(document);
}

// ---------------------------------------------------------------------------
// Writing as a stream

struct XmlStreamWriter::Open {
    // Held so that attributes set on the element before its first child or its end still reach the
    // start tag.
    XmlNodeRef element;
    // Encoded once, for both the start tag and the end tag.
    std::string name;
    bool started = false;  // its start tag is written
    // How many attributes the start tag was written with; EndElement compares it to find one added
    // too late.
    std::size_t attributes = 0;
};

// Serializer lives in the unnamed namespace; this nested class lets XmlStreamWriter hold one under
// a name of its own.
class XmlStreamWriter::Writer : public Serializer {
public:
    using Serializer::Serializer;
};

XmlStreamWriter::XmlStreamWriter(Sink sink, std::string_view indent)
    : mSink(std::move(sink)), mWriter(std::make_unique<Writer>(indent))
{
}

// Sends nothing: text still buffered is lost unless Flush was called before. It is defined here
// because deleting the Writer needs its full definition.
XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::StartDocument(const std::string& documentType)
{
    mWriter->WriteDeclaration(documentType);
}

const XmlNode* XmlStreamWriter::Innermost() const
{
    // The pointer comes from the stack entry, so it should not be kept past the EndElement that
    // removes that entry.
    return mOpen.empty() ? nullptr : mOpen.back().element.get();
}

// Writes the start tag of the innermost element when its first child arrives. Only that element
// can still lack one, since StartElement calls this for the parent before it pushes the new
// element.
void XmlStreamWriter::StartChild()
{
    if (mOpen.empty() || mOpen.back().started)
        return;
    Open& parent = mOpen.back();
    // Depth() counts the open elements, so a new child stands at Depth() and the innermost open
    // element one level above. With two open, a child is indented twice and its parent once.
    mWriter->StartTag(parent.name, parent.element->Attributes(), Depth() - 1, false);
    mWriter->EndStartTag(false);
    parent.started = true;
    parent.attributes = parent.element->Attributes().size();
}

void XmlStreamWriter::StartElement(XmlNodeRef element)
{
    // The stream writes just the name and attributes of an opened element, so children already in
    // it would be lost without notice.
    if (!element || element->Kind() != XmlNodeKind::Element || !element->Children().empty())
        throw std::logic_error("only an empty element can be opened in an XML stream");
    StartChild();
    // Taken before the push moves the element away.
    std::string name = EncodeXmlName(element->Name());
    mOpen.push_back(Open{std::move(element), std::move(name)});
}

void XmlStreamWriter::WriteNode(const XmlNode& node)
{
    // A text beside elements would put the whole element on one line.
    if (!mOpen.empty() && node.Kind() == XmlNodeKind::Text)
        throw std::logic_error("a text cannot stand among the elements of an XML stream");
    StartChild();
    mWriter->WriteNode(node, Depth(), false);
    Send(false);
}

void XmlStreamWriter::WriteTextElement(std::string_view name, std::string_view text)
{
    StartChild();
    mWriter->WriteTextElement(EncodeXmlName(name), {}, text, Depth(), false);
    Send(false);
}

void XmlStreamWriter::EndElement()
{
    if (mOpen.empty())
        throw std::logic_error("no element is open in the XML stream");
    Open& open = mOpen.back();
    // No child came, so the start tag is still unwritten and the element becomes one empty tag,
    // with all the attributes it holds by now.
    if (!open.started) {
        mWriter->StartTag(open.name, open.element->Attributes(), Depth() - 1, false);
        mWriter->EndEmptyTag(false);
    } else {
        if (open.element->Attributes().size() != open.attributes)
            throw std::logic_error("an attribute came after the element's content in the XML stream");
        mWriter->EndTag(open.name, Depth() - 1, false, false);
    }
    // Ends the life of the entry that open refers to, so this comes after its last use.
    mOpen.pop_back();
    Send(false);
}

void XmlStreamWriter::Flush()
{
    // A start tag that is still held back is not in the buffer, so it is not sent by this call.
    Send(true);
}

int XmlStreamWriter::Depth() const
{
    return static_cast<int>(mOpen.size());
}

void XmlStreamWriter::Send(bool all)
{
    constexpr std::size_t kPiece = 1 << 20;
    std::string& out = mWriter->Out();
    // Unless all is asked for, text gathers until it reaches 1,048,576 bytes, which spares the
    // sink a call for each small element. The sink is never called with an empty text.
    if (out.empty() || (!all && out.size() < kPiece))
        return;
    mSink(out);
    out.clear();
}
