/*
 * Checks shared memory segments, and the counter tables mounted on them, against real files under
 * a temporary root. attach works on a segment's file in the area directory, mount on a table's
 * file in tables, and both give null when refused. A reader and a writer of one table meet in that
 * file, so the tests write from a child process or a second mount, or patch the bytes directly,
 * and read the result back through the reader.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/corvane/EntityManager.h"
#include "platform/counters/AclCountersMem.h"
#include "platform/fendle/Exception.h"
#include "platform/fendle/RootPath.h"
#include "platform/kiro/Reflect.h"
#include "platform/shmem/Shared.h"
#include "sim/counters/ChildProcess.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Expect.h"

namespace {

namespace fs = std::filesystem;
using Hardware::Zodo::AclCountersMem;
using KiroWelk::reader_;
using KiroWelk::writer_;

// The lowest value that does not fit in 32 bits: a count, index or size built on it comes out
// wrong if anything cuts it to a 32-bit word.
constexpr U64 carry = U64(1) << 32;

struct SharedMemory : testing::Test {
  Mem::Shared segment(const Kiro::String& name, bool create = true) {
    return {root.path() + "/area", name, false, Mem::Shared::SHARED_DEFAULT_FLAGS, create};
  }
  static Mem::Word* attach(Mem::Shared& segment, U64 size) {
    return static_cast<Mem::Word*>(segment.attach(size, Mem::keepContents, ""));
  }
  AclCountersMem::Ptr mount(KiroWelk::KiroWelkType kind, const Kiro::Name& name = "counts") {
    manager->doMount(name, "Hardware::Zodo::AclCountersMem", KiroWelk::MountInfo(false, kind));
    return manager->getEntity<AclCountersMem>(name);
  }

  Sim::TemporaryShmemRoot root;
  Kiro::Ptr<KiroSharedMem::EntityManager> manager = Corvane::entityManagerFactory()->sharedMem();
};

TEST_F(SharedMemory, AttachingCreatesOrGrowsAndNeverTruncates) {
  // With the mask cleared, files get exactly the permissions asked for; a usual mask would strip
  // the write bit for others and hide a mistake.
  const mode_t formerMask = umask(0);
  Mem::Shared first = segment("s");
  attach(first, 64)[7].store(carry + 1);
  umask(formerMask);
  for (const auto& file : fs::recursive_directory_iterator(root.path())) {
    EXPECT_EQ(file.status().permissions() & fs::perms::others_write, fs::perms::none) << file.path();
  }

  // The file starts at 64 bytes: asking for 8 or for 0 leaves it so, 10000 grows it, and 64
  // afterwards does not shrink it.
  for (const auto& [asked, size] : {std::pair{8, 64}, {0, 64}, {10000, 10000}, {64, 10000}}) {
    Mem::Shared other = segment("s");
    ASSERT_TRUE(attach(other, asked));
    EXPECT_EQ(fs::file_size(root.path() + "/area/s"), U64(size));
  }
  EXPECT_EQ(attach(first, 10000)[7].load(), carry + 1);
}

TEST_F(SharedMemory, NoNameLeavesItsDirectoryAndAFailureIsReported) {
  // The directory and the file exist so that ../outside and sub/s would work as paths, and only a
  // check of the name can refuse them.
  fs::create_directories(root.path() + "/area/sub");
  std::ofstream(root.path() + "/outside").put('x');
  fs::create_symlink(root.path() + "/outside", root.path() + "/area/link");

  testing::internal::CaptureStderr();
  for (const char* name : {"../outside", "sub/s", "/s", "..", ".", ""}) {
    Mem::Shared stray = segment(name);
    EXPECT_FALSE(attach(stray, 64)) << name;
    EXPECT_FALSE(mount(writer_, name)) << name;
    EXPECT_THROW(Fendle::RootPath(name, false), Kiro::RangeException) << name;

    const auto parent = Kiro::make<Kiro::Entity>(name);
    const auto table = Hardware::Zodo::aclCountersMemFactory("counts");
    table->parentIs(parent);
    EXPECT_FALSE(table->mounted()) << name;
  }
  Mem::Shared link = segment("link"), missing = segment("missing", false), huge = segment("huge");
  EXPECT_FALSE(attach(link, 64));
  EXPECT_FALSE(attach(missing, 64));
  // Cut to 32 bits this size would be 64, and the attach would succeed.
  EXPECT_FALSE(attach(huge, carry + 64));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("area/missing: No such file"));
  EXPECT_EQ(fs::file_size(root.path() + "/outside"), 1u);
}

TEST_F(SharedMemory, OnlyARegularFileIsMappedAndNothingWaitsForAnother) {
  fs::create_directories(root.path() + "/tables/directory");
  fs::create_directories(root.path() + "/area/directory");
  for (const char* folder : {"/tables/fifo", "/area/fifo"})
    ASSERT_EQ(mkfifo((root.path() + folder).c_str(), 0600), 0);

  testing::internal::CaptureStderr();
  Sim::ChildProcess tries([&] {
    constexpr unsigned hangsAfter = 20;
    // Opening a fifo that has no other end can block forever; the alarm then ends the child, and
    // the test fails instead of hanging.
    alarm(hangsAfter);
    for (const char* name : {"fifo", "directory"}) {
      for (const auto kind : {reader_, writer_}) {
        if (mount(kind, name)) _exit(1);
      }
      Mem::Shared reader = segment(name, false), writer = segment(name);
      if (attach(reader, 64) || attach(writer, 64)) _exit(1);
    }
  });
  EXPECT_TRUE(tries.succeeds());
  const std::string refusals = testing::internal::GetCapturedStderr();
  EXPECT_THAT(refusals, testing::HasSubstr("tables/fifo: No such device"));
  EXPECT_THAT(refusals, testing::HasSubstr("area/directory: Is a directory"));
  EXPECT_EQ(fs::status(root.path() + "/tables/fifo").type(), fs::file_type::fifo);
}

TEST_F(SharedMemory, AReaderFollowsATableThatIsSizedAndGrownAfterItMounted) {
  const auto reader = mount(reader_);
  EXPECT_EQ(reader->count(0), 0u);
  reader->countIs(0, 1);

  for (const U32 size : {4, 100000}) {
    Sim::ChildProcess writer([&] {
      const auto table = mount(writer_);
      table->aclCounterControl()->resize(size);
      table->countIs(size - 1, carry + size);
      // One past the end, so it must be dropped: at size 4 it aims at index 4, which the parent
      // finds still 0 once the table has grown to 100000.
      table->countIs(size, 1);
    });
    ASSERT_TRUE(writer.succeeds());
    EXPECT_EQ(reader->count(size - 1), carry + size);
    EXPECT_EQ(reader->aclCounters(), size);
  }
  EXPECT_EQ(reader->count(3), carry + 4);
  EXPECT_EQ(reader->count(4), 0u) << "written while it was beyond the size";
  // Cut to 32 bits the index would be 3, which holds a count.
  EXPECT_EQ(reader->count(carry + 3), 0u);
  EXPECT_ASSERTS(reader->countIs(0, 1), "writable()");

  const auto writer = mount(writer_);
  // Size 0 hides the counts but does not clear them: back at size 4, the reader finds index 3
  // unchanged, even after the writer has detached.
  writer->aclCounterControl()->resize(0);
  EXPECT_EQ(reader->count(3), 0u);
  writer->aclCounterControl()->resize(4);
  writer->aclCounterControl()->cleanupAndDetach();
  EXPECT_EQ(writer->count(3), 0u);
  EXPECT_EQ(reader->count(3), carry + 4);
}

// Neither in a file nor in the process's own memory does a size wrap into a smaller table, and a 64-bit
// process refuses what a 32-bit one cannot hold, as a script that resizes by name would find.
TEST_F(SharedMemory, ASizeThatCannotBeHeldIsRefusedAndChangesNothing) {
  const AclCountersMem::Ptr tables[] = {mount(writer_), Hardware::Zodo::aclCountersMemFactory("own")};

  // The first is the smallest that a 32-bit process refuses, in a file and in its own memory alike.
  constexpr U32 sizes[] = {0x0ffffff8, 0xfffffff8, 0xffffffff};
  testing::internal::CaptureStderr();
  for (const auto& table : tables) {
    const auto refuses = [&table](U32 size) {
      EXPECT_THROWS(table->aclCounterControl()->resize(size), Fendle::Exception, "File too large") << size;
      EXPECT_THROWS(Kiro::call(Kiro::get(table, "aclCounterControl"), "resize", {size}), Fendle::Exception,
                    "File too large")
          << size;
    };
    // In the file, counters take 8 bytes each after a 64-byte header: 0x0ffffff8 of them need
    // exactly 2 to the 31 bytes, and in 32-bit arithmetic 0xfffffff8 would wrap to 0 bytes and
    // 0xffffffff to 56.
    for (const U32 size : sizes) {
      refuses(size);
      EXPECT_EQ(table->aclCounters(), 0u);
      EXPECT_EQ(table->count(0), 0u);  // beyond a new table's memory, had the size been taken
    }
    table->aclCounterControl()->resize(4);
    table->countIs(3, carry + 3);
    for (const U32 size : sizes) refuses(size);
    EXPECT_EQ(table->aclCounters(), 4u);
    EXPECT_EQ(table->count(3), carry + 3);
  }
  testing::internal::GetCapturedStderr();
}

// A 32-bit and a 64-bit process must agree on these bytes.
TEST_F(SharedMemory, ATablesFileHasAFixedLayoutAndItsSizeIsNotTrusted) {
  const auto writer = mount(writer_);
  writer->aclCounterControl()->resize(2);
  writer->countIs(1, carry + 5);
  std::fstream file(root.path() + "/tables/counts");
  U64 words[10];
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(words), sizeof words));
  // Words 0 to 7 are the header, with the size in word 1; counter 0 is word 8, and counter 1, the
  // one set above, is word 9.
  EXPECT_THAT(words, testing::ElementsAre(U64(Kiro::hashOf("aclCounter")) * 2 + 1, 2, 0, 0, 0, 0, 0, 0, 0,
                                          carry + 5));

  // The header now claims a million counters in a file sized for 2, so index 999999 passes a check
  // against the claimed size and only the file's real length can rule it out.
  words[1] = 1000000;
  file.seekp(0).write(reinterpret_cast<char*>(words), sizeof words).flush();
  EXPECT_EQ(mount(reader_)->count(999999), 0u);
}

}  // namespace
