// The nodes of an account's operations and split lines, over an account's
// store in memory and its storing path: reads afresh from the store, writes
// through the descriptor and the storing path, split lines by position, the
// account's lock rules and records that are gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/properties/nodes/ORVOperationModelObject.h"
#include "tests/app/account/document/CompteMessagesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Typed constants, because a multi-character literal is an int in C++ and the list of refused
// codes below needs elements of one type. The property 'ssop' also differs by case from the
// sub-node type 'SsOp'.
constexpr unsigned int kDevO = 'devO';
constexpr unsigned int kSsOp = 'ssop';

// Every date here falls in the same month, so comparing with a lock date comes down to comparing
// days.
CPDate March(unsigned short day)
{
    return CPGetDate(day, 3, 2025);
}

Operation MakeDatedOperation(const char* libelle, double montant, CPDate date)
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = montant;
    op.status = kOpEngagee;
    op.date = date;
    op.datePointe = 0;
    return op;
}

SousOperation MakeLine(const char* libelle, double montant)
{
    SousOperation line;
    SetPascal(line.libelle, libelle);
    line.montant = montant;
    return line;
}

// A node without an identifier fails the test and yields 0, a value that the test of vanished
// records also rejects.
unsigned int ID(const CPModelObject& node)
{
    unsigned int id = 0;
    EXPECT_TRUE(node.GetObjectID(&id));
    return id;
}

// Holds an account with two operations, "Loyer" on 1 March and "Courses" on 20 March, the second
// split into three lines. Nodes get both the store and the storing path: tests write through a
// node, then check the result in the store, the write counter and the messages sent to the
// listener.
class OperationNodes : public testing::Test {
protected:
    void SetUp() override
    {
        store.BuildSets();
        other = Add(MakeDatedOperation("Loyer", -700, March(1)));
        split = Add(MakeDatedOperation("Courses", -90, March(20)));
        for (const char* libelle : {"Pain", "Lait", "Fruits"}) {
            // Three lines of -30 add up to the -90 of their operation, so the split starts
            // balanced.
            SousOperation line = MakeLine(libelle, -30);
            unsigned int position = 0;
            storing.AddSousOperation(split, line, &position);
            // Keeps the number the account gave the line, which its node reports as its
            // identifier. It is not the line's place: lines[0] is the line at place 1.
            lines.push_back(position);
        }
        // Registered after the records are added, so the messages hold only what a test causes; a
        // test that expects exactly one message depends on this.
        storing.account.AddListener(&messages, true);
    }

    unsigned int Add(Operation op)
    {
        unsigned int position = 0;
        storing.AddOperation(op, &position, false);
        return position;
    }
    // Hands back a separate copy: changing it has no effect on the account until it is passed to
    // ModifyOperation.
    Operation Stored(unsigned int position)
    {
        Operation op;
        EXPECT_TRUE(store.GetOperation(position, &op));
        return op;
    }
    // Builds a node for whatever number it is given, without checking that the operation exists; a
    // test uses this with 999.
    ORVOperationModelObject NodeOf(unsigned int operation)
    {
        return ORVOperationModelObject(&top, store, storing, store.Records(), operation);
    }
    // Places start at 1. The caller owns the line node, and gets null when the operation has none
    // at that place.
    std::unique_ptr<CPModelObject> Line(CPModelObject& node, unsigned int position)
    {
        CPModelObject* out = nullptr;
        if (!node.GetSubModelByAbsolutePosition('SsOp', position, &out))
            return nullptr;
        return std::unique_ptr<CPModelObject>(out);
    }
    // Sets the amount of the node's record.
    static bool WriteAmount(CPModelObject& node, double amount)
    {
        // The cell carries the address of the parameter, which is valid only until this function
        // returns.
        return node.SetObjectProperty('mont', CPModelCellOf(&amount));
    }

