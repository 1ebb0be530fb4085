// The securities portfolio: its period and settings, the selection rule and
// the commands, the table's figures, texts, emphasis, totals and cells, and
// the rates-file operations with their link.

#include <fstream>
#include <string>

#include "app/account/document/ORVCompteFileSpecAlias.h"
#include "app/account/treasury/ORVCompteTitres.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/account/treasury/ORVTitresUpdateAssistant.h"
#include "framework/ui/CPWindow.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/core/CPDefines.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/FileSystem.h"
#include "system/MacRoman.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

class TestTitres : public ORVCompteTitres {
public:
    using ORVCompteTitres::ORVCompteTitres;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    void MakeDetail(ORVDetailFilter* filter) override { details.emplace_back(filter); }
    std::vector<std::unique_ptr<ORVDetailFilter>> details;
};

constexpr short kAir = 1, kTotal = 2, kVinci = 3;

class Portfolio : public TresorFixture {
protected:
    void SetUp() override
    {
        operations = {};
        TresorFixture::SetUp();
        AddTitre(kAir, "Air Liquide", 1000, Day(15, 6));
        AddTitre(kTotal, "Total", 60, Day(14, 6));
        AddTitre(kVinci, "Vinci", 100, Day(1, 6));
    }

    void AddTitre(short id, const std::string& name, double quote, CPDate dated)
    {
        Titre titre;
        titre.coursVente = quote;
        titre.coursAchat = quote;
        titre.dateMAJ = dated;
        titre.codeISIN[0] = 2;
        titre.codeISIN[1] = 'F';
        titre.codeISIN[2] = static_cast<unsigned char>('0' + id);
        compte->GetTitres().AddResource(id, PStr(name), &titre, sizeof titre, nullptr);
    }
    // A purchase (a positive amount) or a sale (a negative one) of a security.
    void Move(short titre, double quantity, double amount, CPDate date, OpStatus status = kOpPointee)
    {
        Operation op = Op(amount, date, status);
        op.isATitre = true;
        op.titre = titre;
        op.quantity = quantity;
        compte->AddMemoryOperation(op);
    }
    void Reload()
    {
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();
    }
    double Cell(TestTitres& module, int row, int column)
    {
        return module.GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    }
    std::string Text(TestTitres& module, int row, int column)
    {
        unsigned char text[256] = {0};
        module.GetTable().GetStringData(row, column, 1, text, nullptr, nullptr, nullptr);
        return MacRomanToUtf8(std::string(reinterpret_cast<char*>(text + 1), text[0]));
    }
    unsigned char Face(TestTitres& module, int row, int column)
    {
        unsigned char face = 0;
        module.GetTable().GetNumData(row, column, 1, nullptr, &face, nullptr);
        return face;
    }
    bool Enabled(ORVCompteTitres& module, unsigned long command, bool* ticked = nullptr)
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(module.GetCommandState(command, &enabled, &checked)) << command;
        if (ticked)
            *ticked = checked;
        return enabled;
    }
    CPFileSpec WriteRates(const std::string& name, const std::string& text)
    {
        const auto path = root / name;
        std::ofstream(path, std::ios::binary) << Utf8ToMacRoman(text);
        return CPFileSpec(path);
    }
    double Quote(short id)
    {
        Titre titre;
        compte->GetTitres().GetResource(id, &titre, sizeof titre);
        return titre.coursVente;
    }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                alerts.push_back(MacRomanToUtf8(shown.message));
        return alerts;
    }

    // The quote update assistant that command 3201 opens, its buttons set
    // by `choose`, ended by its forward button.
    template <class Choose>
    void RunAssistant(ORVCompteTitres& module, Choose choose)
    {
        module.DoCommand(kTitresUpdateByFileCommand);
        ASSERT_NE(CPWindow::sModalWindow, nullptr);
        auto* assistant = dynamic_cast<ORVTitresUpdateAssistantForm*>(CPWindow::sModalWindow->GetWindowOwner());
        ASSERT_NE(assistant, nullptr);
        unsigned char title[256];
        EXPECT_EQ(
            MacRomanToUtf8(std::string(reinterpret_cast<char*>(title + 1), assistant->GetWindow()->GetName(title)[0])),
            "Assistant de mise à jour des titres");
        auto* panel = dynamic_cast<ORVTitresUpdateAssistantPanel*>(assistant->GetCurrentPanel());
        ASSERT_NE(panel, nullptr);
        choose(*panel);
        EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantNextItem)->Push());
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    }

    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
};

