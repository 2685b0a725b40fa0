// The file writer: queued files reach the disk whole, the latest bytes win,
// a failed write is told once and leaves the earlier file, and what is queued
// as the program ends is still written.
#include "platform/plat_filewriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/plat_files.h"
#include "support/test_support.h"

namespace {

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { PLAT_SetUserDir(dir_.path()); }
    void TearDown() override { PLAT_FinishUserFiles(); }
    static bool Queue(const char* name, const std::string& bytes) {
        return PLAT_QueueUserFile(name, bytes.data(), bytes.size());
    }
    qt::TempDir dir_;
};

TEST_F(FileWriterTest, TheLatestOfManyQueuedVersionsIsWrittenWhole) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        bytes = "version " + std::to_string(i) + std::string(static_cast<size_t>(i) * 37, 'x');
        ASSERT_TRUE(Queue("a.sav", bytes));
        if (i == 150) {
            ASSERT_TRUE(Queue("b.sav", "another file"));
        }
    }
    EXPECT_TRUE(PLAT_FinishUserFiles());
    EXPECT_EQ(qt::ReadFile(dir_.file("a.sav")), bytes);
    EXPECT_EQ(qt::ReadFile(dir_.file("b.sav")), "another file");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("a.sav.tmp")));
    EXPECT_TRUE(PLAT_QueuedUserFilesOk());
}

TEST_F(FileWriterTest, AFailedWriteIsToldOnceAndKeepsTheEarlierFile) {
    ASSERT_TRUE(Queue("a.sav", "earlier"));
    ASSERT_TRUE(PLAT_FinishUserFiles());
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(dir_.file("a.sav.tmp"));
    ASSERT_TRUE(Queue("a.sav", "later"));
    EXPECT_FALSE(PLAT_FinishUserFiles());
    EXPECT_TRUE(PLAT_FinishUserFiles()) << "a failure is told once";
    EXPECT_EQ(qt::ReadFile(dir_.file("a.sav")), "earlier");

    // Asked without waiting, the failure shows once the write has ended.
    ASSERT_TRUE(Queue("a.sav", "later again"));
    bool told = false;
    for (int i = 0; i < 5000 && !told; ++i) {
        told = !PLAT_QueuedUserFilesOk();
        if (!told) usleep(1000);
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(PLAT_QueuedUserFilesOk());

    std::filesystem::remove(dir_.file("a.sav.tmp"));
    ASSERT_TRUE(Queue("a.sav", "at last"));
    EXPECT_TRUE(PLAT_FinishUserFiles());
    EXPECT_EQ(qt::ReadFile(dir_.file("a.sav")), "at last");
}

TEST_F(FileWriterTest, BytesLargerThanTheBufferAreLeftToTheCaller) {
    const std::string large(PLAT_QUEUED_FILE_MAX_BYTES + 1, 'x');
    EXPECT_FALSE(Queue("a.sav", large));
    EXPECT_TRUE(PLAT_FinishUserFiles());
    EXPECT_FALSE(std::filesystem::exists(dir_.file("a.sav")));
    EXPECT_TRUE(Queue("a.sav", large.substr(1)));
}

TEST_F(FileWriterTest, WhatIsQueuedAsTheProgramEndsIsStillWritten) {
    const std::string bytes(PLAT_QUEUED_FILE_MAX_BYTES, 's');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < 20; ++i) Queue("a.sav", bytes.substr(0, bytes.size() - 19 + static_cast<size_t>(i)));
        std::exit(0);  // no wait: the writer finishes on its way out
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(qt::ReadFile(dir_.file("a.sav")), bytes);
}

}  // namespace
