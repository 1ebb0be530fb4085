/*
 * Passes each print question on to the print system made by a module, which is loaded on the first
 * question and kept for the later ones.
 */
#include "platform/qt/host/QtModulePrintSystem.h"

#include "platform/qt/printers/QtPrintModule.h"
#include "system/Modules.h"

QtModulePrintSystem::QtModulePrintSystem() = default;
QtModulePrintSystem::~QtModulePrintSystem() = default;

CPPrintSystem* QtModulePrintSystem::Loaded()
{
    // Marked before the lookup, so a failed load is not tried again: later questions get the same
    // null, and mError keeps the reason.
    if (!mTried) {
        mTried = true;
        const auto make = reinterpret_cast<decltype(&ORVMakePrintSystem)>(
            ModuleSymbol(kPrintModule, kMakePrintSystemEntry, &mError));
        if (make)
            mLoaded.reset(make());
    }
    return mLoaded.get();
}

std::unique_ptr<CPPrintSystemSession> QtModulePrintSystem::CreateSession()
{
    CPPrintSystem* system = Loaded();
    return system ? system->CreateSession() : nullptr;
}

bool QtModulePrintSystem::GetCurrentPrinterName(unsigned char* name)
{
    CPPrintSystem* system = Loaded();
    // Without a system this is false and `name` is left unwritten.
    return system && system->GetCurrentPrinterName(name);
}

bool QtModulePrintSystem::PrinterExists(const unsigned char* name)
{
    CPPrintSystem* system = Loaded();
    return system && system->PrinterExists(name);
}

bool QtModulePrintSystem::SetCurrentPrinter(const unsigned char* name)
{
    CPPrintSystem* system = Loaded();
    return system && system->SetCurrentPrinter(name);
}
