// The Compute path runs on the record and the stack only: writing all result
// pages must not allocate, nor may a search. This program counts every
// operator new and every malloc, calloc and realloc while they run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "chain/compute_chain.hpp"
#include "pages/pages.hpp"
#include "verdict/verdict.hpp"
#include "workshop/workshop.hpp"
#include "quiet_stdout.hpp"
#include "record/fields.hpp"
#include "record/gear_set.hpp"
#include "search/solve_design.hpp"

// AddressSanitizer brings its own malloc and operator new; replacing them
// here would fight with it, so that build skips the test instead.
#if defined(__SANITIZE_ADDRESS__)
#define ALLOC_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOC_TEST_ASAN 1
#endif
#endif

#ifndef ALLOC_TEST_ASAN

namespace {
std::atomic<long> allocations{0};
}

#if defined(__GLIBC__)
// glibc lets a program replace malloc and keeps its own allocator reachable
// under these names, so the counting versions only forward. Calls from inside
// the C library (printf's buffers) land here as well.
extern "C" {
void* __libc_malloc(std::size_t) noexcept;
void* __libc_calloc(std::size_t, std::size_t) noexcept;
void* __libc_realloc(void*, std::size_t) noexcept;
void __libc_free(void*) noexcept;

void* malloc(std::size_t n) noexcept
{
    ++allocations;
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) noexcept
{
    ++allocations;
    return __libc_realloc(p, n);
}
void free(void* p) noexcept
{
    __libc_free(p);
}
}

namespace {
void* rawAlloc(std::size_t n)
{
    return __libc_malloc(n);  // counted once, by operator new
}
}  // namespace
#else
namespace {
void* rawAlloc(std::size_t n)
{
    return std::malloc(n);
}
}  // namespace
#endif

namespace {
void* countedNew(std::size_t n)
{
    ++allocations;
    return rawAlloc(n ? n : 1);
}
void* countedNew(std::size_t n, std::align_val_t al)
{
    ++allocations;
    std::size_t a = static_cast<std::size_t>(al);
    std::size_t rounded = (n + a - 1) / a * a;  // aligned_alloc wants a multiple
    return std::aligned_alloc(a, rounded ? rounded : a);
}
}  // namespace

