// The accounting-entries exports in the running program: the sample group
// with two professional accounts; the register's "Export comptable…" opens
// the account's assistant, whose second step draws the period and accounts,
// and past its end the file named in the save panel is written; the group's
// "Comptabilité > Export comptable…" opens the group's assistant, which
// writes the FEC file of both accounts under the name given: one every
// checker of the FEC accepts when a category has no accounting number and
// an operation no label or a third party no number, none when a VAT rate
// has no number, and one of its header alone when the period holds
// nothing, each said to the user; the lock it offers never beyond today.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "tests/app/business/bookkeeping/FECTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// French typography: a no-break space before the colon and the question mark.
const std::string kNbsp = "\u00A0";

class EcrituresComptablesProgram : public GroupProgramTest {
protected:
    // The group's rows, the account displays and the assistants' services;
    // the sample group made with two accounts taking part in the
    // professional module, chosen in the window, each account opened. The
    // first account is handed to `fill` first.
    ORVMainWindow* OpenProGroup(const std::function<bool(ORVCompte&)>& fill = {})
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "CPSetDialogDescriptionProvider",
                     "ORVSetRecordDialogs", "ORVSetCompteListActionMaker", "ORVSetCompteListServices",
                     "ORVSetUserCommandServices"});
        ORVRegisterCompteDisplays(registry);
        return OpenSampleGroupsAccounts(
            {"Pro A", "Pro B"}, [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
                group.CheckModule(position, 12, true);
                ORVCompte* compte = ORVCompteOf(&made);
                return compte && (position != 1 || !fill || fill(*compte));
            });
    }

    // A reconciled expense of 40,00 of the previous year, the period the
    // assistant proposes (or of `day`, reconciled that day), in a category
    // of the account's, without label.
    static bool AddExpense(ORVCompte& compte, const Categorie& categorie, CPResID tiers = 0, CPResID tva = 0,
                           CPDate day = 0)
    {
        const short id = compte.GetCategories().GetUniqueID();
        compte.GetCategories().AddResource(id, PStr("Divers"), &categorie, sizeof categorie, nullptr);
        Operation op;
        op.date = day != 0 ? day : CPGetDate(15, 6, static_cast<short>(CPGetCurrentYear() - 1));
        op.datePointe = day != 0 ? day : CPGetDate(20, 6, static_cast<short>(CPGetCurrentYear() - 1));
        op.status = kOpPointee;
        op.montant = -40;
        op.categorie = id;
        op.tiers = tiers;
        op.tva = tva;
        unsigned int index = 0;
        compte.AddOperation(op, &index, false);
        return true;
    }

    // The group shown in `window`, then its "Comptabilité > Export
    // comptable…" in the FEC format through the assistant's steps, the file
    // panel answered by `panel`, the period typed over as `from` and `upto`
    // when given; whether the assistant ended.
    bool ExportGroupFEC(ORVMainWindow& window, FilePanelAnswer& panel, const QString& from = {},
                        const QString& upto = {})
    {
        if (!window.SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return false;
        DeliverQueuedEvents();
        return InAssistantRun(
            Title(),
            [&] {
                QWidget* assistant = WindowTitled(Title());
                ASSERT_NE(assistant, nullptr);
                QPushButton* popUp = FormatPopUp(assistant);
                ASSERT_NE(popUp, nullptr);
                QAction* fec = nullptr;
                for (QAction* action : popUp->menu()->actions())
                    if (action->text() == QStringLiteral("FEC"))
                        fec = action;
                ASSERT_NE(fec, nullptr);
                fec->trigger();
                DeliverQueuedEvents();
                ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                if (!from.isEmpty()) {
                    // The period's two dates, the first fields of the step, then the
                    // journal code after them, as a click there leaves the second.
                    QList<QLineEdit*> edits = Visible<QLineEdit>(WindowTitled(Title()));
                    ASSERT_GE(edits.size(), 3);
                    for (int n = 0; n < 2; ++n) {
                        edits[n]->setFocus();
                        edits[n]->selectAll();
                        QTest::keyClicks(edits[n], n == 0 ? from : upto);
                    }
                    edits[2]->setFocus();
                    DeliverQueuedEvents();
                }
                ASSERT_TRUE(GoOn(Title(), QString()));
            },
            [&] {
                ChooseMenuPath({"Comptabilité", "Export comptable…"});
            });
    }

    // Every box's text in `boxes`; a question answered "Non" as the user
    // clicks it, an alert left to the run's watch, which closes it.
    ProgramBoxAnswering AnsweringNo()
    {
        return ProgramBoxAnswering([this](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Non")) {
                    boxes.push_back(box.text().toStdString());
                    button->click();
                    return true;
                }
            boxes.push_back(box.text().toStdString());
            return false;
        });
    }
    static bool IsLockQuestion(const std::string& text) { return text.rfind("Voulez-vous verrouiller", 0) == 0; }
    static std::string EmptyPeriod()
    {
        const std::string year = std::to_string(CPGetCurrentYear() - 1).substr(2);
        return "Aucune \u00E9criture \u00E0 exporter du 01/01/" + year + " au 31/12/" + year + kNbsp +
               ": le fichier \u00E9crit n'en contient aucune.";
    }

    std::vector<std::string> boxes;

    // The assistant's window, its format pop-up: a button over its menu.
    static QPushButton* FormatPopUp(QWidget* assistant)
    {
        for (QPushButton* button : assistant->findChildren<QPushButton*>())
            if (button->isVisible() && button->menu())
                return button;
        return nullptr;
    }

    static QString Title() { return QStringLiteral("Export comptable..."); }
};

