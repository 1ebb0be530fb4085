// The register's imports: pasted and dropped tab-separated text in the form
// the register's copy writes, QIF statements, and files dropped or chosen,
// whose kind decides how they are read. One import is one undoable action;
// nothing is half imported.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteDataActions.h"
#include "app/account/actions/ORVCompteListImportActions.h"
#include "app/account/interchange/ORVCompteReader.h"
#include "app/application/ORVSmallNotes.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVTitre.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

namespace {

// Mac Roman of a UTF-8 text, as the account keeps its texts.
std::string MacRoman(const std::string& utf8)
{
    // A Pascal string is a length byte followed by at most 255 characters, so 256 bytes hold
    // whatever the conversion writes.
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    return Bytes(text);
}

// Whether a message shown holds `text`, a no-break space counting as a
// space (error alerts keep a final mark to its word).
bool Mentions(const std::string& shown, const std::string& text)
{
    // The argument is taken by value so the caller's strings stay as they are, and both sides get
    // the same replacement: a no-break space in the message or in the expected text matches a
    // plain space in the other.
    auto plain = [](std::string value) {
        for (char& c : value)
            if (c == '\xCA')
                c = ' ';
        return value;
    };
    return plain(shown).find(plain(text)) != std::string::npos;
}

// Columns named by a table (1-based); a column missing from it has no name.
class NamedColumns : public CPImExStructure {
public:
    // The table is taken by value and moved in, so a test can pass a temporary map.
    explicit NamedColumns(std::map<unsigned int, std::string> names) : CPImExStructure(false), mNames(std::move(names))
    {
    }
    // This is the count of names, not the highest column number. The two agree as long as the
    // table runs from 1 without a gap, as the maps in these tests do: names for 1 to 4 give 4,
    // while {1, 3} would give 2 and hide column 3 from a caller that stops at the count.
    short GetNbOfRubriques() const override { return short(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        // Both outputs are written in either case: a column outside the table gets an empty name
        // and is marked as not selected, so a caller never reads what its buffer held before.
        const auto found = mNames.find(column);
        CPUtf8ToPString(found == mNames.end() ? "" : found->second, name);
        *selected = found != mNames.end();
    }

private:
    std::map<unsigned int, std::string> mNames;
};

// An account that keeps what an import says of it.
class ImportedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Noting the value before handing it on lets a test see that the import set a type, without
    // asking the base account for it.
    void SetType(ORVTypeOfCompte newType) override
    {
        type = newType;
        MemoryCompte::SetType(newType);
    }
    // Kept beside the type for the same reason. Tests that expect a refused import to change
    // nothing look for false here.
    void SetHasTitres(bool has, bool announce) override
    {
        hasTitres = has;
        MemoryCompte::SetHasTitres(has, announce);
    }
    // With an answer set, the exchange files asked for are kept and the
    // answer given; without, the account's own import runs.
    bool ImportXMD(CPFileSpec& file) override
    {
        // An empty optional is a third state besides true and false: it sends the file through the
        // base class's import and leaves xmdImports untouched.
        if (!xmdAnswer)
            return MemoryCompte::ImportXMD(file);
        // The folder is dropped so that tests can compare with the short name they gave, whatever
        // the temporary root is.
        xmdImports.push_back(file.GetPath().filename().string());
        return *xmdAnswer;
    }
    // Starts at 1, which the tests read as "no type was set": the sections they import with
    // success set 5, 3 or 2, so a value still at 1 shows the import left the type alone.
    ORVTypeOfCompte type = 1;
    std::optional<bool> xmdAnswer;
    std::vector<std::string> xmdImports;
};

// The column dialogs the actions open, over the application's descriptions
// and recording hosts: each dialog made runs the steps given, one pass each.
class ColumnDialogScript : public CPDialogHostFactory {
public:
    using Step = std::function<void(CPRecordingDialogHost&)>;

    // The dialog system's settings are global, so each one replaced here is saved for the
    // destructor. The two setters return the former value; the factory is read first and replaced
    // in the body. The log sink is swapped for one that drops its messages.
    ColumnDialogScript()
        : mPreviousDescriptions(CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider())),
          mPreviousSink(CPSetDialogLogSink([](const std::string&) {})),
          mPreviousFactory(&CPGetDialogHostFactory())
    {
        CPSetDialogHostFactory(this);
    }
    // Puts the three globals back, the factory first, so that no dialog can be made through this
    // object once it is gone.
    ~ColumnDialogScript() override
    {
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousDescriptions);
    }
    // The global factory points at this very object and the destructor restores saved globals, so
    // a copy would restore them a second time, perhaps while the first is still in use.
    ColumnDialogScript(const ColumnDialogScript&) = delete;
    ColumnDialogScript& operator=(const ColumnDialogScript&) = delete;

    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override
    {
        // The steps work on the host through a plain pointer. It stays good after the return,
        // because handing over the unique_ptr moves ownership and not the host itself.
        auto host = std::make_unique<CPRecordingDialogHost>(&dialog);
        for (const Step& step : steps) {
            // Each step is captured by value, since the list it comes from is emptied just below,
            // before the dialog runs its passes.
            CPRecordingDialogHost* made = host.get();
            host->ScriptPass([made, step] { step(*made); });
        }
        // A script serves one dialog. Without this, a second dialog would replay the first one's
        // clicks; a test that expects another dialog fills the list again.
        steps.clear();
        // Counted even when no step was given, so a count of 0 proves that no dialog was opened at
        // all.
        ++dialogsMade;
        return host;
    }

    static Step Press(short item)
    {
        // The item is looked up when the step runs, not when it is made, because the host does not
        // exist yet while the test writes its script.
        return [item](CPRecordingDialogHost& host) { host.ButtonClick(*host.Item(item)); };
    }
    // A double click on a row of the link list, which links or unlinks it.
    static Step Link(std::int64_t row)
    {
        return [row](CPRecordingDialogHost& host) { host.Item(10)->UserDoubleClickRow(row); };
    }

    // Read when the next dialog is made, so it has to be filled before the action is posted.
    std::vector<Step> steps;
    int dialogsMade = 0;

private:
    CPDialogDescriptionProvider* mPreviousDescriptions;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory;
};

// The option key held while the command is given.
class OptionKeyHeld : public SystemFeedback {
public:
    void AlertSound() override {}
    // Answers the same at each call, so the key counts as held for as long as this object is
    // installed.
    unsigned short KeyModifiers() override { return kModifierOption; }
};

// Imports a QIF text, as the file import does.
class QifImportAction : public ORVCompteListImportAction {
public:
    // The text is copied into the action, so it does not depend on the caller's string lasting
    // until the action runs.
    QifImportAction(ORVCompteRegister& list, std::string text, bool updateQuotes)
        : ORVCompteListImportAction(406, 7, 406, 6, list), mText(std::move(text)), mUpdateQuotes(updateQuotes)
    {
    }

protected:
    bool RecordAction() override
    {
        // The text stream reads through the byte stream, so the byte stream is declared first and
        // destroyed last. Both are local: the import has to finish reading before this method
        // returns.
        CPHandleStream bytes(CPDataToHandle(std::vector<unsigned char>(mText.begin(), mText.end())), true);
        CPTabCrStream text(&bytes, false);
        return ImportQifStream(&text, mUpdateQuotes);
    }

private:
    std::string mText;
    bool mUpdateQuotes;
};