void* operator new(std::size_t n)
{
    if (void* p = countedNew(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return countedNew(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return countedNew(n);
}
void* operator new(std::size_t n, std::align_val_t al)
{
    if (void* p = countedNew(n, al))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t al)
{
    return ::operator new(n, al);
}
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return countedNew(n, al);
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return countedNew(n, al);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Called through volatile pointers, so the compiler cannot drop the pair.
void* (*volatile newOne)(std::size_t) = &::operator new;
void (*volatile deleteOne)(void*) noexcept = &::operator delete;
void* (*volatile mallocOne)(std::size_t) = &std::malloc;
void (*volatile freeOne)(void*) = &std::free;

// Without this the zero below would prove nothing.
TEST(HeapCounter, SeesOperatorNewAndMalloc)
{
    long before = allocations.load();
    deleteOne(newOne(24));
    EXPECT_EQ(allocations.load() - before, 1);
#if defined(__GLIBC__)
    before = allocations.load();
    freeOne(mallocOne(24));
    EXPECT_EQ(allocations.load() - before, 1);
#endif
}

struct DataSet {
    const char* name;
    int method;
    int xGiven;  // 0: centre distance given, profile shift sum split as x1 says
    double z2;   // negative: internal gear
    double mn;
};

const DataSet dataSets[] = {
    {"defaults, DIN 3990", 0, 1, 81, 4},
    {"defaults, Decker", 1, 1, 81, 4},
    {"centre distance given, DIN 3990", 0, 0, 81, 4},
    {"centre distance given, Decker", 1, 0, 81, 4},
    {"internal gear, DIN 3990", 0, 1, -81, 4},
    {"internal gear, Decker", 1, 1, -81, 4},
    {"zero module: NaN and infinity printed", 0, 1, 81, 0},
};
constexpr int DATA_SETS = sizeof dataSets / sizeof dataSets[0];

GearSet dataSet(const DataSet& d)
{
    GearSet g;
    g.method = d.method;
    g.xGiven = d.xGiven;
    g.z2 = d.z2;
    g.mn = d.mn;
    return g;
}

// What `printing` allocates on each data set after `prepare`, with standard
// output quiet; the report comes once standard output is back. The first
// output allocates stdout's buffer: that is the C library starting up, not
// the calculation, so one line is printed before counting.
template <class Prepare, class Printing>
void expectPrintingAllocatesNothing(Prepare prepare, Printing printing)
{
    long counted[DATA_SETS] = {};
    {
        QuietStdout quiet;
        std::printf("warm-up\n");
        std::fflush(stdout);
        for (int i = 0; i < DATA_SETS; ++i) {
            GearSet g = dataSet(dataSets[i]);
            prepare(g);
            long before = allocations.load();
            printing(g);
            std::fflush(stdout);
            counted[i] = allocations.load() - before;
        }
    }
    for (int i = 0; i < DATA_SETS; ++i)
        EXPECT_EQ(counted[i], 0) << dataSets[i].name;
}

TEST(ComputeHeap, AllResultPagesAllocateNothing)
{
    expectPrintingAllocatesNothing([](GearSet&) {}, [](GearSet& g) { printResultPages(g); });
}

TEST(ComputeHeap, QuietChainAllocatesNothing)
{
    for (const DataSet& d : dataSets) {
        GearSet g = dataSet(d);
        long before = allocations.load();
        computeQuiet(g);
        EXPECT_EQ(allocations.load() - before, 0) << d.name;
    }
}

// The geometry for the workshop, with allowances given, and its page.
TEST(ComputeHeap, WorkshopStepAndItsPageAllocateNothing)
{
    const auto withAllowances = [](GearSet& g) {
        g.Asne1 = g.Asne2 = -0.05;
        g.Asni1 = g.Asni2 = -0.1;
        g.Aae = 0.02;
        computeQuiet(g);
        computeTeethAsCut(g);
    };
    expectPrintingAllocatesNothing(withAllowances, [](GearSet& g) {
        computeWorkshopGeometry(g);
        printGearDataPage(g);
    });
}

// A search computes up to a hundred judged designs on the stack: nothing on
// the heap either, whatever the design gives.
TEST(ComputeHeap, SearchAllocatesNothing)
{
    static Verdict verdict;
    SolveRequest request;
    request.field = findField("b");
    parseDecimal("5", 1, request.range.from);
    parseDecimal("300", 3, request.range.to);
    for (const DataSet& d : dataSets) {
        const GearSet base = dataSet(d);
        GearSet g;
        SolvedValue solved;
        long before = allocations.load();
        solveDesign(base, request, nullptr, g, verdict, solved);
        EXPECT_EQ(allocations.load() - before, 0) << d.name;
        EXPECT_GT(solved.chains, 1) << d.name;
    }
}

}  // namespace

#else  // ALLOC_TEST_ASAN

TEST(ComputeHeap, AllResultPagesAllocateNothing)
{
    GTEST_SKIP() << "AddressSanitizer replaces malloc and operator new in this build";
}

TEST(ComputeHeap, QuietChainAllocatesNothing)
{
    GTEST_SKIP() << "AddressSanitizer replaces malloc and operator new in this build";
}

TEST(ComputeHeap, WorkshopStepAndItsPageAllocateNothing)
{
    GTEST_SKIP() << "AddressSanitizer replaces malloc and operator new in this build";
}

TEST(ComputeHeap, SearchAllocatesNothing)
{
    GTEST_SKIP() << "AddressSanitizer replaces malloc and operator new in this build";
}

#endif  // ALLOC_TEST_ASAN
