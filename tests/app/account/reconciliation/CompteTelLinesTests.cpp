// From downloaded line to operation: the operation a line becomes, the
// account's bank-label rules and chequebooks, the upkeep of the lines, the
// bank balance prompt and the loading of statement files.

#include "framework/persistence/CPFileUtils.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

// Gives the tests short ways to store the account's records, build a line and turn it into an
// operation. Made and ShownAmounts use the fixture's module, so MakeModule must have run before
// either is called.
class CompteTelLinesTest : public ReconciliationTest {
protected:
    // The record is handed over as its raw bytes with its size, so T must be a plain structure and
    // the very type that the set holds. The returned id is what other records use to refer to this
    // one, and what RemoveResource needs.
    template <class T>
    short AddRecord(CPResourceSet& set, const std::string& name, const T& record)
    {
        const short id = set.GetUniqueID();
        unsigned char pascal[256];
        SetPascal(pascal, name);
        set.AddResource(id, pascal, &record, sizeof(record), nullptr);
        return id;
    }
    void SetDefaultAction(bool tick)
    {
        // The preferences are read first and written back whole, so the fields other than the
        // default action keep their values.
        ORVCompteInternetPrefs prefs;
        compte->GetPrefs(&prefs);
        prefs.defaultActionPointer = tick;
        compte->SetPrefs(prefs);
    }
    static ORVInternetDataItem Labelled(const std::string& label, const std::string& label2 = "", CPDate date = 0)
    {
        // A date of 0 means that the test does not care, and gives 15 June 2024. The amount is -42
        // unless the test changes it afterwards.
        ORVInternetDataItem line = Line(-42, "", date ? date : CPGetDate(15, 6, 2024));
        SetPascal(line.label, label);
        SetPascal(line.label2, label2);
        return line;
    }
    Operation Made(const ORVInternetDataItem& line)
    {
        // Each call starts from a new operation, so nothing is carried over from an earlier line.
        // A test that needs a field filled in beforehand calls DataToOperation itself.
        Operation op;
        module->DataToOperation(line, op);
        return op;
    }
    std::vector<double> ShownAmounts() const
    {
        std::vector<double> amounts;
        ORVInternetDataItem line;
        // Positions start at 1, and GetDataItem returning false past the last shown line ends the
        // loop. Only the lines of the current view are read, in their shown order, so the amounts
        // tell both which lines show and how they are sorted.
        for (unsigned int i = 1; module->GetDataItem(i, &line); ++i)
            amounts.push_back(line.amount);
        return amounts;
    }
};

TEST_F(CompteTelLinesTest, TheLinesNumberAndLabelsMakeTheChequeNumberAndTheLabel)
{
    struct Case {
        bool cardView;
        std::string number;
        std::string noCheque;
    };
    // Seven characters are kept at most. The card view keeps the last seven and the other view the
    // first seven, while a shorter number such as 1234 stays whole.
    const Case cases[] = {
        {true, "4970123456789012345", "9012345"},  // a card number: its end
        {false, "1234567890", "1234567"},          // a piece number: its start
        {true, "1234", "1234"},
    };
    RecordingCompteTel& tel = MakeModule();
    for (const Case& c : cases) {
        tel.ShowCards(c.cardView);
        ORVInternetDataItem line = Labelled("CB");
        SetPascal(line.number, c.number);
        EXPECT_EQ(Text(Made(line).noCheque), c.noCheque) << c.number;
    }
    tel.ShowCards(false);

    const std::string label(60, 'A');
    const std::string label2(60, 'B');
    // The two labels and the three-character separator make 123 characters, cut to 99. The first
    // label stays whole and 36 characters of the second remain. The space after \xA5 also ends the
    // hexadecimal escape.
    EXPECT_EQ(Text(Made(Labelled(label, label2)).libelle), (label + " \xA5 " + label2).substr(0, 99));
    EXPECT_EQ(Text(Made(Labelled(label)).libelle), label);
    // The unary plus passes a plain value to the macro, which would otherwise bind a reference to
    // the member.
    EXPECT_EQ(+Made(Labelled(label)).montant, -42);
}