// Another account read as a closed file would be: its operations with their
// split lines, its lists.
class MemoryCompteReader : public ORVCompteReader {
public:
    // Operations and split lines are copied here, once, while the lists of names are read from the
    // source later on. A test must therefore finish filling the source before it makes the reader,
    // and keep the source alive as long as the reader is used.
    explicit MemoryCompteReader(MemoryCompte& source) : mSource(source)
    {
        Operation op;
        unsigned int position = 0;
        // The position is the account's own cursor, set by the first call and moved on by the next
        // ones; an account without operations fails the first call and leaves the reader empty.
        for (bool more = source.GetFirstOperation(&op, &position); more;
             more = source.GetNextOperation(&op, &position)) {
            mOperations.push_back(op);
            SousOperation line;
            unsigned int at = 0;
            // Lines are filed under the operation's dataID, so a caller gets them back by asking
            // with that same number.
            for (bool lines = source.GetFirstSousOperation(op, &line, &at); lines;
                 lines = source.GetNextSousOperation(op, &line, &at))
                mLines[static_cast<unsigned int>(op.header.dataID)].push_back(line);
        }
    }
    DeviseCode GetDevise() override { return 0; }
    // The other account's carried-forward amounts and sums are given as default-made sets, so
    // nothing in these tests can come from them.
    void GetReportValues(MontantSet* values) override { *values = MontantSet(); }
    void GetSumValues(MontantSet* values) override { *values = MontantSet(); }
    bool GetFirstOperation(Operation* op, unsigned int* position) override
    {
        *position = 0;
        // Rewinding and then sharing the next method keeps the end test in one place, so an empty
        // account answers false on the first call too.
        return GetNextOperation(op, position);
    }
    bool GetNextOperation(Operation* op, unsigned int* position) override
    {
        // The position is the index of the operation to give next: it is 0 at the start and 1 once
        // the first has been given. At the end the caller's operation is left as it was.
        if (*position >= mOperations.size())
            return false;
        *op = mOperations[(*position)++];
        return true;
    }
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position) override
    {
        *position = 0;
        return GetNextSousOperation(opNumber, line, position);
    }
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position) override
    {
        // Indexing the map adds an empty entry for a number it does not know, so an operation
        // without split lines, or an unknown number, simply answers false.
        const auto& lines = mLines[opNumber];
        if (*position >= lines.size())
            return false;
        *line = lines[(*position)++];
        return true;
    }
    // These six give the source's own lists and not copies, so a name looked up by the import is
    // the one the source holds at that time.
    CPResourceSet& GetCategories() override { return mSource.GetCategories(); }
    CPResourceSet& GetAffectations() override { return mSource.GetAffectations(); }
    CPResourceSet& GetModes() override { return mSource.GetModes(); }
    CPResourceSet& GetTitres() override { return mSource.GetTitres(); }
    CPResourceSet& GetAffaires() override { return mSource.GetAffaires(); }
    CPResourceSet& GetTiers() override { return mSource.GetTiers(); }

private:
    MemoryCompte& mSource;
    std::vector<Operation> mOperations;
    std::map<unsigned int, std::vector<SousOperation>> mLines;
};

// Imports another account through a reader. The reader is held by reference, so it has to be alive
// while RecordAction runs.
class CompteImportAction : public ORVCompteListImportAction {
public:
    CompteImportAction(ORVCompteRegister& list, ORVCompteReader& reader)
        : ORVCompteListImportAction(406, 7, 406, 6, list), mReader(reader)
    {
    }

protected:
    bool RecordAction() override { return ImportCompteStream(&mReader); }

private:
    ORVCompteReader& mReader;
};

// A paste with the columns the user would have mapped.
class MappedPasteAction : public ORVCompteListPasteAction {
public:
    MappedPasteAction(ORVCompteRegister& list, std::map<unsigned int, std::string> names)
        : ORVCompteListPasteAction(list), mColumns(std::move(names))
    {
    }

protected:
    // Calls PasteData with the test's own columns instead of the inherited RecordAction, which is
    // where a paste asks the user. A mapped paste therefore shows no message and opens no dialog.
    bool RecordAction() override { return PasteData(&mColumns); }

private:
    NamedColumns mColumns;
};

// Gives each test a fresh account that records what imports say of it, a register over it and a
// clipboard in memory. Actions go through Post and the handler, so tests can check both the return
// value and what is left to undo.
class CompteListImports : public OperationActionsFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: it prepares the root folder, the account pointer and the
        // messages that the lines below use or replace.
        OperationActionsFixture::SetUp();
        auto recording = std::make_unique<ImportedCompte>("Compte", CPFileSpec(root / "Courant.cpt"));
        // The typed pointer is taken before the move, after which the local unique_ptr is empty.
        // From then on `imported` and `compte` name the same account.
        imported = recording.get();
        compte = std::move(recording);
        // This account replaces the one the base fixture had set, so the listener has to be
        // attached to the new one.
        compte->AddListener(&messages, true);
        mPreviousClipboard = InstallClipboard(MakeMemoryClipboard());
        // Made last because the register refers to the account just installed.
        list = std::make_unique<FakeCompteRegister>(*compte);
    }
    void TearDown() override
    {
        // Objects go in the reverse order of their dependence: the last action works on the
        // register and the register on the account, so the action is dropped first and the account
        // last.
        handler.ClearLastAction();
        list.reset();
        compte.reset();
        InstallClipboard(std::move(mPreviousClipboard));
        OperationActionsFixture::TearDown();
    }

    // A record of the default columns: column i holds `fields[i]`; the
    // record is as long as its last column given.
    static std::string Row(const std::map<unsigned int, std::string>& fields)
    {
        std::string row;
        // A map is sorted by key, so its last entry is the highest column. Without fields the
        // record still has one column, an empty one, and comes out as a bare line end.
        const unsigned int last = fields.empty() ? 1 : fields.rbegin()->first;
        // Columns skipped in the map still take their tab. For {1, "10/03/2025"} and {3,
        // "Courses"} this gives the date, two tabs, the label and a line end, and no column after
        // the third.
        for (unsigned int column = 1; column <= last; ++column) {
            const auto found = fields.find(column);
            if (found != fields.end())
                row += found->second;
            row += column == last ? "\r\n" : "\t";
        }
        return row;
    }
    static void PutOnClipboard(const std::string& utf8)
    {
        // The bytes go in as they are, in UTF-8, so a paste has to convert accented letters
        // itself.
        GeneralClipboard().Put("text/plain", std::vector<unsigned char>(utf8.begin(), utf8.end()));
    }
    bool Paste() { return Post(std::make_unique<ORVCompteListPasteAction>(*list)); }
    bool Drop(const std::string& text)
    {
        // The stream lives for this call alone, so the drop has to read it while Post runs the
        // action.
        CPHandleStream stream(CPDataToHandle(std::vector<unsigned char>(text.begin(), text.end())), true);
        return Post(std::make_unique<ORVCompteListDropAction>(*list, stream));
    }
    std::vector<std::pair<unsigned int, Operation>> Operations()
    {
        // Each operation is paired with its position in the account, because that position is what
        // Lines and SplitLines need afterwards.
        std::vector<std::pair<unsigned int, Operation>> ops;
        Operation op;
        unsigned int position = 0;
        for (bool found = compte->GetFirstOperation(&op, &position); found;
             found = compte->GetNextOperation(&op, &position))
            ops.emplace_back(position, op);
        return ops;
    }
    std::vector<SousOperation> SplitLines(unsigned int position)
    {
        // The operation is fetched afresh, so the lines are those of the account's present state
        // and not of a copy the test may hold.
        Operation op = Stored(position);
        std::vector<SousOperation> lines;
        SousOperation line;
        unsigned int at = 0;
        for (bool more = compte->GetFirstSousOperation(op, &line, &at); more;
             more = compte->GetNextSousOperation(op, &line, &at))
            lines.push_back(line);
        return lines;
    }
    std::string CategoryName(CPResID id)
    {
        unsigned char name[256];
        // An id of 0 means no category, and starting from an empty string makes it read as an
        // empty name.
        name[0] = 0;
        if (id != 0)
            compte->GetCategories().GetResourceName(id, name);
        return Bytes(name);
    }
    CPResID CategoryNamed(const std::string& name)
    {
        // The name is turned into Mac Roman first, as the list keeps it, or an accented name would
        // not be found.
        return compte->GetCategories().GetResourceID(PStr(MacRoman(name).c_str()));
    }
    std::string FieldError(const std::string& field, const char* column)
    {
        // Builds the alert expected for a refused field from the same string resource the
        // application uses: its first variable is the text read, its second the column's name. A
        // change of wording in the resource therefore does not break the tests.
        PStr text;
        CPStrGet(258, 7, text);
        CPStrInsertVar(text, 1, PStr(MacRoman(field).c_str()));
        CPStrInsertVar(text, 2, PStr(column));
        return text.Text();
    }

    // Goes straight to the QIF reader. The checks on a file's name, kind and emptiness are met
    // through ImportFile instead.
    bool ImportQif(const std::string& text, bool updateQuotes = false)
    {
        return Post(std::make_unique<QifImportAction>(*list, text, updateQuotes));
    }
    CPResID TitreNamed(const std::string& name)
    {
        return compte->GetTitres().GetResourceID(PStr(MacRoman(name).c_str()));
    }
    // Writes `bytes` to a file of that name, then imports it.
    bool ImportFile(const std::string& name, const std::string& bytes, bool updateQuotes = false)
    {
        // Writing the same name again replaces the file, which the loops below rely on when they
        // import one name with several contents.
        Write(root / name, bytes);
        return Post(std::make_unique<ORVCompteListImportFileAction>(*list, CPFileSpec(root / name), updateQuotes));
    }
    std::string UndoText()
    {
        unsigned char text[256];
        // The last action is used without a check, so this may be called only after an import that
        // succeeded.
        return Bytes(handler.GetLastAction()->GetUndoText(text));
    }

    std::unique_ptr<FakeCompteRegister> list;
    // The same object as `compte`, seen with its recording members. It owns nothing and dangles
    // once TearDown has reset the account.
    ImportedCompte* imported = nullptr;