TEST_F(EcrituresComptablesProgram, TheRegistersExportOpensTheAssistantAndWritesTheNamedFile)
{
    const std::filesystem::path file = root / "export-pro-b.txt";
    QStringList formats;
    bool grabbed = false;
    int periodInk = 0;
    bool ended = false, panelSeen = false;
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup();
        ASSERT_NE(window, nullptr);
        // The menu bar's commands go to the window in front.
        ASSERT_TRUE(WaitForEvent([] { return QApplication::activeWindow() != nullptr; }));
        QAction* item = MenuBarItem(QStringLiteral("Export comptable"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        FilePanelAnswer panel(file, 20);
        ended = InAssistantRun(
            Title(),
            [&] {
                QWidget* assistant = WindowTitled(Title());
                ASSERT_NE(assistant, nullptr);
                QPushButton* popUp = FormatPopUp(assistant);
                ASSERT_NE(popUp, nullptr);
                for (QAction* action : popUp->menu()->actions())
                    if (!action->isSeparator())
                        formats.push_back(action->text());
                ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                assistant = WindowTitled(Title());
                const QImage grab = assistant->grab().toImage();
                const QString png = QString::fromStdString((root / "period.png").string());
                grabbed = grab.save(png, "PNG");
                for (QLabel* label : Visible<QLabel>(assistant))
                    if (label->text() == QString::fromUtf8("Période à exporter :"))
                        periodInk = InkIn(QImage(png), QRect(label->mapTo(assistant, QPoint(0, 0)), label->size()));
                ASSERT_TRUE(GoOn(Title(), QString()));
            },
            [&] { item->trigger(); });
        panelSeen = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file); });
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_EQ(formats.size(), 16);
    EXPECT_EQ(formats.front(), QStringLiteral("CCMX Winner"));
    EXPECT_EQ(formats.back(), QStringLiteral("Texte PC"));
    EXPECT_TRUE(grabbed);
    EXPECT_GT(periodInk, 20) << "the period's heading is not drawn";
    EXPECT_TRUE(panelSeen);
    // An account without operations: the file holds no line, which is
    // said, and no lock question comes.
    EXPECT_EQ(alerts, std::vector<std::string>{EmptyPeriod()});
}

