/*
 * Keeps one process-wide print preview maker and forwards preview requests to it, so that the
 * modules asking for a preview need not know the window code; a request made while no maker is
 * installed answers null.
 */
#include "app/account/datasets/ORVPrintPreview.h"

#include "app/application/ORVModule.h"
#include "framework/ui/CPWindow.h"

#include <utility>

namespace {

std::unique_ptr<ORVPrintPreviewMaker>& InstalledMaker()
{
    // A function-local static is built at its first use, so a maker can be installed during static
    // initialisation without depending on the order in which files are initialised.
    static std::unique_ptr<ORVPrintPreviewMaker> maker;
    return maker;
}

}  // namespace

std::unique_ptr<ORVPrintPreviewMaker> ORVInstallPrintPreviewMaker(std::unique_ptr<ORVPrintPreviewMaker> maker)
{
    return std::exchange(InstalledMaker(), std::move(maker));
}

CPPrintPreviewBase* ORVMakePrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPLifeControler& controler,
                                        CPPrintable& printable, CPPrintFormat& format, const unsigned char* title,
                                        ORVWindowPosSet& positions)
{
    ORVPrintPreviewMaker* maker = InstalledMaker().get();
    if (!maker)
        return nullptr;
    return maker->MakePrintPreview(supervisor, controler, printable, format, title, positions);
}

CPPrintPreviewBase* ORVMakeModulePrintPreview(ORVModule& module, CPPlateformWindowOwnerSupervisor& supervisor,
                                              CPLifeControler& controler, CPPrintable& printable,
                                              CPPrintFormat& format, ORVWindowPosSet& positions)
{
    unsigned char title[256] = {0};
    // Without a window the zeroed buffer stays an empty length-prefixed title.
    if (CPWindow* window = module.GetWindow())
        window->GetName(title);
    return ORVMakePrintPreview(supervisor, controler, printable, format, title, positions);
}
