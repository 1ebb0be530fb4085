#pragma once
// A print system with the default page format and print settings and
// nothing more: its panels are refused and nothing prints. Install it with
// CPSetPrintSystem where a print format needs a page format to exist.

#include <memory>

#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPPrintSystem.h"

class CPDefaultsPrintSession : public CPPrintSystemSession {
public:
    void GetDefaultPageFormat(CPPageFormat& format) override { format = CPPageFormat(); }
    void GetDefaultPrintSettings(CPPrintSettings& settings) override { settings = CPPrintSettings(); }
    bool ValidatePageFormat(CPPageFormat&) override { return true; }
    bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
    bool PageSetupPanel(CPPageFormat&) override { return false; }
    bool PrintPanel(CPPageFormat&, CPPrintSettings&) override { return false; }
    short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override { return kCPPrintCancelled; }
    short EndDocument(bool) override { return 0; }
    short BeginPage(std::unique_ptr<CPGraphicEnv>&) override { return kCPPrintCancelled; }
    short EndPage() override { return 0; }
};

class CPDefaultsPrintSystem : public CPPrintSystem {
public:
    std::unique_ptr<CPPrintSystemSession> CreateSession() override
    {
        return std::make_unique<CPDefaultsPrintSession>();
    }
    bool GetCurrentPrinterName(unsigned char* name) override
    {
        name[0] = 0;
        return false;
    }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }
};
