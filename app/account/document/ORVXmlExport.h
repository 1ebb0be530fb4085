#pragma once
// The XML export of one account: its operations with their split lines,
// then its name, type, currency and carried-forward balances, as a subtree
// of the group's XML document.

class CPXMLWriterNode;
class ORVCompteContext;
class ORVCompteInterface;
class ORVCompteStore;

class ORVXmlExport {
public:
    // None is owned; `records` is the account as the record descriptions
    // see it (the fields of its operations and split lines).
    ORVXmlExport(ORVCompteStore& store, ORVCompteContext& context, ORVCompteInterface& records)
        : mStore(store), mContext(context), mRecords(records)
    {
    }
    ORVXmlExport(const ORVXmlExport&) = delete;
    ORVXmlExport& operator=(const ORVXmlExport&) = delete;

    // The account under `parent`: an element "COMPTE" holding "OPERATIONS"
    // (each operation's "data" and its "SOUSOPS"), then "NOM", "TYPE",
    // "DEVISE" and the three balances, at the current group's decimals (2
    // without a group).
    void ExportXML(CPXMLWriterNode& parent);

private:
    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    ORVCompteInterface& mRecords;
};