    // Declared before the storing path, which is built over it, because members are constructed in
    // declaration order.
    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    CompteMessages messages;
    CPTempModelObject top{nullptr, 'root'};
    unsigned int other = 0;
    unsigned int split = 0;
    std::vector<unsigned int> lines;
};

}  // namespace

TEST_F(OperationNodes, SplitLinesComeByPositionInTheAccountsOrder)
{
    ORVOperationModelObject node = NodeOf(split);
    EXPECT_EQ(node.GetObjectType(), 0u);
    unsigned int count = 0;
    ASSERT_TRUE(node.GetSubModelCount('SsOp', &count));
    EXPECT_EQ(count, 3u);
    // A type other than the split lines is refused outright, not answered with a count of zero.
    EXPECT_FALSE(node.GetSubModelCount('Oper', &count));
    for (unsigned int place = 1; place <= 3; ++place) {
        auto line = Line(node, place);
        ASSERT_TRUE(line) << place;
        // Places run from 1 and the vector from 0, hence the shift by one.
        EXPECT_EQ(ID(*line), lines[place - 1]);
        unsigned int index = 0;
        ASSERT_TRUE(line->GetObjectIndex(&index));
        EXPECT_EQ(index, place);
    }
    EXPECT_EQ(Name(*Line(node, 2)), "Lait");
    EXPECT_EQ(Line(node, 0), nullptr);
    EXPECT_EQ(Line(node, 4), nullptr);
    CPModelObject* none = nullptr;
    // The line "Lait" exists at place 2, yet split lines are not found by name.
    EXPECT_FALSE(node.GetSubModelByName('SsOp', PStr("Lait"), &none));

    // The count is the stored field, not the lines walked.
    Operation stored = Stored(split);
    // Raises the field alone to 5 while three lines exist, so the two ways of counting give
    // different answers.
    stored.sousOpsNbr = 5;
    store.ModifyOperation(stored);
    ASSERT_TRUE(node.GetSubModelCount('SsOp', &count));
    EXPECT_EQ(count, 5u);
    // Access by place follows the real lines: place 4 stays empty although the count now says 5.
    EXPECT_EQ(Line(node, 4), nullptr);
}

TEST_F(OperationNodes, ReadsAndWritesGoThroughTheDescriptorAndTheAccount)
{
    ORVOperationModelObject node = NodeOf(split);
    EXPECT_EQ(Name(node), "Courses");
    EXPECT_EQ(ID(node), split);
    unsigned int index = 0;
    ASSERT_TRUE(node.GetObjectIndex(&index));
    EXPECT_EQ(index, 2u);

    unsigned char text[256] = {0};
    long cell = CPModelCellOf(text);
    ASSERT_TRUE(node.GetObjectProperty(kCPObjectNameProperty, cell));
    EXPECT_EQ(Bytes(text), "Courses");
    // Text and amounts are written to a buffer whose address is in the cell, while identifiers and
    // dates come back in the cell itself. Clearing it first shows that the node filled it.
    cell = 0;
    ASSERT_TRUE(node.GetObjectProperty(kCPObjectIDProperty, cell));
    EXPECT_EQ(cell, static_cast<long>(split));
    double amount = 0;
    cell = CPModelCellOf(&amount);
    ASSERT_TRUE(node.GetObjectProperty('mont', cell));
    EXPECT_EQ(amount, -90.0);
    cell = 0;
    ASSERT_TRUE(node.GetObjectProperty('date', cell));
    EXPECT_EQ(static_cast<CPDate>(cell), March(20));

    ASSERT_TRUE(WriteAmount(node, -120.0));
    // The unary plus passes the value as a temporary, so the gtest macro does not bind a reference
    // to the record's field.
    EXPECT_EQ(+Stored(split).montant, -120.0);
    // One property written gives exactly one message.
    ASSERT_EQ(messages.codes.size(), 1u);
    EXPECT_EQ(messages.codes[0], kORVCompteOperationModified);
    // The last byte lies outside ASCII and has to come back unchanged through the store.
    PStr renamed("Supermarch\x8E");
    ASSERT_TRUE(node.SetObjectProperty('libl', CPModelCellOf(renamed.bytes)));
    EXPECT_EQ(Name(node), "Supermarch\x8E");

    // Codes the descriptor lacks, or of a type the node does not carry, and
    // the split-line count the account keeps: refused before the account.
    const int writes = storing.writes;
    messages.codes.clear();
    std::uint32_t currency = 'EUR ';
    for (unsigned int code : {0x7A7A7A7Au, kDevO, kSsOp, kCPObjectNameProperty, kCPObjectIndexProperty}) {
        // The currency code gets the address of a real value and the others a plain number, so the
        // refusal is not due to an empty cell.
        cell = code == kDevO ? CPModelCellOf(reinterpret_cast<unsigned char*>(&currency)) : 3;
        EXPECT_FALSE(node.SetObjectProperty(code, cell)) << std::hex << code;
    }
    EXPECT_EQ(storing.writes, writes);
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_EQ(+Stored(split).sousOpsNbr, 3);
    cell = 0;
    EXPECT_FALSE(node.GetObjectProperty('zzzz', cell));
    // The currency code cannot be read either, not just written.
    EXPECT_FALSE(node.GetObjectProperty('devO', cell));
}

