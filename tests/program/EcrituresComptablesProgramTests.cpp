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

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/editors/ORVOperationDialog.h"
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
#include "framework/core/CPStringUtils.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "tests/app/business/bookkeeping/FECTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/DialogWindowsSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    // Amounts as a French user writes them.
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
    }
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        GroupProgramTest::TearDown();
    }

    // The group's rows, the account displays and the assistants' services;
    // the sample group made with two accounts taking part in the
    // professional module (named `names`), chosen in the window, each
    // account opened. The first account is handed to `fill` first.
    ORVMainWindow* OpenProGroup(const std::function<bool(ORVCompte&)>& fill = {},
                                std::initializer_list<const char*> names = {"Pro A", "Pro B"})
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "CPSetDialogDescriptionProvider",
                     "ORVSetRecordDialogs", "ORVSetCompteListActionMaker", "ORVSetCompteListServices",
                     "ORVSetUserCommandServices"});
        ORVRegisterCompteDisplays(registry);
        return OpenSampleGroupsAccounts(
            names, [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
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

    // The period of this year, as the user types it in the assistant.
    static QString ThisYear(int day, int month)
    {
        return QString::asprintf("%02d/%02d/%02d", day, month, CPGetCurrentYear() % 100);
    }

    // The register of the member at `member` of the documents column,
    // chosen there, its only operation's line clicked and reconciled with
    // the menu bar's "Pointer…", its dialog confirmed; false with a failure
    // when a step is missing.
    static bool ReconcileTheLineOf(ORVMainWindow& window, short member)
    {
        if (!window.SelectDocumentItem(member, false, true)) {
            ADD_FAILURE() << "member " << member << " cannot be chosen";
            return false;
        }
        DeliverQueuedEvents();
        ORVMainWindowCompteListDisplay* display = ShownRegister(&window);
        QAbstractItemView* table = display ? RegisterTable(*display) : nullptr;
        if (!table)
            return false;
        Operation op;
        unsigned int id = 0, line = 0;
        if (!display->ORVCompteList::GetCompte().GetFirstOperation(&op, &id) || !display->FindOperation(id, &line)) {
            ADD_FAILURE() << "member " << member << " shows no operation";
            return false;
        }
        const QModelIndex index = table->model()->index(int(line) - 1, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
        DeliverQueuedEvents();
        QAction* item = MenuBarItem(QStringLiteral("Pointer"));
        if (!item || !item->isEnabled()) {
            ADD_FAILURE() << "no \"Pointer…\" to choose";
            return false;
        }
        bool confirmed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (confirmed || !modal || modal->inherits("QMessageBox"))
                return;
            if (QAbstractButton* ok = ButtonReading(modal, QStringLiteral("OK"))) {
                confirmed = true;
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        });
        poll.start(20);
        item->trigger();
        poll.stop();
        DeliverQueuedEvents();
        compteReconciled = display->ORVCompteList::GetCompte().GetOperation(id, &op) && op.status == kOpPointee;
        return confirmed;
    }
    static inline bool compteReconciled = false;
};

TEST_F(EcrituresComptablesProgram, ATransferMadeInTheRegisterClearsOnTheInternalTransfersAccountInTheFEC)
{
    // In the current account, Ctrl+N: "Virement epargne", 200 paid out,
    // its "Virement" box ticked and the savings account chosen, the
    // question to make its other side there confirmed; both sides
    // reconciled; the FEC of the year.
    const std::filesystem::path file = root / "export-fec.txt";
    std::vector<std::string> questions;
    std::string title;
    std::vector<std::string> others;
    bool reconciled[2] = {};
    bool ended = false, written = false;
    std::string bytes;
    const ProgramBoxAnswering answering([&](QMessageBox& box) {
        questions.push_back(box.text().toStdString());
        // The transfer's questions confirmed, any other declined.
        const bool transfer = questions.back().rfind("Cr\u00E9er l'op\u00E9ration", 0) == 0 ||
                              questions.back().rfind("Mettre \u00E0 jour l'op\u00E9ration", 0) == 0;
        for (QAbstractButton* button : box.buttons()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (transfer ? (text == QStringLiteral("OK") || text == QStringLiteral("Oui"))
                         : text == QStringLiteral("Non")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    });
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup({}, {"Courant", "Livret"});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        ORVMainWindowCompteListDisplay* display = ShownRegister(window);
        ASSERT_NE(display, nullptr);
        QAbstractItemView* table = RegisterTable(*display);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForEvent([] { return QApplication::activeWindow() != nullptr; }));

        // The editor filled a step a tick, as a user does; the next one
        // the entry opens, cancelled.
        WatchingHostFactory hosts;
        QPointer<QWidget> editor;
        int editors = 0, step = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            if (!widget || widget->inherits("QMessageBox"))
                return;
            CPDialog* dialog = hosts.DialogOf(widget);
            auto* operation = dynamic_cast<ORVOperationDialog*>(dialog);
            if (dialog && !operation && widget->windowTitle() == QStringLiteral("Choisissez une destination\u00A0:")) {
                // The savings account's row, clicked, then "OK".
                auto* list = widget->findChild<QAbstractItemView*>();
                for (int row = 0; list && row < list->model()->rowCount(); ++row) {
                    const QModelIndex index = list->model()->index(row, 0);
                    if (index.data().toString() == QStringLiteral("Livret")) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                        if (QAbstractButton* ok = ButtonReading(widget, QStringLiteral("OK")))
                            QTest::mouseClick(ok, Qt::LeftButton);
                        return;
                    }
                }
                return;
            }
            if (!operation) {
                others.push_back(widget->windowTitle().toStdString());
                widget->close();
                return;
            }
            if (widget != editor) {
                editor = widget;
                step = 0;
                ++editors;
            }
            if (editors > 1) {
                ClickDialogItem(*operation, kORVOpCancel);
                return;
            }
            QWidget* libelle = TypedFieldOf(ViewOf(*operation, kORVOpLibelle));
            QWidget* montant = TypedFieldOf(ViewOf(*operation, kORVOpMontant));
            auto* type = qobject_cast<QComboBox*>(ViewOf(*operation, kORVOpType));
            QWidget* virement = ViewOf(*operation, kORVOpVirement);
            if (!libelle || !montant || !type || !virement) {
                ADD_FAILURE() << "the editor lacks a field";
                ClickDialogItem(*operation, kORVOpCancel);
                return;
            }
            switch (step++) {
                case 0:
                    if (const int index = type->findText(QString::fromUtf8("Dépense")); index >= 0) {
                        type->setCurrentIndex(index);
                        emit type->activated(index);
                    }
                    break;
                case 1: libelle->setFocus(); break;
                case 2: QTest::keyClicks(libelle, QStringLiteral("Virement epargne")); break;
                case 3:
                    montant->setFocus();
                    if (auto* field = qobject_cast<QLineEdit*>(montant))
                        field->selectAll();
                    break;
                case 4: QTest::keyClicks(montant, QStringLiteral("200")); break;
                case 5: QTest::mouseClick(virement, Qt::LeftButton); break;
                case 6:
                    title = widget->windowTitle().toStdString();
                    ClickDialogItem(*operation, kORVOpOK);
                    break;
                default: break;
            }
        });
        poll.start(20);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(WaitForEvent([&] { return editors >= 2 && QApplication::activeModalWidget() == nullptr; }));
        poll.stop();
        DeliverQueuedEvents();

        for (short side = 0; side < 2; ++side) {
            ASSERT_TRUE(ReconcileTheLineOf(*window, static_cast<short>(ORVMainWindow::kFirstMember + side)));
            reconciled[side] = compteReconciled;
        }
        FilePanelAnswer panel(file, 20);
        ended = ExportGroupFEC(*window, panel, ThisYear(1, 1), ThisYear(31, 12));
        written = WaitForEvent([&] {
            return panel.Seen() && std::filesystem::exists(file) && !questions.empty() &&
                   IsLockQuestion(questions.back());
        });
        DeliverQueuedEvents();
        bytes = FileBytes(file);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(others.empty()) << others.front();
    EXPECT_EQ(title, "Nouvelle op\u00E9ration [Virement sur Livret]");
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.front(), "Cr\u00E9er l'op\u00E9ration \u00AB" + kNbsp + "Virement epargne" + kNbsp +
                                     "\u00BB dans le compte Livret" + kNbsp + "?");
    EXPECT_TRUE(reconciled[0]);
    EXPECT_TRUE(reconciled[1]);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(written);
    ExpectAnAcceptedFEC(bytes);
    // Every line of the transfer: each account's bank against the internal
    // transfers account, which clears; nothing on a customer or a supplier,
    // and no remark on an operation without category.
    std::multiset<std::string> lines;
    for (const std::vector<std::string>& f : FECLines(bytes))
        if (f.size() == 18 && f[10] == "Virement epargne")
            lines.insert(f[4] + " " + f[5] + " " + f[11] + " " + f[12]);
    EXPECT_EQ(lines,
              (std::multiset<std::string>{"5800000 Virements internes 200,00 0,00", "5120000 Banque 0,00 200,00",
                                          "5800000 Virements internes 0,00 200,00", "5120000 Banque 200,00 0,00"}))
        << bytes;
    const std::map<std::string, long> balances = FECBalances(bytes);
    EXPECT_EQ(balances.at("5800000"), 0) << bytes;
    EXPECT_EQ(balances.count("4110000") + balances.count("4010000"), 0u) << bytes;
    for (const std::string& question : questions)
        EXPECT_EQ(question.find("remarques"), std::string::npos) << question;
}

