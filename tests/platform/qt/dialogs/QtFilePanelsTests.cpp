// The file panels on Qt: the open panel's type filter (greys, never
// hides), the open, folder and save panels driven as a user would, and the
// progress and password dialogs of the Qt dialog service.

#include "platform/qt/dialogs/CocoaOpenFileDelegate.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogService.h"
#include "platform/qt/dialogs/QtFilePanels.h"

#include "framework/core/CPDialogs.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/drawing/CPRecordingCursors.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files of every kind the filter tells apart.
class OpenFilterTest : public TemporaryFolderTest {
protected:
    // Where a file has content here, it is the same four bytes, so a difference in the filter's
    // answers comes from the type code set or from the name's extension. Etrange's code 0x80414243
    // has its top bit set, which makes it negative as a signed 32-bit number.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        Typed("Notes", 'TEXT');
        Typed("Rapport", 'PDF ');
        Typed("minuscules", 'text');
        Typed("Etrange", 0x80414243u);
        fs::create_directories(root / "Dossier.pdf");
        // The length is passed because the data starts with a zero byte: built from the pointer
        // alone, the string would end there and the file would be empty.
        Write(root / "Brut", std::string("\x00\x01\x02\xFF", 4));
        Write(root / "Comptes.cpt", std::string("\x00\x01\x02\xFF", 4));
    }
    // Writes the file before setting its type, since the type is an attribute of an existing file.
    // A failed ASSERT leaves this helper, not SetUp, so the remaining files are still made.
    void Typed(const char* name, unsigned int type)
    {
        Write(root / name, std::string("\x00\x01\x02\xFF", 4));
        ASSERT_TRUE(CPSetFileType(CPFileSpec(root / name), type));
    }
};

TEST_F(OpenFilterTest, TypedFilesAreEnabledOnlyForTheTypesAsked)
{
    // Three filters ask about the same entries: a list of two types, a list with nothing in it,
    // and no list at all. The last two differ: the empty list refuses a file whose type is known,
    // while the filter without a list accepts it.
    const CocoaOpenFileDelegate textOrAccounts({"TEXT", "CPT3"});
    // The vector is spelled out to pick the constructor that takes a list; empty braces alone
    // would call the default constructor and give the same filter as the next line.
    const CocoaOpenFileDelegate none{std::vector<std::string>{}};
    const CocoaOpenFileDelegate any;
    const struct {
        const char* name;
        bool enabled;        // for 'TEXT' and 'CPT3'
        bool enabledByNone;  // for an empty list
    } cases[] = {
        {"Notes", true, false},       {"Rapport", false, false}, {"minuscules", false, false},  // case counts
        {"Etrange", true, true},       // a negative code is no type
        {"Dossier.pdf", true, true},   // folders have no type
        {"Brut", true, true},          // nothing tells its type
        {"Comptes.cpt", true, false},  // the extension tells 'CPT3'
        {"Absent", true, true},        // no attributes to read
    };
    // Traced for Comptes.cpt: no type was set, the extension gives 'CPT3', the first list has it
    // and enables the file, the empty list does not and refuses it. Brut has neither type nor
    // extension, so even the empty list lets it through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOrAccounts.ShouldEnableURL(root / c.name), c.enabled);
        EXPECT_EQ(none.ShouldEnableURL(root / c.name), c.enabledByNone);
        EXPECT_TRUE(any.ShouldEnableURL(root / c.name));
    }
}

