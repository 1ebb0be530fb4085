/*
 * Parses XML from memory and checks what can be asked of the resulting tree. Documents and nodes
 * answer the same queries through CPXMLTree, by name, by 1-based position or by node type, and
 * values come out as Mac Roman text, as integers or as handles. A node or document returned
 * through a pointer belongs to the caller, so the tests put it in a unique_ptr at once. A query
 * that finds nothing returns false, null or a count of 0 and does not throw.
 */
#include "framework/languages/CPXML.h"

#include "framework/core/CPMemory.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<CPXMLDocument> Parse(const std::string& bytes)
{
    // This handle lasts until the function returns, so the document has to take what it needs from
    // the bytes while it is being built.
    CPStackHandle handle(bytes.data(), static_cast<long>(bytes.size()));
    auto document = std::make_unique<CPXMLDocument>(static_cast<Handle>(handle));
    return document;
}

std::unique_ptr<CPXMLNode> Child(CPXMLTree& tree, const std::string& name)
{
    CPXMLNode* node = nullptr;
    PStr wanted(name);
    if (!tree.GetNode(wanted, &node))
        return nullptr;
    // GetNode hands over a new node object that the caller must delete; a null result stands for a
    // name that was not found.
    return std::unique_ptr<CPXMLNode>(node);
}

std::string HandleBytes(Handle handle)
{
    // Takes over the handle, so a caller can pass a query result straight in without keeping it. A
    // null handle reads as "<null>", which keeps a missing value apart from an empty one.
    CPStackHandle owner(handle);
    return handle ? std::string(*handle, CPGetHandleSize(handle)) : std::string("<null>");
}

const std::string kMail =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mail>\n"
    "  <subject>Hello</subject>\n"
    "</mail>\n";