TEST_F(Portfolio, ANewAccountCoversTheCurrentYearAndTheRegisteredModuleKeepsItsPeriod)
{
    {
        TestTitres module(*compte, true);
        EXPECT_EQ(compte->GetCompteTitres(), &module);
        module.ICompteTitres(nullptr);
        ASSERT_NE(module.GetWindow(), nullptr);
        unsigned char title[256] = {0};
        module.GetWindow()->GetName(title);
        EXPECT_EQ(MacRomanToUtf8(std::string(reinterpret_cast<char*>(title + 1), title[0])), "Courant (Portefeuille)");
        EXPECT_EQ(module.GetPeriod().GetBeginDate(), Day(1, 1));
        EXPECT_TRUE(CPAreSameDates(module.GetPeriod().GetEndDate(), Day(31, 12), false));
        EXPECT_TRUE(module.ShowPrevu() && module.ShowEngage() && module.ShowPointe());
        EXPECT_EQ(module.GetModuleType(), 'ePor');
        module.DoCommand(9113);
        for (unsigned long command = kTitresLengthFirstCommand; command <= kTitresLengthLastCommand; ++command) {
            bool ticked = false;
            EXPECT_TRUE(Enabled(module, command, &ticked));
            EXPECT_EQ(ticked, command == 9113) << command;
        }
        module.DoCommand(kTitresNextPeriodCommand);
        EXPECT_EQ(module.GetPeriod().GetBeginDate(), Day(1, 1, 2025));
        // Registered: 3201 and 3203; no selection: nothing of one security.
        EXPECT_TRUE(Enabled(module, kTitresUpdateByFileCommand));
        EXPECT_TRUE(Enabled(module, kTitresUpdateAllCommand));
        EXPECT_FALSE(Enabled(module, kTitresEditCommand));
        module.Ending();
    }
    EXPECT_EQ(compte->GetCompteTitres(), nullptr);
    ORVCompteTitresPrefs stored;
    compte->GetPrefs(&stored);
    EXPECT_EQ(CPDate(stored.period.begin), Day(1, 1, 2025));
    TestTitres again(*compte, false);
    EXPECT_EQ(again.GetPeriod().GetBeginDate(), Day(1, 1, 2025));
    EXPECT_EQ(again.GetPeriod().GetNbOfMonths(), 12);
    // Unregistered: neither the assistant nor the update of all quotes.
    EXPECT_FALSE(Enabled(again, kTitresUpdateByFileCommand));
    EXPECT_FALSE(Enabled(again, kTitresUpdateAllCommand));
    EXPECT_EQ(compte->GetCompteTitres(), nullptr);
}

TEST_F(Portfolio, TheSelectedRowIsASecurityButTheTotalLineIsNone)
{
    TestTitres module(*compte, true);
    CPTableView view(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(), nullptr, nullptr, 1,
                     0, 0, 900, 300, 0);
    view.ITableView();
    module.SetTableView(&view);
    short id = 0;
    EXPECT_FALSE(module.GetSelectedTitre(&id));
    view.GetSelection()->SelectRow(2, 0);
    ASSERT_TRUE(module.GetSelectedTitre(&id));
    EXPECT_EQ(id, kTotal);
    for (unsigned long command : {kTitresEditCommand, kTitresUpdateOneCommand, kTitresInfosCommand})
        EXPECT_TRUE(Enabled(module, command)) << command;
    // No quote source configured: the update of one fails with its message
    // and nothing is fetched; a security without a code fails silently.
    module.DoCommand(kTitresUpdateOneCommand);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].rfind("Une erreur est intervenue (", 0), 0u) << Alerts()[0];
    Titre bare;
    compte->GetTitres().AddResource(4, PStr("Sans code"), &bare, sizeof bare, nullptr);
    view.GetSelection()->SelectRow(4, 0);
    module.DoCommand(kTitresUpdateOneCommand);
    EXPECT_EQ(Alerts().size(), 1u);
    compte->GetTitres().RemoveResource(4);
    view.GetSelection()->SelectRow(4, 0);  // the total line
    EXPECT_FALSE(module.TitreSelected());
    for (unsigned long command : {kTitresEditCommand, kTitresUpdateOneCommand, kTitresInfosCommand})
        EXPECT_FALSE(Enabled(module, command)) << command;

    // Printed: the account's name and the date above the table, the page
    // number below it.
    short h = 0, v = 0;
    bool across = false;
    module.Paginate(Rect{0, 0, 1000, 1400}, &h, &v, &across);
    EXPECT_EQ(v, 1);
    CPPrintFormat format;
    CPPrintHandler handler(module, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    module.PrintContents(doc, page, &env, Rect{0, 0, 1000, 1400});
    const std::vector<std::string> bands = env.Calls({"DrawCenterString"});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NE(bands.front().find("Courant - 15/06/24"), std::string::npos) << bands.front();
    EXPECT_NE(bands.back().find("Page 1/1"), std::string::npos) << bands.back();
    module.SetTableView(nullptr);
}

