#pragma once
// Invoices made for the group file's invoice store, and what the store
// announces.

#include <string>
#include <vector>

#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVFactureObject.h"
#include "tests/app/files/UserFileTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

inline void SetText(unsigned char* field, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    field[0] = static_cast<unsigned char>(n);
    std::memcpy(field + 1, text.data(), n);
}

inline std::string Text(const unsigned char* field)
{
    return Bytes(field);
}

// An invoice of `lines` lines named `name` 1, `name` 2...; with a delivery
// address and comments when asked.
inline Facture MakeFacture(int lines, bool livraison, bool comments, const std::string& name = "Ligne", CPDate date = 0)
{
    Facture facture;
    facture.header.date = date;
    SetText(facture.header.libelle, sizeof facture.header.libelle, name);
    SetText(facture.facturation.societe, sizeof facture.facturation.societe, "Client " + name);
    if (livraison) {
        facture.header.hasLivraison = 1;
        SetText(facture.livraison.ville, sizeof facture.livraison.ville, "Lyon");
    }
    if (comments)
        SetText(facture.extra.commentaire1, sizeof facture.extra.commentaire1, "Merci");
    for (int n = 1; n <= lines; ++n) {
        LigneFacture ligne;
        SetText(ligne.libelle, sizeof ligne.libelle, name + " " + std::to_string(n));
        ligne.quantity = n;
        facture.lignes.AddItem(ligne);
    }
    return facture;
}

// The labels of the invoice's lines, in order.
inline std::vector<std::string> Lines(const Facture& facture)
{
    std::vector<std::string> labels;
    for (unsigned n = 1; n <= facture.lignes.GetNumItems(); ++n) {
        LigneFacture ligne;
        facture.lignes.GetArrayItem(n, &ligne);
        labels.push_back(Text(ligne.libelle));
    }
    return labels;
}

// The 'USER' 17 to 19 a group sends: code, number and the invoices' labels.
class FactureAnnouncements : public CPListener {
public:
    struct Heard {
        unsigned code;
        unsigned number;
        std::string facture;
        std::string newFacture;
        std::size_t lines;
    };
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVUserMessage || code < kORVUserFactureAdded || code > kORVUserFactureDeleted)
            return;
        const auto* change = static_cast<ORVUserFactureChange*>(data);
        heard.push_back({code, change->number, Text(change->facture->header.libelle),
                         change->newFacture ? Text(change->newFacture->header.libelle) : std::string(),
                         change->facture->lignes.GetNumItems()});
    }
    std::vector<Heard> heard;
};

// The block header and the `facture` field of the live-area block `index`.
inline UserDataHeader LiveBlock(const ORV3UserPreferences& group, std::size_t index, DataID* facture = nullptr)
{
    const std::uint8_t* block = group.GetLiveArea().data() + index;
    if (facture)
        *facture = DataID(block[18]) << 24 | DataID(block[19]) << 16 | DataID(block[20]) << 8 | block[21];
    return ORVReadUserBlocHeader(block);
}