TEST_F(OpenFilterTest, OnAFileModelRefusedFilesAreGreyedNotHidden)
{
    EnsureQtApplication();
    QFileSystemModel files;
    bool loaded = false;
    // Connected before the root path is set, so the signal cannot be missed. The model reads the
    // folder on a thread of its own and reports back through the event loop, which is why an
    // application must exist first.
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, [&] { loaded = true; });
    const QModelIndex folder = files.setRootPath(QString::fromStdString(root.string()));
    // Waits for the signal and for the rows together. Seven is the count of entries made by SetUp:
    // four typed files, one folder and the two untyped files. Rows read too early would make the
    // list of greyed names too short.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded && files.rowCount(folder) == 7; }, 5000));
    CocoaOpenFileDelegate filter({"TEXT"});
    filter.setSourceModel(&files);
    // An index belongs to the model that made it, so the folder's index has to be translated
    // before the filter can be asked about its rows. The count of seven after it shows that no row
    // was dropped.
    const QModelIndex shown = filter.mapFromSource(folder);
    ASSERT_EQ(filter.rowCount(shown), 7);
    std::vector<std::string> greyed;
    for (int row = 0; row < filter.rowCount(shown); ++row) {
        const QModelIndex item = filter.index(row, 0, shown);
        // Both flags must be gone: an item that is greyed but still selectable could be chosen all
        // the same. With 'TEXT' as the one type, Etrange, Brut and the folder stay enabled because
        // they have no type to refuse.
        if (!(filter.flags(item) & Qt::ItemIsEnabled)) {
            EXPECT_FALSE(filter.flags(item) & Qt::ItemIsSelectable);
            greyed.push_back(item.data().toString().toStdString());
        }
    }
    // Sorting makes the comparison independent of the model's row order. The comparison is by
    // bytes, so capitals come before small letters and "minuscules" ends up last.
    std::sort(greyed.begin(), greyed.end());
    EXPECT_EQ(greyed, (std::vector<std::string>{"Comptes.cpt", "Rapport", "minuscules"}));
}

// The panels, answered by a user who acts on them once they are up.
class QtFilePanelsTest : public TemporaryFolderTest {
protected:
    // Puts the Qt panels in place as the service behind the CPStandard calls and keeps the one
    // they replace. Only the PDF is given an explicit type; Notes.txt has just its extension.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        EnsureQtApplication();
        mPrevious = CPSetFilePanelService(&panels);
        // The panel calls block until the panel closes, so a step that fails to close it would
        // hang the run. The guard reports the failure and closes the modal window, which lets the
        // blocked call return.
        mGuard.setSingleShot(true);
        QObject::connect(&mGuard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the panel stayed open";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        Write(root / "Notes.txt", "notes");
        Write(root / "Rapport.pdf", "%PDF-1.4");
        ASSERT_TRUE(CPSetFileType(CPFileSpec(root / "Rapport.pdf"), 'PDF '));
        fs::create_directories(root / "Archives");
    }
    // The guard is stopped first so that it cannot fire during the cleanup, and the previous
    // service is put back before the panels member is destroyed. The temporary folder goes last,
    // after the widgets that may still show it.
    void TearDown() override
    {
        mGuard.stop();
        CPSetFilePanelService(mPrevious);
        DeleteReleasedWidgets();
        TemporaryFolderTest::TearDown();
    }

    // The steps run in turn on the panel once it is up, each after the
    // events the one before caused.
    void WhenUp(std::vector<std::function<void(QFileDialog&)>> steps)
    {
        // Starting a running timer restarts it, so a test that calls this several times has ten
        // seconds from the latest call.
        mGuard.start(10000);
        mSteps = std::move(steps);
        // The zero timer fires once an event loop runs, which is the panel's own modal loop.
        // WhenUp must therefore come before the call that opens the panel; after it, the steps
        // would come too late.
        QTimer::singleShot(0, [this] { NextStep(); });
    }

    // Runs one step and queues the following one. If the active modal widget is not a file dialog,
    // because the panel has closed or a message box lies over it, the chain ends and the steps
    // left over stay unused until WhenUp replaces them.
    void NextStep()
    {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (panel == nullptr || mSteps.empty())
            return;
        auto step = std::move(mSteps.front());
        mSteps.erase(mSteps.begin());
        // Queued before the step runs, because a step may block in a loop of its own, as accepting
        // does when a question box opens. The following step would then run inside that inner loop
        // and find the box instead of the panel.
        if (!mSteps.empty())
            QTimer::singleShot(0, [this] { NextStep(); });
        step(*panel);
    }

