#pragma once
// Where the open group finds its open modules of each kind.

#include <array>

class ORVUserModule;

// The cross tables of the group's analyses and of its deals window.
inline constexpr int kORVUserSuiviCroiseSlots = 14;

// One non-owning slot per kind of open group module; each module sets its
// slot when made and clears it when deleted.
struct ORVUserModuleRegistry {
    ORVUserModule* comptes = nullptr;
    ORVUserModule* soldes = nullptr;
    std::array<ORVUserModule*, 4> bilans{};  // by kind of balance sheet
    ORVUserModule* affectations = nullptr;
    ORVUserModule* bilanCroise = nullptr;
    std::array<ORVUserModule*, kORVUserSuiviCroiseSlots> suiviCroise{};  // one per cross table
    ORVUserModule* filtres = nullptr;
    ORVUserModule* tresor = nullptr;
    ORVUserModule* echeancier = nullptr;
    ORVUserModule* titres = nullptr;
    ORVUserModule* budget = nullptr;
    std::array<ORVUserModule*, 6> tiers{};  // by kind of third party
    ORVUserModule* affaires = nullptr;
    ORVUserModule* immos = nullptr;
    ORVUserModule* plan = nullptr;
    ORVUserModule* tdb = nullptr;
    ORVUserModule* factures = nullptr;
    ORVUserModule* ventesParArticles = nullptr;
    ORVUserModule* ventesParClients = nullptr;
    ORVUserModule* tva = nullptr;
};