private:
    std::unique_ptr<Clipboard> mPreviousClipboard;
};

// Text --------------------------------------------------------------------------

TEST_F(CompteListImports, OperationsCopiedWithTheirSplitLinesPasteBackTheSameWithSplitTotalsRecounted)
{
    // The operation's VAT, -25, is deliberately not the sum of its lines', -8 and -12, so a total
    // copied from the operation can be told from one counted from the lines.
    Operation facture = MakeOperation("Facture EDF", -150, -25);
    facture.sousOpsNbr = 0;
    const unsigned int source =
        Store(facture, {MakeLine("Abonnement", -50, -8), MakeLine("Consommation", -70, -12), MakeLine("Taxes", -30)});
    Store(MakeOperation("Salaire", 2100));
    ORVOpDataStructure structure(compte->AsCompteInterface());
    CPImExStructure columns(&structure, false);
    ORVComptesCopyAction copy(&columns);
    // Only operations are handed to the copy, so the split lines found after the paste came along
    // with their operation.
    for (const auto& [position, op] : Operations())
        copy.AddData(ORVComptesActionData(*compte, kCompteDataOperation, position, 0));
    copy.DoAction();

    ASSERT_TRUE(Paste());
    // One message, the question a plain paste asks before it adds anything; no error was reported
    // beside it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 28)}));
    const auto ops = Operations();
    // Two stored and two pasted. The pasted ones come after the others, which is why they are
    // looked for at 2 and 3.
    ASSERT_EQ(ops.size(), 4u);
    const Operation& pasted = ops[2].second;
    const Operation original = Stored(source);
    EXPECT_EQ(Bytes(pasted.libelle), "Facture EDF");
    EXPECT_DOUBLE_EQ(+pasted.montant, -150);
    EXPECT_DOUBLE_EQ(+pasted.montantTva, -25);
    EXPECT_EQ(+pasted.date, +original.date);
    EXPECT_EQ(+pasted.sousOpsNbr, 3);
    EXPECT_DOUBLE_EQ(+pasted.montantSousOp, -150);
    // Recounted from the lines: -8 - 12 = -20, the third line having no VAT. The operation keeps
    // its own -25 above.
    EXPECT_DOUBLE_EQ(+pasted.montantTvaSousOp, -20);
    EXPECT_EQ(Lines(ops[2].first), Lines(source));
    EXPECT_EQ(Bytes(ops[3].second.libelle), "Salaire");
    EXPECT_EQ(+ops[3].second.sousOpsNbr, 0);

    unsigned char undo[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(undo)), Text(406, 5));

    // One undo takes the whole paste away; the same text pasted again adds
    // it again.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Operations().size(), 2u);
    ASSERT_TRUE(Paste());
    ASSERT_TRUE(Paste());
    // Two operations are left after the undo, and two pastes add two each: 2 + 2 + 2 = 6, in the
    // order of the text.
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Facture EDF", "Salaire", "Facture EDF", "Salaire", "Facture EDF", "Salaire"}));
}

// A record whose split count is not 0 takes the records after it as its lines, so how far that
// count is followed decides what becomes an operation.
TEST_F(CompteListImports, SplitRecordsStopWhereTheTextEndsAndExtraOrUnnamedColumnsAreIgnored)
{
    // Three split lines announced, two given; column 24 holds a label that
    // must not land anywhere.
    std::string text = Row({{1, "10/03/2025"}, {3, "Courses"}, {15, "-90"}, {23, "3"}, {24, "Ignoré"}});
    text += Row({{3, "Pain"}, {15, "-10"}, {24, "x"}});
    text += Row({{3, "Viande"}, {15, "-80"}});
    PutOnClipboard(text);
    ASSERT_TRUE(Paste());
    auto ops = Operations();
    // The second and third records were used as split lines; had they been read as operations
    // there would be three.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(Lines(ops[0].first), (std::vector<LineValues>{{"Pain", -10, 0}, {"Viande", -80, 0}}));
    // The count kept is that of the lines found, not the 3 the record announced.
    EXPECT_EQ(+ops[0].second.sousOpsNbr, 2);

    // Mapped columns: the second is named after no property.
    PutOnClipboard("12/03/2025\tInconnue\tLoyer\t-700\r\n");
    ASSERT_TRUE(Post(std::make_unique<MappedPasteAction>(
        *list, std::map<unsigned int, std::string>{{1, "Date"}, {2, "Nom inconnu"}, {3, "Libellé"}, {4, "Montant"}})));
    ops = Operations();
    ASSERT_EQ(ops.size(), 2u);
    // "Inconnue" stood under a name that matches no property. It was passed over without shifting
    // the label and amount after it.
    EXPECT_EQ(Bytes(ops[1].second.libelle), "Loyer");
    EXPECT_DOUBLE_EQ(+ops[1].second.montant, -700);
    EXPECT_TRUE(Shown().size() == 1) << "only the first paste asked";
}

