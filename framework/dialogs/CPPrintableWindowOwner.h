#pragma once
// The window owner whose window can be printed. It is at once the printable,
// its one page format and print settings, the print handler and the window's
// owner: a subclass says how its content paginates and draws (Paginate,
// PrintContents) and gets the page setup, print and print preview commands.
// The handler part prints the owner itself with the owner's own format.

#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPWindowOwner.h"

inline constexpr unsigned long kCPPageSetupCommand = 8;
inline constexpr unsigned long kCPPrintCommand = 9;
inline constexpr unsigned long kCPPrintPreviewCommand = 930;

class CPPrintableWindowOwner : public CPPrintable, public CPPrintFormat, public CPPrintHandler, public CPWindowOwner {
public:
    // The format starts as the print system's defaults.
    explicit CPPrintableWindowOwner(CPPlateformWindowOwnerSupervisor& supervisor);
    ~CPPrintableWindowOwner() override = default;

    // True; a subclass answers false to disable printing for a moment.
    virtual bool IsPrintable();
    // Commands 8, 9 and 930 are handled here, enabled when the owner is
    // printable and a print system gave it a page format (the checked flag
    // is left alone); every other command is the window owner's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // The page setup panel; the print panel then the job; the preview. A
    // failure is reported to the user here, where the action starts.
    virtual void DoUserPageSetup();
    virtual void DoUserPrint();
    virtual void DoUserPrintPreview();
};
