#include "platform/files/regular_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

using namespace ps;

namespace fs = std::filesystem;
using ps::ReadRegularFile;

TEST(RegularFile, ReadsWithinTheLimitAndRefusesEverythingElse) {
    ps::test::TempDir dir;
    std::ofstream(dir / "small", std::ios::binary) << "12345";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "small", dir / "link");

    EXPECT_EQ(ReadRegularFile(dir / "small", 5).text, "12345");
    EXPECT_EQ(ReadRegularFile(dir / "link", 5).text, "12345") << "a link to a regular file is fine";
    EXPECT_TRUE(ReadRegularFile(dir / "absent", 5).missing);
    const std::pair<const char*, const char*> refused[] = {
        {"small", "larger than its limit of 4 bytes"},
        {"fifo", "is a FIFO"},
        {"zero", "is a character device"},
        {".", "is a directory"},
    };
    for (const auto& [name, reason] : refused) {
        const ps::FileText read = ReadRegularFile(dir / name, 4);
        EXPECT_FALSE(read) << name;
        EXPECT_NE(read.error.find(reason), std::string::npos) << name << ": " << read.error;
    }
    EXPECT_EQ(ReadRegularFile(dir / "small", 100, [] { return true; }).error, "cancelled");
    EXPECT_EQ(ps::NotRegularFileReason(dir / "absent"), "");
    EXPECT_NE(ps::NotRegularFileReason(dir / "fifo"), "");
}