TEST_F(CompteListImports, NamesCreateTheirRecordsAndARefusedAmountIsReportedAndLeftAtZero)
{
    // Column 5 is the category and column 15 the amount, given here in letters. The import still
    // succeeds: a field that cannot be read costs that field alone, unlike a date before the lock
    // or an unreadable QIF record.
    ASSERT_TRUE(Drop(Row({{1, "10/03/2025"}, {3, "Train"}, {5, "Vacances"}, {15, "douze"}})));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_NE(CategoryNamed("Vacances"), 0) << "the unknown category is created";
    EXPECT_EQ(CategoryName(ops[0].second.categorie), "Vacances");
    EXPECT_DOUBLE_EQ(+ops[0].second.montant, 0);
    // The one message is the error itself, so a drop asks for no confirmation, unlike a plain
    // paste.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Mentions(Shown()[0], FieldError("douze", "Montant"))) << Shown()[0];
    EXPECT_EQ(Bytes(ops[0].second.libelle), "Train") << "reading goes on after the refused field";
}

// Shows the difference between a column the record does not reach and one that is there but empty.
TEST_F(CompteListImports, SplitLinesInheritTheCategoryAndMonthTheirRecordsLeaveOut)
{
    // The first split record ends before the category and month columns;
    // the second holds an empty category.
    PutOnClipboard(
        "10/03/2025\tEnergie\t-60\tMaison\tAvril\t2\r\n"
        "\tElectricite\t-40\r\n"
        "\tGaz\t-20\t\t\r\n");
    // With this mapping the first record has six fields, the last of which announces two lines.
    // The line for "Electricite" stops at column 3, while the one for "Gaz" reaches column 5 with
    // its last two fields empty.
    ASSERT_TRUE(Post(std::make_unique<MappedPasteAction>(
        *list, std::map<unsigned int, std::string>{{1, "Date"},
                                                   {2, "Libellé"},
                                                   {3, "Montant"},
                                                   {4, "Catégorie"},
                                                   {5, "Mois"},
                                                   {6, "Nbr de sous-opérations"}})));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    const Operation& op = ops[0].second;
    EXPECT_EQ(CategoryName(op.categorie), "Maison");
    // The month is given by its name: "Avril" is read as 4.
    EXPECT_EQ(+op.mois, 4);
    const auto lines = SplitLines(ops[0].first);
    ASSERT_EQ(lines.size(), 2u);
    // Column 4 was never reached, so the line takes the operation's category.
    EXPECT_EQ(+lines[0].categorie, +op.categorie);
    EXPECT_EQ(+lines[0].mois, 4);
    EXPECT_EQ(+lines[1].categorie, 0) << "an imported empty category gives none";
    // An empty month falls back on the operation's, where an empty category does not.
    EXPECT_EQ(+lines[1].mois, 4);
}

TEST_F(CompteListImports, ARecordBeforeTheLockDateAddsNothingAndLeavesNothingToUndo)
{
    // The lock is on 1 March 2025: the record of 10 March is allowed, the one of 20 February is
    // not. The allowed one comes first, so the test shows that what was already accepted is not
    // kept either.
    compte->SetLockDate(CPGetDate(1, 3, 2025));
    const std::string text =
        Row({{1, "10/03/2025"}, {3, "Après"}, {15, "-5"}}) + Row({{1, "20/02/2025"}, {3, "Avant"}, {15, "-8"}});
    EXPECT_FALSE(Drop(text));
    EXPECT_TRUE(Operations().empty());
    ASSERT_EQ(Shown().size(), 1u);
    // The alert names the operation refused, "Avant", and not the one that would have passed.
    EXPECT_TRUE(Mentions(Shown()[0], Text(351, 35, MacRoman("Avant").c_str()))) << Shown()[0];
    EXPECT_FALSE(handler.CanUndo());
}

TEST_F(CompteListImports, NoTextOrARefusalAddsNothing)
{
    // With nothing to read the paste fails before its question is asked, hence no message.
    EXPECT_FALSE(Paste()) << "an empty clipboard";
    EXPECT_TRUE(Shown().empty());
    PutOnClipboard(Row({{1, "10/03/2025"}, {3, "Loyer"}, {15, "-700"}}));
    // The text is good this time, and the user answers no to the question.
    dialogs.answers = {false};
    EXPECT_FALSE(Paste());
    EXPECT_FALSE(Drop(""));
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// Another account ---------------------------------------------------------------

TEST_F(CompteListImports, AnotherAccountsOperationsComeWithTheirNamesAndWithoutItsNotes)
{
    auto source = MakeCompte("Epargne.cpt", "Epargne");
    Categorie categorie;
    // The id 7 belongs to the source's own list. The account that receives the operation may
    // number its categories otherwise, so the checks below compare names and not ids.
    source->GetCategories().AddResource(7, PStr("Loisirs"), &categorie, sizeof categorie, nullptr);
    Operation op = MakeOperation("Concert", -80);
    op.categorie = 7;
    unsigned int position = 0;
    // The call writes the new operation's position, which the split lines and the note below need.
    source->AddOperation(op, &position, false);
    SousOperation line = MakeLine("Billets", -60);
    line.categorie = 7;
    unsigned int linePosition = 0;
    source->AddSousOperation(position, line, &linePosition);
    // This line is left without a category on purpose, to check that it does not take the
    // operation's.
    SousOperation other = MakeLine("Parking", -20);
    source->AddSousOperation(position, other, &linePosition);
    CPText note;
    note.mText = CPDataToHandle({'x'});
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(source->SetNote(kORVNoteOperation, position, 0, note, infos));
    // Made once the source is complete, because the reader copies the operations and lines when it
    // is built.
    MemoryCompteReader reader(*source);

    ASSERT_TRUE(Post(std::make_unique<CompteImportAction>(*list, reader)));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(Bytes(ops[0].second.libelle), "Concert");
    // Found by its name in the receiving account, whose list had to gain it along with the
    // operation.
    EXPECT_EQ(CategoryName(ops[0].second.categorie), "Loisirs");
    EXPECT_EQ(+ops[0].second.note, 0) << "the note is the other account's";
    EXPECT_EQ(Lines(ops[0].first), (std::vector<LineValues>{{"Billets", -60, 0}, {"Parking", -20, 0}}));
    const auto lines = SplitLines(ops[0].first);
    EXPECT_EQ(CategoryName(lines[0].categorie), "Loisirs");
    EXPECT_EQ(+lines[1].categorie, 0);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());
}

// QIF ---------------------------------------------------------------------------

// The alert of a QIF file that holds no transaction, the statement
// loader's.
const char* const kNoQifOperation = "Ce fichier QIF ne contient aucune op\x8Eration.";

TEST_F(CompteListImports, QifNeedsItsHeaderAndAKnownTypeBeforeAnyTransaction)
{
    const std::string transaction = "D10/03/2025\r\nT-20.00\r\nMCourses\r\n^\r\n";
    // Two refusals are told apart here: text that is not QIF at all gets the general message about
    // its kind, while a QIF file without a usable transaction gets kNoQifOperation.
    EXPECT_FALSE(ImportQif("Date;Montant\r\n10/03/2025;-20\r\n")) << "not QIF";
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(258, 20)}));
    // QIF, but its transactions stand under no type it knows.
    for (const char* header : {"!Account\r\nNCourant\r\n^\r\n", "!Type:Inconnu\r\n"}) {
        dialogs.shown.clear();
        // The transaction itself is well formed. It is the section above it that keeps its D, T
        // and M lines from being read as an operation.
        EXPECT_FALSE(ImportQif(header + transaction)) << header;
        ASSERT_EQ(Shown().size(), 1u) << header;
        EXPECT_TRUE(Mentions(Shown()[0], kNoQifOperation)) << Shown()[0];
    }
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
    EXPECT_EQ(+imported->type, 1);
}