TEST_F(CompteTelLinesTest, TheViewAndTheDefaultActionDecideTheStatusAndTheReconciliationDate)
{
    const CPResID card = AddMode(kModeCarteCredit, false);
    // The data holds a debit on 28 June and a card purchase on 10 June. The two dates differ so
    // that the checks can tell which of them became the reconciliation date.
    WriteData(
        "OPER\t28/06/24\tPRLV CARTE\t-100\t\t\r"
        "ECCB\t10/06/24\tACHAT\t-60\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.LoadData();
    // This line is built by hand and is not taken from the list, so the differences between the
    // operations below come from the view and the default action alone.
    const ORVInternetDataItem line = Labelled("ACHAT", "", CPGetDate(10, 6, 2024));

    SetDefaultAction(false);
    Operation op = Made(line);
    EXPECT_EQ(+op.status, kOpEngagee);
    EXPECT_EQ(Text(op.releve), "");
    EXPECT_EQ(+op.datePointe, line.date);

    SetDefaultAction(true);
    // With the default action on, the operation is already reconciled: its status is kOpPointee
    // and its statement name is "@". Outside the card view it gets no mode.
    op = Made(line);
    EXPECT_EQ(+op.status, kOpPointee);
    EXPECT_EQ(Text(op.releve), "@");
    EXPECT_EQ(+op.mode, 0);

    ASSERT_TRUE(tel.ShowEncours());
    op = Made(line);
    EXPECT_EQ(+op.status, kOpEngagee);  // the card view only adds
    EXPECT_EQ(+op.mode, card);
    EXPECT_EQ(+op.datePointe, line.date);  // the card has no debit rule
    ASSERT_TRUE(tel.ShowOperations());

    // In the deferred debit's view the purchase is reconciled on the day of the debit, 28 June,
    // and not on its own date, 10 June.
    ASSERT_TRUE(tel.ShowDebitDiffere(1));
    op = Made(line);
    EXPECT_EQ(+op.status, kOpPointee);
    EXPECT_EQ(Text(op.releve), "@");
    EXPECT_EQ(+op.datePointe, CPGetDate(28, 6, 2024));
}

TEST_F(CompteTelLinesTest, BankLabelRulesMatchByPrefixAndContainedTextAndSetTheMonth)
{
    struct Case {
        std::string rule;
        LibMinitelMonth mois;
        std::string label, label2;
        CPDate date;
        bool matches;
        unsigned short month;  // of the operation's budget
        unsigned short day;    // of the operation's date
    };
    const CPDate june15 = CPGetDate(15, 6, 2024);
    // The text before the backslash must start the label, whatever the case, so VIR matches
    // "virement loyer". The text after it must appear in either label with the same case: "vir
    // salaire mars" fails for SALAIRE until the second label supplies it. The next and previous
    // months wrap around the year, December giving 1 and January giving 12, and a plain number
    // such as 3 is the month itself.
    const Case cases[] = {
        {"VIR\\SALAIRE", kLibMoisOperation, "vir salaire mars", "", june15, false, 6, 15},
        {"VIR\\SALAIRE", kLibMoisOperation, "vir salaire mars", "SALAIRE", june15, true, 6, 15},
        {"VIR\\SALAIRE", kLibMoisOperation, "VIR SALAIRE", "", june15, true, 6, 15},
        {"VIR", kLibMoisOperation, "virement loyer", "", june15, true, 6, 15},
        {"VIR", kLibMoisSuivant, "VIR X", "", CPGetDate(15, 12, 2024), true, 1, 15},
        {"VIR", kLibMoisPrecedent, "VIR X", "", CPGetDate(15, 1, 2024), true, 12, 15},
        {"VIR", 3, "VIR X", "", june15, true, 3, 15},
        // A date in the label after the line's: ignored under a rule,
        // taken without one.
        {"VIR", kLibMoisOperation, "VIR 20/06/24", "", june15, true, 6, 15},
        {"VIR", kLibMoisOperation, "CB 20/06/24", "", june15, false, 6, 20},
        {"VIR", kLibMoisOperation, "VIR 10/06/24", "", june15, true, 6, 10},
    };
    for (const Case& c : cases) {
        LibelleTelematique rule;
        SetPascal(rule.libelle, "Salaire");
        rule.mois = c.mois;
        rule.categorie = 7;
        const short ruleId = AddRecord(compte->GetLibelles(), c.rule, rule);
        MakeModule();
        const Operation op = Made(Labelled(c.label, c.label2, c.date));
        const std::string name = c.rule + " / " + c.label + " / " + c.label2;
        // No label in the table is spelled exactly "Salaire", so finding it shows that the rule's
        // label replaced the bank's. The category 7 must come and go with it.
        EXPECT_EQ(Text(op.libelle) == "Salaire", c.matches) << name;
        EXPECT_EQ(op.categorie == 7, c.matches) << name;
        // The month is checked without a match too, where it is the month of the operation's date.
        EXPECT_EQ(+op.mois, c.month) << name;
        EXPECT_EQ(CPGetDayOfMonth(op.date), c.day) << name;
        // The rule is removed after each case, so the next one is tested against its own rule
        // alone.
        module.reset();
        compte->GetLibelles().RemoveResource(ruleId);
    }
}

TEST_F(CompteTelLinesTest, ARulesRateGivesTheVatAndNoRateNoVat)
{
    TauxTVA rate;
    rate.taux = 20;
    const short rateId = AddRecord(compte->GetTVAs(), "20 %", rate);
    LibelleTelematique withRate;
    withRate.tva = rateId;
    // The name of the record is the text that the bank's label is matched against, so "TVA ACHAT"
    // finds this rule and "HT ACHAT" the one below.
    AddRecord(compte->GetLibelles(), "TVA", withRate);
    LibelleTelematique without;
    AddRecord(compte->GetLibelles(), "HT", without);
    MakeModule();
    ORVInternetDataItem line = Labelled("TVA ACHAT");
    line.amount = -120;
    Operation op;
    module->DataToOperation(line, op);
    EXPECT_EQ(+op.tva, rateId);
    // The amount includes the tax: -120 at 20 % is -100 plus -20. The tax keeps the sign of the
    // amount.
    EXPECT_DOUBLE_EQ(+op.montantTva, -20);

    // The account's default rate gave VAT; a rule without a rate takes it off.
    SetPascal(line.label, "HT ACHAT");
    // Made would start from an empty operation, so this one is passed directly with its rate
    // already set.
    Operation defaulted;
    defaulted.tva = rateId;
    module->DataToOperation(line, defaulted);
    EXPECT_EQ(+defaulted.tva, 0);
    EXPECT_EQ(+defaulted.montantTva, 0);
}

TEST_F(CompteTelLinesTest, AChequeFindsTheModeOfItsChequebookWhichMovesOnOnce)
{
    // Ten cheques from 1000100 make 1000109 the last. With next at 5, the book stands at its fifth
    // cheque, 1000104, which is the number used below.
    Chequier book;
    book.first = 1000100;
    book.number = 10;
    book.next = 5;
    struct Case {
        const char* name;
        bool ownBook;  // the mode names the book, else two modes ask for one
    };
    for (const Case c : {Case{"own book", true}, Case{"asked for", false}}) {
        const short bookId = AddRecord(compte->GetChequiers(), "Carnet", book);
        Mode first;
        Mode second;
        if (c.ownBook) {
            first.chequierID = bookId;
        } else {
            first.askForChequier = 1;
            second.askForChequier = 1;
        }
        const short firstId = AddRecord(compte->GetModes(), "Cheque 1", first);
        const short secondId = AddRecord(compte->GetModes(), "Cheque 2", second);
        MakeModule();
        ORVInternetDataItem line = Labelled("CHEQUE");
        SetPascal(line.number, "1000104");
        // When no mode names the book and both ask for one, the mode added second is chosen. When
        // a mode names it, that mode wins although it was added first.
        EXPECT_EQ(+Made(line).mode, c.ownBook ? firstId : secondId) << c.name;
        // The conversion changes the account's stored chequebook and not the local one, so it is
        // read again. Using the fifth cheque moves next from 5 to 6.
        Chequier stored;
        compte->GetChequiers().GetResource(bookId, &stored, sizeof(stored));
        EXPECT_EQ(+stored.next, 6) << c.name;
        // Out of the book: no mode; the book stays.
        SetPascal(line.number, "1000110");
        EXPECT_EQ(+Made(line).mode, 0) << c.name;
        compte->GetChequiers().GetResource(bookId, &stored, sizeof(stored));
        EXPECT_EQ(+stored.next, 6) << c.name;
        // The module, both modes and the book go before the next case, which would otherwise find
        // two books with the same numbers.
        module.reset();
        compte->GetModes().RemoveResource(firstId);
        compte->GetModes().RemoveResource(secondId);
        compte->GetChequiers().RemoveResource(bookId);
    }
}

// Two numberings meet here, both starting at 1: a line's place in the current view and its place
// among all lines. DeleteData takes the first and returns the second, UndeleteData does the
// reverse, and 0 means that nothing was done.
TEST_F(CompteTelLinesTest, DeletingMarksACardLineInTheCardViewAndRestoringClearsIt)
{
    AddMode(kModeCarteCredit, false);
    WriteData(
        "OPER\t01/06/24\tVIR\t100\t\t\r"
        "ECCB\t02/06/24\tACHAT 1\t-10\t\t\r"
        "ECCB\t03/06/24\tACHAT 2\t-20\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.LoadData();
    EXPECT_EQ(ShownAmounts(), std::vector<double>{100});
    ASSERT_TRUE(tel.ShowEncours());
    EXPECT_EQ(ShownAmounts(), (std::vector<double>{-10, -20}));

    const unsigned int index = tel.DeleteData(1u);
    // The first line of the card view is the second of all lines, after the transfer, so
    // DeleteData(1) returns 2.
    ASSERT_EQ(index, 2u);
    // In the card view only the mark is set and deleted stays clear; in the operations view
    // further down, the same call sets deleted.
    EXPECT_TRUE(AllLines()[1].marked);
    EXPECT_FALSE(AllLines()[1].deleted);
    EXPECT_EQ(ShownAmounts(), std::vector<double>{-20});
    EXPECT_EQ(tel.UndeleteData(index), 1u);
    EXPECT_FALSE(AllLines()[1].marked);
    EXPECT_EQ(ShownAmounts(), (std::vector<double>{-10, -20}));
    EXPECT_EQ(tel.UndeleteData(index), 0u);  // nothing to restore

    ASSERT_TRUE(tel.ShowOperations());
    EXPECT_EQ(tel.DeleteData(1u), 1u);
    EXPECT_TRUE(AllLines()[0].deleted);
    EXPECT_TRUE(ShownAmounts().empty());

    // Forgetting and marking as added reach both lists.
    ASSERT_TRUE(tel.ShowEncours());
    // ForgetData and AddData take the place among all lines, even in the card view: 3 is ACHAT 2,
    // which is shown second.
    EXPECT_EQ(tel.ForgetData(3u, true), 3u);
    EXPECT_EQ(tel.AddData(2u, true), 2u);
    ORVInternetDataItem shown;
    ASSERT_TRUE(tel.GetDataItem(2, &shown));
    EXPECT_TRUE(shown.forgotten);
    EXPECT_TRUE(AllLines()[2].forgotten);
    EXPECT_TRUE(AllLines()[1].added);
    // A place past the last line gives 0.
    EXPECT_EQ(tel.ForgetData(9u, true), 0u);
}

TEST_F(CompteTelLinesTest, SwappingNegatesTheSelectedLinesOrEveryShownLine)
{
    WriteData(
        "OPER\t01/06/24\tA\t-10\t\t\r"
        "OPER\t02/06/24\tB\t20\t\t\r"
        "OPER\t03/06/24\tC\t-30\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.LoadData();
    // No list view is set yet, so there is no selection and every shown line is negated. A second
    // call brings the first amounts back.
    tel.DoUserSwapDepensesRecettes();
    EXPECT_EQ(ShownAmounts(), (std::vector<double>{10, -20, 30}));
    // The change reaches the full list as well as the shown one, so it is not lost when the view
    // is filled again.
    EXPECT_EQ(AllLines()[1].amount, -20);
    tel.DoUserSwapDepensesRecettes();
    EXPECT_EQ(ShownAmounts(), (std::vector<double>{-10, 20, -30}));

    LinesView list;
    list.DependUpon(&tel.GetShownLines());
    tel.SetDataListView(&list);
    // The list view counts from 0, unlike GetDataItem, so 1 selects the second line, B, the only
    // one whose sign then changes.
    list.SelectOneLine(1);
    tel.DoUserSwapDepensesRecettes();
    EXPECT_EQ(ShownAmounts(), (std::vector<double>{-10, -20, -30}));
    EXPECT_EQ(AllLines()[1].amount, -20);
    // The list is a local and the module outlives it, so the module must let go of it here.
    tel.SetDataListView(nullptr);
}

TEST_F(CompteTelLinesTest, TheBalancePromptAsksAgainAfterTextThatIsNoNumber)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    prefs.solde = 1234.5;
    compte->SetPrefs(prefs);
    RecordingCompteTel& tel = MakeModule();

    dialogs.typed = {"abc"};
    // The first prompt is accepted with "abc" and the second is cancelled, so a prompt that did
    // not come back would leave only one dialog shown.
    dialogs.answers = {true, false};
    EXPECT_FALSE(tel.DoUserSetSolde());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Veuillez entrer le solde lu sur Internet :");
    // The prompt offers the stored balance with a decimal comma and two decimals. After a refusal
    // it offers the refused text again, so the user can correct it.
    EXPECT_EQ(dialogs.shown[0].answer, "1234,50");
    EXPECT_EQ(dialogs.shown[1].answer, "abc");
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.solde, 1234.5);  // a cancel leaves it

    dialogs.typed = {"-12,5"};
    dialogs.answers = {true};
    EXPECT_TRUE(tel.DoUserSetSolde());
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.solde, -12.5);
    EXPECT_EQ(prefs.date, CPGetDate());
}

