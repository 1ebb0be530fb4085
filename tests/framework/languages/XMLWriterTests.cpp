/*
 * Writes XML through the writer classes and checks either the exact bytes or what the reader makes
 * of them. A document is opened with WriteHeader, receives elements and is closed with
 * WriteFooter; nodes follow the same pattern inside it, while WriteXML writes an element whole.
 * Elements attach themselves to the father given at construction, and one flag decides whether the
 * father writes them, another whether it deletes them. A document can build a tree first or stream
 * its output directly, and both ways must give the same bytes while streaming also insists on the
 * order of calls.
 */
#include "framework/languages/CPXML.h"

#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string Written(CPHandleStream& stream)
{
    Handle handle = stream;
    // A stream without a handle counts as empty text. The bytes carry no terminating zero, so the
    // length comes from the handle.
    return handle ? std::string(*handle, CPGetHandleSize(handle)) : std::string();
}

std::unique_ptr<CPXMLDocument> ReadBack(CPHandleStream& stream)
{
    // The stream lends its handle to the parser and can still be read with Written afterwards.
    return std::make_unique<CPXMLDocument>(static_cast<Handle>(stream));
}

std::unique_ptr<CPXMLNode> ChildNamed(CPXMLTree& tree, const std::string& name, long index = 1)
{
    CPXMLNode* node = nullptr;
    // The index counts children of that name from 1, and the comparison ignores case. The node
    // found belongs to the caller.
    if (!tree.GetNthNode(PStr(name), index, &node))
        return nullptr;
    return std::unique_ptr<CPXMLNode>(node);
}

std::string ValueOf(CPXMLTree& tree, const std::string& name)
{
    // The starting text keeps a buffer that was never filled from looking like an empty value.
    PStr text("<none>");
    tree.GetNodeValue(PStr(name), text);
    return Bytes(text);
}

class XMLWriterTest : public ::testing::Test {
protected:
    // Declared in the fixture so that it outlives the documents that write to it in the test
    // bodies.
    CPHandleStream stream{true, true};
};

TEST_F(XMLWriterTest, RegisteredValuesAreWrittenOnlyWhenAsked)
{
    {
        CPXMLWriterDocument document(stream, PStr("root"));
        // The first flag registers the value with its father, but registering writes nothing:
        // without WriteElements the root stays empty.
        CPXMLWriterValue value(document, PStr("v"), PStr("x"), true, false);
        document.WriteHeader();
        document.WriteFooter();
    }
    EXPECT_EQ(Written(stream), kDeclaration + "<root/>\n");

    CPHandleStream second(true, true);
    {
        CPXMLWriterDocument document(second, PStr("root"));
        CPXMLWriterAttribute version(document, PStr("version"), PStr("2"), true, false);
        CPXMLWriterValue value(document, PStr("v"), PStr("a < b & \"c\""), true, false);
        // With the first flag false, WriteElements passes over this value too, so the refused
        // WriteXML below is not made good later.
        CPXMLWriterValue before(document, PStr("early"), PStr("lost"), false, false);
        before.WriteXML();  // before WriteHeader: nothing
        document.WriteHeader();
        document.WriteElements();
        document.WriteFooter();
        value.WriteXML();  // after WriteFooter: nothing either
    }
    // In element text < and & are escaped while quotes stay as they are. The attribute needs no
    // call of its own, as it goes out with the start tag of its father.
    EXPECT_EQ(Written(second), kDeclaration + "<root version=\"2\">\n    <v>a &lt; b &amp; \"c\"</v>\n</root>\n");
}

TEST_F(XMLWriterTest, NodesNestAndDocumentsWithoutRootTakeTheFirstElement)
{
    {
        // An empty name means the document has no root of its own; the first node written takes
        // that place.
        CPXMLWriterDocument document(stream, PStr(""));
        document.WriteHeader();
        CPXMLWriterNode query(document, PStr("soap:Envelope"), true, false);
        // Made before query.WriteHeader, because the start tag carries the attributes known at
        // that moment.
        CPXMLWriterAttribute ns(query, PStr("xmlns:soap"), PStr("urn:s"), true, false);
        query.WriteHeader();
        // This node is not registered, so its header and footer are written by hand, between those
        // of query. Inner nodes close first.
        CPXMLWriterNode body(query, PStr("soap:Body"), false, false);
        body.WriteHeader();
        CPXMLWriterValue name(body, PStr("nom"), PStr("Dupr\x8E"), true, false);
        name.WriteXML();
        body.WriteFooter();
        query.WriteFooter();
        document.WriteFooter();
    }
    auto read = ReadBack(stream);
    ASSERT_TRUE(read->IsValid()) << Written(stream);
    EXPECT_EQ(read->GetNbOfNodes(), 1);
    auto envelope = ChildNamed(*read, "soap:Envelope");
    ASSERT_TRUE(envelope);
    EXPECT_NE(Written(stream).find("<soap:Envelope xmlns:soap=\"urn:s\">"), std::string::npos) << Written(stream);
    auto body = ChildNamed(*envelope, "soap:body");
    ASSERT_TRUE(body);
    // The accented letter goes from Mac Roman to UTF-8 in the file and back again when it is read.
    EXPECT_EQ(ValueOf(*body, "nom"), "Dupr\x8E");
}

