#include "plot/pixel_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <new>

namespace rlc {
namespace {

// In a virtual machine each fresh 4 KB page costs about 10 µs on its first write, and a 600 x 500
// plot has 293 of them: more than the whole run takes to draw. One huge page takes one fault.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeFrom = kHugePage / 2;  // below, the huge page would mostly lie idle

}  // namespace

void PixelMemoryRelease::operator()(std::uint32_t* pixels) const {
  std::free(pixels);
}

PixelMemory AllocatePixels(std::size_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t) - kHugePage)
    throw std::bad_alloc();
  const std::size_t bytes = count * sizeof(std::uint32_t);
  if (bytes < kHugeFrom) {
    PixelMemory pixels(static_cast<std::uint32_t*>(std::malloc(bytes)));
    if (!pixels && bytes != 0) throw std::bad_alloc();
    return pixels;
  }
  const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  PixelMemory pixels(static_cast<std::uint32_t*>(std::aligned_alloc(kHugePage, whole)));
  if (!pixels) throw std::bad_alloc();
  // Only advice: where the kernel has no huge page to give, the memory works as any other.
  ::madvise(pixels.get(), whole, MADV_HUGEPAGE);
  return pixels;
}

}  // namespace rlc
