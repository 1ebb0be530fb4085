// The actions that carry references to account data, and the copy of the
// referenced operations to the clipboard as text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteDataActions.h"
#include "framework/persistence/CPImExStructure.h"
#include "system/Clipboard.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Columns named by the test, in order (Mac Roman names).
class Columns : public CPImExStructure {
public:
    explicit Columns(std::vector<std::string> names) : CPImExStructure(false), mNames(std::move(names)) {}
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        // Columns are numbered from 1 while the vector starts at 0, so column 1 reads mNames[0]. A
        // column of 0 wraps to a huge index, and at() throws for it as for a column past the
        // count.
        SetPascal(name, 256, mNames.at(column - 1));
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

const std::string kLibelle = "Libell\x8E";
const std::string kSousOps = "Nbr de sous-op\x8Erations";

// The lines of a text ended by CR LF, each cut at its first tab.
std::vector<std::string> FirstFields(const std::string& text)
{
    // An empty text gives an empty list. "Loyer\t-10\r\nCourses\r\n" gives {"Loyer", "Courses"}.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A tail without CR LF is kept under a mark, so a missing line end shows up in the
            // comparison instead of passing as a normal line.
            lines.push_back("<unended> " + text.substr(start));
            break;
        }
        const std::string line = text.substr(start, end - start);
        // Without a tab, find returns npos and substr keeps the whole line. A line that starts
        // with a tab gives an empty string.
        lines.push_back(line.substr(0, line.find('\t')));
        start = end + 2;
    }
    return lines;
}

// Gives each test two empty-handed accounts, an action handler and a clipboard held in memory,
// which takes the place of the installed one for the length of the test.
class CompteDataActions : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        auto memory = MakeMemoryClipboard();
        // The plain pointer must be taken before the move below, which hands over ownership and
        // leaves memory null.
        clipboard = memory.get();
        mPreviousClipboard = InstallClipboard(std::move(memory));
        // With "old" already there, a test can tell a copy that wrote an empty text from one that
        // wrote nothing.
        clipboard->Put("text/plain", {'o', 'l', 'd'});
        courant = MakeCompte("Courant.cpt", "Courant");
        livret = MakeCompte("Livret.cpt", "Livret");
    }
    void TearDown() override
    {
        // The accounts go first, while the memory clipboard and what the base fixture set up are
        // still in place.
        courant.reset();
        livret.reset();
        InstallClipboard(std::move(mPreviousClipboard));
        CompteFixture::TearDown();
    }

    // An operation and its split lines; the positions of both.
    std::pair<unsigned int, std::vector<unsigned int>> Store(MemoryCompte& compte, const std::string& label,
                                                             std::vector<std::string> lineLabels = {})
    {
        Operation op;
        SetPascal(op.libelle, label);
        // Amount and date are the same for every stored operation, so the tests can tell them
        // apart by label alone.
        op.montant = -10;
        op.date = CPGetDate(10, 3, 2025);
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        std::vector<unsigned int> linePositions;
        for (const auto& lineLabel : lineLabels) {
            SousOperation line;
            SetPascal(line.libelle, lineLabel);
            line.montant = -5;
            unsigned int at = 0;
            // A split line is added through its operation's position, so the operation has to be
            // stored first. The line's own position comes back in at.
            compte.AddSousOperation(position, line, &at);
            linePositions.push_back(at);
        }
        return {position, linePositions};
    }

    // The Unicode text on the clipboard, or a mark when there is none.
    std::string Pasted() const
    {
        const auto bytes = clipboard->Get("text/plain");
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    Clipboard* clipboard = nullptr;
    std::unique_ptr<MemoryCompte> courant;
    std::unique_ptr<MemoryCompte> livret;
    CPActionHandler handler{nullptr};

private:
    std::unique_ptr<Clipboard> mPreviousClipboard;
};

TEST_F(CompteDataActions, ReferencesComeBackInOrderWithTheirTypes)
{
    ORVCompteDataAction one(0, 0, 0, 0, *courant);
    ORVComptesDataAction many(0, 0, 0, 0);
    EXPECT_EQ(one.GetDataNbr(), 0u);
    EXPECT_EQ(many.GetDataNbr(), 0u);

    const ORVCompteActionData blank;
    EXPECT_EQ(blank.type, kCompteDataOperation);
    EXPECT_EQ(blank.value, 0u);
    EXPECT_EQ(blank.value2, 0u);
    EXPECT_EQ(ORVComptesActionData().compte, nullptr);

    one.AddData(ORVCompteActionData(kCompteDataOperation, 7, 0));
    one.AddData(ORVCompteActionData(kCompteDataSousOperation, 7, 0x70001));
    many.AddData(ORVComptesActionData(*livret, kCompteDataSousOperation, 3, 0x30002));
    many.AddData(ORVComptesActionData(*courant, kCompteDataOperation, 9, 0));

    ASSERT_EQ(one.GetDataNbr(), 2u);
    ORVCompteActionData data;
    // References are numbered from 1. The second is read before the first, into the same data, so
    // value2 must go from 0x70001 back to 0 and no field may linger from the earlier read.
    EXPECT_EQ(one.GetNthData(2, &data), kCompteDataSousOperation);
    EXPECT_EQ(data.value, 7u);
    EXPECT_EQ(data.value2, 0x70001u);
    EXPECT_EQ(one.GetNthData(1, &data), kCompteDataOperation);
    EXPECT_EQ(data.value2, 0u);

    ASSERT_EQ(many.GetDataNbr(), 2u);
    ORVComptesActionData other;
    EXPECT_EQ(many.GetNthData(1, &other), kCompteDataSousOperation);
    EXPECT_EQ(other.compte, livret.get());
    EXPECT_EQ(other.value, 3u);
    EXPECT_EQ(other.value2, 0x30002u);
    EXPECT_EQ(many.GetNthData(2, &other), kCompteDataOperation);
    EXPECT_EQ(other.compte, courant.get());

    // Past the last reference is an index error, not a stale copy.
    EXPECT_THROW(many.GetNthData(3, &other), CPException);
}

