#pragma once
// A reader of KTB's ";"-separated statements: a title line of seven columns
// ("Extrait", "Date", "Date valeur", "Compte", "Description", "Montant",
// "Devise", case, accents and blanks aside), then one line an entry of
// seven fields; no account number and no balance. Texts are taken as read;
// the view is the caller's and keeps ";".

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct ORVKTBHeader {};

struct ORVKTBEcriture {
    std::string statement;  // the statement's number, at most 255 characters
    CPDate date = 0;
    std::string label;  // at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;
};

class ORVKTBStream {
public:
    explicit ORVKTBStream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsValidStream(CPCSVStream& view);

    // The title line, which the file must go on after. The view is then at
    // the first entry.
    bool GetHeader(ORVKTBHeader* header);
    // False at the end of the view and at a line that has not seven fields.
    // The date is day, month and year in the user's order, points allowed
    // between them; the description loses the quotes (' or ") around it. A
    // date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(const ORVKTBHeader& header, ORVKTBEcriture* entry);

private:
    CPCSVStream* mView;
};
