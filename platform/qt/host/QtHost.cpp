#include "platform/qt/host/QtHost.h"

#include <QApplication>

#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/drawing/CPPdfService.h"
#include "platform/qt/windows/CocoaMenuBar.h"
#include "platform/qt/print/PdfGraphicEnv.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogService.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/dialogs/QtFilePanels.h"
#include "platform/qt/forms/QtFormEventPoster.h"
#include "platform/qt/forms/QtFormItemAnimator.h"
#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/print/QtPrintSystem.h"
#include "platform/qt/dialogs/QtSystemFeedback.h"

struct QtHost::State {
    State(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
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
