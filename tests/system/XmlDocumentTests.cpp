/*
 * Exercises the XML tree in both directions: bytes parsed into nodes, and nodes written either
 * whole by SerializeXml or piece by piece by XmlStreamWriter. The parsing tests fix what is kept,
 * what is refused and how far entities may expand. The writing tests build trees by hand, then
 * parse the result again or compare the streamed bytes with the serialised ones. Names and values
 * are chosen to need escaping, so a mistake on either side shows up as a difference.
 */
#include "system/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <string>

namespace {

// Skips comments and other nodes beside the root element. The result refers into the tree, so the
// caller must keep the document alive while using it.
const XmlNode& Root(const XmlNodeRef& document)
{
    for (const XmlNodeRef& child : document->Children())
        if (child->Kind() == XmlNodeKind::Element)
            return *child;
    throw std::runtime_error("no root");
}

// Builds nested entities in which each level names the one below ten times, so level n expands to
// 10^n copies of "lol". One level gives 30 characters, five give 300,000 and nine give
// 3,000,000,000, from a text of a few hundred bytes.
std::string LaughsDocument(int levels)
{
    std::string dtd = "<!ENTITY l0 \"lol\">";
    for (int level = 1; level <= levels; ++level) {
        dtd += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&l" + std::to_string(level - 1) + ";";
        dtd += "\">";
    }
    return "<?xml version=\"1.0\"?><!DOCTYPE r [" + dtd + "]><r>&l" + std::to_string(levels) + ";</r>";
}

TEST(XmlDocumentTest, ParsesElementsAttributesCommentsAndTexts)
{
    // The E9 bytes are é in ISO-8859-1 but not valid UTF-8 here, so the declared encoding must be
    // followed. The expected strings below are in Unicode.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!-- top -->\n"
        "<mail lang=\"fr\" x:id='7' xmlns:x=\"urn:x\">\n"
        "  <!-- first -->\n"
        "  <subject>Caf\xE9 &amp; th\xE9</subject>\n"
        "  <body><![CDATA[<b>1 < 2</b>]]></body>\n"
        "  <blank>  </blank>\n"
        "  <mixed>a<i>b</i>c</mixed>\n"
        "</mail>\n";
    std::string error;
    const XmlNodeRef document = ParseXml(bytes, false, &error);
    ASSERT_TRUE(document) << error;
    // The comment and the mail element; the XML declaration does not become a node.
    ASSERT_EQ(document->Children().size(), 2u);
    EXPECT_EQ(document->Children()[0]->Kind(), XmlNodeKind::Comment);
    const XmlNode& mail = Root(document);
    EXPECT_EQ(mail.Name(), "mail");
    // Three attributes are written but two are counted, as the xmlns:x declaration is not listed
    // among them. The prefix stays part of the name x:id.
    ASSERT_EQ(mail.Attributes().size(), 2u);
    EXPECT_EQ(mail.Attributes()[0].value, "fr");
    EXPECT_EQ(mail.Attributes()[1].name, "x:id");

    // Indentation between markup is dropped; the comment stays a child.
    ASSERT_EQ(mail.Children().size(), 5u);
    EXPECT_EQ(mail.Children()[0]->Content(), " first ");
    EXPECT_EQ(mail.Children()[1]->StringValue(), "Caf\u00E9 & th\u00E9");
    EXPECT_EQ(mail.Children()[2]->StringValue(), "<b>1 < 2</b>");
    EXPECT_EQ(mail.Children()[3]->StringValue(), "  ") << "a value made of blanks is kept";
    EXPECT_EQ(mail.Children()[4]->StringValue(), "abc");
    // The text a, the element i and the text c stay separate nodes, while StringValue joins them.
    EXPECT_EQ(mail.Children()[4]->Children().size(), 3u);
}

TEST(XmlDocumentTest, RefusesWhatIsNotWellFormed)
{
    // In turn: no content, no markup, crossed tags, an undeclared entity and two root elements.
    // Each must return nothing and also fill in the error.
    for (const char* bytes : {"", "not xml", "<a><b></a>", "<a>&undefined;</a>", "<a/><b/>"}) {
        std::string error;
        EXPECT_FALSE(ParseXml(bytes, false, &error)) << bytes;
        EXPECT_FALSE(error.empty()) << bytes;
    }
    EXPECT_TRUE(ParseXml("<a><b></a>", true)) << "the repairing mode accepts broken markup";
}

TEST(XmlDocumentTest, ExternalEntitiesAreNeverFetched)
{
    const std::string bytes =
        "<?xml version=\"1.0\"?>"
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\" ["
        "<!ENTITY file SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY web SYSTEM \"http://127.0.0.1:9/x\">"
        "<!ENTITY inner \"in\">]>"
        "<r>a&file;b&web;c&inner;</r>";
    const XmlNodeRef document = ParseXml(bytes);
    ASSERT_TRUE(document);
    // The document is accepted, with the two external references contributing nothing and the
    // internal one expanded: a, b, c, then "in".
    EXPECT_EQ(Root(document).StringValue(), "abcin");
}

TEST(XmlDocumentTest, EntityExpansionIsBounded)
{
    // Nested expansion (a billion laughs) and one large entity repeated many
    // times: both are refused, quickly.
    std::string quadratic = "<!DOCTYPE r [<!ENTITY a \"" + std::string(50000, 'x') + "\">]><r>";
    // There is no nesting here, so a limit on depth alone would not help: 20,000 references to
    // 50,000 characters make 1,000,000,000.
    for (int i = 0; i < 20000; ++i)
        quadratic += "&a;";
    quadratic += "</r>";
    // Moves the expansion into an attribute value, which must be bounded like element text. Both
    // calls build the same string, so the offset found in one is valid in the other.
    const std::string attribute = LaughsDocument(9).replace(LaughsDocument(9).find("<r>"), 3, "<r a=\"&l9;\">");

    const auto start = std::chrono::steady_clock::now();
    for (const std::string& bytes : {LaughsDocument(9), LaughsDocument(5), quadratic, attribute}) {
        std::string error;
        EXPECT_FALSE(ParseXml(bytes, false, &error));
        EXPECT_FALSE(error.empty());
    }
    // Refusing only after expanding everything would also return an error, so the time is checked
    // too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A modest expansion is read whole.
    const XmlNodeRef small = ParseXml(LaughsDocument(1));
    ASSERT_TRUE(small);
    EXPECT_EQ(Root(small).StringValue(), "lollollollollollollollollollol");
}

TEST(XmlDocumentTest, NamesRoundTripThroughTheEscapeRule)
{
    struct Case {
        std::string name;
        std::string written;
    };
    // A character a name cannot hold becomes _xHHHH_, with its code in hexadecimal. A digit or
    // hyphen is escaped only at the start, so "1099" becomes "_x0031_099", and a colon only at
    // either end. An underscore followed by x is itself escaped, otherwise a literal "_x0020_"
    // would decode to a space. The empty name has a spelling of its own, "_x_".
    const Case cases[] = {
        {"name", "name"},
        {"num ", "num_x0020_"},
        {"ID  ", "ID_x0020__x0020_"},
        {"1099", "_x0031_099"},
        {"a/b&", "a_x002F_b_x0026_"},
        {"_x0020_", "_x005F_x0020_"},
        {"x_y", "x_y"},
        {"soap:Body", "soap:Body"},
        {":a:", "_x003A_a_x003A_"},
        {"montant d\u00FB", "montant_x0020_d\u00FB"},
        {"-.", "_x002D_."},
        {"", "_x_"},
        {"_x", "_x005F_x"},
        {"_", "_"},
        {"a_", "a_"},
        {"a-1.b", "a-1.b"},
        {"9", "_x0039_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeXmlName(c.name), c.written) << c.name;
        EXPECT_EQ(DecodeXmlName(c.written), c.name) << c.name;
    }
}

TEST(XmlDocumentTest, SerialisedDocumentsReadBackTheSameTree)
{
    const XmlNodeRef document = XmlNode::MakeDocument();
    const XmlNodeRef root = XmlNode::MakeElement("num ");
    // XML parsers turn a raw tab or line break in an attribute into a space, so these characters
    // only come back intact if written as character references.
    root->SetAttribute("a b", "say \"hi\"\t<&>\r\n");
    root->AppendChild(XmlNode::MakeComment("a -- b-"));
    root->AppendChild(XmlNode::MakeElement("text", "line 1\rline 2 & <3>  "));
    root->AppendChild(XmlNode::MakeElement("empty"));
    const XmlNodeRef mixed = XmlNode::MakeElement("mixed", "a ");
    mixed->AppendChild(XmlNode::MakeElement("i", "b"));
    mixed->AppendChild(XmlNode::MakeText(" c"));
    root->AppendChild(mixed);
    document->AppendChild(root);

    const std::string bytes = SerializeXml(*document, "  ");
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<num_x0020_ a_x0020_b=", 0), 0u) << bytes;
    // A raw carriage return would be read back as a line feed, hence the reference &#13;. The two
    // trailing blanks must stay before the closing tag.
    EXPECT_NE(bytes.find("\n  <text>line 1&#13;line 2 &amp; &lt;3&gt;  </text>\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\n  <empty/>\n"), std::string::npos) << bytes;
    // An element holding text stays on one line, because added indentation would become part of
    // its content.
    EXPECT_NE(bytes.find("<mixed>a <i>b</i> c</mixed>"), std::string::npos) << bytes;

    std::string error;
    const XmlNodeRef back = ParseXml(bytes, false, &error);
    ASSERT_TRUE(back) << error << "\n" << bytes;
    const XmlNode& again = Root(back);
    EXPECT_EQ(again.Name(), "num ");
    EXPECT_EQ(again.Attributes()[0].name, "a b");
    EXPECT_EQ(again.Attributes()[0].value, "say \"hi\"\t<&>\r\n");
    // Four, not more: the indentation written between the children is dropped again on reading.
    ASSERT_EQ(again.Children().size(), 4u);
    // XML forbids "--" inside a comment and "-" at its end, so blanks are inserted. This is the
    // one value of the tree that does not come back unchanged.
    EXPECT_EQ(again.Children()[0]->Content(), "a - - b- ");
    EXPECT_EQ(again.Children()[1]->StringValue(), "line 1\rline 2 & <3>  ");
    EXPECT_TRUE(again.Children()[2]->Children().empty());
    EXPECT_EQ(again.Children()[3]->StringValue(), "a b c");
}

// Writes the tree through the stream writer: each element that holds
// elements only (or nothing) opened and closed, any other node written whole.
void Stream(XmlStreamWriter& writer, const XmlNode& node)
{
    const auto& children = node.Children();
    // all_of is true for an empty list, so a childless element is also opened and closed rather
    // than written whole.
    const bool elementsOnly = std::all_of(children.begin(), children.end(),
                                          [](const XmlNodeRef& child) { return child->Kind() != XmlNodeKind::Text; });
    if (node.Kind() != XmlNodeKind::Element || !elementsOnly) {
        writer.WriteNode(node);
        return;
    }
    // Starts from a bare element because StartElement refuses one that already has content; the
    // children follow one at a time.
    const XmlNodeRef opened = XmlNode::MakeElement(node.Name());
    writer.StartElement(opened);
    for (const XmlAttribute& attribute : node.Attributes())
        opened->SetAttribute(attribute.name, attribute.value);  // before the first child: still on the tag
    for (const XmlNodeRef& child : children)
        Stream(writer, *child);
    writer.EndElement();
}

TEST(XmlDocumentTest, TheStreamWriterWritesTheBytesOfTheTree)
{
    const XmlNodeRef document = XmlNode::MakeDocument();
    document->SetDocumentType("<!DOCTYPE export>");
    document->AppendChild(XmlNode::MakeComment("start"));
    const XmlNodeRef root = XmlNode::MakeElement("num ");
    root->SetAttribute("a b", "say \"hi\"\t<&>\r\n");
    const XmlNodeRef list = XmlNode::MakeElement("list");
    list->SetAttribute("n", "2");
    // Covers markup characters, then a carriage return beside a line feed and a tab, then a text
    // that is empty.
    for (const char* text : {"Dupont & <Fils>", "ligne 1\rligne 2\n\tfin", ""}) {
        const XmlNodeRef item = XmlNode::MakeElement("_x item");
        item->AppendChild(XmlNode::MakeElement("nom", text));
        item->AppendChild(XmlNode::MakeElement("vide"));
        list->AppendChild(item);
    }
    root->AppendChild(list);
    const XmlNodeRef mixed = XmlNode::MakeElement("mixed", "a ");
    mixed->AppendChild(XmlNode::MakeElement("i", "b"));
    root->AppendChild(mixed);
    const XmlNodeRef empty = XmlNode::MakeElement("empty");
    empty->SetAttribute("k", "v");
    root->AppendChild(empty);
    // The data holds "?>", which would end the instruction early if written raw. This test only
    // requires both writers to treat it alike.
    root->AppendChild(XmlNode::MakeProcessingInstruction("pi", "x ?> y"));
    document->AppendChild(root);

    for (const char* indent : {"    ", "\t"}) {
        std::string streamed;
        XmlStreamWriter writer([&](std::string_view bytes) { streamed += bytes; }, indent);
        writer.StartDocument(document->DocumentType());
        for (const XmlNodeRef& child : document->Children())
            Stream(writer, *child);
        // The writer may still hold bytes it has not passed on, so the comparison must wait for
        // this.
        writer.Flush();
        EXPECT_EQ(streamed, SerializeXml(*document, indent));
    }

    // A text element written without its node is the node's bytes.
    std::string direct, made;
    XmlStreamWriter first([&](std::string_view bytes) { direct += bytes; });
    XmlStreamWriter second([&](std::string_view bytes) { made += bytes; });
    for (const char* text : {"a & b < c\r", ""}) {
        first.WriteTextElement("num ", text);
        second.WriteNode(*XmlNode::MakeElement("num ", text));
    }
    first.Flush();
    second.Flush();
    EXPECT_EQ(direct, made);
    // Comparing the two outputs would miss a mistake they share, so the exact bytes are spelled
    // out. Empty text gives a self-closed tag.
    EXPECT_EQ(direct, "<num_x0020_>a &amp; b &lt; c&#13;</num_x0020_>\n<num_x0020_/>\n");
}

TEST(XmlDocumentTest, TheStreamWriterSendsPiecesAndRefusesWhatItCannotWriteInOrder)
{
    std::vector<std::size_t> pieces;
    std::size_t total = 0;
    {
        XmlStreamWriter writer([&](std::string_view bytes) {
            pieces.push_back(bytes.size());
            total += bytes.size();
        });
        writer.StartDocument();
        writer.StartElement(XmlNode::MakeElement("root"));
        for (int n = 0; n < 100000; ++n)
            writer.WriteTextElement("value", "some text of the value");
        writer.EndElement();
        // Checked before Flush, so these pieces were sent while the document was still being
        // written.
        EXPECT_GE(pieces.size(), 3u) << "sent as it is made";
        writer.Flush();
    }
    // Each element takes at least 37 bytes, so 100,000 of them exceed 3,700,000, past the
    // 3,145,728 asked for.
    EXPECT_GT(total, 3u << 20);
    // Leaves out the last piece. Adding 1 on the left avoids the wrap-around that size() - 1 would
    // give on an empty list.
    for (std::size_t n = 0; n + 1 < pieces.size(); ++n)
        EXPECT_LT(pieces[n], 2u << 20);

    // One writer serves all the calls below, so a refused call must leave it usable: the child is
    // written after three refusals.
    XmlStreamWriter writer([](std::string_view) {});
    EXPECT_THROW(writer.EndElement(), std::logic_error);
    const XmlNodeRef open = XmlNode::MakeElement("open");
    writer.StartElement(open);
    // An element opened on the stream takes no loose text; text has to arrive inside a child
    // written whole.
    EXPECT_THROW(writer.WriteNode(*XmlNode::MakeText("loose")), std::logic_error);
    EXPECT_THROW(writer.StartElement(XmlNode::MakeElement("full", "text")), std::logic_error);
    writer.WriteTextElement("child", "x");
    // The start tag went out with the first child, so this attribute can no longer be written. The
    // change is reported when the element is closed.
    open->SetAttribute("late", "1");
    EXPECT_THROW(writer.EndElement(), std::logic_error);
}

TEST(XmlDocumentTest, DeepCopiesAreIndependent)
{
    const XmlNodeRef element = XmlNode::MakeElement("a", "x");
    const XmlNodeRef copy = element->DeepCopy();
    element->AppendChild(XmlNode::MakeElement("b"));
    // One child, the text x: the element appended to the original after the copy must not appear
    // here.
    EXPECT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(copy->StringValue(), "x");
}

}  // namespace