TEST_F(CompteDataActions, CarriersRecordNothingForUndo)
{
    auto one = std::make_unique<ORVCompteDataAction>(0, 0, 0, 0, *courant);
    one->AddData(ORVCompteActionData(kCompteDataOperation, Store(*courant, "Loyer").first, 0));
    EXPECT_FALSE(handler.PostToDoAction(std::move(one)));
    EXPECT_EQ(handler.GetLastAction(), nullptr);

    ORVComptesDataAction many(0, 0, 0, 0);
    EXPECT_FALSE(many.DoAction());
    EXPECT_FALSE(many.UndoAction());
    EXPECT_FALSE(many.RedoAction());
}

TEST_F(CompteDataActions, SplitLineReferencesAloneCopyAnEmptyText)
{
    // The operation itself is never referenced here, only its two lines. The expected result is
    // "", so the "old" text must have been replaced.
    const auto [position, lines] = Store(*courant, "Courses", {"Pain", "Lait"});
    Columns columns({kLibelle, kSousOps});
    ORVComptesCopyAction copy(&columns);
    for (const unsigned int line : lines)
        copy.AddData(ORVComptesActionData(*courant, kCompteDataSousOperation, position, line));

    copy.DoAction();

    EXPECT_EQ(Pasted(), "");
}

TEST_F(CompteDataActions, CopyWritesEachOperationFollowedByItsLinesWhenTheCountIsAColumn)
{
    // Labels are stored in Mac Roman, while the expected lines below are UTF-8: byte 0x83 must
    // come out as "É", 0x8E as "é" and 0x90 as "ê".
    const auto courses = Store(*courant, "Courses", {"Pain", "Lait"});
    const auto loyer = Store(*courant, "Loyer");
    const auto epargne = Store(*livret, "\x83pargne", {"Int\x8Er\x90ts"});

    struct Case {
        const char* what;
        std::vector<std::string> columns;
        std::vector<std::string> lines;
    };
    // With the count in first place, a split line leaves that field empty: "Courses" gives "2",
    // then "" for "Pain" and "" for "Lait".
    const Case cases[] = {
        {"with the split-line count",
         {kLibelle, kSousOps},
         {"Courses", "Pain", "Lait", "Loyer", "Épargne", "Intérêts"}},
        {"the count in first place", {kSousOps, kLibelle}, {"2", "", "", "0", "1", ""}},
        {"without it", {kLibelle, "Montant"}, {"Courses", "Loyer", "Épargne"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The action is given the address of columns, so columns is declared first and outlives
        // it.
        Columns columns(test.columns);
        auto copy = std::make_unique<ORVComptesCopyAction>(&columns);
        copy->AddData(ORVComptesActionData(*courant, kCompteDataOperation, courses.first, 0));
        // "Pain" is also referenced on its own, yet is expected once with the count column and not
        // at all without it: lines come from their operation, not from their own reference.
        copy->AddData(ORVComptesActionData(*courant, kCompteDataSousOperation, courses.first, courses.second[0]));
        copy->AddData(ORVComptesActionData(*courant, kCompteDataOperation, loyer.first, 0));
        copy->AddData(ORVComptesActionData(*livret, kCompteDataOperation, epargne.first, 0));

        // Not an undoable change: the handler keeps nothing.
        EXPECT_FALSE(handler.PostToDoAction(std::move(copy)));
        EXPECT_EQ(handler.GetLastAction(), nullptr);
        EXPECT_FALSE(handler.CanUndo());

        // The clipboard is not reset between cases, so each copy must replace the previous text
        // whole.
        EXPECT_EQ(FirstFields(Pasted()), test.lines);
    }
}

TEST_F(CompteDataActions, ReferenceToAnOperationNoLongerStoredIsPassedOver)
{
    const auto loyer = Store(*courant, "Loyer");
    // The literal is cut after \x8E because the next letter, "e", is a hexadecimal digit and would
    // be read as part of the escape.
    const auto gone = Store(*courant,
                            "Annul\x8E"
                            "e");
    const auto courses = Store(*courant, "Courses");
    // Deleting after "Courses" is stored keeps it from taking the freed position. Its own
    // position, noted earlier, must still lead to it afterwards.
    courant->DeleteOperation(gone.first);

    Columns columns({kLibelle});
    ORVComptesCopyAction copy(&columns);
    for (const unsigned int position : {loyer.first, gone.first, courses.first, 999u})
        copy.AddData(ORVComptesActionData(*courant, kCompteDataOperation, position, 0));
    EXPECT_FALSE(copy.DoAction());

    EXPECT_EQ(Pasted(), "Loyer\r\nCourses\r\n");
}

}  // namespace
