// The container as the root of the object model: the folder and file
// properties, the current group as a property, the group and the open
// accounts as sub-objects, and document variables by name.

#include "app/application/ORVContainer.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/persistence/CPFileUtils.h"

#include <iterator>

namespace {

// Four-character codes: the compilers in common use pack the first letter into the highest byte,
// so 'Cpts' is 0x43707473, the same layout as the hex codes of the table below.
constexpr unsigned int kGroupProperty = 'Cpts';
constexpr unsigned int kGroupKind = 'Grpe';
constexpr unsigned int kCompteKind = 'Cpte';
constexpr unsigned int kDocumentKind = 'docu';
constexpr unsigned int kDocVariableKind = 'DocV';

// What a folder or file property locates. Their codes end with 0xC4 (a
// Mac Roman "ƒ").
enum class Located { application, models, examples, documentation, htmlDocumentation, group, modelsOfKind };

// One row of the table that ties a property code to a place. The kind is read only for
// modelsOfKind; the other rows leave it at zero, which GetModelsFolder would refuse.
struct FolderProperty {
    unsigned int code;
    Located located;
    ModelsFolder kind;  // for modelsOfKind
};

constexpr FolderProperty kFolderProperties[] = {
    {0x417070C4, Located::application, {}},                              // Appƒ
    {0x436174C4, Located::modelsOfKind, kModelsCategories},              // Catƒ
    {0x436F75C4, Located::modelsOfKind, kModelsCourriers},               // Couƒ
    {0x437074C4, Located::modelsOfKind, kModelsComptes},                 // Cptƒ
    {0x446576C4, Located::modelsOfKind, kModelsDevises},                 // Devƒ
    {0x446F63C4, Located::modelsOfKind, kModelsDocuments},               // Docƒ
    {0x457870C4, Located::examples, {}},                                 // Expƒ
    {0x477270C4, Located::group, {}},                                    // Grpƒ
    {0x486C70C4, Located::documentation, {}},                            // Hlpƒ
    {0x48746DC4, Located::htmlDocumentation, {}},                        // Htmƒ
    {0x4D6465C4, Located::modelsOfKind, kModelsModes},                   // Mdeƒ
    {0x4D6F64C4, Located::models, {}},                                   // Modƒ
    {0x4F7041C4, Located::modelsOfKind, kModelsOperationsAutomatiques},  // OpAƒ
    {0x4F7050C4, Located::modelsOfKind, kModelsOperationsPredefinies},   // OpPƒ
    {0x524942C4, Located::modelsOfKind, kModelsRIBs},                    // RIBƒ
    {0x52656DC4, Located::modelsOfKind, kModelsRemises},                 // Remƒ
};
static_assert(std::size(kFolderProperties) == 16);

// Null for a code outside the table, which is how the numeric GetObjectProperty tells folder
// properties from those it passes to the base class.
const FolderProperty* FindFolderProperty(unsigned int code)
{
    for (const FolderProperty& property : kFolderProperties) {
        if (property.code == code)
            return &property;
    }
    return nullptr;
}

}  // namespace

// Shared by the numeric and the file-spec forms of GetObjectProperty. False means either an
// unknown code or a place that could not be found.
bool ORVContainer::LocateFolderProperty(unsigned int property, CPFileSpec* located)
{
    const FolderProperty* entry = FindFolderProperty(property);
    if (!entry)
        return false;
    switch (entry->located) {
        case Located::application: return CPGetApplicationFileSpec(located);
        case Located::models: return GetModelsFolder(located);
        case Located::examples: return GetExamplesFolder(located);
        case Located::documentation: return GetDocumentationFolder(located);
        case Located::htmlDocumentation: return GetDocumentationHTMLFolder(located);
        case Located::group:
            // With no group open, the group's property falls back on the models folder, so success
            // here does not prove that a group exists.
            if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
                group->GetFileSpec(located);
                return true;
            }
            return GetModelsFolder(located);
        case Located::modelsOfKind: return GetModelsFolder(entry->kind, located);
    }
    return false;
}

bool ORVContainer::GetObjectProperty(unsigned int property, long& value)
{
    // The item is located, but a cell cannot carry it: callers who want it
    // ask with a file spec.
    if (FindFolderProperty(property)) {
        // The location is tried and dropped: value is left untouched, and the answer is true even
        // when nothing was located.
        CPFileSpec located;
        LocateFolderProperty(property, &located);
        return true;
    }
    return CPDefinedModelObject::GetObjectProperty(property, value);
}

// Answers the current group itself. Without one, object is set to null and the result is false;
// other codes go to the base class.
bool ORVContainer::GetObjectProperty(unsigned int property, CPModelObject** object)
{
    if (property != kGroupProperty)
        return CPDefinedModelObject::GetObjectProperty(property, object);
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    *object = group ? &group->GetModelObject() : nullptr;
    return group != nullptr;
}

bool ORVContainer::GetObjectProperty(unsigned int property, CPFileSpec* located)
{
    // Located into a local first, so that the caller's spec keeps its content on failure. Unlike
    // the other two forms, this one does not turn to the base class for an unknown code.
    CPFileSpec found;
    if (!LocateFolderProperty(property, &found))
        return false;
    *located = found;
    return true;
}

// Documents are the group, if any, plus the open accounts: a group with three accounts open gives
// 1, 3 and 4 for the three kinds. An unknown kind leaves count unset.
bool ORVContainer::GetSubModelCount(unsigned int kind, unsigned int* count)
{
    const unsigned int groups = ORVCurrentUserDocument() ? 1 : 0;
    const unsigned int comptes = mComptes.GetNumItems();
    switch (kind) {
        case kGroupKind: *count = groups; return true;
        case kCompteKind: *count = comptes; return true;
        case kDocumentKind: *count = groups + comptes; return true;
        default: return false;
    }
}

// Positions count from 1, and the ranges must agree with GetSubModelCount. The objects handed out
// belong to documents already open; nothing is created here.
bool ORVContainer::GetSubModelByAbsolutePosition(unsigned int kind, unsigned int position, CPModelObject** object)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    const unsigned int comptes = mComptes.GetNumItems();
    switch (kind) {
        case kGroupKind:
            // Position 1 is accepted even with no group open, and the object is then null, so a
            // caller has to test the pointer as well as the result.
            if (position != 1)
                return false;
            *object = group ? &group->GetModelObject() : nullptr;
            return true;
        case kCompteKind:
            if (position < 1 || position > comptes)
                return false;
            *object = &mComptes.GetObject(position)->GetModelObject();
            return true;
        case kDocumentKind: {
            // Among documents the group comes first and the accounts follow in the order of
            // mComptes.
            if (group && position == 1) {
                *object = &group->GetModelObject();
                return true;
            }
            // With a group open, position 3 is account 2; without one it is account 3. The
            // position is unsigned, so 0 minus 1 would wrap to a huge number: the test on position
            // itself refuses 0 in both cases.
            const unsigned int n = group ? position - 1 : position;
            if (position < 1 || n < 1 || n > comptes)
                return false;
            *object = &mComptes.GetObject(n)->GetModelObject();
            return true;
        }
        default: return false;
    }
}

// Makes a new object at each call, where the lookup by position hands out existing ones. The name
// is not checked here, so true does not mean that such a variable exists.
bool ORVContainer::GetSubModelByName(unsigned int kind, unsigned char* name, CPModelObject** object)
{
    if (kind != kDocVariableKind)
        return false;
    *object = new CPDocVariableObject(this, kDocVariableKind, name);
    return true;
}
