#pragma once
// PDF files: writing new ones page after page through a drawing environment,
// and reading the page count and page boxes of existing ones. The platform
// layer installs its implementation at start-up; tests install a double.
// Without one no PDF can be written and every PDF reads as having no page.

#include "framework/core/CPGeometry.h"

#include <memory>

class CPFileSpec;
class CPGraphicEnv;

// A page box in points: origin and size.
struct CPPdfBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A PDF file being written. The file appears only when Close succeeds: an
// output destroyed before that leaves no file, and an earlier file of the
// same name stays as it was.
class CPPdfOutput {
public:
    virtual ~CPPdfOutput() = default;

    // The environment the pages are drawn through, the same for every page;
    // valid until the output is closed or destroyed.
    virtual CPGraphicEnv& GetGraphicEnv() = 0;
    virtual void BeginPage() = 0;
    virtual void EndPage() = 0;
    // Completes the file; false when it could not be written.
    virtual bool Close() = 0;
};

class CPPdfService {
public:
    virtual ~CPPdfService() = default;

    // An output whose pages have the size of the media box. The point (h, v)
    // of the drawing rectangle lands (h - left, v - top) from the top left
    // corner of the page. Null when the file cannot be made.
    virtual std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox,
                                                   Rect drawingRect) = 0;
    // The number of pages; 0 when the file is no readable PDF.
    virtual short GetPageCount(const CPFileSpec& file) = 0;
    // The media box of a page (1-based); false when there is no such page.
    virtual bool GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box) = 0;
};

// Not owned; null removes it. Answers the previous one.
CPPdfService* CPSetPdfService(CPPdfService* service);
CPPdfService* CPGetPdfService();
