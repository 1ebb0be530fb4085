#pragma once
// What the print pipeline needs of the platform's print system: sessions,
// default page formats and print settings, the page setup and print panels,
// and print documents whose pages are drawn through a drawing environment.
// The platform layer installs its implementation at start-up; without one
// printing is not available.

#include <memory>
#include <string>

class CPGraphicEnv;

enum CPPageOrientation : short {
    kCPPortrait = 1,
    kCPLandscape = 2,
    kCPReversePortrait = 3,
    kCPReverseLandscape = 4,
};

// A page format: the paper (its size in points, upright), the orientation,
// and margins in points around the printable area of the page as it is
// oriented.
struct CPPageFormat {
    short orientation = kCPPortrait;
    std::string paperName = "A4";
    double paperWidth = 595.276;
    double paperHeight = 841.89;
    double marginTop = 18;
    double marginLeft = 18;
    double marginBottom = 18;
    double marginRight = 18;
};

// Print settings of one job. A last page of -1 means up to the end.
struct CPPrintSettings {
    long firstPage = 1;
    long lastPage = -1;
    unsigned short copies = 1;
};

// Rectangles in points, relative to the top left of the printable area.
struct CPPrintRect {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// Status codes: 0 for success, 128 when the user cancelled, any other value
// is the platform's error code.
inline constexpr short kCPPrintCancelled = 128;

class CPPrintSystemSession {
public:
    virtual ~CPPrintSystemSession() = default;

    virtual void GetDefaultPageFormat(CPPageFormat& format) = 0;
    virtual void GetDefaultPrintSettings(CPPrintSettings& settings) = 0;
    // Make the objects fit the chosen printer; false when they cannot.
    virtual bool ValidatePageFormat(CPPageFormat& format) = 0;
    virtual bool ValidatePrintSettings(CPPrintSettings& settings) = 0;

    // Modal panels: true when the user confirms, and the objects then hold
    // the choices (the print panel's page range included).
    virtual bool PageSetupPanel(CPPageFormat& format) = 0;
    virtual bool PrintPanel(CPPageFormat& format, CPPrintSettings& settings) = 0;

    // One print document of pages; each answers a status.
    virtual short BeginDocument(const CPPageFormat& format, const CPPrintSettings& settings) = 0;
    // Aborted: the job is dropped rather than printed.
    virtual short EndDocument(bool aborted) = 0;
    // On success `env` is the page's drawing environment, owned by the caller
    // and deleted before EndPage.
    virtual short BeginPage(std::unique_ptr<CPGraphicEnv>& env) = 0;
    virtual short EndPage() = 0;
};

class CPPrintSystem {
public:
    virtual ~CPPrintSystem() = default;

    // Null when no print session can be opened.
    virtual std::unique_ptr<CPPrintSystemSession> CreateSession() = 0;

    // Printers by name (length-prefixed Mac Roman).
    virtual bool GetCurrentPrinterName(unsigned char* name) = 0;
    virtual bool PrinterExists(const unsigned char* name) = 0;
    virtual bool SetCurrentPrinter(const unsigned char* name) = 0;
};

// Not owned; null removes it. Answers the previous one.
CPPrintSystem* CPSetPrintSystem(CPPrintSystem* system);
CPPrintSystem* CPGetPrintSystem();