    // What the panel's accept button does.
    static void Accept(QFileDialog& panel) { QMetaObject::invokeMethod(&panel, "accept", Qt::DirectConnection); }
    // The user types the name (or the whole path) and accepts.
    static void Type(QFileDialog& panel, const QString& text)
    {
        // This is the object name of the name field in Qt's own dialog widget. A native system
        // dialog has no such child, so the steps depend on the panel being made with
        // DontUseNativeDialog.
        auto* field = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
    }
    // Builds a step that types the path and accepts. The path is captured by value, as the step
    // runs after this call's argument is gone. Accept goes through invokeMethod because
    // QFileDialog::accept is protected.
    static std::function<void(QFileDialog&)> Choose(fs::path path)
    {
        return [path](QFileDialog& panel) {
            Type(panel, QString::fromStdString(path.string()));
            Accept(panel);
        };
    }
    static void Cancel(QFileDialog& panel) { panel.reject(); }

    QtFilePanels panels;
    std::vector<std::function<void(QFileDialog&)>> mSteps;

private:
    CPFilePanelService* mPrevious = nullptr;
    QTimer mGuard;
};

TEST_F(QtFilePanelsTest, WithoutTypesTheOpenPanelTakesAnyFileAndWithTypesRefusesOthers)
{
    QString button;
    bool modal = false;
    // The first step only looks at the panel and leaves it open, the second answers it. The locals
    // captured by reference are still alive then, because the blocking call below runs both steps.
    WhenUp({[&](QFileDialog& panel) {
                button = panel.labelText(QFileDialog::Accept);
                modal = panel.windowModality() == Qt::ApplicationModal &&
                        panel.testOption(QFileDialog::DontUseNativeDialog);
            },
            Choose(root / "Rapport.pdf")});
    const CPFileSpec start(root);
    CPFileSpec chosen;
    // A null list with a count of 0 means no filter, so the typed PDF is accepted. The call with
    // 'TEXT' further down refuses the same file.
    ASSERT_TRUE(CPStandardOpenFile(PStr("?"), &start, nullptr, 0, false, nullptr, &chosen, nullptr));
    EXPECT_EQ(chosen.GetPath(), root / "Rapport.pdf");
    EXPECT_EQ(button.toStdString(), "Ouvrir");
    EXPECT_TRUE(modal);

    // 'TEXT' only: the PDF file is refused and the panel stays up.
    bool stayedUp = false;
    // If the PDF were taken, the panel would close, the second step would not run and stayedUp
    // would remain false. The third step gives an acceptable file so that the blocked call can
    // return.
    WhenUp({Choose(root / "Rapport.pdf"), [&](QFileDialog& panel) { stayedUp = panel.isVisible(); },
            Choose(root / "Notes.txt")});
    unsigned int types[] = {'TEXT'};
    ASSERT_TRUE(CPStandardChooseFile(PStr("?"), &start, types, 1, false, nullptr, &chosen, nullptr));
    EXPECT_TRUE(stayedUp);
    EXPECT_EQ(chosen.GetPath(), root / "Notes.txt");
}

TEST_F(QtFilePanelsTest, TheFolderPanelNeverReturnsAPlainFile)
{
    bool stayedUp = false;
    // Naming a plain file must leave the panel open. As in the open panel's test, stayedUp turns
    // true only if the second step still finds the panel, and the folder chosen last ends the
    // call.
    WhenUp({Choose(root / "Notes.txt"), [&](QFileDialog& panel) { stayedUp = panel.isVisible(); },
            Choose(root / "Archives")});
    const CPFileSpec start(root);
    CPFileSpec chosen;
    ASSERT_TRUE(CPStandardChooseFolder(PStr("?"), &start, &chosen, nullptr));
    EXPECT_TRUE(stayedUp);
    EXPECT_EQ(chosen.GetPath(), root / "Archives");
}