TEST(XMLReaderTest, NameQueriesFindChildrenWhateverTheirCase)
{
    auto document = Parse(kMail);
    ASSERT_TRUE(document->IsValid());
    // The XML declaration is not counted; the root element is the one node of the document.
    EXPECT_EQ(document->GetNbOfNodes(), 1);

    auto mail = Child(*document, "mail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->GetType(), kCPXMLElementNode);
    PStr text;
    EXPECT_TRUE(mail->GetNodeValue(PStr("subject"), text));
    EXPECT_EQ(Bytes(text), "Hello");

    // Case and accents are ignored; a longer name is another name; only
    // direct children are searched.
    EXPECT_TRUE(Child(*document, "MAIL"));
    EXPECT_TRUE(Child(*document, "m\x87il"));  // "máil"
    EXPECT_FALSE(Child(*document, "mails"));
    // The subject element is a child of mail, hence a grandchild of the document, and is not found
    // from here.
    EXPECT_FALSE(Child(*document, "subject"));
    unsigned int type = 0;
    EXPECT_TRUE(mail->GetNodeType(PStr("Subject"), &type));
    EXPECT_EQ(type, kCPXMLElementNode);
    EXPECT_FALSE(mail->GetNodeType(PStr("body"), &type));
}

TEST(XMLReaderTest, CommentsCountAsNodesButHaveNoName)
{
    auto document =
        Parse("<list><!-- first --><item>1</item><!-- second --><item>2</item><other>x</other><item>3</item></list>");
    auto list = Child(*document, "list");
    ASSERT_TRUE(list);
    // Two comments, three item elements and one other element make six. Positions run from 1 to 6,
    // so 0 and 7 are refused below.
    EXPECT_EQ(list->GetNbOfNodes(), 6);

    CPXMLNode* found = nullptr;
    ASSERT_TRUE(list->GetNthNode(1, &found));
    std::unique_ptr<CPXMLNode> comment(found);
    PStr name("untouched");
    EXPECT_EQ(comment->GetType(), 0u);
    // The name is cleared for a node that has none, so the earlier content of the buffer does not
    // survive.
    EXPECT_EQ(Bytes(comment->GetName(name)), "");
    EXPECT_FALSE(list->GetNthNode(0L, &found));
    EXPECT_FALSE(list->GetNthNode(7L, &found));

    auto item = Child(*list, "item");
    ASSERT_TRUE(item);
    PStr value;
    EXPECT_TRUE(item->GetValue(value));
    EXPECT_EQ(Bytes(value), "1") << "the name query skips the comment";

    EXPECT_EQ(list->CountNodes(kCPXMLElementNode), 4);
    EXPECT_EQ(list->CountNodes(0u), 2);
    EXPECT_EQ(list->CountNodes(PStr("ITEM")), 3);
    EXPECT_EQ(list->CountNodes(kCPXMLElementNode, PStr("item")), 3);
    EXPECT_FALSE(list->GetNthNode(kCPXMLElementNode, 5, &found));
    // The position counts matching nodes, not children: the third item is the sixth child, and the
    // second item further down is the fourth.
    ASSERT_TRUE(list->GetNthNode(kCPXMLElementNode, PStr("item"), 3, &found));
    std::unique_ptr<CPXMLNode> third(found);
    long number = 0;
    EXPECT_TRUE(third->GetValue(&number));
    EXPECT_EQ(number, 3);
    ASSERT_TRUE(list->GetNthNode(PStr("item"), 2, &found));
    std::unique_ptr<CPXMLNode> second(found);
    EXPECT_TRUE(second->GetValue(value));
    EXPECT_EQ(Bytes(value), "2");
}

TEST(XMLReaderTest, ValuesAsTextIntegerAndHandle)
{
    const std::string longText(300, 'a');
    auto document = Parse("<r><long>" + longText + "</long><n>-5</n><b64>SGVs\nbG8=</b64>" +
                          "<fr>Caf\xC3\xA9 \xE2\x82\xAC</fr><cjk>\xE4\xB8\xAD</cjk><nested>a<i>b</i>c</nested></r>");
    auto root = Child(*document, "r");
    ASSERT_TRUE(root);

    PStr text;
    EXPECT_TRUE(root->GetNodeValue(PStr("long"), text));
    // A string receives 254 of the 300 characters, one less than it could hold. The handle returns
    // them all, so long values have to be read that way.
    EXPECT_EQ(Bytes(text), std::string(254, 'a'));
    EXPECT_EQ(HandleBytes(root->GetNodeValue(PStr("long"), false)), longText);

    long number = 0;
    EXPECT_TRUE(root->GetNodeValue(PStr("n"), &number));
    EXPECT_EQ(number, -5);
    // The line break inside the Base64 text is skipped: SGVs gives "Hel" and bG8= gives "lo".
    EXPECT_EQ(HandleBytes(root->GetNodeValue(PStr("b64"), true)), "Hello");

    EXPECT_TRUE(root->GetNodeValue(PStr("fr"), text));
    EXPECT_EQ(Bytes(text), "Caf\x8E \xDB") << "UTF-8 arrives as Mac Roman";
    EXPECT_TRUE(root->GetNodeValue(PStr("cjk"), text));
    EXPECT_EQ(Bytes(text), "?") << "a character Mac Roman lacks becomes ?";
    EXPECT_TRUE(root->GetNodeValue(PStr("nested"), text));
    // The value of an element joins the text of its descendants in document order, here a, b and
    // c.
    EXPECT_EQ(Bytes(text), "abc");

    // By position: the name comes too, and is left alone without a child.
    PStr name("kept");
    EXPECT_TRUE(root->GetNodeValue(2, name, &number));
    EXPECT_EQ(Bytes(name), "n");
    EXPECT_EQ(HandleBytes(root->GetNodeValue(3, name, true)), "Hello");
    EXPECT_EQ(Bytes(name), "b64");
    PStr unchanged("kept");
    // The element has six children, so position 9 finds nothing and the name passed in keeps its
    // content.
    EXPECT_FALSE(root->GetNodeValue(9, unchanged, text));
    EXPECT_EQ(root->GetNodeValue(9, unchanged, false), nullptr);
    EXPECT_EQ(Bytes(unchanged), "kept");
    EXPECT_FALSE(root->GetNodeValue(PStr("none"), text));
    EXPECT_EQ(root->GetNodeValue(PStr("none"), true), nullptr);
}

TEST(XMLReaderTest, Attributes)
{
    auto document = Parse("<r Lang=\"fr\" id=\"7\" note=\"a &amp; b\"/>");
    auto root = Child(*document, "r");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetNbOfAttributes(), 3);
    PStr name, value;
    // Attributes are numbered from 1 in the order they were written, and &amp; arrives already
    // resolved.
    ASSERT_TRUE(root->GetNthAttribute(3, name, value));
    EXPECT_EQ(Bytes(name), "note");
    EXPECT_EQ(Bytes(value), "a & b");
    EXPECT_FALSE(root->GetNthAttribute(4, name, value));
    EXPECT_TRUE(root->GetAttribute(PStr("LANG"), value));
    EXPECT_EQ(Bytes(value), "fr");
    // The whole name has to match: "lan" is not taken for the start of Lang.
    EXPECT_FALSE(root->GetAttribute(PStr("lan"), value));
}