// Lists, options, account blocks or an opening balance alone: one alert
// says the file holds no operation, and the account keeps its type and its
// carried-forward amounts.
TEST_F(CompteListImports, AQifFileOfListsOrBlocksAloneChangesNothingAndSaysItHoldsNoOperation)
{
    // Without the variable the path is relative, so the test then has to run from the folder that
    // holds tests/fixtures.
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream fixture(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "statements" /
                              "listes-seules.qif",
                          std::ios::binary);
    // Opened in binary so that the file's line ends reach the reader unchanged.
    const std::string lists((std::istreambuf_iterator<char>(fixture)), {});
    // A file that cannot be opened gives an empty string. Stopping here tells that apart from the
    // import's own answer to an empty file.
    ASSERT_FALSE(lists.empty());
    const struct {
        const char* name;
        std::string qif;
    } cases[] = {
        {"lists, options and an account block", lists},
        {"an account block with its balance", "!Account\r\nNCourant\r\n$1 500,25\r\n^\r\n!Type:Bank\r\n"},
        {"a cash header alone", "!Type:Cash\r\n"},
        {"an opening balance alone", "!Type:Oth A\r\nD01/02/24\r\nCX\r\nPSolde initial\r\nT100\r\n^\r\n"},
        {"a list of securities", "!Type:Security\r\nNAcme\r\nSACM\r\nTStock\r\n^\r\n"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_FALSE(ImportFile("listes.qif", c.qif)) << c.name;
        ASSERT_EQ(Shown().size(), 1u) << c.name << testing::PrintToString(Shown());
        EXPECT_TRUE(Mentions(Shown()[0], kNoQifOperation)) << c.name << ": " << Shown()[0];
        EXPECT_TRUE(Operations().empty()) << c.name;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << c.name;
        // Still 1, although some of these texts name a type: "!Type:Cash" sets 5 when a
        // transaction follows it.
        EXPECT_EQ(+imported->type, 1) << c.name;
        EXPECT_FALSE(imported->hasTitres) << c.name;
        // The balances given, 1 500,25 in the account block and 100 in the opening record, are not
        // carried forward when no operation comes with them.
        EXPECT_DOUBLE_EQ(+imported->reports.pointe, 0) << c.name;
    }
}

TEST_F(CompteListImports, QifSectionTypesSetTheAccountTypeAndListsAreSkipped)
{
    struct Case {
        std::string header;
        ORVTypeOfCompte type;
        bool titres;
    };
    for (const Case& each :
         {Case{"!Type:Cash", 5, false}, Case{"!Type:Invst", 3, true}, Case{"!Type:Oth A", 2, false}}) {
        // The account is shared by the three rounds, so both values are put back; otherwise the
        // securities flag set by the investment section would still be true for the section after
        // it.
        imported->type = 1;
        imported->hasTitres = false;
        ASSERT_TRUE(ImportQif(each.header + "\r\nD10/03/2025\r\nT-20.00\r\nMRetrait\r\n^\r\n")) << each.header;
        EXPECT_EQ(+imported->type, each.type) << each.header;
        EXPECT_EQ(imported->hasTitres, each.titres) << each.header;
    }

    // A list of categories before the bank section: its descriptions are no
    // dates, and its records no transactions.
    const size_t before = Operations().size();
    // The account already holds the three operations of the loop above, so the counts below are
    // relative to `before`. In the list, the D line is "Courses et repas": read as a date, it
    // would refuse the whole import.
    ASSERT_TRUE(
        ImportQif("!Type:Cat\r\nNAlimentation\r\nDCourses et repas\r\nE\r\n^\r\n"
                  "NSalaire\r\nDRevenus\r\nI\r\n^\r\n"
                  "!Type:Bank\r\nD12/03/2025\r\nT-45.10\r\nMMarche\r\nLAlimentation\r\n^\r\n"
                  "D13/03/2025\r\nT2100.00\r\nMPaie\r\n^\r\n"));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), before + 2);
    EXPECT_EQ(Bytes(ops[before].second.libelle), "Marche");
    EXPECT_DOUBLE_EQ(+ops[before].second.montant, -45.10);
    // A transaction read from a statement comes in reconciled, and its reconciliation date is its
    // own date.
    EXPECT_EQ(+ops[before].second.status, kOpPointee);
    EXPECT_EQ(+ops[before].second.datePointe, CPGetDate(12, 3, 2025));
    EXPECT_EQ(CategoryName(ops[before].second.categorie), "Alimentation");
    EXPECT_DOUBLE_EQ(ops[before + 1].second.montant, 2100);

    // A header ends the transaction it cuts before its "^", and what follows
    // it is still read.
    ASSERT_TRUE(ImportQif(
        "!Type:Bank\r\nD14/03/2025\r\nT-5.00\r\nMCoupee\r\n!Type:Cat\r\nNx\r\n^\r\n"
        "!Type:Bank\r\nD16/03/2025\r\nT-7.00\r\nMFin\r\n^\r\n"));
    const auto cut = Operations();
    // Two from the import before and two from this one. "Coupee" has no "^" of its own and is
    // kept, because it had its date and amount when the header came; the category "x" adds no
    // operation.
    ASSERT_EQ(cut.size(), before + 4);
    EXPECT_EQ(Bytes(cut[before + 2].second.libelle), "Coupee");
    EXPECT_EQ(Bytes(cut[before + 3].second.libelle), "Fin");
    EXPECT_EQ(+cut[before + 3].second.datePointe, CPGetDate(16, 3, 2025));
}

// An account list holds several records under one "!Account" header, or
// under "!Option:AutoSwitch": each is an account's, whatever type it names.
// A file whose transactions are of several accounts asks which one to
// import: that one's transactions alone come in, with its own balance, and
// a cancel imports nothing. A date among a transaction's split lines is the
// split's and leaves the operation's date alone.
TEST_F(CompteListImports, AQifFileOfSeveralAccountsImportsTheOnePicked)
{
    // Account 22222 is listed first with 200.00, and 11111 second with 100.00. The transactions
    // below come in the other order, so the test can tell which order the question follows.
    const std::string list = "N22222\r\nTPort\r\nDLivret\r\n$200.00\r\n^\r\nN11111\r\nTBank\r\n$100.00\r\n^\r\n";
    const std::string transactions =
        "!Account\r\nN11111\r\nTBank\r\n^\r\n!Type:Bank\r\nD10/03/2025\r\nT-20.00\r\nMUn\r\n^\r\n"
        "!Account\r\nN22222\r\nTBank\r\n^\r\n!Type:Bank\r\nD12/03/2025\r\nT-100.00\r\nMDeux\r\n"
        "SAlimentation\r\nD01/03/2025\r\n$-60.00\r\nSMaison\r\nDpas une date\r\n$-40.00\r\n^\r\n"
        "D13/03/2025\r\nT-5.00\r\nMTrois\r\n^\r\n";
    const std::string autoSwitch = "!Option:AutoSwitch\r\n!Account\r\n" + list + "!Clear:AutoSwitch\r\n";
    const std::string question =
        "Ce fichier contient les relev\x8Es de plusieurs comptes. Lequel charger dans ce compte ?";
    // The same file twice, its account list under a plain header and then under the switch. The
    // account is not emptied in between, hence the counts relative to `before`.
    for (const std::string& qif : {"!Account\r\n" + list + transactions, autoSwitch + transactions}) {
        // Cancelled: nothing comes in.
        dialogs.shown.clear();
        // A pick of -1 stands for cancelling the question.
        dialogs.picks = {-1};
        const std::size_t before = Operations().size();
        EXPECT_FALSE(ImportQif(qif));
        EXPECT_EQ(Operations().size(), before);

        dialogs.shown.clear();
        // The first row is 22222, as in the account list, although the file's first transactions
        // are those of 11111.
        dialogs.picks = {0};
        ASSERT_TRUE(ImportQif(qif)) << testing::PrintToString(Shown());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, question);
        // The rows count transactions, not the lines of text: "Deux" and "Trois" for the first
        // account, "Un" for the second, with the singular for 1.
        EXPECT_EQ(dialogs.shown[0].rows, (std::vector<std::string>{"Compte 22222 : 2 lignes", "Compte 11111 : 1 ligne"}));
        const auto ops = Operations();
        ASSERT_EQ(ops.size(), before + 2);
        EXPECT_EQ(Bytes(ops[before].second.libelle), "Deux");
        // The split dated 1 March comes later in the record and must not replace the 12th. The
        // other split's "Dpas une date" is no date at all and does not refuse the import either.
        EXPECT_EQ(+ops[before].second.date, CPGetDate(12, 3, 2025));
        EXPECT_EQ(+ops[before].second.sousOpsNbr, 2);
        EXPECT_EQ(Bytes(ops[before + 1].second.libelle), "Trois");
        // The picked account's balance, not the last one listed.
        MontantSet totals;
        compte->GetTotauxValues(&totals);
        // The two operations imported add up to -105, yet the total is the 200 the file gives for
        // the picked account. It is 200 again on the second round, when the account already holds
        // the first round's operations.
        EXPECT_DOUBLE_EQ(+totals.pointe, 200);
    }
}

