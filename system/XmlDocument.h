#pragma once

// A small XML tree (a document, elements with attributes, texts, comments and
// processing instructions), a parser that fills it and a serialiser that
// writes it pretty-printed as UTF-8. All texts are UTF-8.
//
// The parser never reaches the network, loads no DTD and no external entity:
// a reference to an external entity is left out of the tree. Internal
// entities are expanded within a budget; a document whose entities expand
// past it is refused. Whitespace-only text between elements is dropped;
// the text of an element that holds no element keeps its blanks.
//
// Element and attribute names hold what the caller means ("num ", "ID  "):
// the serialiser writes a name that XML would not accept with one reversible
// rule (below) and the parser reads such names back, so names survive a
// round trip whatever characters they hold.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class XmlNodeKind { Document, Element, Text, Comment, ProcessingInstruction };

struct XmlAttribute {
    std::string name;
    std::string value;
};

class XmlNode;
using XmlNodeRef = std::shared_ptr<XmlNode>;

// Nodes are shared: a node kept by a caller stays alive when its document
// goes. A node has no link to its parent.
class XmlNode {
public:
    static XmlNodeRef MakeDocument();
    static XmlNodeRef MakeElement(std::string name);
    // An element holding one text (none when the text is empty).
    static XmlNodeRef MakeElement(std::string name, std::string text);
    static XmlNodeRef MakeText(std::string text);
    static XmlNodeRef MakeComment(std::string text);
    static XmlNodeRef MakeProcessingInstruction(std::string target, std::string data);

    XmlNodeKind Kind() const { return mKind; }
    // Elements: the name; processing instructions: the target; else empty.
    const std::string& Name() const { return mName; }
    // Texts, comments and processing instructions: their content.
    const std::string& Content() const { return mContent; }

    const std::vector<XmlNodeRef>& Children() const { return mChildren; }
    void AppendChild(XmlNodeRef child);

    const std::vector<XmlAttribute>& Attributes() const { return mAttributes; }
    // Replaces the value of an attribute of the same name.
    void SetAttribute(std::string name, std::string value);

    // Documents and elements: the text of every descendant text, in order;
    // other nodes: their content.
    std::string StringValue() const;

    // A copy of the node and everything under it.
    XmlNodeRef DeepCopy() const;

    // Documents: a document type line written after the declaration, such
    // as `<!DOCTYPE plist ...>`; the parser does not fill it.
    const std::string& DocumentType() const { return mContent; }
    void SetDocumentType(std::string line);

private:
    explicit XmlNode(XmlNodeKind kind) : mKind(kind) {}

    XmlNodeKind mKind;
    std::string mName;
    std::string mContent;
    std::vector<XmlNodeRef> mChildren;
    std::vector<XmlAttribute> mAttributes;
};

// Parses the bytes (their own encoding declaration, UTF-8 by default) into
// a document; null when they are not well-formed XML or break the entity
// rules above, with the reason in *error when given. With `recover`, the
// parser repairs what it can of malformed markup instead of refusing it.
XmlNodeRef ParseXml(std::string_view bytes, bool recover = false, std::string* error = nullptr);

// The document as UTF-8 bytes: the declaration `<?xml version="1.0"
// encoding="UTF-8"?>`, the document type line when there is one, then one
// element per line, nested elements indented by `indent`. An element holding
// only text is written on one line, its text exactly; mixed content is
// written without added blanks. Carriage returns in texts are written as
// character references so that they read back; control characters that XML
// cannot hold become "?".
std::string SerializeXml(const XmlNode& document, std::string_view indent = "    ");

// A document written as it is made, with SerializeXml's rules, so that it
// never stands whole in memory: elements are opened and closed in order and
// whole nodes (an element with its text, a comment) are written under the
// element open last. A start tag waits for the element's first child or its
// end, so the attributes the element holds by then are written on it, and
// an element left empty is written "<name/>". For the same tree the bytes
// are those of SerializeXml; a text among the elements of an open element,
// which SerializeXml would put on one line with them, is refused, as is an
// attribute added after the element's content (std::logic_error). The bytes
// go to the sink in pieces of about 1 MB, and what is left at Flush; a
// failure of the sink passes to the caller.
class XmlStreamWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit XmlStreamWriter(Sink sink, std::string_view indent = "    ");
    ~XmlStreamWriter();
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // The declaration, and the document type line when there is one.
    void StartDocument(const std::string& documentType = {});
    // Opens an element that holds no child yet, under the one open last.
    void StartElement(XmlNodeRef element);
    // A whole node under the element open last (at the top without one).
    void WriteNode(const XmlNode& node);
    // An element without attributes holding `text`, as WriteNode writes
    // XmlNode::MakeElement(name, text), without making it.
    void WriteTextElement(std::string_view name, std::string_view text);
    // Closes the element open last.
    void EndElement();
    void Flush();

    // The element open last; null at the top.
    const XmlNode* Innermost() const;

private:
    struct Open;
    class Writer;
    void StartChild();
    int Depth() const;
    void Send(bool all);

    Sink mSink;
    std::unique_ptr<Writer> mWriter;
    std::vector<Open> mOpen;
};

// The name rule. A character that XML does not accept at its place in a
// name is written `_xHHHH_` (its code point in four upper-case hex digits,
// eight beyond U+FFFF); an underscore followed by "x" is written `_x005F_`
// so that it cannot be taken for such an escape; the empty name is written
// `_x_`. Decoding turns every escape back and leaves the rest alone.
std::string EncodeXmlName(std::string_view name);
std::string DecodeXmlName(std::string_view name);
