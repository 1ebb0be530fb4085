/*
 * Answers the two sales-total queries from maps that a test fills beforehand. Both overrides pass
 * their own map to one shared walk, which rebuilds the output array month by month and sums the
 * two totals on the way.
 */
#pragma once
// Sales totals of the tests' making, month by month, for the sales tables.

#include "app/group/document/ORVUserTotaux.h"

#include <map>
#include <tuple>
#include <utility>

// (id, year, month) → quantity, amount; a month not given sold nothing.
class HandMadeVentes : public ORVUserTotaux {
public:
    std::map<std::tuple<short, int, int>, std::pair<double, double>> articles, clients;

    void VentesParArticlesTotauxToArray(short id, unsigned short m1, unsigned short y1, unsigned short m2,
                                        unsigned short y2, CPArray_T<VentesTotalItem>& out, double* amount,
                                        double* quantity) override
    {
        Fill(articles, id, m1, y1, m2, y2, out, amount, quantity);
    }
    void VentesParClientsTotauxToArray(short id, unsigned short m1, unsigned short y1, unsigned short m2,
                                       unsigned short y2, CPArray_T<VentesTotalItem>& out, double* amount,
                                       double* quantity) override
    {
        Fill(clients, id, m1, y1, m2, y2, out, amount, quantity);
    }

private:
    static void Fill(const std::map<std::tuple<short, int, int>, std::pair<double, double>>& months, short id,
                     unsigned short m1, unsigned short y1, unsigned short m2, unsigned short y2,
                     CPArray_T<VentesTotalItem>& out, double* amount, double* quantity)
    {
        // The array and both totals start afresh, so nothing from an earlier call remains.
        // `amount` and `quantity` are written unchecked and must not be null.
        out.Clear();
        *amount = *quantity = 0;
        // Months are counted as year * 12 + month - 1, so a year's end is a plain increment:
        // November 2023 to February 2024 runs from 24286 to 24289, four items. A start after the
        // end gives an empty array and zero totals.
        for (int key = y1 * 12 + m1 - 1; key <= y2 * 12 + m2 - 1; ++key) {
            VentesTotalItem item(static_cast<unsigned short>(key % 12 + 1), static_cast<unsigned short>(key / 12), id);
            const auto found = months.find({id, item.year, item.month});
            if (found != months.end()) {
                item.quantity = found->second.first;
                item.amount = found->second.second;
            }
            *amount += item.amount;
            *quantity += item.quantity;
            out.AddItem(item);
        }
    }
};