TEST_F(XMLWriterTest, ValuesOfEveryKind)
{
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    // Called after each change of the locale separators, so that the framework picks up the new
    // ones and not those it read before.
    CPResetSystemSeparatorsForTesting();
    // The length is given because the data starts with a zero byte, at which a string built from
    // the bare literal would end.
    const std::string bytes = std::string("\x00\x01\xFF", 3) +
                              "payload with a long enough body to need two Base64 lines, "
                              "surely more than sixty-four characters";
    CPStackHandle block(bytes.data(), static_cast<long>(bytes.size()));
    const std::string text = "ligne 1\rligne 2 \x8E";
    CPStackHandle textBlock(text.data(), static_cast<long>(text.size()));
    {
        CPXMLWriterDocument document(stream, PStr("values"));
        CPXMLWriterValue amount(document, PStr("amount"), 12.5, 2, true, false);
        CPXMLWriterValue large(document, PStr("large"), 1234567.891, 1, true, false);
        CPXMLWriterValue count(document, PStr("count"), -42L, true, false);
        // The flag after the block chooses Base64; with false, as in the next value, the block is
        // written as text.
        CPXMLWriterValue encoded(document, PStr("data"), block, true, true, false);
        CPXMLWriterValue plain(document, PStr("text"), textBlock, false, true, false);
        document.WriteHeader();
        document.WriteElements();
        document.WriteFooter();
    }
    // The locale goes back to normal before the checks, since a failed ASSERT leaves the test at
    // once and would carry the separators into later tests.
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();

    const std::string written = Written(stream);
    auto read = ReadBack(stream);
    auto root = ChildNamed(*read, "values");
    ASSERT_TRUE(root) << Written(stream);
    // The number of decimals pads as well as rounds: 12.5 with 2 gives 12,50 and 1234567.891 with
    // 1 gives 1234567,9.
    EXPECT_EQ(ValueOf(*root, "amount"), "12,50");
    EXPECT_EQ(ValueOf(*root, "large"), "1234567,9") << "no thousands separators";
    long number = 0;
    EXPECT_TRUE(root->GetNodeValue(PStr("count"), &number));
    EXPECT_EQ(number, -42);

    CPStackHandle decoded(root->GetNodeValue(PStr("data"), true));
    ASSERT_TRUE(static_cast<Handle>(decoded));
    EXPECT_EQ(std::string(*static_cast<Handle>(decoded), CPGetHandleSize(decoded)), bytes);
    // Lines of 64 characters, each ended by CR LF (the CR as a reference).
    const std::size_t open = written.find('>', written.find("<data")) + 1;
    const std::string element = written.substr(open, written.find("</data>") - open);
    ASSERT_GT(element.size(), 70u) << written;
    // After 64 characters come the five of &#13; and then the line feed, which puts the first line
    // feed at 64+5 = 69.
    EXPECT_EQ(element.substr(64, 6), "&#13;\n") << element;
    EXPECT_EQ(element.find('\n'), 69u) << element;
    EXPECT_EQ(written.find('\r'), std::string::npos) << "no bare CR in the file";

    // An XML parser turns a bare CR into a line feed, so the text keeps its CR because the writer
    // sends it as a character reference.
    CPStackHandle plainBack(root->GetNodeValue(PStr("text"), false));
    EXPECT_EQ(std::string(*static_cast<Handle>(plainBack), CPGetHandleSize(plainBack)), text)
        << "Mac Roman text with its CR comes back whole";
}

