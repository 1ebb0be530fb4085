#pragma once
// What the records ask of the current account group: how its amounts are
// shown, its business address, a walk over its invoice headers and the
// reference lists that turn an id into a name. The account-group document
// implements it; the records never own what it answers.

class CPResourceSet;
template <class T>
class CPResourceSet_T;
struct FactureHeader;
struct ORVExternID;
struct ORVUserAddress;
struct RGBColor;
struct ORVUserCalculTVAPrefs;
struct Point;

class ORVUserInterface {
public:
    // Deletes the group this interface stands for: here the object itself;
    // an interface that a group hands out as one of its members deletes that
    // group. Owners of a group held through an interface release it only
    // this way (ORVUserGroupDeleter), never by deleting the interface.
    virtual void DeleteGroup() { delete this; }

    // Number of decimals of the group's amounts.
    virtual short GetDecimals() const = 0;
    // Whether amounts are shown with digit grouping.
    virtual bool GetThousands() const = 0;
    // Number of decimals of article unit prices.
    virtual short GetArticlesPUDecimals() const = 0;
    // The postal and contact address of the user's business.
    virtual void GetUserAddress(ORVUserAddress* out) const = 0;

    // Walk the group's invoice headers in the group's order: each call fills
    // the header and its position in the group's invoice store; false after
    // the last (and when the group holds none).
    virtual bool GetFirstFacture(FactureHeader* out, unsigned* position) = 0;
    virtual bool GetNextFacture(FactureHeader* out, unsigned* position) = 0;

    virtual CPResourceSet& GetTiers() const = 0;         // third parties
    virtual CPResourceSet& GetModes() const = 0;         // payment modes
    virtual CPResourceSet& GetComptes() const = 0;       // member accounts (UserCompte)
    virtual CPResourceSet& GetAffaires() const = 0;      // deals (UserAffaire)
    virtual CPResourceSet& GetAffectations() const = 0;  // assignments
    virtual CPResourceSet& GetDevises() const = 0;       // currencies (Devise)
    virtual CPResourceSet& GetArticles() const = 0;      // articles (Article)
    virtual CPResourceSet& GetTVAs() const = 0;          // VAT rates
    virtual CPResourceSet& GetCategories() const = 0;    // categories (Categorie)
    // The outside directories (ORVExternLink) and the identifiers of
    // parties in them.
    virtual CPResourceSet& GetExternLinks() const = 0;
    virtual CPResourceSet_T<ORVExternID>& GetExternIDs() const = 0;

    // Entry `id` of the group's colours, and its name (256 bytes) when
    // `name` is given; false, here and when there is no such entry.
    virtual bool GetColor(short /*id*/, RGBColor* /*color*/, unsigned char* /*name*/) { return false; }
    // The VAT calculation settings (frequency of the declarations, overseas
    // activity); the defaults here.
    virtual ORVUserCalculTVAPrefs* GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const;
    // Where the dialogs the size of the operation dialog open, kept by the
    // group; null, here, for the default place.
    virtual Point* GetOperationDialogPos() { return nullptr; }
    // The keyring key of a secret of the group's file: `prefix`, a colon
    // and a hash of the file's path (256 bytes); false, `key` empty, for a
    // group without a file, here among them.
    virtual bool GetFileSecretKey(const char* /*prefix*/, unsigned char* key) const
    {
        key[0] = 0;
        return false;
    }

protected:
    virtual ~ORVUserInterface() = default;
};

// Releases a group held through its interface (DeleteGroup); null is left
// alone.
struct ORVUserGroupDeleter {
    void operator()(ORVUserInterface* group) const
    {
        if (group)
            group->DeleteGroup();
    }
};

// The current account group, null when none is open. The application
// container installs it when a group opens and clears it when it closes.
extern ORVUserInterface* gUserPrefs;
