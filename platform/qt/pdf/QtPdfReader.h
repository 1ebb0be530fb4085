#pragma once
// The PDF reader of the PDF module (liborvalis_pdf.so): the pages of PDF
// files and bytes read and drawn with QtPdf. The program reaches it only
// through CPPDFDocument::Open and Read (CPQuartzGraphicEnv.h), which load
// the module on first use; nothing else links QtPdf.

#include "platform/qt/bridge/CPQuartzGraphicEnv.h"

#include <cstddef>

extern "C" {
// A new document of the file, or null when it is no readable PDF.
ORV_EXPORTED CPPDFDocument* ORVOpenPdfFile(const QString& path);
// A new document of a copy of the bytes, or null when they are no PDF of at
// least one page.
ORV_EXPORTED CPPDFDocument* ORVReadPdfBytes(const unsigned char* bytes, std::size_t size);
}