TEST_F(XMLWriterTest, DestroyedElementsLeaveTheListsButNotTheFile)
{
    CPXMLWriterDocument document(stream, PStr("root"));
    document.WriteHeader();
    {
        CPXMLWriterNode node(document, PStr("node"), true, false);
        EXPECT_EQ(document.GetNbOfElements(), 1);
        node.WriteXML();
    }
    // The destructor took the node off the document's list, so the document holds no pointer to
    // it, while the text already written remains.
    EXPECT_EQ(document.GetNbOfElements(), 0);

    // Elements made with new and flagged go with their father; the others
    // only lose it.
    auto* parent = new CPXMLWriterNode(document, PStr("parent"), true, false);
    auto* owned = new CPXMLWriterValue(*parent, PStr("owned"), PStr("1"), true, true);
    auto* attribute = new CPXMLWriterAttribute(*owned, PStr("a"), PStr("b"), true, true);
    // Lives on the stack and so must not carry the delete flag: its father would otherwise delete
    // an object it did not get from new.
    CPXMLWriterValue kept(*parent, PStr("kept"), PStr("2"), true, false);
    EXPECT_EQ(parent->GetNbOfElements(), 2);
    EXPECT_EQ(owned->GetNbOfAttributes(), 1);
    CPXMLWriterAttribute* first = nullptr;
    EXPECT_TRUE(owned->GetNthAttribute(1, &first));
    EXPECT_EQ(first, attribute);
    // Writes the start tag, both registered children and the end tag in one call, so the children
    // need no call of their own.
    parent->WriteXML();
    delete parent;  // deletes `owned` and its attribute (the sanitizer checks)
    // The deleted father has cleared these links. Without that, the destructor of kept would later
    // reach into freed memory to leave its list.
    EXPECT_EQ(kept.GetTagFather(), nullptr);
    EXPECT_EQ(kept.GetNodeFather(), nullptr);
    kept.WriteXML();  // without a father it writes nowhere
    document.WriteFooter();

    EXPECT_EQ(Written(stream), kDeclaration +
                                   "<root>\n"
                                   "    <node/>\n"
                                   "    <parent>\n"
                                   "        <owned a=\"b\">1</owned>\n"
                                   "        <kept>2</kept>\n"
                                   "    </parent>\n"
                                   "</root>\n");
}

TEST_F(XMLWriterTest, RecordsAreWrittenByTheirDescription)
{
    Sample sample{};
    sample.flag = 1;
    sample.letter = 'x';
    sample.total = -7;
    sample.amount = 3.25;
    // The label is a Pascal string, with its length of 3 in the first byte and the characters
    // after it.
    sample.label[0] = 3;
    std::memcpy(sample.label + 1, "a<b", 3);
    sample.count = 12;
    TableStructure description(SampleProperties());
    // Runs twice, as elements may be named after the four-character codes or after the property
    // names.
    for (const bool useCodes : {true, false}) {
        CPHandleStream out(true, true);
        {
            CPXMLWriterDocument document(out, PStr("export"));
            document.WriteHeader();
            CPXMLWriterAddData(document, &sample, description, useCodes);
            // The helper makes its own node, writes it and destroys it before returning, so
            // nothing of it stays registered.
            EXPECT_EQ(document.GetNbOfElements(), 0) << "the data node is gone";
            document.WriteFooter();
        }
        auto read = ReadBack(out);
        auto root = ChildNamed(*read, "export");
        ASSERT_TRUE(root) << Written(out);
        auto data = ChildNamed(*root, "data");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->GetNbOfNodes(), description.GetNbOfProperties());
        PStr name, text;
        for (short index = 1; index <= description.GetNbOfProperties(); ++index) {
            PStr expectedName, expectedText;
            unsigned int code = 0, type = 0, size = 0;
            int offset = 0;
            description.GetPropertyInfos(index, &code, &type, &offset, &size);
            description.GetPropertyName(index, expectedName);
            description.GetProperty(&sample, index, expectedText);
            // The children stand in the order of the description, one for each property, so the
            // same index addresses both. The expected text is taken from the description as well,
            // which ties the export to its formatting.
            ASSERT_TRUE(data->GetNodeValue(index, name, text));
            unsigned char codeName[256];
            EXPECT_EQ(Bytes(name), useCodes ? Bytes(CPXMLElementNameOfCode(code, codeName)) : Bytes(expectedName));
            EXPECT_EQ(Bytes(text), Bytes(expectedText)) << index;
        }
        if (useCodes) {
            EXPECT_NE(Written(out).find("<ref_>"), std::string::npos) << "a code with a space becomes an XML name";
            EXPECT_EQ(ValueOf(*data, "ref_"), "0");
            EXPECT_EQ(ValueOf(*data, "amnt"), ValueOf(*data, "AMNT"));
        }
    }
}

