#pragma once
// The opening-entries text file of a period ("AN <date>.txt", made by the
// report assistants): a heading line, then one account a line, its fields
// separated by tabs: number, label, debit, credit; further fields are
// ignored. Lines end with CR, LF or CR LF; empty lines are skipped. The
// first line that is not empty is the heading.
//
// The file is typed by the user: a line with fewer than four fields, or a
// debit or credit that is not a number (empty reads 0; "." or "," before
// the last one or two digits is the decimal sign, blanks may group the
// digits), stops the reading at that line, which is named by its number
// in the file.

#include "framework/accounting/CPComptaCompte.h"

#include <cstddef>
#include <string_view>
#include <vector>

struct ORVANouveauxLine {
    CPComptaCompte compte;  // the number cut to 14 characters, the label to 255
    double debit = 0;
    double credit = 0;
};

enum class ORVANouveauxFault { none, fields, debit, credit };

struct ORVANouveauxContent {
    std::vector<ORVANouveauxLine> lines;  // the lines read before a fault
    ORVANouveauxFault fault = ORVANouveauxFault::none;
    std::size_t faultLine = 0;  // 1-based, counting every line of the file
};

ORVANouveauxContent ORVReadANouveauxFile(std::string_view bytes);
