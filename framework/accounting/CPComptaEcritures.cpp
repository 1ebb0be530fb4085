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

// The fields a line and its head both hold, copied from one to the other
// whichever way: the same names on both sides.
template <class From, class To>
void CopyHeldFields(const From& from, To& to)
{
    to.creation = from.creation;
    to.mouvement = from.mouvement;
    to.date = from.date;
    to.booking = from.booking;
    std::memcpy(to.journal, from.journal, sizeof to.journal);
    std::memcpy(to.devise, from.devise, sizeof to.devise);
    std::memcpy(to.noPiece, from.noPiece, sizeof to.noPiece);
    std::memcpy(to.lettrage, from.lettrage, sizeof to.lettrage);
    to.debit = from.debit;
    to.credit = from.credit;
    to.montantEuro = from.montantEuro;
    to.enDevise = from.enDevise;
    to.referenceFixed = from.referenceFixed;
    to.montantReference = from.montantReference;
}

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
    CopyHeldFields(line, head);
    head.pads[0] = line.compte.pad;
    head.pads[1] = line.centralisateur.pad;
    head.pads[2] = line.auxiliaire.pad;
    head.pads[3] = line.analytique.pad;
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
    CopyHeldFields(head, line);
    line.compte.pad = head.pads[0];
    line.centralisateur.pad = head.pads[1];
    line.auxiliaire.pad = head.pads[2];
    line.analytique.pad = head.pads[3];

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
