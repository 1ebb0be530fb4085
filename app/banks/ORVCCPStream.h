#pragma once
// A reader of CCP statements, tab- or ";"-separated (read with the view's
// separator): header lines of two fields (the account number, the kind of
// statement, the balance), then entries of four fields. A statement whose
// second line names a card ("Encours carte", "Carte") holds the card's
// outstanding lines and no balance. The view is the caller's.

#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;
class CPFormattedStream;
class CPTabCrStream;

struct CCPHeader {
    std::string accountNumber;  // Mac Roman, at most 255 characters
    double balance = 0;
    bool card = false;  // the outstanding lines of a card
};

struct CCPEcriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;
};

class ORVCCPStream {
public:
    explicit ORVCCPStream(CPFormattedStream* view);

    // Let no exception out; the view is left at its start.
    static bool IsCCPStream(CPTabCrStream& view);
    static bool IsCCPStream(CPCSVStream& view);

    // From the view's start; a balance that does not read throws (258, 11).
    // The view is then at the first entry.
    bool GetHeader(CCPHeader* header);
    // False at the end of the view and at a line that is not four fields.
    bool GetEcriture(const CCPHeader& header, CCPEcriture* entry);
    // The next field that is not an empty one ending its line (empty lines
    // are passed over); true when a read reached the end of the view.
    bool ReadField(unsigned char* text, bool* endOfLine);

private:
    CPFormattedStream* mView;
};