TEST_F(CompteListImports, QifOpeningBalanceBecomesTheReconciledCarriedForwardAmount)
{
    ASSERT_TRUE(
        ImportQif("!Type:Bank\r\nD01/01/2025\r\nCX\r\nPSolde initial\r\nT1250.50\r\n^\r\n"
                  "D10/03/2025\r\nT-20.00\r\nMCourses\r\n^\r\n"));
    // The opening record is written like a transaction, with a date and an amount, but becomes no
    // operation.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Courses"}));
    EXPECT_DOUBLE_EQ(+imported->reports.pointe, 1250.50);
    // The balance goes to the reconciled amount alone; the two others stay at zero.
    EXPECT_DOUBLE_EQ(+imported->reports.engage, 0);
    EXPECT_DOUBLE_EQ(+imported->reports.prevu, 0);
}

TEST_F(CompteListImports, QifSplitPairsBecomeSplitLinesWithTheirOwnCategories)
{
    ASSERT_TRUE(
        ImportQif("!Type:Bank\r\nD10/03/2025\r\nT-100.00\r\nMHypermarche\r\nLDivers\r\n"
                  "SAlimentation\r\nEPain\r\n$-50.00\r\n"
                  "SMaison\r\n$-30.00\r\n"
                  "SLoisirs\r\nELivre\r\n$-20.00\r\n^\r\n"));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(+ops[0].second.sousOpsNbr, 3);
    // The second split has no E line, so its label is empty and does not repeat "Pain". The
    // amounts add up to the operation's: -50 - 30 - 20 = -100.
    EXPECT_EQ(Lines(ops[0].first), (std::vector<LineValues>{{"Pain", -50, 0}, {"", -30, 0}, {"Livre", -20, 0}}));
    std::vector<std::string> categories;
    for (const SousOperation& line : SplitLines(ops[0].first))
        categories.push_back(CategoryName(line.categorie));
    // "Divers" is the operation's own category; each line keeps the one its S line names.
    EXPECT_EQ(categories, (std::vector<std::string>{"Alimentation", "Maison", "Loisirs"}));
}

TEST_F(CompteListImports, AQifSaleIsAnExpenseOfItsQuantityAndSetsTheQuotesWhenAsked)
{
    ASSERT_TRUE(
        ImportQif("!Type:Invst\r\nD10/03/2025\r\nNSell\r\nYAcme\r\nI150.00\r\nQ10\r\nT1,500.00\r\n^\r\n", true));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    const Operation& op = ops[0].second;
    // The file writes the amount as 1,500.00, without a sign: the comma is read as a thousands
    // mark, and the minus comes from the kind of movement, a sale.
    EXPECT_DOUBLE_EQ(+op.montant, -1500);
    EXPECT_DOUBLE_EQ(+op.quantity, 10);
    EXPECT_TRUE(op.isATitre);
    const CPResID acme = TitreNamed("Acme");
    ASSERT_NE(acme, 0);
    EXPECT_EQ(+op.titre, acme);
    PStr label;
    // The transaction gives no label, so one is made from a string resource with the quantity and
    // the security's name.
    CPStrGet(375, 13, label);
    CPStrInsertVar(label, 1, PStr("10"));
    CPStrInsertVar(label, 2, PStr("Acme"));
    EXPECT_EQ(Bytes(op.libelle), label.Text());
    Titre titre;
    compte->GetTitres().GetResource(acme, &titre, sizeof titre);
    EXPECT_DOUBLE_EQ(+titre.coursAchat, 150);
    EXPECT_DOUBLE_EQ(+titre.coursVente, 150);
    EXPECT_EQ(+imported->type, 3);
    EXPECT_TRUE(imported->hasTitres);
}

TEST_F(CompteListImports, ABadQifDateLeavesTheAccountAsItWas)
{
    Store(MakeOperation("Ancienne", -5));
    // Two good transactions stand before the one dated 32/13, so the empty result shows that they
    // were given up with it.
    EXPECT_FALSE(
        ImportQif("!Type:Bank\r\nD10/03/2025\r\nT-20.00\r\nMUn\r\n^\r\n"
                  "D11/03/2025\r\nT-30.00\r\nMDeux\r\n^\r\n"
                  "D32/13/2025\r\nT-40.00\r\nMTrois\r\n^\r\n"));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ancienne"}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Mentions(Shown()[0], Text(258, 9))) << Shown()[0];
    EXPECT_EQ(handler.GetLastAction(), nullptr);

    EXPECT_FALSE(ImportQif("!Type:Bank\r\nD10/03/2025\r\nTdouze\r\n^\r\n"));
    // The alerts add up over the test, so the latest is the one to look at.
    EXPECT_TRUE(Mentions(Shown().back(), Text(258, 11))) << Shown().back();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ancienne"}));
}

