// The packed line index of a loaded file: every item comes back exactly, and
// anything it cannot hold, and the first change, unpack the collection with
// its items as they were.
#include "text/HugeStringCollection.h"
#include "text/LineItem.h"
#include "text/LoadChunk.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace tarquel;

namespace {

using Item = HugeCollection::Item;

// Items of lines laid out one after another in chunks, as a load makes them:
// empty lines (null), short ones, long ones (1023 bytes and more), each chunk
// holding lines up to its end. Every item holds a reference to its chunk.
class ChunkLines {
public:
    ChunkLines(size_t chunkBytes, uint32_t seed) : bytes(chunkBytes), random(seed) {}
    ~ChunkLines() {
        for (LoadChunk* chunk : chunks) chunk->Release();
    }

    std::vector<Item> Make(size_t n, size_t longest) {
        std::vector<Item> items;
        for (size_t k = 0; k < n; ++k) {
            size_t length = random() % 4 == 0   ? 0
                            : random() % 3 == 0 ? random() % longest
                                                : random() % 80;
            if (length == 0) {
                items.push_back(nullptr);
                continue;
            }
            if (!current || at + length + 2 > current->Capacity()) {
                current = LoadChunk::Create(bytes);
                chunks.push_back(current);
                at = random() % 64;
                if (length + at + 2 > current->Capacity()) length = current->Capacity() - at - 2;
            }
            items.push_back(LineItem::Pack(current->Data() + at, length, true));
            current->AddRef();
            at += length + 1 + random() % 2; // the line end
        }
        return items;
    }

private:
    size_t bytes;
    std::mt19937 random;
    std::vector<LoadChunk*> chunks;
    LoadChunk* current = nullptr;
    size_t at = 0;
};

// Big enough that its slots are a mapping of their own, which packing needs.
constexpr int32_t Slots = 1 << 18;

void ExpectItems(const HugeCollection& c, const std::vector<Item>& items) {
    ASSERT_EQ(c.itemCount(), static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(c.At(static_cast<int32_t>(i)), items[i]) << i;
}

void AppendInBatches(HugeCollection& c, const std::vector<Item>& items, std::mt19937& random) {
    for (size_t done = 0; done < items.size();) {
        auto n = static_cast<int32_t>(std::min<size_t>(items.size() - done, 1 + random() % 700));
        ASSERT_TRUE(c.AppendItems(items.data() + done, n));
        done += static_cast<size_t>(n);
    }
}

} // namespace

TEST(PackedIndex, GivesBackEveryLoadedItem) {
    // Chunks of 4 MiB with lines up to 32000 bytes, and chunks of a few
    // pages whose lines may put three chunks into one group of 64 lines:
    // those are unpacked as they come, with the same items.
    for (size_t chunkBytes : {LoadChunk::MaxSize, size_t{40000}}) {
        ChunkLines lines(chunkBytes, 7);
        const bool small = chunkBytes < LoadChunk::MaxSize;
        std::vector<Item> items = lines.Make(small ? 20000 : 300000, 32001);
        HugeStringCollection c(Slots, Slots);
        c.PackLoadedLines();
        ASSERT_NE(c.Packed(), nullptr);
        std::mt19937 random(3);
        AppendInBatches(c, items, random);
        EXPECT_EQ(c.Packed() != nullptr, !small);
        EXPECT_EQ(c.capacity(), small ? Slots : 2 * Slots); // grown by growBy, as unpacked
        ExpectItems(c, items);
        c.Unpack();
        EXPECT_EQ(c.Packed(), nullptr);
        ExpectItems(c, items);
    }
}

TEST(PackedIndex, TheFirstChangeUnpacksWithTheItemsAsTheyWere) {
    ChunkLines lines(LoadChunk::MaxSize, 11);
    std::vector<Item> loaded = lines.Make(100000, 3000);
    std::mt19937 random(5);
    for (int change = 0; change < 5; ++change) {
        HugeStringCollection c(Slots, Slots);
        c.PackLoadedLines();
        std::vector<Item> model = loaded;
        // Each collection holds references of its own (the first those of
        // Make).
        for (Item item : loaded)
            if (item && change > 0) LoadChunk::Of(LineItem::Address(item))->AddRef();
        AppendInBatches(c, model, random);
        // Loaded lines still pack when appended one by one.
        std::vector<Item> more = lines.Make(100, 100);
        for (Item item : more) ASSERT_TRUE(c.AddItem(item));
        model.insert(model.end(), more.begin(), more.end());
        ASSERT_NE(c.Packed(), nullptr);
        Item own = nullptr;
        ASSERT_TRUE(HugeStringCollection::MakeString("own", own));
        const int32_t at = 4321;
        switch (change) {
        case 0:
            ASSERT_TRUE(c.InsertAt(at, own));
            model.insert(model.begin() + at, own);
            break;
        case 1:
            HugeStringCollection::FreeString(c.At(at));
            ASSERT_TRUE(c.PutAt(at, own));
            model[at] = own;
            break;
        case 2:
            ASSERT_TRUE(c.DisposeAt(at));
            model.erase(model.begin() + at);
            HugeStringCollection::FreeString(own);
            break;
        case 3: // an item that is no loaded line, appended
            ASSERT_TRUE(c.AddItem(own));
            model.push_back(own);
            break;
        default: // the lines of a failed load go again, packed
            c.DisposeFrom(at);
            model.resize(at);
            ASSERT_NE(c.Packed(), nullptr);
            ExpectItems(c, model);
            ASSERT_TRUE(c.AddItem(own));
            model.push_back(own);
            break;
        }
        EXPECT_EQ(c.Packed(), nullptr) << change;
        ExpectItems(c, model);
        auto found = std::find(model.begin(), model.end(), own);
        EXPECT_EQ(c.FindItem(own), found == model.end() ? -1 : found - model.begin());
    }
}
