#pragma once
// Memory groups for the group exchange files' tests and fuzz target: one
// named like its file, and one whose invoice store takes new invoices, as
// the import adds them; and the group's notes as the notes service keeps
// them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

class FamilleGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    unsigned char* GetName(unsigned char* name) const override { return SetPascal(name, 256, "Famille.soc"); }
};

template <class Group = MemoryGroup>
class InvoicesGroup : public Group {
public:
    using Group::Group;
    void AddFacture(Facture& facture, unsigned* position, bool) override
    {
        const unsigned next = this->invoices.empty() ? 1 : this->invoices.rbegin()->first + 1;
        this->invoices[next] = facture;
        *position = next;
    }
};

// The group's notes, kept by kind and keys.
class NotesStore : public ORVUserServices {
public:
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::string> notes;

    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences&, bool) override {}
    bool SetNote(ORVUserPreferences&, std::uint32_t kind, std::uint32_t first, std::uint32_t second, CPText& text,
                 ORVSmallNoteInfos&) override
    {
        std::string bytes;
        if (text.mText) {
            CPStackHandleLock lock(text.mText);
            bytes.assign(*text.mText, static_cast<std::size_t>(CPGetHandleSize(text.mText)));
        }
        notes[{kind, first, second}] = bytes;
        return true;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t kind, std::uint32_t first, std::uint32_t second, CPText& text,
                 ORVSmallNoteInfos&) override
    {
        const auto found = notes.find({kind, first, second});
        if (found == notes.end())
            return false;
        text.mText = CPNewHandle();
        CPAddToHandle(text.mText, found->second.data(), static_cast<long>(found->second.size()));
        return true;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override {}
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        ADD_FAILURE() << "an exchange booked a document";
        return false;
    }
};
