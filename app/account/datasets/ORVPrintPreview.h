#pragma once
// The print preview window belongs to the display layer, far above the
// modules that ask for it: the modules call ORVMakePrintPreview, and the
// display layer installs the maker at start-up (tests install a double).

#include <memory>

class CPLifeControler;
class CPPlateformWindowOwnerSupervisor;
class CPPrintable;
class CPPrintFormat;
class CPPrintPreviewBase;
class ORVModule;
class ORVWindowPosSet;

class ORVPrintPreviewMaker {
public:
    virtual ~ORVPrintPreviewMaker() = default;
    // A preview of `printable` laid out by `format`, its window titled
    // `title` (length-prefixed) and placed from `positions`; it lives no
    // longer than `controler`. Failures reach the caller.
    virtual CPPrintPreviewBase* MakePrintPreview(CPPlateformWindowOwnerSupervisor& supervisor,
                                                 CPLifeControler& controler, CPPrintable& printable,
                                                 CPPrintFormat& format, const unsigned char* title,
                                                 ORVWindowPosSet& positions) = 0;
};

// Installs `maker` (null removes it); answers the one installed before.
std::unique_ptr<ORVPrintPreviewMaker> ORVInstallPrintPreviewMaker(std::unique_ptr<ORVPrintPreviewMaker> maker);

// Through the installed maker; null when none is installed. The caller owns
// the preview.
CPPrintPreviewBase* ORVMakePrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPLifeControler& controler,
                                        CPPrintable& printable, CPPrintFormat& format, const unsigned char* title,
                                        ORVWindowPosSet& positions);

// A module's preview, titled as the module's window (untitled without one).
CPPrintPreviewBase* ORVMakeModulePrintPreview(ORVModule& module, CPPlateformWindowOwnerSupervisor& supervisor,
                                              CPLifeControler& controler, CPPrintable& printable,
                                              CPPrintFormat& format, ORVWindowPosSet& positions);
