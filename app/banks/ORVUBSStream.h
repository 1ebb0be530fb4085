#pragma once
// Readers of UBS's ";"-separated statements, in the Windows character set,
// from a file whose name ends with ".csv". The first layout: a title line of
// six columns beginning "Date" and "Texte comptable" or "Informations", one
// line an entry with its running balance, dates day.month.year. The second:
// an account statement (titles beginning "Date d'évaluation", 20 columns or
// 21 with "Sous-montant", debits and credits apart, a running balance, a
// summary line after the entries) or a card statement (an empty first line,
// titles beginning "Compte/numero de carte", ten columns). Titles are
// compared once converted to Mac Roman; texts are kept as read. The view is
// the caller's and keeps ";".

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;
class CPFileSpec;

struct UBSHeader {};

struct UBSEcriture {
    CPDate date = 0;
    std::string label;  // at most 255 characters
    double amount = 0;
    std::uint32_t code = 0;  // the first four characters of the third column
    double balance = 0;      // after this entry
};

class ORVUBSStream {
public:
    explicit ORVUBSStream(CPCSVStream* view);

    // A ".csv" file (in any case) whose title line reads; lets no exception
    // out, the view is left at its start.
    static bool IsUBSStream(const CPFileSpec& file, CPCSVStream& view);

    // The title line: "Date" and "Texte comptable" or "Informations" as
    // written, six fields in all. The view is then at the first entry.
    bool GetHeader(UBSHeader* header);
    // False at the end of the view and at a line that has not six fields.
    // A date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(UBSEcriture* entry);

private:
    CPCSVStream* mView;
};

struct UBS2Header {
    bool card = false;  // a card statement, else an account statement
};

struct UBS2Ecriture {
    CPDate date = 0;    // of booking
    std::string label;  // at most 255 characters
    double amount = 0;  // negative for a debit
    std::uint32_t code = 0;
    double balance = 0;       // account statements only
    std::string cardNumber;   // card statements only
    CPDate purchaseDate = 0;  // card statements only
};

class ORVUBS2Stream {
public:
    explicit ORVUBS2Stream(CPCSVStream* view);

    static bool IsUBS2Stream(const CPFileSpec& file, CPCSVStream& view);

    // Tells the kind of statement and, for an account statement, whether it
    // has the "Sous-montant" column. The view is then at the first entry.
    bool GetHeader(UBS2Header* header);
    // False at the end of the view, at a line of the wrong shape, and at
    // the summary line that ends an account statement (`lastLine` then says
    // so). A card statement's blank lines are passed over. A date that does
    // not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(const UBS2Header& header, UBS2Ecriture* entry, bool* lastLine = nullptr);

private:
    bool GetAccountEcriture(UBS2Ecriture* entry, bool* lastLine);
    bool GetCardEcriture(UBS2Ecriture* entry);

    CPCSVStream* mView;
    bool mSousMontant = false;
};
