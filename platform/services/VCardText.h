#pragma once
// Contacts as vCard text. Reading takes vCard 3.0 and 4.0, LF or CR LF line
// ends, folded lines and several contacts in one text; writing gives vCard
// 4.0 in UTF-8 with CR LF line ends, lines folded at 75 octets without
// splitting a character.
//
// Texts are UTF-8 and unescaped. Properties the address book does not use
// are kept as read (unfolded) and written back unchanged, so that a contact
// made by another program loses nothing by being saved here.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A phone number or a mail address: its TYPE values (lower-case) and the
// label the user gave it (the "X-LABEL" parameter), empty when none.
struct VCardItem {
    std::string group;  // "item1" of "item1.TEL"
    std::vector<std::string> types;
    std::string label;
    std::string otherParameters;  // ";NAME=value" each, as read
    std::string value;

    bool HasType(std::string_view type) const;
};

// The seven parts of ADR.
enum VCardAddressPart {
    kVCardPostOfficeBox,
    kVCardExtended,
    kVCardStreet,
    kVCardLocality,
    kVCardRegion,
    kVCardPostalCode,
    kVCardCountry,
    kVCardAddressPartCount
};

struct VCardAddress {
    std::string group;
    std::vector<std::string> types;
    std::string label;
    std::string otherParameters;
    std::array<std::string, kVCardAddressPartCount> parts;

    bool HasType(std::string_view type) const;
};

// The five parts of N.
enum VCardNamePart {
    kVCardFamilyName,
    kVCardGivenName,
    kVCardAdditionalNames,
    kVCardPrefixes,
    kVCardSuffixes,
    kVCardNamePartCount
};

struct VCardContact {
    std::string uid;
    std::string kind;  // KIND, lower-case; empty reads as "individual"
    std::array<std::string, kVCardNamePartCount> name;
    std::string formattedName;      // FN as read; made from the names when empty
    std::string organization;       // first part of ORG
    std::string organizationUnits;  // the other parts, still escaped
    std::string url;
    std::string siren;  // company registration number
    std::string note;
    std::vector<VCardAddress> addresses;
    std::vector<VCardItem> phones;
    std::vector<VCardItem> emails;
    std::vector<std::string> otherLines;  // unfolded, without line end

    bool IsCompany() const { return kind == "org"; }
};

// The contacts of a text; false (with the reason) when the text is not
// UTF-8 vCard text or a contact is not complete. Nothing is given back for
// a text that fails, even the contacts before the fault.
bool ReadVCards(std::string_view text, std::vector<VCardContact>* contacts, std::string* error);

// One contact (BEGIN to END) as vCard 4.0.
std::string WriteVCard(const VCardContact& contact);

// A content line folded at 75 octets, CR LF after each segment.
std::string FoldVCardLine(std::string_view line);
