/*
 * Exports a set of entries to tab-separated text and imports such text back, checking the records,
 * the questions asked and the progress shown. The fixture starts with two records, Loyer (ID 3)
 * and Eau (ID 5). The tests work on one in-memory byte stream: Load replaces its text and rewinds
 * before an import, and Written rewinds and reads back what an export left. An EntryStructure
 * turns fields into text and back, while a column structure says which fields take part and in
 * what order. Dialogs go to a recorder, which supplies queued answers and keeps what was
 * displayed.
 */
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Columns chosen by name; a column may be left unselected.
class ChosenColumns : public CPImExStructure {
public:
    ChosenColumns(std::vector<std::string> names, bool header, std::string unselected = "")
        : CPImExStructure(header), mNames(std::move(names)), mUnselected(std::move(unselected))
    {
    }
    // This also bounds the column numbers accepted below, which run from 1 to this count.
    short GetNbOfRubriques() const override { return short(mNames.size()); }
    // An out-of-range column comes back unselected and leaves name untouched, so a caller has to
    // look at selected before it uses the name.
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        *selected = column >= 1 && column <= mNames.size() && mNames[column - 1] != mUnselected;
        if (column >= 1 && column <= mNames.size())
            CPStrCopy(PStr(mNames[column - 1]), name);
    }
    // Being found and being selected are separate answers. A known column that was left out
    // returns true with selected false; an unknown name returns false and leaves column unset.
    bool GetRubrique(const unsigned char* name, unsigned int* column, bool* selected) const override
    {
        for (std::size_t i = 0; i < mNames.size(); ++i) {
            if (PStr(mNames[i]).Text() == Bytes(name)) {
                *column = unsigned(i + 1);
                *selected = mNames[i] != mUnselected;
                return true;
            }
        }
        *selected = false;
        return false;
    }

private:
    std::vector<std::string> mNames;
    std::string mUnselected;
};

// A description whose amount refuses the text "bad".
class StrictEntryStructure : public EntryStructure {
public:
    using EntryStructure::EntryStructure;
    using EntryStructure::GetProperty;
    using EntryStructure::SetProperty;
    // The refusal is thrown before the base class is called, so the record keeps its earlier
    // amount. It is a bare short, not a CPException.
    unsigned char* SetProperty(void* record, short index, unsigned char* text) const override
    {
        if (index == 2 && Bytes(text) == "bad")
            throw short(9);
        return EntryStructure::SetProperty(record, index, text);
    }
};

// A set that matches imported lines by position.
class PositionalSet : public EntrySet {
public:
    using EntrySet::EntrySet;
    short GetResourceImportMode() override { return 1; }
};

// The IDs 3 and 5 differ from the positions 1 and 2, so a mix-up of the two would show in the
// results.
class TextExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, "avril"), nullptr);
        set.AddResource(5, PStr("Eau"), MakeEntry(-30, 2, ""), nullptr);
    }
    std::string Written()
    {
        std::string out(bytes.GetLength(), '\0');
        // Writing leaves the marker behind the last byte, so without this step the read would not
        // start at the first one.
        bytes.SetMarker(0, kCPFromStart);
        bytes.ReadData(out.data(), unsigned(out.size()));
        return out;
    }
    void Load(const std::string& text)
    {
        // Emptying the stream first keeps the tail of a longer earlier text from following a
        // shorter new one when a test loads twice.
        bytes.SetLength(0);
        bytes.WriteData(text.data(), unsigned(text.size()));
        bytes.SetMarker(0, kCPFromStart);
    }
    Entry Get(short id)
    {
        Entry e;
        set.GetResource(id, &e);
        return e;
    }

    // Declaration order matters from here on. The scope needs the dialogs, the set its storage,
    // the structure the set and the text stream the byte stream, and members are built from top to
    // bottom and destroyed in reverse.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
    CPMemoryResourceStorage storage;
    EntrySet set{storage};
    StrictEntryStructure structure{&set};
    CPHandleStream bytes{true, true};
    CPTabCrStream stream{&bytes, true};
};

TEST_F(TextExchange, ExportWritesOneLinePerRecordAndColumnNamesFirst)
{
    CPImExStructure columns(&structure, true);
    CPResourceSetExportResources(set, stream, structure, columns);
    // The literal is split after \x8E because a hex escape takes in all hex digits that follow,
    // and the f of the column name would become part of it.
    std::string expected =
        "Nom\tMontant\tR\x8E"
        "f\x8E"
        "rence\tNote\r"
        "Loyer\t750\t1\tavril\r"
        "Eau\t-30\t2\t\r";
    EXPECT_EQ(Written(), expected);
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_EQ(dialogs.progress[0].message, "Exportation en cours des Ressources...");
    // Progress is a percentage reported after each record: 1 of 2 gives 50, 2 of 2 gives 100.
    EXPECT_EQ(dialogs.progress[0].values, (std::vector<short>{50, 100}));
    EXPECT_TRUE(dialogs.progress[0].closed);
}

