/*
 * Puts a set of Qt services into the framework's global hooks for a QtHost and takes them out
 * again. Two functions, handed out as a QtHostSteps pair, do the work: the first builds one heap
 * object holding the services and registers pointers into it, the second clears those hooks and
 * then destroys the object. The hooks are process-wide, so one installation is live at a time, and
 * removal has to follow installation.
 */
#include "tests/platform/qt/host/QtHostServices.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPMenuBar.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrintSystem.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/lists/CPTableViewHost.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/ui/CPHostFactory.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/dialogs/QtDialogHosts.h"
#include "platform/qt/dialogs/QtDialogService.h"
#include "platform/qt/dialogs/QtFilePanels.h"
#include "platform/qt/dialogs/QtSystemFeedback.h"
#include "platform/qt/forms/QtFormEventPoster.h"
#include "platform/qt/forms/QtFormItemAnimator.h"
#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/print/PdfGraphicEnv.h"
#include "platform/qt/printers/QtPrintSystem.h"
#include "platform/qt/windows/CocoaMenuBar.h"
#include "system/SystemFeedback.h"

#include <memory>

namespace {

struct QtServices {
    QtHostFactory hosts;
    std::unique_ptr<CPDialogHostFactory> dialogs = MakeQtDialogHostFactory();
    QtDialogService standardDialogs;
    QtFilePanels filePanels;
    CocoaMenuBar menuBar;
    QtPrintSystem printSystem;
    QtFormViewPlatform forms;
    QtFormItemAnimator formAnimator;
    QtFormEventPoster formEvents;
};

std::unique_ptr<QtServices> gServices;

void InstallServices()
{
    // Built first, since the setters below take addresses inside it; it must stay in place until
    // the hooks are cleared. The PDF service and the resource chooser come from functions of their
    // own and do not live in it.
    gServices = std::make_unique<QtServices>();
    CPSetPdfService(&TheQtPdfService());
    CPSetPrintSystem(&gServices->printSystem);
    InstallQtDrawingPlatform();
    CPSetHostFactory(&gServices->hosts);
    CPSetDialogHostFactory(gServices->dialogs.get());
    CPSetDialogService(&gServices->standardDialogs);
    CPSetFilePanelService(&gServices->filePanels);
    CPSetResourceChooserService(&CPDialogResourceChooser());
    InstallSystemFeedback(MakeQtSystemFeedback());
    CPSetMenuBarHost(&gServices->menuBar);
    // The same object already serves as host factory, so removal has two hooks to clear for it.
    CPSetTableViewHostFactory(&gServices->hosts);
    CPSetFormViewPlatform(&gServices->forms);
    CPSetFormItemAnimator(&gServices->formAnimator);
    CPSetFormEventPoster(&gServices->formEvents);
}

// Undoes the installation in exact reverse order. Hooks go back to null, not to whatever was set
// before.
void RemoveServices()
{
    CPSetFormEventPoster(nullptr);
    CPSetFormItemAnimator(nullptr);
    CPSetFormViewPlatform(nullptr);
    CPSetTableViewHostFactory(nullptr);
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
    // Last, because until here a hook could still point into the object.
    gServices.reset();
}

}  // namespace

QtHostSteps QtHostServicesForTesting()
{
    return QtHostSteps{&InstallServices, &RemoveServices};
}