TEST_F(CompteTelLinesTest, AStatementFileIsLoadedAsTheUserOrTheDownloadSettingsSay)
{
    AppendingStatementLoader loader;
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelScope(panels);
    // The operation has the amount of the statement's line, -12,5, which gives the loaded line
    // something to be reconciled with.
    Add(Op(-12.5, kOpEngagee, "", 0, 2));
    const CPFileSpec statement(root / "releve.txt");
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before anything loads it.
    std::ofstream(statement.GetPath(), std::ios::binary) << "OPER\t02/06/24\tCB SHOP\t-12,5\t\t\r";
    RecordingCompteTel& tel = MakeModule();
    tel.Preload();
    LinesView lines;
    lines.DependUpon(&tel.GetShownLines());
    tel.SetDataListView(&lines);

    // An empty answer is a cancelled file panel: the call returns false and the loader is never
    // reached.
    panels.answers = {std::nullopt};
    EXPECT_FALSE(tel.DoUserLoadInternetFile());
    EXPECT_TRUE(loader.calls.empty());
    panels.answers = {statement};
    EXPECT_TRUE(tel.DoUserLoadInternetFile());
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_FALSE(loader.calls[0].american);
    EXPECT_TRUE(loader.calls[0].askSolde);
    EXPECT_EQ(ShownAmounts(), std::vector<double>{-12.5});
    EXPECT_TRUE(lines.LineIsSelected(0));  // the line to reconcile first
    tel.SetDataListView(nullptr);

    struct Case {
        unsigned char type;
        std::string file;  // empty: lines handed over
        bool american;
    };
    // The download type chooses the way in: 0 loads the file, 2 loads it as American, and 1 takes
    // lines handed over, so the loader gets no file name even though a file is passed.
    for (const Case& c : {Case{0, "releve.txt", false}, Case{1, "", false}, Case{2, "releve.txt", true}}) {
        // Clearing the calls makes the count of one below belong to this case alone.
        loader.calls.clear();
        ORVComptePointagePrefs download;
        compte->GetPrefs(&download);
        download.type = c.type;
        compte->SetPrefs(download);
        tel.DoUserLoadInternetData(statement);
        ASSERT_EQ(loader.calls.size(), 1u) << int(c.type);
        EXPECT_EQ(loader.calls[0].file, c.file) << int(c.type);
        EXPECT_EQ(loader.calls[0].american, c.american) << int(c.type);
    }
    EXPECT_EQ(loader.handed, 0u);
}

