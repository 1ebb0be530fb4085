// The portfolio's "Ajouter un titre…" chosen the user's way: the security
// editor comes up, and the security typed there joins the account and the
// portfolio's table; cancelled, it adds nothing.

#include "app/account/displays/ORVMainWindowComptePortefeuilleDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Runs the program once per closing button, with the sample account open and one security already
// held, then chooses the menu command that adds another. A polling timer plays the user inside the
// editor while the command is still in progress: it fills the fields on one tick and clicks the
// button on a later one. What the run leaves in the outer variables, namely the editor titles, the
// security names and the row counts, is checked after the program has ended.
class PortfolioAddTitre : public SampleAccountProgramTest {};

TEST_F(PortfolioAddTitre, TheSecurityTypedInTheEditorJoinsTheAccountAndThePortfolioAndACancelAddsNothing)
{
    struct Case {
        const char* button;
        bool added;
    };
    const Case cases[] = {{"OK", true}, {"Annuler", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> editors;
        std::vector<std::string> names;
        int rowsBefore = -1;
        int rowsAfter = -1;
        // An ASSERT inside this lambda leaves only the lambda, so the checks after the run are
        // still made, on whatever was gathered up to then.
        const int code = Run([&] {
            InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                         "CPSetDialogDescriptionProvider", "ORVSetRecordDialogs"});
            ORVMainWindow* window = ShowSampleAccount();
            ASSERT_NE(window, nullptr);
            ORVCompte& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
            // One security held, so that the account shows its portfolio.
            unsigned char name[256];
            Titre held;
            compte.GetTitres().AddResource(1, CPUtf8ToPString("Vinci", name), &held, sizeof held, nullptr);
            // The flag is set and the queued events delivered before the portfolio's entry is
            // clicked, so that the entry is there to click.
            compte.SetHasTitres(true, true);
            DeliverQueuedEvents();
            ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowComptePortefeuilleDisplay::kDisplayID));
            auto* display = dynamic_cast<ORVMainWindowComptePortefeuilleDisplay*>(window->GetCurrentDisplay());
            ASSERT_NE(display, nullptr);
            // Counted before the command, so that the later checks rest on the difference and not
            // on how many rows one security takes.
            rowsBefore = display->GetRows().GetNbOfHeaders();

            // The editor that comes up: its name typed, then the case's
            // button, a step a tick as a user goes.
            QTimer poll;
            // A QPointer goes null when its widget is destroyed, so a later window at the same
            // address still counts as a new one.
            QPointer<QWidget> seen;
            int step = 0;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* editor = QApplication::activeModalWidget();
                if (!editor)
                    return;
                // Each change of modal window records a title and restarts the steps; a box coming
                // up over the editor would therefore make the list longer than one.
                if (editor != seen) {
                    seen = editor;
                    step = 0;
                    editors.push_back(editor->windowTitle().toStdString());
                }
                auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                // The first tick on a window does nothing, the second types, the third clicks. The
                // count then goes on while the window stays.
                switch (step++) {
                    case 0: break;
                    case 1:
                        // The name, over the one proposed, and the two quotes,
                        // which a security must have.
                        if (field) {
                            field->selectAll();
                            QTest::keyClicks(field, QStringLiteral("Air Liquide"));
                        }
                        // Quotes are recognised by their untouched text: "0,00" and "0.00" match,
                        // "10,00" does not. The name's field is passed over.
                        for (QLineEdit* quote : editor->findChildren<QLineEdit*>())
                            if (quote->isVisible() && quote != field &&
                                QRegularExpression(QStringLiteral("^0[.,]00$")).match(quote->text()).hasMatch()) {
                                quote->selectAll();
                                QTest::keyClicks(quote, QStringLiteral("100"));
                            }
                        break;
                    case 2:
                        // The ampersand marking a shortcut is removed before comparing, so "&OK"
                        // is found as "OK".
                        for (QPushButton* button : editor->findChildren<QPushButton*>())
                            if (button->isVisible() &&
                                button->text().remove(QLatin1Char('&')) == QString::fromUtf8(c.button)) {
                                QTest::mouseClick(button, Qt::LeftButton);
                                return;
                            }
                        ADD_FAILURE() << "no \"" << c.button << "\" button in " << editors.back();
                        editor->close();
                        break;
                    // Reached about a second after the window was first seen, 50 ticks of 20 ms;
                    // closing it lets the run go on to its end.
                    case 50:
                        ADD_FAILURE() << editors.back() << " stays up";
                        editor->close();
                        break;
                    default: break;
                }
            });
            // Started before the command, since the steps must be played before the call below
            // returns.
            poll.start(20);
            EXPECT_TRUE(ChooseMenuPath({"Portefeuille", "Ajouter un titre…"}));
            poll.stop();
            DeliverQueuedEvents();
            rowsAfter = display->GetRows().GetNbOfHeaders();
            CPResourceSet& titres = compte.GetTitres();
            // Resources are numbered from 1, so the last index is the count itself.
            for (short n = 1; n <= titres.GetResourcesCount(); ++n) {
                titres.GetResourceName(titres.GetNthResource(n, true), name);
                names.push_back(CPPStringToUtf8(name));
            }
        });
        EXPECT_EQ(code, 0);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        EXPECT_EQ(editors.size(), 1u) << "the security editor";
        if (c.added) {
            EXPECT_EQ(names, (std::vector<std::string>{"Vinci", "Air Liquide"}));
            EXPECT_EQ(rowsAfter, rowsBefore + 1) << "the portfolio shows the new security";
        } else {
            // The name typed in the first case must not appear here either, so each run has to
            // start from an account without it.
            EXPECT_EQ(names, std::vector<std::string>{"Vinci"});
            EXPECT_EQ(rowsAfter, rowsBefore);
        }
    }
}

}  // namespace