TEST_F(XMLWriterTest, ResourceSetsAreWrittenRecordByRecord)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage, 'CATE');
    EntryStructure description(&set);
    {
        CPXMLWriterDocument document(stream, PStr("sets"));
        document.WriteHeader();
        CPXMLWriterAddResourceSet(document, 'CATE', description, false);
        document.WriteFooter();
    }
    // The element of the set is written even when there are no records, so a reader can tell an
    // empty set from one not exported.
    EXPECT_EQ(Written(stream), kDeclaration + "<sets>\n    <CATE/>\n</sets>\n") << "an empty set";

    Entry food = MakeEntry(120, 3, "courses");
    Entry rent = MakeEntry(-800, 0, "loyer & charges");
    // Added with id 5 before id 2 on purpose: the expected list below shows that records are
    // written in the order of the set, not sorted by id.
    set.AddResource(5, PStr("Alimentation"), &food, sizeof food, nullptr);
    set.AddResource(2, PStr("Loyer"), &rent, sizeof rent, nullptr);
    CPHandleStream out(true, true);
    {
        CPXMLWriterDocument document(out, PStr("sets"));
        document.WriteHeader();
        CPXMLWriterAddResourceSet(document, 'CATE', description, false);
        document.WriteFooter();
    }
    auto read = ReadBack(out);
    auto sets = ChildNamed(*read, "sets");
    ASSERT_TRUE(sets) << Written(out);
    auto cate = ChildNamed(*sets, "CATE");
    ASSERT_TRUE(cate);
    ASSERT_EQ(cate->CountNodes(PStr("resource")), 2);

    struct Expected {
        std::string id, name, amount, ref, note;
    };
    const Expected expected[] = {{"5", "Alimentation", "120", "3", "courses"},
                                 {"2", "Loyer", "-800", "0", "loyer & charges"}};
    long index = 1;
    for (const Expected& e : expected) {
        auto resource = ChildNamed(*cate, "resource", index++);
        ASSERT_TRUE(resource);
        PStr name, text;
        // Every resource element holds exactly these children in this sequence, checked here by
        // position.
        const char* const order[] = {"id", "name", "data"};
        for (long i = 1; i <= 3; ++i) {
            CPXMLNode* child = nullptr;
            ASSERT_TRUE(resource->GetNthNode(i, &child));
            std::unique_ptr<CPXMLNode> owned(child);
            EXPECT_EQ(Bytes(owned->GetName(name)), order[i - 1]);
        }
        EXPECT_EQ(ValueOf(*resource, "id"), e.id);
        EXPECT_EQ(ValueOf(*resource, "name"), e.name);
        auto data = ChildNamed(*resource, "data");
        ASSERT_TRUE(data);
        // The name of the resource appears twice: beside the id, and again among the properties
        // inside data.
        EXPECT_EQ(ValueOf(*data, "name"), e.name);
        EXPECT_EQ(ValueOf(*data, "amnt"), e.amount);
        EXPECT_EQ(ValueOf(*data, "ref_"), e.ref);
        EXPECT_EQ(ValueOf(*data, "note"), e.note);
    }
}

}  // namespace

namespace {

// Characters that an XML name cannot hold become underscores, so the length stays four. The
// position matters: a digit is replaced at the start, as in 1abc, while - and . are kept further
// on, as in a-1.
TEST(XMLElementNames, ACodeBecomesAnXMLNameCharacterByCharacter)
{
    struct Case {
        unsigned int code;
        const char* name;
    } cases[] = {
        {'no  ', "no__"},     {'tva ', "tva_"}, {'qty ', "qty_"}, {'tit?', "tit_"},
        {'\?\?\?\?', "____"}, {'datP', "datP"}, {'1abc', "_abc"}, {'a-1.', "a-1."},
    };
    for (const Case& c : cases) {
        unsigned char name[256];
        EXPECT_EQ(Bytes(CPXMLElementNameOfCode(c.code, name)), c.name) << c.name;
    }
}

}  // namespace

