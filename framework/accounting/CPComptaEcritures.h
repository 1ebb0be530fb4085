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
#include <memory>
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
        bool enDevise;
        bool referenceFixed;
        double montantReference;
        std::size_t texts;  // where the line's texts start, counted over the blocks
    };

    void Append(const CPComptaEcriture& line);
    unsigned int GetNumItems() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    // The nth line, counted from 1, into `line`, every byte of it written.
    void GetLine(unsigned int n, CPComptaEcriture& line) const;
    // The held fields of the nth line, counted from 1.
    const Head& GetHead(unsigned int n) const { return HeadAt(n - 1); }
    void SetMouvement(unsigned int n, std::uint32_t mouvement) { HeadAt(n - 1).mouvement = mouvement; }
    void SetMontantReference(unsigned int n, double amount) { HeadAt(n - 1).montantReference = amount; }
    void Clear();

private:
    // The lines are held in blocks that are filled once and never moved,
    // so that gathering them touches each byte once: the heads so many a
    // block, and the texts, each line's nine one after the other (each its
    // length byte and its characters), never split between two blocks.
    static constexpr unsigned int kHeadsPerBlock = 4096;
    static constexpr std::size_t kTextBlock = 256 * 1024;

    Head& HeadAt(unsigned int index) const { return mHeads[index / kHeadsPerBlock][index % kHeadsPerBlock]; }

    std::vector<std::unique_ptr<Head[]>> mHeads;
    std::vector<std::unique_ptr<unsigned char[]>> mTexts;
    unsigned int mCount = 0;
    std::size_t mTextsEnd = 0;  // where the next line's texts go
};
