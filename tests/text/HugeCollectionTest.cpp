/*
 * Tests a growable collection of pointers and the two built on it, one for strings and one kept in
 * key order. Most tests store plain numbers dressed as pointers, so that order, growth and error
 * codes can be checked without real objects. Others use real objects and strings to pin down who
 * deletes an item. Random edits are compared with a vector, which catches mistakes in moving the
 * gap.
 */
#include "text/HugeCollection.h"
#include "text/HugeStringCollection.h"
#include "text/SortedHugeCollection.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

using namespace tarquel;

namespace {

// The number becomes the pointer value itself. Such an item may be compared but never followed or
// deleted.
HugeCollection::Item Tag(intptr_t v) {
    return reinterpret_cast<HugeCollection::Item>(v);
}

// A collection of plain numbers that must never be deleted.
class NumberCollection : public HugeCollection {
public:
    using HugeCollection::HugeCollection;
    // The items must be gone before the base destructor runs, because by then the override below
    // no longer applies and the base would delete the numbers as objects.
    ~NumberCollection() override { RemoveAll(); }
    void DisposeItem(Item) override { ++disposed; }
    int disposed = 0;
};

// Counts the living objects in a variable of the test, which must outlive them.
struct Counted : HugeObject {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

class SortedNumbers : public SortedHugeCollection {
public:
    using SortedHugeCollection::SortedHugeCollection;
    ~SortedNumbers() override { RemoveAll(); }
    // The key is the number without its last digit, so 30 and 31 are different items with equal
    // keys. The result is -1, 0 or 1.
    int CompareKeys(Key a, Key b) override {
        auto x = reinterpret_cast<intptr_t>(a) / 10, y = reinterpret_cast<intptr_t>(b) / 10;
        return x < y ? -1 : x > y;
    }
};

} // namespace

TEST(HugeCollection, IndexErrorsAreRecordedAndClearedByTheNextGoodCheck) {
    NumberCollection c(4, 4);
    // Each of these calls is refused, so the collection is still empty for the next one. On an
    // empty collection PutAt and RemoveAt report that it is empty, with info 0; a bad insert
    // position is reported as the info.
    struct Case {
        const char* what;
        bool (*op)(NumberCollection&);
        int32_t code, info;
    } cases[] = {
        {"PutAt on empty", [](NumberCollection& c) { return c.PutAt(0, Tag(1)); },
         HugeCollection::CollectionEmpty, 0},
        {"RemoveAt on empty", [](NumberCollection& c) { return c.RemoveAt(0); },
         HugeCollection::CollectionEmpty, 0},
        {"InsertAt -1", [](NumberCollection& c) { return c.InsertAt(-1, Tag(1)); },
         HugeCollection::IndexBelowZero, -1},
        {"InsertAt count+1", [](NumberCollection& c) { return c.InsertAt(1, Tag(1)); },
         HugeCollection::IndexBeyondCount, 1},
    };
    for (const auto& k : cases) {
        EXPECT_FALSE(k.op(c)) << k.what;
        EXPECT_EQ(c.errorCode(), k.code) << k.what;
        EXPECT_EQ(c.errorInfo(), k.info) << k.what;
    }
    ASSERT_TRUE(c.AddItem(Tag(7)));
    EXPECT_EQ(c.ItemAt(1), nullptr);
    EXPECT_EQ(c.errorCode(), HugeCollection::IndexBeyondCount);
    EXPECT_EQ(c.ItemAt(-1), nullptr);
    EXPECT_EQ(c.errorCode(), HugeCollection::IndexBelowZero);
    // A successful read sets the code back to 0, so an error has to be read before the next
    // access.
    EXPECT_EQ(c.ItemAt(0), Tag(7));
    EXPECT_EQ(c.errorCode(), 0);
    EXPECT_FALSE(c.PutAt(1, Tag(2)));
    EXPECT_EQ(c.errorCode(), HugeCollection::IndexBeyondCount);
}

TEST(HugeCollection, GrowsByGrowByAndCannotGrowWithZero) {
    NumberCollection growing(2, 3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(growing.AddItem(Tag(i + 1)));
    // The third item does not fit into 2, so the capacity grows by 3 to 5; the sixth takes it to
    // 8.
    EXPECT_EQ(growing.capacity(), 5);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(growing.AddItem(Tag(i + 10)));
    EXPECT_EQ(growing.capacity(), 8);

    NumberCollection fixed(2, 0);
    ASSERT_TRUE(fixed.AddItem(Tag(1)));
    ASSERT_TRUE(fixed.InsertAt(0, Tag(2)));
    // With a step of 0 the full collection refuses the item and keeps its two in their order.
    EXPECT_FALSE(fixed.InsertAt(1, Tag(3)));
    EXPECT_EQ(fixed.errorCode(), HugeCollection::CannotGrow);
    EXPECT_EQ(fixed.errorInfo(), 2);
    EXPECT_EQ(fixed.itemCount(), 2);
    EXPECT_EQ(fixed.ItemAt(0), Tag(2));
    EXPECT_EQ(fixed.ItemAt(1), Tag(1));
}

TEST(HugeCollection, SetCapacityNeverDropsItems) {
    NumberCollection c(8, 8);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(c.InsertAt(0, Tag(i))); // gap sits at the front
    EXPECT_TRUE(c.SetCapacity(2));
    // A capacity below the number of items is raised to that number, here from 2 to 5, and the
    // call still succeeds.
    EXPECT_EQ(c.capacity(), 5);
    EXPECT_FALSE(c.SetCapacity(-1));
    EXPECT_TRUE(c.SetCapacity(40));
    // Inserting at the front reversed the order, so 5 comes first; moving to the larger buffer has
    // to keep it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.ItemAt(i), Tag(5 - i));
    c.RemoveAll();
    EXPECT_TRUE(c.SetCapacity(0));
    EXPECT_EQ(c.capacity(), 0);
    EXPECT_TRUE(c.AddItem(Tag(1))); // grows from nothing by growBy
    EXPECT_EQ(c.capacity(), 8);
}

// The gap buffer against a plain vector under random edits, including
// growth while the gap sits in the middle.
TEST(HugeCollection, RandomEditsMatchAVector) {
    NumberCollection c(1, 3);
    std::vector<intptr_t> model;
    std::mt19937 random(42);
    for (int step = 0; step < 20000; ++step) {
        int32_t n = static_cast<int32_t>(model.size());
        switch (random() % 5) {
        case 0:
        case 1: {
            // The position may equal the count, which appends.
            int32_t at = static_cast<int32_t>(random() % (n + 1));
            ASSERT_TRUE(c.InsertAt(at, Tag(step + 1)));
            model.insert(model.begin() + at, step + 1);
            break;
        }
        case 2:
            if (n) {
                int32_t at = static_cast<int32_t>(random() % n);
                ASSERT_TRUE(c.RemoveAt(at));
                model.erase(model.begin() + at);
            }
            break;
        case 3:
            if (n) {
                int32_t at = static_cast<int32_t>(random() % n);
                ASSERT_TRUE(c.PutAt(at, Tag(-step)));
                model[at] = -step;
            }
            break;
        default:
            if (n) {
                int32_t at = static_cast<int32_t>(random() % n);
                ASSERT_EQ(c.ItemAt(at), Tag(model[at]));
                // Each stored number is used once, step + 1 when inserted and -step when replaced,
                // so the first match in the vector is the only one.
                ASSERT_EQ(c.FindItem(Tag(model[at])),
                          std::find(model.begin(), model.end(), model[at]) - model.begin());
            }
        }
        ASSERT_EQ(c.itemCount(), static_cast<int32_t>(model.size()));
    }
    for (size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(c.At(static_cast<int32_t>(i)), Tag(model[i]));
    EXPECT_EQ(c.FindItem(Tag(999999)), -1);
}

TEST(HugeCollection, DisposesOwnedObjects) {
    int alive = 0;
    {
        HugeCollection c(2, 2);
        for (int i = 0; i < 5; ++i) c.AddItem(new Counted(alive));
        c.AddItem(nullptr);
        // DisposeAt deletes the object as well, while RemoveAt only takes it out and leaves the
        // deletion to the caller.
        EXPECT_TRUE(c.DisposeAt(0));
        EXPECT_EQ(alive, 4);
        auto* kept = c.ItemAt(0);
        c.RemoveAt(0);
        delete static_cast<Counted*>(kept);
        EXPECT_EQ(alive, 3);
    }
    // The destructor deleted the three objects still inside and passed over the null item.
    EXPECT_EQ(alive, 0);
}

TEST(HugeStringCollection, StringsAreOwnedAndEmptyIsNoString) {
    HugeStringCollection c(2, 2);
    ASSERT_TRUE(c.AddString("abc"));
    ASSERT_TRUE(c.AddString(""));
    ASSERT_TRUE(c.InsertString(0, "first"));
    EXPECT_EQ(c.itemCount(), 3);
    EXPECT_EQ(c.StringAt(0), "first");
    EXPECT_EQ(c.StringAt(1), "abc");
    // An empty string takes up a position but is stored as a null item, and reading it gives a
    // view without data.
    EXPECT_EQ(c.ItemAt(2), nullptr);
    EXPECT_EQ(c.StringAt(2).data(), nullptr);
    EXPECT_FALSE(c.InsertString(5, "x"));
    EXPECT_EQ(c.errorCode(), HugeCollection::IndexBeyondCount);
    HugeCollection::Item item;
    EXPECT_FALSE(HugeStringCollection::MakeString(
        std::string(HugeStringCollection::MaxStringLength + 1, 'x'), item));
    ASSERT_TRUE(HugeStringCollection::MakeString(
        std::string(HugeStringCollection::MaxStringLength, 'x'), item));
    EXPECT_EQ(HugeStringCollection::StringOf(item).size(), 32767u);
    // This string was never put into a collection, so nothing else would free it.
    HugeStringCollection::FreeString(item);
}

TEST(HugeStringCollection, StreamsRoundTripAndRefuseBadData) {
    HugeStringCollection c(2, 2);
    c.AddString("one");
    c.AddString("");
    c.AddString(std::string(300, 'x'));
    std::stringstream stream;
    ASSERT_TRUE(c.Store(stream));
    HugeStringCollection copy(1, 1);
    copy.AddString("kept");
    ASSERT_TRUE(copy.Load(stream));
    // Loading adds to what is there: one string kept and three read. The empty one comes back as a
    // null item.
    ASSERT_EQ(copy.itemCount(), 4);
    EXPECT_EQ(copy.StringAt(1), "one");
    EXPECT_EQ(copy.ItemAt(2), nullptr);
    EXPECT_EQ(copy.StringAt(3), std::string(300, 'x'));
    // A stream cut short adds nothing.
    std::string bytes;
    {
        std::stringstream again;
        c.Store(again);
        bytes = again.str();
    }
    std::stringstream cut(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(copy.Load(cut));
    EXPECT_EQ(copy.itemCount(), 4);
    // Plain objects have no stream form.
    HugeCollection objects(1, 1);
    std::stringstream none;
    EXPECT_TRUE(objects.Store(none)); // an empty collection is just its count
    objects.AddItem(new HugeObject);
    EXPECT_FALSE(objects.Store(none));
}

TEST(SortedHugeCollection, KeepsKeyOrderAndHonoursDuplicates) {
    SortedNumbers unique(4, 4);
    for (intptr_t v : {50, 10, 30, 31, 20}) unique.AddItem(Tag(v));
    ASSERT_EQ(unique.itemCount(), 4); // 31 has the key of 30
    const intptr_t expected[] = {10, 20, 30, 50};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(unique.ItemAt(i), Tag(expected[i]));
    int32_t at = -1;
    EXPECT_TRUE(unique.FindKey(Tag(35), at));
    EXPECT_EQ(at, 2);
    // The key of 45 is missing, and the index is then the place where it would go, between 30 and
    // 50.
    EXPECT_FALSE(unique.FindKey(Tag(45), at));
    EXPECT_EQ(at, 3);
    // Without duplicates an equal key is enough: 55 finds the 50. With duplicates allowed the item
    // itself must match, as the last lines show.
    EXPECT_EQ(unique.FindItem(Tag(55)), 3);

    SortedNumbers many(4, 4);
    many.allowDuplicates = true;
    for (intptr_t v : {30, 31, 10, 32, 50}) many.AddItem(Tag(v));
    ASSERT_EQ(many.itemCount(), 5);
    EXPECT_TRUE(many.FindKey(Tag(30), at));
    EXPECT_EQ(at, 1); // the first of the equal keys
    // A later equal key goes before the earlier ones: 10 32 31 30 50.
    EXPECT_EQ(many.FindItem(Tag(32)), 1);
    EXPECT_EQ(many.FindItem(Tag(31)), 2);
    EXPECT_EQ(many.FindItem(Tag(33)), -1); // same key, other item
}
