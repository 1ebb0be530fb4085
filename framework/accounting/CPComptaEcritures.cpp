#include "framework/accounting/CPComptaEcritures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// The texts of a line, in the order they are held.
template <class Line>
auto Texts(Line& line)
{
    return std::array{&line.compte.numero[0],         &line.compte.intitule[0],         &line.libelle[0],
                      &line.centralisateur.numero[0], &line.centralisateur.intitule[0], &line.auxiliaire.numero[0],
                      &line.auxiliaire.intitule[0],   &line.analytique.numero[0],       &line.analytique.intitule[0]};
}

// The size of each of those fields, so that a text longer than its field
// (which no writer of a line makes) is cut to it.
constexpr std::size_t kSizes[] = {
    sizeof CPComptaCompte::numero,   sizeof CPComptaCompte::intitule, sizeof CPComptaEcriture::libelle,
    sizeof CPComptaCompte::numero,   sizeof CPComptaCompte::intitule, sizeof CPComptaCompte::numero,
    sizeof CPComptaCompte::intitule, sizeof CPComptaCompte::numero,   sizeof CPComptaCompte::intitule,
};

}  // namespace

void CPComptaEcritures::Append(const CPComptaEcriture& line)
{
    const auto texts = Texts(line);
    std::size_t length = 0;
    unsigned char lengths[std::size(kSizes)];
    for (std::size_t t = 0; t < texts.size(); ++t) {
        lengths[t] = static_cast<unsigned char>(std::min<std::size_t>(texts[t][0], kSizes[t] - 1));
        length += 1 + std::size_t{lengths[t]};
    }
    Head head;
    head.creation = line.creation;
    head.mouvement = line.mouvement;
    head.date = line.date;
    head.booking = line.booking;
    std::memcpy(head.journal, line.journal, sizeof head.journal);
    std::memcpy(head.devise, line.devise, sizeof head.devise);
    std::memcpy(head.noPiece, line.noPiece, sizeof head.noPiece);
    std::memcpy(head.lettrage, line.lettrage, sizeof head.lettrage);
    head.pads[0] = line.compte.pad;
    head.pads[1] = line.centralisateur.pad;
    head.pads[2] = line.auxiliaire.pad;
    head.pads[3] = line.analytique.pad;
    head.debit = line.debit;
    head.credit = line.credit;
    head.montantEuro = line.montantEuro;
    if (mTextsEnd % kTextBlock + length > kTextBlock || mTextsEnd == mTexts.size() * kTextBlock) {
        // A new block, left uncleared: every byte of it is written before
        // it is read.
        mTextsEnd = mTexts.size() * kTextBlock;
        mTexts.emplace_back(new unsigned char[kTextBlock]);
    }
    head.texts = mTextsEnd;
    mTextsEnd += length;
    if (mCount % kHeadsPerBlock == 0)
        mHeads.emplace_back(new Head[kHeadsPerBlock]);
    HeadAt(mCount) = head;
    ++mCount;

    unsigned char* at = mTexts[head.texts / kTextBlock].get() + head.texts % kTextBlock;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        *at = lengths[t];
        std::memcpy(at + 1, texts[t] + 1, lengths[t]);
        at += 1 + std::size_t{lengths[t]};
    }
}

void CPComptaEcritures::GetLine(unsigned int n, CPComptaEcriture& line) const
{
    const Head& head = GetHead(n);
    std::memset(static_cast<void*>(&line), 0, sizeof line);
    line.creation = head.creation;
    line.mouvement = head.mouvement;
    line.date = head.date;
    line.booking = head.booking;
    std::memcpy(line.journal, head.journal, sizeof head.journal);
    std::memcpy(line.devise, head.devise, sizeof head.devise);
    std::memcpy(line.noPiece, head.noPiece, sizeof head.noPiece);
    std::memcpy(line.lettrage, head.lettrage, sizeof head.lettrage);
    line.compte.pad = head.pads[0];
    line.centralisateur.pad = head.pads[1];
    line.auxiliaire.pad = head.pads[2];
    line.analytique.pad = head.pads[3];
    line.debit = head.debit;
    line.credit = head.credit;
    line.montantEuro = head.montantEuro;

    const unsigned char* at = mTexts[head.texts / kTextBlock].get() + head.texts % kTextBlock;
    for (unsigned char* text : Texts(line)) {
        std::memcpy(text, at, 1 + std::size_t{*at});
        at += 1 + std::size_t{*at};
    }
}

void CPComptaEcritures::Clear()
{
    mHeads.clear();
    mTexts.clear();
    mCount = 0;
    mTextsEnd = 0;
}