TEST(XMLReaderTest, NodeDocumentIsACopyOfAnElement)
{
    auto document = Parse(kMail);
    CPXMLDocument* copy = nullptr;
    // A document refuses to make a copy of itself; the request has to go to an element.
    EXPECT_FALSE(document->GetNodeDocument(&copy));

    auto mail = Child(*document, "mail");
    ASSERT_TRUE(mail->GetNodeDocument(&copy));
    std::unique_ptr<CPXMLDocument> owned(copy);
    EXPECT_TRUE(owned->IsValid());
    auto again = Child(*owned, "MAIL");
    ASSERT_TRUE(again);
    PStr text;
    EXPECT_TRUE(again->GetNodeValue(PStr("subject"), text));
    EXPECT_EQ(Bytes(text), "Hello");
    // Different underlying nodes show that the copy does not share its tree with the original.
    EXPECT_NE(again->GetPlatformNode(), mail->GetPlatformNode());
}

TEST(XMLReaderTest, NodesOutliveTheirDocument)
{
    auto document = Parse(kMail);
    auto mail = Child(*document, "mail");
    // The document goes before the node is used, so the node itself must keep the parsed tree
    // alive.
    document.reset();
    PStr text;
    EXPECT_TRUE(mail->GetNodeValue(PStr("subject"), text));
    EXPECT_EQ(Bytes(text), "Hello");
}

TEST(XMLReaderTest, UnreadableInputGivesAnInvalidDocumentThatAnswersNothing)
{
    const std::string external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r><v>&x;</v></r>";
    auto document = Parse(external);
    ASSERT_TRUE(document->IsValid()) << "an external entity is left out, not fetched";
    PStr text;
    EXPECT_TRUE(Child(*document, "r")->GetNodeValue(PStr("v"), text));
    // The document stays valid and the element exists, but the entity contributes no text.
    EXPECT_EQ(Bytes(text), "");

    std::unique_ptr<CPXMLDocument> broken = Parse("this is not XML");
    std::unique_ptr<CPXMLDocument> empty = std::make_unique<CPXMLDocument>(static_cast<Handle>(nullptr));
    CPXMLNode nothing;
    // Three ways to have no tree: text that does not parse, a null handle and a node made without
    // content. Each must answer every query with a plain failure.
    for (CPXMLTree* tree : std::initializer_list<CPXMLTree*>{broken.get(), empty.get(), &nothing}) {
        CPXMLNode* node = nullptr;
        CPXMLDocument* copy = nullptr;
        long number = 0;
        EXPECT_EQ(tree->GetNbOfNodes(), 0);
        EXPECT_FALSE(tree->GetNthNode(1, &node));
        EXPECT_FALSE(tree->GetNode(PStr("r"), &node));
        EXPECT_EQ(tree->CountNodes(kCPXMLElementNode), 0);
        EXPECT_FALSE(tree->GetNodeValue(PStr("r"), &number));
        EXPECT_EQ(tree->GetNodeValue(1, text, false), nullptr);
        EXPECT_FALSE(tree->GetNodeDocument(&copy));
    }
    EXPECT_FALSE(broken->IsValid());
    EXPECT_FALSE(empty->IsValid());
    EXPECT_EQ(nothing.GetType(), 0u);
    EXPECT_FALSE(nothing.GetValue(text));
    EXPECT_EQ(nothing.GetValue(false), nullptr);
    EXPECT_EQ(nothing.GetNbOfAttributes(), 0);
}

TEST(XMLReaderTest, RepairingConstructorReadsBrokenMarkup)
{
    const std::string bytes = "<r><a>1</a><b>2</r>";
    // This constructor takes a byte vector and repairs the unclosed b element. The handle
    // constructor is strict and rejects the same bytes, so the choice of constructor decides how
    // broken markup is treated.
    CPXMLDocument document{std::vector<unsigned char>(bytes.begin(), bytes.end())};
    EXPECT_TRUE(document.IsValid());
    EXPECT_FALSE(Parse(bytes)->IsValid());
    auto root = Child(document, "r");
    ASSERT_TRUE(root);
    PStr text;
    EXPECT_TRUE(root->GetNodeValue(PStr("a"), text));
    EXPECT_EQ(Bytes(text), "1");
}

}  // namespace
