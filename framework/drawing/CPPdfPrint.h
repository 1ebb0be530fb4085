#pragma once
// Printing the pages of a PDF document through the print pipeline: the
// print panel on the document (its page count bounds the range, the paper
// of its first page is offered), then each chosen page drawn on a printed
// page, scaled into the printable area with its proportions kept.

#include <vector>

enum class CPPdfPrintOutcome {
    kPrinted,
    kCancelled,   // the user closed the print panel
    kNotPdf,      // the bytes are no PDF of a page (or no PDF reader is installed)
    kNoPrinting,  // no print system, or none that gives a page format
};

// A failure of the print system while the pages go out throws CPException,
// once page and document are ended (CPPrintHandler::PrintDocument).
CPPdfPrintOutcome CPPrintPdfDocument(const std::vector<unsigned char>& pdf);
