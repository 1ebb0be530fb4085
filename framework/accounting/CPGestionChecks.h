#pragma once
// Checks of what a user typed as a bank account identifier (RIB) or a
// payment card number, and the loose comparison of two bank account
// numbers. Texts are length-prefixed and never changed.
//
// A failed check answers false and designates its message as a string
// list and an entry: always list 275; the entry is kCPCheck… below. Both
// are set on every call, the entry meaning nothing after a success.

inline constexpr short kCPCheckMessagesList = 275;
enum : short {
    kCPCheckCarteCaracteres = 1,  // a card character other than a digit
    kCPCheckCarteLongueur = 2,    // not 15 or 16 digits
    kCPCheckCarteCle = 3,         // wrong check digit
    kCPCheckRIBCaracteres = 4,    // not a digit or a letter, or a letter in the key
    kCPCheckRIBLongueur = 5,      // not 23 characters, or a part too long
    kCPCheckRIBLongueurCle = 6,   // a key of more than 2 characters
    kCPCheckRIBCle = 7,           // the key does not match
};

// Blanks left out, 15 or 16 digits whose last is the Luhn check digit.
bool CPCheckCreditCardNbr(const unsigned char* number, short* list, short* entry);

// The RIB as one text: blanks left out, 23 characters (bank 5, branch 5,
// account 11, key 2).
bool CPCheckRIBNbr(const unsigned char* rib, short* list, short* entry);
// The RIB in four parts: blanks left out, the codes and the account padded
// with zeros on the left to 5, 5 and 11 characters and the key to 2. The
// codes and the account hold digits and letters (either case), the key
// digits; the account's letters count as digits and the whole must leave
// no remainder by 97.
bool CPCheckRIBNbr(const unsigned char* bank, const unsigned char* branch, const unsigned char* account,
                   const unsigned char* key, short* list, short* entry);

// The same account: equal once every blank of each number and the zeros in
// front are left out, letter case and accents ignored.
bool CPComptaNoComptesBanqueAreTheSame(const unsigned char* a, const unsigned char* b);
