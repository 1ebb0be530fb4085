#pragma once
// The PDF service of this platform: PDF files and in-memory PDFs written
// through QPdfWriter with a drawing environment over QPainter, and pages of
// existing PDF files or bytes read and drawn through CPPDFDocument (the PDF
// module, loaded on first use). The application installs it at start-up with
// CPSetPdfService(&TheQtPdfService()); it needs the Qt application object.
//
// Pages are drawn through the PDF form of the one QPainter environment
// (CPQuartzPDFGraphicEnv in CPQuartzGraphicEnv.h), in points with the
// vertical axis downwards.

#include "framework/drawing/CPPdfService.h"

class QtPdfService : public CPPdfService {
public:
    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox, Rect drawingRect) override;
    short GetPageCount(const CPFileSpec& file) override;
    bool GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box) override;
    std::unique_ptr<CPPdfOutput> CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox& mediaBox,
                                               Rect drawingRect) override;
    CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data) override;
    short GetDocumentPageCount(CPPDFDocument* document) override;
    bool GetDocumentPageBox(CPPDFDocument* document, short page, CPPdfBox* box) override;
    void CloseDocument(CPPDFDocument* document) override;
};

// The one service of the process.
QtPdfService& TheQtPdfService();