TEST_F(QtFilePanelsTest, SavingOverAnExistingFileAsksAndSetsReplacing)
{
    const auto confirmReplace = [](QFileDialog& panel) {
        // Accepting opens the question box and blocks until it is answered, so the click has to be
        // queued beforehand; it then runs in the box's own loop. The button is found by its text,
        // which fixes the French wording too.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Remplacer"))
                    button->click();
            }
        });
        // Types the name of the file made by SetUp over the suggested Nouveau.pack, which does not
        // exist and would raise no question.
        Type(panel, QStringLiteral("Notes.txt"));
        Accept(panel);
    };
    QString label;
    WhenUp({[&](QFileDialog& panel) { label = panel.labelText(QFileDialog::FileName); }, confirmReplace});
    const CPFileSpec start(root);
    CPFileSpec chosen;
    bool replacing = false;
    ASSERT_TRUE(
        CPStandardSaveFile(PStr("Fichier pack :"), PStr("Nouveau.pack"), &start, 'PACK', &chosen, &replacing, nullptr));
    EXPECT_EQ(chosen.GetPath(), root / "Notes.txt");
    EXPECT_TRUE(replacing);
    EXPECT_EQ(label.toStdString(), "Fichier pack :");

    // A new name replaces nothing, whatever the caller's flag said.
    WhenUp({Accept});
    // replacing is still true from the call above, so reading false afterwards shows that the
    // panel wrote it. The suggested name is accepted untouched.
    ASSERT_TRUE(CPStandardSaveFile(PStr("?"), PStr("Nouveau.pack"), &start, 'PACK', &chosen, &replacing, nullptr));
    EXPECT_EQ(chosen.GetPath(), root / "Nouveau.pack");
    EXPECT_FALSE(replacing);
}

TEST_F(QtFilePanelsTest, CancellingAnyPanelWritesNothing)
{
    const CPFileSpec start(root);
    // Both outputs start with values that a cancelled panel would not produce by itself: a path
    // that no panel was given, and a flag that is already true. A write by one of the three calls
    // would show in the checks at the end.
    const CPFileSpec before(root / "avant");
    CPFileSpec chosen = before;
    bool replacing = true;
    WhenUp({Cancel});
    EXPECT_FALSE(CPStandardOpenFile(PStr("?"), &start, nullptr, 0, false, nullptr, &chosen, nullptr));
    WhenUp({Cancel});
    EXPECT_FALSE(CPStandardChooseFolder(PStr("?"), &start, &chosen, nullptr));
    WhenUp({Cancel});
    EXPECT_FALSE(CPStandardSaveFile(PStr("?"), PStr("x"), &start, 'TEXT', &chosen, &replacing, nullptr));
    EXPECT_EQ(chosen, before);
    EXPECT_TRUE(replacing);
}

// The Qt dialog service with the described dialogs on Qt.
class QtDescribedDialogsTest : public ::testing::Test {
protected:
    // Describes the two dialogs under the numbers 906 and 905, then replaces five global hooks,
    // keeping what each held. The host factory is read through a getter returning a reference, so
    // its address is kept for the setter.
    QtDescribedDialogsTest()
    {
        EnsureQtApplication();
        CPDialogDescription progress;
        progress.title = "Progression";
        progress.count = 2;
        progress.width = 309;
        progress.height = 71;
        progress.items = {Item(1, kItemTypeStaticText, 10, 10, 288, 31),
                          Item(2, kItemTypeProgressBar, 10, 45, 290, 14)};
        table.Add(906, progress);
        CPDialogDescription password;
        password.title = "Mot de passe";
        password.count = 5;
        password.width = 435;
        password.height = 157;
        password.items = {Item(1, kItemTypeDefaultButton, 287, 80, 100, 20, "OK"),
                          Item(2, kItemTypeButton, 174, 80, 100, 20, "Annuler"),
                          Item(3, kItemTypeStaticText, 78, 13, 312, 15),
                          Item(4, kItemTypePasswordText, 83, 41, 294, 16), Item(5, kItemTypeIcon, 23, 13, 32, 32)};
        table.Add(905, password);
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);
        mPreviousService = CPSetDialogService(&service);
        mPreviousPlatform = CPSetDrawingPlatform(&cursors);
    }
    // The clock goes first, because a test's clock captures that test's locals. The hooks are then
    // put back in the reverse order of their installation, before the members they point to are
    // destroyed.
    ~QtDescribedDialogsTest() override
    {
        CPDialDialog::SetClockForTesting(nullptr);
        CPSetDrawingPlatform(mPreviousPlatform);
        CPSetDialogService(mPreviousService);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        DeleteReleasedWidgets();
    }

    // Finds the window by the title given in the description. Null means that no such window is
    // visible, which the export test relies on both before the window appears and after it closes.
    static QProgressBar* VisibleBar()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == QStringLiteral("Progression"))
                return window->findChild<QProgressBar*>();
        }
        return nullptr;
    }

    CPDialogDescriptionTable table;
    QtDialogHostFactory factory;
    QtDialogService service;
    CPRecordingCursors cursors;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory;
    CPDialogService* mPreviousService;
    CPDrawingPlatform* mPreviousPlatform;
};

