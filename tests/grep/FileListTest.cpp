#include "grep/FileList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tarquel {
namespace {

// Entries stay where they were written across the segment borders (1024,
// 3072, 7168, ...), and readers see only what was published.
TEST(FileList, EntriesAcrossSegmentsAndPublishing) {
    FileList list;
    EXPECT_TRUE(list.Empty());
    const size_t count = 20000;
    std::vector<const std::string*> addresses;
    for (size_t i = 0; i < count; ++i) {
        list.Append("/d/" + std::to_string(i));
        if (i == 1500) {
            EXPECT_EQ(list.Count(), 0u);
            list.Publish();
            EXPECT_EQ(list.Count(), 1501u);
            for (size_t k = 0; k <= i; ++k) addresses.push_back(&list[k]);
        }
    }
    list.Publish();
    ASSERT_EQ(list.Count(), count);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(list[i], "/d/" + std::to_string(i)) << i;
    for (size_t k = 0; k < addresses.size(); ++k) EXPECT_EQ(addresses[k], &list[k]);
}

// One writer appends and publishes while readers read every published
// entry (the ThreadSanitizer run checks that no lock is missing).
TEST(FileList, ReadersBesideTheWriter) {
    FileList list;
    const size_t count = 50000;
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            size_t seen = 0;
            while (seen < count) {
                const size_t now = list.Count();
                for (; seen < now; ++seen)
                    if (list[seen] != std::to_string(seen)) wrong = true;
            }
        });
    }
    for (size_t i = 0; i < count; ++i) {
        list.Append(std::to_string(i));
        if (i % 37 == 0) list.Publish();
    }
    list.Publish();
    for (std::thread& reader : readers) reader.join();
    EXPECT_FALSE(wrong);
}

} // namespace
} // namespace tarquel
