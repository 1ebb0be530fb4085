#pragma once
// The print system of this platform (installed by QtHost): sessions over a
// QPrinter, the print panel (QPrintDialog) with the page range read back,
// the page setup panel (QPageSetupDialog), and pages drawn through the one
// QPainter environment (CPQuartzGraphicEnv) in points.
//
// A page's environment places the session's drawing rectangle (top 0, left
// the left margin, as the print pipeline measures it) on the printable area
// of the paper: the frame's top-left corner is the printable area's.

#include "framework/drawing/CPPrintSystem.h"

#include <memory>
#include <string>

class QPrinter;

// The panels a session shows. The defaults run the Qt dialogs over the
// active window; tests install their own.
class QtPrintPanels {
public:
    virtual ~QtPrintPanels() = default;
    // Each session's printer before its first use (tests send it to a PDF
    // file here). Nothing here.
    virtual void PreparePrinter(QPrinter& printer);
    // True when the user confirmed; the printer then holds the choices.
    virtual bool RunPageSetup(QPrinter& printer);
    // The printer holds the format and copies; `lastPage` (0 when unknown)
    // bounds the range the user may choose. True when confirmed: the
    // printer then holds the range (a page range, or all pages).
    virtual bool RunPrint(QPrinter& printer, int lastPage);
};

class QtPrintSystem final : public CPPrintSystem {
public:
    QtPrintSystem();
    explicit QtPrintSystem(std::unique_ptr<QtPrintPanels> panels);
    ~QtPrintSystem() override;

    std::unique_ptr<CPPrintSystemSession> CreateSession() override;
    bool GetCurrentPrinterName(unsigned char* name) override;
    bool PrinterExists(const unsigned char* name) override;
    bool SetCurrentPrinter(const unsigned char* name) override;

private:
    std::unique_ptr<QtPrintPanels> mPanels;
    std::string mPrinterName;  // UTF-8; empty for the system's default
};

// The status of a printer that failed to begin, turn or end a page.
inline constexpr short kQtPrintFailed = -1;
