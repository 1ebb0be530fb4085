// The XML export of an account: its operations and split lines as records
// named by their properties' codes, then its own values, in a document
// that parses back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/document/ORVXmlExport.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPStream.h"
#include "system/XmlDocument.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The account's subtree in a document of its own, parsed back; written by
// the account or by its export alone.
template <class Exporter>
XmlNodeRef XmlExported(Exporter& compte, std::string* bytes = nullptr)
{
    CPHandleStream stream(true, true);
    {
        // The inner block ends the writer's life before the stream is read, so anything it still
        // writes on destruction is in the bytes copied below.
        CPXMLWriterDocument document(stream, CPString("GROUPE"));
        document.WriteHeader();
        compte.ExportXML(document);
        document.WriteFooter();
    }
    // The handle is a copy that this function must dispose of. The text is built after the
    // disposal, so data has to hold its own bytes.
    Handle handle = stream.GetHandleCopy();
    const auto data = CPHandleToData(handle);
    CPDisposeHandle(handle);
    const std::string text(data.begin(), data.end());
    // Filled before parsing, so a caller gets the raw text even when it does not parse.
    if (bytes)
        *bytes = text;
    std::string error;
    XmlNodeRef parsed = ParseXml(text, false, &error);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failed parse the null reference is returned, and callers must test it.
    EXPECT_TRUE(parsed) << error << "\n" << text;
    return parsed;
}

// Gives the first element of that name among the direct children, or null. The pointer belongs to
// the tree, so the caller must keep the document's XmlNodeRef alive while using it.
const XmlNode* Child(const XmlNode& node, const std::string& name)
{
    for (const XmlNodeRef& child : node.Children())
        if (child->Kind() == XmlNodeKind::Element && child->Name() == name)
            return child.get();
    return nullptr;
}

// Names come in document order with repeats kept. Text nodes are skipped, so white space between
// elements does not count.
std::vector<std::string> ElementNames(const XmlNode& node)
{
    std::vector<std::string> names;
    for (const XmlNodeRef& child : node.Children())
        if (child->Kind() == XmlNodeKind::Element)
            names.push_back(child->Name());
    return names;
}

// A failed parse, a missing root and a missing account all give null, so one ASSERT_NE in the test
// covers the three.
const XmlNode* CompteNode(const XmlNodeRef& document)
{
    if (!document)
        return nullptr;
    const XmlNode* root = Child(*document, "GROUPE");
    return root ? Child(*root, "COMPTE") : nullptr;
}

// The export alone, over an account's store in memory and a context of the
// test's own.
class CompteXMLExport : public ::testing::Test {
protected:
    // The members are constructed before SetUp runs, so the exporter already exists when the
    // store's sets are built here. No export may run before this.
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
    }
    // Declaration order matters: the exporter is constructed from the store and the context, so
    // both must come before it.
    MemoryCompteStore store{"Courant"};
    TestCompteContext context = TestCompteContext::Alone();
    ORVXmlExport exporter{store, context, store.Records()};
};

// The account's values are written at the decimals of the context's group,
// 2 without one.
TEST(XmlExport, TheValuesTakeTheDecimalsOfTheContextsGroup)
{
    ORVInstallApplicationStringTable();
    CPMemoryResourceStorage groupStorage;
    MemoryGroup group(groupStorage);
    group.SetDecimals(0);
    MemoryCompteStore store("Courant");
    store.BuildSets();
    // A tie on purpose: two decimals pad 1234.5 to 1234.50, while none must round it up to 1235,
    // where rounding half to even would give 1234.
    store.reports.prevu = 1234.5;
    struct Case {
        ORVUserPreferences* group;
        const char* prevu;
    } cases[] = {{nullptr, "1234.50"}, {&group, "1235"}};
    for (const Case& c : cases) {
        TestCompteContext context = TestCompteContext::Alone();
        context.group = c.group;
        ORVXmlExport exporter(store, context, store.Records());
        const XmlNodeRef document = XmlExported(exporter);
        ASSERT_TRUE(document);
        const XmlNode* root = Child(*document, "GROUPE");
        const XmlNode* node = root ? Child(*root, "COMPTE") : nullptr;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Child(*node, "NOM")->StringValue(), "Courant");
        EXPECT_EQ(Child(*node, "REPORT_PREVU")->StringValue(), c.prevu);
    }
}