namespace {

// Every kind of writer element, with markup to escape, in one document.
void WriteEveryKind(CPXMLWriterDocument& document, EntrySet& set)
{
    // Receives the document ready made, so the same calls can feed the tree version and the
    // streamed one and their bytes can be compared. The order of the calls is part of the test.
    CPXMLWriterAttribute version(document, PStr("version"), PStr("2 & \"3\""), true, false);
    CPXMLWriterValue name(document, PStr("nom"), PStr("Dupont & <Fils> \x8E"), true, false);
    CPXMLWriterValue count(document, PStr("count"), -42L, true, false);
    CPXMLWriterValue amount(document, PStr("amount"), 12.5, 2, true, false);
    const std::string bytes = "\x00\x01\xFF a block long enough for two Base64 lines, well over sixty-four";
    CPStackHandle block(bytes.data(), static_cast<long>(bytes.size()));
    CPXMLWriterValue encoded(document, PStr("data"), block, true, true, false);
    CPXMLWriterValue empty(document, PStr("vide"), PStr(""), true, false);
    CPXMLWriterValue early(document, PStr("early"), PStr("lost"), false, false);
    early.WriteXML();  // before the header: left out
    document.WriteHeader();
    document.WriteElements();
    {
        CPXMLWriterNode node(document, PStr("num "), true, false);
        // The attribute has to exist before node.WriteHeader, because a streamed start tag cannot
        // be changed once it is out.
        CPXMLWriterAttribute id(node, PStr("id"), PStr("a<b"), true, false);
        node.WriteHeader();
        CPXMLWriterValue text(node, PStr("text"), PStr("ligne 1\rligne 2"), true, false);
        CPXMLWriterAttribute flag(text, PStr("flag"), PStr("1"), true, false);
        text.WriteXML();
        CPXMLWriterNode inner(node, PStr("inner"), true, false);
        inner.WriteXML();  // an empty node
        // Closes the node before the resource set is added, which keeps the set a sibling of it
        // and respects the order that streaming demands.
        node.WriteFooter();
    }
    CPXMLWriterAddResourceSet(document, 'CATE', EntryStructure(&set), true);
    document.WriteFooter();
    name.WriteXML();  // after the footer: left out
}

}  // namespace

TEST_F(XMLWriterTest, AStreamedDocumentWritesTheBytesOfTheTree)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage, 'CATE');
    Entry food = MakeEntry(120, 3, "courses & <co>");
    set.AddResource(5, PStr("Alimentation"), &food, sizeof food, nullptr);
    // Both forms of document are compared: one with a root of its own and one without a name for
    // it.
    for (const char* root : {"root", ""}) {
        CPHandleStream tree(true, true), streamed(true, true);
        {
            CPXMLWriterDocument document(tree, PStr(root));
            WriteEveryKind(document, set);
        }
        {
            // The third argument turns streaming on; the tree document above leaves it at its
            // default.
            CPXMLWriterDocument document(streamed, PStr(root), true);
            WriteEveryKind(document, set);
        }
        EXPECT_EQ(Written(streamed), Written(tree)) << root;
        // Equality alone would also hold for two empty outputs, so one known element is looked
        // for. It shows the attribute and the CR reference as well.
        EXPECT_NE(Written(tree).find("<text flag=\"1\">ligne 1&#13;ligne 2</text>"), std::string::npos)
            << Written(tree);
    }
}

// A streamed document cannot go back to insert text, so just the innermost open node accepts
// content or a footer, and a call out of turn throws std::logic_error.
TEST_F(XMLWriterTest, AStreamedDocumentRefusesNodesWrittenOutOfOrder)
{
    CPXMLWriterDocument document(stream, PStr("root"), true);
    document.WriteHeader();
    CPXMLWriterNode first(document, PStr("first"), false, false);
    first.WriteHeader();
    CPXMLWriterNode second(first, PStr("second"), false, false);
    second.WriteHeader();
    CPXMLWriterValue intoFirst(first, PStr("v"), PStr("x"), false, false);
    EXPECT_THROW(intoFirst.WriteXML(), std::logic_error) << "its child is still open";
    // The child is still open, and closing its father first would cross the end tags.
    EXPECT_THROW(first.WriteFooter(), std::logic_error);
    CPXMLWriterNode sibling(document, PStr("sibling"), false, false);
    // The father of sibling is the document, but first is still open inside it, so a new child of
    // the document cannot begin.
    EXPECT_THROW(sibling.WriteHeader(), std::logic_error);
    // After the refusals the proper sequence still works, innermost node first, so a refused call
    // does not spoil the document.
    second.WriteFooter();
    first.WriteFooter();
    EXPECT_THROW(intoFirst.WriteXML(), std::logic_error) << "already closed";
    document.WriteFooter();
    // Neither v nor sibling appears: the refused calls threw before they wrote a single byte.
    EXPECT_EQ(Written(stream), kDeclaration + "<root>\n    <first>\n        <second/>\n    </first>\n</root>\n");
}
