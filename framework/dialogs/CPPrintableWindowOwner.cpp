#include "framework/dialogs/CPPrintableWindowOwner.h"

#include "framework/core/CPException.h"

CPPrintableWindowOwner::CPPrintableWindowOwner(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPPrintable(),
      CPPrintFormat(),
      CPPrintHandler(static_cast<CPPrintable&>(*this), static_cast<CPPrintFormat&>(*this)),
      CPWindowOwner(supervisor)
{
}

bool CPPrintableWindowOwner::IsPrintable()
{
    return true;
}

bool CPPrintableWindowOwner::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kCPPageSetupCommand:
        case kCPPrintCommand:
        case kCPPrintPreviewCommand: *enabled = IsPrintable() && PrintSetupAvailable(); return true;
        default: return CPWindowOwner::GetCommandState(command, enabled, checked);
    }
}

bool CPPrintableWindowOwner::DoCommand(unsigned long command)
{
    switch (command) {
        case kCPPageSetupCommand: DoUserPageSetup(); return true;
        case kCPPrintCommand: DoUserPrint(); return true;
        case kCPPrintPreviewCommand: DoUserPrintPreview(); return true;
        default: return CPWindowOwner::DoCommand(command);  // may delete this owner
    }
}

void CPPrintableWindowOwner::DoUserPageSetup()
{
    try {
        PageSetup();
    } catch (...) {
        CPReportCurrentException();
    }
}

void CPPrintableWindowOwner::DoUserPrint()
{
    try {
        PrintDocument(true);
    } catch (...) {
        CPReportCurrentException();
    }
}

void CPPrintableWindowOwner::DoUserPrintPreview()
{
    try {
        PreviewDocument();
    } catch (...) {
        CPReportCurrentException();
    }
}
