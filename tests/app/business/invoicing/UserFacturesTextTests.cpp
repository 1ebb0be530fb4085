// The invoices window's documents as tab-separated text: the copy, the
// export to a file, the imports (paste, drop, file) with their undo, and the
// export to the synced folder, over a memory store with the clipboard,
// dialogs and file panels answered by doubles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFacturesImport.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPScrapBook.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "system/MacRoman.h"
#include "system/TickCount.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/app/business/invoicing/KeyedInvoiceStore.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/ListTestSupport.h"

namespace {

using TextStore = KeyedInvoiceStore<InvoiceGroup>;

// Columns by name, in order; an empty name is an unnamed column.
class ColumnsByName : public CPImExStructure {
public:
    // The names are moved in after the base has taken its flag, which says whether the text
    // carries a first record of names.
    ColumnsByName(std::vector<std::string> names, bool withNames)
        : CPImExStructure(withNames), mNames(std::move(names))
    {
    }
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    // Columns count from 1. Outside 1 to the number of names the flag is false and the name empty,
    // so a caller must read the flag to tell this from an unnamed column, which is within and
    // empty too.
    void GetRubrique(unsigned int column, unsigned char* name, bool* within) const override
    {
        *within = column >= 1 && column <= mNames.size();
        CPUtf8ToPString(*within ? mNames[column - 1] : std::string(), name);
    }

private:
    std::vector<std::string> mNames;
};

// An import of the given text through the given columns.
class TextImport : public ORVUserFacturesImportAction {
public:
    // The text is held by value because the handler may keep the action for undo after the
    // caller's string is gone. The columns are only borrowed and must live for as long as the
    // action can run.
    TextImport(ORVUserFactures& module, std::string bytes, CPImExStructure* columns, bool names)
        : ORVUserFacturesImportAction(module, 406, 7, 406, 6), mBytes(std::move(bytes)), mColumns(columns),
          mNames(names)
    {
    }
    bool DoAction() override
    {
        // The stream is made afresh from the kept bytes, so each run reads from the start. Null
        // columns take the import's own path on the raw stream; given ones need the stream that
        // cuts it at tabs and line ends.
        CPHandleStream stream(CPDataToHandle(std::vector<unsigned char>(mBytes.begin(), mBytes.end())), true);
        if (!mColumns)
            return ImportTextStream(&stream, mNames);
        CPTabCrStream text(&stream, true);
        return ImportTextStream(mColumns, &text, mNames);
    }

private:
    std::string mBytes;
    CPImExStructure* mColumns;
    bool mNames;
};

// A packed field by value.
template <class T>
T ValueOf(T field)
{
    // The test macros bind their arguments to references, which a packed field does not allow.
    // Passing through here makes an aligned copy for them to bind to.
    return field;
}

std::string Roman(const std::string& utf8)
{
    // The literals here are UTF-8 while documents and exported text are Mac Roman: "é" goes from
    // two bytes to one. Expected texts must pass through here before they are compared byte for
    // byte.
    return Utf8ToMacRoman(utf8);
}

std::string Pascal(const unsigned char* text)
{
    // The first byte is the length and the characters follow it. They stay Mac Roman, so accented
    // results are compared with converted literals.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // One part exists from the start, so an empty text gives one empty field and n separators
    // always give n + 1 parts. Empty columns are therefore kept: two tabs in a row give an empty
    // field between them.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The records of a text, each split into its fields (the final CR ends the
// last record; no empty record after it).
std::vector<std::vector<std::string>> Records(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> lines = Split(text, '\r');
    // "F-1" with its CR splits into "F-1" and an empty part, which goes. Only one is taken off, so
    // an empty record before the final CR would still be counted.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    for (const std::string& line : lines)
        records.push_back(Split(line, '\t'));
    return records;
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps every CR and LF as written, which the byte comparisons rely on. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The 61 column names, in property order, as the text writes them.
const std::vector<std::string>& PropertyNames()
{
    // The tests index records by place in this list, from 0: 1 is the number, 10 the customer, 53
    // to 59 the line's columns and 60 the count of lines. A name inserted or moved shifts those
    // indexes.
    static const std::vector<std::string> names = {
        "Date", "Numéro", "Libellé", "Référence", "Etat", "Date devis", "Numéro devis", "Etat devis", "Date BL",
        "Numéro BL", "Client", "Société", "Prénom", "Nom", "Adresse 1", "Adresse 2", "Code postal", "Ville",
        "Pays", "Adresse livraison", "LivSociété", "LivPrénom", "LivNom", "LivAdresse 1", "LivAdresse 2",
        "LivCode postal", "LivVille", "LivPays", "Régime TVA", "Precompte", "Total HT", "Total TVA", "Total TTC",
        "Total EP", "NII", "Modalité", "Echéance", "Solde", "Soldée", "Mode", "Affaire", "Affectation", "Mois",
        "Relances", "Date relance 1", "Date relance 2", "Date relance 3", "Commentaire 1", "Commentaire 2",
        "Commentaire 3", "Commentaire 4", "Compte", "Opération", "Ligne - Référence", "Ligne - Libellé",
        "Ligne - Quantité", "Ligne - PU", "Ligne - EP", "Ligne - %Rem", "Ligne - Taux TVA", "Nombre lignes"};
    return names;
}

template <std::size_t N>
void Fill(unsigned char (&field)[N], const std::string& utf8)
{
    // The buffer takes the longest Pascal string, a length byte and 255 characters. The copy is
    // then limited to N - 1 because the field's first byte is its length: a field of 32 bytes
    // holds 31 characters.
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    CPStrCopy(text, field, static_cast<short>(N - 1));
}

LigneFacture Line(const char* reference, const char* label, double quantity, double pu)
{
    // Fields not set here keep the line's own defaults; in particular no article is named.
    LigneFacture line;
    Fill(line.reference, reference);
    Fill(line.libelle, label);
    line.quantity = quantity;
    line.pu = pu;
    return line;
}

class FacturesText : public InvoicingTest {
protected:
    FacturesText() : mDialogScope(dialogs)
    {
        // The base fixture has already built a group and an engine upon it. The engine is detached
        // and destroyed before its group is replaced, since it was made from that group, and a new
        // one is then tied to the keyed store.
        group->engine = nullptr;
        engine.reset();
        group = std::make_unique<TextStore>(storage);
        engine = std::make_unique<ORVUserTotauxEngine>(*group);
        engine->IUserTotaux();
        group->engine = engine.get();
        // The clipboard in memory stands in for the one in place, which is kept aside and put back
        // at the end.
        mPreviousClipboard = InstallClipboard(MakeMemoryClipboard());
        // The seed and the test's name keep the folders of different tests apart. What an earlier
        // run left under the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("factures-text-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~FacturesText() override
    {
        // The order matters: the kept action refers to the module and goes first, then the view
        // made on the module, then the module itself. The base fixture destroys the group after
        // all of them.
        if (module)
            module->GetActionHandler().ClearLastAction();
        view.reset();
        module.reset();
        InstallClipboard(std::move(mPreviousClipboard));
        SetTickCountSourceForTesting(nullptr);
        std::filesystem::remove_all(root);
    }

    // A customer "Durand", A (two lines) and B (none), both listed.
    void TwoDocuments()
    {
        durand = AddTiers("Durand");
        // The total is the sum of the lines added below, 2 x 50 + 1 x 50 = 150.
        FactureHeader a = Invoice(Day(4, 3, 2024), 150);
        Fill(a.numero, "F-001");
        Fill(a.libelle, "Café");
        a.client = durand;
        Add(1, a);
        // The lines go straight into the stored document because only a header is handed to the
        // store. They must be there before the module starts at the end.
        group->invoices[1].lignes.AddItem(Line("CAF", "Café moulu", 2, 50), nullptr);
        group->invoices[1].lignes.AddItem(Line("TAS", "Tasse", 1, 50), nullptr);
        FactureHeader b = Invoice(Day(5, 3, 2024), 80);
        Fill(b.numero, "F-002");
        Fill(b.libelle, "Thé");
        Add(2, b);
        Start();
    }
    // The window's module, following the store.
    void Start()
    {
        module = std::make_unique<ORVUserFactures>(*group, true);
        // The view is made before the module is initialised so that it follows the list from the
        // first line.
        view = std::make_unique<FacturesListView>(*module);
        module->IUserFactures(nullptr);
    }
    void SelectAll()
    {
        view->SelectAllLines(true);
    }
    std::string ClipboardBytes()
    {
        // Without text on the clipboard the result is empty. Otherwise the handle is held for the
        // scope while its bytes are copied out.
        Handle handle = nullptr;
        if (!CPGetScrapData('TEXT', &handle))
            return {};
        CPStackHandle held(handle);
        const std::vector<unsigned char> bytes = CPHandleToData(handle);
        return std::string(bytes.begin(), bytes.end());
    }
    void PutOnClipboard(const std::string& bytes)
    {
        CPPutToScrap('TEXT', bytes.data(), static_cast<long>(bytes.size()));
    }
    std::string Export(const CPImExStructure& columns)
    {
        // The tab stream writes into the byte stream beneath it, whose handle is read only once
        // the export has returned.
        CPHandleStream bytes(true, true);
        CPTabCrStream text(&bytes, true);
        module->DoEventExportText(columns, text);
        const std::vector<unsigned char> data = CPHandleToData(static_cast<Handle>(bytes));
        return std::string(data.begin(), data.end());
    }
    bool Import(const std::string& bytes, CPImExStructure* columns = nullptr, bool names = false)
    {
        // Going through the handler, and not calling the action directly, is what makes the import
        // the last action, ready to be undone. A false result means the action did not take place.
        return module->GetActionHandler().PostToDoAction(
            std::make_unique<TextImport>(*module, bytes, columns, names));
    }
    // A key not in the store throws and so fails the test, where the index operator would quietly
    // add an empty document.
    Facture& Stored(unsigned int key) { return group->invoices.at(key); }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            texts.push_back(MacRomanToUtf8(shown.message));
        return texts;
    }

    // Declared before its scope so that it is built first and destroyed last: the scope keeps
    // using it until the very end.
    CPRecordingDialogs dialogs;
    std::filesystem::path root;
    short durand = 0;

private:
    CPRecordingDialogs::Scope mDialogScope;
    std::unique_ptr<Clipboard> mPreviousClipboard;
};

TEST_F(FacturesText, CopyWritesEachSelectedDocumentWithItsLinesAndPasteAddsThemAtTheEnd)
{
    TwoDocuments();
    SelectAll();
    ASSERT_TRUE(module->DoCommand(13));
    const std::string text = ClipboardBytes();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    ASSERT_EQ(text.back(), '\r');
    const auto records = Records(text);
    ASSERT_EQ(records.size(), 4u);  // A, A's two lines, B; no names
    // Records of lines have all the columns too, with the document's own left empty; a reader can
    // go by position alone.
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 61u);
    EXPECT_EQ(records[0][1], "F-001");
    EXPECT_EQ(records[0][2], Roman("Café"));
    EXPECT_EQ(records[0][10], "Durand");
    EXPECT_EQ(records[0][60], "2");
    // The two lines follow their document at once, and its count of 2 in column 60 is what tells
    // them from documents.
    EXPECT_EQ(records[1][53], "CAF");
    EXPECT_EQ(records[2][54], "Tasse");
    EXPECT_EQ(records[3][1], "F-002");
    EXPECT_EQ(records[3][60], "0");

    // The paste asks first, then adds both after the store's last key.
    dialogs.answers = {true};
    bool enabled = false, checked = false;
    ASSERT_TRUE(module->GetCommandState(14, &enabled, &checked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(module->DoCommand(14));
    // The store's last key was 2, so the copies take 3 and 4 and the originals keep theirs.
    ASSERT_EQ(group->invoices.size(), 4u);
    EXPECT_EQ(Pascal(Stored(3).header.numero), "F-001");
    ASSERT_EQ(Stored(3).lignes.GetNumItems(), 2u);
    LigneFacture second;
    // Array items count from 1, so 2 is the second line.
    Stored(3).lignes.GetArrayItem(2, &second);
    EXPECT_EQ(Pascal(second.reference), "TAS");
    EXPECT_DOUBLE_EQ(ValueOf(second.quantity), 1);
    EXPECT_EQ(Pascal(Stored(4).header.numero), "F-002");
    EXPECT_EQ(Stored(4).lignes.GetNumItems(), 0u);
    EXPECT_EQ(Lines().size(), 4u);

    // Undo takes both away; Redo brings them back.
    CPActionHandler& handler = module->GetActionHandler();
    ASSERT_TRUE(handler.CanUndo());
    // Undo and redo are checked on the store itself: 4 documents, 2, then 4 again.
    handler.UndoLastAction();
    EXPECT_EQ(group->invoices.size(), 2u);
    handler.RedoLastAction();
    EXPECT_EQ(group->invoices.size(), 4u);
}

TEST_F(FacturesText, PasteAnsweredNoOrWithoutTextAddsNothing)
{
    TwoDocuments();
    // With nothing on the clipboard the action ends before its question, which the empty list of
    // dialogs shows.
    EXPECT_FALSE(module->GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesPasteAction>(*module)));
    EXPECT_TRUE(dialogs.shown.empty());
    PutOnClipboard("X\r");
    // Now there is text, so the question does come, and the refusal leaves the two documents
    // alone.
    dialogs.answers = {false};
    EXPECT_FALSE(module->GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesPasteAction>(*module)));
    EXPECT_EQ(group->invoices.size(), 2u);
}

TEST_F(FacturesText, APasteWithOptionLinksColumnsByNameButReadsTheirNamesAsADocument)
{
    Start();
    PutOnClipboard(Roman("Numéro\tLibellé\rF-9\tPlinthes\r"));
    ScriptedHostFactory factory;
    // One script for one dialog: button 1 is pressed in the dialog that links the columns.
    factory.scripts.push_back({Press(1)});
    // Each of the three global settings is changed with its former value kept, so all of them can
    // be put back.
    CPDialogDescriptionProvider* previousDescriptions = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
    CPDialogLogSink previousSink = CPSetDialogLogSink([](const std::string&) {});
    CPDialogHostFactory* previousFactory = &CPGetDialogHostFactory();
    CPSetDialogHostFactory(&factory);
    // The key is held down only while the paste runs, and is let go before anything else can read
    // it.
    environment.feedback->keys = 0x0800;
    const bool pasted = module->GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesPasteAction>(*module));
    environment.feedback->keys = 0;
    // Everything is restored before the first assertion. A failed one leaves the test at once and
    // would leave the global factory pointing at this local object.
    CPSetDialogHostFactory(previousFactory);
    CPSetDialogLogSink(previousSink);
    CPSetDialogDescriptionProvider(previousDescriptions);

    ASSERT_TRUE(pasted);
    ASSERT_EQ(factory.hosts.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty()) << "no question with the Option key";
    ASSERT_EQ(group->invoices.size(), 2u);
    // The names' record became document 1, with its column titles as values, and the real one
    // follows as document 2.
    EXPECT_EQ(Pascal(Stored(1).header.numero), Roman("Numéro"));
    EXPECT_EQ(Pascal(Stored(2).header.numero), "F-9");
    EXPECT_EQ(Pascal(Stored(2).header.libelle), "Plinthes");
}

TEST_F(FacturesText, ExportWritesTheNamesThenEveryDocumentWithItsLines)
{
    TwoDocuments();
    // A customer deleted since leaves an empty "Client".
    group->GetTiers().RemoveResource(durand);
    ORVFactureDataStructure structure(&group->AsUserDocument());
    const CPImExStructure all(&structure, true);
    const std::string text = Export(all);
    // Byte for byte the hand-checked file: Mac Roman ("é" is 0x8E), TAB,
    // CR, no LF, nothing quoted.
    const char* fixtures = std::getenv("ORV_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(text, ReadAll(std::filesystem::path(fixtures) / "invoicing" / "two-invoices.txt"));

    std::string names;
    // The addresses are compared to find the last name, which ends in CR where the others end in a
    // tab. This works because the function returns the same static list each time.
    for (const std::string& name : PropertyNames())
        names += Roman(name) + (&name == &PropertyNames().back() ? "\r" : "\t");
    ASSERT_EQ(text.substr(0, names.size()), names);
    EXPECT_EQ(text.substr(0, 11), std::string("Date\tNum\x8E") + "ro");
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const auto records = Records(text);
    // The names, A, its two lines and B make 5. Records 2 and 3 are therefore the lines.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1][10], "");
    for (int line : {2, 3}) {
        // The columns before 53 belong to the document, and so does the count in column 60; a line
        // leaves them empty.
        for (int k = 0; k < 53; ++k)
            EXPECT_EQ(records[line][k], "") << line << " " << k;
        EXPECT_EQ(records[line][60], "");
    }
    EXPECT_EQ(records[2][56], "50,0000");  // unit prices have 4 decimals

    // Without "Nombre lignes" no line record follows.
    ColumnsByName some({"Numéro", "Libellé"}, true);
    EXPECT_EQ(Export(some), Roman("Numéro\tLibellé\rF-001\tCafé\rF-002\tThé\r"));
}

TEST_F(FacturesText, ExportSkipsGroupLinesButCountsThemInItsProgress)
{
    TwoDocuments();
    FacturesDataItem groupLine;
    groupLine.kind = kFacturesGroup;
    groupLine.facture = 1;
    // The group line goes straight into the list, not the store. It names document 1, so exporting
    // it like the others would write F-001 twice.
    module->GetLines().InsertItem(1, groupLine);
    ColumnsByName numbers({"Numéro"}, false);
    EXPECT_EQ(Export(numbers), "F-001\rF-002\r");
    ASSERT_EQ(dialogs.progress.size(), 1u);
    // The second document of three lines is a third of the way.
    EXPECT_EQ(dialogs.progress[0].values, (std::vector<short>{33, 100}));
}

TEST_F(FacturesText, ExportToAFileReplacesItWholeAndReadsBackWithItsNames)
{
    TwoDocuments();
    const std::filesystem::path path = root / "Factures.txt";
    {
        // The block closes the old file before the export writes over it. Any rest of its content
        // would show at the start of the text.
        std::ofstream old(path, std::ios::binary);
        old << "ancien";
    }
    const CPFileSpec file(path);
    module->DoEventExportText(file);
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.substr(0, 5), "Date\t");
    EXPECT_EQ(CPGetFileType(file), kCPTextFileType);

    // Read back with the names option: the same documents and lines.
    group->invoices.clear();
    module->Preload();
    ORVFactureDataStructure structure(&group->AsUserDocument());
    CPImExStructure all(&structure, true);
    // The names option makes the first record titles and not a document, hence two documents from
    // five records.
    ASSERT_TRUE(Import(text, &all, true));
    ASSERT_EQ(group->invoices.size(), 2u);
    const Facture& a = group->invoices.begin()->second;
    EXPECT_EQ(Pascal(a.header.numero), "F-001");
    EXPECT_EQ(Pascal(a.header.libelle), Roman("Café"));
    EXPECT_EQ(ValueOf(a.header.date), Day(4, 3, 2024));
    // The text holds only the customer's name. Reading it back finds the existing record and its
    // number instead of making a second Durand.
    EXPECT_EQ(ValueOf(a.header.client), durand);
    EXPECT_DOUBLE_EQ(ValueOf(a.header.total_ttc), 150);
    ASSERT_EQ(a.lignes.GetNumItems(), 2u);
    LigneFacture first;
    a.lignes.GetArrayItem(1, &first);
    EXPECT_EQ(Pascal(first.libelle), Roman("Café moulu"));
    EXPECT_DOUBLE_EQ(ValueOf(first.quantity), 2);
    EXPECT_DOUBLE_EQ(ValueOf(first.pu), 50);
    // The store is ordered by key, so its first entry is the first document imported and its last
    // entry the last.
    EXPECT_EQ(Pascal(group->invoices.rbegin()->second.header.libelle), Roman("Thé"));
}

TEST_F(FacturesText, RecordsAreCountedByTheirEnds)
{
    Start();
    struct Case {
        const char* text;
        std::size_t documents;
    };
    const Case cases[] = {
        {"", 1},              // an empty text is one empty record
        {"F-1\r", 1},         // a final CR adds no document
        {"F-1\rF-2", 2},      // nor does a last record need one
        {"F-1\r\nF-2\r\n", 2},
        // Line feeds end records as carriage returns do: nothing after the
        // first line is lost.
        {"F-1\nF-2\n", 2},
    };
    ColumnsByName numbers({"Numéro"}, false);
    for (const Case& c : cases) {
        // Each case starts from an empty store and a list loaded anew, so the counts do not add up
        // from one case to the next. In the CR LF case the pair ends one record, not two.
        group->invoices.clear();
        module->Preload();
        EXPECT_TRUE(Import(c.text, &numbers));
        EXPECT_EQ(group->invoices.size(), c.documents) << c.text;
    }
    // This looks at what the last case left, the text with line feeds alone: the second number is
    // read whole.
    EXPECT_EQ(Pascal(group->invoices.rbegin()->second.header.numero), "F-2");
    // With the names option, a text of one record holds no document.
    group->invoices.clear();
    // The only record is taken as the names, so nothing is left to import and the action reports
    // failure.
    EXPECT_FALSE(Import("Numéro\r", &numbers, true));
    EXPECT_TRUE(group->invoices.empty());
}

TEST_F(FacturesText, ColumnsTakeTheirTextsByTheirRules)
{
    Start();
    Mode mode;
    // The name is written in Mac Roman, where 8F is "è", to match the converted text below. The
    // number returned is what both documents must end up with.
    const short cheque = AddRecord(group->GetModes(), "Ch\x8Fque", &mode, sizeof mode);
    ColumnsByName columns({"Etat", "Etat devis", "Mois", "Client", "Mode", "Opération", "Date", "Nombre lignes",
                           "Ligne - Référence", "Ligne - Libellé", "Ligne - PU"},
                          false);
    // The 1 in the eighth column makes the second record the quote's line; the third record then
    // starts a new document, whose 0 announces no lines. The import has three records but two
    // documents.
    const std::string text = Roman(
        "devis\taccepte\tmars\tNouveau client\tChèque\t\t\t1\t\t\t\r"
        "\t\t\t\t\t\t\t\tREF-9\tArticle neuf\t12,50\r"
        "BL\t\t13\t\tChèque\t4242\txx\t0\t\t\t\r");
    ASSERT_TRUE(Import(text, &columns));
    ASSERT_EQ(group->invoices.size(), 2u);
    const Facture& quote = Stored(1);
    EXPECT_EQ(ValueOf(quote.header.etat), kEtatDevis);
    // The state is recognised without its accent, and below the month's name becomes its number,
    // 3.
    EXPECT_EQ(ValueOf(quote.header.etatDevis), 2);
    EXPECT_EQ(ValueOf(quote.header.mois), 3);
    EXPECT_EQ(ValueOf(quote.header.mode), cheque);
    unsigned char name[256] = {0};
    // No customer of that name existed, so the import made one; its number is looked up to find
    // the name again.
    ASSERT_NE(ValueOf(quote.header.client), 0);
    group->GetTiers().GetResourceName(ValueOf(quote.header.client), name);
    EXPECT_EQ(Pascal(name), "Nouveau client");

    // A line with a reference and a label and no known article makes one,
    // at price 0 without rate, the line keeping its own price.
    ASSERT_EQ(quote.lignes.GetNumItems(), 1u);
    LigneFacture line;
    quote.lignes.GetArrayItem(1, &line);
    ASSERT_NE(ValueOf(line.article), 0);
    // The decimal comma is read: 12,50 gives 12.5.
    EXPECT_DOUBLE_EQ(ValueOf(line.pu), 12.5);
    Article article;
    ASSERT_TRUE(group->GetArticles().ResourceExists(ValueOf(line.article)));
    group->GetArticles().GetResource(ValueOf(line.article), &article, sizeof article);
    EXPECT_DOUBLE_EQ(ValueOf(article.pu), 0);
    EXPECT_EQ(ValueOf(article.tva), 0);

    // "BL" is an invoice; month 13 leaves the month; the operation is set
    // and the mode named beside it stays; a date that is not one is
    // reported and the document added.
    const Facture& invoice = Stored(2);
    EXPECT_EQ(ValueOf(invoice.header.etat), kEtatFacture);
    // A document built here gives the expected default, so the comparison holds whatever month a
    // new one starts with. The date below is checked in the same way.
    EXPECT_EQ(ValueOf(invoice.header.mois), ValueOf(Facture(&group->AsUserDocument()).header.mois));
    EXPECT_EQ(ValueOf(invoice.header.operation), 4242);
    EXPECT_EQ(ValueOf(invoice.header.mode), cheque);
    EXPECT_EQ(ValueOf(invoice.header.date), ValueOf(Facture(&group->AsUserDocument()).header.date));
    const std::vector<std::string> alerts = Alerts();
    // A single alert for the whole import: the month out of range is dropped without a word, and
    // only the date is told.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("9"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("Impossible d'importer xx dans Date"), std::string::npos) << alerts[0];

    // Undo deletes the documents; the customer and the article stay.
    module->GetActionHandler().UndoLastAction();
    EXPECT_TRUE(group->invoices.empty());
    // The customer is looked up by name and the article by number, after the documents that used
    // them are gone.
    EXPECT_TRUE(group->GetTiers().ResourceExists(name));
    EXPECT_TRUE(group->GetArticles().ResourceExists(ValueOf(line.article)));
}

TEST_F(FacturesText, AFileNotOfTypeTextIsLeftAloneSilently)
{
    Start();
    const std::filesystem::path none = root / "Factures";
    const std::filesystem::path other = root / "Factures.pdf";
    for (const auto& path : {none, other}) {
        // The content has a tab and a CR and could be read as a record, so the refusal can only
        // come from the type of the file.
        std::ofstream(path, std::ios::binary) << "%PDF\x01\x02\tF-1\r";
        CPFileSpec file(path);
        EXPECT_FALSE(module->DoUserImport(file)) << path;
    }
    EXPECT_TRUE(group->invoices.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FacturesText, ADropOfFortyThousandRecordsImportsEveryDocument)
{
    Start();
    // 20,000 documents of one line each, in the 61 columns: record 40,000,
    // the last line, lies far past what 16 bits count.
    std::string text;
    for (int n = 1; n <= 20000; ++n) {
        // The record has 61 fields: an empty date, the number, then 59 tabs that bring the 1 to
        // the last column, the count of lines.
        text += "\tF-" + std::to_string(n) + std::string(59, '\t') + "1\r";
        // Here 54 tabs lead to the line's label and 6 more close the record at 61 fields.
        text += std::string(54, '\t') + "L-" + std::to_string(n) + std::string(6, '\t') + "\r";
    }
    CPHandleStream stream(CPDataToHandle(std::vector<unsigned char>(text.begin(), text.end())), true);
    module->DoUserDropText(stream);
    ASSERT_EQ(group->invoices.size(), 20000u);
    // The last document is the telling one: its line is found only if the count of records held to
    // the end.
    const Facture& last = group->invoices.rbegin()->second;
    EXPECT_EQ(Pascal(last.header.numero), "F-20000");
    ASSERT_EQ(last.lignes.GetNumItems(), 1u);
    LigneFacture line;
    last.lignes.GetArrayItem(1, &line);
    EXPECT_EQ(Pascal(line.libelle), "L-20000");
    // The list has one line a document, so the invoice lines do not add to it.
    EXPECT_EQ(Lines().size(), 20000u);
    EXPECT_TRUE(module->GetActionHandler().CanUndo());
}

TEST_F(FacturesText, TheSyncedFolderExportIsNamedByDateAndTicksAndStartsWithItsLength)
{
    const char* home = std::getenv("HOME");
    // The value is copied because the pointer belongs to the environment, which the next call
    // changes. No value at all is kept apart from an empty one.
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("HOME", root.c_str(), 1);
    TwoDocuments();
    SelectAll();

    // No synced folder: said, nothing written.
    EXPECT_FALSE(module->DoUserExportToDropBoxFactures());
    ASSERT_EQ(Alerts(), (std::vector<std::string>{"Impossible de trouver le dossier DropBox !"}));

    std::filesystem::create_directories(root / "Dropbox");
    // The clock and the ticks are fixed because the name is made of them: 5 March 2024 gives
    // 240305, and 42 ticks are padded to 0042.
    SetClockForTesting(LocalInstant(2024, 3, 5, 9, 30, 0));
    SetTickCountSourceForTesting([] { return 42u; });
    EXPECT_FALSE(module->DoUserExportToDropBoxFactures());
    const std::filesystem::path path = root / "Dropbox" / "Export factures ORV Tessaro" / "-240305-0042.txt";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 4u);
    // The length comes lowest byte first, so 300 would be 2C 01 00 00. Each byte is made unsigned
    // before it is widened, or one above 7F would fill the upper bits with ones.
    const std::uint32_t length = std::uint32_t(std::uint8_t(bytes[0])) | std::uint32_t(std::uint8_t(bytes[1])) << 8 |
                                 std::uint32_t(std::uint8_t(bytes[2])) << 16 |
                                 std::uint32_t(std::uint8_t(bytes[3])) << 24;
    // The length counts the text alone, without its own four bytes.
    EXPECT_EQ(length, bytes.size() - 4);
    const auto records = Records(bytes.substr(4));
    ASSERT_EQ(records.size(), 4u);  // no names, A and its lines, B
    EXPECT_EQ(records[0][1], "F-001");
    // An export changes no document, so it leaves nothing to undo.
    EXPECT_FALSE(module->GetActionHandler().CanUndo());

    // A variable that was not set is removed again and not left empty, which other code could tell
    // apart.
    if (savedHome)
        setenv("HOME", savedHome->c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
