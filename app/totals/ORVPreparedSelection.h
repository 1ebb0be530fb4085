#pragma once
// A selection block read once, each of its parameters decoded, for the
// tests of many operations: the filters of the totals engine test every
// operation they load and every change. It answers exactly as the
// account's test of the block itself
// (ORVTotauxCompteInterface::OperationIsSelected) would; the masks that
// write the blocks make it (ORVFiltreMasksInterface::PrepareSelection).

class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;

class ORVPreparedSelection {
public:
    virtual ~ORVPreparedSelection() = default;
    virtual bool OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op) const = 0;
    virtual bool SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op,
                                         const SousOperation& sous) const = 0;
};
