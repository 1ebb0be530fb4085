#pragma once
// The printed pages of the invoices list: the vertical layout of a page,
// worked out again from the printable rectangle for every pagination and
// every page, and one page as its pagination leaves it and the list view
// reads it (first and last line, line height). Kept in memory only.

#include "app/records/ORVMontant.h"
#include "framework/core/CPGeometry.h"

struct FacturesPrintInfos {
    Rect header{};  // the page's top 21 points
    short columnsTop = 0;
    short columnsBottom = 0;
    short linesPerPage = 0;
    short listTop = 0;
    short listBottom = 0;
    short lineHeight = 0;
    short totalsTop = 0;
    short totalsBottom = 0;
    Rect footer{};  // the page's bottom 20 points
};

struct FacturesPageInfos {
    // 1-based lines of the list.
    short firstLine = 0;
    short lastLine = 0;
    // The printed height of one line.
    short lineHeight = 0;
    // Why the page ended: 0 no forced break, 1 the first sort key's group
    // changed, 2 the second one's.
    short breakReason = 0;
    // The group values in force at the top of the page.
    short client = 0;
    short affaire = 0;
    short affectation = 0;
    short mode = 0;
    unsigned short mois = 0;
    // Before tax and VAT summed over the lines before the page, and up to
    // its last line.
    TvaMontant totalTop;
    TvaMontant totalBottom;
};