TEST_F(CompteXMLExport, AnAccountWithoutOperationsGivesAnEmptyListThenItsValues)
{
    store.devise = ORVDeviseCode("EUR");
    store.reports.prevu = 1234.5;
    const XmlNodeRef document = XmlExported(exporter);
    const XmlNode* node = CompteNode(document);
    ASSERT_NE(node, nullptr);
    // Comparing whole vectors checks order and count too, so an element added, dropped or moved in
    // the export fails here.
    EXPECT_EQ(ElementNames(*node), (std::vector<std::string>{"OPERATIONS", "NOM", "TYPE", "DEVISE", "REPORT_PREVU",
                                                             "REPORT_ENGAGE", "REPORT_POINTE"}));
    EXPECT_TRUE(ElementNames(*Child(*node, "OPERATIONS")).empty());
    EXPECT_EQ(Child(*node, "NOM")->StringValue(), "Courant");
    // The currency code is exported four characters wide, so EUR keeps a trailing space.
    EXPECT_EQ(Child(*node, "DEVISE")->StringValue(), "EUR ");
    EXPECT_EQ(Child(*node, "REPORT_PREVU")->StringValue(), "1234.50");
}

TEST_F(CompteXMLExport, OperationsAndSplitLinesAreRecordsNamedByTheirCodes)
{
    Operation op;
    op.date = CPGetDate();
    // The ampersand and angle brackets need escaping in XML, and 8E is e acute in Mac Roman, which
    // must come back as the UTF-8 pair C3 A9.
    SetPascal(op.libelle, "Courses & <march\x8E>");
    op.montant = -30;
    // The store numbers its own copy, not op, so the returned number (1 for this first operation)
    // is what ties the split line to it.
    const unsigned int number = store.AddMemoryOperation(op);
    Operation plain;
    SetPascal(plain.libelle, "Sans ventilation");
    store.AddMemoryOperation(plain);
    // The split line as the account stores one: numbered 1 under its
    // operation, which counts it.
    SousOperation line(op);
    SetPascal(line.libelle, "Pain");
    line.header.dataID = 1;
    line.operation = static_cast<unsigned short>(number);
    store.sousOperations[number].push_back(line);
    // Points into the store's vector of operations, so it is taken after both additions: a later
    // one could move the elements.
    Operation* stored = store.StoredOperation(number);
    stored->sousOpsNbr = 1;
    stored->montantSousOp = line.montant;
    stored->montantTvaSousOp = line.montantTva;

    const XmlNodeRef document = XmlExported(exporter);
    const XmlNode* node = CompteNode(document);
    ASSERT_NE(node, nullptr);
    const XmlNode* operations = Child(*node, "OPERATIONS");
    std::vector<const XmlNode*> ops;
    for (const XmlNodeRef& child : operations->Children())
        if (child->Kind() == XmlNodeKind::Element)
            ops.push_back(child.get());
    // Stops the test here if the count is wrong, as both entries are indexed below.
    ASSERT_EQ(ops.size(), 2u);
    const XmlNode& first = *ops[0];
    EXPECT_EQ(ElementNames(first), (std::vector<std::string>{"data", "SOUSOPS"}));
    const std::vector<std::string> codes = {"date", "datP", "libl", "piec", "cate", "affe", "tier", "affa",
                                            "mois", "mode", "no__", "stat", "taux", "tva_", "mont", "mntO",
                                            "devO", "fict", "rele", "tit_", "titr", "qty_", "ssop"};
    EXPECT_EQ(ElementNames(*Child(first, "data")), codes);
    EXPECT_EQ(Child(*Child(first, "data"), "libl")->StringValue(), "Courses & <march\xC3\xA9>");
    const XmlNode& secondOp = *ops[1];
    // An operation without split lines still has its SOUSOPS element, left empty.
    EXPECT_TRUE(ElementNames(*Child(secondOp, "SOUSOPS")).empty());

    const XmlNode* sousOp = Child(*Child(first, "SOUSOPS"), "SOUSOP");
    ASSERT_NE(sousOp, nullptr);
    int unnamed = 0;
    for (const std::string& name : ElementNames(*Child(*sousOp, "data")))
        unnamed += name == "____";
    // Properties of a split line that have no code of their own share the name of four
    // underscores. Giving one a code, or adding another without, changes this count.
    EXPECT_EQ(unnamed, 12);
    EXPECT_EQ(Child(*Child(*sousOp, "data"), "libl")->StringValue(), "Pain");
}

}  // namespace