// A dated record without its amount is refused as one whose amount is
// missing, wherever it ends, with the lines it takes, and so is a security's
// record cut before its "^" without one; one whose amount line is empty as
// one whose amount does not read, with that line; a record with an amount
// but no date as one whose date does not read, with its amount line (its
// first split amount's without "T"). Nothing read before it is kept, not
// even the names or the type the file gives.
TEST_F(CompteListImports, AQifRecordWithoutItsDateOrItsAmountRefusesTheImportWithItsLine)
{
    // Stored beforehand, so each refusal can be seen to leave earlier operations alone as well as
    // adding none.
    Store(MakeOperation("Ancienne", -5));
    const std::string before = "!Type:Cash\r\nD10/03/2025\r\nT-20.00\r\nPEpicerie\r\nMUn\r\n^\r\n";
    const std::string next = "D16/03/2025\r\nT-7.00\r\nMFin\r\n^\r\n";
    const struct {
        const char* where;
        std::string record;
        int line = 7;
        // Picks the alert in resource 258: 11 for an amount that does not read, 9 for a date.
        short entry = 11;
        const char* shown = "D15/03/2025";
        const char* lines = nullptr;  // the record's, when it has no amount line
    } cases[] = {
        {"at its \"^\"", "D15/03/2025\r\nMSans montant\r\n^\r\n" + next, 7, 11, "D15/03/2025", "7 \x88 9"},
        {"at a header", "D15/03/2025\r\nMSans montant\r\n!Type:Bank\r\n" + next, 7, 11, "D15/03/2025", "7 \x88 8"},
        {"at the end", "D15/03/2025\r\nMSans montant", 7, 11, "D15/03/2025", "7 \x88 8"},
        {"with split amounts only", "D15/03/2025\r\nSAuto\r\n$-35.00\r\n^\r\n", 7, 11, "D15/03/2025", "7 \x88 10"},
        {"a security cut by a header", "!Type:Invst\r\nD15/03/2025\r\nNShrsIn\r\nYAcme\r\nQ10\r\n!Type:Bank\r\n" + next,
         8, 11, "D15/03/2025", "8 \x88 11"},
        {"with an empty amount line", "D15/03/2025\r\nT\r\nMVide\r\n^\r\n" + next, 8, 11, "T"},
        {"undated, at its \"^\"", "MSans date\r\nT-9.00\r\n^\r\n" + next, 8, 9, "T-9.00"},
        {"undated, at a header", "MSans date\r\nT-9.00\r\n!Type:Bank\r\n" + next, 8, 9, "T-9.00"},
        {"undated with split amounts only", "MSans date\r\nSAuto\r\n$-9.00\r\n^\r\n" + next, 9, 9, "$-9.00"},
        {"undated with split amounts only, at the end", "MSans date\r\nSAuto\r\n$-9.00", 9, 9, "$-9.00"},
    };
    for (const auto& c : cases) {
        // A record without an amount line gets the message that quotes its range of lines; the
        // others get the resource's text followed by one line number. Both end with the line at
        // fault between French quotation marks.
        const std::string message =
            c.lines ? std::string("Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes ") + c.lines +
                          " : \xC7" + c.shown + "\xC8)"
                    : Text(258, c.entry) + " (ligne " + std::to_string(c.line) + " : \xC7" + c.shown + "\xC8)";
        const std::size_t shown = Shown().size();
        EXPECT_FALSE(ImportQif(before + c.record)) << c.where;
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Ancienne"})) << c.where;
        ASSERT_EQ(Shown().size(), shown + 1) << c.where;
        EXPECT_TRUE(Mentions(Shown().back(), message)) << c.where << ": " << Shown().back();
        EXPECT_FALSE(compte->GetTiers().ResourceExists(PStr("Epicerie"))) << c.where;
        // The first record's "!Type:Cash" would have set 5.
        EXPECT_EQ(+imported->type, 1) << c.where;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << c.where;
    }
}

TEST_F(CompteListImports, ARefusedQifImportCreatesNoNamesChangesNoQuoteAndKeepsTheAccountType)
{
    // Acme exists beforehand with both quotes at zero, so a quote written by a refused import
    // would show as 150.
    Titre acme;
    acme.coursAchat = 0;
    acme.coursVente = 0;
    compte->GetTitres().AddResource(9, PStr("Acme"), &acme, sizeof acme, nullptr);
    // Three good transactions that would between them change a quote, create a security, a payee
    // and a category, and set the account's type. Each case adds one bad record after them.
    const std::string purchase =
        "!Type:Invst\r\nD10/03/2025\r\nNBuy\r\nYAcme\r\nI150.00\r\nQ10\r\nT1500.00\r\n^\r\n"
        "D11/03/2025\r\nNBuy\r\nYNouveau titre\r\nI20.00\r\nQ5\r\nT100.00\r\n^\r\n"
        "!Type:Bank\r\nD12/03/2025\r\nT-45.10\r\nPEpicerie\r\nLCategorie neuve\r\n^\r\n";
    struct Case {
        const char* what;
        std::string text;
        CPDate lockDate;
        std::string message;
    };
    // The two refusals differ in nature: the first record cannot be read, while the second reads
    // well but is dated before the lock.
    const Case cases[] = {
        {"an unreadable date after them", purchase + "D32/13/2025\r\nT-1.00\r\n^\r\n", 0, Text(258, 9)},
        {"a transaction before the lock date", purchase + "D01/01/2025\r\nT-1.00\r\nMAncienne\r\n^\r\n",
         CPGetDate(1, 3, 2025), Text(351, 35, "Ancienne")},
    };
    for (const Case& each : cases) {
        // Set again on each round because the account is shared. The second case locks at 1 March
        // 2025, which lets the records of 10, 11 and 12 March through and stops the one of 1
        // January.
        compte->SetLockDate(each.lockDate);
        const std::size_t shown = Shown().size();
        EXPECT_FALSE(ImportQif(each.text, true)) << each.what;
        EXPECT_TRUE(Operations().empty()) << each.what;
        ASSERT_EQ(Shown().size(), shown + 1) << each.what;
        EXPECT_TRUE(Mentions(Shown().back(), each.message)) << each.what << ": " << Shown().back();
        EXPECT_FALSE(compte->GetTitres().ResourceExists(PStr("Nouveau titre"))) << each.what;
        EXPECT_FALSE(compte->GetCategories().ResourceExists(PStr("Categorie neuve"))) << each.what;
        EXPECT_FALSE(compte->GetTiers().ResourceExists(PStr("Epicerie"))) << each.what;
        compte->GetTitres().GetResource(9, &acme, sizeof acme);
        EXPECT_DOUBLE_EQ(+acme.coursAchat, 0) << each.what;
        EXPECT_DOUBLE_EQ(+acme.coursVente, 0) << each.what;
        EXPECT_EQ(+imported->type, 1) << each.what;
        EXPECT_FALSE(imported->hasTitres) << each.what;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << each.what;
    }
}

// Files -------------------------------------------------------------------------

TEST_F(CompteListImports, AQifFileIsKnownByItsNameInAnyCaseAndOneUndoRemovesIt)
{
    const std::string statement =
        "!Type:Bank\r\nD10/03/2025\r\nT-20.00\r\nMCourses\r\n^\r\n"
        "D11/03/2025\r\nT-35.00\r\nMEssence\r\nSAuto\r\n$-35.00\r\n^\r\n";
    // Each round undoes its own import, so the labels can be compared in full each time.
    for (const char* name : {"Releve.QIF", "releve.Qif", "releve.qif"}) {
        ASSERT_TRUE(ImportFile(name, statement)) << name;
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Courses", "Essence"})) << name;
        EXPECT_EQ(+Operations()[1].second.status, kOpPointee) << name;
        EXPECT_EQ(SplitLines(Operations()[1].first).size(), 1u) << name;
        EXPECT_EQ(UndoText(), Text(406, 7)) << name;
        ASSERT_TRUE(handler.UndoLastAction()) << name;
        EXPECT_TRUE(Operations().empty()) << name;
    }
    // No alert and no question either: importing a statement file asks for nothing.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CompteListImports, AQifFileStartingWithTheUtf8MarkIsReadAsUtf8)
{
    // Banks that export UTF-8 often put the mark first.
    ASSERT_TRUE(ImportFile("releve.qif", "\xEF\xBB\xBF!Type:Bank\r\nD10/03/2025\r\nT-4.50\r\nMCaf\xC3\xA9\r\n^\r\n"));
    // The mark is gone and the two bytes of the accented letter became the single one of Mac
    // Roman.
    EXPECT_EQ(Labels(), (std::vector<std::string>{MacRoman("Café")}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CompteListImports, AFileThatCannotBeReadAsItsKindAddsNothingAndSaysSo)
{
    // Named QIF but holding something else; of no kind the register reads.
    const std::pair<const char*, const char*> files[] = {
        {"releve.qif", "Date;Montant\r\n10/03/2025;-20\r\n"},
        {"facture.pdf", "%PDF-1.4\n"},
    };
    for (const auto& [name, bytes] : files) {
        dialogs.shown.clear();
        EXPECT_FALSE(ImportFile(name, bytes)) << name;
        // A known name with the wrong content and an unknown kind end in the same single message.
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(258, 20)})) << name;
        EXPECT_TRUE(Operations().empty()) << name;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << name;
    }
}

