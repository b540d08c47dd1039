// The heap allocations of a benchmark, counted while `countingAllocations` is set: the
// program's operator new and delete. Included by one file of each benchmark program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool countingAllocations = false;
std::uint64_t allocations = 0;

void* allocate(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