TEST_F(EcrituresComptablesProgram, AFirstExportOfAnEmptyYearNamesTheYearOfTheOperationsAndAnUnreconciledOneIsNamed)
{
    // A new user's operations are of this year: a purchase of the 1st,
    // reconciled that day, and the rent of the 2nd, paid but not
    // reconciled yet; the assistant proposes last year.
    const std::filesystem::path file = root / "export-fec.txt";
    bool ended[3] = {};
    bool told[3] = {};
    std::string bytes;
    const ProgramBoxAnswering answering = AnsweringNo();
    const int code = Run([&] {
        Categorie achats;
        achats.type = kCategorieDepense;
        SetPascal(achats.noCompte, "601000");
        ORVMainWindow* window = OpenProGroup([&](ORVCompte& compte) {
            AddExpense(compte, achats, 0, 0, CPGetDate(1, 1, CPGetCurrentYear()));
            Operation loyer;
            loyer.date = CPGetDate(2, 1, CPGetCurrentYear());
            loyer.status = kOpEngagee;
            loyer.montant = -650;
            SetPascal(loyer.libelle, "Loyer");
            unsigned int index = 0;
            compte.AddOperation(loyer, &index, false);
            return true;
        });
        ASSERT_NE(window, nullptr);
        // The year proposed: its file is written with no line, and the
        // year of the operations named.
        {
            FilePanelAnswer panel(file, 20);
            ended[0] = ExportGroupFEC(*window, panel);
            told[0] = WaitForEvent([&] { return panel.Seen() && boxes.size() >= 1; });
            DeliverQueuedEvents();
        }
        // That year: refused for the operation not reconciled, which is
        // named with what lets the file be written.
        std::filesystem::remove(file);
        {
            FilePanelAnswer panel(file, 20);
            ended[1] = ExportGroupFEC(*window, panel, ThisYear(1, 1), ThisYear(31, 12));
            told[1] = WaitForEvent([&] { return panel.Seen() && boxes.size() >= 2; });
            DeliverQueuedEvents();
        }
        const bool refused = !std::filesystem::exists(file);
        // The bank journal left out, as the question says: the file comes.
        FilePanelAnswer panel(file, 20);
        const std::size_t before = boxes.size();
        ended[2] =
            InAssistantRunFromMenu(Title(),
                                   [&] {
                                       QWidget* assistant = WindowTitled(Title());
                                       ASSERT_NE(assistant, nullptr);
                                       for (QAbstractButton* box : Visible<QAbstractButton>(assistant))
                                           if (box->text() == QStringLiteral("Le journal de banque")) {
                                               QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                                               ASSERT_FALSE(box->isChecked());
                                           }
                                       ASSERT_TRUE(GoOn(Title(), QString::fromUtf8("Période à exporter :")));
                                       ASSERT_TRUE(GoOn(Title(), QString()));
                                   },
                                   {"Comptabilité", "Export comptable…"});
        // Told once the file is written, the remarks' offer past.
        told[2] =
            refused && WaitForEvent([&] {
                return panel.Seen() && boxes.size() > before && boxes.back().find("remarques") == std::string::npos;
            }) &&
            std::filesystem::exists(file);
        DeliverQueuedEvents();
        bytes = FileBytes(file);
    });
    EXPECT_EQ(code, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(ended[n]) << n;
        EXPECT_TRUE(told[n]) << n;
    }
    const std::string last = std::to_string(CPGetCurrentYear() - 1).substr(2);
    const std::string year = std::to_string(CPGetCurrentYear()).substr(2);
    ASSERT_EQ(boxes.size(), 4u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Aucune \u00E9criture \u00E0 exporter du 01/01/" + last + " au 31/12/" + last + kNbsp +
                            ": le fichier \u00E9crit n'en contient aucune. Des op\u00E9rations sont dat\u00E9es du "
                            "01/01/" +
                            year + " au 31/12/" + year + kNbsp + ": indiquez cette p\u00E9riode pour les exporter.");
    EXPECT_EQ(boxes[1], "Aucun fichier n'a \u00E9t\u00E9 \u00E9crit" + kNbsp + ": l'op\u00E9ration \u00AB" + kNbsp +
                            "Loyer" + kNbsp + "\u00BB du 02/01/" + year +
                            " (-650,00) du compte Pro A n'est pas "
                            "point\u00E9e. Pointez-la, ou d\u00E9cochez \u00AB" +
                            kNbsp + "Le journal de banque" + kNbsp +
                            "\u00BB, pour que le fichier soit \u00E9crit. Voulez-vous enregistrer le rapport" + kNbsp +
                            "?");
    // With the format and the year kept from the export before, the file
    // written: its remark (the purchase without label) offered, then the
    // lock.
    EXPECT_EQ(boxes[2].rfind("Le fichier a \u00E9t\u00E9 \u00E9crit.", 0), 0u) << boxes[2];
    EXPECT_TRUE(IsLockQuestion(boxes[3])) << boxes[3];
    ExpectAnAcceptedFEC(bytes);
    EXPECT_NE(bytes.find("\t601000\tDivers\t"), std::string::npos) << bytes;
}

TEST_F(EcrituresComptablesProgram, TheGroupsExportComesBackWithTheFormatChosenLast)
{
    const std::filesystem::path file = root / "export-fec.txt";
    QString shown;
    bool ended[2] = {};
    const int code = Run([&] {
        ORVMainWindow* window = OpenProGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        FilePanelAnswer panel(file, 20);
        ended[0] = ExportGroupFEC(*window, panel);
        ASSERT_TRUE(WaitForEvent([&] { return panel.Seen() && !alerts.empty(); }));
        DeliverQueuedEvents();
        // Opened again, then left.
        ended[1] = InAssistantRunFromMenu(Title(),
                                          [&] {
                                              QWidget* assistant = WindowTitled(Title());
                                              ASSERT_NE(assistant, nullptr);
                                              QPushButton* popUp = FormatPopUp(assistant);
                                              ASSERT_NE(popUp, nullptr);
                                              shown = popUp->text();
                                              QTest::mouseClick(ButtonReading(assistant, QStringLiteral("Quitter")),
                                                                Qt::LeftButton);
                                          },
                                          {"Comptabilité", "Export comptable…"});
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended[0]);
    EXPECT_TRUE(ended[1]);
    EXPECT_EQ(shown, QStringLiteral("FEC"));
}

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
