#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/drawing/CPPdfService.h"
#include "platform/qt/CocoaMenuBar.h"
#include "platform/qt/PdfGraphicEnv.h"
#include "platform/qt/QtDialogController.h"
#include "platform/qt/QtDialogService.h"
#include "platform/qt/QtDrawingPlatform.h"
#include "platform/qt/QtFilePanels.h"
#include "platform/qt/QtFormEventPoster.h"
#include "platform/qt/QtFormItemAnimator.h"
#include "platform/qt/QtFormViewPlatform.h"
#include "platform/qt/QtHostFactory.h"
#include "platform/qt/QtPrintSystem.h"
#include "platform/qt/QtSystemFeedback.h"

namespace {

// Qt's own texts (the buttons and places of the standard panels, the
// names of their filters) in French, as the rest of the program speaks:
// the translations of the system's Qt, when they are installed.
void LoadQtFrenchTexts(QTranslator& translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace

struct QtHost::State {
    State(int& argc, char** argv) : application(argc, argv) { LoadQtFrenchTexts(qtTexts); }
    QApplication application;
    QTranslator qtTexts;
    QtHostFactory hosts;
    QtDialogHostFactory dialogs;
    QtDialogService standardDialogs;
    QtFilePanels filePanels;
    // After the application object, which its menus need.
    CocoaMenuBar menuBar;
    QtPrintSystem printSystem;
    QtFormViewPlatform forms;
    QtFormItemAnimator formAnimator;
    QtFormEventPoster formEvents;
};

QtHost::QtHost(int& argc, char** argv) : mState(std::make_unique<State>(argc, argv))
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvalis.fr"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis"));
    CPSetPdfService(&TheQtPdfService());
    CPSetPrintSystem(&mState->printSystem);
    InstallQtDrawingPlatform();
    CPSetHostFactory(&mState->hosts);
    CPSetDialogHostFactory(&mState->dialogs);
    CPSetDialogService(&mState->standardDialogs);
    CPSetFilePanelService(&mState->filePanels);
    CPSetResourceChooserService(&CPDialogResourceChooser());
    InstallSystemFeedback(MakeQtSystemFeedback());
    CPSetMenuBarHost(&mState->menuBar);
    CPSetFormViewPlatform(&mState->forms);
    CPSetFormItemAnimator(&mState->formAnimator);
    CPSetFormEventPoster(&mState->formEvents);
}

QtHost::~QtHost()
{
    CPSetFormEventPoster(nullptr);
    CPSetFormItemAnimator(nullptr);
    CPSetFormViewPlatform(nullptr);
    CPSetMenuBarHost(nullptr);
    InstallSystemFeedback(nullptr);
    CPSetResourceChooserService(nullptr);
    CPSetFilePanelService(nullptr);
    CPSetDialogService(nullptr);
    CPSetDialogHostFactory(nullptr);
    CPSetHostFactory(nullptr);
    RemoveQtDrawingPlatform();
    CPSetPrintSystem(nullptr);
    CPSetPdfService(nullptr);
}
