#pragma once
// Group files written byte by byte and opened through the group file class,
// in a folder of each test's own, with recorded dialogs and an application
// object of the tests.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/files/ORV3UserFormat.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORV6Container.h"
#include "app/resources/strings/ORVStrings.h"
#include "platform/services/MacFileStream.h"
#include "tests/app/files/ForkTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FileSystemTestSupport.h"

class UserFileContainer : public ORV6Container {
public:
    explicit UserFileContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    CPPlateformWindowOwnerSupervisor supervisor;
};

// One 352-byte data block in the file's form.
inline Fork UserBlock(UserFileDataType type, DataID dataID, bool deleted = false)
{
    UserDataHeader header(type);
    header.deleted = deleted ? 1 : 0;
    header.dataID = dataID;
    header.Encode(ORVUserFileEncoding());
    Fork block(kUserDataBlocSize, 0);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

inline Fork HeaderBlock(const ORVProUserPrefs& header)
{
    const ORV3UserHeaderBloc bloc = ORV3UserHeaderBloc::From(header);
    return Fork(std::begin(bloc.bytes), std::end(bloc.bytes));
}

class UserFileTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        mDialogs = std::make_unique<CPRecordingDialogs::Scope>(dialogs);
        container = std::make_unique<UserFileContainer>(CPFileSpec(root / "app" / "Orvalis"));
        groupFile = CPFileSpec(root / "Groupe.grp");
    }
    void TearDown() override
    {
        container.reset();
        mDialogs.reset();
        TemporaryFolderTest::TearDown();
    }

    // A group file whose data fork is `data`, with an empty resource fork.
    void WriteGroupFile(const CPFileSpec& file, const Fork& data)
    {
        if (!std::filesystem::exists(file.GetPath())) {
            CMacFileStream stream(file);
            stream.CreateResourcesFile(true);
        }
        WriteFork(file, data);
    }
    static void WriteFork(const CPFileSpec& file, const Fork& data)
    {
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }

public:
    static Fork ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Fork(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static Fork Concat(std::initializer_list<Fork> parts)
    {
        Fork all;
        for (const Fork& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

protected:
    // The group of `file`, opened as the application opens one.
    std::unique_ptr<ORV3UserPreferences> Open(const CPFileSpec& file, bool isNew = false)
    {
        CPFileSpec spec = file;
        auto group = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, spec,
                                                           ORVUserPreferences::ProgramContext());
        group->IUserPreferences(isNew, false, false, false, true);
        return group;
    }
    // Closes as the application does: the close step, then the deletion.
    static void Close(std::unique_ptr<ORV3UserPreferences>& group)
    {
        ASSERT_TRUE(group->CloseFile());
        group.reset();
    }
    // The header record of the file as it is on disk.
    ORVProUserPrefs HeaderOnDisk(const CPFileSpec& file)
    {
        const Fork data = ReadFile(file.GetPath());
        EXPECT_GE(data.size(), kUserHeaderBlocSize);
        ORV3UserHeaderBloc bloc{};
        std::memcpy(bloc.bytes, data.data(), std::min<std::size_t>(data.size(), sizeof bloc.bytes));
        return bloc.ToRecord();
    }
    // The message of every alert or question shown, in order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                texts.push_back(shown.message);
        return texts;
    }

    CPRecordingDialogs dialogs;
    MemoryGlobalPreferences globals;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<UserFileContainer> container;
    CPFileSpec groupFile;

private:
    std::unique_ptr<CPRecordingDialogs::Scope> mDialogs;
};
