#pragma once
// The accounting lines an export gathers before it writes them, held
// compactly: each line's short fields whole, and its account numbers and
// labels and its label by their length alone, so that a line costs what
// its texts hold rather than the 1,424 bytes of a CPComptaEcriture. A line
// read back equals the line appended in every field and every text; the
// bytes past a text's length, which no reader of a line looks at, read
// back cleared.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/accounting/CPComptaRecords.h"

class CPComptaEcritures {
public:
    // The fields of a line held whole: those of CPComptaEcriture, by the
    // same names, with the pad byte of each of its accounts.
    struct Head {
        CPDate creation;
        std::uint32_t mouvement;
        CPDate date;
        std::uint32_t booking;
        unsigned char journal[5];
        unsigned char devise[4];
        unsigned char noPiece[15];
        unsigned char lettrage[4];
        unsigned char pads[4];  // compte, centralisateur, auxiliaire, analytique
        double debit;
        double credit;
        double montantEuro;
        std::size_t texts;  // where the line's texts start
    };

    void Append(const CPComptaEcriture& line);
    unsigned int GetNumItems() const { return static_cast<unsigned int>(mHeads.size()); }
    bool IsEmpty() const { return mHeads.empty(); }
    // The nth line, counted from 1, into `line`, every byte of it written.
    void GetLine(unsigned int n, CPComptaEcriture& line) const;
    // The held fields of the nth line, counted from 1.
    const Head& GetHead(unsigned int n) const { return mHeads[n - 1]; }
    void SetMouvement(unsigned int n, std::uint32_t mouvement) { mHeads[n - 1].mouvement = mouvement; }
    void Clear();

private:
    std::vector<Head> mHeads;
    // Each line's nine texts one after the other, each its length byte and
    // its characters.
    std::vector<unsigned char> mTexts;
};