TEST_F(CompteTelLinesTest, WithoutStatementReadersLoadingSaysSo)
{
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelScope(panels);
    // The panel answers with a file so that the call gets past the point where a cancel would
    // return false. No statement loader is created in this test, and that is what must end in the
    // exception.
    panels.answers = {CPFileSpec(root / "releve.txt")};
    RecordingCompteTel& tel = MakeModule();
    EXPECT_THROW(tel.DoUserLoadInternetFile(), CPException);
}

}  // namespace

// Without a column to sort on, the lines go in the file's order, however
// their dates mix them and whatever order they were shown in before; the
// file is long enough for the records' places to take three bytes.
TEST_F(CompteTelLinesTest, WithoutASortColumnTheLinesGoInTheFilesOrder)
{
    constexpr int kLines = 3000;
    std::string records;
    for (int n = 0; n < kLines; ++n) {
        // The days run 1, 8, 15, 22 and start again, so the file is not in date order and each day
        // is shared by many lines.
        const int day = 1 + n * 7 % 28;
        records += std::string("OPER\t") + (day < 10 ? "0" : "") + std::to_string(day) + "/06/24\tLIGNE\t" +
                   std::to_string(n) + "\t\t\r";
    }
    // Each record takes 23 bytes besides its amount of one to four digits, 79,890 bytes in all. A
    // smaller kLines could bring every record's place back within two bytes.
    ASSERT_GT(records.size(), 65536u);
    WriteData(records);
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    std::vector<double> inFileOrder(kLines);
    // Each amount is the record's own number in the file, so the list of amounts is also the list
    // of places.
    for (int n = 0; n < kLines; ++n)
        inFileOrder[static_cast<std::size_t>(n)] = n;
    tel.LoadData();
    EXPECT_EQ(ShownAmounts(), inFileOrder);
    tel.SetDataSort(kORVInternetColDate, false, 0, true);
    // The sort by date must really have moved lines, or the check after it would pass even if
    // taking the sort column away did nothing.
    ASSERT_NE(ShownAmounts(), inFileOrder);
    // Column 0 means no sort, and the file's order must come back from the date order without the
    // file being read again.
    tel.SetDataSort(0, true, 0, true);
    EXPECT_EQ(ShownAmounts(), inFileOrder);
}
