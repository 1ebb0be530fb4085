// The exchange-rate update in the running program: the accounts list's
// currency-update button opens the update assistant on its options, whose
// two check boxes are drawn; Quitter ends it without asking anything. Gone
// through to its end, the maker's web service names the rate script, the
// script comes from a trusted https source and is kept a day in the
// program's cache folder, its rate reaches the group's dollar, and the
// result assistant says it is done; a second update that day runs the
// kept copy. A script from a source the user does not trust is never asked
// for and the error panel says so.

#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/internet/CPInternetScripts.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserRecords.h"
#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/HttpClient.h"
#include "system/LocaleFormat.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/system/ReachabilityTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUpdaterService = "https://service.example.org/orv/";
constexpr const char* kUpdaterScriptSource = "https://rates.example/scripts/";
constexpr const char* kUpdaterScript = "CALLBACK\tACTION=DEVISE,CODE=usd,DEVISE=Dollar,COURS=\"1,2\",DATE=15/06/26\r";

// The maker's web service and the rates source, without the network.
class UpdaterRatesTransport : public HttpTransport {
public:
    explicit UpdaterRatesTransport(std::vector<std::string>& asked) : mAsked(asked) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        mAsked.push_back(request.url);
        HttpResponse response;
        std::string body;
        if (request.url.rfind(std::string(kUpdaterService) + "index.php?query=devisesUpdateScript", 0) == 0)
            body = std::string("URL\t") + kUpdaterScriptSource + "taux.txt\r";
        else if (request.url == std::string(kUpdaterScriptSource) + "taux.txt")
            body = kUpdaterScript;
        if (body.empty()) {
            response.status = 404;
            return response;
        }
        response.ok = true;
        response.status = 200;
        response.finalUrl = request.url;
        response.body.assign(body.begin(), body.end());
        return response;
    }

private:
    std::vector<std::string>& mAsked;
};

QWidget* UpdaterWindowTitled(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

template <class Widget>
QList<Widget*> UpdaterVisible(QWidget* window)
{
    QList<Widget*> shown;
    for (Widget* widget : window->findChildren<Widget*>())
        if (widget->isVisible())
            shown.push_back(widget);
    return shown;
}

QAbstractButton* UpdaterButtonNamed(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : UpdaterVisible<QAbstractButton>(window))
        if (button->text().remove(QLatin1Char('&')) == text || button->toolTip() == text)
            return button;
    return nullptr;
}

bool UpdaterShowsText(QWidget* window, const QString& text)
{
    for (QLabel* label : UpdaterVisible<QLabel>(window))
        if (label->text() == text)
            return true;
    return false;
}

const QString kUpdaterTitle = QStringLiteral("Assistant de mise à jour des devises");

// Clicks the assistant's button and waits for the text `next` (an empty
// text: until the assistant has gone).
bool UpdaterPress(const QString& button, const QString& next)
{
    QWidget* window = UpdaterWindowTitled(kUpdaterTitle);
    QAbstractButton* found = window ? UpdaterButtonNamed(window, button) : nullptr;
    if (!found || !found->isEnabled())
        return false;
    QTest::mouseClick(found, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            QWidget* now = UpdaterWindowTitled(kUpdaterTitle);
            return next.isEmpty() ? now == nullptr : now && UpdaterShowsText(now, next);
        },
        kProgramEventLimitMs);
}

class DevisesUpdaterProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        if (const char* home = std::getenv("HOME"))
            previousHome = home;
        home = root / "home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        previousTransport = InstallHttpTransport(std::make_unique<UpdaterRatesTransport>(asked));
        // Only the updater asks the service here: a group's services left
        // by an earlier test would add the scales check of each opening.
        previousUserServices = ORVSetUserServices(nullptr);
        // A French system: the script's "1,2" is one point two.
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
    }
    void TearDown() override
    {
        InstallHttpTransport(std::move(previousTransport));
        ORVSetUserServices(previousUserServices);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        CPSetTrustedScriptSources({});
        ORVSetUserCommandServices(nullptr);
        CPSetInternetScriptService(nullptr);
        if (previousHome)
            setenv("HOME", previousHome->c_str(), 1);
        GroupProgramTest::TearDown();
    }

    // The web service and the trusted source set as the user would, and
    // the sample group shown with a dollar at 1.1 for 100.
    ORVMainWindow* ShowGroupWithDollar()
    {
        InstallRows({"ORVSetUserCommandServices", "CPSetInternetScriptService"});
        unsigned char address[256];
        gGlobalPrefs->SetWebServiceAddress(CPUtf8ToPString(kUpdaterService, address));
        gGlobalPrefs->SetTrustedScriptSources({kUpdaterScriptSource});
        CPSetTrustedScriptSources(gGlobalPrefs->GetTrustedScriptSources());
        ORVMainWindow* window = ShowSampleGroup();
        group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        if (!window || !group)
            return nullptr;
        Devise dollar;
        dollar.taux = 1.1;
        dollar.base = 100;
        CPUtf8ToPString("Dollar US", dollar.monnaie);
        unsigned char code[256];
        group->GetDevises().AddResource(group->GetDevises().GetUniqueID(), CPUtf8ToPString("USD", code), &dollar,
                                        sizeof dollar, nullptr);
        return window;
    }
    Devise Dollar() const
    {
        Devise dollar;
        short id = 0;
        unsigned char code[256];
        group->GetDevises().ReadResource(CPUtf8ToPString("USD", code), &id, &dollar, sizeof dollar);
        return dollar;
    }
    // The accounts list's currency-update button clicked, then `steps`
    // taken inside the assistant's modal run; whether the button was there,
    // the steps ran and the assistant ended.
    static bool InUpdaterRun(const std::function<void()>& steps)
    {
        bool clicked = false;
        const bool ended = InAssistantRun(kUpdaterTitle, steps, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || top->windowTitle() == kUpdaterTitle)
                    continue;
                if (QAbstractButton* button =
                        UpdaterButtonNamed(top, QStringLiteral("Mettre à jour le cours des devises"))) {
                    clicked = true;
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        });
        return clicked && ended;
    }
    std::size_t AskedFor(const std::string& prefix) const
    {
        std::size_t count = 0;
        for (const std::string& url : asked)
            count += url.rfind(prefix, 0) == 0;
        return count;
    }

    std::filesystem::path home;
    std::vector<std::string> asked;
    ORVUserPreferences* group = nullptr;
    FakeReachability::Scope network{true};

private:
    std::optional<std::string> previousHome;
    std::unique_ptr<HttpTransport> previousTransport;
    ORVUserServices* previousUserServices = nullptr;
};

