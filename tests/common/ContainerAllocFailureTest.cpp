// Strings, arrays and maps when memory cannot be had: each failing growth throws
// std::bad_alloc and leaves the container as it was, usable once memory is back; sizes past
// what the counters hold fail the same way before anything is allocated. Also the null key of
// the string-keyed maps.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "AArray.h"
#include "ADWordArray.h"
#include "AMap.h"
#include "AMapStringMaps.h"
#include "AString.h"
#include "AStringArray.h"
#include "ContainerAlloc.h"

namespace {

// A container with some content, an operation that must allocate, and a description of the
// content that must not change when the operation fails.
struct Container {
    // Called inside a failure scope, and again once memory is back.
    std::function<void()> grow;
    // A text snapshot of the state that a failed grow must leave as it was.
    std::function<std::string()> content;
};

// make builds a fresh container for each round, since a grow that gets through changes it.
struct FailureCase {
    const char* name;
    std::function<Container()> make;
};

// Writes each element with a comma after it, so {7} gives "7,", and both the size and the values
// are compared.
std::string Describe(const ADWordArray& a) {
    std::string text;
    for (int i = 0; i < a.GetSize(); ++i) {
        text += std::to_string(a[i]) + ",";
    }
    return text;
}

// A string long enough to need a fresh heap block on every growth (not a recycled one).
const std::string kLongText(500, 'x');

// Each object lives in a shared_ptr, so the grow and content lambdas work on the same object after
// make returns.
const FailureCase kStringCases[] = {
    {"AString append past its block",
     [] {
         auto s = std::make_shared<AString>(kLongText.c_str());
         return Container{[s] { *s += kLongText.c_str(); }, [s] { return std::string(*s); }};
     }},
    {"AString copy before write",
     [] {
         auto s = std::make_shared<AString>(kLongText.c_str());
         // The copy shares s's block, as copies of AString do, so SetAt must give s a block of its
         // own. The snapshot checks that neither string changed when that fails.
         auto copy = std::make_shared<AString>(*s);
         return Container{[s] { s->SetAt(0, 'y'); },
                          [s, copy] { return std::string(*s) + "|" + std::string(*copy); }};
     }},
    {"AString insert",
     [] {
         auto s = std::make_shared<AString>(kLongText.c_str());
         return Container{[s] { s->Insert(1, kLongText.c_str()); },
                          [s] { return std::string(*s); }};
     }},
};

const FailureCase kArrayCases[] = {
    {"ADWordArray add past its capacity",
     [] {
         auto a = std::make_shared<ADWordArray>();
         a->Add(7);
         // Growing from 1 element to 5000 needs a new block; the snapshot holds the single 7.
         return Container{[a] { a->SetSize(5000, -1); }, [a] { return Describe(*a); }};
     }},
    {"ADWordArray copy",
     [] {
         auto a = std::make_shared<ADWordArray>();
         auto b = std::make_shared<ADWordArray>();
         a->Add(1);
         b->SetSize(3000, -1);
         return Container{[a, b] { a->Copy(*b); }, [a] { return Describe(*a); }};
     }},
    {"AStringArray add past its capacity",
     [] {
         auto a = std::make_shared<AStringArray>();
         a->Add("first");
         return Container{[a] { a->SetSize(5000, -1); },
                          [a] { return std::to_string(a->GetSize()) + (*a)[0].GetString(); }};
     }},
    {"AArray insert in the middle",
     [] {
         auto a = std::make_shared<AArray<int>>();
         a->Add(1);
         a->Add(2);
         // Inserts 4000 copies of 9 at index 1. The snapshot "122" holds the two elements and the
         // size.
         return Container{[a] { a->InsertAt(1, 9, 4000); },
                          [a] {
                              return std::to_string((*a)[0]) + std::to_string((*a)[1]) +
                                     std::to_string(a->GetSize());
                          }};
     }},
};

const FailureCase kMapCases[] = {
    {"AMap entry on a new node block",
     [] {
         auto m = std::make_shared<AMap<int, int>>(1);
         (*m)[1] = 10;
         // The block count is in the snapshot, so a node block kept after a failed insertion shows
         // up.
         return Container{[m] { (*m)[2] = 20; },
                          [m] {
                              return std::to_string(m->GetCount()) + "/" +
                                     std::to_string(m->GetBlockCount());
                          }};
     }},
    {"AMap first entry (the table)",
     [] {
         auto m = std::make_shared<AMap<int, int>>(4);
         return Container{[m] { (*m)[2] = 20; },
                          [m] {
                              int v = 0;
                              return std::to_string(m->GetCount()) +
                                     std::to_string(m->Lookup(2, v));
                          }};
     }},
    {"AMap re-sized table",
     [] {
         auto m = std::make_shared<AMap<int, int>>(4);
         (*m)[3] = 30;
         // Re-sizing to 997 must keep the old table on failure. The table size, the lookup of 3
         // and its value 30 are all in the snapshot.
         return Container{[m] { m->InitHashTable(997); },
                          [m] {
                              int v = 0;
                              return std::to_string(m->GetTableSize()) +
                                     std::to_string(m->Lookup(3, v)) + std::to_string(v);
                          }};
     }},
    {"AMapStringToString entry",
     [] {
         auto m = std::make_shared<AMapStringToString>(1);
         (*m)["a"] = "b";
         // Checks the count, that "a" is still found, and that "c" was not stored in part.
         return Container{[m] { (*m)["c"] = "d"; },
                          [m] {
                              AString v;
                              return std::to_string(m->GetCount()) +
                                     std::to_string(m->Lookup("a", v)) +
                                     std::to_string(m->Lookup("c", v));
                          }};
     }},
};

// Round n builds a fresh container and lets the first n allocations of the grow succeed. It checks
// that the snapshot is unchanged, then reruns the grow with memory back. The first round in which
// the grow gets through ends the search.
void ExpectFailureLeavesContainerAlone(const FailureCase& test) {
    SCOPED_TRACE(test.name);
    // Fail the first allocation, then the second, ... until the operation gets through: every
    // allocation the operation makes is made to fail once.
    for (long allowed = 0;; ++allowed) {
        const Container container = test.make();
        const std::string before = container.content();
        bool failed = false;
        {
            ContainerAllocFailureScope failure(allowed);
            try {
                container.grow();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        if (!failed) {
            // If round 0 gets through, the grow made no allocation and the case tests nothing.
            EXPECT_GT(allowed, 0) << "the operation must allocate";
            return;
        }
        EXPECT_EQ(before, container.content()) << "after allocation " << allowed << " failed";
        container.grow();  // memory is back: the same operation now succeeds
        // Caps the search at 16 failing rounds, so a grow that always throws cannot loop forever.
        ASSERT_LT(allowed, 16) << "the operation never got through";
    }
}

TEST(ContainerAllocFailure, EachFailedAllocationThrowsAndChangesNothing) {
    for (const FailureCase& test : kStringCases) {
        ExpectFailureLeavesContainerAlone(test);
    }
    for (const FailureCase& test : kArrayCases) {
        ExpectFailureLeavesContainerAlone(test);
    }
    for (const FailureCase& test : kMapCases) {
        ExpectFailureLeavesContainerAlone(test);
    }
}

TEST(ContainerAllocFailure, SizesPastTheCountersFailBeforeAllocating) {
    AString text("kept");
    EXPECT_THROW(text.GetBuffer(kAStringMaxLength + 1), std::bad_alloc);
    EXPECT_THROW(text.GetBuffer(INT_MAX), std::bad_alloc);
    EXPECT_STREQ("kept", text.GetString());

    AArray<int> numbers;
    numbers.Add(5);
    // INT_MAX + 2 does not fit in an int, nor does the size 1 + INT_MAX on the next line. Each
    // throw must leave the array as it was.
    EXPECT_THROW(numbers.InsertAt(INT_MAX, 1, 2), std::bad_alloc) << "index + count overflows";
    EXPECT_THROW(numbers.InsertAt(0, 1, INT_MAX), std::bad_alloc) << "size + count overflows";
    ASSERT_EQ(1, numbers.GetSize());
    EXPECT_EQ(5, numbers[0]);

    // ContainerMalloc checks count × size: (SIZE_MAX / 2) × 4 overflows, and 2 × (SIZE_MAX / 2 +
    // 1) wraps to exactly 0. Both must throw.
    EXPECT_THROW(ContainerMalloc(SIZE_MAX / 2, 4), std::bad_alloc) << "count * size overflows";
    EXPECT_THROW(ContainerMalloc(2, SIZE_MAX / 2 + 1), std::bad_alloc);
}

// Lookup with a null key fails and leaves out alone. operator[] hands back a value that is not
// stored, so the count stays 1. The pointer map does the same, with a null value.
TEST(AMapStringToString, NullKeyIsNeverFoundNorStored) {
    AMapStringToString map(4);
    map["a"] = "b";
    AString out("untouched");
    EXPECT_FALSE(map.Lookup(nullptr, out));
    EXPECT_STREQ("untouched", out.GetString());
    map[nullptr] = "dropped";
    EXPECT_TRUE(map[nullptr].IsEmpty()) << "the scratch value starts empty on every call";
    EXPECT_EQ(1, map.GetCount());

    AMapStringToPtr pointers(4);
    void* value = &out;
    EXPECT_FALSE(pointers.Lookup(nullptr, value));
    EXPECT_EQ(nullptr, pointers[nullptr]);
    EXPECT_EQ(0, pointers.GetCount());
}

}  // namespace
