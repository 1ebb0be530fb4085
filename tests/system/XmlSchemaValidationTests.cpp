/*
 * Validates XML texts against schema texts held in memory, and checks both the verdict and the
 * errors that explain it. Most cases share one small payment schema and differ in a single broken
 * rule. The last test puts files on disk that would turn a refusal into an acceptance if they were
 * read, so a refusal there shows that nothing outside the two texts was loaded.
 */
#include "system/XmlSchemaValidation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/system/FileSystemTestSupport.h"

namespace {

// A code of 2 to 4 capitals, then an amount of at most two decimals.
const std::string kSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:test:pay" targetNamespace="urn:test:pay"
           elementFormDefault="qualified">
  <xs:element name="Pay">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Code">
          <xs:simpleType>
            <xs:restriction base="xs:string"><xs:pattern value="[A-Z]{2,4}"/></xs:restriction>
          </xs:simpleType>
        </xs:element>
        <xs:element name="Amt">
          <xs:simpleType>
            <xs:restriction base="xs:decimal"><xs:fractionDigits value="2"/></xs:restriction>
          </xs:simpleType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>)";

// Puts the body inside Pay under a default namespace, which Code and Amt inherit. The schema needs
// that, since elementFormDefault is qualified and elements without the namespace would not match.
std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?><Pay xmlns=\"urn:test:pay\">" + body + "</Pay>";
}

TEST(XmlSchemaValidation, AcceptsWhatTheSchemaAllowsAndSaysWhatItRefuses)
{
    const struct {
        const char* what;
        std::string document;
        bool valid;
    } cases[] = {
        {"valid", Document("<Code>EUR</Code><Amt>12.50</Amt>"), true},
        {"a pattern broken", Document("<Code>eur</Code><Amt>12.50</Amt>"), false},
        {"too many decimals", Document("<Code>EUR</Code><Amt>12.505</Amt>"), false},
        {"elements out of order", Document("<Amt>12.50</Amt><Code>EUR</Code>"), false},
        {"an element missing", Document("<Code>EUR</Code>"), false},
        {"another namespace", "<Pay xmlns=\"urn:test:other\"><Code>EUR</Code><Amt>1</Amt></Pay>", false},
        {"not well-formed", "<Pay xmlns=\"urn:test:pay\"><Code>EUR</Pay>", false},
    };
    for (const auto& c : cases) {
        const XmlSchemaValidation result = ValidateXmlWithSchema(c.document, kSchema);
        EXPECT_EQ(result.valid, c.valid) << c.what;
        // Errors are present exactly when the document is invalid, so a caller can count on a
        // reason for each refusal.
        EXPECT_EQ(result.errors.empty(), c.valid) << c.what;
    }
    // EURO1 breaks the pattern twice, with five characters and a digit. The first error has to
    // name the element concerned.
    const XmlSchemaValidation broken = ValidateXmlWithSchema(Document("<Code>EURO1</Code><Amt>1</Amt>"), kSchema);
    ASSERT_FALSE(broken.errors.empty());
    EXPECT_NE(broken.errors.front().find("Code"), std::string::npos) << broken.errors.front();
}

TEST(XmlSchemaValidation, ASchemaThatDoesNotCompileValidatesNothing)
{
    const std::string undefinedType = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Pay" type="Nowhere"/></xs:schema>)";
    // A type that is not declared, a text cut short and an empty text. Each must give an invalid
    // result with an error, not a pass for want of rules.
    for (const std::string& schema : {undefinedType, std::string("<xs:schema"), std::string()}) {
        const XmlSchemaValidation result = ValidateXmlWithSchema("<Pay/>", schema);
        EXPECT_FALSE(result.valid) << schema;
        EXPECT_FALSE(result.errors.empty()) << schema;
    }
}

class XmlSchemaValidationFiles : public TemporaryFolderTest {};

// Neither the schema nor the document may pull in another file.
TEST_F(XmlSchemaValidationFiles, NothingOutsideTheTwoTextsIsLoaded)
{
    const std::filesystem::path included = root / "included.xsd";
    // This schema would accept the document below, so if the include were followed the result
    // would be valid.
    Write(included, R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Pay" type="xs:string"/></xs:schema>)");
    const std::string including = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:include schemaLocation=")" + included.string() +
                                  R"("/></xs:schema>)";
    EXPECT_FALSE(ValidateXmlWithSchema("<Pay>x</Pay>", including).valid);

    // The entity's file holds the only value the schema accepts.
    const std::filesystem::path secret = root / "secret.txt";
    Write(secret, "EUR");
    // If the entity were expanded, Code would hold EUR and match the pattern.
    const std::string withEntity = "<?xml version=\"1.0\"?><!DOCTYPE Pay [<!ENTITY e SYSTEM \"" + secret.string() +
                                   "\">]><Pay xmlns=\"urn:test:pay\"><Code>&e;</Code><Amt>1</Amt></Pay>";
    EXPECT_FALSE(ValidateXmlWithSchema(withEntity, kSchema).valid);
    // The same value written in place is accepted: the refusal is the entity's.
    EXPECT_TRUE(ValidateXmlWithSchema(Document("<Code>EUR</Code><Amt>1</Amt>"), kSchema).valid);
}

}  // namespace
