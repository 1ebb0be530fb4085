#pragma once
// A member account filled, as it opens, with two reconciled entries of last
// March for the group's bookkeeping reports: a receipt of 1,200 on
// "Prestations" (706000) and an expense of 45.50 on "Frais bancaires",
// booked under `expenseNumber` (an empty one is a category the reports find
// without its accounting number). The account takes part in the group's
// professional module.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

#include <string>

inline auto BookedEntriesFill(const char* expenseNumber)
{
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    return [year, expense = std::string(expenseNumber)](ORVCompteDocumentInterface& made, ORVUserPreferences& group,
                                                        short position) {
        auto* compte = ORVCompteOf(&made);
        if (!compte)
            return false;
        group.CheckModule(position, 12, true);
        unsigned char name[256];
        const struct {
            const char* categorie;
            TypeOfCategorie type;
            const char* numero;
            const char* label;
            double montant;
        } entries[] = {{"Prestations", kCategorieRecette, "706000", "Facture 12", 1200},
                       {"Frais bancaires", kCategorieDepense, expense.c_str(), "Agios", -45.5}};
        for (const auto& entry : entries) {
            Categorie record;
            record.type = entry.type;
            record.dontExportTiers = true;
            SetPascal(record.noCompte, entry.numero);
            CPUtf8ToPString(entry.categorie, name);
            const short id = compte->GetCategories().GetUniqueID();
            compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
            Operation op;
            op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
            op.mois = 3;
            op.montant = entry.montant;
            op.categorie = id;
            op.status = kOpPointee;
            op.datePointe = op.date;
            SetPascal(op.libelle, entry.label);
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
        }
        return true;
    };
}
