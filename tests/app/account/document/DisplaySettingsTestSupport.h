#pragma once
// The display settings a role is given by its account: the group's number
// format (2 decimals, digit grouping) and the list editors' position, which
// the test sets. The rest of the account's sets interface is not a display
// setting: a role that asks for it fails the test.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPFileUtils.h"

class DisplaySettings final : public ORVCompteSetsAccount {
public:
    short GetDecimals() const override { return 2; }
    bool GetThousands() const override { return true; }
    Point GetEnumerationPos() const override { return enumerationPos; }

    void ForEachOperation(const std::function<void(const Operation&)>&) override { Unasked(); }
    bool ModifyOperation(const Operation&) override { return Unasked(), false; }
    void DeleteOperationAutomatiqueVirement(const unsigned char*, short, short, bool, bool) override { Unasked(); }
    void HandleOperationAutomatiqueVirement(const unsigned char*, const OperationAuto&, OperationAuto*, bool,
                                            bool) override
    {
        Unasked();
    }
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override
    {
        Unasked();
        throw std::logic_error("no loans in the display settings");
    }
    bool ListEntryIsUsed(unsigned int, short, unsigned char*) override { return Unasked(), false; }
    void ListEntryToBeDeleted(unsigned int, short) override { Unasked(); }
    void BroadcastCompteMessage(long) override { Unasked(); }
    void GetReportValues(MontantSet*) override { Unasked(); }
    void SetReportValues(const MontantSet&) override { Unasked(); }
    void GetFileSpec(CPFileSpec*) const override { Unasked(); }
    bool IsTheSameCompte(const CPFileSpec&) const override { return Unasked(), false; }
    bool AliasIsPresent(short) override { return Unasked(), false; }
    bool ResolveAlias(short, CPFileSpec*) override { return Unasked(), false; }
    void UpdateAlias(short, const CPFileSpec&) override { Unasked(); }
    bool MakeAlias(const CPFileSpec&, short*) override { return Unasked(), false; }
    void DeleteAlias(short) override { Unasked(); }
    bool GetColor(short, RGBColor*) const override { return Unasked(), false; }

    Point enumerationPos{};

private:
    static void Unasked() { ADD_FAILURE() << "a role asked its display settings for more than the display"; }
};