TEST_F(Portfolio, TheTableValuesWithTheFinalQuantityAndTheSplitAdjustedQuote)
{
    // 1,234.5678 shares at 1,000; all of Total sold; Vinci split 1 to 2 on
    // 1 February 2025, after the period and before its quote of 1 March.
    Move(kAir, 1234.5678, 800000, Day(10, 2));
    Move(kTotal, 10, 500, Day(10, 3));
    Move(kTotal, 10, -700, Day(10, 5));  // a sale: the money leaves the securities
    Move(kVinci, 5, 400, Day(10, 4), kOpPrevue);
    Titre vinci;
    compte->GetTitres().GetResource(kVinci, &vinci, sizeof vinci);
    vinci.dateMAJ = Day(1, 3, 2025);
    vinci.nbOfSplits = 1;
    vinci.splits[0] = TitreSplit{Day(1, 2, 2025), 1, 2};
    compte->GetTitres().SetResource(kVinci, &vinci, sizeof vinci);
    Reload();

    TestTitres module(*compte, true);
    module.GetTable().BeforeEvaluatingData(1);
    EXPECT_NEAR(module.GetTable().GetValorisation(), 1234567.80, 1e-6);
    module.GetTable().AfterEvaluatingData(1);
    EXPECT_NEAR(Cell(module, 1, kTitresColValorisation), 1234567.80, 1e-6);
    EXPECT_NEAR(Cell(module, 1, kTitresColQteFinale), 1234.5678, 1e-9);
    // Sold out: nothing valued, no latent gain.
    EXPECT_EQ(Cell(module, 2, kTitresColQteFinale), 0);
    EXPECT_EQ(Cell(module, 2, kTitresColValorisation), 0);
    EXPECT_EQ(Cell(module, 2, kTitresColGainLatent), 0);
    EXPECT_EQ(Cell(module, 2, kTitresColGainLatentPercent), 0);
    // The split doubles the quote the period is valued at.
    EXPECT_EQ(Cell(module, 3, kTitresColCours), 200);
    EXPECT_EQ(Cell(module, 3, kTitresColValorisation), 1000);

    // The total row: no sum of prices, quotes and percentages.
    for (int column = 1; column <= kTitresColumns; ++column) {
        const double total = module.GetTable().GetNumTotal(column, 1, nullptr, nullptr, nullptr);
        if (column == 2 || column == 8 || column == 10 || column == 11 || column == 14)
            EXPECT_EQ(total, 0) << column;
        else
            EXPECT_NEAR(total, Cell(module, 1, column) + Cell(module, 2, column) + Cell(module, 3, column), 1e-6)
                << column;
    }

    // Hiding the planned statuses changes Vinci's quantities, not its
    // valuation.
    module.SetShowStatus(false, true, true);
    EXPECT_EQ(Cell(module, 3, kTitresColQteFinale), 0);
    EXPECT_EQ(Cell(module, 3, kTitresColQteAchetee), 0);
    EXPECT_EQ(Cell(module, 3, kTitresColValorisation), 1000);
}

