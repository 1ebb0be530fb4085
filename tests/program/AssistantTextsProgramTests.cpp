// The assistants' texts in the running program, in the fonts the system
// has: on every page of the first-start, group, new account and account
// setup assistants, walked with "Suite" as a user goes, each label, check
// box and radio button is wide (and, when it wraps, tall) enough for its
// whole text in its own font, and no two texts lie over each other.

#include "app/account/document/ORVCompteCommands.h"
#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"
#include "app/group/document/ORVUserReports.h"
#include "tests/program/AssistantProgramSupport.h"
#include "tests/program/FilePanelSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text on a page and the area it needs drawn, in the window's pixels.
struct PageText {
    QString text;
    QWidget* widget;
    QRect drawn;
};

QRect InWindow(QWidget* window, QWidget* widget, const QRect& r)
{
    return QRect(widget->mapTo(window, r.topLeft()), r.size());
}

// The page's texts; what is too small for its text is added to `faults`.
std::vector<PageText> TextsOf(QWidget* window, std::vector<std::string>& faults, const QString& page)
{
    std::vector<PageText> texts;
    auto fault = [&](const QString& text, const QString& what) {
        faults.push_back((page + QStringLiteral(" / \"") + text + QStringLiteral("\": ") + what).toStdString());
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        QSize needed;
        if (label->wordWrap()) {
            needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text()).size();
            for (const QString& word :
                 label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > room.width())
                    fault(label->text(), QStringLiteral("the word \"%1\" is cut").arg(word));
        } else {
            needed =
                QSize(metrics.horizontalAdvance(label->text()), metrics.height() * int(label->text().count('\n') + 1));
        }
        if (needed.width() > room.width())
            fault(label->text(), QStringLiteral("%1 wide for %2").arg(needed.width()).arg(room.width()));
        if (needed.height() > room.height())
            fault(label->text(), QStringLiteral("%1 high for %2").arg(needed.height()).arg(room.height()));
        const QRect drawn =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed.boundedTo(room.size()), room);
        texts.push_back({label->text(), label, InWindow(window, label, drawn)});
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        auto* check = qobject_cast<QCheckBox*>(button);
        auto* radio = qobject_cast<QRadioButton*>(button);
        if ((!check && !radio) || !button->isVisible() || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
        if (needed > contents.width() || contents.right() >= button->width())
            fault(button->text(), QStringLiteral("%1 wide for %2").arg(needed).arg(contents.width()));
        QRect drawn = contents;
        drawn.setWidth(std::min(needed, contents.width()));
        drawn.setLeft(0);
        texts.push_back({button->text(), button, InWindow(window, button, drawn)});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].drawn.intersects(texts[j].drawn))
                fault(texts[i].text, QStringLiteral("lies over \"%1\"").arg(texts[j].text));
    return texts;
}

// What the page shows, to know when "Suite" has changed it.
QStringList PageSignature(QWidget* window)
{
    QStringList texts;
    if (!window)
        return texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible())
            texts.push_back(label->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts.push_back(button->text());
    return texts;
}

// The item of the program's main window's menu bar whose text starts with
// `text` (another window's bar, an assistant's or a settings window's,
// acts on its own window); null when there is none.
QAction* MainWindowMenuItem(const QString& text)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->isModal() || !top->windowTitle().startsWith(QStringLiteral("Orvalis")))
            continue;
        if (auto* bar = top->findChild<QMenuBar*>())
            for (QAction* menu : bar->actions())
                if (menu->menu())
                    for (QAction* item : menu->menu()->actions())
                        if (item->text().remove(QLatin1Char('&')).startsWith(text))
                            return item;
    }
    return nullptr;
}

