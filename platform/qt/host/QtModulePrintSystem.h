#pragma once
// The program's print system: QtPrintSystem from the print module, loaded
// with the first question asked, so that Qt's print support is no part of
// the start. Without the module no session opens and no printer is known;
// LoadError() says why.

#include "framework/drawing/CPPrintSystem.h"

#include <memory>
#include <string>

class QtModulePrintSystem final : public CPPrintSystem {
public:
    QtModulePrintSystem();
    ~QtModulePrintSystem() override;

    std::unique_ptr<CPPrintSystemSession> CreateSession() override;
    bool GetCurrentPrinterName(unsigned char* name) override;
    bool PrinterExists(const unsigned char* name) override;
    bool SetCurrentPrinter(const unsigned char* name) override;

    // Why the module could not be loaded; empty when it was, or before the
    // first question.
    const std::string& LoadError() const { return mError; }

private:
    // Null when the module cannot be loaded.
    CPPrintSystem* Loaded();

    std::unique_ptr<CPPrintSystem> mLoaded;
    bool mTried = false;
    std::string mError;
};
