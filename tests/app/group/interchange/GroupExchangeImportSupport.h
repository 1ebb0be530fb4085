#pragma once
// For reading group exchange files with their member accounts outside the
// program: a container whose new account files are memory accounts over an
// empty file of their name, each leaving, when it closes, the labels of its
// operations and its currency; and the "COMPTES" section of such accounts,
// each body written by the account's own writer.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"

class ExchangeImportContainer : public MemberContainer {
public:
    // What an account held when it closed.
    struct Closed {
        std::vector<std::string> labels;
        DeviseCode devise = 0;
    };

    using MemberContainer::MemberContainer;

    // Made, by file name, in order.
    std::vector<std::string> made;
    std::map<std::string, Closed> closed;
    // A file name the container cannot make.
    std::string refused;

    bool CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** compte, bool) override
    {
        const std::string name = spec.GetPath().filename().string();
        if (name == refused)
            return false;
        std::ofstream(spec.GetPath(), std::ios::binary);
        made.push_back(name);
        *compte = &(new Recorded(*this, name, spec))->AsDocument();
        return true;
    }

private:
    class Recorded : public MemoryCompte {
    public:
        Recorded(ExchangeImportContainer& container, std::string name, CPFileSpec spec)
            : MemoryCompte(name, std::move(spec)), mContainer(container), mName(std::move(name))
        {
        }
        ~Recorded() override
        {
            Closed held;
            for (const auto& [id, op] : operations)
                held.labels.push_back(std::string(reinterpret_cast<const char*>(op.libelle + 1), op.libelle[0]));
            held.devise = GetCompteDevise();
            mContainer.closed[mName] = held;
        }

    private:
        ExchangeImportContainer& mContainer;
        std::string mName;
    };
};

// One member account of a "COMPTES" section: its ID and name in the group,
// and its body.
struct ExchangeMember {
    short id;
    std::string name;
    std::string body;
};

// The body of `compte` as the account's writer gives it.
inline std::string ExchangeCompteBody(ORVCompte& compte)
{
    CPHandleStream stream(true, true);
    compte.ExportXMD(stream, 4, kCPMacPlatform, false);
    return HandleStreamText(stream);
}

inline std::string ExchangeComptesSection(const std::vector<ExchangeMember>& members)
{
    std::string text = "\t\t<COMPTES>\r\t\t\t<COUNT>" + std::to_string(members.size()) + "</COUNT>\r";
    for (const ExchangeMember& member : members)
        text += "\t\t\t<COMPTE>\r\t\t\t\t<ID>" + std::to_string(member.id) + "</ID>\r\t\t\t\t<NAME>" + member.name +
                "</NAME>\r\t\t\t\t<DATA>\r\t\t\t\t</DATA>\r" + member.body + "\t\t\t</COMPTE>\r";
    return text + "\t\t</COMPTES>\r";
}