TEST_F(DevisesUpdaterProgram, TheAccountsListsButtonOpensTheAssistantAndItsEndUpdatesTheDollar)
{
    int boxes = 0;
    int boxesInked = 0;
    bool grabbed = false;
    std::size_t askedAfterQuit = 99;
    double tauxAfterQuit = 0;
    bool done = false;
    Devise updated;
    bool cached = false;
    short selected = 0;
    bool sameDay = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithDollar();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();

        // Opened on its options, then quit: nothing is asked of anyone.
        // Each time the assistant's steps are taken inside its modal run.
        ASSERT_TRUE(InUpdaterRun([&] {
            QWidget* assistant = UpdaterWindowTitled(kUpdaterTitle);
            EXPECT_TRUE(UpdaterShowsText(assistant, QStringLiteral("Mise à jour des devises")));
            const QList<QCheckBox*> checks = UpdaterVisible<QCheckBox>(assistant);
            boxes = checks.size();
            const QImage grab = assistant->grab().toImage();
            const QString png = QString::fromStdString(TestOutputPath("devises_update_assistant.png"));
            grabbed = grab.save(png, "PNG");
            const QImage saved(png);
            for (QCheckBox* box : checks) {
                EXPECT_TRUE(box->text() == QStringLiteral("Importer toutes les devises") ||
                            box->text() == QStringLiteral("Générer un journal de connexion"))
                    << box->text().toStdString();
                boxesInked += InkIn(saved, QRect(box->mapTo(assistant, QPoint(0, 0)), box->size())) > 20;
            }
            ASSERT_TRUE(UpdaterPress(QStringLiteral("Quitter"), QString()));
        })) << "no assistant from the accounts list's button";
        askedAfterQuit = asked.size();
        tauxAfterQuit = Dollar().taux;

        // Through the conditions to the run and its result.
        ASSERT_TRUE(InUpdaterRun([&] {
            ASSERT_TRUE(UpdaterPress(QStringLiteral("Suite"), QStringLiteral("Informations légales")));
            UpdaterWindowTitled(kUpdaterTitle)
                ->grab()
                .toImage()
                .save(QString::fromStdString(TestOutputPath("devises_conditions.png")), "PNG");
            done = UpdaterPress(QStringLiteral("Suite"), QStringLiteral("Mise à jour terminée..."));
            if (done)
                UpdaterWindowTitled(kUpdaterTitle)
                    ->grab()
                    .toImage()
                    .save(QString::fromStdString(TestOutputPath("devises_done.png")), "PNG");
            updated = Dollar();
            CPFileSpec caches;
            cached = CPGetCacheFolder(&caches) &&
                     std::filesystem::is_regular_file(caches.GetPath() / "Orvalis Mirolda" / "taux.txt");
            ASSERT_TRUE(done);
            ASSERT_TRUE(UpdaterPress(QStringLiteral("Quitter"), QString()));
        }));
        EXPECT_EQ(window->GetSelectedDisplayItem(), 1001) << "Quitter on the result leaves the accounts list";

        // The same day again: the script's copy runs, nothing is fetched.
        ASSERT_TRUE(InUpdaterRun([&] {
            sameDay = UpdaterPress(QStringLiteral("Suite"), QStringLiteral("Informations légales")) &&
                      UpdaterPress(QStringLiteral("Suite"), QStringLiteral("Mise à jour terminée..."));
            ASSERT_TRUE(UpdaterPress(QStringLiteral("Suite"), QString()));
        }));
        selected = window->GetSelectedDisplayItem();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(boxesInked, 2);
    EXPECT_EQ(askedAfterQuit, 0u);
    EXPECT_DOUBLE_EQ(tauxAfterQuit, 1.1);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(updated.taux, 1.2);
    EXPECT_DOUBLE_EQ(updated.base, 1);
    EXPECT_EQ(CPPStringToUtf8(updated.monnaie), "Dollar US");
    EXPECT_EQ(AskedFor(std::string(kUpdaterService) + "index.php?query=devisesUpdateScript"), 1u);
    EXPECT_EQ(AskedFor(std::string(kUpdaterScriptSource) + "taux.txt"), 1u) << "once a day";
    EXPECT_TRUE(cached) << "the script's copy of the day, in the program's cache folder";
    EXPECT_EQ(selected, 1902) << "Suite on the result asks for the currency list";
    EXPECT_TRUE(sameDay);
}

TEST_F(DevisesUpdaterProgram, AScriptFromASourceTheUserDoesNotTrustIsNeverFetched)
{
    bool refused = false;
    double taux = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithDollar();
        ASSERT_NE(window, nullptr);
        CPSetTrustedScriptSources({});
        DeliverQueuedEvents();
        ASSERT_TRUE(InUpdaterRun([&] {
            ASSERT_TRUE(UpdaterPress(QStringLiteral("Suite"), QStringLiteral("Informations légales")));
            refused = UpdaterPress(QStringLiteral("Suite"),
                                   QStringLiteral("Un problème est intervenu lors de la mise à jour de vos devises :"));
            if (refused) {
                bool said = false;
                for (QLabel* label : UpdaterVisible<QLabel>(UpdaterWindowTitled(kUpdaterTitle)))
                    said = said ||
                           label->text().startsWith(QStringLiteral(
                               "Impossible d'établir un lien dynamique avec le fichier de mise à jour des cours !"));
                EXPECT_TRUE(said) << "the error panel says the rates file could not be reached";
            }
            // Quitter, whatever step it stopped on.
            if (QWidget* left = UpdaterWindowTitled(kUpdaterTitle))
                if (QAbstractButton* quit = UpdaterButtonNamed(left, QStringLiteral("Quitter")))
                    QTest::mouseClick(quit, Qt::LeftButton);
        }));
        taux = Dollar().taux;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(refused);
    EXPECT_DOUBLE_EQ(taux, 1.1);
    EXPECT_EQ(AskedFor(kUpdaterScriptSource), 0u);
}

}  // namespace