TEST_F(CompteListImports, ATextFileIsReadWithTheColumnsTheUserMapsAndItsTitleLineSkipped)
{
    // Mac Roman, as the account's text export writes it; the first line
    // names the columns, so the dialog links them and sets its option.
    const std::string text = "Date\tLibell\x8E\tMontant\r\n10/03/2025\tLoyer\t-700\r\n12/03/2025\tSalaire\t2100\r\n";
    ColumnDialogScript columns;
    std::string title;
    // A value the option cannot have, so the check below fails if the step never ran.
    long titleLineOption = -1;
    // The step reads the title and the option before pressing button 1, since the dialog closes on
    // it.
    columns.steps = {[&](CPRecordingDialogHost& host) {
        title = host.WindowTitle();
        titleLineOption = host.Item(9)->GetValue();
        host.ButtonClick(*host.Item(1));
    }};
    ASSERT_TRUE(ImportFile("export.txt", text));
    EXPECT_EQ(columns.dialogsMade, 1);
    EXPECT_EQ(title, "Import") << "the dialog keeps its own title";
    EXPECT_EQ(titleLineOption, 1);
    const auto ops = Operations();
    // Three lines give two operations: the line of column names is not read as a record.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(Bytes(ops[0].second.libelle), "Loyer");
    EXPECT_DOUBLE_EQ(+ops[0].second.montant, -700);
    EXPECT_EQ(+ops[0].second.date, CPGetDate(10, 3, 2025));
    EXPECT_DOUBLE_EQ(+ops[1].second.montant, 2100);
    EXPECT_EQ(UndoText(), Text(406, 7));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());

    // Cancelled: nothing read, nothing held.
    columns.steps = {ColumnDialogScript::Press(2)};
    // The script was emptied by the first dialog and now holds a press of button 2, which cancels.
    EXPECT_FALSE(ImportFile("export.txt", text));
    EXPECT_EQ(columns.dialogsMade, 2);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// An empty file, of whatever kind its name says, is told empty as every
// road that imports a file tells it, and a text one is not offered to the
// columns; a file of its title line alone is refused once its columns are
// confirmed. Each says once that it holds nothing to import.
TEST_F(CompteListImports, ATextFileWithNoRecordToImportSaysSo)
{
    ColumnDialogScript columns;
    // With an answer set, an exchange file passed to the account would be noted in xmdImports. The
    // check below can thus show that the empty one never got that far.
    imported->xmdAnswer = true;
    for (const char* name : {"vide.txt", "vide.qif", "vide.xmd"}) {
        dialogs.shown.clear();
        EXPECT_FALSE(ImportFile(name, "")) << name;
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Le fichier \xC7 " + std::string(name) + " \xC8 est vide."}))
            << name;
    }
    EXPECT_EQ(columns.dialogsMade, 0);
    EXPECT_TRUE(imported->xmdImports.empty());

    // The title line with and without its line end, as the last line of a file may lack one.
    for (const char* titles : {"Date\tLibell\x8E\tMontant\r\n", "Date\tLibell\x8E\tMontant"}) {
        dialogs.shown.clear();
        columns.steps = {ColumnDialogScript::Press(1)};
        EXPECT_FALSE(ImportFile("titres.txt", titles)) << titles;
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(258, 17)})) << titles;
    }
    // One dialog for each of the two title files, and none for the empty ones.
    EXPECT_EQ(columns.dialogsMade, 2);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

TEST_F(CompteListImports, AnExchangeFileIsImportedByTheAccountOutsideTheUndo)
{
    // This name has no extension, so the file type set just below is what marks it as an exchange
    // file.
    Write(root / "Transfert", "xmd");
    ASSERT_TRUE(CPSetFileType(CPFileSpec(root / "Transfert"), 'XMDF'));
    struct Case {
        const char* name;
        bool answer;
        short message;
    };
    for (const Case& each :
         {Case{"Export.xmd", true, 50}, Case{"EXPORT.XMD", false, 51}, Case{"Transfert", true, 50}}) {
        imported->xmdAnswer = each.answer;
        imported->xmdImports.clear();
        dialogs.shown.clear();
        const CPFileSpec file(root / each.name);
        // Leaves alone the file whose type was set above, and gives the others a content.
        if (!std::filesystem::exists(file.GetPath()))
            Write(file.GetPath(), "xmd");
        // False even when the account imports the file: the action has nothing to undo, so it is
        // not kept. Success shows in the message, 50, and failure in 51.
        EXPECT_FALSE(Post(std::make_unique<ORVCompteListImportFileAction>(*list, file, false))) << each.name;
        EXPECT_EQ(imported->xmdImports, std::vector<std::string>{each.name});
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(430, each.message)})) << each.name;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << each.name;
    }

    // A file that does not begin as an exchange file is refused by the
    // account without a word of its own: the action says the import failed.
    imported->xmdAnswer.reset();
    dialogs.shown.clear();
    // With no answer set, the account's own import reads the file, and "xmd" is not how an
    // exchange file begins.
    EXPECT_FALSE(ImportFile("Autre.xmd", "xmd"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(430, 51)}));
}

TEST_F(CompteListImports, WithTheOptionKeyThePasteTakesOnlyTheColumnsTheUserLinks)
{
    auto previousKeys = InstallSystemFeedback(std::make_unique<OptionKeyHeld>());
    PutOnClipboard(Row({{1, "10/03/2025"}, {3, "Loyer"}, {15, "-700"}}));
    ColumnDialogScript columns;
    std::string title;
    std::string confirm;
    // This and the option start with values opposite to those expected, so a dialog that never
    // opened cannot pass the checks.
    bool optionEnabled = true;
    long option = -1;
    // Date and amount linked; the label left out.
    columns.steps = {[&](CPRecordingDialogHost& host) {
                         title = host.WindowTitle();
                         confirm = host.Item(1)->Title();
                         optionEnabled = host.Item(9)->IsEnabled();
                         option = host.Item(9)->GetValue();
                         // Rows of the link list count from 0 and columns from 1: row 0 is the
                         // date in column 1, and row 14 below is the amount in column 15.
                         host.Item(10)->UserDoubleClickRow(0);
                     },
                     ColumnDialogScript::Link(14), ColumnDialogScript::Press(1)};
    // The results are kept and checked further down, so that the keyboard is put back before an
    // expectation can end the test.
    const bool pasted = Paste();
    columns.steps = {ColumnDialogScript::Press(2)};
    const bool cancelled = Paste();
    InstallSystemFeedback(std::move(previousKeys));

    EXPECT_TRUE(pasted);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(title, Text(375, 46));
    EXPECT_EQ(confirm, Text(375, 47));
    EXPECT_FALSE(optionEnabled) << "the clipboard never holds titles";
    EXPECT_EQ(option, 0);
    EXPECT_TRUE(Shown().empty()) << "no confirmation is asked";
    const auto ops = Operations();
    // One operation from the confirmed paste; the cancelled one added none.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(+ops[0].second.date, CPGetDate(10, 3, 2025));
    EXPECT_DOUBLE_EQ(+ops[0].second.montant, -700);
    // "Loyer" was in the text, but its column was not linked.
    EXPECT_EQ(Bytes(ops[0].second.libelle), "");
}

}  // namespace