TEST_F(OperationNodes, SplitLinesAreAddedWrittenAndDeletedThroughTheNodes)
{
    ORVOperationModelObject node = NodeOf(split);
    CPModelObject* made = nullptr;
    EXPECT_FALSE(node.MakeNewObject('Oper', &made));
    ASSERT_TRUE(node.MakeNewObject('SsOp', &made));
    // The caller owns the new node, so the raw pointer is wrapped at once, before a failed
    // assertion can leave the test.
    std::unique_ptr<CPModelObject> added(made);
    EXPECT_EQ(+Stored(split).sousOpsNbr, 4);
    // A new line goes after the existing three, so place 4 leads to the same record as the node
    // just made.
    EXPECT_EQ(ID(*Line(node, 4)), ID(*added));
    unsigned int index = 0;
    ASSERT_TRUE(added->GetObjectIndex(&index));
    EXPECT_EQ(index, 4u);

    ASSERT_TRUE(WriteAmount(*added, -12.5));
    SousOperation line;
    ASSERT_TRUE(store.GetSousOperation(ID(*added), &line));
    EXPECT_EQ(+line.montant, -12.5);
    // The operation's sum of its lines follows the write: three times -30 plus -12.5 gives -102.5.
    EXPECT_EQ(+Stored(split).montantSousOp, -102.5);
    double amount = 0;
    long cell = CPModelCellOf(&amount);
    ASSERT_TRUE(added->GetObjectProperty('mont', cell));
    EXPECT_EQ(amount, -12.5);
    cell = 0;
    EXPECT_FALSE(added->GetObjectProperty('date', cell)) << "a split line has no date";

    // Deleting through either node answers true.
    auto second = Line(node, 2);
    ASSERT_TRUE(second->DeleteMySelf());
    EXPECT_EQ(+Stored(split).sousOpsNbr, 3);
    // With "Lait" gone, "Fruits" moves from place 3 to place 2.
    EXPECT_EQ(Name(*Line(node, 2)), "Fruits");
    // The operation still has three lines here; they do not prevent its deletion.
    ASSERT_TRUE(node.DeleteMySelf());
    Operation gone;
    EXPECT_FALSE(store.GetOperation(split, &gone));
}

