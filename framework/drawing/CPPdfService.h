#pragma once
// PDF files: writing new ones page after page through a drawing environment,
// into a file or into memory, reading the page count and page boxes of
// existing ones, and opening PDF bytes as a document whose pages a drawing
// environment draws (CPGraphicEnv::DrawDocument). The platform layer
// installs its implementation at start-up; tests install a double. Without
// one no PDF can be written or opened and every PDF reads as having no page.

#include "framework/core/CPGeometry.h"

#include <memory>
#include <vector>

class CPFileSpec;
class CPGraphicEnv;
class CPPDFDocument;
class CPPdfService;

// A page box in points: origin and size.
struct CPPdfBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A PDF being written. The file (or the bytes of an output in memory)
// appears only when Close succeeds: an output destroyed before that leaves
// no file, and an earlier file of the same name stays as it was.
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

    // An output kept in memory, placed as CreatePdf places it: a successful
    // Close replaces the content of *data (not owned, which must outlive the
    // output) with the finished PDF; a failed or missing Close leaves it
    // untouched. Null here: the service writes no PDF in memory.
    virtual std::unique_ptr<CPPdfOutput> CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox& mediaBox,
                                                       Rect drawingRect);
    // The bytes opened as a document (the service keeps its own copy); null
    // when they are no readable PDF, and here. Give it back to CloseDocument.
    virtual CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data);
    // 0 for null; the media box of a page (1-based), false without it.
    virtual short GetDocumentPageCount(CPPDFDocument* document);
    virtual bool GetDocumentPageBox(CPPDFDocument* document, short page, CPPdfBox* box);
    virtual void CloseDocument(CPPDFDocument* document);
};

// An opened document closes through the service that opened it.
struct CPPdfDocumentCloser {
    CPPdfService* service = nullptr;
    void operator()(CPPDFDocument* document) const;
};
using CPPdfDocumentRef = std::unique_ptr<CPPDFDocument, CPPdfDocumentCloser>;

// The bytes opened by the installed service; null without one or when they
// are no readable PDF.
CPPdfDocumentRef CPOpenPdfDocument(const std::vector<unsigned char>& data);
// The page count of a document opened that way; 0 for null.
short CPGetPdfDocumentPageCount(const CPPdfDocumentRef& document);

// Not owned; null removes it. Answers the previous one.
CPPdfService* CPSetPdfService(CPPdfService* service);
CPPdfService* CPGetPdfService();