TEST_F(TextExchange, ExportOfChosenRecordsAndColumns)
{
    ChosenColumns columns({"Note", "Inconnue", "Nom"}, false);
    CPArray_T<short> ids;
    ids.AddItem(5);
    CPResourceSetExportResources(set, stream, ids, structure, columns);
    // Eau has an empty note and the structure has no property called Inconnue, so two empty fields
    // come before the name. Without a header the record's line is the whole output.
    EXPECT_EQ(Written(), "\t\tEau\r");
}

TEST_F(TextExchange, ImportByNameAsksOnceAndStillAddsNewNames)
{
    CPImExStructure columns(&structure, true);
    Load(
        "Nom\tMontant\tR\x8E"
        "f\x8E"
        "rence\tNote\r"
        "Loyer\t800\t9\tmai\r"
        "Gaz\t12\t4\tnouveau\r"
        "Eau\t1\t1\tx\r"
        "\t5\t5\tsans nom\r");
    // A single refusal is queued. It is used up at Loyer and must also hold for Eau, which exists
    // too, while Gaz is new and needs no question.
    dialogs.answers = {false};
    CPResourceSetImportResources(set, stream, structure, columns, true, true);

    std::size_t questions = 0;
    // Other dialogs may be recorded as well; the replace question is recognised by its cancel
    // button.
    for (const auto& shown : dialogs.shown)
        questions += shown.cancelButton == "Non";
    EXPECT_EQ(questions, 1u);
    EXPECT_EQ(int(Get(3).amount), 750);
    EXPECT_EQ(int(Get(5).amount), -30);
    // Two original records plus Gaz. The last line has no name and adds nothing.
    ASSERT_EQ(set.GetResourcesCount(), 3);
    // The import picks the ID of a new record, so the test has to look it up by name.
    short gaz = set.GetResourceID(PStr("Gaz"));
    EXPECT_EQ(int(Get(gaz).amount), 12);
    EXPECT_EQ(int(Get(gaz).ref), 4);
    // The note is a length-prefixed string: byte 0 holds the length and the text starts at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Get(gaz).note + 1), Get(gaz).note[0]), "nouveau");
}

TEST_F(TextExchange, ImportReplacesWithoutAskingAndGoesOnAfterABadField)
{
    CPImExStructure columns(&structure, false);
    Load("Loyer\tbad\t9\tmai\r");
    CPResourceSetImportResources(set, stream, structure, columns, true, false);
    EXPECT_EQ(int(Get(3).amount), 750);
    // The refused amount costs that field alone; the reference after it on the same line is still
    // imported.
    EXPECT_EQ(int(Get(3).ref), 9);
    bool alerted = false;
    for (const auto& shown : dialogs.shown)
        alerted |= shown.message == "Impossible d'importer bad dans Montant\xCA!";
    EXPECT_TRUE(alerted);

    Load("Loyer\t1\t2\tx\r");
    CPResourceSetImportResources(set, stream, structure, columns, false, false);
    EXPECT_EQ(int(Get(3).amount), 750);  // existing names are left alone without `replace`
}

TEST_F(TextExchange, AnImportWithoutTheNameColumnImportsNothing)
{
    // Nom is known here but not selected, which the import must treat like a missing name column.
    ChosenColumns columns({"Nom", "Montant"}, false, "Nom");
    Load("Gaz\t12\r");
    CPResourceSetImportResources(set, stream, structure, columns, true, false);
    EXPECT_EQ(set.GetResourcesCount(), 2);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message, "Vous devez obligatoirement importer la rubrique Nom\xCA!");
    // The refusal comes before a progress window is opened.
    EXPECT_TRUE(dialogs.progress.empty());
}

TEST(TextExchangeByPosition, LinesFillRecordsInOrderAndAddNothing)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    CPMemoryResourceStorage storage;
    PositionalSet set(storage);
    set.AddResource(3, PStr("Loyer"), MakeEntry(750, 1, ""), nullptr);
    set.AddResource(5, PStr("Eau"), MakeEntry(-30, 2, ""), nullptr);
    EntryStructure structure(&set);
    CPImExStructure columns(&structure, true);
    CPHandleStream bytes(true, true);
    std::string text = "Nom\tMontant\rA\t1\rB\t2\rC\t3\r";
    bytes.WriteData(text.data(), unsigned(text.size()));
    CPTabCrStream stream(&bytes, true);
    CPResourceSetImportResources(set, stream, structure, columns, false, false);
    // Line A goes to the first record and B to the second. C has no record left to fill and is
    // dropped, since matching by position does not create records.
    EXPECT_EQ(set.GetResourcesCount(), 2);
    Entry e;
    set.GetResource(3, &e);
    EXPECT_EQ(int(e.amount), 1);
    set.GetResource(5, &e);
    EXPECT_EQ(int(e.amount), 2);
    PStr name;
    // The name is a field like the others in this mode, so Loyer becomes A even though the replace
    // argument is false.
    EXPECT_EQ(Bytes(set.GetResourceName(3, name)), "A");
}

}  // namespace