TEST_F(Portfolio, QuantitiesAndPercentagesLoseTheirTrailingZerosAndTodaysQuoteStandsOut)
{
    Move(kAir, 12.5, 10000, Day(10, 2));
    Move(kTotal, 3, 150, Day(10, 2));
    Reload();
    group->SetTitresQtyDecimals(2);
    TestTitres module(*compte, true);
    EXPECT_EQ(Text(module, 1, kTitresColQteFinale), "12" + std::string(1, char(CPGetDecimalChar())) + "5");
    EXPECT_EQ(Text(module, 2, kTitresColQteFinale), "3");
    EXPECT_EQ(Text(module, 1, kTitresColGainLatentPercent).back(), '%');
    // Without quantity decimals: no "%", quantities as formatted.
    group->SetTitresQtyDecimals(0);
    module.GetTable().CellsChanged();
    EXPECT_EQ(Text(module, 2, kTitresColQteFinale), "3");
    EXPECT_NE(Text(module, 1, kTitresColGainLatentPercent).back(), '%');
    // Above zero in the group's colour 2, else in its colour 1.
    group->ColorTable().items[1].color = RGBColor{0xFFFF, 0, 0};
    group->ColorTable().items[2].color = RGBColor{0, 0xC000, 0};
    RGBColor color{};
    module.GetTable().GetNumData(1, kTitresColQteFinale, 1, &color, nullptr, nullptr);
    EXPECT_EQ(color.green, 0xC000);
    module.GetTable().GetNumData(1, kTitresColQteVendue, 1, &color, nullptr, nullptr);
    EXPECT_EQ(color.red, 0xFFFF);
    // Air Liquide's quote is of today, Total's of yesterday.
    EXPECT_EQ(Face(module, 1, kTitresColCours), kCPTableBoldFace);
    EXPECT_EQ(Face(module, 2, kTitresColCours), 0);
}

TEST_F(Portfolio, ACellOpensTheSecuritysMovementsOverEveryStatus)
{
    Move(kAir, 10, 10000, Day(10, 2));
    Reload();
    TestTitres module(*compte, true);
    ORVCompteTitresTable& table = module.GetTable();
    for (int column : {kTitresColQteInitiale, kTitresColPampInitial, kTitresColGainFiscal, kTitresColGainFiscalPercent,
                       kTitresColPampFinal, kTitresColCours})
        EXPECT_EQ(table.CellFilter(1, column), nullptr) << column;
    EXPECT_EQ(table.CellFilter(4, kTitresColQteAchetee), nullptr);  // the total row
    table.OpenCell(1, kTitresColCours, 1, false);
    EXPECT_TRUE(module.details.empty());
    table.OpenCell(1, kTitresColQteAchetee, 1, false);
    ASSERT_EQ(module.details.size(), 1u);
    auto* filter = dynamic_cast<ORVCompteTitresDetailFilter*>(module.details[0].get());
    ASSERT_NE(filter, nullptr);
    Operation purchase = Op(10000, Day(10, 2), kOpPrevue);
    purchase.isATitre = true;
    purchase.titre = kAir;
    purchase.quantity = 10;
    // A planned purchase of the security is listed, one of another is not.
    EXPECT_TRUE(filter->OperationIsConcerned(*compte, 1, purchase));
    purchase.titre = kTotal;
    EXPECT_FALSE(filter->OperationIsConcerned(*compte, 1, purchase));
}

