#pragma once
// The 23 names of an operation's properties (list 634), in Mac Roman, in
// the order the list holds them.

inline constexpr const char* kOperationPropertyNames[23] = {
    "Date",
    "Date point\x8E",
    "Libell\x8E",
    "No pi\x8F"
    "ce",
    "Cat\x8Egorie",
    "Affectation",
    "Tiers",
    "Affaire",
    "Mois",
    "Mode",
    "No ch\x8F"
    "que",
    "Statut",
    "Taux de TVA",
    "TVA",
    "Montant",
    "Montant d'origine",
    "Devise d'origine",
    "Nulle",
    "No relev\x8E",
    "Titre ?",
    "Titre",
    "Quantit\x8E",
    "Nbr de sous-op\x8E"
    "rations",
};
