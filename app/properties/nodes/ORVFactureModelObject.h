#pragma once
// The node of one document of the group's invoice store ('Fact'): a quote,
// a delivery note, an invoice or a credit note, named by its label and
// described by ORVFactureDataStructure. It keeps only the group and the
// document's key in the store and reads the document afresh at each call;
// a property written goes back to the store whole (ModifyFacture, with its
// change messages). A node whose document has left the store answers as for
// no document: an empty name, no property, false; it never asks the store
// for a key the store does not hold. Its lines ('LFac') are counted, never
// reached one by one.

#include <memory>

#include "app/business/records/ORVFactureDataStructure.h"
#include "framework/persistence/CPRecordModelObject.h"

class Facture;
class ORVUserPreferences;

inline constexpr unsigned int kORVFactureType = 'Fact';
inline constexpr unsigned int kORVLigneFactureType = 'LFac';

class ORVFactureModelObject : public ORVFactureDataStructure, public CPDataStructureModelObject {
public:
    // `group` must outlive the node; `id` is the document's key in its store.
    ORVFactureModelObject(CPModelObject* parent, ORVUserPreferences* group, unsigned int id);

    // The node of the document at that 1-based place of the store's walk,
    // as the invoices' parent node makes it; null past the end or at 0.
    static std::unique_ptr<ORVFactureModelObject> AtPosition(CPModelObject* parent, ORVUserPreferences* group,
                                                             unsigned int position);

    using CPModelObject::GetObjectProperty;
    unsigned char* GetObjectName(unsigned char* name) override;
    bool GetObjectID(unsigned int* id) const override;
    // The 1-based place in the store's walk; false once the document is gone.
    bool GetObjectIndex(unsigned int* index) const override;
    // 'LFac': the number of lines.
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool SetObjectProperty(unsigned int property, const long& value) override;
    bool MakeNewObject(unsigned int type, CPModelObject** out) override;
    bool DeleteMySelf() override;

private:
    // The document, when the store still holds its key.
    bool ReadFacture(Facture* facture) const;

    ORVUserPreferences* mGroup;  // not owned
    unsigned int mID;
};