TEST_F(Portfolio, RatesFilesAreReadWrittenAndLinked)
{
    TestTitres module(*compte, true);
    // Default choices, no link: a file asked for, read, nothing linked.
    panels.answers = {WriteRates("Cours.txt", "Air Liquide\tF1\t10\t1200\r\nTotal\t\t5\t65\r\n")};
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) {
        ASSERT_NE(panel.GetLinkBox(), nullptr);
        EXPECT_EQ(panel.GetChoice(0)->GetValue(), 0);
        EXPECT_EQ(panel.GetChoice(1)->GetValue(), 1);
        EXPECT_EQ(panel.GetLinkBox()->GetValue(), 0);
    });
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(Quote(kAir), 1200);
    EXPECT_EQ(Quote(kTotal), 65);
    EXPECT_FALSE(module.Prefs().autoUpdate);

    // A rates file written then read back restores every quote.
    const CPFileSpec written(root / "Ecrit.txt");
    panels.answers = {written};
    module.DoCmdUpdateRatesByFile(kTitresMakeRatesFile);
    panels.answers = {WriteRates("Autre.txt", "Air Liquide\tF1\t1\t1\r")};
    module.DoCmdUpdateRatesByFile(kTitresReadRatesFile);
    EXPECT_EQ(Quote(kAir), 1);
    panels.answers = {written};
    module.DoCmdUpdateRatesByFile(kTitresReadRatesFile);
    EXPECT_EQ(Quote(kAir), 1200);
    EXPECT_EQ(Quote(kTotal), 65);
    EXPECT_EQ(Quote(kVinci), 100);

    // A first line of fewer than four fields: 351/15, and no link even asked.
    panels.answers = {WriteRates("Court.txt", "Air Liquide\t1200\r")};
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) {
        panel.GetLinkBox()->Click();
        EXPECT_EQ(panel.ChosenOperation(), kTitresReadLinkedRatesFile);
    });
    ASSERT_FALSE(Alerts().empty());
    EXPECT_EQ(Alerts().back(), "Erreur de format de fichier de mise à jour des cours !");
    EXPECT_FALSE(module.Prefs().autoUpdate);
    EXPECT_EQ(int(module.Prefs().autoFileRefID), 0);

    // Read and linked; the default then reads the linked file unasked.
    panels.answers = {WriteRates("Lie.txt", "Vinci\t\t1\t110\r")};
    module.DoCmdUpdateRatesByFile(kTitresReadLinkedRatesFile);
    ASSERT_TRUE(module.Prefs().autoUpdate);
    const short aliasID = module.Prefs().autoFileRefID;
    EXPECT_NE(aliasID, 0);
    WriteRates("Lie.txt", "Vinci\t\t1\t120\r");
    const std::size_t asked = panels.shown.size();
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) {
        EXPECT_EQ(panel.GetLinkBox(), nullptr);
        EXPECT_EQ(panel.ChosenOperation(), kTitresUpdateLinkedRatesFile);
    });
    EXPECT_EQ(panels.shown.size(), asked);
    EXPECT_EQ(Quote(kVinci), 120);

    // "Changer de document de mise à jour": another file read, and the same
    // alias record now names it.
    panels.answers = {WriteRates("Nouveau.txt", "Vinci\t\t1\t130\r")};
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) {
        panel.GetChoice(2)->Click();
        EXPECT_EQ(panel.ChosenOperation(), kTitresReadLinkedRatesFile);
    });
    EXPECT_EQ(Quote(kVinci), 130);
    EXPECT_EQ(int(module.Prefs().autoFileRefID), aliasID);
    WriteRates("Nouveau.txt", "Vinci\t\t1\t140\r");
    module.DoCmdUpdateRatesByFile(kTitresUpdateLinkedRatesFile);
    EXPECT_EQ(Quote(kVinci), 140);

    // The linked file opens in its application; a program is only shown in
    // its folder.
    std::vector<std::filesystem::path> opened;
    SetDesktopOpenerForTesting([&](const std::filesystem::path& item) {
        opened.push_back(item);
        return true;
    });
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) { panel.GetChoice(1)->Click(); });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].filename(), "Nouveau.txt");
    std::filesystem::permissions(root / "Nouveau.txt", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    module.DoCmdUpdateRatesByFile(kTitresOpenLinkedRatesFile);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[1].filename(), "Nouveau.txt");
    SetDesktopOpenerForTesting(nullptr);

    // Stopping the link clears it, even once its alias record has gone.
    ORVCompteFileSpecAlias(*compte, aliasID).DeleteAlias();
    RunAssistant(module, [](ORVTitresUpdateAssistantPanel& panel) {
        panel.GetChoice(3)->Click();
        EXPECT_EQ(panel.ChosenOperation(), kTitresKillLinkedRatesFile);
    });
    EXPECT_FALSE(module.Prefs().autoUpdate);
    EXPECT_EQ(int(module.Prefs().autoFileRefID), 0);
}

}  // namespace

namespace {

TEST_F(Portfolio, QuittingTheAssistantRunsNothing)
{
    TestTitres module(*compte, true);
    module.DoCommand(kTitresUpdateByFileCommand);
    auto* assistant = dynamic_cast<ORVTitresUpdateAssistantForm*>(CPWindow::sModalWindow->GetWindowOwner());
    ASSERT_NE(assistant, nullptr);
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantQuitItem)->Push());
    EXPECT_TRUE(panels.shown.empty());
    EXPECT_TRUE(Alerts().empty());
}

}  // namespace
