/*
 * Builds the fixed part of a directory query out of writer members that are handed their parent as
 * they are constructed, so making a query or a login already puts its pieces in place.
 */
#include "framework/internet/soap/CPSOAPAddressBookQuery.h"

#include <cstring>

namespace {

// The length byte has a literal of its own because a hex escape takes in the hex digits after it:
// "\x08AB_Query" would read 08AB as one character.
const unsigned char kRoot[] =
    "\x08"
    "AB_Query";
const unsigned char kVersion[] =
    "\x07"
    "version";
const unsigned char kVersionText[] =
    "\x03"
    "1.0";
const unsigned char kType[] =
    "\x04"
    "type";
const unsigned char kEnvironment[] =
    "\x0B"
    "environment";
const unsigned char kEnvironmentText[] =
    "\x03"
    "mac";
const unsigned char kIdentification[] =
    "\x0E"
    "identification";
const unsigned char kUser[] =
    "\x04"
    "user";
const unsigned char kPassword[] =
    "\x08"
    "password";

}  // namespace

// The document base is constructed before the attributes that receive *this, and destroyed after
// them.
CPSOAPAddressBookQuery::CPSOAPAddressBookQuery(CPStream& stream, const unsigned char* verb)
    : CPXMLWriterDocument(stream, kRoot),
      mVersion(*this, kVersion, kVersionText, true, false),
      mType(*this, kType, verb, true, false),
      mEnvironment(*this, kEnvironment, kEnvironmentText, true, false)
{
}

CPSOAPAddressBookQuery::~CPSOAPAddressBookQuery() = default;

CPSOAPAddressBookLogin::CPSOAPAddressBookLogin(CPSOAPAddressBookQuery& query, const unsigned char* user,
                                               const unsigned char* password)
    : CPXMLWriterNode(query, kIdentification, true, false),
      mUser(*this, kUser, user, true, false),
      mPassword(*this, kPassword, password, true, false)
{
}

CPSOAPAddressBookLogin::~CPSOAPAddressBookLogin() = default;
