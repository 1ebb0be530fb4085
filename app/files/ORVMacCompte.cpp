#include "app/files/ORVMacCompte.h"

#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV3CompteReader.h"
#include "app/files/ORVMacContainer.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Writes `block` as record `n` of `set` under `title`, or removes the
// record when there is no block.
void WriteOrRemove(CPResourceSet& set, short n, unsigned char* title, Handle block)
{
    if (block)
        set.WriteResource(n, title, block);
    else if (set.ResourceExists(n))
        set.RemoveResource(n);
}

void RemoveIfThere(CPResourceSet& set, short n)
{
    if (set.ResourceExists(n))
        set.RemoveResource(n);
}

}  // namespace

ORVMacCompte::ORVMacCompte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec)
    : ORVCompte(supervisor), mContainer(&container), mFileSpec(spec)
{
}

ORVMacCompte::~ORVMacCompte() = default;

void ORVMacCompte::GetName(unsigned char* name) const
{
    if (!CPGetFileName(mFileSpec, name, true))
        name[0] = 0;
}

void ORVMacCompte::GetFileSpec(CPFileSpec* out) const
{
    *out = mFileSpec;
}

bool ORVMacCompte::IsTheSameCompte(const CPFileSpec& spec) const
{
    return CPEqualFileSpec(spec, mFileSpec);
}

bool ORVMacCompte::GetAliasRelativeFileSpec(CPFileSpec* out) const
{
    *out = mFileSpec;
    return !mFileSpec.IsEmpty();
}

CPFileSpec ORVMacCompte::GetAliasFileSpec(const CPFileSpec& compteFile)
{
    std::filesystem::path side = compteFile.GetPath();
    side += ".alias.rsrc";
    return CPFileSpec(side);
}

void ORVMacCompte::SetFileStreams(std::unique_ptr<CMacFileStream> data, std::unique_ptr<CMacFileStream> side)
{
    mSideStream = std::move(side);
    mDataStream = std::move(data);
}

// Balances of another account ---------------------------------------------------------

bool ORVMacCompte::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    try {
        if (ORVCompte::ReadReportValues(file, values))
            return true;
        if (!CPIsFile(file))
            return false;
        if (CMacFileStream(file).GetFileType(false) != kORV3CompteFileType)
            return false;
        ORV3CompteReader reader(file);
        MontantSet report;
        MontantSet sums;
        reader.GetReportValues(&report);
        reader.GetSumValues(&sums);
        *values = MontantSet(report.prevu + sums.prevu, report.engage + sums.engage, report.pointe + sums.pointe);
        return true;
    } catch (...) {
        CPReportCurrentException();
        return false;
    }
}

// Transfer events ------------------------------------------------------------------------

bool ORVMacCompte::PostVirementCreateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool opposite)
{
    return opposite;
}

bool ORVMacCompte::PostVirementUpdateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool opposite)
{
    return opposite;
}

bool ORVMacCompte::PostVirementConvertEventToCompte(CPFileSpec&, Operation&, bool opposite)
{
    return opposite;
}

void ORVMacCompte::PostVirementDeleteEventToCompte(CPFileSpec&, Operation&) {}

void ORVMacCompte::PostVirementKillEventToCompte(CPFileSpec&, Operation&) {}

// Account notes ------------------------------------------------------------------------------

bool ORVMacCompte::GetNote(short n, unsigned char* title, CPText& text)
{
    text.Clear();
    CPResourceSet& texts = GetCompteNotesText();
    if (!texts.ReadResource(n, &text.mText))
        return false;
    texts.GetResourceName(n, title);
    return GetCompteNotesStyle().ReadResource(n, &text.mStyle);
}

void ORVMacCompte::SetNote(short n, unsigned char* title, CPText& text)
{
    WriteOrRemove(GetCompteNotesText(), n, title, text.mText);
    WriteOrRemove(GetCompteNotesStyle(), n, title, text.mStyle);
}

void ORVMacCompte::DeleteNote(short n)
{
    RemoveIfThere(GetCompteNotesText(), n);
    RemoveIfThere(GetCompteNotesStyle(), n);
}