TEST_F(QtDescribedDialogsTest, AResourceSetExportDrivesTheProgressBar)
{
    CPMemoryResourceStorage storage;
    EntrySet set{storage};
    // Twenty resources give the export enough steps for the bar to be seen at several values.
    // Their titles run from "Poste 1" to "Poste 20".
    for (short id = 1; id <= 20; ++id)
        set.AddResource(id, PStr("Poste " + std::to_string(id)), MakeEntry(id * 10, id, ""), nullptr);
    EntryStructure structure{&set};
    CPHandleStream bytes{true, true};
    CPTabCrStream stream{&bytes, true};
    CPImExStructure columns(&structure, false);

    // Each look at the clock is a second later, so the window shows at once
    // after its delay; the bar is noted each time.
    std::uint32_t now = 3'800'000'000u;
    std::vector<int> seen;
    // A value is noted only when it differs from the last one: readings of 0, 0, 5, 5, 10 leave 0,
    // 5, 10. A bar that moved back would add a smaller value and fail the sorted check.
    CPDialDialog::SetClockForTesting([&] {
        if (QProgressBar* bar = VisibleBar()) {
            if (seen.empty() || seen.back() != bar->value())
                seen.push_back(bar->value());
        }
        // Returns the time and then moves it on, so two looks in a row give 3800000000 and
        // 3800000001. The value is too large for a signed 32-bit integer, hence the unsigned type.
        return now++;
    });
    CPResourceSetExportResources(set, stream, structure, columns);

    ASSERT_GE(seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(VisibleBar(), nullptr);  // closed with the operation
    // The busy cursor must come first and the arrow last, so the export also has to give the
    // pointer back when it ends.
    ASSERT_GE(cursors.cursors.size(), 2u);
    EXPECT_EQ(cursors.cursors.front(), CPPlatformCursor::Busy);
    EXPECT_EQ(cursors.cursors.back(), CPPlatformCursor::Arrow);
}

TEST_F(QtDescribedDialogsTest, ThePasswordQuestionIsTheDescribedDialog)
{
    // 200 characters are more than a signed byte can count (127) and still fit the 256-byte
    // buffer, so a length cut short or misread would show in the comparison.
    const std::string typed(200, 'p');
    QString shownTitle;
    // Queued before the question is asked, since that call blocks; the lambda runs in the dialog's
    // modal loop. The text arrives as key events, and Return answers the dialog as a user would.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        shownTitle = window->windowTitle();
        auto* field = window->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        field->setFocus();
        QTest::keyClicks(field, QString::fromStdString(typed));
        QTest::keyClick(field, Qt::Key_Return);
    });
    unsigned char password[256] = {0};
    ASSERT_TRUE(CPAskPasswordDialog(PStr("Mot de passe pour Famille :"), password));
    EXPECT_EQ(Bytes(password), typed);
    EXPECT_EQ(shownTitle.toStdString(), "Mot de passe");
}

}  // namespace