TEST_F(OperationNodes, ALockedOperationTakesNoChangeThroughItsNodes)
{
    // "Courses" is dated the 20th and falls under the lock; the operation added later, dated the
    // 28th, does not.
    storing.lockDate = March(25);
    messages.codes.clear();
    const int writes = storing.writes;
    ORVOperationModelObject node = NodeOf(split);
    // Reading is not affected by the lock: the line is still handed out.
    auto line = Line(node, 1);
    ASSERT_TRUE(line);

    EXPECT_FALSE(WriteAmount(node, -1.0));
    // A split line has no date of its own, so it is locked through the operation it belongs to.
    EXPECT_FALSE(WriteAmount(*line, -1.0));
    CPModelObject* made = nullptr;
    EXPECT_FALSE(node.MakeNewObject('SsOp', &made));
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(line->DeleteMySelf());
    EXPECT_FALSE(node.DeleteMySelf());
    // An unchanged counter shows the refusals came before any write, not that a write was made and
    // undone.
    EXPECT_EQ(storing.writes, writes);
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_EQ(+Stored(split).montant, -90.0);
    EXPECT_EQ(+Stored(split).sousOpsNbr, 3);

    // What the account's rule allows on a locked operation still goes.
    PStr libelle("Courses du mois");
    EXPECT_TRUE(node.SetObjectProperty('libl', CPModelCellOf(libelle.bytes)));
    // The label exception holds for the split line as well as for the operation.
    EXPECT_TRUE(line->SetObjectProperty('libl', CPModelCellOf(libelle.bytes)));
    EXPECT_EQ(Name(*line), "Courses du mois");

    // An operation after the lock date is free.
    const unsigned int later = Add(MakeDatedOperation("Essence", -60, March(28)));
    ORVOperationModelObject free = NodeOf(later);
    ASSERT_TRUE(free.MakeNewObject('SsOp', &made));
    // The node belongs to the caller; only the new record was wanted here.
    delete made;
    EXPECT_TRUE(WriteAmount(free, -65.0));
}

TEST_F(OperationNodes, NodesOfRecordsThatAreGoneAnswerOnlyTheirIdentifier)
{
    // The nodes are made while their records exist and the records are removed afterwards, so the
    // nodes are left with nothing but their numbers.
    ORVOperationModelObject node = NodeOf(split);
    auto line = Line(node, 3);
    // Built directly, because once its line is deleted no place would lead to it.
    ORVSousOpModelObject deletedLine(&top, store, storing, store.Records(), split, lines[0]);
    storing.DeleteSousOperation(split, lines[0]);
    // Stands for an operation that never existed, which has to answer like one that was deleted.
    ORVOperationModelObject unknown = NodeOf(999);
    storing.DeleteOperation(split);

    // Four ways of being gone: a deleted operation, a line whose operation was deleted, a line
    // deleted before its operation, and an unknown number. The casts give the list a single
    // element type.
    for (CPModelObject* gone : {static_cast<CPModelObject*>(&node), line.get(),
                                static_cast<CPModelObject*>(&deletedLine), static_cast<CPModelObject*>(&unknown)}) {
        // The identifier is held by the node, so it is answered even without a record.
        EXPECT_NE(ID(*gone), 0u);
        EXPECT_EQ(Name(*gone), "");
        unsigned int index = 0;
        EXPECT_FALSE(gone->GetObjectIndex(&index));
        unsigned char text[256];
        long cell = CPModelCellOf(text);
        EXPECT_FALSE(gone->GetObjectProperty(kCPObjectNameProperty, cell));
        EXPECT_FALSE(gone->GetObjectProperty('libl', cell));
        EXPECT_FALSE(gone->SetObjectProperty('libl', cell));
        EXPECT_FALSE(gone->DeleteMySelf());
        unsigned int count = 0;
        EXPECT_FALSE(gone->GetSubModelCount('SsOp', &count));
        CPModelObject* made = nullptr;
        EXPECT_FALSE(gone->MakeNewObject('SsOp', &made));
    }
    // The other operation is untouched and now first.
    ORVOperationModelObject remaining = NodeOf(other);
    unsigned int index = 0;
    ASSERT_TRUE(remaining.GetObjectIndex(&index));
    // It was already first; deleting the operation behind it must leave its place alone.
    EXPECT_EQ(index, 1u);
}