TEST_F(EcrituresComptablesProgram, TheGroupsExportOpensTheGroupAssistantWhichWritesTheFEC)
{
    const std::filesystem::path file = root / "export-groupe.txt";
    QStringList formats;
    bool ended = false, written = false;
    std::string bytes;
    QString virementsShown;
    bool kept = false;
    ORVVirementsInternesInfos virements;
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        FilePanelAnswer panel(file, 20);
        ended = InAssistantRun(
            Title(),
            [&] {
                QWidget* assistant = WindowTitled(Title());
                ASSERT_NE(assistant, nullptr);
                QPushButton* popUp = FormatPopUp(assistant);
                ASSERT_NE(popUp, nullptr);
                QAction* fec = nullptr;
                for (QAction* action : popUp->menu()->actions())
                    if (!action->isSeparator()) {
                        formats.push_back(action->text());
                        if (action->text() == QStringLiteral("FEC"))
                            fec = action;
                    }
                ASSERT_NE(fec, nullptr);
                fec->trigger();
                DeliverQueuedEvents();
                ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                // The internal-transfers account, the last field after the
                // customers' and suppliers' accounts, typed over.
                QList<QLineEdit*> edits = Visible<QLineEdit>(WindowTitled(Title()));
                ASSERT_EQ(edits.size(), 9);
                virementsShown = edits.back()->text();
                edits.back()->setFocus();
                edits.back()->selectAll();
                QTest::keyClicks(edits.back(), QStringLiteral("5813000"));
                DeliverQueuedEvents();
                ASSERT_TRUE(GoOn(Title(), QString()));
            },
            [&] { ChooseMenuPath({"Comptabilité", "Export comptable…"}); });
        written = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file); });
        DeliverQueuedEvents();
        bytes = FileBytes(file);
        ORVUserPreferences* group = ORVCurrentGroup();
        ASSERT_NE(group, nullptr);
        kept = ORVGroupPreferenceBlocksOf(*group).Read(&virements);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(formats.size(), 16) << "seventeen items, the separator among them";
    EXPECT_EQ(formats.back(), QStringLiteral("FEC (Libéral)"));
    EXPECT_TRUE(written);
    // The FEC header, the accounts having no operation: said, and no lock
    // question comes.
    EXPECT_EQ(bytes.rfind("JournalCode\t", 0), 0u) << bytes.substr(0, 200);
    EXPECT_EQ(alerts, std::vector<std::string>{EmptyPeriod()});
    // The group's internal-transfers account, kept with the settings.
    EXPECT_EQ(virementsShown, QStringLiteral("5800000"));
    EXPECT_TRUE(kept);
    EXPECT_EQ(Bytes(virements.compte.numero), "5813000");
}

TEST_F(EcrituresComptablesProgram, ACategoryWithoutNumberGivesAFECEveryCheckerAccepts)
{
    const std::filesystem::path file = root / "export-fec.txt";
    bool ended = false, written = false;
    std::string bytes;
    const ProgramBoxAnswering answering = AnsweringNo();
    const int code = Run([&] {
        // The first ordinary category a user makes: an expense without
        // accounting number.
        Categorie divers;
        divers.type = kCategorieDepense;
        ORVMainWindow* window = OpenProGroup([&](ORVCompte& compte) { return AddExpense(compte, divers); });
        ASSERT_NE(window, nullptr);
        FilePanelAnswer panel(file, 20);
        ended = ExportGroupFEC(*window, panel);
        written = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file) && boxes.size() >= 2; });
        DeliverQueuedEvents();
        bytes = FileBytes(file);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(written);
    ExpectAnAcceptedFEC(bytes);
    // On the default charge account, labelled by its category.
    EXPECT_NE(bytes.find("\t6000000\tCharges \xE0 affecter\t\t\t"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\tDivers\t40,00\t0,00\t"), std::string::npos) << bytes;
    // The file written, its remarks offered, then the lock of both accounts.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Le fichier a \u00E9t\u00E9 \u00E9crit. Le rapport d'export contient des remarques" + kNbsp +
                            ": voulez-vous l'enregistrer" + kNbsp + "?");
    EXPECT_EQ(boxes[1].rfind("Voulez-vous verrouiller les 2 comptes au 31/12/", 0), 0u) << boxes[1];
}