class AssistantTextsProgram : public AssistantProgramTest {
protected:
    void SetUp() override
    {
        SetUpAssistants({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        // The group settings come with the new group's step, not before.
        ORVSetUserPrefsDialogService(nullptr);
    }
    void TearDown() override
    {
        ORVSetUserPrefsDialogService(nullptr);
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        AssistantProgramTest::TearDown();
    }

    // Checks every page of the assistant of that title from the one shown,
    // going on with "Suite" while it leads to another page, `most` pages at
    // most; the pages seen.
    int WalkPages(const QString& title, int most = 20)
    {
        int pages = 0;
        for (int step = 0; step < most; ++step) {
            QWidget* window = WindowTitled(title);
            if (!window)
                break;
            const QStringList before = PageSignature(window);
            const QString page = title + QStringLiteral(" #%1").arg(step + 1);
            TextsOf(window, faults, page);
            ++pages;
            if (pages == most)
                break;
            QAbstractButton* suite = ButtonReading(window, QStringLiteral("Suite"));
            if (!suite)
                suite = ButtonReading(window, QStringLiteral("Fin"));
            if (!suite || !suite->isEnabled())
                break;
            // The page changes, or it holds with an alert that names the
            // value it insists on.
            const std::size_t alertsBefore = alerts.size();
            QTest::mouseClick(suite, Qt::LeftButton);
            if (!WaitForEvent(
                    [&] { return PageSignature(WindowTitled(title)) != before || alerts.size() != alertsBefore; }) ||
                alerts.size() != alertsBefore)
                break;
        }
        return pages;
    }

    std::vector<std::string> faults;
};

TEST_F(AssistantTextsProgram, EveryAssistantPageGivesEachTextItsMeasuredSize)
{
    const QString firstStart = QStringLiteral("Assistant de création de comptes");
    const QString setup = QStringLiteral("Assistant de paramétrage du compte");
    const QString group = QStringLiteral("Assistant du Groupe de comptes");
    int firstPages = 0, newPages = 0, setupPages = 0, groupPages = 0;
    const int code = Run([&] {
        // The first start's assistant, to its end: it makes a group.
        // Each assistant's pages are walked inside its modal run.
        ASSERT_TRUE(WaitForEvent([&] { return WindowTitled(firstStart) != nullptr; }));
        ASSERT_TRUE(InAssistantRun(firstStart, [&] { firstPages = WalkPages(firstStart); }));
        ASSERT_NE(ORVCurrentUserDocument(), nullptr);

        // The new account assistant on that group, then its account's setup.
        QAction* item = MainWindowMenuItem(QStringLiteral("Nouveau compte"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(InAssistantRuns({{firstStart,
                                      [&] {
                                          newPages = WalkPages(firstStart);
                                          // The name proposed differs from the first start's
                                          // account by case alone and is refused: another one.
                                          QWidget* left = WindowTitled(firstStart);
                                          const QList<QLineEdit*> names =
                                              left ? Visible<QLineEdit>(left) : QList<QLineEdit*>();
                                          if (names.size() == 1) {
                                              names[0]->selectAll();
                                              QTest::keyClicks(names[0], QStringLiteral("Livret"));
                                              newPages += WalkPages(firstStart) - 1;
                                          }
                                      }},
                                     {setup,
                                      [&] {
                                          setupPages = WalkPages(setup);
                                          if (QWidget* left = WindowTitled(setup))
                                              QTest::mouseClick(ButtonReading(left, QStringLiteral("Quitter")),
                                                                Qt::LeftButton);
                                      }}},
                                    [&] { item->trigger(); }));

        // A new group's own assistant, as far as it goes.
        FilePanelAnswer panel(root / "Nouveau groupe", 20);
        InstallRows({"ORVSetUserPrefsDialogService", "ORVSetUserPrefsPaneFactory"});
        DeliverQueuedEvents();
        item = MainWindowMenuItem(QStringLiteral("Nouveau groupe de comptes"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(InAssistantRun(
            group,
            [&] {
                // Its settings step holds until the group has an activity:
                // one is chosen in the settings it opens, then the walk goes
                // on to its last step.
                groupPages = WalkPages(group, 2);
                QWidget* window = WindowTitled(group);
                ASSERT_NE(window, nullptr);
                // The settings run modally: driven from a timer, a step a tick.
                bool chosen = false;
                int step = 0;
                auto settingsDialog = [] {
                    QWidget* dialog = nullptr;
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Préférences de ")))
                            dialog = top;
                    return dialog;
                };
                QTimer settings;
                QObject::connect(&settings, &QTimer::timeout, [&] {
                    // Once its modal run has begun: a click before would
                    // end a run not yet started, and the run would then
                    // hold the dialog up with nobody to answer it.
                    QWidget* dialog = settingsDialog();
                    if (!dialog || dialog != QApplication::activeModalWidget() || step == 2)
                        return;
                    if (step == 0) {
                        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
                            if (radio->isVisible() &&
                                radio->text().startsWith(QStringLiteral("Prestations de service (BNC)"))) {
                                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier,
                                                  QPoint(8, radio->height() / 2));
                                chosen = radio->isChecked();
                            }
                        step = 1;
                        return;
                    }
                    step = 2;
                    QAbstractButton* ok = ButtonReading(dialog, QStringLiteral("OK"));
                    QAbstractButton* close =
                        ok && ok->isEnabled() ? ok : ButtonReading(dialog, QStringLiteral("Annuler"));
                    if (close)
                        QTest::mouseClick(close, Qt::LeftButton);
                });
                settings.start(30);
                QTest::mouseClick(ButtonReading(window, QStringLiteral("Préférences...")), Qt::LeftButton);
                ASSERT_TRUE(WaitForEvent([&] { return step == 2 && settingsDialog() == nullptr; }));
                settings.stop();
                EXPECT_TRUE(chosen) << "no activity to choose in the group's settings";
                groupPages += WalkPages(group) - 1;
                if (QWidget* left = WindowTitled(group))
                    QTest::mouseClick(ButtonReading(left, QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { item->trigger(); }));
        EXPECT_TRUE(panel.Seen()) << "no save panel for the new group";
    });
    EXPECT_EQ(code, 0);
    // Every page of each assistant's way was seen.
    EXPECT_GE(firstPages, 3);
    EXPECT_GE(newPages, 3);
    EXPECT_GE(setupPages, 7);
    EXPECT_EQ(groupPages, 3);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