TEST_F(EcrituresComptablesProgram, AnExportThatMeetsAnAnomalyWritesNothingSaysSoAndOffersNoLock)
{
    const std::filesystem::path file = root / "export-fec.txt";
    bool ended = false, told = false;
    const ProgramBoxAnswering answering = AnsweringNo();
    const int code = Run([&] {
        // A VAT rate without accounting number.
        Categorie achats;
        achats.type = kCategorieDepense;
        SetPascal(achats.noCompte, "601000");
        ORVMainWindow* window = OpenProGroup([&](ORVCompte& compte) {
            TauxTVA tva;
            tva.taux = 20;
            tva.affectation = 1;
            const short id = compte.GetTVAs().GetUniqueID();
            compte.GetTVAs().AddResource(id, PStr("TVA 20"), &tva, sizeof tva, nullptr);
            return AddExpense(compte, achats, 0, id);
        });
        ASSERT_NE(window, nullptr);
        FilePanelAnswer panel(file, 20);
        ended = ExportGroupFEC(*window, panel);
        told = WaitForEvent([&] { return panel.Seen() && !boxes.empty(); });
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(told);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(boxes, std::vector<std::string>{"Aucun fichier n'a \u00E9t\u00E9 \u00E9crit" + kNbsp +
                                              ": l'export a rencontr\u00E9 des anomalies. Voulez-vous enregistrer le "
                                              "rapport" +
                                              kNbsp + "?"});
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EcrituresComptablesProgram, APeriodRunningPastTodayOffersTheLockAtTodayAndASupplierWithoutNumberIsBooked)
{
    // On 2 January 2027 the user exports the whole year just begun.
    const CPDate today = CPGetDate(2, 1, 2027);
    SetClockForTesting(CPDateToUnixSeconds(today));
    const std::filesystem::path file = root / "export-fec.txt";
    bool ended = false, written = false;
    std::string bytes;
    const ProgramBoxAnswering answering = AnsweringNo();
    const int code = Run([&] {
        // Bought today, of a supplier without accounting number.
        Categorie achats;
        achats.type = kCategorieDepense;
        SetPascal(achats.noCompte, "601000");
        ORVMainWindow* window = OpenProGroup([&](ORVCompte& compte) {
            UserTiers martin;
            martin.type = kTiersFournisseur;
            const short tiers = compte.GetTiers().GetUniqueID();
            compte.GetTiers().AddResource(tiers, PStr("Martin"), &martin, sizeof martin, nullptr);
            return AddExpense(compte, achats, tiers, 0, today);
        });
        ASSERT_NE(window, nullptr);
        FilePanelAnswer panel(file, 20);
        ended = ExportGroupFEC(*window, panel, QStringLiteral("01/01/27"), QStringLiteral("31/12/27"));
        written = WaitForEvent([&] { return panel.Seen() && std::filesystem::exists(file) && boxes.size() >= 2; });
        DeliverQueuedEvents();
        bytes = FileBytes(file);
    });
    SetClockForTesting(std::nullopt);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(written);
    ExpectAnAcceptedFEC(bytes);
    // The supplier's lines on the suppliers' account, with no auxiliary
    // account, which the payment clears.
    EXPECT_NE(bytes.find("\t4010000\tFournisseurs\t\t\t"), std::string::npos) << bytes;
    EXPECT_EQ(FECBalances(bytes)["4010000"], 0) << bytes;
    // Told in the report, then the lock offered at today, not at the
    // period's end.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Le fichier a \u00E9t\u00E9 \u00E9crit.", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1], "Voulez-vous verrouiller les 2 comptes au 02/01/27" + kNbsp + "?");
}

}  // namespace
